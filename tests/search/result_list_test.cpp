// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/result_list.hpp"

#include <gtest/gtest.h>

#include "search/report.hpp"
#include "search/small_timetable.hpp"

namespace quorvel {
namespace {

using testing::SmallTimetable;

// Airports 1 東京／羽田, 2 大阪／伊丹, 3 福岡, 4 札幌／千歳. Direction 1 entries are numbered in the
// order the upward flights are added, direction 2 entries likewise for the others.
struct Fixture {
    // The date given here is the timetable's validity date, which the caption test shows as
    // 2003/12/31.
    SmallTimetable st{day_number(2003, 12, 31)};
    Timetable* tt = nullptr;
    Fixture() {
        st.add_flight(1, 2, 1, 105, 700, 800);    // f1, dir 1 entry 1
        st.add_flight(2, 3, 2, 411, 835, 935);    // f2, dir 1 entry 2
        st.add_flight(1, 3, 1, 301, 800, 1000);   // f3, dir 1 entry 3
        st.add_flight(3, 4, 4, 7, 1000, 1200);    // f4, dir 1 entry 4
        // With four airports, a direction 2 position is 5 minus the airport number, so 福岡 (3) is
        // position 2 and 大阪／伊丹 (2) is position 3.
        st.add_flight(3, 2, 3, 202, 1300, 1410);  // f5, dir 2 entry 1 (positions 2 and 3)
        st.add_flight(2, 1, 2, 36, 1500, 1610);   // f6, dir 2 entry 2 (positions 3 and 4)
        st.add_flight(1, 3, 2, 241, 2300, 0);     // f7, dir 1 entry 5: arrives at 00:00
        st.tt->flight_aircraft[1][2] = "A320";
        st.tt->flight_aircraft[1][6] = "B777";
        tt = &st.finish();
    }
};

// Builds a result from {dir, pos, row} triples, at most three of them; legs past the given list
// keep the RouteResult defaults.
RouteResult leg_result(std::initializer_list<std::array<int, 3>> legs, int minutes) {
    RouteResult r;
    const auto* l = legs.begin();
    r.legs[0].dir = static_cast<std::int16_t>((*l)[0]), r.legs[0].pos = static_cast<std::int16_t>((*l)[1]);
    r.legs[0].row = static_cast<std::int16_t>((*l)[2]);
    if (legs.size() > 1) {
        ++l;
        r.legs[1].dir = static_cast<std::int16_t>((*l)[0]),
        r.legs[1].pos = static_cast<std::int16_t>((*l)[1]);
        r.legs[1].row = static_cast<std::int16_t>((*l)[2]);
    }
    if (legs.size() > 2) {
        ++l;
        r.legs[2].dir = static_cast<std::int16_t>((*l)[0]),
        r.legs[2].pos = static_cast<std::int16_t>((*l)[1]);
        r.legs[2].row = static_cast<std::int16_t>((*l)[2]);
    }
    r.minutes = static_cast<std::int16_t>(minutes);
    return r;
}

// Fills slots from 1 in the given order under edition 1, so list rows and slots follow the order
// of the initializer.
RouteResults results_of(std::initializer_list<RouteResult> list) {
    RouteResults rr;
    rr.search_edition = 1;
    for (const RouteResult& r : list) rr.route_results[++rr.result_count] = r;
    return rr;
}

// travel_weekday is set to match travel_date, which the caption prints with 月.
SearchConditions conditions(const char* from, const char* to) {
    SearchConditions c;
    c.from_airport = from;
    c.to_airport = to;
    c.departure_from = 500, c.departure_to = 2359, c.arrival_from = 600, c.arrival_to = 2359;
    c.max_wait = 60;
    c.connection_count = 1;
    c.result_order = ResultOrder::duration;
    c.travel_date = day_number(2003, 8, 4);
    c.travel_weekday = Weekday::monday;
    return c;
}

// Entry 1 then entry 2: 東京／羽田 at 07:00 to 大阪／伊丹, then on to 福岡, arriving 09:35, for 155 minutes.
const RouteResult kOneConnection = leg_result({{1, 1, 1}, {1, 2, 2}}, 155);
// Entry 3 alone: 東京／羽田 at 08:00 to 福岡 at 10:00.
const RouteResult kDirect = leg_result({{1, 1, 3}}, 120);
// Extends the one-connection result with entry 4, 福岡 to 札幌／千歳, arriving 12:00 for 300 minutes.
const RouteResult kTwoConnections = leg_result({{1, 1, 1}, {1, 2, 2}, {1, 3, 4}}, 300);

// leg_text is indexed by leg from 1, then by column: 0 minutes, 1 company index, 2 number, 3
// aircraft, 4 departure, 5 connecting airport, 6 arrival. cell_text joins one column over the legs
// with "\r" by default. Row height grows with the legs: 450 for two, 675 for three.
TEST(ResultList, LegTextsAndGridCells) {
    Fixture fx;
    const RouteResults rr = results_of({kOneConnection, kDirect, kTwoConnections});
    const ResultList list = list_results(*fx.tt, rr, conditions("東京／羽田", "札幌／千歳"));
    ASSERT_EQ(list.rows.size(), 3u);

    const ListedItinerary& one = list.rows[0];
    EXPECT_EQ(one.slot, 1);
    EXPECT_EQ(one.leg_count, 2);
    EXPECT_EQ(one.leg_text[1][0], "155");
    EXPECT_EQ(one.leg_text[1][1], "1");
    EXPECT_EQ(one.leg_text[1][2], "105");
    EXPECT_EQ(one.leg_text[1][4], "07:00");
    EXPECT_EQ(one.leg_text[1][5], "大阪／伊丹");
    EXPECT_EQ(one.leg_text[1][6], "08:00");
    EXPECT_EQ(one.leg_text[2][3], "A320");
    EXPECT_EQ(one.leg_text[2][6], "09:35");
    EXPECT_EQ(one.cell_text(0), "155");
    // The company cell shows names, whereas leg_text keeps the company index.
    EXPECT_EQ(one.cell_text(1), "日本航空\r全日空");
    EXPECT_EQ(one.cell_text(2), "0105\r0411");
    EXPECT_EQ(one.cell_text(3), "B767\rA320");
    EXPECT_EQ(one.cell_text(4), "07:00");
    // Column 5 joins the arrival at the connecting airport, its name and the next departure. A
    // direct flight shows dashes there instead, and the name column of a final leg stays empty.
    EXPECT_EQ(one.cell_text(5), "08:00 大阪／伊丹 08:35");
    EXPECT_EQ(one.cell_text(6), "09:35");
    EXPECT_EQ(one.cell_text(7), "乗継 1 回");
    EXPECT_EQ(one.row_height(), 450);

    const ListedItinerary& direct = list.rows[1];
    EXPECT_EQ(direct.leg_count, 1);
    EXPECT_EQ(direct.cell_text(5), "--------");
    EXPECT_EQ(direct.cell_text(7), "");
    EXPECT_EQ(direct.cell_text(6), "10:00");
    EXPECT_EQ(direct.leg_text[1][5], "");

    const ListedItinerary& two = list.rows[2];
    EXPECT_EQ(two.leg_count, 3);
    // The second argument replaces the "\r" separator, and each connection adds one part.
    EXPECT_EQ(two.cell_text(5, "\n"), "08:00 大阪／伊丹 08:35\n09:35 福岡 10:00");
    EXPECT_EQ(two.cell_text(2), "0105\r0411\r0007");
    EXPECT_EQ(two.cell_text(6), "12:00");
    EXPECT_EQ(two.cell_text(7), "乗継 2 回");
    EXPECT_EQ(two.row_height(), 675);
}

// legs is 0-based, unlike leg_text, and keeps raw values: company code and index, flight number,
// hhmm departure and the timetable flight index (entry 4 is flight 4).
TEST(ResultList, LegsAsDataForTheFareSheet) {
    Fixture fx;
    const RouteResults rr = results_of({kTwoConnections});
    const ResultList list = list_results(*fx.tt, rr, conditions("東京／羽田", "札幌／千歳"));
    ASSERT_EQ(list.rows.size(), 1u);
    const auto& legs = list.rows[0].legs;
    EXPECT_EQ(legs[0].from_name, "東京／羽田");
    EXPECT_EQ(legs[0].to_name, "大阪／伊丹");
    EXPECT_EQ(legs[1].from_name, "大阪／伊丹");
    EXPECT_EQ(legs[1].to_name, "福岡");
    EXPECT_EQ(legs[2].from_name, "福岡");
    EXPECT_EQ(legs[2].to_name, "札幌／千歳");
    EXPECT_EQ(legs[1].company_code, "ANA");
    EXPECT_EQ(legs[1].company_index, 2);
    EXPECT_EQ(legs[1].flight_number, 411);
    EXPECT_EQ(legs[1].dep_time, 835);
    EXPECT_EQ(legs[2].flight, 4);
}

TEST(ResultList, DirectionTwoPositionsAreMirroredBack) {
    Fixture fx;
    // 福岡 → 大阪／伊丹 → 東京／羽田 runs in direction 2: 福岡 is position 2, 大阪／伊丹 position 3.
    const RouteResults rr = results_of({leg_result({{2, 2, 1}, {2, 3, 2}}, 190)});
    const ResultList list = list_results(*fx.tt, rr, conditions("福岡", "東京／羽田"));
    ASSERT_EQ(list.rows.size(), 1u);
    // The arrival at position 3 maps back to airport 2 (大阪／伊丹), so names come out in travel order;
    // the report below uses the same mapping.
    EXPECT_EQ(list.rows[0].cell_text(5), "14:10 大阪／伊丹 15:00");
    EXPECT_EQ(list.rows[0].legs[0].to_name, "大阪／伊丹");
    EXPECT_EQ(report_body(*fx.tt, rr, conditions("福岡", "東京／羽田")),
              "[190分] JAS0202[B767] 福岡(13:00発)→大阪／伊丹(14:10着) \r\n"
              "\t\t～ ANA0036[B777] 大阪／伊丹(15:00発)→東京／羽田(16:10着) \r\n\r\n");
}

// Slots 1, 3 and 4 all start with entry 1 (JAL0105). The filter keeps the first of these plus the
// direct flight, and each kept row keeps its original slot number.
TEST(ResultList, OneResultPerFirstFlight) {
    Fixture fx;
    const RouteResult via_first_again = leg_result({{1, 1, 1}, {1, 2, 2}}, 170);
    const RouteResults rr = results_of({kOneConnection, kDirect, via_first_again, kTwoConnections});
    SearchConditions c = conditions("東京／羽田", "福岡");
    c.one_result_per_flight = true;
    ResultList list = list_results(*fx.tt, rr, c);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].slot, 1);
    EXPECT_EQ(list.rows[1].slot, 2);
    c.one_result_per_flight = false;
    list = list_results(*fx.tt, rr, c);
    EXPECT_EQ(list.rows.size(), 4u);
    // The same flight number of another company is another first flight.
    fx.tt->flight_number[1][3] = 105;
    fx.tt->flight_company[1][3] = "2";
    c.one_result_per_flight = true;
    EXPECT_EQ(list_results(*fx.tt, rr, c).rows.size(), 2u);
    fx.tt->flight_company[1][3] = "1";
    EXPECT_EQ(list_results(*fx.tt, rr, c).rows.size(), 1u);
}

// Fills every slot up to max_route_results (the list shows 1000) with the same direct result; with
// the filter on, only the first survives.
TEST(ResultList, EveryKeptItineraryIsListed) {
    Fixture fx;
    RouteResults rr;
    rr.search_edition = 1;
    rr.result_count = max_route_results;
    for (int i = 1; i <= max_route_results; ++i) rr.route_results[i] = kDirect;
    SearchConditions c = conditions("東京／羽田", "福岡");
    EXPECT_EQ(list_results(*fx.tt, rr, c).rows.size(), 1000u);
    EXPECT_EQ(list_results(*fx.tt, rr, c).rows.back().slot, 1000);
    c.one_result_per_flight = true;
    EXPECT_EQ(list_results(*fx.tt, rr, c).rows.size(), 1u);
    // No edition: nothing listed, nothing read.
    rr.search_edition = 0;
    EXPECT_TRUE(list_results(*fx.tt, rr, c).rows.empty());
    // A default RouteResults also has edition 0 and gives an empty body.
    EXPECT_EQ(report_body(*fx.tt, rr, c), "");
    EXPECT_EQ(report_body(*fx.tt, RouteResults{}, c), "");
}

// Flags come only from one-leg itineraries, one flag per company group, and enquirable_count
// counts the flags that are set.
TEST(ResultList, EnquiryFlagsFromDirectFlightsOnly) {
    Fixture fx;
    SearchConditions c = conditions("東京／羽田", "福岡");
    // A JAL direct flight and an ANA connection: only JAL counts.
    ResultList list = list_results(*fx.tt, results_of({kDirect, kOneConnection}), c);
    EXPECT_EQ(list.enquire_jal, 1);
    EXPECT_EQ(list.enquire_ana, 0);
    EXPECT_EQ(list.enquirable_count, 1);
    // Family codes, compared trimmed.
    fx.tt->company_code[1] = "J- ";
    fx.tt->company_code[2] = "ANK";
    const RouteResult ana_direct = leg_result({{1, 1, 5}}, 60);
    list = list_results(*fx.tt, results_of({kDirect, ana_direct}), c);
    EXPECT_EQ(list.enquire_jal, 1);
    EXPECT_EQ(list.enquire_ana, 1);
    EXPECT_EQ(list.enquirable_count, 2);
    // A code outside every group sets no flag, and the connecting itinerary still counts for
    // nothing.
    fx.tt->company_code[1] = "SKY";
    list = list_results(*fx.tt, results_of({kDirect, kOneConnection}), c);
    EXPECT_EQ(list.enquirable_count, 0);
    fx.tt->company_code[1] = "JAC";
    EXPECT_EQ(list_results(*fx.tt, results_of({kDirect}), c).enquire_jas, 1);
}

// The caption holds the departure and arrival names, the date with its weekday, and the order. A
// travel date after the timetable's validity date appends a warning naming that date.
TEST(ResultList, HeaderCaption) {
    Fixture fx;
    SearchConditions c = conditions("東京／羽田", "福岡");
    EXPECT_EQ(result_caption(*fx.tt, c), "東京／羽田 → 福岡【2003/08/04(月)】 表示順序：所要時間順");
    c.result_order = ResultOrder::departure;
    c.travel_date = day_number(2004, 1, 5);
    EXPECT_EQ(result_caption(*fx.tt, c),
              "東京／羽田 → 福岡【2004/01/05(月)】 表示順序：出発時刻順  "
              "★時刻表の有効日付(2003/12/31)を超えています");
}

}  // namespace
}  // namespace quorvel
