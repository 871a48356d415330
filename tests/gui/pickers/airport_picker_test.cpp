// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/main_window.hpp"
#include "gui/pickers/airport_picker.hpp"
#include "gui/support/test_services.hpp"

using namespace quorvel;
using namespace quorvel::test;

namespace {

// TestApp's airports with their regions, and a second Tokyo airport after the others so that
// table order and region filtering can be told apart.
struct Harness {
    // Airports 1 to 5 get regions 4, 5, 8, 1 and 9 from groups, in order, and airport 6, a second
    // Tokyo name, joins region 4 last. With this data region 4 lists 東京／羽田 then 東京／成田, region 1
    // only 札幌／千歳, and region 7 nothing.
    Harness() {
        Timetable& tt = *t.app.timetable;
        const int groups[] = {4, 5, 8, 1, 9};
        for (std::size_t i = 0; i < 5; ++i) tt.airport_region[i + 1] = static_cast<std::int16_t>(groups[i]);
        tt.airport_name[6] = "東京／成田";
        tt.airport_region[6] = 4;
        tt.airport_count = 6;
        Settings& s = t.app.settings;
        // The form starts as 福岡 to 那覇. The tests check that a choice changes only its own field
        // and that cancelling changes neither.
        s.from_airport = "福岡";
        s.to_airport = "那覇";
        s.departure_from = 600;
        s.departure_to = 2359;
        s.arrival_from = 600;
        s.arrival_to = 2359;
        s.max_wait = 60;
        s.one_result_per_flight = 1;
    }
    // The main window, which opens the picker itself.
    MainWindow& main() {
        // The window is created on first use, so a test can set option_flags before the form
        // opens. No hooks are passed.
        if (!window) {
            window = std::make_unique<MainWindow>(t.app, t.services);
            window->show();
            // A failing QVERIFY returns from the function it sits in, which a function returning a
            // reference cannot do, so the check runs inside a lambda.
            [&] { QVERIFY(QTest::qWaitForWindowExposed(window.get())); }();
        }
        return *window;
    }
    // Opens the picker for a field as the user does: a double click on it.
    AirportPicker* open_for(QLineEdit* field) {
        // Returns the visible picker after the double click, or null if none opened.
        QTest::mouseDClick(field, Qt::LeftButton);
        return picker();
    }
    // The open one: one just closed may still wait for its deletion.
    AirportPicker* picker() {
        // A closed picker may still exist, hidden, until it is deleted, so only a visible one
        // counts. Null is returned if it never gets exposed.
        for (auto* p : main().findChildren<AirportPicker*>("airport_picker"))
            if (p->isVisible()) return QTest::qWaitForWindowExposed(p) ? p : nullptr;
        return nullptr;
    }
    TestApp t;
    std::unique_ptr<MainWindow> window;
};

QStringList entries(const QListWidget* list) {
    QStringList names;
    // Texts of the list's items in display order.
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

QPoint entry_point(QListWidget* list, const QString& name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    // Centre of the exact-name item's rectangle. An unknown name gives (-1, -1), outside the
    // viewport, so a click there selects nothing.
    return found.isEmpty() ? QPoint(-1, -1) : list->visualItemRect(found.front()).center();
}

void click_entry(QListWidget* list, const QString& name) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry_point(list, name));
}

// A real double click reaches the list as a click followed by the double click.
void double_click_entry(QListWidget* list, const QString& name) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry_point(list, name));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry_point(list, name));
}

template <class W>
W* child(QWidget* window, const QString& name) {
    // findChild by object name, passing a null window through as null.
    return window == nullptr ? nullptr : window->findChild<W*>(name);
}

}  // namespace

// Each test double-clicks or mistypes an airport field on a real main window, then drives the
// picker that window opens. It checks both the picker's own widgets and the form fields the picker
// writes.
class AirportPickerTest : public QObject {
    Q_OBJECT
  private slots:
    void opens_on_the_last_area_with_the_departure_texts() {
        Harness h;
        // option_flags[9] holds the last region. 4 makes the picker open on region_button_4,
        // listing the two Tokyo airports.
        h.t.app.settings.option_flags[9] = 4;
        AirportPicker* p = h.open_for(&part<QLineEdit>(h.main(), "departure_airport"));
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("ケルバ国内線時刻表＆ホテル情報"));
        const char* captions[] = {"北海道エリア", "東北エリア", "北陸・中部エリア", "東京エリア",
                                  "大阪エリア",   "中国エリア", "四国エリア",       "九州エリア",
                                  "沖縄エリア",   "全国"};
        // There are ten region buttons, the tenth for all airports, and only the remembered one is
        // checked.
        for (int n = 1; n <= 10; ++n) {
            auto* o = child<QRadioButton>(p, QStringLiteral("region_button_%1").arg(n));
            QVERIFY(o && o->isVisible());
            QCOMPARE(o->text(), QString::fromUtf8(captions[n - 1]));
            QCOMPARE(o->isChecked(), n == 4);
        }
        auto* list = child<QListWidget>(p, "airport_list");
        QCOMPARE(entries(list), (QStringList{"東京／羽田", "東京／成田"}));
        QCOMPARE(child<QGroupBox>(p, "field_frame")->title(), QStringLiteral("出発地の選択"));
        QCOMPARE(child<QPushButton>(p, "field_caption")->text(), QStringLiteral("出発地"));
        QCOMPARE(child<QLineEdit>(p, "instruction")->text(),
                 QStringLiteral("エリアの出発地より出発地を選択して下さい"));
        QCOMPARE(child<QPushButton>(p, "choose_button")->text(), QStringLiteral("選択確定"));
        QCOMPARE(child<QPushButton>(p, "cancel_button")->text(), QStringLiteral("取消終了"));
        // Nothing is selected yet, so choose_button starts disabled.
        QVERIFY(!child<QPushButton>(p, "choose_button")->isEnabled());
    }

    void regions_list_their_airports_and_all_lists_every_one_in_table_order() {
        Harness h;
        AirportPicker* p = h.open_for(&part<QLineEdit>(h.main(), "departure_airport"));
        QVERIFY(p);
        // A new installation has no last area: every airport.
        QVERIFY(child<QRadioButton>(p, "region_button_10")->isChecked());
        auto* list = child<QListWidget>(p, "airport_list");
        const QStringList all{"東京／羽田", "大阪／伊丹", "福岡", "札幌／千歳", "那覇", "東京／成田"};
        QCOMPARE(entries(list), all);
        // Each region click filters the list again and stores the region in option_flags[9]; the
        // all button stores 0.
        QTest::mouseClick(child<QRadioButton>(p, "region_button_1"), Qt::LeftButton);
        QCOMPARE(entries(list), QStringList{"札幌／千歳"});
        QCOMPARE(h.t.app.settings.option_flags[9], 1);
        QTest::mouseClick(child<QRadioButton>(p, "region_button_7"), Qt::LeftButton);
        QCOMPARE(list->count(), 0);
        QTest::mouseClick(child<QRadioButton>(p, "region_button_4"), Qt::LeftButton);
        QCOMPARE(entries(list), (QStringList{"東京／羽田", "東京／成田"}));
        QTest::mouseClick(child<QRadioButton>(p, "region_button_10"), Qt::LeftButton);
        QCOMPARE(entries(list), all);
        QCOMPARE(h.t.app.settings.option_flags[9], 0);
    }

    void confirm_waits_for_an_entry_fills_the_departure_and_moves_on() {
        Harness h;
        MainWindow& w = h.main();
        QPointer<AirportPicker> p = h.open_for(&part<QLineEdit>(w, "departure_airport"));
        QVERIFY(p);
        auto* list = child<QListWidget>(p, "airport_list");
        auto* confirm = child<QPushButton>(p, "choose_button");
        // Selecting an entry enables the confirm button.
        click_entry(list, "大阪／伊丹");
        QVERIFY(confirm->isEnabled());
        // Another region empties the choice again.
        QTest::mouseClick(child<QRadioButton>(p, "region_button_5"), Qt::LeftButton);
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(entries(list), QStringList{"大阪／伊丹"});
        click_entry(list, "大阪／伊丹");
        QVERIFY(confirm->isEnabled());
        // Confirm writes only the departure field and leaves the arrival alone. The picker is
        // deleted, so the QPointer turns null, and the focus moves to the departure hour.
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(part<QLineEdit>(w, "departure_airport").text(), QStringLiteral("大阪／伊丹"));
        QCOMPARE(part<QLineEdit>(w, "arrival_airport").text(), QStringLiteral("那覇"));
        QTRY_VERIFY(p.isNull());
        QTRY_VERIFY(part<QLineEdit>(w, "departure_from_hour").hasFocus());

        // The region survives the closing: the next opening, for the arrival, starts there.
        QPointer<AirportPicker> again = h.open_for(&part<QLineEdit>(w, "arrival_airport"));
        QVERIFY(again);
        QVERIFY(child<QRadioButton>(again, "region_button_5")->isChecked());
        QCOMPARE(child<QGroupBox>(again, "field_frame")->title(), QStringLiteral("到着地の選択"));
        QCOMPARE(child<QPushButton>(again, "field_caption")->text(), QStringLiteral("到着地"));
        QCOMPARE(child<QLineEdit>(again, "instruction")->text(),
                 QStringLiteral("エリアの到着地より到着地を選択して下さい"));
    }

    void a_refused_arrival_opens_the_picker_and_a_double_click_fills_it() {
        Harness h;
        MainWindow& w = h.main();
        // 沖縄 is not an airport name, so the arrival check opens the picker for the arrival field.
        type_and_enter(&part<QLineEdit>(w, "arrival_airport"), "沖縄");
        QPointer<AirportPicker> p = h.picker();
        QVERIFY(p);
        QCOMPARE(p->field(), AirportField::arrival);
        auto* list = child<QListWidget>(p, "airport_list");
        // A double click fills the field at once, without pressing confirm, and closes the picker.
        double_click_entry(list, "那覇");
        QCOMPARE(part<QLineEdit>(w, "arrival_airport").text(), QStringLiteral("那覇"));
        QCOMPARE(part<QLineEdit>(w, "departure_airport").text(), QStringLiteral("福岡"));
        QTRY_VERIFY(p.isNull());
        QTRY_VERIFY(part<QLineEdit>(w, "arrival_from_hour").hasFocus());
        // What the picker wrote passes the arrival check.
        type_and_enter(&part<QLineEdit>(w, "arrival_airport"), part<QLineEdit>(w, "arrival_airport").text());
        QVERIFY(part<QLineEdit>(w, "arrival_from_hour").hasFocus());
        QCOMPARE(part<QLineEdit>(w, "message_line").text(), QString());
    }

    void the_keyboard_can_choose_an_entry() {
        Harness h;
        MainWindow& w = h.main();
        h.t.app.settings.option_flags[9] = 4;
        QPointer<AirportPicker> p = h.open_for(&part<QLineEdit>(w, "departure_airport"));
        QVERIFY(p);
        auto* list = child<QListWidget>(p, "airport_list");
        // In region 4, two Down presses make the second entry, 東京／成田, current, which enables
        // confirm. Return then confirms it.
        list->setFocus();
        press(list, Qt::Key_Down);
        press(list, Qt::Key_Down);
        QVERIFY(child<QPushButton>(p, "choose_button")->isEnabled());
        press(list, Qt::Key_Return);
        QCOMPARE(part<QLineEdit>(w, "departure_airport").text(), QStringLiteral("東京／成田"));
        QTRY_VERIFY(p.isNull());
    }

    void escape_in_any_control_and_cancel_close_without_touching_the_form() {
        Harness h;
        MainWindow& w = h.main();
        // Escape in the list, a region button, the all button or the cancel button closes the
        // picker without writing, even with 那覇 selected.
        for (const char* control : {"airport_list", "region_button_3", "region_button_10", "cancel_button"}) {
            QPointer<AirportPicker> p = h.open_for(&part<QLineEdit>(w, "departure_airport"));
            QVERIFY2(p, control);
            auto* list = child<QListWidget>(p, "airport_list");
            click_entry(list, "那覇");
            auto* target = child<QWidget>(p, control);
            target->setFocus();
            press(target, Qt::Key_Escape);
            QTRY_VERIFY2(p.isNull(), control);
            QCOMPARE(part<QLineEdit>(w, "departure_airport").text(), QStringLiteral("福岡"));
            QCOMPARE(part<QLineEdit>(w, "arrival_airport").text(), QStringLiteral("那覇"));
        }
        // Clicking cancel with an entry selected also closes without writing.
        QPointer<AirportPicker> p = h.open_for(&part<QLineEdit>(w, "arrival_airport"));
        click_entry(child<QListWidget>(p, "airport_list"), "東京／羽田");
        QTest::mouseClick(child<QPushButton>(p, "cancel_button"), Qt::LeftButton);
        QTRY_VERIFY(p.isNull());
        QCOMPARE(part<QLineEdit>(w, "arrival_airport").text(), QStringLiteral("那覇"));
    }

    void stays_modeless_one_at_a_time_and_remembers_its_place() {
        Harness h;
        MainWindow& w = h.main();
        QPointer<AirportPicker> p = h.open_for(&part<QLineEdit>(w, "departure_airport"));
        QVERIFY(p);
        // isModal is false, and no application modal widget exists while the picker is open.
        QVERIFY(!p->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The form goes on working beside the picker.
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
        type_and_enter(&part<QLineEdit>(w, "departure_from_hour"), "8");
        QVERIFY(part<QLineEdit>(w, "departure_from_minute").hasFocus());
        QCOMPARE(part<QLineEdit>(w, "departure_from_hour").text(), QStringLiteral("8"));
        // The other field's double click turns the open picker to it instead of opening a second.
        QCOMPARE(h.open_for(&part<QLineEdit>(w, "arrival_airport")), p.data());
        // findChildren confirms there is a single picker. Its field, its caption and the later
        // choice all follow the arrival, and the departure stays 福岡.
        QCOMPARE(w.findChildren<AirportPicker*>().size(), 1);
        QCOMPARE(p->field(), AirportField::arrival);
        QCOMPARE(child<QPushButton>(p, "field_caption")->text(), QStringLiteral("到着地"));
        click_entry(child<QListWidget>(p, "airport_list"), "札幌／千歳");
        QTest::mouseClick(child<QPushButton>(p, "choose_button"), Qt::LeftButton);
        QCOMPARE(part<QLineEdit>(w, "arrival_airport").text(), QStringLiteral("札幌／千歳"));
        QCOMPARE(part<QLineEdit>(w, "departure_airport").text(), QStringLiteral("福岡"));
        QTRY_VERIFY(p.isNull());

        p = h.open_for(&part<QLineEdit>(w, "departure_airport"));
        // Moving to (210, 120) and closing stores the position times 15: left 3150 and top 1800.
        // Reopening puts the picker back at (210, 120).
        p->move(210, 120);
        press(child<QWidget>(p, "airport_list"), Qt::Key_Escape);
        QTRY_VERIFY(p.isNull());
        const WindowPosition* pos = &h.t.app.settings.position(WindowId::airport_picker);
        QCOMPARE(pos->left, 210 * 15);
        QCOMPARE(pos->top, 120 * 15);
        p = h.open_for(&part<QLineEdit>(w, "departure_airport"));
        QCOMPARE(p->pos(), QPoint(210, 120));
    }
};

// Runs each private slot of AirportPickerTest as a test under an application object.
QTEST_MAIN(AirportPickerTest)
#include "airport_picker_test.moc"
