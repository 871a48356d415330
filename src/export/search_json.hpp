// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "fares/itinerary_price.hpp"
#include "search/flight_search.hpp"

namespace quorvel {

// The word quorvel-cli's --order takes for an order: "departure", "arrival", "duration", "fare".
std::string_view result_order_word(ResultOrder order);

// One JSON document of a search: its conditions, how many itineraries it found, and every listed
// itinerary with its legs and lowest fares, in the list's order (docs/search-json.md).
std::string search_json(const FlightSearchResult& search, ItineraryPricer& pricer);

}  // namespace quorvel
