// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/day_number.hpp"
#include "fares/itinerary_price.hpp"
#include "search/flight_search.hpp"
#include "search/result_list.hpp"

namespace quorvel {

struct Timetable;

// A leg's flight as the list and the report name it: company code and four-digit number, "JAL0201".
std::string flight_designator(const ListedLeg& leg);

// A leg's lowest fare with its kind, "前売28 21,000円"; empty when the leg has no price.
std::string leg_fare_text(const LegPrice& price);

// An itinerary as plain text to paste into a mail or a chat: the travel date, the report's lines of
// the itinerary (one a leg), and its fare, each line ended by a line feed.
std::string itinerary_text(const Timetable& tt, int edition, DayNumber travel_date,
                           const ListedItinerary& row, const ItineraryPrice& price);
// The text of a search's listed itinerary `index` (from 0, below the list's size): what the result list
// copies.
std::string listed_itinerary_text(const Timetable& tt, const FlightSearchResult& search, std::size_t index,
                                  ItineraryPricer& pricer);

// The name the save dialogs suggest for a search's files: "20270115_札幌-鹿児島.ics".
std::string export_file_name(const SearchConditions& conditions, std::string_view extension);

}  // namespace quorvel
