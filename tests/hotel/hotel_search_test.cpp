// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotel/hotel_search.hpp"

#include <gtest/gtest.h>

#include <random>

#include "hotel/hotel_fixture.hpp"

namespace quorvel {
namespace {

using namespace quorvel::test;

// Search state with only kind and key set and every other field at its default, as search_hotels
// reads it.
HotelSearchState searching(HotelSearchKind kind, const std::string& key) {
    HotelSearchState s;
    s.search_kind = kind;
    s.search_key_text = key;
    return s;
}

TEST(HotelSearchKey, AcceptsByKindAndConvertsToFullWidth) {
    auto d = load_source(small_source());
    HotelSearchState s;
    std::string t = " 東京 ";
    // The alias "東京" with blanks around it is accepted and replaced, in both the typed text and
    // the state, by the prefecture's full name.
    EXPECT_TRUE(check_search_key(*d, s, HotelSearchKind::prefecture, t));  // alias, blanks around
    EXPECT_EQ(t, "東京都");
    EXPECT_EQ(s.search_key_text, "東京都");
    t = "東京／成田 ";
    // For an airport the typed text is kept as is, while the stored key has its half-width blank
    // turned full-width.
    EXPECT_TRUE(check_search_key(*d, s, HotelSearchKind::airport, t));
    EXPECT_EQ(t, "東京／成田 ");  // left as typed
    EXPECT_EQ(s.search_key_text, "東京／成田　");
    t = "東京/羽田";  // half-width slash: not the airport's name
    EXPECT_FALSE(check_search_key(*d, s, HotelSearchKind::airport, t));
    EXPECT_EQ(s.search_kind, HotelSearchKind::airport);
    EXPECT_EQ(s.search_key_text, "東京／成田　");  // unchanged on refusal
    t = "  ";
    // A name key of blanks only is accepted and stored as full-width blanks.
    EXPECT_TRUE(check_search_key(*d, s, HotelSearchKind::name, t));
    EXPECT_EQ(s.search_key_text, "　　");
    t = "ｲﾝ";
    // Half-width katakana are stored as full-width.
    EXPECT_TRUE(check_search_key(*d, s, HotelSearchKind::name, t));
    EXPECT_EQ(s.search_key_text, "イン");
    t = "";
    // An empty keyword is refused.
    EXPECT_FALSE(check_search_key(*d, s, HotelSearchKind::keyword, t));
    auto empty = std::make_unique<HotelData>();  // hotel data not loaded
    t = "東京都";
    // With no hotel data loaded even a real prefecture name is refused.
    EXPECT_FALSE(check_search_key(*empty, s, HotelSearchKind::prefecture, t));
}

TEST(KeyHistory, HistoryMovesTheKeyToTheTopAndDropsTheOldest) {
    HotelSearchState s;
    KeyHistory prefs, airports;
    // Prefecture and airport keys go to their own histories; a name key only sets last_picked_key.
    const auto remember = [&](HotelSearchKind kind, const char* key) {
        remember_search_key(s, prefs, airports, kind, key);
    };
    // Histories are numbered from 1 with the newest key first and hold five keys.
    for (const char* k : {"a", "b", "c", "d", "e"}) remember(HotelSearchKind::prefecture, k);
    EXPECT_EQ(prefs[1], "e");
    EXPECT_EQ(prefs[5], "a");
    remember(HotelSearchKind::prefecture, "f");  // a sixth key pushes out the oldest
    EXPECT_EQ(prefs[1], "f");
    EXPECT_EQ(prefs[5], "b");
    remember(HotelSearchKind::prefecture, " c");  // found trimmed at row 4: moves to the top as typed
    EXPECT_EQ(prefs[1], " c");
    EXPECT_EQ(prefs[2], "f");
    EXPECT_EQ(prefs[5], "b");
    remember(HotelSearchKind::prefecture, "c");  // at row 1 already: not rewritten
    EXPECT_EQ(prefs[1], " c");
    // A name search leaves both histories untouched.
    remember(HotelSearchKind::name, "x");
    EXPECT_EQ(s.last_picked_key, "x");
    EXPECT_EQ(prefs[1], " c");
    remember(HotelSearchKind::airport, "東京／羽田");
    EXPECT_EQ(airports[1], "東京／羽田");
}

TEST(HotelSearch, AirportSearchFoldsNaritaAndKansaiAndTrimsWideBlanks) {
    auto d = load_source(small_source());
    // Searching by 東京／成田 and by 東京／羽田 gives the same hotel.
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::airport, "東京／成田"), 500).hotel_hit_list,
              (std::vector<int>{2}));
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::airport, "東京／羽田"), 500).hotel_hit_list,
              (std::vector<int>{2}));
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::airport, "大阪／関西"), 500).hotel_hit_list,
              (std::vector<int>{4}));
    // Full-width blanks around the key are trimmed before matching.
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::airport, "　東京／羽田　"), 500).hotel_hit_count(),
              1);
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::prefecture, "大阪府"), 500).hotel_hit_list,
              (std::vector<int>{4, 5}));
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::station, "駅徒歩"), 500).hotel_hit_list,
              (std::vector<int>{1, 2, 5}));
    // Part of a district's text is enough for a hit, even a single character.
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::district, "な"), 500).hotel_hit_list,
              (std::vector<int>{5}));
    // The free keyword also looks at the remark.
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::keyword, "△"), 500).hotel_hit_list,
              (std::vector<int>{4}));
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::keyword, "千葉"), 500).hotel_hit_list,
              (std::vector<int>{3}));
}

TEST(HotelSearch, HotelLimitCutsAndDistrictsSeenUpToIt) {
    HotelSource s = small_source();
    s.hotels.clear();
    // 800 hotels all in prefecture 2 and airport 2, with districts cycling 1 to 5, so each
    // district holds 160 hotels.
    for (int i = 0; i < 800; ++i) {
        HotelSourceHotel h;
        h.pref = 2, h.airport = 2, h.district = 1 + i % 5;
        h.name = "H" + std::to_string(i);
        s.hotels.push_back(h);
    }
    auto d = load_source(s);
    auto hits = search_hotels(*d, searching(HotelSearchKind::prefecture, "東京都"), 500);
    ASSERT_EQ(hits.hotel_hit_count(), 500);
    // Hits come in hotel order, so the 500th hit is hotel 500.
    EXPECT_EQ(hits.hotel_hit_list.back(), 500);
    EXPECT_EQ(hits.result_district_count(), 5);
    // The hit that reaches the limit is listed but its district is not collected.
    hits = search_hotels(*d, searching(HotelSearchKind::prefecture, "東京都"), 3);
    EXPECT_EQ(hits.hotel_hit_list, (std::vector<int>{1, 2, 3}));
    // With limit 3 only hotels 1 and 2 add their districts, in the order first seen.
    EXPECT_EQ(hits.result_district, (std::vector<std::string>{"すすきの", "新宿"}));
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::prefecture, "東京都"), 0).hotel_hit_count(),
              500);  // below 1 reads as 500
    // Refinement: only the chosen districts are hits, but every matching hotel's district is collected.
    HotelSearchState st = searching(HotelSearchKind::prefecture, "東京都");
    // One chosen district, stored from index 1 with blanks around it that are trimmed before
    // matching.
    st.chosen_district_count = 1;
    st.chosen_districts = {"", " 梅田 "};
    hits = search_hotels(*d, st, 9999);
    // 800 / 5 = 160 hotels sit in district 4, the first being hotel 4; the limit of 9999 lets all
    // of them through.
    EXPECT_EQ(hits.hotel_hit_count(), 160);
    EXPECT_EQ(hits.hotel_hit_list.front(), 4);
    EXPECT_EQ(hits.result_district_count(), 5);
}

TEST(HotelSearch, UnmatchedUserHotelsNeverMatchEvenWithA99thAirportRow) {
    HotelSource s = small_source();
    while (s.airports.size() < 99) s.airports.emplace_back("空港" + std::to_string(s.airports.size() + 1), 1);
    auto d = load_source(s);
    const std::string csv =
        "\"無い県\",\"無い空港\",\"x\",\"迷子ホテル\"\r\n\"東京都\",\"空港99\",\"y\",\"正しい99\"\r\n";
    load_user_hotel(as_bytes(utf8_to_sjis(csv).value()), *d);
    // User row 1 resolves nothing and row 2 names the real row-99 airport; after copying they are
    // hotels 6 and 7, and both carry airport 99.
    copy_user_hotel(*d);
    EXPECT_EQ(d->hotel_airport[6], 99);
    EXPECT_EQ(d->hotel_airport[7], 99);
    // Only hotel 7 matches the airport and keyword searches although hotel 6 holds the same
    // number; a name search still finds hotel 6.
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::airport, "空港99"), 500).hotel_hit_list,
              (std::vector<int>{7}));
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::keyword, "空港99"), 500).hotel_hit_list,
              (std::vector<int>{7}));
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::name, "迷子"), 500).hotel_hit_list,
              (std::vector<int>{6}));
    // The prefecture search finds the resolved user hotel 7 as well as file hotel 2.
    EXPECT_EQ(search_hotels(*d, searching(HotelSearchKind::prefecture, "東京都"), 500).hotel_hit_list,
              (std::vector<int>{2, 7}));
}

TEST(HotelSearch, MoreThan500DistrictsAreCutAndFlagged) {
    HotelSource s = small_source();
    s.districts.clear();
    s.hotels.clear();
    // 700 hotels, each in its own district, all matched by the name key "H".
    for (int i = 1; i <= 700; ++i) {
        s.districts.push_back("地区" + std::to_string(i));
        HotelSourceHotel h;
        h.pref = 1, h.airport = 1, h.district = i, h.name = "H";
        s.hotels.push_back(h);
    }
    auto d = load_source(s);
    const auto hits = search_hotels(*d, searching(HotelSearchKind::name, "H"), 9999);
    EXPECT_EQ(hits.hotel_hit_count(), 700);
    // Every hotel is a hit, but the district list stops at 500 and is flagged as cut.
    EXPECT_EQ(hits.result_district_count(), 500);
    EXPECT_TRUE(hits.result_district_truncated);
}

// The list's exchange sort step by step on the text keys, with its literal exchanges: the oracle
// of sort_hotel_hits.
void exchange_sort_literal(const HotelData& d, std::vector<int>& list, HotelSortKey key) {
    // Keys are indexed by hotel number, sized to the hotel bound plus row 0, and filled only for
    // hotels in the list.
    std::vector<std::string> key1(static_cast<std::size_t>(hotel_bounds::hotels) + 1), key2(key1.size());
    for (int h : list) std::tie(key1[h], key2[h]) = hotel_sort_keys(d, h, key);
    const std::size_t count = list.size();
    // For each position i, the hotel held there is compared with every later one; whenever a later
    // hotel has a smaller first key, or an equal first key and a smaller second key, they trade
    // places and the newcomer is compared on. Equal keys never swap, but a swap moves the held
    // hotel to j, so the order among equals depends on the input, and the fast sort must reproduce
    // these exchanges, not just any sorted order.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        int cur = list[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            const int h = list[j];
            const auto c = static_cast<std::size_t>(cur), hh = static_cast<std::size_t>(h);
            if (key1[c] > key1[hh] || (key1[c] == key1[hh] && key2[c] > key2[hh])) {
                std::swap(list[i], list[j]);
                cur = list[i];
            }
        }
    }
}

TEST(HotelSort, SameOrderAsTheExchangeSortForEveryKeyOnRandomTies) {
    // A fixed seed makes every round the same on each run.
    std::mt19937 rng(20040107);
    const HotelSortKey keys[] = {HotelSortKey::prefecture, HotelSortKey::airport, HotelSortKey::district,
                                 HotelSortKey::name,       HotelSortKey::phone,   HotelSortKey::rooms,
                                 HotelSortKey::price};
    HotelSource s = small_source();
    s.districts.clear();
    for (int i = 1; i <= 30; ++i) s.districts.push_back("D" + std::to_string(i));
    for (int round = 0; round < 6; ++round) {
        s.hotels.clear();
        // Rounds 0 to 2 use 40 hotels and rounds 3 to 5 use 600; rounds 0 and 3 use two districts
        // and the rest thirty, so the number of ties varies.
        const int n = round < 3 ? 40 : 600;
        for (int i = 0; i < n; ++i) {
            HotelSourceHotel h;
            h.pref = 1 + static_cast<int>(rng() % 4), h.airport = 1 + static_cast<int>(rng() % 5);
            h.district = 1 + static_cast<int>(rng() % (round % 3 == 0 ? 2 : 30));
            // Narrow value ranges, plus empty telephone, rooms and price fields, give many equal
            // and missing keys.
            h.name = "N" + std::to_string(rng() % 7);  // many equal names
            h.tel = rng() % 3 == 0 ? "" : "0" + std::to_string(rng() % 5);
            h.rooms = rng() % 4 == 0 ? "" : std::to_string(rng() % 30);
            h.price = rng() % 4 == 0 ? "" : "\\" + std::to_string(1000 * (rng() % 6));
            s.hotels.push_back(h);
        }
        auto d = load_source(s);
        for (const HotelSortKey key : keys) {
            std::vector<int> start(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) start[i] = i + 1;
            std::shuffle(start.begin(), start.end(), rng);
            if (round == 5) std::reverse(start.begin(), start.end());
            std::vector<int> fast = start, oracle = start;
            sort_hotel_hits(*d, fast, key);
            exchange_sort_literal(*d, oracle, key);
            EXPECT_EQ(fast, oracle) << static_cast<int>(key) << " round " << round;
        }
    }
}

TEST(HotelSort, ReversedRanksTakeTheExactPathToo) {
    // Input close to reversed exhausts the fast path's exchange budget; the order must not change.
    std::vector<int> items, ranks;
    // Ranks fall from 100 to 0 in groups of three, by (300 - i) / 3: a nearly reversed input with
    // ties.
    for (int i = 0; i < 300; ++i) items.push_back(i), ranks.push_back((300 - i) / 3);
    std::vector<int> oracle = items, oracle_ranks = ranks;
    // The same exchange rule as exchange_sort_literal, moving items and ranks together.
    for (std::size_t i = 0; i + 1 < oracle.size(); ++i)
        for (std::size_t j = i + 1; j < oracle.size(); ++j)
            if (oracle_ranks[j] < oracle_ranks[i])
                std::swap(oracle[i], oracle[j]), std::swap(oracle_ranks[i], oracle_ranks[j]);
    exchange_sort_by_rank(items, ranks);
    EXPECT_EQ(items, oracle);
}

TEST(HotelSort, KeysPutMissingValuesLast) {
    auto d = load_source(small_source());
    // A missing telephone gets thirteen nines and missing rooms five nines, so they sort after any
    // real value; real rooms are zero-padded to five digits.
    EXPECT_EQ(hotel_sort_keys(*d, 3, HotelSortKey::phone).first, "9999999999999");
    EXPECT_EQ(hotel_sort_keys(*d, 3, HotelSortKey::rooms).first, "99999");
    EXPECT_EQ(hotel_sort_keys(*d, 2, HotelSortKey::rooms).first, "00300");
    // Hotel 5's price value 0 is keyed as six nines; hotel 1's 6800 is padded to six digits.
    EXPECT_EQ(hotel_sort_keys(*d, 5, HotelSortKey::price).first, "999999");
    EXPECT_EQ(hotel_sort_keys(*d, 1, HotelSortKey::price).first, "006800");
    EXPECT_EQ(hotel_sort_keys(*d, 4, HotelSortKey::prefecture).first, "00000808004");  // (4*100+4)*2000+4
    EXPECT_EQ(hotel_sort_keys(*d, 4, HotelSortKey::airport).first, "00000408004");     // (4*50+4)*2000+4
    EXPECT_EQ(hotel_sort_keys(*d, 4, HotelSortKey::district).first, "00000020404");    // (4*50+4)*100+4
    std::vector<int> hits{1, 2, 3, 4, 5};
    sort_hotel_hits(*d, hits, HotelSortKey::price);
    // Ascending by price key: 6800, 8000, 12000, then hotels 3 and 5 at the end.
    EXPECT_EQ(hits, (std::vector<int>{1, 2, 4, 3, 5}));
}

TEST(HotelGrid, CellsColoursHeightsAndTitle) {
    auto d = load_source(small_source());
    // Cells for hotel 2; cell 0 holds the district and cell 3 the rooms.
    const auto cells = hotel_cell_texts(*d, 2);
    EXPECT_EQ(cells[0], "新宿");
    EXPECT_EQ(cells[3], "300");
    // format_rooms trims blanks and leading zeros; "0" becomes empty and text with non-digits is
    // kept.
    EXPECT_EQ(format_rooms(" 0120 "), "120");
    EXPECT_EQ(format_rooms("0"), "");
    EXPECT_EQ(format_rooms("約100"), "約100");
    EXPECT_EQ(format_rooms(""), "");
    EXPECT_EQ(hotel_row_colour(*d, 1), link_colour);   // site code
    EXPECT_EQ(hotel_row_colour(*d, 2), link_colour);   // reservation query
    EXPECT_EQ(hotel_row_colour(*d, 3), plain_colour);  // nothing
    // The current sort key's column is marked with "▼ "; sorting by prefecture leaves column 0
    // plain.
    EXPECT_EQ(grid_headings(HotelSortKey::price)[5], "▼ 料金(ｼﾝｸﾞﾙ)");
    EXPECT_EQ(grid_headings(HotelSortKey::prefecture)[0], "地区");
    // 30 wide characters in 1080 twips (6 per line) need five lines.
    std::array<std::string, 7> row{};
    row[6] = std::string();
    for (int i = 0; i < 30; ++i) row[6] += "あ";
    std::array<int, 7> widths{900, 1800, 1170, 700, 1600, 900, 1080};
    EXPECT_EQ(hotel_row_height(row, widths), 945);
    row[6] = "あいうえおかき";
    // Seven characters at six per line need two lines, 225 + 180 = 405; an empty row still takes
    // one line.
    EXPECT_EQ(hotel_row_height(row, widths), 405);
    row[6].clear();
    EXPECT_EQ(hotel_row_height(row, widths), 225);
    widths[1] = 100;  // narrower than one character
    row[1] = "ab";
    // A column narrower than one character holds one per line, so "ab" needs two lines, 405.
    EXPECT_EQ(hotel_row_height(row, widths), 405);
    // The count in brackets is optional; without it the title ends at the kind's suffix.
    EXPECT_EQ(hotel_title_line(HotelSearchKind::prefecture, "東京都", 12),
              "都道府県別検索：東京都 地区 (12件)");
    EXPECT_EQ(hotel_title_line(HotelSearchKind::airport, "東京／羽田"), "空港別検索：東京／羽田 空港");
    EXPECT_EQ(hotel_title_line(HotelSearchKind::keyword, "駅", 1), "フリーキーワード検索：駅 (1件)");
}

TEST(HotelPages, AddressesAndButtons) {
    auto d = load_source(small_source());
    const HotelHosts hosts{"info.example", "https://rsv.example/", "best.example"};
    // Three addresses come back: the site page from the site code, the reservation-query page and
    // the home page; hotel 1 has no reservation query, so the middle one is empty.
    auto a = hotel_page_addresses(*d, 1, HotelPage::info, hosts);
    EXPECT_EQ(a[0], "http://info.example/HOTEL/101/101.html");
    EXPECT_EQ(a[1], "");
    EXPECT_EQ(a[2], "http://a.example/");
    a = hotel_page_addresses(*d, 1, HotelPage::reserve, hosts);
    // On the reserve page the first address is the reservation host with the site code as f_no.
    EXPECT_EQ(a[0], "https://rsv.example/my/ry_kensaku.k1?f_no=101");
    a = hotel_page_addresses(*d, 2, HotelPage::reserve, hosts);
    EXPECT_EQ(a[1], "http://best.example/best/s?hid=12");
    EXPECT_EQ(hotel_page_buttons(*d, 1), std::make_pair(true, true));
    EXPECT_EQ(hotel_page_buttons(*d, 2), std::make_pair(true, true));
    // Hotel 3, with neither site code nor query, gets both buttons off.
    EXPECT_EQ(hotel_page_buttons(*d, 3), std::make_pair(false, false));
    // A home page equal to the "ベストリザーブ" address is opened once.
    HotelSource s = small_source();
    // Hotel 5 gets a query whose reservation address equals its home page.
    s.hotels[4].reservation_query = "q";
    s.hotels[4].remark = "http://best.example/best/s?q";
    auto e = load_source(s);
    // The duplicate is dropped from the middle slot and kept as the home page, and the second
    // button turns off.
    a = hotel_page_addresses(*e, 5, HotelPage::info, hosts);
    EXPECT_EQ(a[1], "");
    EXPECT_EQ(a[2], "http://best.example/best/s?q");
    EXPECT_EQ(hotel_page_buttons(*e, 5), std::make_pair(true, false));
    EXPECT_TRUE(reservation_notice_due(2));
    EXPECT_FALSE(reservation_notice_due(3));
    // Hosts the deployment has not configured open nothing; the home page still opens.
    a = hotel_page_addresses(*d, 1, HotelPage::info, HotelHosts{});
    EXPECT_EQ(a[0], "");
    EXPECT_EQ(a[2], "http://a.example/");
    EXPECT_EQ(hotel_page_addresses(*d, 2, HotelPage::reserve, HotelHosts{})[1], "");
    // What the file calls a home page goes to the browser only as a web address.
    s.hotels[4].remark = "評判||httpd --load-extension=x";
    auto f = load_source(s);
    EXPECT_EQ(hotel_page_addresses(*f, 5, HotelPage::info, hosts)[2], "");
}

}  // namespace
}  // namespace quorvel
