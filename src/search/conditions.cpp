// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/conditions.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/text.hpp"
#include "config/settings.hpp"
#include "timetable/airport_cities.hpp"
#include "timetable/timetable.hpp"

namespace quorvel {

namespace {

// A field is numeric when, blanks aside, it is an optional sign followed by ASCII digits.
bool is_numeric(std::string_view text) {
    // Blanks around the number are allowed, and one sign is removed at most, so "+-5" is not
    // numeric.
    const std::string t = trim(text);
    std::string_view digits = t;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    return is_all_digits(digits);
}

// The value of a field, held in 16 bits like the condition values it feeds.
int value_of(std::string_view text) {
    // Clamping before narrowing keeps an overlong field in range: "99999" becomes 32767, which
    // each range check then refuses, instead of wrapping to a small value.
    const std::int64_t v = leading_number(trim(text));
    return static_cast<int>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}

// The shared rule of the hour and minute fields: an empty field receives its default first.
int check_number_field(std::string& field, std::string_view default_text, int low, int high) {
    // The default is written back into the form's own text, so an empty departure first hour
    // becomes "5" and is shown that way after the check.
    if (trim(field).empty()) field = std::string(default_text);
    if (!is_numeric(field)) return 1;
    const int v = value_of(field);
    // Returns 0 when the field is accepted and 1 when it is refused; both bounds are inclusive, so
    // hours run 5..24 and minutes 0..59.
    return v < low || v > high ? 1 : 0;
}

int check_hour(std::string& field, std::string_view default_text) {
    return check_number_field(field, default_text, 5, 24);
}

int check_minute(std::string& field, std::string_view default_text) {
    return check_number_field(field, default_text, 0, 59);
}

// A window runs forwards when its end is not before its start (minutes compared on equal hours).
bool window_in_order(const TimeWindowTexts& w) {
    // Example: 10:30 to 10:15 has equal hours and 15 < 30, so it is refused; 9:50 to 10:00 is in
    // order because 9 < 10.
    const int start_hour = value_of(w.from_hour), end_hour = value_of(w.to_hour);
    if (start_hour < end_hour) return true;
    return start_hour == end_hour && value_of(w.to_minute) >= value_of(w.from_minute);
}

bool is_airport(std::string_view name, const CheckSettings& settings) {
    // Names must match exactly, and callers trim them first; with no timetable the span is empty,
    // so every name is refused.
    return std::find(settings.airports.begin(), settings.airports.end(), name) != settings.airports.end();
}

int effective_wait_limit(const CheckSettings& settings) {
    // 0 stands for the default of 240 minutes; any other value is the limit as given.
    return settings.wait_limit_minutes == 0 ? 240 : settings.wait_limit_minutes;
}

int hhmm_of(const std::string& hour, const std::string& minute) {
    // Example: hour "7" and minute "5" give 705, the HHMM form of the condition values.
    return value_of(hour) * 100 + value_of(minute);
}

std::string number_text(int v) { return std::to_string(v); }

}  // namespace

std::span<const std::string> airport_names(const Timetable& tt) {
    // A negative airport_count yields an empty list, and a count above bounds::airports is cut
    // down to it.
    const auto count = static_cast<std::size_t>(std::clamp<int>(tt.airport_count, 0, bounds::airports));
    return tt.airport_name.rows(static_cast<int>(count));
}

CheckSettings check_settings_for(const Settings& settings, const Timetable* tt, DayNumber today) {
    CheckSettings cs;
    // Without a timetable, airports stays empty and every airport check refuses.
    if (tt != nullptr) cs.airports = airport_names(*tt);
    // Only positive settings replace the defaults (12 hours, 240 minutes); 0 or a negative value
    // keeps them.
    if (settings.window_limit_hours > 0) cs.window_limit_hours = settings.window_limit_hours;
    if (settings.wait_limit_minutes > 0) cs.wait_limit_minutes = settings.wait_limit_minutes;
    cs.today = today;
    return cs;
}

bool names_a_city(std::span<const std::string> airports, const SearchConditions& cond) {
    // A side is a city when city_members finds member airports for its trimmed name.
    return !city_members(airports, trim(cond.from_airport)).empty() ||
           !city_members(airports, trim(cond.to_airport)).empty();
}

std::string msg_wait_limit(int wait_limit_minutes) {
    // The limit is shown in full-width digits, so 240 becomes "２４０" inside the sentence.
    return "待ち合わせ時間は" + to_fullwidth_digits(number_text(wait_limit_minutes)) + "分以内としてください";
}

std::string msg_window_width(int window_limit_hours) {
    return "出発時刻の範囲は" + to_fullwidth_digits(number_text(window_limit_hours)) +
           "時間以内としてください";
}

namespace {

// Each check returns whether its field is accepted.

bool check_airport(SearchForm& form, const CheckSettings& settings) {
    // The message is cleared first so that an accepted field leaves no earlier message standing.
    form.message.clear();
    if (is_airport(trim(form.from_airport), settings)) return true;
    form.message = msg_input_error;
    return false;
}

bool check_destination(SearchForm& form, const CheckSettings& settings) {
    form.message.clear();
    // Both sides are trimmed before comparing, so "A" and " A " count as the same airport.
    const std::string to = trim(form.to_airport);
    const std::string from = trim(form.from_airport);
    // The equality test runs before the known-name test, so two equal unknown names report
    // msg_same_airports rather than msg_input_error.
    if (from == to) {
        form.message = msg_same_airports;
        return false;
    }
    if (!is_airport(to, settings)) {
        form.message = msg_input_error;
        return false;
    }
    // A city and one of its members would search from an airport to itself.
    if (share_an_airport(settings.airports, from, to)) {
        form.message = msg_same_airports;
        return false;
    }
    return true;
}

bool check_enquiry_airport(SearchForm& form, const std::string& airport, const CheckSettings& settings) {
    // An empty member list means the name is not a city, and it is accepted; only a city sets the
    // message. The message is not cleared here, so callers clear it when needed.
    if (city_members(settings.airports, trim(airport)).empty()) return true;
    form.message = msg_enquiry_needs_airports;
    return false;
}

// The hour and minute fields of a window; the last minute also checks that the window runs forwards.
// Defaults of an empty field: departure 5:00 to 23:59, arrival 6:00 to 23:59.
bool check_window_field(TimeWindowTexts& w, int part, std::string_view first_hour) {
    // part is the field's offset from the window's first hour: 0 is the first hour, 1 the first
    // minute, 2 the last hour, and anything else the last minute.
    switch (part) {
        case 0:
            return check_hour(w.from_hour, first_hour) == 0;
        case 1:
            return check_minute(w.from_minute, "0") == 0;
        case 2:
            return check_hour(w.to_hour, "23") == 0;
        default:
            // The window's order is tested only at its last minute, so a window is never refused
            // while its end is still being typed.
            return check_minute(w.to_minute, "59") == 0 && window_in_order(w);
    }
}

bool check_wait(SearchForm& form, const CheckSettings& settings) {
    form.message.clear();
    const int limit = effective_wait_limit(settings);
    // An empty wait becomes "60" in the form before it is checked.
    if (trim(form.max_wait).empty()) form.max_wait = "60";
    if (!is_numeric(form.max_wait)) {
        form.message = msg_not_numeric;
        return false;
    }
    const int v = value_of(form.max_wait);
    // The range 0..limit is inclusive; "-5" passes the numeric test but is refused here with the
    // limit message.
    if (v < 0 || v > limit) {
        form.message = msg_wait_limit(limit);
        return false;
    }
    return true;
}

// A search with connections may not span more than window_limit_hours of departures.
bool check_window_width(SearchForm& form, const CheckSettings& settings) {
    form.message.clear();
    // Without connections the departure window may have any width.
    if (form.connections == Connections::none) return true;
    // Only hours are compared: with a limit of 12, 5:59 to 17:00 gives 12 and is accepted, while
    // 5:00 to 18:00 gives 13 and is refused.
    if (value_of(form.departure.to_hour) - value_of(form.departure.from_hour) > settings.window_limit_hours) {
        form.message = msg_window_width(settings.window_limit_hours);
        return false;
    }
    return true;
}

bool check_year(const SearchForm& form, SearchConditions& cond, const CheckSettings& settings) {
    // The value is stored before the numeric test, so a refused year still leaves its parsed part
    // in cond.
    cond.travel_year = value_of(form.travel_year);
    if (!is_numeric(form.travel_year)) return false;
    // Four digits at most: the date is written "yyyy/mm/dd" to become a day number.
    return cond.travel_year >= civil_date(settings.today).year && cond.travel_year <= 9999;
}

bool check_month(const SearchForm& form, SearchConditions& cond) {
    // As with the year, the month is stored before it is judged.
    cond.travel_month = value_of(form.travel_month);
    if (!is_numeric(form.travel_month)) return false;
    return cond.travel_month >= 1 && cond.travel_month <= 12;
}

// The year and month checks, then the day; an accepted day becomes the travel date.
FieldCheck check_day(const SearchForm& form, SearchConditions& cond, const CheckSettings& settings) {
    std::optional<Field> refused;
    // Both the year and the month checks always run, so both parts are stored. The first refused
    // one becomes the focus, and the year wins when both fail.
    if (!check_year(form, cond, settings)) refused = Field::travel_year;
    if (!check_month(form, cond) && !refused) refused = Field::travel_month;
    // The day is stored even when it is refused.
    cond.travel_day = value_of(form.travel_day);
    // Only a real date becomes a day number; a year outside 1..9999 has no "yyyy" to write.
    if (!is_numeric(form.travel_day) || cond.travel_year < 1 || cond.travel_year > 9999 ||
        !is_valid_date(cond.travel_year, cond.travel_month, cond.travel_day))
        return {false, refused.value_or(Field::travel_day)};
    // The focus goes to a refused year or month, if any; otherwise it goes to the departure
    // airport, where Enter wraps to after the day.
    cond.travel_on(day_number(cond.travel_year, cond.travel_month, cond.travel_day));
    return {true, refused.value_or(Field::from_airport)};
}

// Numbers typed through a Japanese input method come full width; they are the same numbers.
void take_full_width_digits(SearchForm& form) {
    // Every numeric field is converted in place before each single check, not only the field being
    // checked; the airport names are left as typed.
    for (std::string* t : {&form.departure.from_hour, &form.departure.from_minute, &form.departure.to_hour,
                           &form.departure.to_minute, &form.arrival.from_hour, &form.arrival.from_minute,
                           &form.arrival.to_hour, &form.arrival.to_minute, &form.max_wait, &form.travel_year,
                           &form.travel_month, &form.travel_day})
        *t = to_halfwidth_digits(*t);
}

// Enter moves on through the form; the wait hands over to the search button.
Field next_field(Field f) {
    // The travel day never gets here, because check_day chooses its own focus.
    return f == Field::max_wait ? Field::search_button : static_cast<Field>(static_cast<int>(f) + 1);
}

}  // namespace

std::string& SearchForm::text(Field field) {
    // Shares the one switch with the const overload; the returned reference is to one of this
    // object's own members.
    return const_cast<std::string&>(static_cast<const SearchForm&>(*this).text(field));
}

const std::string& SearchForm::text(Field field) const {
    switch (field) {
        case Field::from_airport:
            return from_airport;
        case Field::departure_from_hour:
            return departure.from_hour;
        case Field::departure_from_minute:
            return departure.from_minute;
        case Field::departure_to_hour:
            return departure.to_hour;
        case Field::departure_to_minute:
            return departure.to_minute;
        case Field::to_airport:
            return to_airport;
        case Field::arrival_from_hour:
            return arrival.from_hour;
        case Field::arrival_from_minute:
            return arrival.from_minute;
        case Field::arrival_to_hour:
            return arrival.to_hour;
        case Field::arrival_to_minute:
            return arrival.to_minute;
        case Field::max_wait:
            return max_wait;
        case Field::travel_year:
            return travel_year;
        case Field::travel_month:
            return travel_month;
        // Both travel_day and search_button fall through to the day's text returned below.
        case Field::travel_day:
        case Field::search_button:
            break;
    }
    return travel_day;
}

// The enum's values 0, 1 and 2 are the connection counts themselves.
int count_of(Connections connections) { return static_cast<int>(connections); }

Connections connections_for(int connection_count) {
    // Any count other than 1 or 2, such as 3 or -1, reads as no connections.
    return connection_count == 1   ? Connections::one
           : connection_count == 2 ? Connections::two
                                   : Connections::none;
}

namespace {
// Declared ahead so that check_field can call it before its definition.
FieldCheck check_one_field(Field field, SearchForm& form, SearchConditions& cond,
                           const CheckSettings& settings);
}  // namespace

FieldCheck check_field(Field field, SearchForm& form, SearchConditions& cond, const CheckSettings& settings) {
    // A full-width "１２" is checked as "12" and stays converted in the form.
    take_full_width_digits(form);
    const FieldCheck r = check_one_field(field, form, cond, settings);
    // The message line tells the last check's verdict: one that passed leaves nothing standing.
    if (r.accepted) form.message.clear();
    return r;
}

namespace {

FieldCheck check_one_field(Field field, SearchForm& form, SearchConditions& cond,
                           const CheckSettings& settings) {
    bool ok = false;
    switch (field) {
        case Field::from_airport:
            ok = check_airport(form, settings);
            break;
        case Field::departure_from_hour:
        case Field::departure_from_minute:
        case Field::departure_to_hour:
        case Field::departure_to_minute:
            // The offset from the window's first hour picks the part: departure_to_minute minus
            // departure_from_hour is 3, which is the last-minute case. Departures default their
            // first hour to "5".
            ok = check_window_field(
                form.departure, static_cast<int>(field) - static_cast<int>(Field::departure_from_hour), "5");
            break;
        case Field::to_airport:
            ok = check_destination(form, settings);
            break;
        case Field::arrival_from_hour:
        case Field::arrival_from_minute:
        case Field::arrival_to_hour:
        case Field::arrival_to_minute:
            // Arrivals default their first hour to "6"; the other defaults are shared with
            // departures.
            ok = check_window_field(
                form.arrival, static_cast<int>(field) - static_cast<int>(Field::arrival_from_hour), "6");
            break;
        case Field::max_wait:
            ok = check_wait(form, settings);
            break;
        case Field::travel_year:
            ok = check_year(form, cond, settings);
            break;
        case Field::travel_month:
            ok = check_month(form, cond);
            break;
        case Field::travel_day:
            // The day check chooses its own focus, so next_field is not applied to it.
            return check_day(form, cond, settings);
        case Field::search_button:
            // The button is not a field: it is refused and the focus stays on it.
            return {false, field};
    }
    // Example: an accepted departure airport moves the focus to departure_from_hour; a refused one
    // keeps the focus where it is.
    return {ok, ok ? next_field(field) : field};
}

}  // namespace

FullCheck check_search_form(SearchForm& form, SearchConditions& cond, const CheckSettings& settings,
                            const std::function<bool()>& confirm) {
    // Each step pairs a check with the field that receives the focus when that check refuses.
    struct Step {
        Field focus;
        std::function<bool()> run;
    };
    const auto field = [&](Field f) {
        // f is captured by value, and form, cond and settings by reference; the steps live only
        // for this call.
        return Step{f, [&, f] { return check_field(f, form, cond, settings).accepted; }};
    };
    // The order matters. Fields go in form order, so the first refusal sets the focus; the enquiry
    // airport checks run only after both airports are accepted; and the year and month pass before
    // the day.
    const Step steps[] = {
        field(Field::from_airport),
        field(Field::departure_from_hour),
        field(Field::departure_from_minute),
        field(Field::departure_to_hour),
        field(Field::departure_to_minute),
        field(Field::to_airport),
        field(Field::arrival_from_hour),
        field(Field::arrival_from_minute),
        field(Field::arrival_to_hour),
        field(Field::arrival_to_minute),
        // Both airports accepted: the message line is cleared.
        {Field::from_airport, [&] { return form.message.clear(), true; }},
        {Field::from_airport,
         [&] { return !cond.for_seat_enquiry || check_enquiry_airport(form, form.from_airport, settings); }},
        {Field::to_airport,
         [&] { return !cond.for_seat_enquiry || check_enquiry_airport(form, form.to_airport, settings); }},
        field(Field::max_wait),
        // A seat enquiry asks about direct flights only, whatever the option shows: the width limit
        // that keeps connection searches short does not apply to it.
        {Field::departure_from_hour,
         [&] { return cond.for_seat_enquiry || check_window_width(form, settings); }},
        field(Field::travel_year),
        field(Field::travel_month),
        {Field::travel_day, [&] { return check_day(form, cond, settings).accepted; }},
    };
    // Steps after the first refusal do not run, so their fields receive no defaults and no
    // message.
    for (const Step& step : steps) {
        if (!step.run()) return {false, step.focus, false};
    }

    // Values are taken over only after every step has passed; the date is set from the accepted
    // parts.
    cond.travel_on(day_number(cond.travel_year, cond.travel_month, cond.travel_day));
    cond.from_airport = trim(form.from_airport);
    cond.to_airport = trim(form.to_airport);
    // Example: 5:00 to 23:59 becomes 500 and 2359.
    cond.departure_from = hhmm_of(form.departure.from_hour, form.departure.from_minute);
    cond.departure_to = hhmm_of(form.departure.to_hour, form.departure.to_minute);
    cond.arrival_from = hhmm_of(form.arrival.from_hour, form.arrival.from_minute);
    cond.arrival_to = hhmm_of(form.arrival.to_hour, form.arrival.to_minute);
    cond.max_wait = value_of(form.max_wait);

    // A seat enquiry leaves connection_count and the confirm question untouched.
    if (!cond.for_seat_enquiry) {
        cond.connection_count = count_of(form.connections);
        // The question is asked only for one or two connections and only when confirm is set. A
        // cancel returns with the values above already written into cond.
        if (cond.connection_count >= 1 && confirm && !confirm()) return {false, Field::from_airport, true};
    }
    // Set for both kinds of search.
    cond.one_result_per_flight = form.one_per_flight;
    return {};
}

SearchForm initial_search_form(SearchConditions& cond, DayNumber today) {
    SearchForm form;
    // Splits HHMM values: 705 gives "7" and "5"; the minutes are not zero-padded.
    const auto window = [](int from, int to) {
        return TimeWindowTexts{number_text(from / 100), number_text(from % 100), number_text(to / 100),
                               number_text(to % 100)};
    };
    form.from_airport = cond.from_airport;
    form.departure = window(cond.departure_from, cond.departure_to);
    form.to_airport = cond.to_airport;
    form.arrival = window(cond.arrival_from, cond.arrival_to);
    form.max_wait = number_text(cond.max_wait);
    form.connections = connections_for(cond.connection_count);
    form.one_per_flight = cond.one_result_per_flight;

    // A travel_date of 0 means no date is kept, so the form shows today's date; otherwise it shows
    // the kept parts.
    const CivilDate shown = cond.travel_date != 0
                                ? CivilDate{cond.travel_year, cond.travel_month, cond.travel_day}
                                : civil_date(today);
    form.travel_year = number_text(shown.year);
    form.travel_month = number_text(shown.month);
    form.travel_day = number_text(shown.day);

    // get_today: every run starts with today as the travel date.
    cond.travel_on(today);
    return form;
}

}  // namespace quorvel
