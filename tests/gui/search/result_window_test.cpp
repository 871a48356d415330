// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <libical/ical.h>

#include "cli_support/read_csv.hpp"
#include "cli_support/run_cli.hpp"
#include "gui/common/qt_services.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/fares/fare_sheet_window.hpp"
#include "gui/main_window.hpp"
#include "gui/search/result_window.hpp"
#include "gui/support/sample_search.hpp"
#include "timetable/timetable_reader.hpp"

using namespace quorvel;
using namespace quorvel::test;

namespace {

using Harness = SampleSearch;

// Each helper finds its widget by object name through part<>, so renaming a widget in the window
// breaks these lookups rather than the tests' logic.
QTableView& grid(const ResultWindow& w) { return part<QTableView>(w, "grid"); }
QPushButton& button(const ResultWindow& w, const char* name) { return part<QPushButton>(w, name); }
// Reads any role straight from the grid's model; the overload below returns the display text,
// which is what most comparisons use.
QVariant cell(const ResultWindow& w, int row, int column, int role) {
    return grid(w).model()->index(row, column).data(role);
}
QString cell(const ResultWindow& w, int row, int column) {
    return cell(w, row, column, Qt::DisplayRole).toString();
}
// The model's row count is the number of listed itineraries; the tests compare it with the
// search's own counts.
int rows(const ResultWindow& w) { return grid(w).model()->rowCount(); }

// A list of one-connection itineraries, its window active for the keys.
ResultWindow* connection_list(SampleSearch& h) {
    // The form and the search it runs are shared by the copy, CSV and calendar tests, so all three
    // see the same list of one-connection itineraries.
    h.form("札幌", "福岡", "connections_one", "6", "17");
    ResultWindow* w = h.search();
    // A helper that returns a pointer cannot use QVERIFY, so it reports failure as null and each
    // caller's QVERIFY on the result catches it.
    if (w == nullptr) return nullptr;
    // Shortcuts such as Ctrl+C, Ctrl+S and Ctrl+E reach the grid only when its window is active,
    // so the helper waits for activation before handing it back.
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

// Gives the centre of the row's column 1 cell in viewport coordinates, the point used for clicks
// and context menus on that row.
QPoint row_point(const ResultWindow& w, int row) {
    return grid(w).visualRect(grid(w).model()->index(row, 1)).center();
}

// A cell's flight numbers, one a leg.
QStringList flights(const ResultWindow& w, int row) { return cell(w, row, 2).split('\n'); }

}  // namespace

// Each slot builds its own Harness, so no form, window or answer queue carries from one test to
// the next.
class ResultWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void lists_two_connection_itineraries() {
        Harness h;
        h.form("釧路", "宮古", "connections_two");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr && w->isVisible());
        // The caption names both places, the travel date with its weekday and the current sort
        // order, which starts as duration order.
        QCOMPARE(button(*w, "caption_bar").text(),
                 QStringLiteral("釧路 → 宮古【2004/01/20(火)】 表示順序：所要時間順"));
        QCOMPARE(grid(*w).model()->columnCount(), 9);
        // Column widths come in the settings' unit of fifteen per pixel, as with window positions:
        // 2300 / 15 is 153 pixels after integer division.
        QCOMPARE(grid(*w).columnWidth(5), 2300 / 15);
        QVERIFY(rows(*w) >= 1);
        // The first row: three legs, one line each, and the two connections between them.
        QCOMPARE(cell(*w, 0, 0), QStringLiteral("375"));
        // Column 2 holds one flight number per line, one line per leg; flights() splits it back
        // into that list.
        QCOMPARE(cell(*w, 0, 2), QStringLiteral("0952\n1264\n0111"));
        QCOMPARE(cell(*w, 0, 4), QStringLiteral("11:15"));
        // Column 5 gives each connection as arrival time, airport and onward departure time, one
        // line per connection, so two connections make two lines.
        QCOMPARE(cell(*w, 0, 5), QStringLiteral("11:50 札幌 12:40\n14:35 大阪／関西 15:05"));
        QCOMPARE(cell(*w, 0, 6), QStringLiteral("17:30"));
        QCOMPARE(cell(*w, 0, 7), QStringLiteral("乗継 2 回"));
        // The lowest fare, or "－"; the tooltip names each leg's flight in order.
        QVERIFY(cell(*w, 0, 8).contains(QRegularExpression(QStringLiteral("^([0-9,]+|－)$"))));
        // The tooltip must list the legs' flights in leg order; the trailing blank keeps a number
        // from matching as the prefix of a longer one.
        const QStringList tip = cell(*w, 0, 8, Qt::ToolTipRole).toString().split('\n');
        QVERIFY2(tip.size() >= 3 && tip[0].contains("0952 ") && tip[1].contains("1264 ") &&
                     tip[2].contains("0111 "),
                 qPrintable(tip.join('|')));
        const auto font = [&](int column) { return cell(*w, 0, column, Qt::FontRole).value<QFont>(); };
        QVERIFY(font(2).bold());
        QVERIFY(!font(1).bold());
        QCOMPARE(font(6).pointSize(), 10);
        // The row is tall enough for its three lines, and every column for its longest line.
        QVERIFY(grid(*w).rowHeight(0) >= 3 * QFontMetrics(font(2)).height());
        // Every line of every column of the first row must fit strictly inside its column's width.
        for (int c = 0; c < 9; ++c)
            for (const QString& line : cell(*w, 0, c).split('\n'))
                QVERIFY2(QFontMetrics(font(c)).horizontalAdvance(line) < grid(*w).columnWidth(c),
                         qPrintable(line));
        // No direct flight listed: nothing to enquire about. The main window waits meanwhile.
        QVERIFY(!button(*w, "seat_enquiry_button").isEnabled());
        QVERIFY(button(*w, "print_button").isEnabled());
        // While the list is open, the main window's search and seat enquiry buttons stay disabled
        // until the list closes.
        QVERIFY(!part<QPushButton>(*h.window, "search_button").isEnabled());
        QVERIFY(!part<QPushButton>(*h.window, "seat_enquiry_button").isEnabled());

        QTest::mouseClick(&button(*w, "close_button"), Qt::LeftButton);
        // h.results is a guarded pointer that goes null once the window is deleted; QTRY waits for
        // that deletion.
        QTRY_VERIFY(h.results.isNull());
        QVERIFY(part<QPushButton>(*h.window, "search_button").isEnabled());
        QVERIFY(part<QPushButton>(*h.window, "seat_enquiry_button").isEnabled());
    }

    void direct_flights_offer_the_seat_enquiry_and_escape_closes() {
        Harness h;
        h.form("東京／羽田", "福岡", "connections_none", "7", "21");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr);
        QVERIFY(rows(*w) > 20);
        // A direct flight has no connections, so column 5 shows dashes and column 7 is empty.
        QCOMPARE(cell(*w, 0, 5), QStringLiteral("--------"));
        QCOMPARE(cell(*w, 0, 7), QString());
        QVERIFY(button(*w, "seat_enquiry_button").isEnabled());
        QVERIFY(part<QLineEdit>(*w, "no_result_line").text().isEmpty());
        // The model mirrors the search's list one row to one row, so a change to either must keep
        // the two counts equal.
        QCOMPARE(w->search().list.rows.size(), static_cast<std::size_t>(rows(*w)));
        press(&grid(*w), Qt::Key_Escape);
        QTRY_VERIFY(h.results.isNull());
        // However the list was closed, the main window searches again.
        QVERIFY(part<QPushButton>(*h.window, "search_button").isEnabled());
        // Closing the list with Escape must not end the program; only the main window is left
        // running.
        QVERIFY(!h.window->ended());
    }

    void more_than_two_hundred_itineraries_are_all_listed() {
        Harness h;
        h.form("札幌", "福岡", "connections_one", "6", "17");
        // A 240-minute wait limit lets enough pairs of flights connect to pass two hundred
        // itineraries.
        part<QLineEdit>(*h.window, "max_wait").setText("240");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr);
        const int kept = w->search().routes.result_count;
        QVERIFY2(kept > 200, qPrintable(QString::number(kept)));
        // Every kept result becomes a row, so no limit of two hundred applies to the grid.
        QCOMPARE(rows(*w), kept);
    }

    void a_city_lists_its_airports_itineraries_each_with_its_airport() {
        Harness h;
        h.form("", "", "connections_one", "7", "12");
        // The airports are typed as entered by hand; an empty message line below shows the city
        // names were accepted.
        type_and_enter(&part<QLineEdit>(*h.window, "departure_airport"), QStringLiteral("東京"));
        type_and_enter(&part<QLineEdit>(*h.window, "arrival_airport"), QStringLiteral("福岡"));
        QCOMPARE(part<QLineEdit>(*h.window, "message_line").text(), QString());
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr && w->isVisible());
        QVERIFY(button(*w, "caption_bar").text().startsWith(QStringLiteral("東京 → 福岡【")));
        QSet<QString> airports;
        const QFontMetrics metrics(grid(*w).model()->index(0, 4).data(Qt::FontRole).value<QFont>());
        for (int r = 0; r < rows(*w); ++r) {
            const QString departure = cell(*w, r, 4);
            // With a city as the origin, the departure column reads "HH:MM airport"; mid(6) skips
            // the five time characters and the blank, so "07:30 羽田" yields "羽田".
            QVERIFY2(departure.contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d (羽田|成田)$"))),
                     qPrintable(departure));
            airports.insert(departure.mid(6));
            QVERIFY(metrics.horizontalAdvance(departure) <= grid(*w).columnWidth(4));
            // 福岡 is an airport: its side shows the time alone.
            QVERIFY(cell(*w, r, 6).contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))));
        }
        // Both of the city's airports must appear across the rows, and no others.
        QCOMPARE(airports, (QSet<QString>{QStringLiteral("羽田"), QStringLiteral("成田")}));
    }

    void a_double_click_on_a_heading_reorders_the_list() {
        Harness h;
        h.form("札幌", "福岡", "connections_one", "6", "17");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr && rows(*w) > 10);
        auto* header = grid(*w).horizontalHeader();
        const auto double_click = [&](int column) {
            // Five pixels inside the section at mid height, in the header viewport's coordinates,
            // lands on that column's heading.
            const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
        };
        double_click(4);  // 出発時刻
        QVERIFY(button(*w, "caption_bar").text().contains(QStringLiteral("表示順序：出発時刻順")));
        for (int r = 1; r < rows(*w); ++r)
            QVERIFY2(cell(*w, r - 1, 4) <= cell(*w, r, 4), qPrintable(QString::number(r)));
        double_click(8);  // 最安運賃: the cheapest first, unpriced last
        QVERIFY(button(*w, "caption_bar").text().contains(QStringLiteral("表示順序：運賃順")));
        const auto fare = [&](int r) {
            const QString t = cell(*w, r, 8);
            // Unpriced rows count as INT_MAX so they must come last; commas are removed before
            // conversion, so "12,300" becomes 12300.
            return t == QStringLiteral("－") ? INT_MAX : QString(t).remove(',').toInt();
        };
        for (int r = 1; r < rows(*w); ++r) QVERIFY2(fare(r - 1) <= fare(r), qPrintable(QString::number(r)));
        // The report follows the list: its first itinerary is the list's first row.
        QCOMPARE(w->search().list.rows[0].cell_text(2, "\n"), cell(*w, 0, 2).toStdString());
    }

    void a_list_remembered_off_the_screen_opens_on_it() {
        Harness h;
        // A remembered position far beyond any screen must still open the list where it can be
        // seen.
        h.t.app.settings.position(WindowId::result_list).top = 16000;
        h.t.app.settings.position(WindowId::result_list).left = 16000;
        h.form("札幌", "福岡", "connections_one");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr);
        QTRY_VERIFY(w->isVisible());
        // Wholly on the screen, as far as the window fits on it.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        // boundedTo clips the frame to the screen's size, so a window larger than the screen only
        // needs its top-left part inside.
        QVERIFY2(screen.contains(QRect(frame.topLeft(), frame.size().boundedTo(screen.size()))),
                 qPrintable(
                     QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
    }

    void nothing_found_beyond_the_timetable() {
        Harness h;
        h.form("東京／羽田", "福岡", "connections_none");
        // A year past the timetable's last valid date finds nothing, and the caption names that
        // limit.
        part<QLineEdit>(*h.window, "travel_year").setText("2100");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr);
        QCOMPARE(rows(*w), 0);
        QCOMPARE(part<QLineEdit>(*w, "no_result_line").text(),
                 QStringLiteral("条件にあう航空機を検索できませんでした"));
        // With no rows, printing and seat enquiry are both disabled.
        QVERIFY(!button(*w, "print_button").isEnabled());
        QVERIFY(!button(*w, "seat_enquiry_button").isEnabled());
        QVERIFY(button(*w, "caption_bar")
                    .text()
                    .endsWith(QStringLiteral("  ★時刻表の有効日付(2099/12/31)を超えています")));
    }

    void printing_asks_first_and_prints_the_report() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        // The printer is declared before the harness, so it outlives the harness and the window
        // that prints through it; the temporary directory removes the PDF at the end.
        PdfPrinter printer(pdf.toStdString());
        Harness h(&printer);
        Harness* hp = &h;
        hp->form("釧路", "宮古", "connections_two");
        ResultWindow* w = hp->search();
        QVERIFY(w != nullptr);

        // Boxes answer from this queue in order: a cancelled confirmation must print nothing.
        hp->t.boxes.answers = {MessageAnswer::cancel};
        QTest::mouseClick(&button(*w, "print_button"), Qt::LeftButton);
        const Question& q = hp->t.boxes.asked.back();
        QCOMPARE(q.text, std::string("印刷開始します！！"));
        QCOMPARE(q.title, std::string("確認メッセージ"));
        QCOMPARE(q.help_topic, 216);
        QVERIFY(q.buttons == MessageButtons::ok_cancel);
        QCOMPARE(printer.jobs(), 0);

        hp->t.boxes.answers = {MessageAnswer::ok};
        QTest::mouseClick(&button(*w, "print_button"), Qt::LeftButton);
        QCOMPARE(printer.jobs(), 1);
        QProcess text;
        // pdftotext with -layout writes the PDF's text to standard output, marked by "-", in page
        // layout.
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(20000));
        // The text comes back with ordinary blanks for the ideographic ones and the wave dash for
        // the full-width tilde; compare with blanks collapsed.
        const auto plain = [](QString t) {
            // The expected strings go through the same normalising as the printed text, so the two
            // sides compare on equal terms.
            return t.replace(QChar(0x3000), ' ').replace(QChar(0x301C), QChar(0xFF5E)).simplified();
        };
        const QString printed = plain(QString::fromUtf8(text.readAllStandardOutput()));
        QVERIFY2(printed.contains(plain(QStringLiteral("ケルバ国内線時刻表＆ホテル情報　(Version 3.44)"))),
                 qPrintable(printed));
        QVERIFY(printed.contains(plain(QStringLiteral("出発地　：釧路　到着地：宮古"))));
        QVERIFY(printed.contains(plain(QStringLiteral("乗継条件：２回乗り継ぎ"))));
        QVERIFY(printed.contains(plain(QStringLiteral("日付　　：2004/01/20（火）"))));
        QVERIFY(printed.contains(plain(QStringLiteral("[375分] JAS0952[MD90] 釧路(11:15発)→札幌(11:50着)"))));
        QVERIFY(
            printed.contains(plain(QStringLiteral("～ ANA1264[B747] 札幌(12:40発)→大阪／関西(14:35着)"))));
        QVERIFY(
            printed.contains(plain(QStringLiteral("～ JTA0111[B767] 大阪／関西(15:05発)→宮古(17:30着)"))));
    }

    void a_long_report_runs_over_several_pages() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("long.pdf");
        PdfPrinter printer(pdf.toStdString());
        Harness h(&printer);
        h.form("札幌", "福岡", "connections_one", "6", "17");
        part<QLineEdit>(*h.window, "max_wait").setText("240");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr);
        h.t.boxes.answers = {MessageAnswer::ok};
        QTest::mouseClick(&button(*w, "print_button"), Qt::LeftButton);
        QCOMPARE(printer.jobs(), 1);
        QProcess info;
        // pdfinfo prints a "Pages: N" line; its number is taken as the page count.
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(20000));
        const QString about = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(about);
        QVERIFY2(pages.hasMatch(), qPrintable(about));
        QVERIFY2(pages.captured(1).toInt() > 5, qPrintable(about));
        // The last itinerary of the list ends the last page.
        QProcess text;
        // Starting pdftotext at the last page with -f gives only that final page's text.
        text.start("pdftotext", {"-f", pages.captured(1), pdf, "-"});
        QVERIFY(text.waitForFinished(20000));
        const QString last_page = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        const ListedItinerary& last = w->search().list.rows.back();
        const ListedLeg& leg = last.legs[last.leg_count - 1];
        // The report writes a leg as company code, flight number padded to four digits and
        // aircraft in brackets: flight 111 becomes "0111", as in "JTA0111[B767]".
        const QString flight = qs(leg.company_code) +
                               QStringLiteral("%1[").arg(leg.flight_number, 4, 10, QLatin1Char('0')) +
                               qs(leg.aircraft) + QStringLiteral("]");
        QVERIFY2(last_page.contains(flight), qPrintable(flight + " / " + last_page.right(300)));
    }

    void ending_the_program_during_the_search_waits_for_it() {
        Harness h;
        h.form("釧路", "宮古", "connections_two");
        // Escape reaches the main window while the search yields to the event loop.
        QTimer::singleShot(0, h.window.get(), [&h] {
            QVERIFY(h.t.app.search_running);
            press(&part<QLineEdit>(*h.window, "departure_airport"), Qt::Key_Escape);
            // Inside the lambda a failed QVERIFY returns only from the lambda; the end must wait
            // until the search finishes.
            QVERIFY(!h.window->ended());
        });
        h.search();
        // Once search() returns, the program has ended, the search flag is cleared and the list
        // goes away.
        QVERIFY(h.window->ended());
        QVERIFY(!h.t.app.search_running);
        QTRY_VERIFY(h.results.isNull());
    }

    void seat_enquiry_without_direct_flights_is_refused() {
        Harness h;
        int handed_on = 0;
        // The hook counts enquiries passed on, in place of opening a browser.
        h.result_hooks.seat_inquiry = [&](ResultWindow&) { ++handed_on; };
        // With a browser set, the refusal that follows comes from the missing direct flights and
        // not from the browser prompt that the last test shows.
        h.t.app.settings.browser = browser_of_digit(1, h.t.app.settings.browser.path);
        h.t.app.settings.browser.path = "/usr/bin/chromium";
        h.form("釧路", "宮古", "connections_none");
        QTest::mouseClick(&part<QPushButton>(*h.window, "seat_enquiry_button"), Qt::LeftButton);
        QVERIFY(!h.t.boxes.asked.empty());
        QCOMPARE(h.t.boxes.asked.back().text, std::string("直行便がないため、空席照会をおこなえません"));
        QTRY_VERIFY(h.results.isNull());
        QCOMPARE(handed_on, 0);
        QVERIFY(part<QPushButton>(*h.window, "search_button").isEnabled());

        // With direct flights the enquiry is handed on at once and the list does not stay.
        h.form("東京／羽田", "福岡", "connections_two", "7", "12");
        QTest::mouseClick(&part<QPushButton>(*h.window, "seat_enquiry_button"), Qt::LeftButton);
        QCOMPARE(handed_on, 1);
        QTRY_VERIFY(h.results.isNull());
        QCOMPARE(h.t.app.cond.connection_count, 0);
        QVERIFY(part<QPushButton>(*h.window, "seat_enquiry_button").isEnabled());
    }

    // カレンダーに保存… in a row's menu: an event per leg of that row, which libical reads back; Ctrl+E
    // saves the selected row too.
    void a_row_is_saved_for_a_calendar() {
        Harness h;
        ResultWindow* w = connection_list(h);
        QVERIFY(w != nullptr && rows(*w) > 3);
        const auto file = h.t.dir() / "trip.ics";
        h.t.files.answers = {file};
        // The context menu entry on row 2 must ask once for a file, suggesting date, origin and
        // destination as its name.
        QVERIFY(choose_from_context_menu(grid(*w).viewport(), row_point(*w, 2), "カレンダーに保存…"));
        QCOMPARE(h.t.files.asked.size(), std::size_t{1});
        QCOMPARE(h.t.files.asked[0].suggested_name, std::string("20040120_札幌-福岡.ics"));
        const std::string ics = slurp(file);
        icalcomponent* calendar = icalparser_parse_string(ics.c_str());
        QVERIFY(calendar != nullptr);
        const QStringList numbers = flights(*w, 2);
        int n = 0;
        // Events are walked in file order; n counts them and indexes the row's flight numbers, so
        // the event order must match leg order.
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++n) {
            QVERIFY(n < numbers.size());
            const QString summary = QString::fromUtf8(icalcomponent_get_summary(e));
            QVERIFY2(summary.contains(numbers[n] + ' '), qPrintable(summary));
            // Each event's stamp is the harness's today, 2004-01-07, at midnight UTC.
            QCOMPARE(QString::fromUtf8(icaltime_as_ical_string(icalcomponent_get_dtstamp(e))),
                     QStringLiteral("20040107T000000Z"));
        }
        icalcomponent_free(calendar);
        // One event per leg: the count must equal the row's number of flights.
        QCOMPARE(n, numbers.size());

        grid(*w).selectRow(0);
        // Ctrl+E on the selected row saves too, which shows as a second file request.
        press_shortcut(&grid(*w), Qt::CTRL | Qt::Key_E);
        QCOMPARE(h.t.files.asked.size(), std::size_t{2});
    }

    // 一覧をCSVで保存… (Ctrl+S): every row in the list's present order, as the list shows it.
    void the_list_is_saved_as_csv() {
        Harness h;
        ResultWindow* w = connection_list(h);
        QVERIFY(w != nullptr && rows(*w) > 3);
        auto* header = grid(*w).horizontalHeader();
        // Sorting by fare first means the CSV must follow the grid's present order, not the
        // search's original one.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                           QPoint(header->sectionViewportPosition(8) + 5, header->height() / 2));
        const auto file = h.t.dir() / "list.csv";
        h.t.files.answers = {file};
        press_shortcut(&grid(*w), Qt::CTRL | Qt::Key_S);
        QCOMPARE(h.t.files.asked.size(), std::size_t{1});
        const std::string text = slurp(file);
        // The file starts with the UTF-8 byte order mark, which is stripped before parsing.
        QVERIFY(text.starts_with("\xEF\xBB\xBF"));
        const auto csv = read_csv(text.substr(3));
        QVERIFY(csv.has_value());
        // One header line, then one line per grid row.
        QCOMPARE(static_cast<int>(csv->size()), rows(*w) + 1);
        QCOMPARE(csv->front().size(), std::size_t{23});
        for (int r = 0; r < rows(*w); ++r) {
            const auto& row = (*csv)[static_cast<std::size_t>(r) + 1];
            // Field 0 numbers rows from one, field 1 is the duration, and field 2 the connection
            // count, which is one less than the leg count.
            QCOMPARE(row[0], std::to_string(r + 1));
            QCOMPARE(QString::fromStdString(row[1]), cell(*w, r, 0));
            const QStringList numbers = flights(*w, r);
            QCOMPARE(QString::fromStdString(row[2]), QString::number(numbers.size() - 1));
            for (int leg = 0; leg < 3; ++leg) {
                // Each leg takes six fields starting at field 3, so flights sit in fields 3, 9 and
                // 15; a missing leg leaves its field empty.
                const QString flight = QString::fromStdString(row[3 + 6 * static_cast<std::size_t>(leg)]);
                QVERIFY(leg < numbers.size() ? flight.endsWith(numbers[leg]) : flight.isEmpty());
            }
            QCOMPARE(QString::fromStdString(row[6]), cell(*w, r, 4));
            const QString fare = cell(*w, r, 8);
            // Field 21 holds the fare without commas, or nothing for an unpriced row.
            QCOMPARE(QString::fromStdString(row[21]),
                     fare == QStringLiteral("－") ? QString() : QString(fare).remove(','));
        }
    }

    // コピー (Ctrl+C): the row's itinerary as text, a line a leg between the date and the fare.
    void a_row_is_copied_as_text() {
        Harness h;
        ResultWindow* w = connection_list(h);
        QVERIFY(w != nullptr && rows(*w) > 3);
        // Clearing first keeps old clipboard text from passing the checks.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(grid(*w).viewport(), Qt::LeftButton, {}, row_point(*w, 1));
        press_shortcut(&grid(*w), Qt::CTRL | Qt::Key_C);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        const QStringList numbers = flights(*w, 1);
        // Lines are the date, one per leg and the fare line, so two more than the legs.
        QCOMPARE(lines.size(), numbers.size() + 2);
        QCOMPARE(lines[0], QStringLiteral("2004/01/20（火）"));
        // The duration is padded to three digits: 95 minutes gives "[095分] ".
        QVERIFY(lines[1].startsWith(QStringLiteral("[%1分] ").arg(cell(*w, 1, 0), 3, QLatin1Char('0'))));
        QVERIFY(lines[1].contains(QStringLiteral("(%1発)").arg(cell(*w, 1, 4))));
        for (int leg = 0; leg < numbers.size(); ++leg) QVERIFY(lines[1 + leg].contains(numbers[leg] + '['));
        const QString fare = cell(*w, 1, 8);
        QVERIFY2(fare == QStringLiteral("－") ? lines.back() == QStringLiteral("運賃表未登録")
                                              : lines.back().startsWith("最安運賃 " + fare + "円"),
                 qPrintable(lines.back()));
        // Copying writes only to the clipboard and never asks for a file.
        QVERIFY(h.t.files.asked.empty());
    }

    void buttons_that_need_a_browser_ask_for_one() {
        Harness h;
        int hotels = 0;
        h.result_hooks.open_hotel_search = [&](ResultWindow&) { ++hotels; };
        h.form("東京／羽田", "福岡", "connections_none", "7", "21");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr);
        h.t.boxes.asked.clear();
        // Answering no to registering a browser must leave the hotel search unopened.
        h.t.boxes.answers = {MessageAnswer::no};
        QTest::mouseClick(&button(*w, "hotel_button"), Qt::LeftButton);
        QCOMPARE(h.t.boxes.asked.size(), 1u);
        QCOMPARE(h.t.boxes.asked[0].text,
                 std::string("ブラウザ環境が登録されていません。いま登録しますか。"));
        QCOMPARE(h.t.boxes.asked[0].help_topic, 218);
        QCOMPARE(hotels, 0);
        // Once a browser is set, the same button goes straight to the hook.
        h.t.app.settings.browser = browser_of_digit(2, h.t.app.settings.browser.path);
        QTest::mouseClick(&button(*w, "hotel_button"), Qt::LeftButton);
        QCOMPARE(hotels, 1);
    }
};

// QTEST_MAIN builds the application and runs the slots; the moc include is needed because Q_OBJECT
// sits in a source file.
QTEST_MAIN(ResultWindowTest)
#include "result_window_test.moc"
