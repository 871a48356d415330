// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "cli/search_run.hpp"
#include "common/text.hpp"
#include "config/identity.hpp"
#include "export/itinerary_ics.hpp"
#include "export/list_csv.hpp"
#include "export/search_json.hpp"
#include "search/report.hpp"
#include "search/result_list.hpp"

namespace quorvel::cli {

// quorvel-cli search --from NAME --to NAME --date YYYY/MM/DD [--dep HH:MM-HH:MM] [--arr HH:MM-HH:MM]
//     [--wait MIN] [--connections 0|1|2] [--combination 1|0] [--order departure|arrival|duration|fare]
//     [--header] [--format text|json|csv|ics] [--row N]
int run_search(const Invocation& inv) {
    std::string error;
    // Flags named in search_flags take no value; every other argument must come as --name VALUE,
    // and if it does not, error holds the reason and the command ends with exit_usage through
    // refuse.
    const auto parsed = Options::parse(inv.args, {search_flags}, error);
    if (!parsed) return refuse(inv, "quorvel-cli search: " + error);
    const Options& o = *parsed;
    // The accepted names are the shared search options plus format and row, which only this
    // command adds; anything else is refused before any data file is read.
    std::vector<std::string> names = search_option_names;
    names.emplace_back("format");
    names.emplace_back("row");
    // Only the first unknown name is reported, even when several were given.
    if (const auto unknown = o.unknown(names); !unknown.empty())
        return refuse(inv, "quorvel-cli search: unknown option --" + unknown.front());
    const std::string format = o.get("format").value_or("text");
    if (format != "text" && format != "json" && format != "csv" && format != "ics")
        return refuse(inv, "quorvel-cli search: --format takes text, json, csv or ics");
    // A calendar file holds one itinerary, which --row names; no other format takes it.
    const std::string row_text = trim(o.get("row").value_or(""));
    // Presence alone counts: --row with the text format, JSON or CSV is refused whatever its
    // value.
    if (format != "ics" && o.has("row"))
        return refuse(inv, "quorvel-cli search: --row goes with --format ics");
    // The row is checked before the search runs, so a bad value costs no data load; small_number
    // allows at most four digits, so "0" fails the lower bound, "12" passes and "12345" is
    // refused.
    if (format == "ics" && (!small_number(row_text, 4) || leading_number(row_text) < 1))
        return refuse(inv, "quorvel-cli search: --format ics needs --row N, a listed itinerary from 1");

    SearchRun run;
    // A status comes back when the options, the data files or the form check refuse; with none,
    // run.search and run.pricer are both filled.
    if (const auto status = search_from_options(inv, o, "search", run)) return *status;
    const FlightSearchResult& search = run.search;
    // JSON and CSV say "nothing found" with an empty list, so that a reader needs no second case.
    if (format == "json") {
        *inv.out << search_json(search, *run.pricer);
        return exit_ok;
    }
    if (format == "csv") {
        *inv.out << result_list_csv(search.list, *run.pricer);
        return exit_ok;
    }
    if (format == "ics") {
        // Four digits at most, so the value is at most 9999 and the cast cannot lose anything.
        const auto row = static_cast<std::size_t>(leading_number(row_text));
        // The row counts from 1, so a row equal to the list size is the last one: with 3 rows,
        // --row 3 picks index 2, and --row 4 is refused with "(3 listed)".
        if (row > search.list.rows.size()) {
            // When the search found nothing at all, the usual no-result line comes before the
            // refusal so the reason is plain.
            if (search.list.rows.empty()) *inv.err << no_result_message << '\n';
            return refuse(inv, "quorvel-cli search: --row " + row_text + " is not a listed itinerary (" +
                                   std::to_string(search.list.rows.size()) + " listed)");
        }
        *inv.out << listed_itinerary_ics(*run.timetable, search, row - 1, *run.pricer, inv.now);
        return exit_ok;
    }
    // The text report goes by the route count rather than the list; finding nothing still ends
    // with exit_ok, as the exit-status help says.
    if (search.routes.result_count == 0) {
        *inv.err << no_result_message << '\n';
        return exit_ok;
    }
    // The header lines are built from the conditions, the program's title and version, and the
    // note list_cut_note makes from the routes.
    if (o.has("header")) {
        const Identity identity;
        for (const std::string& line : report_header(search.conditions, identity.app_title,
                                                     identity.app_version, list_cut_note(search.routes)))
            *inv.out << line << '\n';
    }
    // write_lf drops the CR of each CR LF pair, so the report body prints with LF line ends.
    write_lf(*inv.out, report_body(*run.timetable, search.routes, search.conditions));
    return exit_ok;
}

}  // namespace quorvel::cli
