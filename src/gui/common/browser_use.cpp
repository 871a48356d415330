// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/browser_use.hpp"

#include <QUrl>

#include "common/web_address.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/browser_setup_window.hpp"

namespace quorvel {

// The window's exec() result is not used: success is judged only by whether app reports a ready
// browser afterwards, so a set-up that was cancelled or found nothing gives false.
bool browser_requirement(AppState& app, Services& services, QWidget* parent) {
    if (browser_ready(app.browser())) return true;
    app.msg_help_context = browser_question_help;
    const Question q{browser_question_title, browser_question, MessageIcon::question, MessageButtons::yes_no,
                     app.msg_help_context};
    // Any answer but Yes declines, including a box closed without a button, which ask turns into
    // No for a yes/no question.
    if (services.boxes.ask(q) != MessageAnswer::yes) return false;
    BrowserSetupWindow setup(app, services, parent);
    setup.exec();
    return browser_ready(app.browser());
}

namespace {

// The page is the browser's only argument. A failed start names the configured program path and
// offers the browser question's help topic.
bool launch(AppState& app, Services& services, const std::string& target, WindowStyle style) {
    if (services.launcher.launch(app.settings.browser.path, {target}, style)) return true;
    services.boxes.ask({"エラーメッセージ", "ブラウザを起動できません。\n" + app.settings.browser.path,
                        MessageIcon::critical, MessageButtons::ok, browser_question_help});
    return false;
}

}  // namespace

bool open_in_browser(AppState& app, Services& services, const std::string& address, WindowStyle style) {
    // Anything that is not a web address never reaches the launcher, and its message has no Help
    // button (topic 0).
    if (is_web_address(address)) return launch(app, services, address, style);
    services.boxes.ask({"エラーメッセージ", "このアドレスは開けません。\n" + address, MessageIcon::critical,
                        MessageButtons::ok, 0});
    return false;
}

bool open_local_page(AppState& app, Services& services, const std::filesystem::path& page,
                     WindowStyle style) {
    // A folder name with blanks or Japanese in it still makes one well-formed address.
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.string()));
    return launch(app, services, url.toString(QUrl::FullyEncoded).toStdString(), style);
}

}  // namespace quorvel
