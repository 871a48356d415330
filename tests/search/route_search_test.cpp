// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/route_search.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/day_number.hpp"
#include "search/result_list.hpp"
#include "search/route_search_oracle.hpp"
#include "timetable/timetable_reader.hpp"

namespace quorvel {
namespace {

// Company indices of the small timetables below.
enum Co { JAL = 1, ANA = 2, JTA = 3, JAS = 4, SKY = 5 };

// One leg of a test timetable: from and to are 1-based positions in the airport list given to
// make_timetable, and times are hhmm integers, so 800 is 08:00. Setting runs to false takes the
// flight off every weekday.
struct Flight {
    int from, to, dep, arr;
    int company = JAL;
    bool runs = true;
};

// Edition 1 is valid to travel_day + 30 and edition 2 to travel_day + 90, so a search on this day
// reads edition 1.
const DayNumber travel_day = day_number(2004, 2, 2);

// Every table is filled from index 1. The same flights go into both editions, so the test results
// do not depend on which edition the search picks. The route index is built last, from the
// finished tables.
std::unique_ptr<Timetable> make_timetable(const std::vector<std::string>& airports,
                                          const std::vector<Flight>& flights) {
    auto tt = std::make_unique<Timetable>();
    tt->airport_count = static_cast<std::int16_t>(airports.size());
    for (std::size_t a = 0; a < airports.size(); ++a) tt->airport_name[a + 1] = airports[a];
    // Company k is stored as the decimal string of its Co value, so JAL is "1" and maps to
    // company_code[1], "JAL".
    const char* codes[] = {"JAL", "ANA", "JTA", "JAS", "SKY"};
    tt->company_count = 5;
    for (std::size_t m = 0; m < 5; ++m) tt->company_code[m + 1] = codes[m];
    tt->edition_valid_to[1] = travel_day + 30;
    tt->edition_valid_to[2] = travel_day + 90;
    for (std::size_t k = 1; k <= 2; ++k) {
        for (std::size_t i = 0; i < flights.size(); ++i) {
            const Flight& f = flights[i];
            tt->flight_from[k][i + 1] = static_cast<std::int16_t>(f.from);
            tt->flight_to[k][i + 1] = static_cast<std::int16_t>(f.to);
            // Flight numbers are 100 plus the list position. flights_of therefore reports the
            // 1-based list position, not this number.
            tt->flight_number[k][i + 1] = static_cast<std::int16_t>(100 + i);
            tt->flight_departure[k][i + 1] = static_cast<std::int16_t>(f.dep);
            tt->flight_arrival[k][i + 1] = static_cast<std::int16_t>(f.arr);
            tt->flight_company[k][i + 1] = std::to_string(f.company);
            // The rule rows for edition k are k + 5w for each weekday w from 1 to 7: rows 6, 11, …
            // 36 for edition 1 and 7, 12, … 37 for edition 2. A rule of 0 runs at the printed
            // times, and 99 marks no service, as the leg_times test checks.
            for (std::size_t w = 1; w <= 7; ++w) tt->flight_weekday_rule[k + 5 * w][i + 1] = f.runs ? 0 : 99;
        }
        tt->edition_flight_count[k] = static_cast<std::int16_t>(flights.size());
    }
    build_route_index(*tt);
    return tt;
}

// The defaults allow departures from 05:00 and arrivals from 06:00, both up to 23:59. Up to two
// connections are allowed with at most a 240-minute wait, and results are ordered by duration.
SearchConditions conditions(const std::string& from, const std::string& to, int connection_count = 2,
                            int max_wait = 240) {
    SearchConditions c;
    c.from_airport = from;
    c.to_airport = to;
    c.departure_from = 500;
    c.departure_to = 2359;
    c.arrival_from = 600;
    c.arrival_to = 2359;
    c.max_wait = max_wait;
    c.connection_count = connection_count;
    c.result_order = ResultOrder::duration;
    c.travel_date = travel_day;
    c.travel_weekday = weekday(travel_day);
    return c;
}

// The indexed engine's answer, checked against the exhaustive search on the same input.
RouteResults search(const Timetable& tt, const SearchConditions& c) {
    // The engine's result is returned, so each test checks the engine, while every call also
    // checks the engine against the exhaustive search.
    RouteResults r = search_routes(tt, c);
    const RouteResults expected = oracle::search_routes_exhaustively(tt, c);
    EXPECT_EQ(r.result_count, expected.result_count);
    // The loop stops at the smaller count, so a count mismatch is reported once and neither list
    // is read past its end. The slot number is streamed to show which entry differs.
    for (int i = 1; i <= r.result_count && i <= expected.result_count; ++i)
        EXPECT_EQ(r.route_results[i], expected.route_results[i]) << i;
    return r;
}

// The flight indices of an itinerary's legs.
std::vector<int> flights_of(const Timetable& tt, const RouteResults& r, int slot) {
    const auto& x = r.route_results[slot];
    // The first leg is always present. A row of 0 in the second or third leg means the itinerary
    // has fewer legs. route_index turns direction, position and row back into the flight's list
    // position. That lets results from differently numbered airports be compared.
    std::vector<int> v{tt.route_index(r.search_edition, x.legs[0].dir, x.legs[0].pos, x.legs[0].row)};
    if (x.legs[1].row != 0)
        v.push_back(tt.route_index(r.search_edition, x.legs[1].dir, x.legs[1].pos, x.legs[1].row));
    if (x.legs[2].row != 0)
        v.push_back(tt.route_index(r.search_edition, x.legs[2].dir, x.legs[2].pos, x.legs[2].row));
    return v;
}

std::vector<std::vector<int>> all_flights(const Timetable& tt, const RouteResults& r) {
    std::vector<std::vector<int>> v;
    for (int i = 1; i <= r.result_count; ++i) v.push_back(flights_of(tt, r, i));
    return v;
}

using Itineraries = std::vector<std::vector<int>>;

TEST(RouteSearch, SearchAgainstTheAirportOrderFindsTheSameItineraries) {
    // The same network twice, airports numbered in opposite orders.
    const std::vector<Flight> forward{{1, 2, 800, 900},     {2, 4, 930, 1030},  {1, 4, 700, 830, ANA},
                                      {2, 3, 1000, 1100},   {3, 4, 1130, 1200}, {1, 3, 600, 700, SKY},
                                      {3, 4, 745, 900, SKY}};
    std::vector<Flight> backward;
    // 5 − n swaps positions 1↔4 and 2↔3. The names are reversed too, so both timetables describe
    // the same named network.
    for (Flight f : forward) {
        f.from = 5 - f.from;
        f.to = 5 - f.to;
        backward.push_back(f);
    }
    const auto up = make_timetable({"A", "B", "C", "D"}, forward);
    const auto down = make_timetable({"D", "C", "B", "A"}, backward);
    const RouteResults r1 = search(*up, conditions("A", "D"));
    const RouteResults r2 = search(*down, conditions("A", "D"));
    EXPECT_EQ(r1.route_results[1].legs[0].dir, 1);
    // The same first flight is found in direction 1 in one numbering and direction 2 in the other.
    // The itineraries and keys still match.
    EXPECT_EQ(r2.route_results[1].legs[0].dir, 2);
    EXPECT_EQ(all_flights(*up, r1), all_flights(*down, r2));
    // Ordered by duration: flight 3 takes 90 minutes (07:00–08:30), 1+2 takes 150, 6+7 takes 180
    // and 1+4+5 takes 240.
    EXPECT_EQ(all_flights(*up, r1), (Itineraries{{3}, {1, 2}, {6, 7}, {1, 4, 5}}));
    for (int i = 1; i <= r1.result_count; ++i) {
        EXPECT_EQ(r1.route_results[i].minutes, r2.route_results[i].minutes);
        EXPECT_EQ(r1.route_results[i].sort_key, r2.route_results[i].sort_key);
    }
}

TEST(RouteSearch, ConnectionMustFitBetweenMinimumAndLongestWait) {
    // Arrival at B 09:00; JAL to JAL away from the special airports needs 20 minutes; wait 20.
    const auto tt =
        make_timetable({"A", "B", "C"}, {{1, 2, 800, 900},
                                         {2, 3, 900, 1000},    // at the arrival time: under the minimum
                                         {2, 3, 919, 1000},    // one minute short
                                         {2, 3, 920, 1010},    // exactly the minimum and the longest wait
                                         {2, 3, 921, 1020}});  // one minute past the longest wait
    // A 20-minute longest wait admits only flight 4, at 09:20. Flight 5 leaves 21 minutes after
    // the 09:00 arrival. With 21 allowed, it follows flight 4 because it takes 140 minutes against
    // 130.
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("A", "C", 1, 20))), (Itineraries{{1, 4}}));
    // A longer wait lets the last one in too.
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("A", "C", 1, 21))), (Itineraries{{1, 4}, {1, 5}}));
}

TEST(RouteSearch, MinimumConnectionDependsOnAirlinesAndAirport) {
    const auto tt = make_timetable({"札幌", "東京／羽田", "沖縄", "石垣"},
                                   {{1, 2, 800, 930, JAL},
                                    {2, 3, 954, 1230, JAL},   // 24 minutes at Haneda: too short
                                    {2, 3, 955, 1240, JAL},   // 25: enough
                                    {3, 4, 1309, 1400, ANA},  // JAL to ANA at Okinawa: 39 too short
                                    {3, 4, 1320, 1410, ANA}});
    // From Sapporo to Okinawa: only the 25-minute connection.
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("札幌", "沖縄", 1))), (Itineraries{{1, 3}}));
    // On to Ishigaki (JAL to ANA at Okinawa needs 40): the 12:30 arrival misses the 13:09 flight by a
    // minute and takes the 13:20; the 12:40 arrival makes the 13:20 with exactly 40.
    const RouteResults r = search(*tt, conditions("東京／羽田", "石垣", 1));
    // Both itineraries arrive at 14:10. 3+5 leaves at 09:55 and takes 255 minutes, so it leads
    // 2+5, which leaves at 09:54 and takes 256.
    EXPECT_EQ(all_flights(*tt, r), (Itineraries{{3, 5}, {2, 5}}));
    EXPECT_EQ(minimum_connection_minutes(11, 21, "沖縄"), 40);
    // The name with a trailing blank still gets Haneda's 25 minutes rather than the 20 used away
    // from the special airports, so padding does not defeat the airport match.
    EXPECT_EQ(minimum_connection_minutes(11, 11, "東京／羽田 "), 25);
}

TEST(RouteSearch, AirlineGroupsAndMinimumTable) {
    const std::vector<std::pair<std::string, int>> groups{
        {"JAL", 11}, {"JEX", 11}, {"JTA", 12}, {"RAC", 12}, {"J- ", 13}, {"ANA", 21}, {"ANK", 21},
        {"ADK", 21}, {"JAS", 31}, {"JAC", 31}, {"HAC", 31}, {"SKY", 41}, {"", 41}};
    // The empty code and SKY both fall into group 41, and "J- " has its own group, 13.
    for (const auto& [code, group] : groups) EXPECT_EQ(airline_group(code), group) << code;
    struct Row {
        int g1, g2;
        const char* at;
        int minutes;
    };
    const Row rows[] = {{11, 11, "東京／羽田", 25}, {11, 11, "福岡", 20},       {11, 12, "東京／羽田", 25},
                        {12, 11, "沖縄", 35},       {11, 12, "福岡", 20},       {11, 13, "大阪／関西", 25},
                        {13, 11, "沖縄", 20},       {12, 12, "南大東", 20},     {12, 12, "北大東", 20},
                        {12, 12, "沖縄", 25},       {13, 13, "東京／羽田", 15}, {21, 21, "大阪／伊丹", 25},
                        {21, 21, "大阪／関西", 25}, {21, 21, "東京／羽田", 25}, {21, 21, "沖縄", 20},
                        {31, 31, "東京／羽田", 25}, {31, 31, "大阪／伊丹", 20}, {11, 21, "沖縄", 40},
                        {41, 41, "福岡", 30},       {21, 31, "東京／羽田", 30}, {41, 11, "沖縄", 40}};
    // The two groups and the airport are streamed so that a failing row can be identified.
    for (const Row& r : rows)
        EXPECT_EQ(minimum_connection_minutes(r.g1, r.g2, r.at), r.minutes) << r.g1 << r.g2 << r.at;
}

TEST(RouteSearch, ConnectionCountLimitsTheLegs) {
    const auto tt = make_timetable(
        {"A", "B", "C", "D"},
        {{1, 4, 700, 900}, {1, 2, 800, 900}, {2, 4, 1000, 1100}, {2, 3, 930, 1000}, {3, 4, 1030, 1100}});
    // Each step up adds longer itineraries after the shorter ones. 2+3 and 2+4+5 both take 180
    // minutes (08:00–11:00), and the two-leg trip still comes first. Each connection here waits 30
    // or 60 minutes.
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("A", "D", 0))), (Itineraries{{1}}));
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("A", "D", 1))), (Itineraries{{1}, {2, 3}}));
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("A", "D", 2))), (Itineraries{{1}, {2, 3}, {2, 4, 5}}));
}

TEST(RouteSearch, WindowsAndServiceFilterLegs) {
    const auto tt = make_timetable({"A", "B", "C"}, {{1, 3, 800, 2330},  // arrives after the window
                                                     {1, 3, 450, 600},   // leaves before the window
                                                     {1, 3, 900, 1000, JAL, false},  // no service on the day
                                                     {1, 3, 1000, 1100}});
    SearchConditions c = conditions("A", "C");
    c.arrival_to = 2300;
    // Flight 1 arrives after the 23:00 limit, flight 2 leaves before the 05:00 start and flight 3
    // has no service, which leaves flight 4.
    EXPECT_EQ(all_flights(*tt, search(*tt, c)), (Itineraries{{4}}));
}

TEST(RouteSearch, OrderKeyAddsConnectionsToMinutes) {
    // Both leave at 08:00: a 92-minute direct flight and a 91-minute trip with two connections.
    const auto tt = make_timetable({"A", "B", "C", "D"},
                                   {{1, 4, 800, 932}, {1, 2, 800, 830}, {2, 3, 850, 910}, {3, 4, 930, 931}});
    SearchConditions c = conditions("A", "D");
    c.result_order = ResultOrder::departure;
    RouteResults r = search(*tt, c);
    EXPECT_EQ(all_flights(*tt, r), (Itineraries{{1}, {2, 3, 4}}));  // 92 + 0 < 91 + 2
    // Departure order key: 800 × 10000 + 92 + 0 = 8000092, against 8000093 for the three-leg trip.
    // The shared departure time makes minutes plus connections decide the order.
    EXPECT_EQ(r.route_results[1].sort_key, 800 * 10000 + 92);
    EXPECT_EQ(r.route_results[2].sort_key, 800 * 10000 + 91 + 2);
    // minutes holds the bare elapsed time. Only sort_key adds the connections.
    EXPECT_EQ(r.route_results[2].minutes, 91);
    c.result_order = ResultOrder::arrival;
    r = search(*tt, c);
    EXPECT_EQ(all_flights(*tt, r), (Itineraries{{2, 3, 4}, {1}}));
    // Arrival order: 931 × 10000 + 93 = 9310093 is below 932 × 10000 + 92 = 9320092, so the
    // earlier arrival wins despite the larger tail.
    EXPECT_EQ(r.route_results[1].sort_key, 931 * 10000 + 93);
}

TEST(RouteSearch, EqualKeysKeepTheExchangeSortOrder) {
    // Keys 120, 60, 60, 30 minutes, all from 08:00: the exchange sort leaves the two equal keys reversed.
    const auto tt =
        make_timetable({"A", "B"}, {{1, 2, 800, 1000}, {1, 2, 800, 900}, {1, 2, 800, 900}, {1, 2, 800, 830}});
    // Flights 2 and 3 have equal keys and come out as 3 then 2. Because search() compares slot by
    // slot, the exhaustive search must break ties the same way.
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("A", "B"))), (Itineraries{{4}, {3}, {2}, {1}}));
}

TEST(RouteSearch, FirstLegPastTheDestinationComesBack) {
    // A(1) C(2) B(3) Z(4): A to B flies over C; B to C runs against the search direction.
    const auto tt = make_timetable(
        {"A", "C", "B", "Z"}, {{1, 3, 800, 900}, {3, 2, 1000, 1100}, {1, 4, 800, 900}, {4, 2, 1000, 1100}});
    // Z is the far end of the order and is never used to turn.
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("A", "C"))), (Itineraries{{1, 2}}));
}

TEST(RouteSearch, SecondPhaseOnlyWhenTheFirstFoundNothing) {
    // X(1) B(2) A(3) C(4): from A the first leg goes back to B, then on to C.
    std::vector<Flight> flights{{3, 2, 800, 900}, {2, 4, 1000, 1200}, {3, 1, 800, 900}, {1, 4, 1000, 1200}};
    auto tt = make_timetable({"X", "B", "A", "C"}, flights);
    // Nothing runs directly from position 3 towards 4, so the second phase finds the route back
    // through B at position 2. The first leg is recorded in direction 2.
    RouteResults r = search(*tt, conditions("A", "C"));
    EXPECT_EQ(all_flights(*tt, r), (Itineraries{{1, 2}}));  // not via X, the far end
    EXPECT_EQ(r.route_results[1].legs[0].dir, 2);
    flights.push_back({3, 4, 1500, 1600});
    tt = make_timetable({"X", "B", "A", "C"}, flights);
    // Once the direct A→C flight exists, the first phase finds it and the second phase never runs,
    // so the still-valid route through B is not listed.
    EXPECT_EQ(all_flights(*tt, search(*tt, conditions("A", "C"))), (Itineraries{{5}}));
}

TEST(RouteSearch, NoLimitOnConnectionsPerFirstLegOrThirdLegs) {
    // 150 onward flights from B to D after each of two first legs: all of them.
    std::vector<Flight> flights{{1, 2, 600, 700}, {1, 2, 605, 705}};
    // i / 60 × 100 + i % 60 spreads departures over 08:00–10:29 in hhmm form. For example, i = 75
    // gives 915. With a 600-minute wait, every one fits after both first legs: 2 × 150 = 300.
    for (int i = 0; i < 150; ++i) flights.push_back({2, 4, 800 + i / 60 * 100 + i % 60, 1500});
    auto tt = make_timetable({"A", "B", "C", "D"}, flights);
    RouteResults r = search(*tt, conditions("A", "D", 1, 600));
    EXPECT_EQ(r.result_count, 300);
    int highest = 0;
    for (int i = 1; i <= r.result_count; ++i)
        highest = std::max<int>(highest, r.route_results[i].legs[1].row);
    // Onward flights occupy rows 3 to 152. Reaching row 152 shows the scan of connections after
    // each first leg was never capped.
    EXPECT_EQ(highest, 152);
    // The same for third legs: one A-B, one B-C, 150 C-D.
    flights = {{1, 2, 600, 700}, {2, 3, 730, 800}};
    for (int i = 0; i < 150; ++i) flights.push_back({3, 4, 900 + i / 60 * 100 + i % 60, 1500});
    tt = make_timetable({"A", "B", "C", "D"}, flights);
    EXPECT_EQ(search(*tt, conditions("A", "D", 2, 600)).result_count, 150);
}

TEST(RouteSearch, EverythingFoundIsOrderedBeforeTheListIsCut) {
    std::vector<Flight> flights;
    // Departures fall between 06:00 and 06:16 and arrivals between 08:00 and 08:22, so every trip
    // takes at least 104 minutes.
    for (int i = 0; i < 1000; ++i) flights.push_back({1, 2, 600 + i % 17, 800 + i % 23});
    auto tt = make_timetable({"A", "B"}, flights);
    RouteResults r = search(*tt, conditions("A", "B"));
    EXPECT_EQ(r.result_count, 1000);
    // Exactly 1000 results fit the list, so no cut note is produced.
    EXPECT_EQ(list_cut_note(r), "");
    // A 1001st entry, the fastest of all, heads the list; the slowest one drops out of it.
    flights.push_back({1, 2, 500, 600});
    tt = make_timetable({"A", "B"}, flights);
    r = search(*tt, conditions("A", "B"));
    EXPECT_EQ(r.result_count, 1000);
    EXPECT_EQ(r.found_count, 1001);
    EXPECT_EQ(r.route_results[1].legs[0].row, 1001);
    // The note gives both the found count and the kept count, written with thousands separators.
    EXPECT_EQ(list_cut_note(r), "（1,001件中 上位1,000件）");
}

TEST(RouteSearch, NothingWithoutEditionOrKnownAirports) {
    const auto tt = make_timetable({"A", "B"}, {{1, 2, 800, 900}});
    SearchConditions c = conditions("A", "B");
    // One day past edition 2's last day, no edition applies: the edition is 0 and nothing is
    // searched.
    c.travel_date = tt->edition_valid_to[2] + 1;
    RouteResults r = search(*tt, c);
    EXPECT_EQ(r.result_count, 0);
    EXPECT_EQ(r.search_edition, 0);
    c.travel_date = tt->edition_valid_to[1] + 1;
    EXPECT_EQ(search(*tt, c).search_edition, 2);
    // An unknown destination and a destination equal to the origin both give empty lists.
    EXPECT_EQ(search(*tt, conditions("A", "Q")).result_count, 0);
    EXPECT_EQ(search(*tt, conditions("A", "A")).result_count, 0);
}

TEST(RouteSearch, ProgressEveryTwentyEntriesOfEachPhase) {
    class Recorder final : public Progress {
      public:
        std::vector<std::string> calls;
        void set_range(int lo, int hi) override {
            calls.push_back("range " + std::to_string(lo) + " " + std::to_string(hi));
        }
        // The recorder logs each call in order, so the expected list fixes the sequence of range,
        // value and yield calls.
        void set_value(int v) override { calls.push_back(std::to_string(v)); }
        void yield() override { calls.push_back("yield"); }
    };
    std::vector<Flight> flights;
    // Nothing goes on from B to C, so neither phase finds anything. The ranges 45 and 25 match the
    // number of flights in each direction. Values are reported at every 20th entry (20, 40), each
    // followed by a yield. No report comes at the end count.
    for (int i = 0; i < 45; ++i) flights.push_back({1, 2, 700, 800 + i});
    for (int i = 0; i < 25; ++i) flights.push_back({2, 1, 700, 800});
    const auto tt = make_timetable({"A", "B", "C"}, flights);
    Recorder p;
    // search_routes is called directly, so this check covers only the engine's calls.
    search_routes(*tt, conditions("A", "C"), &p);  // nothing found: both phases run
    EXPECT_EQ(p.calls, (std::vector<std::string>{"range 0 45", "20", "yield", "40", "yield", "range 0 25",
                                                 "20", "yield"}));
}

TEST(RouteSearch, SelectDataReadsTimesAndService) {
    const auto tt = make_timetable({"A", "B"}, {{1, 2, 805, 910}, {2, 1, 1000, 1100, JAL, false}});
    const LegTimes a = leg_times(*tt, 1, Weekday::monday, 1, 1, 1);
    // With rule 0, the shifted times equal the printed ones.
    EXPECT_EQ(a.shifted_departure, 805);
    EXPECT_EQ(a.shifted_arrival, 910);
    EXPECT_TRUE(a.runs);
    EXPECT_FALSE(leg_times(*tt, 1, Weekday::monday, 2, 1, 1).runs);
    // An empty entry returns departure 0 but still reports runs as true, so the service flag alone
    // does not mark it empty.
    const LegTimes none = leg_times(*tt, 1, Weekday::monday, 1, 2, 5);  // an empty entry
    EXPECT_EQ(none.shifted_departure, 0);
    EXPECT_TRUE(none.runs);
    EXPECT_EQ(find_search_edition(*tt, travel_day), 1);
    // travel_day + 30 is edition 1's last day, so +31 is the first day read from edition 2, and
    // +91 falls past both.
    EXPECT_EQ(find_search_edition(*tt, travel_day + 31), 2);
    EXPECT_EQ(find_search_edition(*tt, travel_day + 91), 0);
}

}  // namespace
}  // namespace quorvel
