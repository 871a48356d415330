// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/search_run.hpp"

#include <array>
#include <ostream>

#include "common/text.hpp"
#include "config/program_data.hpp"
#include "fares/settings_holidays.hpp"
#include "search/conditions.hpp"
#include "search/date_validation.hpp"
#include "search/route_search.hpp"
#include "timetable/timetable_reader.hpp"

namespace quorvel::cli {

// Commands append their own option names to this list before Options::unknown, as search does with
// format and row.
const std::vector<std::string> search_option_names = {
    "from", "to", "date", "dep", "arr", "wait", "connections", "combination", "order", "header"};

namespace {

// Empty parts are kept and at least one part always comes back: "a--b" split on '-' gives "a", ""
// and "b", and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = text.find(delimiter, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// "HH:MM-HH:MM" into the four hour and minute fields; the field checks judge the numbers.
bool put_window(const std::string& text, TimeWindowTexts& window) {
    // Exactly one '-' and, on each side, one ':' with text on both sides: "05:00-23:59" gives
    // "05", "00", "23", "59". "5:0-9:00" passes here too, since the form check judges the numbers.
    const auto ends = split(text, '-');
    if (ends.size() != 2) return false;
    std::array<std::vector<std::string>, 2> hm;
    for (std::size_t e = 0; e < 2; ++e) {
        hm[e] = split(ends[e], ':');
        if (hm[e].size() != 2 || hm[e][0].empty() || hm[e][1].empty()) return false;
    }
    window = {hm[0][0], hm[0][1], hm[1][0], hm[1][1]};
    return true;
}

// A value that must be one of a few one-digit texts.
std::optional<int> choice(const Options& o, const std::string& name, int fallback,
                          const std::vector<std::string>& allowed) {
    // An absent option gives the fallback; a given value must equal one of the allowed texts
    // exactly, so "01" is refused, and the matching text is turned into its number.
    const auto v = o.get(name);
    if (!v) return fallback;
    for (const auto& a : allowed)
        if (*v == a) return static_cast<int>(leading_number(a));
    return std::nullopt;
}

// The orders of the result list, as --order names them (or their digits 1, 2, 3).
constexpr std::array<NamedChoice<ResultOrder>, 4> list_orders{{{"departure", ResultOrder::departure, 1},
                                                               {"arrival", ResultOrder::arrival, 2},
                                                               {"duration", ResultOrder::duration, 3},
                                                               {"fare", ResultOrder::fare, 4}}};

// The search form and the result order from the options; an empty text when they fit.
std::string fill_search_form(const Options& o, SearchForm& form, SearchConditions& cond) {
    // The required options are checked first, so every *o.get below has a value.
    for (const char* required : {"from", "to", "date"})
        if (!o.has(required)) return std::string("--") + required + " is required";
    form.from_airport = *o.get("from");
    form.to_airport = *o.get("to");
    if (o.has("dep") && !put_window(*o.get("dep"), form.departure)) return "--dep needs HH:MM-HH:MM";
    if (o.has("arr") && !put_window(*o.get("arr"), form.arrival)) return "--arr needs HH:MM-HH:MM";
    // The wait stays text here; the form check judges it.
    if (o.has("wait")) form.max_wait = *o.get("wait");
    // Only the three pieces are counted here; year, month and day are judged by the form check,
    // which reports them through field_complaint.
    const auto date = split(*o.get("date"), '/');
    if (date.size() != 3) return "--date needs YYYY/MM/DD";
    form.travel_year = date[0];
    form.travel_month = date[1];
    form.travel_day = date[2];
    // All three choices are read before any is reported; the complaints then come in the order
    // connections, combination, order.
    const auto connections = choice(o, "connections", 0, {"0", "1", "2"});
    const auto combination = choice(o, "combination", 0, {"0", "1"});
    // Without --order the list is ordered by journey time, the default the help gives.
    const auto order = o.has("order") ? named_choice(*o.get("order"), list_orders) : ResultOrder::duration;
    if (!connections) return "--connections takes 0, 1 or 2";
    if (!combination) return "--combination takes 1 or 0";
    if (!order) return "--order takes departure, arrival, duration or fare (or 1, 2, 3, 4)";
    form.connections = connections_for(*connections);
    // Only "1" selects one itinerary per first flight; the default 0 keeps every combination.
    form.one_per_flight = *combination == 1;
    cond.result_order = *order;
    return {};
}

// What to say for a refused field that has no message of its own (times, the date).
std::string field_complaint(Field field) {
    // The four departure-time fields share one message, the four arrival-time fields another, and
    // the three date fields a third; max_wait has its own, and any other field gets a general one.
    switch (field) {
        case Field::departure_from_hour:
        case Field::departure_from_minute:
        case Field::departure_to_hour:
        case Field::departure_to_minute:
            return "出発時刻の指定が正しくありません";
        case Field::arrival_from_hour:
        case Field::arrival_from_minute:
        case Field::arrival_to_hour:
        case Field::arrival_to_minute:
            return "到着時刻の指定が正しくありません";
        case Field::max_wait:
            return "待ち合わせ時間の指定が正しくありません";
        case Field::travel_year:
        case Field::travel_month:
        case Field::travel_day:
            return "搭乗予定日の指定が正しくありません";
        default:
            return "検索条件が正しくありません";
    }
}

}  // namespace

// Every refusal goes through here: the message and a newline to err, and exit_usage as the status.
int refuse(const Invocation& inv, const std::string& message) {
    *inv.err << message << '\n';
    return exit_usage;
}

std::optional<int> conditions_from_options(const Invocation& inv, const Options& o,
                                           const std::string& command, SearchRun& run, SearchConditions& cond,
                                           bool for_enquiry) {
    const std::string who = "quorvel-cli " + command + ": ";
    SearchForm form;
    if (const std::string bad = fill_search_form(o, form, cond); !bad.empty()) return refuse(inv, who + bad);
    // The seat enquiry always searches direct flights, whatever --connections says; the option is
    // still checked above.
    if (for_enquiry) {
        form.connections = Connections::none;
        cond.for_seat_enquiry = true;
    }

    // Of the settings only the holidays and the limits of the checks count here; the result order
    // is the option's.
    ProgramData data =
        load_program_data(settings_to_read(inv.paths, ini_file_name), inv.paths.app_dir, inv.today);
    for (const auto& error : {data.timetable_error, data.settings_error}) {
        if (error) {
            *inv.err << who << error->message << '\n';
            return exit_data;
        }
    }
    // The timetable and settings move into run so they outlive this call; tt refers to the
    // timetable now held there.
    run.timetable = std::move(data.timetable);
    run.settings = std::move(data.settings);
    Timetable& tt = *run.timetable;

    const CheckSettings check = check_settings_for(run.settings, &tt, inv.today);
    const FullCheck checked = check_search_form(form, cond, check, [] { return true; });
    // The form's own message is shown when the check set one, otherwise the message for the field
    // it stopped at; neither carries the command prefix.
    if (!checked.accepted)
        return refuse(inv, form.message.empty() ? field_complaint(checked.focus) : form.message);
    return std::nullopt;
}

std::optional<int> search_from_options(const Invocation& inv, const Options& o, const std::string& command,
                                       SearchRun& run, bool for_enquiry) {
    SearchConditions cond;
    if (const auto status = conditions_from_options(inv, o, command, run, cond, for_enquiry)) return status;
    Timetable& tt = *run.timetable;
    DateValidation validation;
    // The holidays come from the loaded settings, so fares depend on the same settings the check
    // used.
    PricedFlightSearch priced =
        run_priced_search(tt, validation, cond, inv.today, fare_holidays(run.settings));
    run.search = std::move(priced.search);
    // run.pricer is filled only on this path, so callers dereference it only after a nullopt
    // status.
    run.pricer.emplace(std::move(priced.pricer));
    return std::nullopt;
}

// Digits only and no more than `digits` characters: with 4, "0042" passes and "12345" does not.
bool small_number(const std::string& text, int digits) {
    return is_all_digits(text) && text.size() <= static_cast<std::size_t>(digits);
}

// A CR is dropped only when an LF follows it; a lone CR stays, so "a\r\nb\r" becomes "a\nb\r".
void write_lf(std::ostream& out, const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        s += text[i];
    }
    out << s;
}

}  // namespace quorvel::cli
