// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "common/day_number.hpp"
#include "fares/itinerary_price.hpp"
#include "search/flight_search.hpp"
#include "search/result_list.hpp"

namespace quorvel {

struct Timetable;

// The moment a listed time of the travel date stands for, in UTC. Japan keeps one zone without
// daylight saving (UTC+9); a time from 24:00 on, or below 0, which a date's shift can leave, falls
// on the next or the previous day.
UtcSeconds listed_time_utc(DayNumber travel_date, int hhmm);

// The calendar's identity of a leg: "20270115-JAL0201-HND-FUK@quorvel", the departure's date in
// Japan, the flight, and each airport by its first code in the airport table (its position there
// when it has none). The same flight on the same day is the same event whichever itinerary, or
// search, it was saved from, so that a calendar replaces it instead of adding it twice.
std::string leg_event_uid(const Timetable& tt, DayNumber travel_date, const ListedLeg& leg);

// An iCalendar file (RFC 5545) of one itinerary: an event per leg with its flight and airports,
// departure and arrival in UTC, the aircraft, the connection and the leg's lowest fare. libical
// writes it: CR LF, lines folded at 75 octets between whole characters, texts escaped.
// `stamp` is the moment of writing (DTSTAMP); `version` goes into the PRODID.
std::string itinerary_ics(const Timetable& tt, DayNumber travel_date, const ListedItinerary& row,
                          const ItineraryPrice& price, UtcSeconds stamp, std::string_view version);

// The file of a search's listed itinerary `index` (from 0, below the list's size), naming this program's
// version: what the result list saves and quorvel-cli search --format ics writes.
std::string listed_itinerary_ics(const Timetable& tt, const FlightSearchResult& search, std::size_t index,
                                 ItineraryPricer& pricer, UtcSeconds stamp);

}  // namespace quorvel
