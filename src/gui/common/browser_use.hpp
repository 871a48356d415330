// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "gui/common/services.hpp"

class QWidget;

namespace quorvel {

struct AppState;

inline constexpr const char* browser_question = "ブラウザ環境が登録されていません。いま登録しますか。";
inline constexpr const char* browser_question_title = "問い合わせメッセージ";
inline constexpr int browser_question_help = 218;

// Every action that needs a browser starts here: true when one is set up, else the user is asked
// whether to set one up now and, on Yes, the set-up window runs; true only if it set one up.
bool browser_requirement(AppState& app, Services& services, QWidget* parent);

// Starts the browser with one web page. Every address from the data files and sites.ini comes
// here: one that is not a web address (is_web_address) is not handed over, and a message box says
// so. A browser that cannot be started is reported too; the result says whether it started.
bool open_in_browser(AppState& app, Services& services, const std::string& address, WindowStyle style);

// The same for one of the program's own generated pages, given by its full path.
bool open_local_page(AppState& app, Services& services, const std::filesystem::path& page, WindowStyle style);

}  // namespace quorvel
