// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "gui/common/browser_setup_window.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/main_window.hpp"
#include "gui/pickers/airport_picker.hpp"
#include "gui/pickers/calendar_window.hpp"
#include "gui/support/test_services.hpp"

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The last search as the settings file hands it over.
void last_search(Settings& s) {
    // The times are hhmm numbers: 705 appears as hour 7 and minute 5, and 2359 as hour 23 and
    // minute 59, which the first test checks field by field. connection_count 0 and
    // one_result_per_flight 1 are the values that leave connections_none and first_per_flight
    // checked.
    s.from_airport = "東京／羽田";
    s.to_airport = "福岡";
    s.departure_from = 705;
    s.departure_to = 1200;
    s.arrival_from = 800;
    s.arrival_to = 2359;
    s.max_wait = 60;
    s.connection_count = 0;
    s.one_result_per_flight = 1;
}

// Builds a shown main window over a TestApp whose settings hold last_search. The settings are
// filled before MainWindow is constructed because the form takes its start values from them. Each
// test builds its own Harness, so each starts from the same form.
struct Harness {
    Harness() {
        last_search(t.app.settings);
        // Only open_results is hooked here; later_windows_are_disabled_until_plugged_in later
        // replaces these hooks on the live window with set_hooks.
        window = std::make_unique<MainWindow>(t.app, t.services, hooks());
        window->show();
        // The focus and key checks below need a window that is exposed on screen, so construction
        // waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    MainWindowHooks hooks() {
        MainWindowHooks h;
        // Counts the result lists the window asks to open, so a test can tell whether a search
        // really started or was refused.
        h.open_results = [this](MainWindow&) { ++results_opened; };
        return h;
    }
    TestApp t;
    std::unique_ptr<MainWindow> window;
    int results_opened = 0;
    // The field the open airport picker fills; nothing when none is open.
    std::optional<AirportField> picker_field() const {
        // The picker is looked up among the window's children, and a hidden one counts as closed.
        auto* picker = window->findChild<AirportPicker*>();
        if (picker == nullptr || !picker->isVisible()) return std::nullopt;
        return picker->field();
    }
};

}  // namespace

// Each slot drives the main window through widgets found by object name with part<>, by typing,
// clicking and pressing keys. It then checks the form, the shared search condition in t.app.cond,
// and what the test services record: questions in t.boxes, launches in t.launcher and commands in
// t.help.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void starts_with_the_last_search_and_today() {
        Harness h;
        MainWindow& w = *h.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("ケルバ国内線時刻表＆ホテル情報"));
        // Expected text of every line edit after start-up, keyed by object name. The times are
        // last_search's hhmm values split into hour and minute, and message_line starts empty.
        const std::pair<const char*, const char*> expected[] = {{"departure_airport", "東京／羽田"},
                                                                {"departure_from_hour", "7"},
                                                                {"departure_from_minute", "5"},
                                                                {"departure_to_hour", "12"},
                                                                {"departure_to_minute", "0"},
                                                                {"arrival_airport", "福岡"},
                                                                {"arrival_from_hour", "8"},
                                                                {"arrival_from_minute", "0"},
                                                                {"arrival_to_hour", "23"},
                                                                {"arrival_to_minute", "59"},
                                                                {"max_wait", "60"},
                                                                {"message_line", ""},
                                                                {"travel_year", "2004"},
                                                                {"travel_month", "1"},
                                                                {"travel_day", "7"}};
        for (const auto& [name, text] : expected)
            QCOMPARE(part<QLineEdit>(w, name).text(), QString::fromUtf8(text));
        QVERIFY(part<QRadioButton>(w, "connections_none").isChecked());
        QVERIFY(part<QRadioButton>(w, "first_per_flight").isChecked());
        QCOMPARE(part<QLabel>(w, "travel_weekday").text(), QStringLiteral("(水)"));
        QCOMPARE(part<QPushButton>(w, "search_button").text(), QStringLiteral("検索開始"));
        QCOMPARE(part<QPushButton>(w, "quit_button").text(), QStringLiteral("終了"));
        QCOMPARE(part<QPushButton>(w, "calendar_button").text(), QStringLiteral("ｶﾚﾝﾀﾞｰ"));
        QCOMPARE(part<QPushButton>(w, "seat_enquiry_button").text(), QStringLiteral("空席照会"));
        // One access key per caption, the kana shown plainly: with two marks Qt cuts the item short.
        QCOMPARE(part<QMenu>(w, "enquiry_menu").title(), QStringLiteral("照会(&Iﾆ)"));
        QCOMPARE(part<QAction>(w, "quit_action").text(), QStringLiteral("ｹﾙﾊﾞ国内線時刻表の終了(&Cｿ)"));
        // caption() is checked on a made-up text. The doubled && stays a literal ampersand, and of
        // the two access marks inside the parentheses only the first is kept, so &X&ﾔ becomes &Xﾔ.
        QCOMPARE(caption("A&&B(&X&ﾔ)"), QStringLiteral("A&&B(&Xﾔ)"));
        QCOMPARE(part<QAction>(w, "download_page_action").text(), QStringLiteral("ﾀﾞｳﾝﾛｰﾄﾞ"));
        QCOMPARE(w.findChild<QWidget*>("connections_frame")->property("title").toString(),
                 QStringLiteral("乗り継ぎ回数"));
        // The last search's travel date is not kept: today is the date of every new run.
        QCOMPARE(h.t.app.cond.travel_date, day_number(2004, 1, 7));
    }

    void later_windows_are_disabled_until_plugged_in() {
        Harness h;
        MainWindow& w = *h.window;
        // With no open_hotel_search hook the menu item is disabled. Installing a hook through
        // set_hooks enables it on the window that is already open.
        QVERIFY(!part<QAction>(w, "hotel_search_action").isEnabled());
        // The harness hooks are copied first, so open_results keeps counting after set_hooks.
        MainWindowHooks hooks = h.hooks();
        hooks.open_hotel_search = [](MainWindow&) {};
        w.set_hooks(hooks);
        QVERIFY(part<QAction>(w, "hotel_search_action").isEnabled());
        // The calendar is the main window's own: the button and the menu item open the one calendar.
        QTest::mouseClick(&part<QPushButton>(w, "calendar_button"), Qt::LeftButton);
        part<QAction>(w, "calendar_action").trigger();
        // Opening it by two routes still leaves a single CalendarWindow child, and that one is
        // visible.
        QCOMPARE(w.findChildren<CalendarWindow*>().size(), 1);
        QVERIFY(w.findChild<CalendarWindow*>()->isVisible());
    }

    void enter_checks_a_time_field_fills_defaults_and_moves_on() {
        Harness h;
        MainWindow& w = *h.window;
        // An empty hour is filled with 5, and Enter moves on to the minute. QTRY_VERIFY retries
        // until the focus has moved.
        type_and_enter(&part<QLineEdit>(w, "departure_from_hour"), "");
        QCOMPARE(part<QLineEdit>(w, "departure_from_hour").text(), QStringLiteral("5"));
        QTRY_VERIFY(part<QLineEdit>(w, "departure_from_minute").hasFocus());
        // A refused hour keeps the focus and the typed text: 4 and 25 fall outside what the field
        // takes, and x is not a number. 24, on the next step, is accepted.
        for (const char* refused : {"4", "25", "x"}) {
            type_and_enter(&part<QLineEdit>(w, "departure_from_hour"), refused);
            QVERIFY2(part<QLineEdit>(w, "departure_from_hour").hasFocus(), refused);
            QCOMPARE(part<QLineEdit>(w, "departure_from_hour").text(), QString::fromUtf8(refused));
        }
        type_and_enter(&part<QLineEdit>(w, "departure_from_hour"), "24");
        QVERIFY(part<QLineEdit>(w, "departure_from_minute").hasFocus());
        // A departure window that runs backwards is refused at its last minute.
        part<QLineEdit>(w, "departure_from_hour").setText("10");
        part<QLineEdit>(w, "departure_from_minute").setText("45");
        part<QLineEdit>(w, "departure_to_hour").setText("10");
        type_and_enter(&part<QLineEdit>(w, "departure_to_minute"), "30");
        QVERIFY(part<QLineEdit>(w, "departure_to_minute").hasFocus());
        type_and_enter(&part<QLineEdit>(w, "departure_to_minute"), "45");
        QVERIFY(part<QLineEdit>(w, "arrival_airport").hasFocus());
        // An empty wait is filled with 60. As the last field, it sends the focus to the search
        // button.
        type_and_enter(&part<QLineEdit>(w, "max_wait"), "");
        QCOMPARE(part<QLineEdit>(w, "max_wait").text(), QStringLiteral("60"));
        QVERIFY(part<QPushButton>(w, "search_button").hasFocus());
    }

    void enter_walks_the_whole_form_and_starts_the_search() {
        Harness h;
        MainWindow& w = *h.window;
        // Starting from travel_year, each Return must move the focus to the next widget in this
        // array, ending on the search button.
        part<QLineEdit>(w, "travel_year").setFocus();
        QWidget* expected[] = {&part<QLineEdit>(w, "travel_month"),
                               &part<QLineEdit>(w, "travel_day"),
                               &part<QLineEdit>(w, "departure_airport"),
                               &part<QLineEdit>(w, "departure_from_hour"),
                               &part<QLineEdit>(w, "departure_from_minute"),
                               &part<QLineEdit>(w, "departure_to_hour"),
                               &part<QLineEdit>(w, "departure_to_minute"),
                               &part<QLineEdit>(w, "arrival_airport"),
                               &part<QLineEdit>(w, "arrival_from_hour"),
                               &part<QLineEdit>(w, "arrival_from_minute"),
                               &part<QLineEdit>(w, "arrival_to_hour"),
                               &part<QLineEdit>(w, "arrival_to_minute"),
                               &part<QLineEdit>(w, "max_wait"),
                               &part<QPushButton>(w, "search_button")};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // QTRY_COMPARE retries until the focus has reached the expected widget.
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        // Enter on the focused button presses it, keypad Enter as well.
        QTest::keyClick(&part<QPushButton>(w, "search_button"), Qt::Key_Return);
        // Return on the focused search button starts a search, which shows up here as one call to
        // the open_results hook.
        QCOMPARE(h.results_opened, 1);
        // While that list is open nothing starts another search or a seat enquiry: the list reads
        // the timetable as its search left it.
        QVERIFY(!part<QAction>(w, "seat_enquiry_action").isEnabled() &&
                !part<QPushButton>(w, "search_button").isEnabled());
        // Triggering the disabled action leaves the count at 1.
        part<QAction>(w, "seat_enquiry_action").trigger();
        QCOMPARE(h.results_opened, 1);
        // result_window_closed is what re-enables the search and seat enquiry controls. The test
        // calls it directly because the hook opens no real list.
        w.result_window_closed();
        QVERIFY(part<QAction>(w, "seat_enquiry_action").isEnabled());
        part<QPushButton>(w, "quit_button").setFocus();
        // Key_Enter with KeypadModifier is a different key from Return. On the focused quit button
        // it ends the program.
        QTest::keyClick(&part<QPushButton>(w, "quit_button"), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(w.ended());
    }

    void enter_runs_through_the_date_and_shows_the_weekday() {
        Harness h;
        MainWindow& w = *h.window;
        // Each accepted date field moves the focus on, from year to month to day and then to
        // departure_airport.
        type_and_enter(&part<QLineEdit>(w, "travel_year"), "2004");
        QVERIFY(part<QLineEdit>(w, "travel_month").hasFocus());
        type_and_enter(&part<QLineEdit>(w, "travel_month"), "2");
        QVERIFY(part<QLineEdit>(w, "travel_day").hasFocus());
        // Day 29 of month 2 is accepted with this year, and the weekday label is worked out again.
        type_and_enter(&part<QLineEdit>(w, "travel_day"), "29");
        QCOMPARE(part<QLabel>(w, "travel_weekday").text(), QStringLiteral("(日)"));
        QVERIFY(part<QLineEdit>(w, "departure_airport").hasFocus());
        // After the year changes, the same day is refused: the focus stays on travel_day and the
        // label keeps its previous weekday.
        part<QLineEdit>(w, "travel_year").setText("2005");
        type_and_enter(&part<QLineEdit>(w, "travel_day"), "29");
        QVERIFY(part<QLineEdit>(w, "travel_day").hasFocus());
        QCOMPARE(part<QLabel>(w, "travel_weekday").text(), QStringLiteral("(日)"));
        // A year before this one sends the focus back to the year.
        part<QLineEdit>(w, "travel_year").setText("2003");
        // The check runs from travel_day, but a year earlier than TestApp's today sends the focus
        // back to travel_year.
        type_and_enter(&part<QLineEdit>(w, "travel_day"), "1");
        QVERIFY(part<QLineEdit>(w, "travel_year").hasFocus());
    }

    void airport_errors_show_their_message_and_open_the_picker() {
        Harness h;
        MainWindow& w = *h.window;
        // A name that is not a full airport name gives the input error message and opens the
        // picker for the departure field.
        type_and_enter(&part<QLineEdit>(w, "departure_airport"), "東京");
        QCOMPARE(part<QLineEdit>(w, "message_line").text(), QStringLiteral("入力エラーです"));
        QCOMPARE(h.picker_field(), AirportField::departure);
        // A valid name clears the message and moves the focus on as usual.
        type_and_enter(&part<QLineEdit>(w, "departure_airport"), "大阪／伊丹");
        QCOMPARE(part<QLineEdit>(w, "message_line").text(), QString());
        QVERIFY(part<QLineEdit>(w, "departure_from_hour").hasFocus());
        // An arrival equal to the departure just entered gives its own message and turns the
        // picker to the arrival field.
        type_and_enter(&part<QLineEdit>(w, "arrival_airport"), "大阪／伊丹");
        QCOMPARE(part<QLineEdit>(w, "message_line").text(), QStringLiteral("出発地と到着地が同じです"));
        QCOMPARE(h.picker_field(), AirportField::arrival);
        // A double click on the departure field turns the open picker back to that field.
        QTest::mouseDClick(&part<QLineEdit>(w, "departure_airport"), Qt::LeftButton);
        QCOMPARE(h.picker_field(), AirportField::departure);
        // Every one of these errors shows in message_line, and the box service records no
        // question.
        QVERIFY2(h.t.boxes.asked.size() == 0u, "field checks never raise a dialog");
    }

    void wait_and_window_width_messages() {
        Harness h;
        MainWindow& w = *h.window;
        // 300 is above the 240-minute limit named in the message, so the focus stays in max_wait.
        type_and_enter(&part<QLineEdit>(w, "max_wait"), "300");
        QCOMPARE(part<QLineEdit>(w, "message_line").text(),
                 QStringLiteral("待ち合わせ時間は２４０分以内としてください"));
        QVERIFY(part<QLineEdit>(w, "max_wait").hasFocus());
        type_and_enter(&part<QLineEdit>(w, "max_wait"), "abc");
        QCOMPARE(part<QLineEdit>(w, "message_line").text(),
                 QStringLiteral("数字以外の文字が入力されています"));
        part<QLineEdit>(w, "max_wait").setText("60");
        // This departure window runs from 6:00 to 19:00, a span of 13 hours. With one connection
        // chosen, the search refuses it against the 12-hour limit, puts the focus on
        // departure_from_hour and opens no results.
        part<QLineEdit>(w, "departure_from_hour").setText("6");
        part<QLineEdit>(w, "departure_from_minute").setText("0");
        part<QLineEdit>(w, "departure_to_hour").setText("19");
        part<QLineEdit>(w, "departure_to_minute").setText("0");
        QTest::mouseClick(&part<QRadioButton>(w, "connections_one"), Qt::LeftButton);
        QTest::mouseClick(&part<QPushButton>(w, "search_button"), Qt::LeftButton);
        QCOMPARE(part<QLineEdit>(w, "message_line").text(),
                 QStringLiteral("出発時刻の範囲は１２時間以内としてください"));
        QVERIFY(part<QLineEdit>(w, "departure_from_hour").hasFocus());
        QCOMPARE(h.results_opened, 0);
        // The same window passes once connections_none is chosen, and the search opens its
        // results.
        QTest::mouseClick(&part<QRadioButton>(w, "connections_none"), Qt::LeftButton);
        QTest::mouseClick(&part<QPushButton>(w, "search_button"), Qt::LeftButton);
        QCOMPARE(h.results_opened, 1);
    }

    void settled_fields_clear_the_message_and_full_width_digits_count() {
        Harness h;
        MainWindow& w = *h.window;
        type_and_enter(&part<QLineEdit>(w, "departure_airport"), "東京");
        // The first Enter opened the picker for the departure. Emitting airport_chosen directly
        // fills the field as a choice in the picker would, and the error message goes away.
        auto* picker = w.findChild<AirportPicker*>();
        QVERIFY(picker != nullptr);
        emit picker->airport_chosen(AirportField::departure, QStringLiteral("大阪／伊丹"));
        QCOMPARE(part<QLineEdit>(w, "message_line").text(), QString());
        // Numbers as the Japanese input method types them are taken, and shown half width.
        type_and_enter(&part<QLineEdit>(w, "max_wait"), "１２０");
        QCOMPARE(part<QLineEdit>(w, "max_wait").text(), QStringLiteral("120"));
        QVERIFY(part<QPushButton>(w, "search_button").hasFocus());
        // A full-width hour set without Enter is converted when the search button checks the form.
        // 6 to 19 with one connection then fails the 12-hour check, after the field already shows
        // 6.
        part<QLineEdit>(w, "departure_from_hour").setText("６");
        part<QLineEdit>(w, "departure_to_hour").setText("19");
        QTest::mouseClick(&part<QRadioButton>(w, "connections_one"), Qt::LeftButton);
        QTest::mouseClick(&part<QPushButton>(w, "search_button"), Qt::LeftButton);
        QCOMPARE(part<QLineEdit>(w, "departure_from_hour").text(), QStringLiteral("6"));
        QCOMPARE(part<QLineEdit>(w, "message_line").text(),
                 QStringLiteral("出発時刻の範囲は１２時間以内としてください"));
        // Whatever field passes its check next, the old verdict goes.
        type_and_enter(&part<QLineEdit>(w, "travel_day"), "２５");
        QCOMPARE(part<QLineEdit>(w, "travel_day").text(), QStringLiteral("25"));
        QCOMPARE(part<QLineEdit>(w, "message_line").text(), QString());
    }

    void connections_ask_first_and_cancel_leaves_the_form() {
        Harness h;
        MainWindow& w = *h.window;
        QTest::mouseClick(&part<QRadioButton>(w, "connections_two"), Qt::LeftButton);
        // answers queues the reply the test box service gives to the next question, and asked
        // records every question put.
        h.t.boxes.answers = {MessageAnswer::cancel};
        // With two connections chosen, the search first asks an OK/Cancel confirmation with help
        // topic 217.
        QTest::mouseClick(&part<QPushButton>(w, "search_button"), Qt::LeftButton);
        QCOMPARE(h.t.boxes.asked.size(), 1u);
        const Question& q = h.t.boxes.asked.front();
        QCOMPARE(q.title, std::string("確認メッセージ"));
        QCOMPARE(q.text, std::string("乗り換え回数が１回以上の場合、検索に時間がかかります"));
        QCOMPARE(q.help_topic, 217);
        QVERIFY(q.buttons == MessageButtons::ok_cancel);
        // Cancel leaves everything as it was: no search runs, the radio choice and the airport
        // text are kept, and the search button stays usable.
        QCOMPARE(h.results_opened, 0);
        QVERIFY(part<QRadioButton>(w, "connections_two").isChecked());
        QCOMPARE(part<QLineEdit>(w, "departure_airport").text(), QStringLiteral("東京／羽田"));
        QVERIFY(part<QPushButton>(w, "search_button").isEnabled());

        h.t.boxes.answers = {MessageAnswer::ok};
        // OK runs the search. The condition takes the form's values, 2 connections and the 705
        // start, and is marked as a normal search rather than a seat enquiry. Both buttons stay
        // disabled until result_window_closed.
        QTest::mouseClick(&part<QPushButton>(w, "search_button"), Qt::LeftButton);
        QCOMPARE(h.results_opened, 1);
        QCOMPARE(h.t.app.cond.connection_count, 2);
        QCOMPARE(h.t.app.cond.departure_from, 705);
        QVERIFY(!h.t.app.cond.for_seat_enquiry);
        QVERIFY(!part<QPushButton>(w, "search_button").isEnabled());
        QVERIFY(!part<QPushButton>(w, "seat_enquiry_button").isEnabled());
        w.result_window_closed();
        QVERIFY(part<QPushButton>(w, "search_button").isEnabled());
        QVERIFY(part<QPushButton>(w, "seat_enquiry_button").isEnabled());
    }

    void seat_enquiry_needs_a_browser() {
        Harness h;
        MainWindow& w = *h.window;
        QTest::mouseClick(&part<QRadioButton>(w, "connections_two"), Qt::LeftButton);
        // With no browser registered, the seat enquiry asks whether to register one. No ends the
        // attempt with no results.
        h.t.boxes.answers = {MessageAnswer::no};
        QTest::mouseClick(&part<QPushButton>(w, "seat_enquiry_button"), Qt::LeftButton);
        QCOMPARE(h.t.boxes.asked.size(), 1u);
        QCOMPARE(h.t.boxes.asked[0].text,
                 std::string("ブラウザ環境が登録されていません。いま登録しますか。"));
        QCOMPARE(h.t.boxes.asked[0].title, std::string("問い合わせメッセージ"));
        QCOMPARE(h.t.boxes.asked[0].help_topic, 218);
        QCOMPARE(h.results_opened, 0);

        // Yes: the set-up window finds a browser, and the enquiry runs at once, direct flights only.
        const auto firefox = h.t.make_program("root2/bin/firefox");
        h.t.boxes.answers = {MessageAnswer::yes};
        // The set-up window is modal, and the click below does not return until it closes, so the
        // driver is armed first. when_modal hands it the modal widget, and it then picks the
        // firefox choice and presses the window's search button.
        when_modal([](QWidget* modal) {
            auto* setup = qobject_cast<BrowserSetupWindow*>(modal);
            QVERIFY(setup);
            click(*setup, "firefox_choice");
            click(*setup, "search_button");
        });
        QTest::mouseClick(&part<QPushButton>(w, "seat_enquiry_button"), Qt::LeftButton);
        // The browser is stored as kind 2, together with the registered program's path.
        QCOMPARE(stored_browser_kind(h.t.app.settings.browser), std::string("2"));
        QCOMPARE(h.t.app.settings.browser.path, firefox.string());
        QCOMPARE(h.results_opened, 1);
        // The condition's connection_count is 0 even though connections_two was clicked before the
        // enquiry.
        QVERIFY(h.t.app.cond.for_seat_enquiry);
        QCOMPARE(h.t.app.cond.connection_count, 0);
        // The set-up window said what it registered; no connection question in a seat enquiry.
        QVERIFY2(h.t.boxes.asked.size() == 3u, "no connection question in a seat enquiry");
        QCOMPARE(h.t.boxes.asked[2].text, "ブラウザを登録しました。\n" + firefox.string());
    }

    void web_pages_open_the_configured_address_maximised() {
        Harness h;
        MainWindow& w = *h.window;
        // The browser and a sites text holding only maker_home_url are configured directly on the
        // app.
        h.t.app.set_browser(browser_of_digit(1, "/usr/bin/chromium"));
        h.t.app.sites = read_sites_text("maker_home_url=https://www.example.com/\n");
        // The home page action launches that browser once, with the address as its single argument
        // and a maximised window.
        part<QAction>(w, "home_page_action").trigger();
        QCOMPARE(h.t.launcher.launches.size(), 1u);
        QCOMPARE(h.t.launcher.launches[0].program, std::string("/usr/bin/chromium"));
        QCOMPARE(h.t.launcher.launches[0].args, std::vector<std::string>{"https://www.example.com/"});
        QVERIFY(h.t.launcher.launches[0].style == WindowStyle::maximized);
        // With no maker_download_url entry, the download action launches nothing, and its message
        // names that key.
        part<QAction>(w, "download_page_action").trigger();
        QCOMPARE(h.t.launcher.launches.size(), 1u);
        QCOMPARE(h.t.boxes.asked.size(), 1u);
        QVERIFY(h.t.boxes.asked[0].text.find("maker_download_url") != std::string::npos);
        // A browser that does not start is reported, not silently lost.
        h.t.launcher.succeed = false;
        part<QAction>(w, "home_page_action").trigger();
        QCOMPARE(h.t.boxes.asked.back().title, std::string("エラーメッセージ"));
        // The help topics action sends help command 3.
        part<QAction>(w, "help_topics_action").trigger();
        QCOMPARE(h.t.help.commands.back(), 3);
        // F1 anywhere in the form opens the same index.
        h.t.help.commands.clear();
        // The window is made active and waited for, so F1 reaches it as it would from a user.
        // commands was cleared so that only F1's command is compared.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&part<QLineEdit>(w, "max_wait"), Qt::Key_F1);
        QCOMPARE(h.t.help.commands, std::vector<int>{3});
    }

    void escape_anywhere_saves_and_ends() {
        Harness h;
        MainWindow& w = *h.window;
        // Escape in an open menu closes the menu only.
        part<QMenu>(w, "file_menu").popup(w.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&part<QMenu>(w, "file_menu")));
        QTest::keyClick(&part<QMenu>(w, "file_menu"), Qt::Key_Escape);
        QTRY_VERIFY(!part<QMenu>(w, "file_menu").isVisible());
        QVERIFY(!w.ended());
        // The temporary directory is created so that ending can be seen to remove it.
        std::filesystem::create_directories(h.t.app.paths.tmp_dir());
        QVERIFY(QDir().mkpath(QString::fromStdString(h.t.app.paths.tmp_dir().string())));
        part<QLineEdit>(w, "departure_airport").setText("大阪／伊丹");
        // The search copies the form into the condition, so the changed departure airport is what
        // gets saved.
        QTest::mouseClick(&part<QPushButton>(w, "search_button"),
                          Qt::LeftButton);  // the search takes the form's values
        part<QLineEdit>(w, "departure_from_hour").setFocus();
        // Escape in a line edit ends the program. The window hides, the temporary directory is
        // removed, help command 2 is sent and the settings file is written.
        QTest::keyClick(&part<QLineEdit>(w, "departure_from_hour"), Qt::Key_Escape);
        QVERIFY(w.ended());
        QVERIFY(!w.isVisible());
        QVERIFY(!std::filesystem::exists(h.t.app.paths.tmp_dir()));
        QCOMPARE(h.t.help.commands.back(), 2);
        // The written file is read back: the searched airport, the 705 start and the
        // one-per-flight choice were kept.
        auto saved = read_settings(h.t.app.ini_file(), h.t.app.today);
        QVERIFY(saved.ok());
        QCOMPARE(saved->from_airport, std::string("大阪／伊丹"));
        QCOMPARE(saved->departure_from, std::int16_t{705});
        QCOMPARE(saved->one_result_per_flight, std::int16_t{1});

        // A second Harness shows that Escape on a radio button also ends the program, with no
        // question asked.
        Harness other;
        QTest::keyClick(&part<QRadioButton>(*other.window, "connections_one"), Qt::Key_Escape);
        QVERIFY(other.window->ended());
        QVERIFY(other.t.boxes.asked.empty());
    }

    void a_settings_file_that_cannot_be_written_is_reported() {
        Harness h;
        // A text the Shift-JIS file cannot hold: the writer refuses it rather than writing garbage.
        h.t.app.cond.from_airport = "東京\xF0\x9F\x9B\xAB";
        // end_program still ends when saving fails. It reports the failure in one error dialog
        // that names the ini file and the reason.
        h.window->end_program();
        QVERIFY(h.window->ended());
        QCOMPARE(h.t.boxes.asked.size(), 1u);
        QCOMPARE(h.t.boxes.asked[0].title, std::string("エラーメッセージ"));
        QCOMPARE(h.t.boxes.asked[0].text, "設定ファイルを保存できませんでした。\n" +
                                              h.t.app.ini_file().string() +
                                              "\nShift-JIS で表せない文字があります");
    }

    void focus_selects_the_whole_text_and_the_size_is_fixed() {
        Harness h;
        MainWindow& w = *h.window;
        // Focusing an airport field selects all its text, and QTRY waits for that selection.
        part<QLineEdit>(w, "arrival_airport").setFocus();
        QTRY_COMPARE(part<QLineEdit>(w, "arrival_airport").selectedText(), QStringLiteral("福岡"));
        const QSize designed = w.size();
        // The window keeps its designed size: a request 200 wider and 100 taller is ignored.
        w.resize(designed.width() + 200, designed.height() + 100);
        QCOMPARE(w.size(), designed);
    }
};

// QTEST_MAIN supplies main, creating the application object the widgets need and running each
// private slot as a test.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
