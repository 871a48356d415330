// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/browser_setup_window.hpp"
#include "gui/common/command_button.hpp"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/common/app_state.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/services.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "platform/browser_search.hpp"

namespace quorvel {

namespace {
constexpr const char* object_name = "browser_setup_window";
constexpr WindowId settings_key = WindowId::browser_setup;
}  // namespace

// The lifecycle gets finish() as its end action, so closing through it also goes through finish.
BrowserSetupWindow::BrowserSetupWindow(AppState& app, Services& services, QWidget* parent)
    : QDialog(parent),
      app_(app),
      services_(services),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { finish(); })) {
    setObjectName(object_name);
    build();
    set_title_and_position();
}

BrowserSetupWindow::~BrowserSetupWindow() = default;

void BrowserSetupWindow::build() {
    setWindowTitle(QStringLiteral("ケルバホテル情報＆予約"));
    // Fixed size, because every child is placed by absolute geometry below.
    setFixedSize(420, 250);

    instructions_ = new QLabel(this);
    instructions_->setObjectName("instructions");
    instructions_->setGeometry(16, 12, 388, 36);
    instructions_->setWordWrap(true);

    auto* frame = new QGroupBox(QStringLiteral("ブラウザの選択"), this);
    frame->setObjectName("frame");
    frame->setGeometry(16, 54, 250, 100);
    chromium_choice_ = new QRadioButton(QStringLiteral("Chromium / Google Chrome"), frame);
    firefox_choice_ = new QRadioButton(QStringLiteral("Firefox"), frame);
    no_browser_choice_ = new QRadioButton(QStringLiteral("未使用"), frame);
    chromium_choice_->setObjectName("chromium_choice");
    firefox_choice_->setObjectName("firefox_choice");
    no_browser_choice_->setObjectName("no_browser_choice");
    int y = 22;
    for (QRadioButton* o : {chromium_choice_, firefox_choice_, no_browser_choice_}) {
        // As wide as its caption: a click beside the text must not choose it.
        o->setGeometry(14, y, o->sizeHint().width(), 22);
        y += 24;
    }

    search_button_ = command_button(this, "search_button", "検索開始", {290, 70, 110, 30});
    close_button_ = command_button(this, "close_button", "終了", {290, 112, 110, 30});
    // A dialog: Enter presses the focused button, as it always has here.
    search_button_->setAutoDefault(true);
    close_button_->setAutoDefault(true);

    searching_label_ = new QLabel(this);
    searching_label_->setObjectName("searching_label");
    searching_label_->setGeometry(16, 164, 388, 20);
    current_file_ = new QLineEdit(this);
    current_file_->setObjectName("current_file");
    current_file_->setGeometry(16, 190, 388, 24);
    current_file_->setReadOnly(true);
    current_file_->setFocusPolicy(Qt::NoFocus);

    connect(chromium_choice_, &QRadioButton::clicked, this, [this] { choice_clicked(1); });
    connect(firefox_choice_, &QRadioButton::clicked, this, [this] { choice_clicked(2); });
    connect(no_browser_choice_, &QRadioButton::clicked, this, &BrowserSetupWindow::no_browser_chosen);
    connect(search_button_, &QPushButton::clicked, this, &BrowserSetupWindow::search_for_browser);
    connect(close_button_, &QPushButton::clicked, this, &BrowserSetupWindow::finish);
    // Called after every widget exists.
    lifecycle_->watch();
}

// The search button stays disabled until a browser option is clicked.
void BrowserSetupWindow::set_title_and_position() {
    instructions_->setText(QStringLiteral("インストール直後のためブラウザを選択してください。"));
    search_button_->setEnabled(false);
    lifecycle_->place();
}

// click() rather than setChecked, so the clicked signal reaches choice_clicked and enables the
// search button as a user's click would. Any family other than firefox_family picks the Chromium
// button.
void BrowserSetupWindow::choose_family(BrowserKind family) {
    (family == BrowserKind::firefox_family ? firefox_choice_ : chromium_choice_)->click();
}

void BrowserSetupWindow::choice_clicked(int) {
    instructions_->setText(
        QStringLiteral("検索開始ボタンをクリックして下さい。\nブラウザの環境設定には少々時間がかかります。"));
    search_button_->setEnabled(true);
}

// Cancel leaves the window as it was. OK stores none_wanted with an empty path, and finish's
// result then depends on browser_ready for that value.
void BrowserSetupWindow::no_browser_chosen() {
    const Question q{"確認メッセージ", "インターネットを利用した予約は行えません\n処理を続行しますか",
                     MessageIcon::exclamation, MessageButtons::ok_cancel, 0};
    if (services_.boxes.ask(q) != MessageAnswer::ok) return;
    app_.set_browser({BrowserKind::none_wanted, ""});
    finish();
}

// Example: files reported 30 ms apart show only about one in three. processEvents is what lets a
// 終了 click reach finish(), and so stop(), while the walk runs.
void BrowserSetupWindow::show_file(const std::filesystem::path& file) {
    // Repainting once per file would make the search crawl; a few times a second is enough to see it move.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - last_repaint_ms_ < 80) return;
    last_repaint_ms_ = now;
    current_file_->setText(QString::fromStdString(file.string()));
    QApplication::processEvents();
}

void BrowserSetupWindow::search_for_browser() {
    // 1 is Chromium and 2 is Firefox. 0 means neither is checked, and nothing is done.
    const int option = chromium_choice_->isChecked() ? 1 : firefox_choice_->isChecked() ? 2 : 0;
    if (option == 0) return;
    searching_label_->setText(QStringLiteral("検索中..."));
    search_button_->setEnabled(false);
    // Only the chosen option stays enabled, so the choice cannot change while the walk uses it.
    chromium_choice_->setEnabled(option == 1);
    firefox_choice_->setEnabled(option == 2);
    no_browser_choice_->setEnabled(false);

    // The PATH lookup comes first; the slower file walk runs only when it finds nothing.
    std::string found = browser_on_path(option, services_.path_env).value_or("");
    bool stopped = false;
    if (found.empty()) {
        BrowserSearch search(search_targets_for(option),
                             [this](const std::filesystem::path& f) { show_file(f); });
        // search_ points at a local object and is cleared before the block ends, so finish() only
        // calls stop() while that object exists.
        search_ = &search;
        // Roots from services take precedence; otherwise they are derived from the PATH value.
        const auto roots = services_.browser_roots.empty() ? browser_search_roots(services_.path_env)
                                                           : services_.browser_roots;
        if (search.search(roots)) found = search.search_target();
        stopped = search.stopped();
        search_ = nullptr;
    }
    // search_ is null again here, so this finish() goes on to close the window.
    if (stopped) {  // 終了 during the search
        finish();
        return;
    }
    if (found.empty()) {
        not_found(option);
        return;
    }
    app_.set_browser({option == 1 ? BrowserKind::chromium_family : BrowserKind::firefox_family, found});
    // The choice is kept at once: a crash before the normal exit must not lose the long search.
    (void)write_settings(app_.ini_file(), app_.settings);
    current_file_->setText(qs(found));
    services_.boxes.ask({"確認メッセージ", "ブラウザを登録しました。\n" + found, MessageIcon::information,
                         MessageButtons::ok, 0});
    finish();
}

// Resets the window for another try: the labels are cleared and every option and the search button
// are enabled again.
void BrowserSetupWindow::not_found(int option) {
    const std::string family = option == 1 ? "Chromium / Google Chrome" : "Firefox";
    services_.boxes.ask({"注意メッセージ",
                         family + " が見つかりませんでした。\nインストールしてからもう一度検索するか、"
                                  "ほかのブラウザを選んでください。",
                         MessageIcon::exclamation, MessageButtons::ok, 0});
    // The window stays for another choice; what was registered before is unchanged.
    searching_label_->clear();
    current_file_->clear();
    for (QRadioButton* o : {chromium_choice_, firefox_choice_, no_browser_choice_}) o->setEnabled(true);
    search_button_->setEnabled(true);
}

// Escape and the title-bar close also go through finish(), so a running search is stopped rather
// than closed under.
void BrowserSetupWindow::reject() { finish(); }

void BrowserSetupWindow::finish() {
    if (search_ != nullptr) {
        // 終了 during a search: stop walking; the search's caller closes the window.
        search_->stop();
        return;
    }
    // When end_once returns false, nothing more is done.
    if (!lifecycle_->end_once()) return;
    // Accepted only when the browser setting now in place is ready. After a failed search that is
    // the setting registered before.
    QDialog::done(browser_ready(app_.browser()) ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace quorvel
