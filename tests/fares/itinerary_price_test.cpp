// SPDX-License-Identifier: GPL-3.0-or-later
#include "fares/itinerary_price.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "search/date_validation.hpp"
#include "search/order_key.hpp"
#include "search/route_search.hpp"
#include "timetable/airport_cities.hpp"
#include "timetable/timetable_reader.hpp"

namespace quorvel {
namespace {

// Stores each listed kind's amount at fare_row_number minus one, so a kind on sheet row 1 lands at
// index 0. Kinds not listed keep whatever LegFares starts with.
LegFares leg_fares(EngineCompany company, std::initializer_list<std::pair<FareKind, std::int32_t>> amounts) {
    LegFares f;
    f.engine_company = company;
    for (const auto& [kind, yen] : amounts)
        f.fares[static_cast<std::size_t>(fare_row_number(kind) - 1)] = yen;
    return f;
}

// The lowest counted row names the fare, while adult always reports the adult one-way amount. Here
// advance_21 at 15000 wins even though four rows below it are cheaper.
TEST(LowestLegFare, OnlyTheOneWayRowsAnyAdultMayBuyCount) {
    // Coupon, eligibility, island and return rows below every one-way fare are passed over.
    const LegPrice p = lowest_leg_fare(leg_fares(EngineCompany::jal, {{FareKind::adult_one_way, 20000},
                                                                      {FareKind::advance_21, 15000},
                                                                      {FareKind::coupon_4, 9000},
                                                                      {FareKind::single_posting, 8000},
                                                                      {FareKind::special_or_island, 7000},
                                                                      {FareKind::day_return, 6000}}));
    EXPECT_TRUE(p.priced);
    EXPECT_EQ(p.lowest, 15000);
    EXPECT_EQ(p.kind, FareKind::advance_21);
    EXPECT_EQ(p.adult, 20000);

    // ｽｰﾊﾟｰ早割り counts at ANA but is a sale-day discount at JAS and JAC.
    for (const EngineCompany c : {EngineCompany::ana, EngineCompany::jas, EngineCompany::jac}) {
        const LegPrice q = lowest_leg_fare(leg_fares(c, {{FareKind::adult_one_way, 20000},
                                                         {FareKind::super_early, 10000},
                                                         {FareKind::special_sale, 12000}}));
        // With the same column (10000 and 12000), only the first company in the list picks
        // super_early. The other two pick the 12000 special_sale row, so super_early is not
        // counted for them.
        EXPECT_EQ(q.kind, c == EngineCompany::ana ? FareKind::super_early : FareKind::special_sale)
            << engine_company_code(c);
    }

    // Of equal amounts the upper row names the fare.
    EXPECT_EQ(lowest_leg_fare(leg_fares(EngineCompany::ana, {{FareKind::adult_one_way, 20000},
                                                             {FareKind::special_sale, 14000},
                                                             {FareKind::advance_14, 14000}}))
                  .kind,
              FareKind::advance_14);

    // Without an adult one-way fare the leg has no price, whatever else its column holds.
    const LegPrice none = lowest_leg_fare(leg_fares(EngineCompany::jal, {{FareKind::advance_28, 9000}}));
    // The 9000 fare is ignored entirely: the leg is unpriced and its lowest stays 0.
    EXPECT_FALSE(none.priced);
    EXPECT_EQ(none.lowest, 0);
}

// The sample data, searched between random airports on random dates.
class SamplePrices : public ::testing::Test {
  protected:
    // Loads the sample timetable built beside the test binary. If the load fails, the ASSERT
    // leaves SetUp with a fatal failure, and gtest then does not run the test body.
    void SetUp() override {
        auto loaded = load_timetable_file(std::filesystem::path(QUORVEL_BIN_DIR) / "timedata.dat");
        ASSERT_TRUE(loaded.ok()) << "the sample_data target builds it";
        tt_ = std::move(loaded).value();
    }
    SearchConditions random_conditions(std::mt19937& rng, ResultOrder order) const {
        // Both ends are drawn independently from 1 to airport_count, so from and to can be the
        // same airport.
        std::uniform_int_distribution<int> airport(1, tt_->airport_count);
        SearchConditions c;
        c.from_airport = tt_->airport_name[static_cast<std::size_t>(airport(rng))];
        c.to_airport = tt_->airport_name[static_cast<std::size_t>(airport(rng))];
        // The comma operator lets these four assignments share one statement. This window is wider
        // than the one the city test sets below.
        c.departure_from = 500, c.departure_to = 2359, c.arrival_from = 600, c.arrival_to = 2359;
        c.max_wait = 180;
        c.connection_count = std::uniform_int_distribution<int>(0, 2)(rng);
        c.one_result_per_flight = rng() % 2 == 0;
        // The travel date is 0 to 90 days after today. The weekday is derived from that date, so
        // the two always agree.
        c.travel_date = today + std::uniform_int_distribution<int>(0, 90)(rng);
        c.travel_weekday = weekday(c.travel_date);
        c.result_order = order;
        return c;
    }
    // The sample prices every flight; a designator the engine does not know leaves some unpriced.
    bool unprice_jas() {
        // Returns whether anything was renamed. Callers assert on it, because without a renamed
        // designator the unpriced case would never occur.
        bool renamed = false;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(tt_->company_count); ++i)
            if (trim(tt_->company_code[i]) == "JAS") tt_->company_code[i] = "XYZ", renamed = true;
        return renamed;
    }
    PricedFlightSearch search(const SearchConditions& c) {
        // A fresh DateValidation is made for every call, so no validation state carries over from
        // one search to the next here.
        DateValidation validation;
        return run_priced_search(*tt_, validation, c, today, holidays);
    }
    // A fixed today and a fixed holiday list keep the seeded runs reproducible.
    const DayNumber today = day_number(2027, 1, 10);
    const std::vector<HolidayDate> holidays{{1, 1}, {2, 11}, {3, 21}};
    std::unique_ptr<Timetable> tt_;
};

// The amount a fare sheet cell shows, 0 for "******".
std::int32_t shown(std::string cell) {
    // Any asterisk anywhere in the cell makes it 0. Otherwise commas are stripped, so "12,300"
    // becomes "12300" and leading_number reads 12300.
    if (cell.find('*') != std::string::npos) return 0;
    std::erase(cell, ',');
    return static_cast<std::int32_t>(leading_number(cell));
}

TEST_F(SamplePrices, EveryLegPricesAsItsFareSheetShowsIt) {
    ASSERT_TRUE(unprice_jas());
    std::mt19937 rng(21);
    int compared_legs = 0, unpriced = 0;
    // Stops after 2000 searches, or earlier once both targets are met: 400 legs compared and 5
    // unpriced rows.
    for (int n = 0; n < 2000 && (compared_legs < 400 || unpriced < 5); ++n) {
        const SearchConditions c = random_conditions(rng, ResultOrder::duration);
        PricedFlightSearch s = search(c);
        const int rows = static_cast<int>(s.search.list.rows.size());
        // At most 8 rows are drawn per search, with replacement, so the same row can be checked
        // twice.
        for (int pick = 0; pick < std::min(rows, 8); ++pick) {
            const int row = std::uniform_int_distribution<int>(1, rows)(rng);
            const ItineraryPrice price =
                s.pricer.price(s.search.list.rows[static_cast<std::size_t>(row - 1)]);
            // Builds the fare sheet separately from the same search result and row, giving a
            // second derivation of the same price.
            const RowFareSheet sheet = fare_sheet_for_row(*tt_, s.search, row, today, holidays);
            const std::string where = c.from_airport + "→" + c.to_airport + " row " + std::to_string(row);
            // ASSERT rather than EXPECT, because everything that follows assumes both sides agree
            // on whether the row is priced.
            ASSERT_EQ(price.priced, sheet.fares.priced) << where;
            if (!price.priced) {
                ++unpriced;
                EXPECT_EQ(price.lowest, 0) << where;
                continue;
            }
            // The sums are built from sheet values, so the itinerary's totals are checked as sums
            // of the per-leg amounts.
            std::int32_t lowest_sum = 0, adult_sum = 0;
            for (std::size_t k = 1; k <= price.legs.size(); ++k) {
                // Read the rule off the sheet's texts: rows 1, 2 (not at JAS or JAC), 3 to 5, 9.
                const std::string company =
                    trim(tt_->company_code[static_cast<std::size_t>(sheet.view.col_company[k])]);
                std::int32_t lowest = 0;
                int lowest_row = 0;
                for (const int r : {1, 2, 3, 4, 5, 9}) {
                    // Row 2 is skipped for the two designators named here, matching the sale-day
                    // rule shown in the LowestLegFare test.
                    if (r == 2 && (company == "JAS" || company == "JAC")) continue;
                    const std::int32_t yen = shown(sheet.view.cells[static_cast<std::size_t>(r)][k]);
                    // Cells showing 0 are ignored. The strict < keeps the upper row on ties: if
                    // rows 2 and 4 both show 14000, row 2 names the fare.
                    if (yen != 0 && (lowest == 0 || yen < lowest)) lowest = yen, lowest_row = r;
                }
                const LegPrice& leg = price.legs[k - 1];
                EXPECT_EQ(leg.lowest, lowest) << where << " leg " << k;
                EXPECT_EQ(fare_caption(leg.kind), sheet.view.cells[static_cast<std::size_t>(lowest_row)][0])
                    << where;
                // The adult fare is always read from row 1, whichever row turned out lowest.
                EXPECT_EQ(leg.adult, shown(sheet.view.cells[1][k])) << where << " leg " << k;
                lowest_sum += lowest;
                adult_sum += leg.adult;
                ++compared_legs;
            }
            EXPECT_EQ(price.lowest, lowest_sum) << where;
            EXPECT_EQ(price.adult, adult_sum) << where;
        }
    }
    // The sample must exercise both outcomes and many legs for the comparison to mean something.
    EXPECT_GE(compared_legs, 400);
    EXPECT_GE(unpriced, 5);
}

TEST_F(SamplePrices, EachOrderListsByTheKeyTheRowsGiveAgain) {
    ASSERT_TRUE(unprice_jas());
    std::mt19937 rng(4);
    int searches_with_rows = 0, lists_ending_unpriced = 0;
    for (int n = 0; n < 2000 && searches_with_rows < 30; ++n) {
        SearchConditions c = random_conditions(rng, ResultOrder::fare);
        PricedFlightSearch by_fare = search(c);
        const auto& rows = by_fare.search.list.rows;
        // Searches with no rows are skipped and do not count toward the 30.
        if (rows.empty()) continue;
        ++searches_with_rows;
        // Cheapest first, unpriced last, then by journey time: what a re-ordered list uses.
        std::vector<FareOrderKey> keys;
        // Rebuilds each row's key from a fresh price. is_sorted then checks that the listed order
        // never runs against FareOrderKey's ordering.
        for (const ListedItinerary& row : rows)
            keys.push_back(fare_order_key(by_fare.pricer.price(row), row));
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << c.from_airport << "→" << c.to_airport;
        // An unpriced row sorts last, so looking only at the final key is enough to count lists
        // that contain one.
        lists_ending_unpriced += keys.back().unpriced ? 1 : 0;

        for (const ResultOrder order :
             {ResultOrder::departure, ResultOrder::arrival, ResultOrder::duration}) {
            // The same conditions are reused with only the order changed, so found_count must
            // match the fare-ordered search.
            c.result_order = order;
            const PricedFlightSearch s = search(c);
            // The same itineraries are found whatever the order; only their sequence differs.
            EXPECT_EQ(s.search.routes.found_count, by_fare.search.routes.found_count);
            std::vector<std::int32_t> times;
            // is_sorted accepts equal neighbours, so itineraries with the same time may appear in
            // either sequence.
            for (const ListedItinerary& row : s.search.list.rows) times.push_back(order_key(order, row));
            EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << result_order_name(order);
        }
    }
    EXPECT_EQ(searches_with_rows, 30);
    EXPECT_GT(lists_ending_unpriced, 0);
}

// An itinerary by its flights, the same whichever search listed it.
std::string flights_of(const ListedItinerary& row) {
    // Builds the first leg's from_name followed by each flight number. A two-leg itinerary on
    // flights 101 and 205 gives that name plus " 101 205". The row must have at least one leg.
    std::string key = row.legs[0].from_name;
    for (int n = 0; n < row.leg_count; ++n)
        key += " " + std::to_string(row.legs[static_cast<std::size_t>(n)].flight);
    return key;
}

TEST_F(SamplePrices, ACitySearchListsTheUnionOfItsMembersSearchesInItsOrder) {
    const auto names = airport_table_names(*tt_);
    std::vector<std::string> cities;
    for (const std::string& name : names)
        if (!city_members(names, name).empty()) cities.push_back(name);
    ASSERT_EQ(cities.size(), 2u);  // 東京 and 大阪 in the sample
    std::mt19937 rng(22);
    int compared = 0, one_per_flight = 0;
    for (int n = 0; n < 600 && (compared < 60 || one_per_flight < 10); ++n) {
        // Draws the order from the first four ResultOrder values.
        const auto order = static_cast<ResultOrder>(rng() % 4);
        SearchConditions c = random_conditions(rng, order);
        (rng() % 2 == 0 ? c.from_airport : c.to_airport) = cities[rng() % cities.size()];
        // Skips pairs whose two names share an airport.
        if (share_an_airport(names, c.from_airport, c.to_airport)) continue;
        // The window starts on an hour from 500 to 1600 and spans 1 to 7 hours, for example 900 to
        // 1400.
        c.departure_from = std::uniform_int_distribution<int>(5, 16)(rng) * 100;
        c.departure_to = c.departure_from + std::uniform_int_distribution<int>(1, 7)(rng) * 100;
        PricedFlightSearch city = search(c);
        const auto key_of = [&](const ListedItinerary& row) {
            // Outside the fare order, every key gets false and 0 as its first two members, so only
            // order_key decides between rows.
            return order == ResultOrder::fare ? fare_order_key(city.pricer.price(row), row)
                                              : FareOrderKey{false, 0, order_key(order, row)};
        };
        const auto first_of = [](const ListedItinerary& row) {
            return FirstFlight{row.legs[0].flight_number, row.legs[0].company_text};
        };

        // The members' searches, every itinerary without the one-per-first-flight rule.
        std::vector<ListedItinerary> members;
        int member_found = 0;
        for (const int from : airports_named(names, c.from_airport)) {
            for (const int to : airports_named(names, c.to_airport)) {
                SearchConditions m = c;
                // airports_named returns numbers counted from 1, while names is indexed from 0.
                m.from_airport = names[static_cast<std::size_t>(from - 1)];
                m.to_airport = names[static_cast<std::size_t>(to - 1)];
                // The member searches drop the one-per-first-flight rule, so best_of_first can
                // work out which itinerary the city search should keep.
                m.one_result_per_flight = false;
                const FlightSearchResult r = search(m).search;
                member_found += r.routes.found_count;
                members.insert(members.end(), r.list.rows.begin(), r.list.rows.end());
            }
        }
        const std::string where = c.from_airport + "→" + c.to_airport + " " +
                                  std::string(result_order_name(order)) +
                                  (c.one_result_per_flight ? " 1便" : "");
        const auto& rows = city.search.list.rows;
        std::vector<FareOrderKey> keys;
        std::set<std::string> listed;
        std::set<FirstFlight> firsts;
        for (const ListedItinerary& row : rows) {
            keys.push_back(key_of(row));
            listed.insert(flights_of(row));
            firsts.insert(first_of(row));
        }
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << where;
        // The set's size matches the row count only if no two listed rows have the same flights.
        EXPECT_EQ(listed.size(), rows.size()) << where;

        std::set<std::string> member_set;
        std::map<FirstFlight, FareOrderKey> best_of_first;
        for (const ListedItinerary& row : members) {
            member_set.insert(flights_of(row));
            // try_emplace stores the first key seen for a first flight, and the next line lowers
            // it. Each first flight therefore maps to its smallest key across all member
            // itineraries.
            const auto at = best_of_first.try_emplace(first_of(row), key_of(row)).first;
            at->second = std::min(at->second, key_of(row));
        }
        if (c.one_result_per_flight) {
            // One itinerary for each first flight: the first of its itineraries in the list's order.
            ++one_per_flight;
            EXPECT_EQ(city.search.routes.found_count, static_cast<int>(best_of_first.size())) << where;
            EXPECT_EQ(firsts.size(), rows.size()) << where;
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(keys[i], best_of_first.at(first_of(rows[i]))) << where;
        } else {
            EXPECT_EQ(city.search.routes.found_count, member_found) << where;
        }
        // std::includes requires both ranges to be sorted, and std::set keeps them sorted.
        EXPECT_TRUE(std::includes(member_set.begin(), member_set.end(), listed.begin(), listed.end()))
            << where;
        // No city search of the sample finds more than a list holds: the cut is a single search's.
        ASSERT_LE(city.search.routes.found_count, max_route_results) << where;
        // Every found itinerary is listed. This holds because the assert just above keeps
        // found_count within max_route_results.
        EXPECT_EQ(static_cast<int>(rows.size()), city.search.routes.found_count) << where;
        if (!c.one_result_per_flight) {
            // Without the rule, the city lists exactly the union of the member searches, with
            // nothing missing.
            EXPECT_EQ(listed, member_set) << where;
        }
        ++compared;
    }
    EXPECT_GE(compared, 60);
    EXPECT_GE(one_per_flight, 10);
}

// Checks that digits round-trip for all four orders, that fare is digit 4, and that digit 0 reads
// as duration.
TEST(ResultOrderDigits, FareIsFourAndTheOthersReadAsBefore) {
    for (const ResultOrder o :
         {ResultOrder::departure, ResultOrder::arrival, ResultOrder::duration, ResultOrder::fare})
        EXPECT_EQ(result_order_of_digit(digit_of_result_order(o)), o);
    EXPECT_EQ(digit_of_result_order(ResultOrder::fare), 4);
    EXPECT_EQ(result_order_of_digit(0), ResultOrder::duration);
    EXPECT_EQ(result_order_name(ResultOrder::fare), "運賃順");
}

}  // namespace
}  // namespace quorvel
