// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/flight_search.hpp"

#include "common/progress.hpp"
#include "search/route_search.hpp"

namespace quorvel {

FlightSearchResult run_flight_search(Timetable& tt, DateValidation& validation,
                                     const SearchConditions& conditions, DayNumber today, Progress* progress,
                                     const LowestFareOf& lowest_fare) {
    FlightSearchResult result;
    result.conditions = conditions;
    // prepare_validation runs first because a seat enquiry checks its segment_found before any
    // flight is rewritten or searched.
    prepare_validation(tt, validation, conditions);
    // A refused enquiry returns the conditions with empty routes and an empty list, and it leaves
    // the timetable as it was.
    if (conditions.for_seat_enquiry && !validation.segment_found) {
        result.segment_found = false;
        return result;
    }
    // The route search reads the flights as apply_travel_date leaves them for this date, so these
    // two calls must keep this order.
    apply_travel_date(tt, validation, conditions, today, progress);
    result.routes = search_routes(tt, conditions, progress, lowest_fare);
    if (progress) progress->yield();
    // The list is built from the routes just found and the same copied conditions.
    result.list = list_results(tt, result.routes, conditions);
    return result;
}

}  // namespace quorvel
