// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "common/text.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/hotel/area_picker.hpp"
#include "gui/hotel/hotel_loading.hpp"
#include "gui/hotel/hotel_windows.hpp"
#include "gui/hotel/user_hotel_edit_window.hpp"
#include "gui/hotel/user_hotel_list_window.hpp"
#include "gui/support/sample_hotels.hpp"
#include "hotel/hotel_user.hpp"

using namespace quorvel;
using namespace quorvel::test;

namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes so that a later comparison catches any byte-level change, line
// endings included. A file that cannot be opened gives an empty string, because the stream
// iterators end at once.
std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Finds the list window's table by object name. The pointer parameter also accepts the QPointer
// that Registry holds, since it converts implicitly.
QTableWidget* grid(const UserHotelListWindow* w) { return &part<QTableWidget>(*w, "grid"); }
QLineEdit* field(const UserHotelEditWindow* e, const char* name) { return &part<QLineEdit>(*e, name); }
// Tells whether the named push button is enabled, which is how the tests check which commands a
// window offers at that moment.
bool enabled(const QObject* window, const char* button) {
    return part<QPushButton>(*window, button).isEnabled();
}

// The sample hotels loaded, and the registry open on them as the menu command opens it.
struct Registry {
    // The flag goes straight to sample_hotels. Only the unreadable-file test passes false, and
    // that test damages the file and runs the load itself.
    explicit Registry(bool load = true) { sample_hotels(t, load); }
    // Each call builds a fresh list window and rebinds window to it, so calls made after a reopen
    // act on the new window.
    UserHotelListWindow* open() {
        window = new UserHotelListWindow(t.app, t.services, &owner);
        window->show();
        // Making it the active window lets the later focus checks and key presses behave as they
        // do in a window the user opened.
        QApplication::setActiveWindow(window);
        return window;
    }
    // The in-memory hotel data that the windows edit, so counts can be checked without rereading
    // the file.
    HotelData& data() { return *t.app.hotel.data; }
    // The user hotel file in the test's own directory, which tests reread or compare byte for byte
    // after the window closes.
    fs::path file() const { return t.dir() / user_hotel_file_name; }
    // Text of the table cell as the table now shows it, so after a sort row 0 is the first row in
    // the new order.
    QString cell(int row, int column) const { return grid(window)->item(row, column)->text(); }
    // The heading text includes any sort mark, such as the ▼ prefix that the sorting checks
    // expect.
    QString heading(int column) const { return grid(window)->horizontalHeaderItem(column)->text(); }
    // Aims five pixels inside the section's left edge and halfway down the header, so the double
    // click lands on that column rather than on a divider.
    void double_click_heading(int column) const {
        QHeaderView* header = grid(window)->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Aims at the centre of the row's cell in column 3, the column that shows the hotel name.
    void double_click_row(int row) const {
        QTableWidget* g = grid(window);
        const QPoint at = g->visualRect(g->model()->index(row, 3)).center();
        // A view takes a double click only on the cell its first click pressed.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // A single click in the first column chooses the row that the change and delete commands then
    // act on.
    void click_row(int row) const {
        QTableWidget* g = grid(window);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, 0)).center());
    }
    // Returns the list's open editor, or null if there is none. Activating the editor matters
    // because focus checks inside it only hold in the active window.
    UserHotelEditWindow* editor() const {
        UserHotelEditWindow* e = window->edit_window();
        if (e != nullptr) QApplication::setActiveWindow(e);
        return e;
    }

    // Holds the application state and the recorded message boxes, whose answers each test scripts
    // ahead of the click that asks.
    TestApp t;
    // Passed to the list window and to HotelWindows::of as the owning widget throughout every
    // test.
    QWidget owner;
    // The QPointer turns null once the window is deleted, which the tests wait for with
    // QTRY_VERIFY after each close.
    QPointer<UserHotelListWindow> window;
};

// The editor's message area, where each field's prompt or refusal appears. An empty string means
// that nothing is shown.
QString message(const UserHotelEditWindow* e) {
    return part<QPlainTextEdit>(*e, "message_field").toPlainText();
}

}  // namespace

class UserHotelWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // Checks the list's first layout, sorting by a heading, deletion after a confirmation, and
    // that Escape writes the change to the file.
    void lists_sorts_by_a_heading_and_escape_saves() {
        Registry r;
        UserHotelListWindow* w = r.open();
        QCOMPARE(grid(w)->rowCount(), 4);
        // 2000 / 15 is integer division, so the name column must be exactly 133 pixels wide.
        QCOMPARE(grid(w)->columnWidth(3), 2000 / 15);
        QCOMPARE(r.cell(0, 7), QStringLiteral("¥7,800"));
        // A name containing double quotes is shown with its quotes as stored.
        QCOMPARE(r.cell(1, 3), QStringLiteral("梅田ステイ \"北\"館"));
        QVERIFY(enabled(w, "add_button"));
        // Change needs a chosen row, so it starts disabled while add does not.
        QVERIFY(!enabled(w, "change_button"));

        // The rooms column sorts by number, not text: as text, "120" would come before "30".
        r.double_click_heading(5);
        QCOMPARE(r.heading(5), QStringLiteral("▼ 部屋数"));
        const QStringList by_rooms = {"12", "30", "45", "120"};
        for (int row = 0; row < 4; ++row) QCOMPARE(r.cell(row, 5), by_rooms[row]);
        // A heading without an order of its own sorts by prefecture and marks that heading.
        r.double_click_heading(6);
        // The mark moves to the prefecture heading and leaves the rooms heading bare.
        QCOMPARE(r.heading(0), QStringLiteral("▼ 都道府県"));
        QCOMPARE(r.heading(5), QStringLiteral("部屋数"));
        QCOMPARE(r.cell(0, 0), QStringLiteral("北海道"));

        // Row 0 is now the Hokkaido hotel. A single ok answer lets the deletion through, and the
        // question names that hotel on its second line.
        r.click_row(0);
        r.t.boxes.answers = {MessageAnswer::ok};
        click(*w, "delete_button");
        QCOMPARE(r.t.boxes.asked.back().text, std::string("本当に削除しますよ！！\n狸小路イン"));
        QCOMPARE(r.t.boxes.asked.back().help_topic, 251);
        // The next hotel moves up, nothing stays chosen, and so delete turns off.
        QCOMPARE(r.cell(0, 0), QStringLiteral("東京都"));
        QVERIFY(!enabled(w, "delete_button"));
        // Escape on the table closes the list and saves, as the reread file shows.
        press(grid(w), Qt::Key_Escape);
        QTRY_VERIFY(r.window.isNull());
        HotelData reread;
        load_user_hotel_file(r.file(), reread);
        // Four samples less one leaves three, and index 3 holds the last of them, so the name
        // arrays are read from 1.
        QCOMPARE(reread.user_hotel_count, 3);
        QCOMPARE(reread.user_hotel_name[3], std::string("博多ゲストハウス"));
    }

    // Adds a hotel through the editor, leading each field from a refused entry to an accepted one,
    // then saves from the list.
    void a_new_hotel_passes_every_check_and_is_written() {
        Registry r;
        UserHotelListWindow* w = r.open();
        click(*w, "add_button");
        UserHotelEditWindow* e = r.editor();
        QVERIFY(e != nullptr && e->isVisible());
        QVERIFY(!enabled(e, "add_update_button"));
        // The registry waits while a hotel is edited.
        for (const char* name : {"grid", "add_button", "save_button"})
            QVERIFY2(!part<QWidget>(*w, name).isEnabled(), name);
        // Without history the place is Fukuoka.
        QCOMPARE(field(e, "airport_field")->text(), QStringLiteral("福岡"));
        QCOMPARE(message(e), QStringLiteral("都道府県を選択して下さい\n入力例：東京"));
        // A lone character that names no prefecture is refused, and focus stays on the field for
        // retyping.
        type_and_enter(field(e, "pref_field"), "福");
        QCOMPARE(message(e), QStringLiteral("都道府県名の入力誤りです"));
        QVERIFY(field(e, "pref_field")->hasFocus());
        // The example's short name is taken, as the search takes it, and stored as the full name.
        type_and_enter(field(e, "pref_field"), "東京");
        QCOMPARE(field(e, "pref_field")->text(), QStringLiteral("東京都"));
        QCOMPARE(message(e), QStringLiteral("空港名を選択して下さい\n入力例：東京／羽田"));
        // The airport alone is refused. It must be given as city and airport together, as in the
        // example.
        type_and_enter(field(e, "airport_field"), "羽田");
        QCOMPARE(message(e), QStringLiteral("空港名の入力誤りです"));
        type_and_enter(field(e, "airport_field"), "東京／羽田");
        // An empty district takes the airport's text.
        type_and_enter(field(e, "district_field"), "");
        QCOMPARE(field(e, "district_field")->text(), QStringLiteral("東京／羽田"));
        // An emoji is a character that the name may not hold, so the field keeps focus.
        type_and_enter(field(e, "hotel_name_field"), "羽田テスト旅館😀");
        QCOMPARE(message(e), QStringLiteral("ホテル名に使用できない文字があります"));
        QVERIFY(field(e, "hotel_name_field")->hasFocus());
        type_and_enter(field(e, "hotel_name_field"), "羽田テスト旅館");
        type_and_enter(field(e, "tel_field"), "03-1111-2222");
        // Kanji numerals are refused; the room count takes digits only.
        type_and_enter(field(e, "rooms_field"), "二十");
        QCOMPARE(message(e), QStringLiteral("部屋数の入力に誤り(数字のみ可)"));
        type_and_enter(field(e, "rooms_field"), "20");
        // An empty access field is accepted and leads on to the price prompt.
        type_and_enter(field(e, "access_field"), "");
        QCOMPARE(message(e), QStringLiteral("料金を入力して下さい\n入力例：¥10,000"));
        // A yen sign with no digits counts as no price at all.
        type_and_enter(field(e, "price_field"), "￥");
        QCOMPARE(message(e), QStringLiteral("料金は省略できません"));
        // Plain digits are reformatted, so 8000 shows as ¥8,000.
        type_and_enter(field(e, "price_field"), "8000");
        QCOMPARE(field(e, "price_field")->text(), QStringLiteral("¥8,000"));
        type_and_enter(field(e, "note_field"), "静か");
        // After the last field, focus moves to the update button so that Enter confirms.
        QVERIFY(part<QPushButton>(*e, "update_button").hasFocus());

        // Cancel at the confirmation stores nothing; Enter on the focused button asks again.
        r.t.boxes.answers = {MessageAnswer::cancel, MessageAnswer::ok};
        press(&part<QPushButton>(*e, "update_button"), Qt::Key_Return);
        // The cancelled answer left the count at the four samples.
        QCOMPARE(r.data().user_hotel_count, 4);
        press(&part<QPushButton>(*e, "update_button"), Qt::Key_Return);
        QCOMPARE(r.t.boxes.asked.back().text, std::string("追加しますよ！！"));
        QCOMPARE(r.t.boxes.asked.back().help_topic, 253);
        // Only the ok answer closes the editor.
        QTRY_VERIFY(w->edit_window() == nullptr);
        // The registry shows the new hotel at once and takes commands again.
        QCOMPARE(r.cell(4, 3), QStringLiteral("羽田テスト旅館"));
        QVERIFY(enabled(w, "add_button"));
        QCOMPARE(r.data().user_hotel_merged, 0);

        click(*w, "save_button");
        QTRY_VERIFY(r.window.isNull());
        HotelData reread;
        QVERIFY(load_user_hotel_file(r.file(), reread).whole());
        QCOMPARE(reread.user_hotel_count, 5);
        // On file the price keeps its separator but its yen sign is stored as a backslash, while
        // the numeric value stays 8000.
        const UserHotelFields typed = {"東京都",       "東京／羽田", "東京／羽田", "羽田テスト旅館",
                                       "03-1111-2222", "20",         "",           "\\8,000",
                                       "静か"};
        // The new hotel is fifth, after the four samples.
        QCOMPARE(reread.user_fields(5), typed);
        QCOMPARE(reread.user_price_value[5], 8000);
    }

    // Changes the first row from a double click, deletes another row, then discards. The file must
    // stay byte for byte as it was, and memory must return to the samples.
    void a_double_click_on_the_first_row_changes_it_and_cancel_end_undoes_everything() {
        Registry r;
        // The bytes are taken before the window opens, for the final comparison.
        const std::string before = file_bytes(r.file());
        UserHotelListWindow* w = r.open();
        r.double_click_row(0);
        UserHotelEditWindow* e = r.editor();
        QVERIFY(e != nullptr);
        // A double click opens the editor in change mode, filled from that hotel.
        QCOMPARE(part<QLabel>(*e, "mode_label").text(), QStringLiteral("修正モード"));
        QCOMPARE(field(e, "hotel_name_field")->text(), QStringLiteral("ホテル蒲田やすらぎ"));
        QCOMPARE(field(e, "price_field")->text(), QStringLiteral("¥7,800"));
        // 追加更新 names the hotel's airport in its messages.
        field(e, "airport_field")->setText("羽田");
        click(*e, "add_update_button");
        QCOMPARE(message(e), QStringLiteral("ホテル空港名の入力誤りです"));
        QVERIFY(field(e, "airport_field")->hasFocus());
        // No confirmation is asked while a field is refused.
        QVERIFY(r.t.boxes.asked.empty());
        field(e, "airport_field")->setText("東京／羽田");
        field(e, "hotel_name_field")->setText("ホテル蒲田やすらぎ新館");
        r.t.boxes.answers = {MessageAnswer::ok};
        // Once every field passes, the refusal of the earlier try is gone from behind the question.
        QString behind_question = QStringLiteral("not asked");
        // The hook runs while the question is open, so it records what the message area showed at
        // that moment.
        r.t.boxes.while_asked = [&](const Question&) { behind_question = message(e); };
        click(*e, "update_button");
        r.t.boxes.while_asked = nullptr;
        QCOMPARE(behind_question, QString());
        QCOMPARE(r.t.boxes.asked.back().text, std::string("更新しますよ！！"));
        QCOMPARE(r.t.boxes.asked.back().help_topic, 252);
        QTRY_VERIFY(w->edit_window() == nullptr);
        // The change appears at once in the same row of the list.
        QCOMPARE(r.cell(0, 3), QStringLiteral("ホテル蒲田やすらぎ新館"));

        r.click_row(1);
        r.t.boxes.answers = {MessageAnswer::ok};
        click(*w, "delete_button");
        QCOMPARE(grid(w)->rowCount(), 3);
        // Discarding closes without writing and restores the data to how it stood before the list
        // opened.
        click(*w, "discard_button");
        QTRY_VERIFY(r.window.isNull());
        QCOMPARE(file_bytes(r.file()), before);
        QCOMPARE(r.data().user_hotel_count, 4);
        // Index 1 is the first hotel, back under its old name.
        QCOMPARE(r.data().user_hotel_name[1], std::string("ホテル蒲田やすらぎ"));
    }

    // Runs twice: once with a folder where the file belongs, and once with a file that has an
    // unreadable line added.
    void a_file_that_could_not_be_read_is_only_shown() {
        for (const bool directory : {true, false}) {
            Registry r(false);
            if (directory) {
                // A folder with the file's name makes the read fail outright.
                fs::remove(r.file());
                fs::create_directory(r.file());
            } else {
                // A line that is not Shift-JIS: writing the rest back would lose it.
                std::ofstream(r.file(), std::ios::binary | std::ios::app) << "\"\x82\x20\"\r\n";
            }
            // A folder has no bytes to compare; its check is that it is still a folder afterwards.
            const std::string before = directory ? "" : file_bytes(r.file());
            // The load's report is the second box asked, so two ok answers are queued.
            r.t.boxes.answers = {MessageAnswer::ok, MessageAnswer::ok};
            // Loading runs only now, after the file was damaged.
            load_hotel_directory(r.t.app, r.t.services, nullptr);
            // The load says what was left out, where, and that the registry leaves the file alone.
            const std::string& said = r.t.boxes.asked.at(1).text;
            const std::string detail = directory
                                           ? "\nファイルではなくフォルダです\n"
                                           : "\nShift-JIS の文字として読めない行を読み飛ばしました：\n行 5\n";
            QVERIFY(said.find(r.file().string() + detail) != std::string::npos);
            QVERIFY(said.ends_with("今回は「ホテル情報の登録･修正」でこのファイルを変更できません。"));
            UserHotelListWindow* w = r.open();
            // The folder gives no hotels, while the damaged file still shows its four readable
            // lines.
            QCOMPARE(grid(w)->rowCount(), directory ? 0 : 4);
            // Add stays off because this time the file may not be changed.
            QVERIFY(!enabled(w, "add_button"));
            if (!directory) {
                r.double_click_row(0);
                QVERIFY(w->edit_window() == nullptr);
                QVERIFY(!enabled(w, "change_button"));
                QVERIFY(!enabled(w, "delete_button"));
            }
            press(grid(w), Qt::Key_Escape);
            QTRY_VERIFY(r.window.isNull());
            // Escape, which otherwise saves, leaves the folder in place and the file's bytes
            // untouched.
            QVERIFY(directory ? fs::is_directory(r.file()) : file_bytes(r.file()) == before);
        }
    }

    // A save that fails on close is reported with the system's reason and kept in memory. It is
    // offered again at the program's end and written along with a later change once writing works.
    void a_write_that_fails_is_reported_and_kept_for_the_next_try() {
        Registry r;
        const fs::path home = r.t.app.paths.user_dir;
        UserHotelListWindow* w = r.open();
        // Row 3 is the last of the four samples.
        r.click_row(3);
        r.t.boxes.answers = {MessageAnswer::ok};
        click(*w, "delete_button");
        // Pointing the user folder at one that does not exist makes the save fail.
        r.t.app.paths.user_dir = home / "gone";
        w->close();  // the title bar's close button saves as 登録終了 does
        QTRY_VERIFY(r.window.isNull());
        const Question& failed = r.t.boxes.asked.back();
        // The file and the system's reason, each on its own line, in Japanese.
        const std::string said = "hotelusr.csv に保存できませんでした。\n" +
                                 (home / "gone" / "hotelusr.csv").string() +
                                 "\nファイルまたはフォルダがありません";
        QCOMPARE(failed.title, std::string("エラーメッセージ"));
        QCOMPARE(failed.text, said);
        // The deletion stays in memory although the file was not written.
        QCOMPARE(r.data().user_hotel_count, 3);

        // At the end of the program the user may try again, or give up.
        const std::size_t asked = r.t.boxes.asked.size();
        // Yes retries, which fails again because the folder is still missing. The repeated
        // question is answered no, so exactly two more questions are asked.
        r.t.boxes.answers = {MessageAnswer::yes, MessageAnswer::no};
        HotelWindows::of(r.t.app, r.t.services, r.owner).end_of_program();
        QCOMPARE(r.t.boxes.asked.size(), asked + 2);
        QCOMPARE(r.t.boxes.asked.back().text, said + "\nもう一度保存しますか。");

        // Once the place can be written again, the program's end writes the kept change with the
        // registry's own.
        r.t.app.paths.user_dir = home;
        // Reopening rebinds r.window, so the calls below go through it.
        r.open();
        r.click_row(0);
        r.t.boxes.answers = {MessageAnswer::ok};
        click(*r.window, "delete_button");
        // Ending the program through the list closes the list and writes both deletions.
        r.window->end_of_program();
        QTRY_VERIFY(r.window.isNull());
        HotelData reread;
        load_user_hotel_file(r.file(), reread);
        // Four samples less two deletions.
        QCOMPARE(reread.user_hotel_count, 2);
        QCOMPARE(reread.user_hotel_name[2], std::string("博多ゲストハウス"));
    }

    // A file without write permission keeps its bytes, and the change stays in memory marked as
    // unsaved.
    void a_read_only_file_is_not_replaced_and_the_change_is_kept() {
        Registry r;
        const std::string before = file_bytes(r.file());
        // Read-only for owner, group and others, so replacing the file fails.
        fs::permissions(r.file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        UserHotelListWindow* w = r.open();
        r.click_row(3);
        r.t.boxes.answers = {MessageAnswer::ok};
        click(*w, "delete_button");
        w->close();
        QTRY_VERIFY(r.window.isNull());
        QVERIFY(r.t.boxes.asked.back().text.starts_with("hotelusr.csv に保存できませんでした。\n"));
        QCOMPARE(file_bytes(r.file()), before);
        QCOMPARE(r.data().user_hotel_count, 3);
        QVERIFY(r.t.app.hotel.user_file.changes_unsaved);
    }

    // Each picker button shows only while its own field has focus. A pick fills that field and
    // moves focus to the next one.
    void the_picker_buttons_follow_the_focus_and_picks_fill_the_fields() {
        Registry r;
        UserHotelListWindow* w = r.open();
        click(*w, "add_button");
        UserHotelEditWindow* e = r.editor();
        // Waits for activation because button visibility follows focus, which needs an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(e));
        QTRY_VERIFY(part<QPushButton>(*e, "pref_picker_button").isVisible());
        QVERIFY(!part<QPushButton>(*e, "airport_picker_button").isVisible());
        field(e, "district_field")->setFocus();
        QVERIFY(!part<QPushButton>(*e, "pref_picker_button").isVisible());
        field(e, "pref_field")->setFocus();

        click(*e, "pref_picker_button");
        AreaPicker* picker = e->findChild<AreaPicker*>();
        QVERIFY(picker != nullptr && picker->mode() == AreaPickerMode::prefecture);
        // The pick is simulated by emitting the picker's signal directly.
        emit picker->picked("大阪府");
        QCOMPARE(field(e, "pref_field")->text(), QStringLiteral("大阪府"));
        QTRY_VERIFY(field(e, "airport_field")->hasFocus());
        QVERIFY(part<QPushButton>(*e, "airport_picker_button").isVisible());
        // Deleting this picker makes the next findChild find only the new one.
        delete picker;

        // A double click on the airport field also opens the picker, this time in airport mode.
        QTest::mouseDClick(field(e, "airport_field"), Qt::LeftButton);
        picker = e->findChild<AreaPicker*>();
        QVERIFY(picker != nullptr && picker->mode() == AreaPickerMode::airport);
        emit picker->picked("大阪／伊丹");
        QCOMPARE(field(e, "airport_field")->text(), QStringLiteral("大阪／伊丹"));
        QTRY_VERIFY(field(e, "district_field")->hasFocus());

        // Escape leaves without storing, and the edit window opens again where it was left.
        e->move(e->pos() + QPoint(40, 30));
        const QPoint left_at = e->pos();
        press(field(e, "district_field"), Qt::Key_Escape);
        QTRY_VERIFY(w->edit_window() == nullptr);
        // Nothing was stored.
        QCOMPARE(r.data().user_hotel_count, 4);
        click(*w, "add_button");
        // The new editor opens at the position where the last one was left.
        QCOMPARE(r.editor()->pos(), left_at);
    }

    void a_deletion_names_the_hotel_and_leaves_no_hotel_chosen() {
        Registry r;
        UserHotelListWindow* w = r.open();
        r.click_row(3);
        r.t.boxes.answers = {MessageAnswer::ok};
        click(*w, "delete_button");
        QCOMPARE(grid(w)->rowCount(), 3);
        // The last row went: the one above it is not chosen in its place.
        QVERIFY(grid(w)->selectedItems().isEmpty());
        QVERIFY(!enabled(w, "change_button"));
        QVERIFY(!enabled(w, "delete_button"));
        // The question names the deleted hotel, which is the last row in the list's starting
        // order.
        QCOMPARE(r.t.boxes.asked.back().text, std::string("本当に削除しますよ！！\n狸小路イン"));
    }

    // Fills memory to the limit, then checks that both ways of adding refuse before any field is
    // looked at.
    void a_full_registry_says_so_before_anything_is_typed() {
        Registry r;
        const UserHotelFields f = r.data().user_fields(1);
        while (r.data().user_hotel_count < hotel_bounds::user_hotels) QVERIFY(add_user_hotel(r.data(), f));
        UserHotelListWindow* w = r.open();
        click(*w, "add_button");
        QVERIFY(w->edit_window() == nullptr);
        // Add refuses with a box, and no editor opens.
        QVERIFY(r.t.boxes.asked.back().text.starts_with("登録できるホテルは５００件までです。\n"));

        // 追加更新 from a hotel being changed says it before any field is checked.
        r.click_row(0);
        click(*w, "change_button");
        UserHotelEditWindow* e = r.editor();
        // The invalid prefecture shows that the limit is checked first: the message shows the
        // limit, not a field refusal.
        field(e, "pref_field")->setText("?");
        click(*e, "add_update_button");
        QCOMPARE(message(e), QStringLiteral("登録できるホテルは５００件までです"));
        // Still only the one box from the add attempt; here the limit appears in the message area
        // instead.
        QCOMPARE(r.t.boxes.asked.size(), 1u);
        QCOMPARE(r.data().user_hotel_count, 500);
    }
};

QTEST_MAIN(UserHotelWindowsTest)
#include "user_hotel_windows_test.moc"
