// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "common/text.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/hotel/area_picker.hpp"
#include "gui/hotel/district_filter_window.hpp"
#include "gui/hotel/vacancy_enquiry_window.hpp"
#include "gui/support/sample_hotels.hpp"
#include "gui/support/test_services.hpp"
#include "hotel/hotel_pickers.hpp"

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The sample hotel directory and a window that opens the area picker, as the search window does.
struct Harness {
    // Loads the sample hotel directory into `t` first and shows the owner, so that every picker
    // opened from it finds the data and has a shown parent.
    Harness() {
        sample_hotels(t);
        owner.show();
    }
    // `AreaPicker::open` can hand back a picker that is already open; the test of another mode
    // expects the same pointer back. A window never exposed within the wait gives nullptr, so the
    // checks that follow fail instead of driving a hidden picker.
    AreaPicker* open(AreaPickerMode mode) {
        AreaPicker* p = AreaPicker::open(t.app, owner, mode);
        return QTest::qWaitForWindowExposed(p) ? p : nullptr;
    }
    TestApp t;
    QWidget owner;
};

// List lines carry more after a tab, as `area_list_line` builds them, so only the trimmed text
// before the first tab is compared with the name. The first matching line wins, and nullptr means
// no line has that name.
QListWidgetItem* line_of(QListWidget* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().section('\t', 0, 0).trimmed() == name) return list->item(i);
    return nullptr;
}

// A missing name gives (-1, -1), a point outside the viewport, so the click selects nothing and
// the test's own checks fail instead of the helper dereferencing null.
QPoint point_of(QListWidget* list, const QString& name) {
    QListWidgetItem* item = line_of(list, name);
    return item == nullptr ? QPoint(-1, -1) : list->visualItemRect(item).center();
}

void click_line(QListWidget* list, const QString& name) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point_of(list, name));
}

// A real double click reaches the list as a click followed by the double click.
void double_click_line(QListWidget* list, const QString& name) {
    click_line(list, name);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point_of(list, name));
}

// Texts come in display order, which lets the district tests compare order as well as content.
QStringList texts(const QListWidget* list) {
    QStringList all;
    for (int i = 0; i < list->count(); ++i) all << list->item(i)->text();
    return all;
}

QListWidget* list(const QObject* window, const char* name) { return &part<QListWidget>(*window, name); }
QListWidget* names(const AreaPicker* p) { return list(p, "name_list"); }
// Builds the object name from the number, so n = 8 looks up "area_button_8".
QRadioButton* area_button(const AreaPicker* p, int n) {
    return &part<QRadioButton>(*p, qPrintable(QStringLiteral("area_button_%1").arg(n)));
}
bool enabled(const QObject* window, const char* button) {
    return part<QPushButton>(*window, button).isEnabled();
}

// A refinement window whose reports of its end land in `ends`.
QPointer<DistrictFilterWindow> refinement(TestApp& t, std::vector<bool>& ends) {
    // The window has no parent and is deleted when it closes, which the QPointer returned to the
    // test turns into null. The lambda holds `ends` by reference, so the vector must outlive the
    // window, as it does in the test.
    auto* w = new DistrictFilterWindow(t.app, nullptr);
    QObject::connect(w, &DistrictFilterWindow::finished_refining,
                     [&ends](bool accepted) { ends.push_back(accepted); });
    w->show();
    return w;
}

// Tables are 1-based: index 0 is never read, and 0 means not found, which callers check with `>
// 0`. The table must hold at least `count + 1` entries.
int row_of(const std::vector<std::string>& table, int count, const std::string& name) {
    for (int j = 1; j <= count; ++j)
        if (table[static_cast<std::size_t>(j)] == name) return j;
    return 0;
}

}  // namespace

class HotelPickersTest : public QObject {
    Q_OBJECT
  private slots:
    void an_airport_of_kyushu_is_picked_without_its_count_and_heads_the_history() {
        Harness h;
        Settings& s = h.t.app.settings;
        s.keyword_history[1] = "那覇";
        s.keyword_history[2] = "福岡";
        const HotelData& d = *h.t.app.hotel.data;
        QPointer<AreaPicker> p = h.open(AreaPickerMode::airport);
        // The airport count equals the list length only while the whole country is shown.
        QVERIFY(area_button(p, 10)->isChecked());  // a first opening shows the whole country
        QCOMPARE(names(p)->count(), d.airport_count);

        QTest::mouseClick(area_button(p, 8), Qt::LeftButton);
        const int fukuoka = row_of(d.airport_name, d.airport_count, "福岡");
        QListWidgetItem* line = line_of(names(p), "福岡");
        QVERIFY(fukuoka > 0 && line != nullptr);
        QCOMPARE(line->text(), qs(area_list_line("福岡", d.airport_hotel_count[fukuoka])));
        QVERIFY(line_of(names(p), "那覇") == nullptr);

        QSignalSpy picked(p.data(), &AreaPicker::picked);
        // Choose stays disabled until a line is selected, and the spy exists before the click, so
        // it counts the single pick.
        QVERIFY(!enabled(p, "choose_button"));
        click_line(names(p), "福岡");
        click(*p, "choose_button");
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.front().front().toString(), QStringLiteral("福岡"));
        // The pick goes to the front of the keyword history and pushes 那覇 down one slot, while the
        // key history stays untouched in airport mode.
        QCOMPARE(s.keyword_history[1], "福岡");
        QCOMPARE(s.keyword_history[2], "那覇");
        QCOMPARE(s.key_history[1], "");
        QTRY_VERIFY(p.isNull());

        // The next opening for airports starts in the area used last.
        p = h.open(AreaPickerMode::airport);
        QVERIFY(area_button(p, 8)->isChecked());
    }

    void prefectures_by_keyboard_and_double_click_reset_and_no_choice() {
        Harness h;
        Settings& s = h.t.app.settings;
        // Set to 2 here; the picker is then expected to open with area button 2 checked.
        s.option_flags[1] = 2;
        QPointer<AreaPicker> p = h.open(AreaPickerMode::prefecture);
        QVERIFY(area_button(p, 2)->isChecked());
        QCOMPARE(names(p)->count(),
                 static_cast<int>(area_list_lines(*h.t.app.hotel.data, AreaListKind::prefecture, 2).size()));

        // 取消 starts over: nothing chosen, the same area.
        click_line(names(p), names(p)->item(0)->text().section('\t', 0, 0));
        click(*p, "reset_button");
        QVERIFY(names(p)->selectedItems().isEmpty());
        QVERIFY(!enabled(p, "choose_button"));
        QVERIFY(area_button(p, 2)->isChecked());

        // Enter picks only once a line is chosen.
        QSignalSpy picked(p.data(), &AreaPicker::picked);
        names(p)->setFocus();
        // With no current line, Return neither picks nor closes. Down then makes a line current,
        // and the second Return picks it.
        press(names(p), Qt::Key_Return);
        QVERIFY(picked.isEmpty() && p->isVisible());
        press(names(p), Qt::Key_Down);
        const std::string line = ss(names(p)->currentItem()->text());
        press(names(p), Qt::Key_Return);
        QCOMPARE(picked.count(), 1);
        // The history stores only the name part of the line, without what follows the tab.
        QCOMPARE(s.key_history[1], area_line_name(line));
        QTRY_VERIFY(p.isNull());

        p = h.open(AreaPickerMode::prefecture);
        QTest::mouseClick(area_button(p, 10), Qt::LeftButton);
        QSignalSpy again(p.data(), &AreaPicker::picked);
        double_click_line(names(p), "沖縄県");
        QCOMPARE(again.count(), 1);
        QCOMPARE(s.key_history[1], "沖縄県");
        QTRY_VERIFY(p.isNull());

        // 取消終了 closes without a choice.
        p = h.open(AreaPickerMode::prefecture);
        QSignalSpy none(p.data(), &AreaPicker::picked);
        click_line(names(p), "北海道");
        click(*p, "cancel_button");
        QTRY_VERIFY(p.isNull());
        QVERIFY(none.isEmpty());
        QCOMPARE(s.key_history[1], "沖縄県");
    }

    void a_picker_opened_again_in_another_mode_answers_only_the_new_caller() {
        Harness h;
        AreaPicker* p = h.open(AreaPickerMode::airport);
        int airport_answers = 0;
        int prefecture_answers = 0;
        QObject::connect(p, &AreaPicker::picked, [&] { ++airport_answers; });
        // Connections made before the second opening are expected to be dropped, so only the
        // prefecture counter may rise, although both lambdas are connected to the same signal.
        QCOMPARE(h.open(AreaPickerMode::prefecture), p);
        QObject::connect(p, &AreaPicker::picked, [&] { ++prefecture_answers; });
        QCOMPARE(part<QGroupBox>(*p, "list_frame").title(), QStringLiteral("都道府県名の選択"));
        QTest::mouseClick(area_button(p, 10), Qt::LeftButton);
        double_click_line(names(p), "北海道");
        QCOMPARE(prefecture_answers, 1);
        QCOMPARE(airport_answers, 0);
    }

    void districts_move_between_the_lists_and_ok_or_cancel_decide_the_refinement() {
        TestApp t;
        HotelSearchState& search = t.app.hotel.search;
        // Four hit districts, in this order, make up the starting left list.
        t.app.hotel.hits.result_district = {"博多", "天神", "中洲", "小倉"};
        std::vector<bool> ends;
        QPointer<DistrictFilterWindow> w = refinement(t, ends);
        QVERIFY(!enabled(w, "choose_button") && !enabled(w, "remove_all_button"));
        click_line(list(w, "district_list"), "小倉");
        click_line(list(w, "district_list"), "天神");
        click(*w, "choose_button");
        // In the order of the list, not of the clicks.
        QCOMPARE(texts(list(w, "chosen_list")), (QStringList{"天神", "小倉"}));
        QCOMPARE(texts(list(w, "district_list")), (QStringList{"博多", "中洲"}));
        QVERIFY(!enabled(w, "choose_button") && enabled(w, "remove_all_button"));
        click_line(list(w, "chosen_list"), "天神");
        click(*w, "remove_button");
        QCOMPARE(texts(list(w, "district_list")), (QStringList{"博多", "中洲", "天神"}));
        QVERIFY(!enabled(w, "remove_button"));
        click(*w, "choose_all_button");
        // 小倉 was already chosen; choose-all appends the left list in its own order: 博多, 中洲, 天神.
        QCOMPARE(texts(list(w, "chosen_list")), (QStringList{"小倉", "博多", "中洲", "天神"}));
        QVERIFY(!enabled(w, "choose_all_button"));
        click(*w, "remove_all_button");
        QVERIFY(list(w, "chosen_list")->count() == 0 && !enabled(w, "remove_all_button"));
        click_line(list(w, "district_list"), "中洲");
        click_line(list(w, "district_list"), "博多");
        click(*w, "choose_button");
        click(*w, "ok_button");
        QTRY_VERIFY(w.isNull());
        // Slot 0 stays empty because the chosen districts are stored from index 1, in the order of
        // the list, so 博多 comes before 中洲 although 中洲 was clicked first.
        QCOMPARE(search.chosen_districts, (std::vector<std::string>{"", "博多", "中洲"}));
        QCOMPARE(search.chosen_district_count, 2);

        // The refinement comes back on the chosen side only. ｷｬﾝｾﾙ and the close button keep it;
        // Escape on a button is 了解, and nothing chosen ends the refinement.
        for (int way = 0; way < 3; ++way) {
            w = refinement(t, ends);
            QCOMPARE(texts(list(w, "chosen_list")), (QStringList{"博多", "中洲"}));
            QCOMPARE(texts(list(w, "district_list")), (QStringList{"天神", "小倉"}));
            click(*w, "remove_all_button");
            if (way == 0) click(*w, "cancel_button");
            if (way == 1) w->close();
            if (way == 2) press(&part<QPushButton>(*w, "ok_button"), Qt::Key_Escape);
            QTRY_VERIFY(w.isNull());
            QCOMPARE(search.chosen_district_count, way < 2 ? 2 : 0);
        }
        // The first OK reports true, the cancel and the close report false, and the Escape taken
        // as OK reports true again.
        QCOMPARE(ends, (std::vector<bool>{true, false, false, true}));
    }

    void a_vacancy_page_opens_after_the_notice_and_only_from_a_web_address() {
        TestApp t;
        sample_hotels(t);
        t.app.settings.browser = {BrowserKind::firefox_family, "/opt/browser/firefox", 0};
        HotelData& d = *t.app.hotel.data;
        const int kyushu = row_of(d.inquiry_name, d.inquiry_count, "九州の空室照会");
        QVERIFY(kyushu > 0);

        // The window has no parent and goes away on close, which the QPointer observes.
        QPointer<VacancyEnquiryWindow> w = new VacancyEnquiryWindow(t.app, t.services, nullptr);
        w->show();
        QCOMPARE(list(w, "page_list")->count(), d.inquiry_count);
        QVERIFY(!enabled(w, "open_button"));
        click_line(list(w, "page_list"), "九州の空室照会");
        // Cancel on the notice ends the command and leaves the window open.
        t.boxes.answers = {MessageAnswer::cancel};
        click(*w, "open_button");
        QCOMPARE(t.boxes.asked.size(), 1u);
        // A cancelled notice launches nothing and keeps the window open with its selection, so the
        // next click of open sees the notice again, as the count of 2 confirms.
        QVERIFY(t.launcher.launches.empty() && w->isVisible());

        t.boxes.answers = {MessageAnswer::ok};
        click(*w, "open_button");
        QCOMPARE(t.boxes.asked.size(), 2u);
        QCOMPARE(t.launcher.launches.size(), 1u);
        // The program launched is the browser path from the settings, and its only argument is the
        // page's address.
        QCOMPARE(t.launcher.launches[0].program, "/opt/browser/firefox");
        QCOMPARE(t.launcher.launches[0].args, std::vector<std::string>{d.inquiry_url[kyushu]});
        QVERIFY(t.launcher.launches[0].style == WindowStyle::normal);
        QTRY_VERIFY(w.isNull());

        // A data file's address that is no web page is not offered: choosing it could only fail.
        d.inquiry_url[1] = "file:///etc/passwd";
        w = new VacancyEnquiryWindow(t.app, t.services, nullptr);
        w->show();
        // The page at index 1 is left out, so the list shows one line fewer than the inquiry
        // count.
        QCOMPARE(list(w, "page_list")->count(), d.inquiry_count - 1);
        QVERIFY(list(w, "page_list")->findItems(qs(trim(d.inquiry_name[1])), Qt::MatchStartsWith).isEmpty());
        w->close();
        QTRY_VERIFY(w.isNull());
    }
};

// Each slot builds its own TestApp, so no settings or windows carry over from one test to the
// next.
QTEST_MAIN(HotelPickersTest)
#include "hotel_pickers_test.moc"
