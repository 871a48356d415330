// SPDX-License-Identifier: GPL-3.0-or-later
#include "fares/month_fares.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "common/text.hpp"
#include "fares/itinerary_price.hpp"
#include "timetable/timetable_reader.hpp"

namespace quorvel {
namespace {

std::unique_ptr<Timetable> sample() {
    auto loaded = load_timetable_file(std::filesystem::path(QUORVEL_BIN_DIR) / "timedata.dat");
    return loaded.ok() ? std::move(loaded).value() : nullptr;
}

// Random months and conditions over the sample: each day gives the count of the list of that day
// with every combination, and the lowest fare of its rows, read in the journey-time order the list
// opens in. The program's timetable, validated by an earlier search, keeps its rewrite throughout.
TEST(MonthFares, EachDayAgreesWithTheListOfThatDay) {
    const std::unique_ptr<Timetable> app_tt = sample(), oracle_tt = sample();
    ASSERT_TRUE(app_tt && oracle_tt) << "the sample_data target builds it";
    // A designator the engine does not know leaves some days with itineraries but no price.
    for (Timetable* tt : {app_tt.get(), oracle_tt.get()})
        for (std::size_t i = 1; i <= static_cast<std::size_t>(tt->company_count); ++i)
            if (trim(tt->company_code[i]) == "JAS") tt->company_code[i] = "XYZ";
    const DayNumber today = day_number(2027, 1, 10);
    const std::vector<HolidayDate> holidays{{1, 1}, {2, 11}};
    std::mt19937 rng(22);
    // Pairs with a direct flight, so that most days find something.
    std::uniform_int_distribution<int> segment(1, app_tt->segment_count);
    // One validation per timetable, kept for the run as the program keeps it.
    DateValidation app_validation, oracle_validation;
    int days_compared = 0, priced_days = 0, unpriced_days = 0;
    for (int n = 0; n < 40 && days_compared < 120; ++n) {
        SearchConditions form;
        const auto pair = static_cast<std::size_t>(segment(rng));
        form.from_airport = app_tt->segment_from[pair];
        form.to_airport = app_tt->segment_to[pair];
        form.departure_from = 500 + 100 * std::uniform_int_distribution<int>(0, 6)(rng);
        form.departure_to = std::min(2359, form.departure_from + 1000);
        form.arrival_from = 600, form.arrival_to = 2359;
        form.max_wait = std::uniform_int_distribution<int>(30, 240)(rng);
        form.connection_count = std::uniform_int_distribution<int>(0, 2)(rng);
        form.one_result_per_flight = true;  // the calendar counts every combination all the same
        const int month = std::uniform_int_distribution<int>(1, 3)(rng);

        // The program has just listed a search: its edition holds that date's times.
        SearchConditions listed = day_fare_conditions(form, today + 3);
        const PricedFlightSearch open_list =
            run_priced_search(*app_tt, app_validation, listed, today, holidays);
        const auto times_before = app_tt->flight_departure;
        const auto rules_before = app_tt->flight_weekday_rule;

        const std::vector<DayFare> days =
            month_fares(*app_tt, app_validation, 2027, month, form, today, holidays);
        ASSERT_EQ(days.size(), static_cast<std::size_t>(days_in_month(2027, month)));
        EXPECT_TRUE(app_tt->flight_departure == times_before && app_tt->flight_weekday_rule == rules_before);

        for (int pick = 0; pick < 4; ++pick) {
            const DayFare& day = days[std::uniform_int_distribution<std::size_t>(0, days.size() - 1)(rng)];
            const std::string where =
                form.from_airport + "→" + form.to_airport + " " + format_date(day.date) + " dep " +
                std::to_string(form.departure_from) + "-" + std::to_string(form.departure_to) + " wait " +
                std::to_string(form.max_wait) + " connections " + std::to_string(form.connection_count);
            ASSERT_EQ(day.searched, day.date >= today) << where;
            if (!day.searched) {
                EXPECT_EQ(day.found, 0);
                EXPECT_FALSE(day.lowest);
                continue;
            }
            SearchConditions c = day_fare_conditions(form, day.date);
            c.result_order = ResultOrder::duration;
            PricedFlightSearch s = run_priced_search(*oracle_tt, oracle_validation, c, today, holidays);
            ASSERT_EQ(day.found, s.search.routes.found_count) << where;
            if (s.search.routes.found_count > max_route_results) continue;  // the list holds only part
            std::optional<std::int32_t> lowest;
            for (const ListedItinerary& row : s.search.list.rows) {
                const ItineraryPrice price = s.pricer.price(row);
                if (price.priced && (!lowest || price.lowest < *lowest)) lowest = price.lowest;
            }
            EXPECT_EQ(day.lowest, lowest) << where;
            ++days_compared;
            if (day.found > 0) ++(lowest ? priced_days : unpriced_days);
        }
    }
    EXPECT_GE(days_compared, 60);
    EXPECT_GE(priced_days, 60);
    EXPECT_GE(unpriced_days, 1);
}

}  // namespace
}  // namespace quorvel
