// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/day_number.hpp"

namespace quorvel {

// The order of the result list, by first departure, last arrival or journey time (each time the
// key, then the minutes plus the connections), or by lowest fare (then as by journey time).
enum class ResultOrder : std::uint8_t { departure, arrival, duration, fare };
// The settings file keeps it as a digit: 1 departure, 2 arrival, 4 fare, anything else journey time.
constexpr ResultOrder result_order_of_digit(int digit) {
    switch (digit) {
        case 1:
            return ResultOrder::departure;
        case 2:
            return ResultOrder::arrival;
        case 4:
            return ResultOrder::fare;
        default:
            return ResultOrder::duration;
    }
}
constexpr int digit_of_result_order(ResultOrder order) {
    switch (order) {
        case ResultOrder::departure:
            return 1;
        case ResultOrder::arrival:
            return 2;
        case ResultOrder::fare:
            return 4;
        case ResultOrder::duration:
            break;
    }
    return 3;
}

// The condition values of a flight search, as the search form's checks leave them.
struct SearchConditions {
    std::string from_airport;
    std::string to_airport;
    int departure_from = 0;  // departure window, HHMM, inclusive
    int departure_to = 0;
    int arrival_from = 0;  // arrival window, HHMM, inclusive
    int arrival_to = 0;
    int max_wait = 0;                    // longest wait at a connection, minutes
    int connection_count = 0;            // connections allowed: 0, 1 or 2
    bool one_result_per_flight = false;  // only the first itinerary of each first flight
    DayNumber travel_date = 0;
    int travel_year = 0, travel_month = 0, travel_day = 0;
    std::optional<Weekday> travel_weekday;  // the travel date's when not given
    ResultOrder result_order = ResultOrder::duration;
    bool for_seat_enquiry = false;  // the search serves a seat enquiry: direct flights only

    Weekday weekday_of_travel() const { return travel_weekday ? *travel_weekday : weekday(travel_date); }
    // Travels on `date`: its day number, year, month, day and weekday.
    void travel_on(DayNumber date) {
        const CivilDate d = civil_date(date);
        travel_date = date;
        travel_year = d.year;
        travel_month = d.month;
        travel_day = d.day;
        travel_weekday = weekday(date);
    }
};

// A leg of an itinerary: an entry of a direction table of the route index of the edition searched,
// seen from the position it leaves. Row 0 is no leg.
struct RouteLeg {
    std::int16_t row = 0, dir = 0, pos = 0;
    bool operator==(const RouteLeg&) const = default;
};

// One itinerary found by the route search; legs 2 and 3 have row 0 when it has fewer connections.
struct RouteResult {
    std::array<RouteLeg, 3> legs{};
    std::int32_t sort_key = 0;
    std::int16_t minutes = 0;
    bool operator==(const RouteResult&) const = default;
};

// The list keeps the first 1000 itineraries of the search's order.
inline constexpr int max_route_results = 1000;
// The search stops collecting beyond this many itineraries, so a pathological timetable cannot
// exhaust memory; the list then says that it was cut short.
inline constexpr int max_found_itineraries = 100'000;

// The ordered results of one search (slots 1..result_count are used).
struct RouteResults {
    std::array<RouteResult, max_route_results + 1> route_results{};
    int result_count = 0;
    int search_edition = 0;  // 0 when no edition covers the travel date
    // Itineraries left after the one-per-first-flight rule, before the cut to max_route_results.
    int found_count = 0;
    // True when the search stopped at max_found_itineraries: found_count is then only a lower bound.
    bool stopped_at_bound = false;
};

}  // namespace quorvel
