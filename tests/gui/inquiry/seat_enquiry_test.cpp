// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <fstream>
#include <sstream>

#include "common/sjis.hpp"
#include "config/sites.hpp"
#include "gui/inquiry/seat_enquiry.hpp"
#include "gui/support/sample_search.hpp"

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The program's own wiring: the result window hands the seat enquiry to the page generator.
struct InquirySearch : SampleSearch {
    // Connects the result window's seat enquiry hook to open_seat_enquiry, picks a browser, and
    // registers all three enquiry hosts so that a page can be built.
    InquirySearch() {
        result_hooks.seat_inquiry = [this](ResultWindow& w) {
            open_seat_enquiry(t.app, services, w.search());
        };
        // browser_of_digit gets the current path; the next line then sets the path that the launch
        // check expects.
        t.app.settings.browser = browser_of_digit(1, t.app.settings.browser.path);
        t.app.settings.browser.path = "/usr/bin/chromium";
        t.app.sites = read_sites_text(
            "jal_inquiry_host=http://127.0.0.1:9\nana_inquiry_host=http://127.0.0.1:9\n"
            "jas_inquiry_host=http://127.0.0.1:9\n");
    }
};

// Reads in binary so that CR LF pairs reach the check unchanged.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class SeatEnquiryTest : public QObject {
    Q_OBJECT
  private slots:
    // Even with connections chosen, the enquiry asks nothing, sets direct flights only, writes the
    // page and opens the browser maximized on it.
    void seat_enquiry_from_the_main_window_opens_the_enquiry_page() {
        InquirySearch h;
        h.form("東京／羽田", "福岡", "connections_one", "7", "21");
        QTest::mouseClick(&part<QPushButton>(*h.window, "seat_enquiry_button"), Qt::LeftButton);
        // A seat enquiry asks about direct flights only: no question about connections.
        QVERIFY(h.t.boxes.asked.empty());
        QCOMPARE(h.t.app.cond.connection_count, 0);
        QCOMPARE(h.t.launcher.launches.size(), 1u);
        const auto& launch = h.t.launcher.launches[0];
        QCOMPARE(launch.program, std::string("/usr/bin/chromium"));
        // The page is inq.htm in the temp folder, passed to the browser as a file URL.
        const auto page = h.t.app.paths.tmp_dir() / "inq.htm";
        QCOMPARE(launch.args, std::vector<std::string>{"file://" + page.string()});
        QVERIFY(launch.style == WindowStyle::maximized);
        // The page is written in Shift-JIS with CR LF and names the route.
        const std::string bytes = slurp(page);
        QVERIFY(bytes.find("\r\n") != std::string::npos);
        const auto text = sjis_to_utf8(bytes);
        // Decoding must succeed, which shows that the bytes are valid Shift-JIS.
        QVERIFY(static_cast<bool>(text));
        QVERIFY(text->find("東京／羽田　→　福岡　空席照会") != std::string::npos);
        // The relay pages and the calendar are written to the same folder.
        for (const char* relay : {"JAL_send.htm", "ANA_send.htm", "JAS_send.htm", "calender.htm"})
            QVERIFY2(std::filesystem::exists(h.t.app.paths.tmp_dir() / relay), relay);
        // The list does not stay, and the main window can search again.
        QTRY_VERIFY(h.results.isNull());
        QVERIFY(part<QPushButton>(*h.window, "search_button").isEnabled());
        QVERIFY(part<QPushButton>(*h.window, "seat_enquiry_button").isEnabled());
    }

    // A missing host stops the enquiry with a named error, restored hosts let it launch, and a
    // file in place of the temp folder is reported.
    void seat_enquiry_from_the_list_and_an_unconfigured_airline() {
        InquirySearch h;
        h.form("東京／羽田", "福岡", "connections_none", "7", "21");
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr);
        QVERIFY(part<QPushButton>(*w, "seat_enquiry_button").isEnabled());
        // With only the JAL host registered, no page is built, and the error names the missing ANA
        // host.
        h.t.app.sites = read_sites_text("jal_inquiry_host=http://127.0.0.1:9\n");
        QTest::mouseClick(&part<QPushButton>(*w, "seat_enquiry_button"), Qt::LeftButton);
        QVERIFY(h.t.launcher.launches.empty());
        QCOMPARE(h.t.boxes.asked.size(), 1u);
        QCOMPARE(h.t.boxes.asked[0].title, std::string("エラーメッセージ"));
        QVERIFY2(h.t.boxes.asked[0].text.starts_with("空席照会のページを作れません。\n"),
                 h.t.boxes.asked[0].text.c_str());
        QVERIFY(h.t.boxes.asked[0].text.find(
                    "\n照会先のアドレスが登録されていません: ana_inquiry_host (ANA)") != std::string::npos);

        h.t.app.sites = read_sites_text(
            "jal_inquiry_host=http://127.0.0.1:9\nana_inquiry_host=http://127.0.0.1:9\n"
            "jas_inquiry_host=http://127.0.0.1:9\n");
        QTest::mouseClick(&part<QPushButton>(*w, "seat_enquiry_button"), Qt::LeftButton);
        QCOMPARE(h.t.launcher.launches.size(), 1u);
        // The list stays open for more enquiries; a second search waits until it is closed.
        QVERIFY(!h.results.isNull());
        QVERIFY(!part<QPushButton>(*h.window, "search_button").isEnabled());

        // A file where the pages' folder belongs is named, with the reason, in Japanese.
        const auto tmp = h.t.app.paths.tmp_dir();
        // Replacing the temp folder with a plain file makes creating the folder fail.
        std::filesystem::remove_all(tmp);
        std::ofstream(tmp) << "x";
        QTest::mouseClick(&part<QPushButton>(*w, "seat_enquiry_button"), Qt::LeftButton);
        QCOMPARE(h.t.boxes.asked.back().text, "空席照会のページを作るフォルダを作成できません。\n" +
                                                  tmp.string() +
                                                  "\nフォルダであるべき所にファイルがあります");
    }

    // A city instead of an airport is refused both in the form's message line and in the list's
    // box, and no page is written.
    void a_city_is_refused_from_the_form_and_from_its_list() {
        InquirySearch h;
        h.form("東京", "福岡", "connections_none", "7", "21");
        QTest::mouseClick(&part<QPushButton>(*h.window, "seat_enquiry_button"), Qt::LeftButton);
        QCOMPARE(part<QLineEdit>(*h.window, "message_line").text(),
                 QStringLiteral("空席照会は空港を指定してください"));
        // The form's refusal opens no list.
        QVERIFY(h.results.isNull());

        // The city's list holds direct flights, but its enquiry button starts nothing either.
        ResultWindow* w = h.search();
        QVERIFY(w != nullptr && part<QPushButton>(*w, "seat_enquiry_button").isEnabled());
        QTest::mouseClick(&part<QPushButton>(*w, "seat_enquiry_button"), Qt::LeftButton);
        QCOMPARE(h.t.boxes.asked.back().text, std::string("空席照会は空港を指定してください"));
        QVERIFY(h.t.launcher.launches.empty());
        // No page file was left behind.
        QVERIFY(!std::filesystem::exists(h.t.app.paths.tmp_dir() / "inq.htm"));
    }
};

QTEST_MAIN(SeatEnquiryTest)
#include "seat_enquiry_test.moc"
