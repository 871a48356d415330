// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <fstream>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "cli_support/read_csv.hpp"
#include "cli_support/run_cli.hpp"
#include "common/text.hpp"
#include "gui/hotel/area_picker.hpp"
#include "gui/hotel/hotel_detail_window.hpp"
#include "gui/hotel/hotel_list_window.hpp"
#include "gui/hotel/hotel_search_window.hpp"
#include "gui/hotel/hotel_windows.hpp"
#include "gui/hotel/user_hotel_list_window.hpp"
#include "gui/support/sample_hotels.hpp"
#include "gui/support/test_services.hpp"
#include "hotel/hotel_user.hpp"

using namespace quorvel;
using namespace quorvel::test;

namespace {

QLineEdit* key_field(const HotelSearchWindow* s) { return &part<QLineEdit>(*s, "key_field"); }
QTableView* grid(const HotelListWindow* list) { return &part<QTableView>(*list, "grid"); }
bool enabled(const QWidget* window, const char* button) {
    return part<QPushButton>(*window, button).isEnabled();
}

// A click on the caption of kind 1..6.
void choose_kind(const HotelSearchWindow& s, int kind) {
    auto& button = part<QRadioButton>(s, qPrintable(QStringLiteral("kind_button_%1").arg(kind)));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, 8));
}

// The hotel windows of a run on the sample directory, with a browser set up.
struct Harness {
    explicit Harness(bool load = true) {
        sample_hotels(t, load);
        t.app.settings.browser = {BrowserKind::firefox_family, "/usr/bin/firefox", 0};
        t.app.sites.values[static_cast<std::size_t>(Site::tabinomado_info)] = "https://info.example";
        t.app.sites.values[static_cast<std::size_t>(Site::tabinomado_reserve)] = "https://rsv.example";
        t.app.sites.values[static_cast<std::size_t>(Site::bestreserve)] = "https://best.example";
        t.app.settings.reservation_notices_shown = 3;
    }
    HotelSearchWindow* open_search() {
        windows().open_search();
        HotelSearchWindow* s = windows().search_window();
        QApplication::setActiveWindow(s);
        [&] { QVERIFY(QTest::qWaitForWindowActive(s)); }();
        return s;
    }
    // Chooses a kind, types the key and starts the search as the user does.
    HotelListWindow* search(int kind, const char* key) {
        HotelSearchWindow* s = windows().search_window() ? windows().search_window() : open_search();
        choose_kind(*s, kind);
        type_and_enter(key_field(s), QString::fromUtf8(key));
        click(*s, "start_button");
        return windows().list_window();
    }
    HotelWindows& windows() { return HotelWindows::of(t.app, t.services, owner); }
    QString cell(int row, int column) {
        QTableView* g = grid(windows().list_window());
        return g->model()->index(row, column).data().toString();
    }
    void click_row(int row) {
        QTableView* g = grid(windows().list_window());
        const QRect r = g->visualRect(g->model()->index(row, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    TestApp t;
    QWidget owner;
};

}  // namespace

class HotelSearchListTest : public QObject {
    Q_OBJECT
  private slots:
    void the_load_is_asked_for_until_confirmed() {
        Harness h(false);
        h.t.boxes.answers = {MessageAnswer::cancel};
        HotelSearchWindow* s = h.open_search();
        QVERIFY(s != nullptr && s->isVisible());
        QCOMPARE(h.t.boxes.asked.at(0).text,
                 std::string("ホテル情報データを読み込みます。少々時間がかかります。"));
        // Nothing read: no prefecture is known.
        click(*s, "start_button");
        QCOMPARE(part<QLineEdit>(*s, "hint_line").text(), QStringLiteral("検索条件の入力エラーです"));
        QVERIFY(h.windows().list_window() == nullptr);
        h.t.boxes.answers = {MessageAnswer::ok};
        h.open_search();
        QCOMPARE(h.t.boxes.asked.size(), std::size_t{2});
        QCOMPARE(h.t.app.hotel.data->hotel_base_count, 3174);
        h.open_search();  // read once per run
        QCOMPARE(h.t.boxes.asked.size(), std::size_t{2});

        // The registry after a cancelled load has nothing to show and must not write that over the
        // user's file.
        Harness cancelled(false);
        const auto csv = cancelled.t.dir() / user_hotel_file_name;
        const auto bytes = [&csv] {
            std::ifstream in(csv, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string before = bytes();
        QVERIFY(!before.empty());
        cancelled.t.boxes.answers = {MessageAnswer::cancel};
        cancelled.windows().open_registry();
        QPointer<UserHotelListWindow> registry = cancelled.windows().registry_window();
        QVERIFY(registry && part<QTableWidget>(*registry, "grid").rowCount() == 0);
        click(*registry, "save_button");
        QTRY_VERIFY(registry.isNull());
        cancelled.windows().end_of_program();
        QVERIFY(bytes() == before);

        // A damaged file is reported once, naming it; the windows open with what was read.
        Harness broken(false);
        std::filesystem::resize_file(broken.t.dir() / hotel_file_name, 2000);
        broken.t.boxes.answers = {MessageAnswer::ok, MessageAnswer::ok};
        QVERIFY(broken.open_search() != nullptr);
        QCOMPARE(broken.t.boxes.asked.size(), std::size_t{2});
        QVERIFY(broken.t.boxes.asked[1].text.find("infhotel.dat") != std::string::npos);
    }

    void the_key_is_checked_and_enter_moves_to_the_start() {
        Harness h;
        HotelSearchWindow* s = h.open_search();
        QCOMPARE(key_field(s)->text(), QStringLiteral("福岡"));  // no history yet
        type_and_enter(key_field(s), "福");
        QCOMPARE(part<QLineEdit>(*s, "hint_line").text(), QStringLiteral("検索条件の入力エラーです"));
        QVERIFY(key_field(s)->hasFocus());
        // A pick from the list is a good key: the refusal of the typed one goes.
        click(*s, "picker_button");
        AreaPicker* picker = s->findChild<AreaPicker*>();
        QVERIFY(picker != nullptr);
        emit picker->picked("福岡県");
        QCOMPARE(part<QLineEdit>(*s, "hint_line").text(), QString());
        delete picker;
        type_and_enter(key_field(s), "福岡");  // the second spelling of 福岡県
        QCOMPARE(key_field(s)->text(), QStringLiteral("福岡県"));
        QVERIFY(part<QPushButton>(*s, "start_button").hasFocus());
        QVERIFY(!part<QPushButton>(*s, "picker_button").isVisible());
        QCOMPARE(h.t.app.settings.key_history[1], std::string("福岡県"));
        // Choosing the free keyword after a hotel name keeps the text.
        choose_kind(*s, 3);
        QCOMPARE(key_field(s)->text(), QString());
        key_field(s)->setText("ﾎﾃﾙ");
        choose_kind(*s, 6);
        QCOMPARE(key_field(s)->text(), QStringLiteral("ﾎﾃﾙ"));
        QVERIFY(!part<QPushButton>(*s, "picker_button").isVisible());
        press(key_field(s), Qt::Key_Escape);
        QTRY_VERIFY(h.windows().search_window() == nullptr);
    }

    void the_list_shows_sorts_and_opens_pages() {
        Harness h;
        HotelListWindow* list = h.search(1, "福岡県");
        QVERIFY(list != nullptr && list->isVisible());
        const int n = grid(list)->model()->rowCount();
        QCOMPARE(part<QPushButton>(*list, "title_line").text(),
                 QStringLiteral("都道府県別検索：福岡県 地区 (%1件)").arg(n));
        QVERIFY(n > 5 && enabled(list, "refine_button"));
        // Prices show the yen sign, not the byte's backslash.
        bool yen = false;
        for (int r = 0; r < n; ++r) {
            QVERIFY(!h.cell(r, 5).contains('\\'));
            yen = yen || h.cell(r, 5).contains(QChar(0xA5));
        }
        QVERIFY(yen);

        // A double click on a heading sorts by it; one on the first hotel does not.
        h.click_row(0);
        QTest::mouseDClick(grid(list)->viewport(), Qt::LeftButton, {},
                           grid(list)->visualRect(grid(list)->model()->index(0, 1)).center());
        QCOMPARE(grid(list)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ホテル名"));
        QHeaderView* head = grid(list)->horizontalHeader();
        QTest::mouseDClick(head->viewport(), Qt::LeftButton, {},
                           QPoint(head->sectionViewportPosition(1) + 10, head->height() / 2));
        QCOMPARE(grid(list)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("▼ ホテル名"));
        for (int r = 1; r < n; ++r) QVERIFY(h.cell(r - 1, 1).toStdString() <= h.cell(r, 1).toStdString());

        // A hotel bookable at 旅の窓口: both buttons, its detail window, its pages.
        const HotelData& d = *h.t.app.hotel.data;
        int row = -1;
        for (int r = 0; r < n && row < 0; ++r)
            if (d.hotel_site_code[static_cast<std::size_t>(h.t.app.hotel.hits.hotel_hit_list[r])] != 0)
                row = r;
        QVERIFY(row >= 0);
        h.click_row(row);
        QVERIFY(enabled(list, "info_button") && enabled(list, "reserve_button"));
        QPointer<HotelDetailWindow> detail = list->detail_window();
        QVERIFY(detail && detail->isVisible());
        QCOMPARE(part<QLineEdit>(*detail, "field_2").text(), h.cell(row, 1));
        QVERIFY(part<QCheckBox>(*detail, "madoguchi_box").isChecked());
        h.t.app.settings.reservation_notices_shown = 2;
        h.t.boxes.answers = {MessageAnswer::ok};
        click(*list, "info_button");
        QCOMPARE(h.t.app.settings.reservation_notices_shown, 3);
        QVERIFY(!h.t.launcher.launches.empty());
        QVERIFY(h.t.launcher.launches[0].args[0].starts_with("https://info.example/HOTEL/"));
        // The detail window opens only the pages whose boxes stay checked.
        h.t.launcher.launches.clear();
        part<QCheckBox>(*detail, "madoguchi_box").setChecked(false);
        click(*detail, "reserve_button");
        for (const auto& l : h.t.launcher.launches) QVERIFY(!l.args[0].starts_with("https://rsv.example"));

        // The list's end closes the detail window with it and keeps the sizes.
        press(&part<QPushButton>(*list, "end_button"), Qt::Key_Escape);
        QTRY_VERIFY(detail.isNull());
        QVERIFY(h.t.app.settings.hotel_list_width > 0);
    }

    // 一覧をCSVで保存 (the grid's menu, Ctrl+S) writes the list as it shows it, in its order, with each
    // hotel's home page and reservation page; a file that cannot be written is reported.
    void the_list_saves_as_csv() {
        Harness h;
        HotelListWindow* list = h.search(1, "福岡県");
        QVERIFY(list != nullptr);
        QHeaderView* head = grid(list)->horizontalHeader();
        QTest::mouseDClick(head->viewport(), Qt::LeftButton, {},
                           QPoint(head->sectionViewportPosition(1) + 10, head->height() / 2));
        const auto file = h.t.dir() / "福岡 ホテル.csv";
        h.t.files.answers = {file};
        QVERIFY(choose_from_context_menu(grid(list)->viewport(), QPoint(20, 20), "一覧をCSVで保存…"));
        QTRY_COMPARE(h.t.files.asked.size(), std::size_t{1});
        const std::string text = slurp(file);
        QVERIFY(text.starts_with("\xEF\xBB\xBF"));
        const auto rows = read_csv(text.substr(3));
        QVERIFY(rows.has_value());
        const int n = grid(list)->model()->rowCount();
        QCOMPARE(static_cast<int>(rows->size()), n + 1);
        QCOMPARE((*rows)[0][1], std::string("ホテル名"));
        QCOMPARE((*rows)[0][7] + "," + (*rows)[0][8], std::string("ホームページ,予約ページ"));
        const HotelData& d = *h.t.app.hotel.data;
        int reservable = 0;
        for (int r = 0; r < n; ++r) {
            const auto& row = (*rows)[static_cast<std::size_t>(r) + 1];
            QCOMPARE(static_cast<int>(row.size()), 9);
            for (int c = 0; c < 7; ++c)
                QCOMPARE(QString::fromStdString(row[static_cast<std::size_t>(c)]), h.cell(r, c));
            const int k = h.t.app.hotel.hits.hotel_hit_list[static_cast<std::size_t>(r)];
            const auto i = static_cast<std::size_t>(k);
            QCOMPARE(row[7], has_home_page(d, k) ? d.hotel_url[i] : std::string());
            QCOMPARE(!row[8].empty(), d.hotel_site_code[i] != 0 || !d.hotel_reservation_query[i].empty());
            reservable += row[8].starts_with("https://rsv.example/") ? 1 : 0;
        }
        QVERIFY(reservable > 0);

        // Ctrl+S asks again; a cancelled dialog writes nothing, a folder that is not there is reported.
        QApplication::setActiveWindow(list);
        QVERIFY(QTest::qWaitForWindowActive(list));
        press_shortcut(grid(list), Qt::CTRL | Qt::Key_S);
        QCOMPARE(h.t.files.asked.size(), std::size_t{2});
        QCOMPARE(h.t.files.asked.back().suggested_name, std::string("ホテル一覧.csv"));
        QVERIFY(h.t.boxes.asked.empty());
        h.t.files.answers = {h.t.dir() / "missing" / "hotels.csv"};
        press_shortcut(grid(list), Qt::CTRL | Qt::Key_S);
        QCOMPARE(h.t.boxes.asked.size(), std::size_t{1});
        QVERIFY(
            h.t.boxes.asked[0].text.starts_with("ファイルを保存できませんでした。\n" + h.t.dir().string()));
    }

    // A home page the browser may not be given is no home page: no gold row, nothing to open.
    void a_hotel_whose_home_page_is_no_web_address_offers_no_page() {
        Harness h;
        HotelData& d = *h.t.app.hotel.data;
        const int k = 1;
        const auto i = static_cast<std::size_t>(k);
        d.hotel_site_code[i] = 0;
        d.hotel_reservation_query[i].clear();
        const std::string name = trim(d.hotel_name[i]);
        const std::pair<const char*, bool> cases[] = {{"http://ok.example/", true},
                                                      {"httpx://evil.example/", false},
                                                      {"http://a.example/ 参照", false},
                                                      {"http://", false}};
        for (const auto& [url, usable] : cases) {
            d.hotel_url[i] = url;
            HotelListWindow* list = h.search(3, name.c_str());
            QVERIFY(list != nullptr);
            const auto& hits = h.t.app.hotel.hits.hotel_hit_list;
            const auto at = std::find(hits.begin(), hits.end(), k);
            QVERIFY(at != hits.end());
            const int row = static_cast<int>(at - hits.begin());
            const QColor colour = grid(list)->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
            QCOMPARE(colour == QColor(255, 215, 0), usable);
            h.click_row(row);
            QCOMPARE(enabled(list, "info_button"), usable);
            QCOMPARE(part<QCheckBox>(*list->detail_window(), "home_page_box").isChecked(), usable);
        }
    }

    void a_new_search_shows_its_own_hits_and_the_users_hotels() {
        Harness h;
        QPointer<HotelListWindow> list = h.search(2, "福岡");
        QVERIFY(list);
        h.click_row(0);
        QVERIFY(list->detail_window() != nullptr);
        // The open list runs the new search, from its own order, without the old details.
        h.search(3, "博多");
        QCOMPARE(h.windows().list_window(), list.data());
        QVERIFY(
            part<QPushButton>(*list, "title_line").text().startsWith(QStringLiteral("ホテル名検索：博多 (")));
        QTRY_VERIFY(list->detail_window() == nullptr);

        // A hotel the registry adds is found by the next search, without reopening anything.
        UserHotelFields f = {"福岡県", "福岡",   "中洲", "中洲リバーイン", "092-000-0000", "20",
                             "",       "\\6000", ""};
        QVERIFY(add_user_hotel(*h.t.app.hotel.data, f));
        h.search(3, "中洲リバーイン");
        QCOMPARE(grid(list)->model()->rowCount(), 1);
        QCOMPARE(h.cell(0, 5), QString::fromUtf8("¥6,000"));
        // The user's hotel has no pages: a click enables nothing.
        h.click_row(0);
        QVERIFY(!enabled(list, "info_button") && !enabled(list, "reserve_button"));

        // Nothing found: the message, and the list closes.
        h.t.boxes.answers = {MessageAnswer::ok};
        h.search(3, "存在しないホテル");
        QCOMPARE(h.t.boxes.asked.back().text, std::string("ホテルデータなし"));
        QTRY_VERIFY(list.isNull());
    }
};

QTEST_MAIN(HotelSearchListTest)
#include "hotel_search_list_test.moc"
