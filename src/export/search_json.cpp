// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/search_json.hpp"

#include <cstddef>

#include <nlohmann/json.hpp>

#include "common/day_number.hpp"
#include "common/format.hpp"
#include "common/text.hpp"

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Both ends of the window go through format_hhmm and are joined by a hyphen, as in "HH:MM-HH:MM".
std::string time_window(int from, int to) { return format_hhmm(from) + "-" + format_hhmm(to); }

Json conditions_json(const SearchConditions& c) {
    Json j;
    j["from"] = trim(c.from_airport);
    j["to"] = trim(c.to_airport);
    j["date"] = format_date(c.travel_date);
    j["departure"] = time_window(c.departure_from, c.departure_to);
    j["arrival"] = time_window(c.arrival_from, c.arrival_to);
    // The wait and connection count are written as the numbers stored in the conditions.
    j["wait"] = c.max_wait;
    j["connections"] = c.connection_count;
    // The one-result-per-flight flag is written as 1 or 0 rather than as a JSON boolean.
    j["combination"] = c.one_result_per_flight ? 1 : 0;
    // The order word is the one the CLI's --order takes, so the conditions can be replayed.
    j["order"] = result_order_word(c.result_order);
    return j;
}

// Amounts of a leg or an itinerary; null in every field without a price.
Json amount(bool priced, std::int32_t yen) { return priced ? Json(yen) : Json(nullptr); }

Json leg_json(const ListedLeg& leg, const LegPrice& price) {
    Json j;
    j["company"] = trim(leg.company_code);
    j["flight"] = leg.flight_number;
    j["aircraft"] = trim(leg.aircraft);
    j["from"] = trim(leg.from_name);
    j["to"] = trim(leg.to_name);
    j["departure"] = format_hhmm(leg.dep_time);
    // The arrival time goes through format_hhmm even when it is 0, whereas the CSV leaves that
    // cell empty.
    j["arrival"] = format_hhmm(leg.arr_time);
    Json fare;
    fare["lowest"] = amount(price.priced, price.lowest);
    // The fare kind's caption is present only with a price; otherwise it is null like the amounts.
    fare["kind"] = price.priced ? Json(std::string(fare_caption(price.kind))) : Json(nullptr);
    fare["adult"] = amount(price.priced, price.adult);
    j["fare"] = std::move(fare);
    return j;
}

Json itinerary_json(const ListedItinerary& row, const ItineraryPrice& price) {
    Json j;
    j["minutes"] = row.minutes;
    j["connections"] = row.leg_count - 1;
    Json legs = Json::array();
    // The number of legs written comes from price.legs.size(), not from leg_count. row.legs must
    // hold an entry for each priced leg.
    for (std::size_t n = 0; n < price.legs.size(); ++n) legs.push_back(leg_json(row.legs[n], price.legs[n]));
    j["legs"] = std::move(legs);
    // The itinerary's total lowest and adult fares follow its legs.
    j["fare"] =
        Json{{"lowest", amount(price.priced, price.lowest)}, {"adult", amount(price.priced, price.adult)}};
    return j;
}

}  // namespace

std::string_view result_order_word(ResultOrder order) {
    // Any order not named in the switch, duration included, ends up at the final return and gives
    // "duration".
    switch (order) {
        case ResultOrder::departure:
            return "departure";
        case ResultOrder::arrival:
            return "arrival";
        case ResultOrder::fare:
            return "fare";
        case ResultOrder::duration:
            break;
    }
    return "duration";
}

std::string search_json(const FlightSearchResult& search, ItineraryPricer& pricer) {
    Json doc;
    doc["conditions"] = conditions_json(search.conditions);
    // The found count is the search's count of itineraries, taken from search.routes.
    doc["found"] = search.routes.found_count;
    Json rows = Json::array();
    // Each listed row is priced once, in the list's order.
    for (const ListedItinerary& row : search.list.rows)
        rows.push_back(itinerary_json(row, pricer.price(row)));
    doc["itineraries"] = std::move(rows);
    return doc.dump(2) + "\n";
}

}  // namespace quorvel
