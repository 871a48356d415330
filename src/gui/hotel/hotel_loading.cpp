// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/hotel_loading.hpp"

#include <string>

#include "gui/common/app_state.hpp"
#include "gui/common/progress_window.hpp"
#include "gui/common/services.hpp"
#include "hotel/hotel_reader.hpp"

namespace quorvel {

void load_hotel_directory(AppState& app, Services& services, QWidget* parent) {
    HotelData& data = *app.hotel.data;
    // Once hotel_loaded is 1, every later call returns at once, without asking or reading
    // anything.
    if (data.hotel_loaded == 1) return;
    // Any answer but OK leaves hotel_loaded as it was, so the next call asks again.
    if (services.boxes.ask({"注意メッセージ", "ホテル情報データを読み込みます。少々時間がかかります。",
                            MessageIcon::exclamation, MessageButtons::ok_cancel, 0}) != MessageAnswer::ok)
        return;

    std::string said;
    {
        // The progress window lives only inside this block, so it is gone before the warning below
        // is shown.
        ProgressWindow progress(app, parent);
        progress.show();
        const auto hotel_file = app.paths.data(hotel_file_name);
        const HotelLoadReport file = load_hotel_data_file(hotel_file, data, &progress);
        said = hotel_load_report_text(file, data, hotel_file);
        const auto user_file = app.paths.user(user_hotel_file_name);
        const UserHotelReport users = load_user_hotel_file(user_file, data);
        app.hotel.user_file.read_whole = users.whole();
        // The user file's report is added after a blank line when the main file's report is not
        // empty; reports "A" and "B" give "A", two line breaks, then "B".
        if (const std::string text = user_hotel_report_text(users, user_file); !text.empty())
            said += (said.empty() ? "" : "\n\n") + text;
        progress.unload();
    }
    data.hotel_loaded = 1;
    // The windows open with what was read, so this is a warning rather than a refusal.
    if (!said.empty())
        services.boxes.ask({"注意メッセージ", said, MessageIcon::exclamation, MessageButtons::ok, 0});
}

}  // namespace quorvel
