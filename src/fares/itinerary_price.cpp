// SPDX-License-Identifier: GPL-3.0-or-later
#include "fares/itinerary_price.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>
#include <utility>

#include "common/format.hpp"
#include "common/progress.hpp"
#include "common/text.hpp"
#include "search/date_validation.hpp"

namespace quorvel {

namespace {

// The candidate rows for a leg's lowest fare, in sheet order; any fare kind not in this array is
// never read by lowest_leg_fare.
constexpr std::array<FareKind, 6> one_way_kinds{FareKind::adult_one_way, FareKind::super_early,
                                                FareKind::advance_28,    FareKind::advance_21,
                                                FareKind::advance_14,    FareKind::special_sale};

// False only for the super early row at JAS or JAC. For example, (jas, super_early) gives false,
// (jal, super_early) gives true and (jac, advance_28) gives true.
bool counts(EngineCompany company, FareKind kind) {
    return kind != FareKind::super_early || (company != EngineCompany::jas && company != EngineCompany::jac);
}

}  // namespace

// A leg whose adult one-way amount is 0 comes back with priced false, lowest 0 and kind
// adult_one_way, whatever its other rows hold. Otherwise adult_one_way is the first candidate and
// is non-zero, so lowest never ends above the adult fare.
LegPrice lowest_leg_fare(const LegFares& fares) {
    LegPrice price;
    price.adult = fares.amount(FareKind::adult_one_way);
    price.priced = price.adult != 0;
    if (!price.priced) return price;
    // Example: adult 21,000, advance_28 15,900 and special_sale 15,900 give lowest 15,900 with
    // kind advance_28.
    for (const FareKind kind : one_way_kinds) {
        const std::int32_t amount = fares.amount(kind);
        // Strictly below, so that of equal amounts the upper row stays.
        if (amount != 0 && counts(fares.engine_company, kind) &&
            (price.lowest == 0 || amount < price.lowest)) {
            price.lowest = amount;
            price.kind = kind;
        }
    }
    return price;
}

// Without a given index a new FareIndex is built from the timetable. Either way index_ owns it.
ItineraryPricer::ItineraryPricer(const Timetable& tt, DayNumber travel_date, DayNumber today,
                                 std::vector<HolidayDate> holidays, std::shared_ptr<const FareIndex> index)
    : tt_(&tt), index_(index ? std::move(index) : std::make_shared<const FareIndex>(tt)) {
    // state_ holds only a raw pointer, so it relies on index_ staying alive in the same object.
    state_.index = index_.get();
    one_leg_.travel_date = travel_date;
    one_leg_.today = today;
    one_leg_.holidays = std::move(holidays);
}

// Each distinct key reaches the engine once. A leg that failed is cached too, as a default
// LegPrice, so it is not retried.
LegPrice ItineraryPricer::price_leg(const ListedLeg& leg) {
    LegKey key{leg.company_index, leg.flight_number, leg.from_name, leg.to_name, leg.dep_time};
    if (const auto hit = cache_.find(key); hit != cache_.end()) return hit->second;
    // Through the sheet's own pricing, one leg at a time: a leg without a price must not hide the
    // prices of the others, as it stops the sheet.
    one_leg_.legs.assign(
        1, FareLeg{leg.from_name, leg.to_name, leg.company_index, leg.flight_number, leg.dep_time});
    const ItineraryFares fares = price_itinerary(*tt_, one_leg_, state_);
    // An unpriced result yields a default LegPrice: priced false and both amounts 0.
    const LegPrice price = fares.priced ? lowest_leg_fare(fares.legs.front()) : LegPrice{};
    cache_.emplace(std::move(key), price);
    return price;
}

// priced starts false for a row with no legs, so an empty row is never priced. Legs beyond
// sheet_legs are not read.
ItineraryPrice ItineraryPricer::price(const ListedItinerary& row) {
    ItineraryPrice price;
    price.priced = row.leg_count > 0;
    for (int n = 0; n < row.leg_count && n < sheet_legs; ++n) {
        const LegPrice leg = price_leg(row.legs[static_cast<std::size_t>(n)]);
        price.priced = price.priced && leg.priced;
        price.lowest += leg.lowest;
        price.adult += leg.adult;
        price.legs.push_back(leg);
    }
    if (!price.priced) price.lowest = price.adult = 0;
    return price;
}

// Compared member by member: priced rows (unpriced false) come first, cheaper first, and ties fall
// to the fare order's journey key. Unpriced rows all carry lowest 0, so only the journey key
// separates them.
FareOrderKey fare_order_key(const ItineraryPrice& price, const ListedItinerary& row) {
    return FareOrderKey{!price.priced, price.priced ? price.lowest : 0, order_key(ResultOrder::fare, row)};
}

PricedFlightSearch run_priced_search(Timetable& tt, DateValidation& validation,
                                     const SearchConditions& conditions, DayNumber today,
                                     std::vector<HolidayDate> holidays, Progress* progress,
                                     std::shared_ptr<const FareIndex> index) {
    // The lambda captures out by reference and is used only inside run_flight_search, before out
    // is returned. The search therefore fills the same pricer cache the caller keeps.
    PricedFlightSearch out{
        {}, ItineraryPricer(tt, conditions.travel_date, today, std::move(holidays), std::move(index))};
    const LowestFareOf lowest_fare = [&out](const ListedItinerary& row) -> std::optional<std::int32_t> {
        const ItineraryPrice price = out.pricer.price(row);
        if (!price.priced) return std::nullopt;
        return price.lowest;
    };
    out.search = run_flight_search(tt, validation, conditions, today, progress, lowest_fare);
    return out;
}

std::string lowest_fare_text(const ItineraryPrice& price) {
    return price.priced ? format_number(price.lowest, "###,##0") : std::string("－");
}

// Legs are paired by position and the loop stops at the shorter list, so legs beyond sheet_legs
// get no line.
std::string lowest_fare_tooltip(const ItineraryPrice& price, const ListedItinerary& row) {
    std::string tip;
    for (std::size_t i = 0; i < price.legs.size() && i < row.legs.size(); ++i) {
        const ListedLeg& leg = row.legs[i];
        const LegPrice& p = price.legs[i];
        if (!tip.empty()) tip += '\n';
        tip += trim(leg.company_code) + format_number(leg.flight_number, "0000") + " ";
        tip += p.priced ? std::string(fare_caption(p.kind)) + " " + format_number(p.lowest, "###,##0")
                        : std::string("運賃表未登録");
    }
    if (price.priced) tip += "\n大人片道運賃 合計 " + format_number(price.adult, "###,##0");
    return tip;
}

// Builds a permutation of row positions, writes the routes in that order into slots 1..N of a
// copy, then lists them again.
void reorder_listed(const Timetable& tt, FlightSearchResult& search, ResultOrder order,
                    ItineraryPricer& pricer) {
    const std::vector<ListedItinerary>& rows = search.list.rows;
    std::vector<std::size_t> place(rows.size());
    std::iota(place.begin(), place.end(), std::size_t{0});
    if (order == ResultOrder::fare) {
        std::vector<std::tuple<bool, std::int32_t, std::int32_t>> keys;
        keys.reserve(rows.size());
        for (const ListedItinerary& row : rows) {
            const FareOrderKey k = fare_order_key(pricer.price(row), row);
            keys.emplace_back(k.unpriced, k.lowest, k.journey);
        }
        // A stable sort, so rows with equal keys keep their current list order.
        std::stable_sort(place.begin(), place.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    } else {
        std::vector<std::int32_t> keys;
        keys.reserve(rows.size());
        for (const ListedItinerary& row : rows) keys.push_back(order_key(order, row));
        std::stable_sort(place.begin(), place.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    }
    // A copy, because the loop reads the old entries through search.routes by slot; writing in
    // place could overwrite an entry before it is read. The new order fills route_results from
    // index 1.
    RouteResults routes = search.routes;
    for (std::size_t i = 0; i < place.size(); ++i)
        routes.route_results[i + 1] =
            search.routes.route_results[static_cast<std::size_t>(rows[place[i]].slot)];
    routes.result_count = static_cast<int>(place.size());
    search.routes = routes;
    search.conditions.result_order = order;
    search.list = list_results(tt, search.routes, search.conditions);
}

}  // namespace quorvel
