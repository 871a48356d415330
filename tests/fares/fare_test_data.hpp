// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "common/day_number.hpp"
#include "fares/fare_engine.hpp"
#include "timetable/timetable.hpp"

namespace quorvel::testing {

// Converts a signed record number into a container index. Each add_ method below increments its
// count first and writes at the new value, so records follow on from any existing ones at count +
// 1.
inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// A timetable with fare, discount and period records written in code.
struct FareData {
    // Each FareData owns its own timetable, so two tests that each build one never share records.
    std::unique_ptr<Timetable> tt = std::make_unique<Timetable>();

    // Adds a fare record to table t and returns its index. Airports are stored as the reader
    // leaves them, Tokyo and Osaka already folded to the city.
    int add_fare(int t, const std::string& company, const std::string& from, const std::string& to, int a1,
                 int a2 = 0, int a3 = 0, int kind = 0) {
        // Because of the pre-increment, the count always equals the highest index written. Three
        // fares added to a table end up at indices 1, 2 and 3, and the third call returns 3.
        const int i = ++tt->fare_count[ix(t)];
        tt->fare_company[ix(t)][ix(i)] = company;
        tt->fare_from[ix(t)][ix(i)] = from;
        tt->fare_to[ix(t)][ix(i)] = to;
        tt->fare_amount1[ix(t)][ix(i)] = a1;
        tt->fare_amount2[ix(t)][ix(i)] = a2;
        tt->fare_amount3[ix(t)][ix(i)] = a3;
        tt->fare_kind[ix(t)][ix(i)] = static_cast<std::int16_t>(kind);
        return i;
    }
    // Grid column j on ordinary (m = 1) and peak (m = 2) days = 1000 j + 100 m, busy-season fare 5000.
    void standard_grid(int t, int i) {
        // Fills columns 1 to 4 for both day types. For example, column 3 on peak days (m = 2) gets
        // 1000 × 3 + 100 × 2 = 3200.
        for (int j = 1; j <= 4; ++j)
            for (int m = 1; m <= 2; ++m) tt->fare_grid[ix(t)][ix(j)][ix(m)][ix(i)] = 1000 * j + 100 * m;
        // Column 5 gets only its m = 1 entry, 5000. Its m = 2 entry is left as it was.
        tt->fare_grid[ix(t)][5][1][ix(i)] = 5000;
    }
    // Discount records form a single list shared by the whole timetable, not one list per fare
    // table. The flight and rule arguments are narrowed to 16 bits when stored.
    int add_discount(const std::string& company, const std::string& from, const std::string& to, int flight,
                     int fare, int second_fare, DayNumber valid_from, DayNumber valid_to,
                     int ordinary_rule = 1, int busy_rule = 1, int off_peak_rule = 1) {
        const int i = ++tt->discount_count;
        tt->discount_company[ix(i)] = company;
        tt->discount_from[ix(i)] = from;
        tt->discount_to[ix(i)] = to;
        tt->discount_flight[ix(i)] = static_cast<std::int16_t>(flight);
        tt->discount_fare[ix(i)] = fare;
        tt->discount_fare2[ix(i)] = second_fare;
        tt->discount_valid_from[ix(i)] = valid_from;
        tt->discount_valid_to[ix(i)] = valid_to;
        tt->discount_ordinary_rule[ix(i)] = static_cast<std::int16_t>(ordinary_rule);
        tt->discount_busy_rule[ix(i)] = static_cast<std::int16_t>(busy_rule);
        tt->discount_off_peak_rule[ix(i)] = static_cast<std::int16_t>(off_peak_rule);
        return i;
    }
    // Unlike the other add_ methods, this one returns nothing, so a test cannot refer back to a
    // period by its index.
    void add_period(DayNumber from, DayNumber to, int season) {
        const int i = ++tt->period_count;
        tt->period_from[ix(i)] = from;
        tt->period_to[ix(i)] = to;
        tt->period_value[ix(i)] = static_cast<std::int16_t>(season);
    }
    int add_company(const std::string& code, const std::string& name) {
        const int m = ++tt->company_count;
        tt->company_code[ix(m)] = code;
        tt->company_name[ix(m)] = name;
        return m;
    }
};

// The flight defaults to 123. Any FareRequest field not set here keeps its default.
inline FareRequest make_request(const std::string& company, const std::string& from, const std::string& to,
                                DayNumber date, DayNumber today, int flight = 123) {
    FareRequest r;
    r.company = company;
    r.from = from;
    r.to = to;
    r.travel_date = date;
    r.today = today;
    r.flight_no = flight;
    return r;
}

}  // namespace quorvel::testing
