// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "common/text.hpp"
#include "config/settings.hpp"
#include "hotel/hotel_reader.hpp"
#include "hotel/hotel_search.hpp"

namespace quorvel::cli {

namespace {

// Prints the message and gives the usage exit code, as the other commands' refusals do.
int refuse(const Invocation& inv, const std::string& message) {
    *inv.err << message << '\n';
    return exit_usage;
}

// A cell on one line: TAB, CR and LF inside a text become one blank each.
std::string one_line(const std::string& text) {
    // Each replaced character becomes exactly one blank, so "a\tb" becomes "a b" and a text never
    // grows a new line or column.
    std::string s = text;
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// The search kinds as --kind names them; the digits are the search window's.
constexpr std::array<NamedChoice<HotelSearchKind>, 6> search_kinds{
    {{"prefecture", HotelSearchKind::prefecture, 1},
     {"airport", HotelSearchKind::airport, 2},
     {"name", HotelSearchKind::name, 3},
     {"district", HotelSearchKind::district, 4},
     {"station", HotelSearchKind::station, 5},
     {"keyword", HotelSearchKind::keyword, 6}}};

}  // namespace

// quorvel-cli hotels --kind KIND --key TEXT [--sort NAME] [--max N] [--district NAME]...
int run_hotels(const Invocation& inv) {
    std::string error;
    const auto o = Options::parse(inv.args, {}, error);
    if (!o) return refuse(inv, "quorvel-cli hotels: " + error);
    if (const auto unknown = o->unknown({"kind", "key", "sort", "max", "district"}); !unknown.empty())
        return refuse(inv, "quorvel-cli hotels: unknown option --" + unknown.front());
    const auto kind_text = o->get("kind");
    const auto key = o->get("key");
    if (!kind_text || !key)
        return refuse(inv,
                      "usage: quorvel-cli hotels --kind KIND --key TEXT [--sort NAME] "
                      "[--max N] [--district NAME]...");
    // Accepts either the name or its digit, as the error message says.
    const std::optional<HotelSearchKind> kind = named_choice(*kind_text, search_kinds);
    if (!kind)
        return refuse(inv,
                      "quorvel-cli hotels: --kind takes prefecture, airport, name, district, station or "
                      "keyword (or 1 to 6)");
    const std::string sort_name = o->get("sort").value_or("ホテル都道府県");
    const std::optional<HotelSortKey> sort_key = hotel_sort_key_named(sort_name);
    if (!sort_key) return refuse(inv, "quorvel-cli hotels: unknown sort key " + sort_name);

    // --max overrides the hotel limit from the settings. At most 9 digits keeps the value inside
    // int, since 999999999 is below 2^31.
    int hotel_limit = 0;
    if (const auto m = o->get("max")) {
        const std::string t = trim(*m);
        if (!is_all_digits(t) || t.size() > 9 || leading_number(t) < 1)
            return refuse(inv, "quorvel-cli hotels: --max takes a number of at least 1");
        hotel_limit = static_cast<int>(leading_number(t));
    } else {
        // The settings file is read only when --max is missing, and a failure there is a data
        // error.
        const auto settings = read_settings(settings_to_read(inv.paths, ini_file_name), inv.today);
        if (!settings) {
            *inv.err << "quorvel-cli hotels: " << settings.error().message << '\n';
            return exit_data;
        }
        hotel_limit = settings->hotel_limit;
    }

    auto data = std::make_unique<HotelData>();
    const auto report = load_hotel_data_file(inv.paths.data(hotel_file_name), *data);
    // Only a file with no base hotels read and at least one fault ends the command; a partly read
    // file carries on, and its faults are printed below.
    if (data->hotel_base_count == 0 && !report.clean()) {
        *inv.err << "quorvel-cli hotels: " << report.faults.front().message << '\n';
        return exit_data;
    }
    // The program opens its windows with whatever part of a damaged file it could read; so do we.
    for (const auto& fault : report.faults) *inv.err << "quorvel-cli hotels: " << fault.message << '\n';
    // A problem with the user's hotel file is printed but does not end the command.
    const auto users = load_user_hotel_file(inv.paths.user(user_hotel_file_name), *data);
    if (const std::string m = users.message(); !m.empty()) *inv.err << "quorvel-cli hotels: " << m << '\n';
    copy_user_hotel(*data);

    HotelSearchState state;
    std::string typed = *key;
    // A key the check refuses ends with the search window's own input-error text and exit_usage.
    if (!check_search_key(*data, state, *kind, typed)) return refuse(inv, "検索条件の入力エラーです");
    const auto districts = o->all("district");
    // The list gets an empty entry first and then the --district values, so two districts give a
    // count of 2 and three entries.
    state.chosen_district_count = static_cast<int>(districts.size());
    state.chosen_districts.assign(1, std::string());
    state.chosen_districts.insert(state.chosen_districts.end(), districts.begin(), districts.end());

    const HotelHits hits = run_hotel_search(*data, state, hotel_limit, *sort_key);
    // No hits is reported on err but still counts as success, with nothing written to out.
    if (hits.hotel_hit_count() == 0) {
        *inv.err << "ホテルデータなし\n";
        return exit_ok;
    }

    std::ostream& out = *inv.out;
    // The title line comes first, then one line per hit with its cells joined by tabs; one_line
    // keeps each cell on a single line.
    out << one_line(hotel_title_line(*kind, state.search_key_text, hits.hotel_hit_count())) << '\n';
    for (int k : hits.hotel_hit_list) {
        const auto cells = hotel_cell_texts(*data, k);
        for (std::size_t c = 0; c < cells.size(); ++c) out << (c ? "\t" : "") << one_line(cells[c]);
        out << '\n';
    }
    return exit_ok;
}

}  // namespace quorvel::cli
