// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/common/browser_setup_window.hpp"
#include "gui/support/test_services.hpp"

using namespace quorvel;
using namespace quorvel::test;

class BrowserSetupWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The search button stays disabled until a browser choice is clicked. The click also replaces
    // the instructions text.
    void asks_for_a_choice_before_searching() {
        TestApp t;
        BrowserSetupWindow w(t.app, t.services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("ケルバホテル情報＆予約"));
        QCOMPARE(part<QLabel>(w, "instructions").text(),
                 QStringLiteral("インストール直後のためブラウザを選択してください。"));
        QVERIFY(!part<QPushButton>(w, "search_button").isEnabled());
        click(w, "chromium_choice");
        QCOMPARE(part<QLabel>(w, "instructions").text(),
                 QStringLiteral(
                     "検索開始ボタンをクリックして下さい。\nブラウザの環境設定には少々時間がかかります。"));
        QVERIFY(part<QPushButton>(w, "search_button").isEnabled());
    }

    void no_browser_is_a_choice_after_a_warning() {
        TestApp t;
        // Starts from a stored kind of "0" with path "/old".
        t.app.set_browser(browser_of_digit(0, "/old"));
        BrowserSetupWindow w(t.app, t.services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Answers are queued before the click. Cancel leaves the window open and the stored kind
        // unchanged at "0".
        t.boxes.answers = {MessageAnswer::cancel};
        click(w, "no_browser_choice");
        QCOMPARE(t.boxes.asked.size(), 1u);
        QCOMPARE(t.boxes.asked[0].title, std::string("確認メッセージ"));
        QCOMPARE(t.boxes.asked[0].text,
                 std::string("インターネットを利用した予約は行えません\n処理を続行しますか"));
        QVERIFY(t.boxes.asked[0].buttons == MessageButtons::ok_cancel);
        QVERIFY(w.isVisible());
        QCOMPARE(stored_browser_kind(t.app.settings.browser), std::string("0"));

        // On Ok the window hides and kind "3" is stored with an empty path. The dialog's result is
        // still Rejected.
        t.boxes.answers = {MessageAnswer::ok};
        click(w, "no_browser_choice");
        QVERIFY(!w.isVisible());
        QCOMPARE(stored_browser_kind(t.app.settings.browser), std::string("3"));
        QCOMPARE(t.app.settings.browser.path, std::string());
        QVERIFY(w.result() == QDialog::Rejected);
    }

    void the_search_finds_a_lower_case_program_and_saves_at_once() {
        TestApp t;
        // A file whose name merely contains the program name does not count. The exactly named
        // file under root2 does, and the other family's program is ignored.
        t.make_program("root1/share/chromium.txt");
        const auto found = t.make_program("root2/lib/chromium/chromium");
        t.make_program("root2/zzz/firefox");  // the other family
        BrowserSetupWindow w(t.app, t.services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w, "chromium_choice");
        click(w, "search_button");
        // The window closes as soon as the search succeeds. The settings file is read back further
        // down to show the choice was written, not just held in memory.
        QVERIFY(!w.isVisible());
        QCOMPARE(stored_browser_kind(t.app.settings.browser), std::string("1"));
        QCOMPARE(t.app.settings.browser.path, found.string());
        // The searching label keeps its text after the search ends.
        QCOMPARE(part<QLabel>(w, "searching_label").text(), QStringLiteral("検索中..."));
        QVERIFY(w.result() == QDialog::Accepted);
        QCOMPARE(t.boxes.asked.size(), 1u);  // what was registered is said
        QCOMPARE(t.boxes.asked[0].text, "ブラウザを登録しました。\n" + found.string());
        auto saved = read_settings(t.app.ini_file(), t.app.today);
        QVERIFY(saved.ok());
        QCOMPARE(stored_browser_kind(saved->browser), std::string("1"));
        QCOMPARE(saved->browser.path, found.string());
    }

    void a_search_that_finds_nothing_says_so_and_stays() {
        TestApp t;
        const auto chromium = t.make_program("root1/bin/chromium");  // the other family
        // Kind "0" with an empty path. The assertions below show this stays stored while the
        // search fails.
        t.app.set_browser(browser_of_digit(0, ""));
        BrowserSetupWindow w(t.app, t.services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w, "firefox_choice");
        click(w, "search_button");
        QVERIFY(w.isVisible());
        QCOMPARE(t.boxes.asked.size(), 1u);
        QVERIFY(t.boxes.asked[0].text.starts_with("Firefox が見つかりませんでした。"));
        QCOMPARE(stored_browser_kind(t.app.settings.browser), std::string("0"));
        // A failed search writes no ini file.
        QVERIFY(!std::filesystem::exists(t.app.ini_file()));
        // Another choice then finds its program, preferring the command PATH names over the
        // file found by walking the folders.
        const auto on_path = t.make_program("path/chromium");
        // The path is set after the window was built, and the next search still uses it, so the
        // PATH is read when the search runs.
        t.services.path_env = "relative:" + on_path.parent_path().string();
        QVERIFY(part<QRadioButton>(w, "chromium_choice").isEnabled());
        click(w, "chromium_choice");
        click(w, "search_button");
        QVERIFY(!w.isVisible());
        QCOMPARE(t.app.settings.browser.path, on_path.string());
        // The program found through the PATH wins over the one found under root1.
        QVERIFY(chromium != on_path);
    }
};

QTEST_MAIN(BrowserSetupWindowTest)
#include "browser_setup_window_test.moc"
