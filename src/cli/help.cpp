// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help.hpp"

#include <ostream>

#include "cli/command.hpp"

namespace quorvel::cli {

namespace {

// The search, fare-sheet and inquiry entries each take this list and extend it through with();
// calendar spells out its own. An empty fallback marks a required option or a flag that is off by
// default.
std::vector<OptionHelp> search_options() {
    return {
        {"from", "NAME",
         "departure airport, as the timetable names it (e.g. 東京／羽田), or a city for all its airports "
         "(e.g. 東京)",
         ""},
        {"to", "NAME", "arrival airport or city", ""},
        {"date", "YYYY/MM/DD", "travel date, not before this year", ""},
        {"dep", "HH:MM-HH:MM", "window of departure times", "05:00-23:59"},
        {"arr", "HH:MM-HH:MM", "window of arrival times", "06:00-23:59"},
        {"wait", "MIN", "longest wait at a connection, in minutes", "60"},
        {"connections", "0|1|2", "connections allowed", "0 (direct flights only)"},
        {"combination", "1|0", "1: one itinerary per first flight; 0: every combination", "0"},
        {"order", "departure|arrival|duration|fare",
         "order of the list: by departure time, arrival time, journey time or lowest fare (also 1, 2, 3, 4)",
         "duration"},
        {"header", "", "print the report's header lines before the itineraries", ""},
    };
}

// The first list is taken by value, so the caller's vector is untouched; the extra options are
// appended to the copy and it is returned.
std::vector<OptionHelp> with(std::vector<OptionHelp> options, const std::vector<OptionHelp>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// The head "  --name VALUE" is padded to 28 characters so descriptions line up: "  --date
// YYYY/MM/DD" is 19 characters, gets 9 spaces, then one more, so the text starts in column 30. A
// longer head is not cut, and only the single space follows it.
void write_option(std::ostream& out, const OptionHelp& o) {
    std::string head = "  --" + o.name + (o.value.empty() ? "" : " " + o.value);
    if (head.size() < 28) head.resize(28, ' ');
    out << head << ' ' << o.description;
    // The default is added in parentheses only when one is given; required options and flags that
    // are off print none.
    if (!o.fallback.empty()) out << " (default: " << o.fallback << ')';
    out << '\n';
}

}  // namespace

// The table is built once, on the first call, and both the --help output and the manual page read
// it; its order is the order the overall help and the manual list the commands.
const std::vector<CommandHelp>& command_help() {
    static const std::vector<CommandHelp> table{
        {"search", "--from NAME --to NAME --date YYYY/MM/DD [OPTIONS]",
         "Searches the flights between two airports on a date, direct or with connections.",
         "Up to two connections may be allowed; the itineraries are printed as the printed report\n"
         "lists them, as one JSON document with the lowest fare of every itinerary, as the CSV file\n"
         "the result list saves (UTF-8 with a byte-order mark, CR LF), or one itinerary as the\n"
         "iCalendar file the result list saves for a calendar (an event per flight).",
         with(search_options(),
              {{"format", "text|json|csv|ics",
                "what to print: the report's lines, JSON, the list as CSV or one itinerary as iCalendar",
                "text"},
               {"row", "N", "with --format ics: the listed itinerary, counted from 1", ""}})},
        {"calendar",
         "--from NAME --to NAME --month YYYY/MM [OPTIONS]",
         "Prints the lowest fare of every day of a month, as the calendar shows it.",
         "Each day is searched with every combination of flights; a line per day gives the date, the\n"
         "itineraries found and the lowest itinerary fare in yen, or - when none of them is priced.\n"
         "A day before today is not searched: both numbers are -.",
         {{"from", "NAME", "departure airport, as the timetable names it (e.g. 東京／羽田)", ""},
          {"to", "NAME", "arrival airport", ""},
          {"month", "YYYY/MM", "the month, not before this year", ""},
          {"dep", "HH:MM-HH:MM", "window of departure times", "05:00-23:59"},
          {"arr", "HH:MM-HH:MM", "window of arrival times", "06:00-23:59"},
          {"wait", "MIN", "longest wait at a connection, in minutes", "60"},
          {"connections", "0|1|2", "connections allowed", "0 (direct flights only)"},
          {"format", "text|json", "what to print: a line per day or JSON (null for -)", "text"}}},
        {"fare",
         "--company CODE --flight N --from NAME --to NAME --date YYYY/MM/DD [--dep HHMM]",
         "Prints the 14 fare rows of one flight on a date, as the fare engine prices them.",
         "",
         {{"company", "CODE", "airline designator (JAL, ANA, ANK, JAS, ...)", ""},
          {"flight", "N", "flight number, up to five digits", ""},
          {"from", "NAME", "departure airport", ""},
          {"to", "NAME", "arrival airport", ""},
          {"date", "YYYY/MM/DD", "travel date", ""},
          {"dep", "HHMM", "departure time, for the fares that depend on it", "0"}}},
        {"fare-sheet", "<the options of search> --row N",
         "Searches as search does and prints the fare sheet of one listed itinerary.", "",
         with(search_options(), {{"row", "N", "the listed itinerary, counted from 1", ""}})},
        {"inquiry", "<the options of search> --out DIR [--sites FILE]",
         "Writes the seat enquiry's pages for the direct flights between two airports on a date.",
         "The flights are searched as the seat enquiry searches them; the pages go into DIR, and the\n"
         "path of the page to open in a browser is printed.",
         with(search_options(),
              {{"out", "DIR", "folder for the pages (created when missing)", ""},
               {"sites", "FILE", "the airlines' addresses", "sites.ini in the data folder"}})},
        {"hotels",
         "--kind KIND --key TEXT [--sort NAME] [--max N] [--district NAME]...",
         "Searches the hotel directory and the user's hotels and prints the list.",
         "",
         {{"kind", "KIND",
           "what the key names: prefecture, airport, name (of a hotel), district, station or keyword "
           "(also 1 to 6)",
           ""},
          {"key", "TEXT", "what to look for", ""},
          {"sort", "NAME",
           "sort key: ホテル都道府県, ホテル空港, ホテル詳細, ホテル名, ホテル電話, ホテル部屋数, ホテル料金",
           "ホテル都道府県"},
          {"max", "N", "most hotels listed", "max_kensuu of quorvel6.ini"},
          {"district", "NAME", "keep only this district; repeat for several", "every district"}}},
        {"data",
         "build SRC_DIR OUT_DIR | dump FILE OUT_DIR",
         "Compiles the data files from their readable sources, or writes one back as sources.",
         "build compiles the readable sources of timedata.dat and infhotel.dat in SRC_DIR into OUT_DIR;\n"
         "dump writes the data file FILE back as readable sources into OUT_DIR.",
         {}},
    };
    // The same vector is returned on every call, so callers may keep the reference.
    return table;
}

// --data and --today are taken out by main before any command sees its arguments, so they are
// listed once here instead of in each command.
const std::vector<OptionHelp>& common_option_help() {
    static const std::vector<OptionHelp> options{
        {"data", "DIR", "folder to read every file from",
         "data beside quorvel-cli, user files in ~/.config/quorvel"},
        {"today", "YYYY/MM/DD", "the date taken as today; its midnight (UTC) also stamps a calendar file",
         "the system date"},
    };
    return options;
}

// The statuses come from the constants in command.hpp, so the help numbers follow them.
const std::vector<std::pair<int, std::string>>& exit_status_help() {
    static const std::vector<std::pair<int, std::string>> statuses{
        {exit_ok, "done (also when nothing was found)"},
        {exit_data, "a data file cannot be read"},
        {exit_usage, "wrong arguments, or conditions the search form refuses"},
        {exit_no_sheet, "fare-sheet: a leg has no adult one-way fare"},
    };
    return statuses;
}

void write_overall_help(std::ostream& out) {
    out << "usage: quorvel-cli COMMAND [--data DIR] [--today YYYY/MM/DD] [OPTIONS]\n"
           "       quorvel-cli help COMMAND | COMMAND --help | --version\n\n"
           "Runs the searches of quorvel, the Japanese domestic flights and hotels program, without a\n"
           "window.\n\ncommands:\n";
    // Names are padded to 14 characters after the two-space indent; resize also cuts a longer
    // name, so a name shows whole only up to 12 characters ("fare-sheet" has 10).
    for (const CommandHelp& c : command_help()) {
        std::string name = "  " + c.name;
        name.resize(14, ' ');
        out << name << c.summary << '\n';
    }
    out << "\noptions of every command:\n";
    for (const OptionHelp& o : common_option_help()) write_option(out, o);
    out << "\nexit status:\n";
    for (const auto& [status, meaning] : exit_status_help()) out << "  " << status << "  " << meaning << '\n';
}

// The commands are searched by exact name; for an unknown one nothing is written and false is
// returned, leaving the complaint to the caller.
bool write_command_help(std::ostream& out, const std::string& command) {
    for (const CommandHelp& c : command_help()) {
        if (c.name != command) continue;
        out << "usage: quorvel-cli " << c.name << ' ' << c.synopsis << "\n\n" << c.summary << "\n";
        // Commands with empty details, such as fare, print only the usage line and summary before
        // the options.
        if (!c.details.empty()) out << c.details << '\n';
        if (!c.options.empty()) {
            out << "\noptions:\n";
            for (const OptionHelp& o : c.options) write_option(out, o);
        }
        // The options of every command are repeated in each command's own help, so one page shows
        // all that the command takes.
        out << "\noptions of every command:\n";
        for (const OptionHelp& o : common_option_help()) write_option(out, o);
        return true;
    }
    return false;
}

}  // namespace quorvel::cli
