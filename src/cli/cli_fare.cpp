// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "cli/search_run.hpp"
#include "common/text.hpp"
#include "config/settings.hpp"
#include "fares/fare_engine.hpp"
#include "fares/fare_sheet.hpp"
#include "fares/settings_holidays.hpp"
#include "search/conditions.hpp"
#include "search/result_list.hpp"
#include "timetable/timetable_reader.hpp"

namespace quorvel::cli {

namespace {

// The holidays of the user's quorvel6.ini, or of the one shipped beside the programs (without
// either, only the two computed second Mondays for today).
std::optional<std::vector<HolidayDate>> saved_holidays(const Invocation& inv) {
    // The error message goes to err here, so the caller only has to return exit_data on nullopt.
    const auto settings = read_settings(settings_to_read(inv.paths, ini_file_name), inv.today);
    if (!settings) {
        *inv.err << "quorvel-cli: " << settings.error().message << '\n';
        return std::nullopt;
    }
    return fare_holidays(*settings);
}

// The travel date through the search form's year, month and day checks.
bool check_travel_date(const std::string& text, DayNumber today, SearchConditions& cond) {
    // Splits on every slash, starting from one empty part: "2024/5/1" gives three parts, "2024/5"
    // gives two and "" gives one. Any count other than three is refused.
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    if (parts.size() != 3) return false;
    SearchForm form;
    form.travel_year = parts[0];
    form.travel_month = parts[1];
    form.travel_day = parts[2];
    // Default Settings are used, so only the program's own date rules apply here, judged against
    // today.
    const CheckSettings settings = check_settings_for(Settings{}, nullptr, today);
    // Checking the travel-day field runs the form's check on the whole date. A pass both accepts
    // it and moves the focus on to the departure airport; the caller later reads cond.travel_date.
    const FieldCheck day = check_field(Field::travel_day, form, cond, settings);
    return day.accepted && day.focus == Field::from_airport;
}

}  // namespace

// quorvel-cli fare --company CODE --flight N --from NAME --to NAME --date YYYY/MM/DD [--dep HHMM]
int run_fare(const Invocation& inv) {
    std::string error;
    const auto opts = Options::parse(inv.args, {}, error);
    const std::vector<std::string> known{"company", "flight", "from", "to", "date", "dep"};
    // A parse failure and an unknown option share one exit path: the parser's error text or the
    // first unknown name, then exit_usage.
    if (!opts || !opts->unknown(known).empty()) {
        *inv.err << "quorvel-cli fare: "
                 << (opts ? "unknown option --" + opts->unknown(known).front() : error) << '\n';
        return exit_usage;
    }
    // --dep is left out of this list; when it is missing it defaults to "0".
    for (const char* needed : {"company", "flight", "from", "to", "date"}) {
        if (!opts->has(needed)) {
            *inv.err << "quorvel-cli fare: --" << needed << " is needed\n";
            return exit_usage;
        }
    }
    const std::string company = trim(*opts->get("company"));
    const std::string flight = trim(*opts->get("flight"));
    const std::string dep = trim(opts->get("dep").value_or("0"));
    // The limits 5 and 4 passed to small_number apply to the flight number and the departure time
    // text respectively.
    if (!small_number(flight, 5) || !small_number(dep, 4)) {
        *inv.err << "quorvel-cli fare: --flight and --dep take digits\n";
        return exit_usage;
    }

    // A timetable that cannot be read gives exit_data rather than exit_usage, so the caller can
    // tell bad data from bad options.
    auto loaded = load_timetable_file(inv.paths.data(data_file_name));
    if (!loaded) {
        *inv.err << "quorvel-cli fare: " << loaded.error().message << '\n';
        return exit_data;
    }
    const Timetable& tt = **loaded;

    const std::string from = trim(*opts->get("from"));
    const std::string to = trim(*opts->get("to"));
    // An index of 0 is treated as an airport name the timetable does not know; the search form's
    // input-error text is shown in that case.
    if (tt.airport_index(from) == 0 || tt.airport_index(to) == 0) {
        *inv.err << msg_input_error << '\n';
        return exit_usage;
    }
    SearchConditions cond;
    if (!check_travel_date(trim(*opts->get("date")), inv.today, cond)) {
        *inv.err << "quorvel-cli fare: the travel date is not accepted\n";
        return exit_usage;
    }

    // The settings are read only after every option has passed, so a bad option never reports a
    // settings error.
    const auto holidays = saved_holidays(inv);
    if (!holidays) return exit_data;
    const FareRequest request =
        flight_fare_request(company, static_cast<int>(leading_number(flight)), from, to,
                            static_cast<int>(leading_number(dep)), cond.travel_date, inv.today, *holidays);

    FareState state;
    // price_flight fills state.fare_sheet. A missing-fare message is printed, but the rows are
    // still written.
    const FareOutcome outcome = price_flight(tt, request, state);
    if (!outcome.missing_message.empty()) *inv.err << outcome.missing_message << '\n';
    // A company code with no engine column prints 0 for every fare kind instead of failing.
    const std::optional<EngineCompany> column = engine_company_of(company);
    for (FareKind kind : fare_kinds)
        *inv.out << fare_row_number(kind) << '\t' << (column ? state.fare_sheet.at(*column, kind) : 0)
                 << '\n';
    return exit_ok;
}

// quorvel-cli fare-sheet <the options of quorvel-cli search> --row N
int run_fare_sheet(const Invocation& inv) {
    std::string error;
    // Takes the same flags as the search command plus --row.
    const auto parsed = Options::parse(inv.args, {search_flags}, error);
    if (!parsed) return refuse(inv, "quorvel-cli fare-sheet: " + error);
    const Options& o = *parsed;
    std::vector<std::string> known = search_option_names;
    known.emplace_back("row");
    if (const auto unknown = o.unknown(known); !unknown.empty())
        return refuse(inv, "quorvel-cli fare-sheet: unknown option --" + unknown.front());
    const std::string row_text = trim(o.get("row").value_or(""));
    // The row number is 1-based: --row 0 is refused here, and a row past the end of the list is
    // refused below.
    if (!small_number(row_text, 4) || leading_number(row_text) < 1)
        return refuse(inv, "quorvel-cli fare-sheet: --row needs a row number from 1");
    const int row = static_cast<int>(leading_number(row_text));

    SearchRun run;
    if (const auto status = search_from_options(inv, o, "fare-sheet", run)) return *status;
    const ResultList& list = run.search.list;
    // Row 3 needs at least 3 listed rows. An empty list also prints the no-result message before
    // the refusal.
    if (static_cast<std::size_t>(row) > list.rows.size()) {
        if (list.rows.empty()) *inv.err << no_result_message << '\n';
        return refuse(inv, "quorvel-cli fare-sheet: --row " + row_text + " is not a listed row (" +
                               std::to_string(list.rows.size()) + " listed)");
    }

    const RowFareSheet sheet =
        fare_sheet_for_row(*run.timetable, run.search, row, inv.today, fare_holidays(run.settings));
    // Messages are printed even when pricing fails; an unpriced sheet then adds its reason and
    // exits with exit_no_sheet.
    for (const std::string& message : sheet.fares.messages) *inv.err << message << '\n';
    if (!sheet.fares.priced) {
        *inv.err << sheet.fares.reason << '\n';
        return exit_no_sheet;
    }
    const FareSheetView& view = sheet.view;
    *inv.out << view.caption << '\n';
    for (const auto& cells : view.cells) {
        // Cells are joined with tabs, with no tab before the first cell or after the last.
        for (std::size_t c = 0; c < cells.size(); ++c) *inv.out << (c == 0 ? "" : "\t") << cells[c];
        *inv.out << '\n';
    }
    return exit_ok;
}

}  // namespace quorvel::cli
