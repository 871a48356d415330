// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "search/result_list.hpp"
#include "search/search_types.hpp"

namespace quorvel {

// The key by which an order of the time lists an itinerary, from its first departure and last
// arrival (HHMM), its minutes and connections: the time of the order first, then the minutes plus
// the connections. The fare order falls back on the journey-time key.
std::int32_t order_key(ResultOrder order, int trip_start, int trip_end, int minutes, int connections);
// The same for a listed itinerary, so that a list re-ordered by hand agrees with a search.
std::int32_t order_key(ResultOrder order, const ListedItinerary& row);

}  // namespace quorvel
