// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/inquiry/seat_enquiry.hpp"

#include "common/system_reason.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/browser_use.hpp"
#include "gui/common/services.hpp"
#include "inquiry/inquiry_pages.hpp"
#include "search/conditions.hpp"
#include "search/flight_search.hpp"

namespace quorvel {

// Each check runs in a fixed order: a city in the conditions, a missing site address, the tmp
// folder, then the page write. The first one that fails shows a box and returns false; only when
// all of them pass does the browser start.
bool open_seat_enquiry(AppState& app, Services& services, const FlightSearchResult& search) {
    // Shows a critical box with an OK button and returns false, so each failure is one return
    // statement.
    const auto report = [&](const std::string& text) {
        services.boxes.ask({"エラーメッセージ", text, MessageIcon::critical, MessageButtons::ok, 0});
        return false;
    };
    // A list of a city's airports may hold direct flights, but the airlines are asked per airport.
    if (names_a_city(airport_names(*app.timetable), search.conditions)) {
        services.boxes.ask({"注意メッセージ", std::string(msg_enquiry_needs_airports),
                            MessageIcon::exclamation, MessageButtons::ok, 0});
        return false;
    }
    const auto pages = seat_enquiry_pages(*app.timetable, search, app.sites);
    if (!pages)  // an airline of the list has no address in sites.ini
        return report(
            "空席照会のページを作れません。\n" + app.paths.data(sites_file_name).string() +
            "\n照会先のアドレスが登録されていません: " + unconfigured_inquiry_sites(search, app.sites));
    // The folder is created before the write, in the program's tmp directory.
    const auto dir = app.paths.tmp_dir();
    if (const Status folder = create_inquiry_folder(dir); !folder)
        return report("空席照会のページを作るフォルダを作成できません。\n" + dir.string() + "\n" +
                      error_reason_text(folder.error()));
    const auto page = write_inquiry_pages(dir, *pages);
    if (!page)
        return report("空席照会のページを書き込めません。\n" + dir.string() + "\n" +
                      error_reason_text(page.error()));
    // The result is whatever open_local_page reports.
    return open_local_page(app, services, *page, WindowStyle::maximized);
}

}  // namespace quorvel
