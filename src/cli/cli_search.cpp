// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "cli/search_run.hpp"
#include "config/identity.hpp"
#include "export/search_json.hpp"
#include "search/report.hpp"
#include "search/result_list.hpp"

namespace quorvel::cli {

// quorvel-cli search --from NAME --to NAME --date YYYY/MM/DD [--dep HH:MM-HH:MM] [--arr HH:MM-HH:MM]
//     [--wait MIN] [--connections 0|1|2] [--combination 1|0] [--order departure|arrival|duration|fare]
//     [--header] [--format text|json]
int run_search(const Invocation& inv) {
    std::string error;
    const auto parsed = Options::parse(inv.args, {search_flags}, error);
    if (!parsed) return refuse(inv, "quorvel-cli search: " + error);
    const Options& o = *parsed;
    std::vector<std::string> names = search_option_names;
    names.emplace_back("format");
    if (const auto unknown = o.unknown(names); !unknown.empty())
        return refuse(inv, "quorvel-cli search: unknown option --" + unknown.front());
    const std::string format = o.get("format").value_or("text");
    if (format != "text" && format != "json")
        return refuse(inv, "quorvel-cli search: --format takes text or json");

    SearchRun run;
    if (const auto status = search_from_options(inv, o, "search", run)) return *status;
    const FlightSearchResult& search = run.search;
    // JSON says "nothing found" with an empty list, so that a reader needs no second case.
    if (format == "json") {
        *inv.out << search_json(search, *run.pricer);
        return exit_ok;
    }
    if (search.routes.result_count == 0) {
        *inv.err << no_result_message << '\n';
        return exit_ok;
    }
    if (o.has("header")) {
        const Identity identity;
        for (const std::string& line : report_header(search.conditions, identity.app_title,
                                                     identity.app_version, list_cut_note(search.routes)))
            *inv.out << line << '\n';
    }
    write_lf(*inv.out, report_body(*run.timetable, search.routes, search.conditions));
    return exit_ok;
}

}  // namespace quorvel::cli
