// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/day_number.hpp"
#include "fares/fare_engine.hpp"
#include "fares/fare_index.hpp"
#include "search/conditions.hpp"
#include "search/date_validation.hpp"
#include "search/search_types.hpp"

namespace quorvel {

struct Timetable;

// One day of a month of lowest fares.
struct DayFare {
    DayNumber date = 0;
    bool searched = false;               // false for a day before today: nothing is searched or shown
    int found = 0;                       // itineraries found, every combination of flights counted
    std::optional<std::int32_t> lowest;  // the lowest itinerary fare; nothing when none is priced
};

// The conditions of one day's search: the form's windows, wait and connections on that date, every
// combination listed (the one-per-first-flight rule could hide the cheapest) and in fare order, so
// that the list's first itinerary is the cheapest of everything found.
SearchConditions day_fare_conditions(const SearchConditions& form, DayNumber date);

// The conditions of a month of fares from the search form as the user left it: its airports, time
// windows, wait and connections when the form's checks accept them, whatever date it holds;
// nothing otherwise. Neither the form nor the run's conditions are touched.
std::optional<SearchConditions> month_fare_form(SearchForm form, SearchConditions cond,
                                                const CheckSettings& settings);

// The lowest fares of the days of a month, a day at a time, for a window that shows each day as
// it comes. Each day is validated and searched as the result list's search is (the same route
// search, in the fare order, with every combination), on a copy of the timetable taken at the
// start: a search rewrites the flight tables for its date, and the program's own timetable must
// keep the rewrite that an open result list reads. Each day restores the edition and validates it
// for its own date.
class MonthFareSearch {
  public:
    // `validation` is what the program's last search left in `tt`: its rewrite is undone in the copy.
    MonthFareSearch(const Timetable& tt, const DateValidation& validation, DayNumber today,
                    std::vector<HolidayDate> holidays);
    ~MonthFareSearch();
    MonthFareSearch(const MonthFareSearch&) = delete;
    MonthFareSearch& operator=(const MonthFareSearch&) = delete;

    // Starts over on the given month and conditions; the days of the previous month are dropped.
    void start_month(int year, int month, const SearchConditions& form);
    bool month_done() const { return next_day_ > days_in_month_; }
    // Searches the next day of the month, from the 1st on.
    DayFare search_next_day();

  private:
    std::unique_ptr<Timetable> tt_;
    std::shared_ptr<const FareIndex> index_;
    DateValidation validation_;
    DayNumber today_;
    std::vector<HolidayDate> holidays_;
    SearchConditions form_;
    DayNumber first_day_ = 0;
    int days_in_month_ = 0;
    int next_day_ = 1;
};

// A whole month at once, as quorvel-cli prints it.
std::vector<DayFare> month_fares(const Timetable& tt, const DateValidation& validation, int year, int month,
                                 const SearchConditions& form, DayNumber today,
                                 std::vector<HolidayDate> holidays);

}  // namespace quorvel
