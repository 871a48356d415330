// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotel/hotel_reader.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/progress.hpp"
#include "hotel/hotel_fixture.hpp"

namespace quorvel {
namespace {

using namespace quorvel::test;

// Progress sink that keeps only the upper end of the range and each value passed, in call order,
// so a test can count how often the bar moved and at which blocks.
struct RecordingProgress : Progress {
    std::vector<int> values;
    int maximum = -1;
    void set_range(int, int max) override { maximum = max; }
    void set_value(int v) override { values.push_back(v); }
};

TEST(HotelReader, LoadsEveryTableOfAWrittenFile) {
    RecordingProgress progress;
    auto data = std::make_unique<HotelData>();
    // The file comes from the writer run on the shared small source, so this checks that writer
    // and loader agree; value() expects the write to have succeeded.
    const std::string bytes = write_hotel_file(small_source()).value();
    const auto report = load_hotel_data(as_bytes(bytes), *data, &progress);
    ASSERT_TRUE(report.clean()) << report.faults.front().message;
    const HotelData& d = *data;
    EXPECT_EQ(d.hotel_loaded, 1);
    EXPECT_EQ(d.pref_count, 4);
    EXPECT_EQ(d.pref_alias[2], "東京");
    EXPECT_EQ(d.area_count, 3);
    EXPECT_EQ(d.area_name[0], "全国");
    EXPECT_EQ(d.area_name[2], "関東");
    EXPECT_EQ(d.area_caption[9], "沖縄エリア");
    EXPECT_EQ(d.airport_count, 5);
    EXPECT_EQ(d.airport_area[5], 5);
    EXPECT_EQ(d.district_count, 5);
    EXPECT_EQ(d.hotel_count, 5);
    EXPECT_EQ(d.hotel_base_count, 5);
    EXPECT_EQ(d.hotel_site_code[1], 101);
    EXPECT_EQ(d.hotel_pref[4], 4);
    EXPECT_EQ(d.hotel_airport[5], 5);
    EXPECT_EQ(d.hotel_district[2], "新宿");
    EXPECT_EQ(d.hotel_name[3], "成田エアポートイン");
    EXPECT_EQ(d.pref_hotel_count[4], 2);
    EXPECT_EQ(d.airport_hotel_count[1], 1);
    EXPECT_EQ(d.hotel_tel[3], "");
    EXPECT_EQ(d.hotel_reservation_query[2], "hid=12");
    EXPECT_EQ(d.inquiry_count, 1);
    EXPECT_EQ(d.inquiry_url[1], "http://inq.example/hokkaido");
    // Remarks: note only with "||", home page from "http".
    EXPECT_EQ(d.hotel_note[1], "○");
    EXPECT_EQ(d.hotel_url[1], "http://a.example/");
    EXPECT_EQ(d.hotel_note[2], "");  // "◎" without "||"
    EXPECT_EQ(d.hotel_note[4], "△");
    EXPECT_EQ(d.hotel_url[4], "");
    EXPECT_EQ(d.hotel_url[5], "http://nanba.example/");
    // Prices: currency with yen sign, leading digits without, a yen sign alone is 0.
    EXPECT_EQ(d.hotel_price_value[1], 6800);
    EXPECT_EQ(d.hotel_price_value[2], 8000);
    EXPECT_EQ(d.hotel_price_value[4], 12000);
    EXPECT_EQ(d.hotel_price_value[5], 0);
    // The bar runs over the blocks and moves before sections 2, 3, 4 and 11-18 only.
    EXPECT_EQ(progress.maximum, static_cast<int>(bytes.size() / 1024));
    // Sections 2, 3 and 4 plus 11 through 18 make 3 + 8 = 11 calls, the first at section 2's block
    // and the last at section 18's.
    EXPECT_EQ(progress.values.size(), 11u);
    EXPECT_EQ(progress.values.front(), d.section_block[2]);
    EXPECT_EQ(progress.values.back(), d.section_block[18]);
}

// Areas are counted per run of equal names: A, B, A, A gives three areas, and the second run of A
// becomes area 3 instead of reusing area 1.
TEST(HotelReader, AreasAreNumberedInOrderOfFirstAppearanceRunByRun) {
    HotelSource s = small_source();
    s.prefs = {{"A", "p1", ""}, {"B", "p2", ""}, {"A", "p3", ""}, {"A", "p4", ""}};
    auto d = load_source(s);
    EXPECT_EQ(d->area_count, 3);
    EXPECT_EQ(d->area_name[1], "A");
    EXPECT_EQ(d->area_name[2], "B");
    EXPECT_EQ(d->area_name[3], "A");
}

// Smallest raw file the loader accepts: one prefecture, a zero count in section 2, one airport,
// one district, two hotels located in section 11, names in section 12, keyed sections 13 to 18 and
// 20 holding only their end marker, and a zero count in section 19.
RawHotelFile two_hotels() {
    RawHotelFile f;
    f.sections[1] = i32(1) + text("関東") + text("東京都") + text("東京");
    f.sections[2] = i32(0);
    f.sections[3] = i32(1) + text("東京／羽田") + "04";
    f.sections[4] = i32(1) + text("新宿");
    f.sections[11] =
        i32(2) + i32(0) + i32((1 * 100 + 1) * 3000 + 1) + i32(7 * 3000 + 5) + i32((1 * 100 + 1) * 3000 + 1);
    // Names are keyed by record number, so giving hotel 2 first still puts "一番" at row 1.
    f.sections[12] = rec(2) + text("二番") + rec(1) + text("一番");
    for (int s = 13; s <= 18; ++s) f.sections[s] = end_mark();
    f.sections[19] = i32(0);
    f.sections[20] = end_mark();
    return f;
}

TEST(HotelReader, KeyedSectionsInAnyOrderLastEntryWins) {
    RawHotelFile f = two_hotels();
    // Record 1 appears twice; the later "tel1" replaces "old".
    f.sections[13] = rec(2) + text("tel2") + rec(1) + text("old") + rec(1) + text("tel1") + end_mark();
    // Both price entries are for hotel 2 and the second one wins; hotel 1 has no entry and keeps
    // value 0.
    f.sections[16] = rec(2) + text("\\5,000") + rec(2) + text("7000円") + end_mark();
    f.sections[17] = rec(1) + text("http駅前||http://x.example/") + end_mark();
    auto d = std::make_unique<HotelData>();
    const std::string bytes = f.build();
    const auto report = load_hotel_data(as_bytes(bytes), *d);
    ASSERT_TRUE(report.clean()) << report.faults.front().message;
    EXPECT_EQ(d->hotel_name[1], "一番");
    EXPECT_EQ(d->hotel_site_code[2], 7);
    EXPECT_EQ(d->hotel_tel[1], "tel1");
    EXPECT_EQ(d->hotel_tel[2], "tel2");
    EXPECT_EQ(d->hotel_price[2], "7000円");
    EXPECT_EQ(d->hotel_price_value[2], 7000);
    EXPECT_EQ(d->hotel_price_value[1], 0);
    // "http" in the remark part already starts the home page.
    EXPECT_EQ(d->hotel_note[1], "http駅前");
    EXPECT_EQ(d->hotel_url[1], "http駅前||http://x.example/");
    EXPECT_EQ(d->hotel_rooms[1], "");
}

TEST(HotelReader, EntriesMeantForNoHotelAreSkippedAndReadingGoesOn) {
    // 0, a fraction (1.5), a negative number and a row within the table but beyond the index name
    // no hotel of the file.
    const std::string for_no_hotel =
        i32(0) + text("x") + i32(0x3FC00000) + text("y") + rec(-1) + text("w") + rec(3) + text("z");
    RawHotelFile f = two_hotels();
    // Only the leading 4-byte record number 0 of the stray entries is kept, with its own text "x",
    // so hotel 1 gets no name while hotel 2 still gets "二番".
    f.sections[12] = for_no_hotel.substr(0, 4) + text("x") + rec(2) + text("二番");
    // Each of sections 13 to 18 gets "a" for hotel 1, the stray entries, then "b" plus the section
    // number for hotel 2, so every field shows the section that filled it: telephone from 13 is
    // "b13", address from 18 is "b18".
    for (int s = 13; s <= 18; ++s)
        f.sections[s] =
            rec(1) + text("a") + for_no_hotel + rec(2) + text("b" + std::to_string(s)) + end_mark();
    // Each remark entry sets the note and the home page it has; one without them leaves them.
    f.sections[17] =
        rec(1) + text("駅前||http://a.example/") + for_no_hotel + rec(1) + text("改装中") + end_mark();
    f.sections[20] = for_no_hotel + rec(2) + text("q=2") + end_mark();
    const std::string bytes = f.build();
    auto d = std::make_unique<HotelData>();
    const auto report = load_hotel_data(as_bytes(bytes), *d);
    // Stray record numbers are skipped without a fault, so the load stays clean.
    EXPECT_TRUE(report.clean()) << report.faults.front().message;
    EXPECT_EQ(d->hotel_name[2], "二番");
    EXPECT_EQ(d->hotel_name[1], "");
    EXPECT_EQ(d->hotel_tel[2], "b13");
    EXPECT_EQ(d->hotel_address[2], "b18");
    EXPECT_EQ(d->hotel_reservation_query[2], "q=2");
    EXPECT_EQ(d->hotel_reservation_query[3], "");  // the row after the index stays empty for a user hotel
    EXPECT_EQ(d->hotel_remark[1], "改装中");
    EXPECT_EQ(d->hotel_note[1], "駅前");
    EXPECT_EQ(d->hotel_url[1], "http://a.example/");
}

TEST(HotelReader, DamageEndsOnlyTheStepThatMeetsIt) {
    {  // a keyed section without its end marker runs into the end of the file and stops there
        RawHotelFile f = two_hotels();
        // The last entry is a record number with no text and no end marker, so the read runs into
        // the end of the file; the entry before it is kept and exactly one fault names the
        // reservation section.
        f.sections[20] = rec(1) + text("q=1") + rec(2);
        const std::string bytes = f.build();
        auto d = std::make_unique<HotelData>();
        const auto report = load_hotel_data(as_bytes(bytes), *d);
        EXPECT_EQ(d->hotel_reservation_query[1], "q=1");
        // Both hotels are still counted because the damage lies in the last section.
        EXPECT_EQ(d->hotel_count, 2);
        ASSERT_EQ(report.faults.size(), 1u);
        EXPECT_NE(report.faults[0].message.find("reservation"), std::string::npos);
    }
    {  // a record number beyond the hotel table ends that section; later sections still load
        RawHotelFile f = two_hotels();
        // The out-of-range record between hotel 1 and hotel 2 stops section 13 there, so "t2" is
        // never read, while section 14 still supplies hotel 2's rooms.
        f.sections[13] = rec(1) + text("t1") + rec(hotel_bounds::hotels + 1) + text("x") + rec(2) +
                         text("t2") + end_mark();
        f.sections[14] = rec(2) + text("50") + end_mark();
        const std::string bytes = f.build();
        auto d = std::make_unique<HotelData>();
        const auto report = load_hotel_data(as_bytes(bytes), *d);
        ASSERT_EQ(report.faults.size(), 1u) << report.faults.back().message;
        EXPECT_NE(report.faults[0].message.find("telephone"), std::string::npos);
        EXPECT_EQ(d->hotel_tel[1], "t1");
        EXPECT_EQ(d->hotel_tel[2], "");
        EXPECT_EQ(d->hotel_rooms[2], "50");
    }
    {  // counts beyond a bound read nothing of that table
        RawHotelFile f = two_hotels();
        // Each of the three counts exceeds its table's bound, so each gives one fault and loads
        // nothing, while section 3 between them still yields its one airport.
        f.sections[1] = i32(51);
        f.sections[4] = i32(3001);
        f.sections[11] = i32(15001);
        const std::string bytes = f.build();
        auto d = std::make_unique<HotelData>();
        const auto report = load_hotel_data(as_bytes(bytes), *d);
        EXPECT_EQ(report.faults.size(), 3u);
        EXPECT_EQ(d->pref_count, 0);
        EXPECT_EQ(d->district_count, 0);
        EXPECT_EQ(d->hotel_count, 0);
        EXPECT_EQ(d->airport_count, 1);
    }
    {  // a prefecture row beyond the table in a location value
        RawHotelFile f = two_hotels();
        // The second location names prefecture row 51, beyond the table; the load reports a fault
        // and only the first hotel counts as a base hotel.
        f.sections[11] = i32(2) + i32(0) + i32(3000) + i32(0) + i32((51 * 100) * 3000);
        const std::string bytes = f.build();
        auto d = std::make_unique<HotelData>();
        EXPECT_FALSE(load_hotel_data(as_bytes(bytes), *d).clean());
        EXPECT_EQ(d->hotel_base_count, 1);
    }
    {  // a section that starts beyond the end of the file
        RawHotelFile f = two_hotels();
        std::string bytes = f.build();
        const std::string far = i32(100000);
        // The last 1024 bytes of the built file hold each section's start, 4 bytes apiece
        // beginning with section 1, so offset 2 * 4 is section 3's; pointing it past the end
        // faults that section alone while sections 1 and 11 still load.
        bytes.replace(bytes.size() - 1024 + 2 * 4, 4, far);  // section 3
        auto d = std::make_unique<HotelData>();
        EXPECT_EQ(load_hotel_data(as_bytes(bytes), *d).faults.size(), 1u);
        EXPECT_EQ(d->airport_count, 0);
        EXPECT_EQ(d->pref_count, 1);
        EXPECT_EQ(d->hotel_count, 2);
    }
}

TEST(HotelReader, EveryTruncationAndByteFlipEndsCleanly) {
    // One table set for all rounds: loading over earlier contents must be as safe as loading fresh.
    const std::string bytes = write_hotel_file(small_source()).value();
    auto d = std::make_unique<HotelData>();
    // Prefixes in 97-byte steps from 0 are all shorter than the file, so each must report a fault,
    // and the data must still end marked as loaded.
    for (std::size_t n = 0; n < bytes.size(); n += 97) {
        const auto report = load_hotel_data(as_bytes(std::string_view(bytes).substr(0, n)), *d);
        EXPECT_FALSE(report.clean()) << n;
        EXPECT_EQ(d->hotel_loaded, 1);
    }
    // Every 13th byte is flipped by XOR with 0xA5; only the table bounds are checked, since a flip
    // may or may not produce a fault.
    for (std::size_t n = 0; n < bytes.size(); n += 13) {
        std::string damaged = bytes;
        damaged[n] = static_cast<char>(damaged[n] ^ 0xA5);
        load_hotel_data(as_bytes(damaged), *d);
        EXPECT_LE(d->hotel_count, hotel_bounds::file_hotels);
        EXPECT_LE(d->pref_count, hotel_bounds::prefs);
    }
}

TEST(UserHotelFile, FieldsQuotesAndMissingOnes) {
    using V = std::vector<std::string>;
    // Quoted commas stay inside their field and an empty quoted field is kept.
    EXPECT_EQ(split_user_hotel_line(R"("a","b,c","")"), (V{"a", "b,c", ""}));
    // Unquoted fields are trimmed, and a doubled quote inside quotes is one quote.
    EXPECT_EQ(split_user_hotel_line(R"(  plain  ,"x""y",3)"), (V{"plain", "x\"y", "3"}));
    // A trailing comma adds an empty last field; an unclosed quote takes the rest of the line.
    EXPECT_EQ(split_user_hotel_line(R"("a",)"), (V{"a", ""}));
    EXPECT_EQ(split_user_hotel_line(R"("open)"), (V{"open"}));
    // Twelve fields in, ten out: fields past the tenth are dropped.
    EXPECT_EQ(split_user_hotel_line("1,2,3,4,5,6,7,8,9,10,11,12").size(), 10u);
}

TEST(UserHotelFile, LoadsRowsAndResolvesThemOr99) {
    auto d = load_source(small_source());
    // Row 1 resolves fully; a blank line follows and yields no row; row 2 uses an alias and short
    // names so nothing resolves; row 3 has a yen sign alone for its price and a tenth field.
    const std::string csv =
        "\"東京都\",\"東京／羽田\",\"新宿\",\"ホテルA\",\"03\",\"10\",\"駅前\",\"\\8,000\",\"良\"\r\n"
        "\r\n"
        "\"東京\",\"羽田\",\"どこか\",\"ホテルB\",\"04\",\"\",\"\",\"8000\"\r\n"
        "\"大阪府\",\"大阪／関西\",\"なんば\",\"ホテルC\",\"05\",\"5\",\"\",\"\\\",\"x\",\"tenth\"\r\n";
    // The loader reads Shift-JIS bytes, so the UTF-8 text is converted first.
    const auto sjis = utf8_to_sjis(csv).value();
    const auto report = load_user_hotel(as_bytes(sjis), *d);
    // The blank line, the short row and the extra field all pass without any report text.
    EXPECT_TRUE(report.message().empty());
    ASSERT_EQ(d->user_hotel_count, 3);
    // Row 1's prefecture, airport and district each match table row 2.
    EXPECT_EQ(d->user_pref[1], 2);
    EXPECT_EQ(d->user_airport[1], 2);
    EXPECT_EQ(d->user_district[1], 2);
    EXPECT_EQ(d->user_price_value[1], 8000);
    EXPECT_EQ(d->user_pref[2], user_no_pref);  // an alias is not the prefecture's name
    EXPECT_EQ(d->user_airport[2], user_no_airport);
    EXPECT_EQ(d->user_district[2], user_no_district);
    EXPECT_EQ(d->user_note[2], "");
    EXPECT_EQ(d->user_price_value[2], 0);  // no yen sign: 0 even for a number
    EXPECT_EQ(d->user_price_value[3], 0);  // a yen sign alone
    EXPECT_EQ(d->user_note[3], "x");
}

TEST(UserHotelFile, KeepsTheFirst500LinesAndSaysSo) {
    auto d = load_source(small_source());
    std::string sjis;
    // Seven lines that are not Shift-JIS at lines 2, 4, .. 14, and 503 hotels around them.
    for (int i = 1; i <= 503; ++i) {
        sjis += utf8_to_sjis("\"東京都\",\"東京／羽田\",\"\",\"H" + std::to_string(i) + "\"\r\n").value();
        if (i <= 7) sjis += "\"\x82\x20\"\r\n";
    }
    const auto report = load_user_hotel(as_bytes(sjis), *d);
    // Bad lines are not hotels, so 503 good lines fill 500 rows and leave 3 over; dropped_lines
    // counts only those 3.
    EXPECT_EQ(d->user_hotel_count, 500);
    EXPECT_EQ(d->user_hotel_name[500], "H500");
    EXPECT_EQ(report.dropped_lines, 3);
    EXPECT_NE(report.message().find("3 lines"), std::string::npos);

    // The windows' words: the file, a few of the lines and how many more, the lines past 500.
    const std::string said = user_hotel_report_text(report, "/home/u/hotelusr.csv");
    EXPECT_NE(said.find("\n/home/u/hotelusr.csv\n"), std::string::npos) << said;
    // Five bad line numbers are listed by number and the other two are counted as "ほか 2 行".
    EXPECT_NE(said.find("：\n行 2、行 4、行 6、行 8、行 10 ほか 2 行\n"), std::string::npos) << said;
    EXPECT_NE(said.find("：\n行 508 から 3 行\n"), std::string::npos) << said;
    // The shown text is Japanese only; message()'s English "lines" must not appear in it.
    EXPECT_EQ(said.find("lines"), std::string::npos) << said;
}

TEST(HotelReader, FaultsAreSaidWithTheFileAndAPlainReason) {
    auto d = std::make_unique<HotelData>();
    // A path that does not exist gives the "missing or empty" reason and says the hotel list is
    // empty.
    const auto missing = load_hotel_data_file("/nonexistent/infhotel.dat", *d);
    EXPECT_EQ(hotel_load_report_text(missing, *d, "/nonexistent/infhotel.dat"),
              "ホテル情報データを読み込めませんでした。ホテルの一覧は空です。\n/nonexistent/infhotel.dat\n"
              "ファイルがないか、空です");
    RawHotelFile f = two_hotels();
    f.sections[13] = rec(1) + text("t1");  // cut off inside its section
    const std::string bytes = f.build();
    d = std::make_unique<HotelData>();
    const auto cut = load_hotel_data(as_bytes(bytes), *d);
    const std::string said = hotel_load_report_text(cut, *d, "/opt/q/infhotel.dat");
    // The load is partial, so the text opens with the "part could not be read" line and ends with
    // the path and the damage reason.
    EXPECT_TRUE(said.starts_with("ホテル情報データの一部を読み込めませんでした。")) << said;
    EXPECT_TRUE(said.ends_with("\n/opt/q/infhotel.dat\nファイルが途中で切れているか壊れています")) << said;
}

TEST(CopyUserHotel, AppendsAfterTheFileHotelsAndReplacesOnRerun) {
    HotelSource s = small_source();
    // 1200 copies of the first source hotel, so user hotels land at 1201 and up.
    s.hotels.resize(1200, s.hotels[0]);
    auto d = load_source(s);
    const std::string csv =
        "\"東京都\",\"東京／羽田\",\"新宿\",\"U1\"\r\n\"x\",\"y\",\"z\",\"U2\"\r\n\"千葉県\",\"\",\"\","
        "\"U3\"\r\n";
    load_user_hotel(as_bytes(utf8_to_sjis(csv).value()), *d);
    copy_user_hotel(*d);
    EXPECT_EQ(d->hotel_count, 1203);
    EXPECT_EQ(d->user_hotel_merged, 1);
    EXPECT_EQ(d->hotel_name[1201], "U1");
    // Copied user hotels get site code 0 and no home page.
    EXPECT_EQ(d->hotel_site_code[1201], 0);
    EXPECT_EQ(d->hotel_url[1201], "");
    // The "x","y","z" row resolves nothing, so the copy carries the no-prefecture and no-district
    // marks while keeping its district text.
    EXPECT_EQ(d->hotel_pref[1202], user_no_pref);
    EXPECT_EQ(d->hotel_district_no[1202], user_no_district);
    EXPECT_EQ(d->hotel_district[1202], "z");
    EXPECT_EQ(d->pref_hotel_count[2], 1);  // counts stay those of the data file
    const std::string one = "\"x\",\"y\",\"z\",\"only\"\r\n";
    // Plain ASCII needs no conversion. Loading one row and copying again replaces the earlier
    // three rather than appending, so the count falls back to 1201.
    load_user_hotel(as_bytes(one), *d);
    copy_user_hotel(*d);
    EXPECT_EQ(d->hotel_count, 1201);
    EXPECT_EQ(d->hotel_name[1201], "only");
}

}  // namespace
}  // namespace quorvel
