// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "cli/search_run.hpp"
#include "common/day_number.hpp"
#include "common/text.hpp"
#include "export/month_fares_json.hpp"
#include "fares/month_fares.hpp"
#include "fares/settings_holidays.hpp"

namespace quorvel::cli {

namespace {

// Both fields stay zero until parse_month fills them from text it has accepted.
struct YearMonth {
    int year = 0, month = 0;
};

// "YYYY/MM" (or "YYYY/M"); nothing for anything else.
std::optional<YearMonth> parse_month(const std::string& text) {
    // The text is split at the first slash only, so "2024/5/1" leaves "5/1" as the month, which
    // then fails the digit check.
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string year = text.substr(0, slash), month = text.substr(slash + 1);
    // A part passes when it is non-empty, has at most `most` characters and holds only ASCII
    // digits: "2024/05" passes, while "2024/123" and "+2024/5" do not.
    const auto digits = [](const std::string& t, std::size_t most) {
        return !t.empty() && t.size() <= most && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(year, 4) || !digits(month, 2)) return std::nullopt;
    const YearMonth ym{static_cast<int>(leading_number(year)), static_cast<int>(leading_number(month))};
    // The digit checks let "0000/05" or "2024/13" through; this is where a year of 0 and a month
    // outside 1 to 12 are refused.
    if (ym.year < 1 || ym.month < 1 || ym.month > 12) return std::nullopt;
    return ym;
}

// Writes one line per day: the date, the count found and the lowest fare, separated by tabs. A day
// not searched shows "-" in both later columns, and a searched day with no lowest fare shows "-"
// only in the last one.
void write_text(std::ostream& out, const std::vector<DayFare>& days) {
    for (const DayFare& day : days) {
        out << format_date(day.date) << '\t';
        if (!day.searched) {
            out << "-\t-\n";
            continue;
        }
        out << day.found << '\t';
        if (day.lowest)
            out << *day.lowest << '\n';
        else
            out << "-\n";
    }
}

}  // namespace

// quorvel-cli calendar --from NAME --to NAME --month YYYY/MM [--dep HH:MM-HH:MM] [--arr HH:MM-HH:MM]
//     [--wait MIN] [--connections 0|1|2] [--format text|json]
int run_calendar(const Invocation& inv) {
    const std::string who = "quorvel-cli calendar: ";
    std::string error;
    // No flag names are passed, so every option here is read with a value; any option not in the
    // list below is refused by name.
    const auto parsed = Options::parse(inv.args, {}, error);
    if (!parsed) return refuse(inv, who + error);
    const Options& o = *parsed;
    if (const auto unknown =
            o.unknown({"from", "to", "month", "dep", "arr", "wait", "connections", "format"});
        !unknown.empty())
        return refuse(inv, who + "unknown option --" + unknown.front());
    const std::string format = o.get("format").value_or("text");
    if (format != "text" && format != "json") return refuse(inv, who + "--format takes text or json");
    if (!o.has("month")) return refuse(inv, who + "--month is required");
    const auto month = parse_month(*o.get("month"));
    if (!month) return refuse(inv, who + "--month needs YYYY/MM");

    // The form is checked as a search on the month's first day: the date only has to be a real one.
    std::vector<std::string> search_args;
    // Steps through the arguments two at a time as name/value pairs and drops --month and --format
    // with their values, since the search form does not know them. An odd last argument is left
    // out.
    for (std::size_t i = 0; i + 1 < inv.args.size(); i += 2) {
        if (inv.args[i] == "--month" || inv.args[i] == "--format") continue;
        search_args.push_back(inv.args[i]);
        search_args.push_back(inv.args[i + 1]);
    }
    search_args.emplace_back("--date");
    // For example, --month 2024/05 becomes --date 2024/5/1.
    search_args.push_back(std::to_string(month->year) + "/" + std::to_string(month->month) + "/1");
    const auto search_options = Options::parse(search_args, {}, error);
    if (!search_options) return refuse(inv, who + error);

    SearchRun run;
    SearchConditions cond;
    // A returned status means the conditions were refused, and that status becomes the exit code;
    // otherwise run holds the timetable and settings and cond holds the search.
    if (const auto status = conditions_from_options(inv, *search_options, "calendar", run, cond))
        return *status;
    // Every day of the month is priced under the same conditions, with the holidays taken from the
    // settings that run read.
    const std::vector<DayFare> days = month_fares(*run.timetable, DateValidation{}, month->year, month->month,
                                                  cond, inv.today, fare_holidays(run.settings));
    if (format == "json")
        *inv.out << month_fares_json(days);
    else
        write_text(*inv.out, days);
    return exit_ok;
}

}  // namespace quorvel::cli
