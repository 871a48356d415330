// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "gui/common/browser_setup_window.hpp"
#include "gui/settings_dialog.hpp"
#include "gui/support/test_services.hpp"

using namespace quorvel;
using namespace quorvel::test;

class SettingsDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Starts from result order 2 and hidden hotel details, checks that the dialog shows them, then
    // checks that each radio click writes its value into the settings at once, with no OK step.
    void shows_and_changes_the_common_options() {
        TestApp t;
        t.app.settings.result_order = 2;
        t.app.settings.hotel_details_shown = 0;
        SettingsDialog w(t.app, t.services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("ケルバ国内線時刻表＆ホテル情報"));
        auto& limit = part<QLineEdit>(w, "hotel_limit");
        QCOMPARE(part<QTabWidget>(w, "tabs").tabText(0), QStringLiteral("共通"));
        QCOMPARE(part<QTabWidget>(w, "tabs").tabText(1), QStringLiteral("ブラウザ登録"));
        // Result order 2 is shown by the arrival-order option, while the duration option writes 3
        // when clicked.
        QVERIFY(part<QRadioButton>(w, "order_by_arrival").isChecked());
        QVERIFY(part<QRadioButton>(w, "hide_hotel_details").isChecked());
        QCOMPARE(limit.text(), QStringLiteral("500"));
        click(w, "order_by_duration");
        QCOMPARE(t.app.settings.result_order, std::int16_t{3});
        click(w, "show_hotel_details");
        QCOMPARE(t.app.settings.hotel_details_shown, std::int16_t{1});

        // The limit must fit the hit table: 1 to 15000.
        for (const char* refused : {"0", "-5", "15001", "99999"}) {
            // Each out-of-range value is answered by keeping focus in the field and leaving the
            // stored limit at 500, the value the field showed on opening.
            type_and_enter(&limit, refused);
            QVERIFY2(limit.hasFocus(), refused);
            QCOMPARE(t.app.settings.hotel_limit, std::int16_t{500});
        }
        // An accepted value is stored at once, and focus moves on to the close button.
        type_and_enter(&limit, "1200");
        QCOMPARE(t.app.settings.hotel_limit, std::int16_t{1200});
        QVERIFY(part<QPushButton>(w, "close_button").hasFocus());

        limit.setText("800");
        QTest::keyClick(&limit, Qt::Key_Escape);  // closing takes the field without Enter
        QVERIFY(!w.isVisible());
        QCOMPARE(t.app.settings.hotel_limit, std::int16_t{800});
    }

    // Result order 0 has no radio of its own and is shown by the duration option, the same one
    // that writes 3.
    void a_sel_option_of_zero_shows_the_journey_time_order() {
        TestApp t;
        t.app.settings.result_order = 0;
        SettingsDialog w(t.app, t.services);
        QVERIFY(part<QRadioButton>(w, "order_by_duration").isChecked());
        // No Enter is pressed here, so the value only meets the dialog's range check when the
        // close button is clicked.
        part<QLineEdit>(w, "hotel_limit").setText("-5");
        click(w, "close_button");
        QVERIFY2(t.app.settings.hotel_limit == std::int16_t{500}, "an unusable limit keeps the old one");
    }

    // The stored browser kind 3 with an empty path is replaced by the program that the desktop's
    // HTTP command names.
    void re_registration_takes_the_desktop_browser() {
        TestApp t;
        t.app.set_browser(browser_of_digit(3, ""));
        // The command carries a %u argument, and the stored path is only the program part before
        // it, as the last check shows.
        t.keys.values[std::string(http_command_key)] = "/usr/lib/firefox-esr/firefox-esr %u";
        SettingsDialog w(t.app, t.services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Switches to the browser-registration page, where the re-register button is.
        w.show_browser_page();
        click(w, "reregister_browser_button");
        QCOMPARE(stored_browser_kind(t.app.settings.browser), std::string("2"));
        QCOMPARE(t.app.settings.browser.path, std::string("/usr/lib/firefox-esr/firefox-esr"));
    }

    // The desktop command here names a program the dialog does not take, so re-registering opens
    // the setup window; its search looks only under TestApp's browser_roots, where make_program
    // has put one file.
    void re_registration_without_a_desktop_browser_opens_the_search() {
        TestApp t;
        t.app.set_browser(browser_of_digit(1, "/old/chromium"));
        t.keys.values[std::string(http_command_key)] = "/usr/bin/epiphany %U";
        const auto chrome = t.make_program("root1/opt/google/chrome/google-chrome");
        SettingsDialog w(t.app, t.services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool searched = false;
        // Armed before the click, because the setup window runs modally and the click does not
        // return until it closes.
        when_modal([&](QWidget* modal) {
            auto* setup = qobject_cast<BrowserSetupWindow*>(modal);
            // Any other modal window is left alone, which leaves searched false and fails the
            // check below.
            if (!setup) return;
            searched = true;
            click(*setup, "chromium_choice");
            click(*setup, "search_button");
        });
        click(w, "reregister_browser_button");
        QVERIFY(searched);
        QCOMPARE(stored_browser_kind(t.app.settings.browser), std::string("1"));
        // The stored path is the file created under root1, and kind 1 follows the option chosen in
        // the setup window.
        QCOMPARE(t.app.settings.browser.path, chrome.string());

        // A search that finds nothing, and 終了, keep the browser that worked.
        const BrowserValues working = t.app.browser();
        // Both rounds compare against the same copy, taken after the successful search, so either
        // ending must leave the browser unchanged.
        for (const bool search_first : {true, false}) {
            when_modal([&](QWidget* modal) {
                auto* setup = qobject_cast<BrowserSetupWindow*>(modal);
                if (!setup) return;
                // No program for this option was created under either root, so the search finds
                // nothing.
                if (search_first) {
                    click(*setup, "firefox_choice");
                    click(*setup, "search_button");
                    // Nothing found: the window stays for another choice, until 終了.
                    QVERIFY(setup->isVisible());
                    click(*setup, "close_button");
                } else {
                    click(*setup, "close_button");
                }
            });
            click(w, "reregister_browser_button");
            QVERIFY(t.app.browser() == working);
        }
    }
};

QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
