// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotel/hotel_user.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_io.hpp"
#include "hotel/hotel_fixture.hpp"
#include "hotel/hotel_search.hpp"

namespace quorvel {
namespace {

using namespace quorvel::test;

// Nine fields in edit-window order: prefecture, airport, district, name, telephone, rooms, access,
// price and note; price and rooms can vary per call.
UserHotelFields fields(const std::string& name, const std::string& price = "\\5,000",
                       const std::string& rooms = "10") {
    return {"東京都", "東京／羽田", "新宿", name, "03-0000-0000", rooms, "新宿駅", price, "メモ"};
}

TEST(UserHotelCsv, SavesAndReloadsQuotesAndCommasUnchanged) {
    auto d = load_source(small_source());
    // Quotes and commas in name, access and note must survive the CSV round trip.
    ASSERT_TRUE(add_user_hotel(*d, {"東京都", "東京／羽田", "新宿", "ホテル \"潮\", 本館", "03", "5",
                                    "駅, 徒歩", "\\7,000", "\"\"二重\"\",,"}));
    ASSERT_TRUE(add_user_hotel(*d, fields("ｶﾀｶﾅ亭")));
    // An all-empty row with a CRLF inside its note.
    ASSERT_TRUE(add_user_hotel(*d, {"", "", "", "", "", "", "", "", "改行\r\nあり"}));
    const std::string bytes = user_hotel_csv(*d).value();
    // Lines end with CRLF, and the first LF follows a CR.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
    const auto dir = std::filesystem::temp_directory_path() / "quorvel_hotel_user_test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(save_user_hotel(dir / user_hotel_file_name, *d));
    auto e = load_source(small_source());
    load_user_hotel_file(dir / user_hotel_file_name, *e);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(e->user_hotel_count, 3);
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(e->user_fields(r), d->user_fields(r)) << r;
    // The line break inside the note comes back as two blanks, so the row still fits on one line.
    EXPECT_EQ(e->user_note[3], "改行  あり");
    // "\\7,000" reads back as the value 7000.
    EXPECT_EQ(e->user_price_value[1], 7000);
    // A name that Shift-JIS cannot hold is refused, not written half.
    d->user_note[1] = "😀";
    EXPECT_FALSE(user_hotel_csv(*d).ok());
}

TEST(AddUserHotel, RowsPriceAndTheBound) {
    auto d = load_source(small_source());
    // Adding a row clears the merged flag.
    d->user_hotel_merged = 1;
    ASSERT_TRUE(add_user_hotel(*d, fields("A", "\\8000")));
    EXPECT_EQ(d->user_hotel_merged, 0);
    EXPECT_EQ(d->user_pref[1], 2);
    EXPECT_EQ(d->user_airport[1], 2);
    EXPECT_EQ(d->user_district[1], 2);
    // The price is stored with a thousands comma.
    EXPECT_EQ(d->user_price[1], "\\8,000");
    EXPECT_EQ(d->user_price_value[1], 8000);
    // Replacing row 1: an alias prefecture, a short airport name and an unknown district resolve
    // to nothing, and a price without a yen sign is kept as the sign alone with value 0.
    ASSERT_TRUE(store_user_hotel(*d, 1, {"東京", "羽田", "無い", "A", "", "", "", "8000", ""}));
    EXPECT_EQ(d->user_pref[1], user_no_pref);
    EXPECT_EQ(d->user_airport[1], user_no_airport);
    EXPECT_EQ(d->user_district[1], user_no_district);
    EXPECT_EQ(d->user_price_value[1], 0);  // no yen sign
    EXPECT_EQ(d->user_price[1], "\\");
    EXPECT_EQ(d->user_hotel_count, 1);
    // Row 3 is refused while only one row is stored.
    EXPECT_FALSE(store_user_hotel(*d, 3, fields("gap")));
    for (int i = 2; i <= 500; ++i) ASSERT_TRUE(add_user_hotel(*d, fields("H" + std::to_string(i))));
    // The 501st row is refused with the limit message and the count stays 500.
    const Status refused = add_user_hotel(*d, fields("H501"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "登録できるホテルは５００件までです");
    EXPECT_EQ(d->user_hotel_count, 500);
    EXPECT_FALSE(store_user_hotel(*d, 501, fields("H501")));
}

// A user file not read whole is never written over; changes a failed write left are written by the
// next save that can, and only then count as saved.
TEST(UserHotelFile, OnlyAWholeFileIsWrittenBackAndUnsavedChangesWait) {
    auto d = load_source(small_source());
    ASSERT_EQ(d->hotel_loaded, 1);
    ASSERT_TRUE(add_user_hotel(*d, fields("新館")));
    const auto dir = std::filesystem::temp_directory_path() / "quorvel_user_file_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / user_hotel_file_name;
    UserHotelFile state{.read_whole = false, .changes_unsaved = true};
    // A file not read whole is left alone: the save reports success yet writes nothing.
    EXPECT_TRUE(save_unsaved_user_hotels(file, *d, state));
    EXPECT_FALSE(std::filesystem::exists(file));
    state.read_whole = true;
    // Writing into a directory that does not exist fails, and the changes stay unsaved.
    EXPECT_FALSE(save_unsaved_user_hotels(dir / "no" / "such" / user_hotel_file_name, *d, state));
    EXPECT_TRUE(state.changes_unsaved);
    // The next save that can write clears the unsaved flag.
    EXPECT_TRUE(save_unsaved_user_hotels(file, *d, state));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(state.changes_unsaved);
    std::filesystem::remove_all(dir);
}

TEST(EditWindowChecks, MessagesInFieldOrderAndThePriceRule) {
    auto d = load_source(small_source());
    auto check = [&](UserHotelFields f, bool add_update = false) {
        return check_user_hotel(*d, f, add_update);
    };
    UserHotelFields f = fields("A", "8000");
    f[2].clear();
    // Blanks around the prefecture are trimmed before the check.
    f[0] = " 東京都 ";
    auto r = check_user_hotel(*d, f, false);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(f[0], "東京都");
    EXPECT_EQ(f[2], "東京／羽田");  // an empty district takes the airport
    // The check gives a bare "8000" a yen sign and a comma.
    EXPECT_EQ(f[7], "\\8,000");
    f = fields("A");
    f[0] = "東京";  // the short name the search takes is stored as the prefecture's name
    EXPECT_TRUE(check_user_hotel(*d, f, false).ok());
    EXPECT_EQ(f[0], "東京都");
    f[0] = "東";
    // A name that is neither a full name nor an alias is an input error.
    EXPECT_EQ(check(f).message, "都道府県名の入力誤りです");
    f = fields("A");
    f[1] = "";
    // With add_update set, an empty airport is refused with the hotel-airport wording.
    EXPECT_EQ(check(f, true).message, "ホテル空港名は省略できません");
    f[1] = "羽田";
    EXPECT_EQ(check(f).message, "空港名の入力誤りです");
    // The same wrong airport gets the plain or the hotel wording by the flag.
    EXPECT_EQ(check(f, true).message, "ホテル空港名の入力誤りです");
    f = fields("");
    // An empty name is reported at field 3.
    EXPECT_EQ(check(f).field, 3);
    f = fields("A", "\\5,000", "十");
    EXPECT_EQ(check(f).message, "部屋数の入力に誤り(数字のみ可)");
    f = fields("A", "\\");
    EXPECT_EQ(check(f).message, "料金は省略できません");
    // edit_price_rule adds the yen sign and comma and returns the value; a yen sign alone gives 0.
    EXPECT_EQ(edit_price_rule("10000"), std::make_pair(std::string("\\10,000"), std::int64_t{10000}));
    EXPECT_EQ(edit_price_rule("\\10,000").second, 10000);
    EXPECT_EQ(edit_price_rule("\\").second, 0);
    // The yen sign as typed on screen is the code page's byte before the rule reads it.
    // Full-width digits, as the Japanese input method types them, are the same numbers.
    for (const char* typed : {"¥8,000", "￥8,000", "８０００"}) {
        f = fields("A", typed);
        ASSERT_TRUE(check_user_hotel(*d, f, false).ok()) << typed;
        EXPECT_EQ(f[7], "\\8,000");
    }
    f = fields("A", "8000", "１２０");
    ASSERT_TRUE(check_user_hotel(*d, f, false).ok());
    // Full-width digits in rooms become half-width.
    EXPECT_EQ(f[5], "120");
}

TEST(EditWindowChecks, CharactersShiftJisCannotHoldAreRefusedByFieldName) {
    auto d = load_source(small_source());
    const std::pair<std::size_t, const char*> cases[] = {{2, "地区名に使用できない文字があります"},
                                                         {6, "交通に使用できない文字があります"},
                                                         {8, "備考に使用できない文字があります"}};
    for (const auto& [field, message] : cases) {
        UserHotelFields f = fields("A");
        // An emoji added to district, access or note is reported at that field with that field's
        // name.
        f[field] += "😀";
        const UserHotelCheck r = check_user_hotel(*d, f, false);
        EXPECT_EQ(r.field, static_cast<int>(field));
        EXPECT_EQ(r.message, message);
    }
    // The code page's own characters pass.
    UserHotelFields f = fields("①髙﨑");
    EXPECT_TRUE(check_user_hotel(*d, f, false).ok());
}

TEST(DeleteUserHotel, KeepsTheSameHotelsInTheSameOrder) {
    auto d = load_source(small_source());
    for (const char* n : {"A", "B", "C", "D"}) ASSERT_TRUE(add_user_hotel(*d, fields(n)));
    // order holds user row numbers by shown position from 1, index 0 unused; shown positions 1 to
    // 4 are C, A, D, B.
    std::vector<int> order{0, 3, 1, 4, 2};  // shown: C A D B
    d->user_hotel_merged = 1;
    // Shown position 2 holds A, which is row 1.
    delete_user_hotel(*d, order, 2);  // delete A
    EXPECT_EQ(d->user_hotel_count, 3);
    EXPECT_EQ(d->user_hotel_merged, 0);
    ASSERT_EQ(order.size(), 4u);
    std::vector<std::string> shown;
    for (std::size_t r = 1; r < order.size(); ++r)
        shown.push_back(d->user_hotel_name[static_cast<std::size_t>(order[r])]);
    // The remaining rows keep their shown order although rows were renumbered, and the freed last
    // row is cleared.
    EXPECT_EQ(shown, (std::vector<std::string>{"C", "D", "B"}));
    EXPECT_EQ(d->user_hotel_name[4], "");
    order = initial_user_order(*d);
    delete_user_hotel(*d, order, 1);  // the first of three
    // After B at row 1 is deleted, C and D move up.
    EXPECT_EQ(d->user_hotel_name[1], "C");
    EXPECT_EQ(d->user_hotel_name[2], "D");
    EXPECT_EQ(user_hotel_csv(*d).value().find("\"B\""), std::string::npos);
}

TEST(UserSort, RoomsAndPricesMissingLastAndLocationKeys) {
    auto d = load_source(small_source());
    ASSERT_TRUE(add_user_hotel(*d, fields("A", "\\9,000", "")));
    ASSERT_TRUE(add_user_hotel(*d, fields("B", "\\3,000", "50")));
    ASSERT_TRUE(add_user_hotel(*d, {"大阪府", "大阪／伊丹", "梅田", "C", "06", "7", "", "\\5,000", ""}));
    auto order = initial_user_order(*d);
    // Column 5 sorts by rooms: C with 7, B with 50, then A with none.
    sort_user_hotel(*d, order, user_sort_key_for_column(5));
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 1}));
    // Column 7 sorts by price: B 3000, C 5000, A 9000.
    sort_user_hotel(*d, order, user_sort_key_for_column(7));
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 1}));
    // Column 0 sorts by location: the two Tokyo hotels A and B before C in Osaka.
    sort_user_hotel(*d, order, user_sort_key_for_column(0));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(user_sort_keys(*d, 3, HotelSortKey::prefecture).first, "0000202004");  // (4*100+4)*500+4
    EXPECT_EQ(user_sort_key_for_column(8), HotelSortKey::prefecture);
    // Column 6 sorts with the key of column 0, while column 7's key maps back to column 7.
    EXPECT_EQ(user_sort_column(user_sort_key_for_column(6)), 0);
    EXPECT_EQ(user_sort_column(user_sort_key_for_column(7)), 7);
}

}  // namespace
}  // namespace quorvel
