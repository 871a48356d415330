// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/hotel_pages.hpp"

#include "config/sites.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/browser_use.hpp"
#include "hotel/hotel_search.hpp"

namespace quorvel {

HotelHosts hotel_hosts(const AppState& app) {
    // Each Site enumerator is used directly as an index into app.sites.values.
    const auto value = [&app](Site site) { return app.sites.values[static_cast<std::size_t>(site)]; };
    return {value(Site::tabinomado_info), value(Site::tabinomado_reserve), value(Site::bestreserve)};
}

bool reservation_notice(AppState& app, Services& services) {
    // When the notice is no longer due, the caller may go on without any box.
    if (!reservation_notice_due(app.settings.reservation_notices_shown)) return true;
    // The count rises before the box is shown, so a notice that is cancelled still counts as
    // shown.
    ++app.settings.reservation_notices_shown;
    // Only OK gives true; Cancel tells the caller not to open the pages.
    return services.boxes.ask({"注意メッセージ",
                               "ホテル情報、予約は各ホテルのルールに従い、利用者の責任で行って下さい\n"
                               "予約等のトラブルが発生しても作者は一切関知しません\n"
                               "本メッセージは３回まで表示します",
                               MessageIcon::exclamation, MessageButtons::ok_cancel, 0}) == MessageAnswer::ok;
}

void open_hotel_pages(AppState& app, Services& services, const std::array<std::string, 3>& addresses) {
    // Empty addresses are skipped, so between none and three browser windows open, in array order.
    for (const std::string& address : addresses)
        if (!address.empty()) open_in_browser(app, services, address, WindowStyle::normal);
}

}  // namespace quorvel
