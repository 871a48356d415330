// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/day_number.hpp"
#include "fares/fare_engine.hpp"
#include "fares/fare_index.hpp"
#include "fares/fare_sheet.hpp"
#include "search/flight_search.hpp"
#include "search/order_key.hpp"
#include "search/result_list.hpp"

namespace quorvel {

class Progress;
struct DateValidation;

// The cheapest ticket one adult can buy for one leg, read from the leg's column of the fare sheet.
struct LegPrice {
    bool priced = false;                      // the sheet's rule: its adult one-way fare is not 0
    std::int32_t lowest = 0;                  // 0 when not priced
    FareKind kind = FareKind::adult_one_way;  // the row of `lowest`; fare_caption() names it
    std::int32_t adult = 0;                   // 大人片道運賃
};

// An itinerary is priced when every leg is; legs are priced on their own, as the sheet does.
struct ItineraryPrice {
    bool priced = false;
    std::int32_t lowest = 0;  // the sum of the legs' lowest fares; 0 when not priced
    std::int32_t adult = 0;   // the sum of their adult one-way fares; 0 when not priced
    std::vector<LegPrice> legs;
};

// What the list's 最安運賃 column shows: the lowest fare ("15,900"), or "－" without a price.
std::string lowest_fare_text(const ItineraryPrice& price);
// Its tooltip: a line per leg (designator, kind and amount, "JTA0191 前売28 21,000", or
// "運賃表未登録"), then the adult total ("大人片道運賃 合計 37,000") when every leg is priced.
std::string lowest_fare_tooltip(const ItineraryPrice& price, const ListedItinerary& row);

// The lowest non-zero amount among the one-way rows anyone may buy today: 大人片道運賃, ｽｰﾊﾟｰ早割り
// (a sale-day discount at JAS and JAC, so not theirs), 前売28/21/14 and 特売きっぷ. Coupon books,
// the eligibility and island fares and return fares do not count. A tie goes to the upper row.
LegPrice lowest_leg_fare(const LegFares& fares);

// Prices the listed itineraries of one travel date. A list repeats its legs many times, so each
// leg's answer from the engine is kept. The engine reads the fare records through an index, the
// one given (several dates share it) or one of its own.
class ItineraryPricer {
  public:
    ItineraryPricer(const Timetable& tt, DayNumber travel_date, DayNumber today,
                    std::vector<HolidayDate> holidays, std::shared_ptr<const FareIndex> index = nullptr);

    LegPrice price_leg(const ListedLeg& leg);
    ItineraryPrice price(const ListedItinerary& row);
    std::size_t cached_legs() const { return cache_.size(); }

  private:
    // company index, flight number, airports, departure HHMM (the weekend-commuter rule reads it)
    using LegKey = std::tuple<int, int, std::string, std::string, int>;
    const Timetable* tt_;
    std::shared_ptr<const FareIndex> index_;
    FareItinerary one_leg_;  // the travel date, today and holidays; its single leg is reused
    FareState state_;
    std::map<LegKey, LegPrice> cache_;
};

// The fare order's key of a listed itinerary: the priced ones by lowest fare, then every unpriced
// one; then the journey-time key. Rows re-ordered by it (stably) agree with a search in that order.
struct FareOrderKey {
    bool unpriced = true;
    std::int32_t lowest = 0;
    std::int32_t journey = 0;
    auto operator<=>(const FareOrderKey&) const = default;
};
FareOrderKey fare_order_key(const ItineraryPrice& price, const ListedItinerary& row);

// A flight search with its pricer: the fare order reads the lowest fares through it, and the list,
// the report and the exports price their rows with the same cache afterwards.
struct [[nodiscard]] PricedFlightSearch {
    FlightSearchResult search;
    ItineraryPricer pricer;
};

// run_flight_search with the lowest fare as the key of the fare order. The window and quorvel-cli
// both search through here.
PricedFlightSearch run_priced_search(Timetable& tt, DateValidation& validation,
                                     const SearchConditions& conditions, DayNumber today,
                                     std::vector<HolidayDate> holidays, Progress* progress = nullptr,
                                     std::shared_ptr<const FareIndex> index = nullptr);

// Re-orders a search's listed itineraries by the keys of `order`, as a search in that order keys
// them (equal keys keep their places), and makes it the search's order: the title, the report, the
// print and the fare sheets follow the list.
void reorder_listed(const Timetable& tt, FlightSearchResult& search, ResultOrder order,
                    ItineraryPricer& pricer);

}  // namespace quorvel
