// SPDX-License-Identifier: GPL-3.0-or-later
#include "fares/month_fares.hpp"

#include <string>
#include <utility>

#include "fares/itinerary_price.hpp"
#include "search/route_search.hpp"
#include "timetable/timetable.hpp"

namespace quorvel {

SearchConditions day_fare_conditions(const SearchConditions& form, DayNumber date) {
    SearchConditions c = form;
    c.travel_on(date);
    c.one_result_per_flight = false;
    c.result_order = ResultOrder::fare;
    c.for_seat_enquiry = false;
    return c;
}

std::optional<SearchConditions> month_fare_form(SearchForm form, SearchConditions cond,
                                                const CheckSettings& settings) {
    // Any real date passes the date checks; the month's days take its place.
    const CivilDate today = civil_date(settings.today);
    form.travel_year = std::to_string(today.year);
    form.travel_month = std::to_string(today.month);
    form.travel_day = std::to_string(today.day);
    cond.for_seat_enquiry = false;
    if (!check_search_form(form, cond, settings, [] { return true; }).accepted) return std::nullopt;
    return cond;
}

MonthFareSearch::MonthFareSearch(const Timetable& tt, const DateValidation& validation, DayNumber today,
                                 std::vector<HolidayDate> holidays)
    : tt_(std::make_unique<Timetable>(tt)),
      index_(std::make_shared<const FareIndex>(*tt_)),
      validation_(validation),
      today_(today),
      holidays_(std::move(holidays)) {
    // The copy holds the edition as the last search rewrote it; the saved column brings it back.
    if (validation_.validated_date != 0) restore_edition(*tt_, validation_);
}

MonthFareSearch::~MonthFareSearch() = default;

void MonthFareSearch::start_month(int year, int month, const SearchConditions& form) {
    form_ = form;
    first_day_ = day_number(year, month, 1);
    days_in_month_ = days_in_month(year, month);
    next_day_ = 1;
}

DayFare MonthFareSearch::search_next_day() {
    DayFare day;
    day.date = first_day_ + (next_day_++ - 1);
    if (day.date < today_) return day;
    day.searched = true;
    // The list's search in the fare order asks for the fare of everything it finds: the lowest of
    // those is the fare of the list's first row, without listing a thousand rows to read one.
    const SearchConditions c = day_fare_conditions(form_, day.date);
    ItineraryPricer pricer(*tt_, day.date, today_, holidays_, index_);
    const LowestFareOf lowest_fare = [&](const ListedItinerary& row) -> std::optional<std::int32_t> {
        const ItineraryPrice price = pricer.price(row);
        if (!price.priced) return std::nullopt;
        if (!day.lowest || price.lowest < *day.lowest) day.lowest = price.lowest;
        return price.lowest;
    };
    validate_for_date(*tt_, validation_, c, today_);
    day.found = search_routes(*tt_, c, nullptr, lowest_fare).found_count;
    return day;
}

std::vector<DayFare> month_fares(const Timetable& tt, const DateValidation& validation, int year, int month,
                                 const SearchConditions& form, DayNumber today,
                                 std::vector<HolidayDate> holidays) {
    MonthFareSearch search(tt, validation, today, std::move(holidays));
    search.start_month(year, month, form);
    std::vector<DayFare> days;
    while (!search.month_done()) days.push_back(search.search_next_day());
    return days;
}

}  // namespace quorvel
