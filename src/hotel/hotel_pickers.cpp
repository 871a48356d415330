// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotel/hotel_pickers.hpp"

#include <algorithm>

#include "common/format.hpp"
#include "common/text.hpp"
#include "common/web_address.hpp"

namespace quorvel {

namespace {

// Returns the row at i, or a shared empty string when i is negative or at or past the end.
// Returning a function-local static keeps the reference valid after the call. For example, a table
// of size 3 with i = 3 gives the empty string.
const std::string& row(const std::vector<std::string>& table, int i) {
    static const std::string none;
    return i >= 0 && static_cast<std::size_t>(i) < table.size() ? table[i] : none;
}

// Applies the same bounds rule to int tables, giving 0 for any index outside the table.
int row(const std::vector<int>& table, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < table.size() ? table[i] : 0;
}

}  // namespace

// Captions 1..9 take rows 1..9 of the chosen name table and caption 10 takes row 0, so caption 0
// stays empty. The prefecture kind reads area_name; any other kind reads area_caption.
std::array<std::string, 11> area_option_captions(const HotelData& data, AreaListKind kind) {
    const std::vector<std::string>& names =
        kind == AreaListKind::prefecture ? data.area_name : data.area_caption;
    std::array<std::string, 11> captions;
    for (int k = 1; k <= 9; ++k) captions[k] = row(names, k);
    captions[10] = row(names, 0);
    return captions;
}

// Flags 0..9 are kept and anything else becomes 0, which area_list_lines reads as every area.
int remembered_area(int flag) { return flag >= 0 && flag <= 9 ? flag : 0; }

std::string area_list_line(std::string_view name, int hotel_count) {
    std::string line(name);
    // Names under four characters get two tabs so that the counts line up. For example, a
    // three-character name gets "\t\t" and a five-character name gets "\t".
    line += char_count(name) < 4 ? "\t\t" : "\t";
    // "###" writes nothing for 0: a place without hotels shows no count at all.
    const std::string count = format_number(hotel_count, "###");
    if (!count.empty()) line += count + "件";
    return line;
}

// Area 0 lists every row. For prefectures, a nonzero area is first turned into its area name and
// compared by text with each prefecture's area. Airports compare the numeric area directly.
std::vector<std::string> area_list_lines(const HotelData& data, AreaListKind kind, int area) {
    std::vector<std::string> lines;
    if (kind == AreaListKind::prefecture) {
        const std::string& wanted = row(data.area_name, area);
        for (int j = 1; j <= data.pref_count; ++j)
            if (area == 0 || row(data.pref_area, j) == wanted)
                lines.push_back(area_list_line(row(data.pref_name, j), row(data.pref_hotel_count, j)));
    } else {
        for (int j = 1; j <= data.airport_count; ++j)
            if (area == 0 || row(data.airport_area, j) == area)
                lines.push_back(area_list_line(row(data.airport_name, j), row(data.airport_hotel_count, j)));
    }
    return lines;
}

// Takes the text before the first tab and trims it, undoing area_list_line. With no tab, find
// gives npos and substr keeps the whole line.
std::string area_line_name(std::string_view line) { return trim(line.substr(0, line.find('\t'))); }

std::string vacancy_line_text(std::string_view name, std::string_view note) {
    const std::size_t n = char_count(name);
    // The width is counted on the untrimmed name, but the trimmed name is what gets written. For
    // example, six characters get one tab and ten characters get three spaces.
    const std::string gap = n <= 4 ? "\t\t" : n <= 8 ? "\t" : "   ";
    return trim(name) + gap + std::string(note);
}

std::vector<VacancyLine> vacancy_lines(const HotelData& data) {
    std::vector<VacancyLine> lines;
    // A line whose page the browser may not be given would only fail when chosen: it is not offered.
    for (int i = 1; i <= data.inquiry_count; ++i)
        if (is_web_address(row(data.inquiry_url, i)))
            lines.push_back({vacancy_line_text(row(data.inquiry_name, i), row(data.inquiry_note, i)),
                             row(data.inquiry_url, i)});
    return lines;
}

// Chosen districts occupy rows 1..chosen_district_count, since row 0 is a placeholder. Offered
// districts are the result districts not already chosen, kept in result order.
DistrictLists district_lists(const HotelHits& hits, const HotelSearchState& state) {
    DistrictLists lists;
    for (int f = 1; f <= state.chosen_district_count; ++f)
        lists.chosen.push_back(row(state.chosen_districts, f));
    for (const std::string& district : hits.result_district)
        if (std::find(lists.chosen.begin(), lists.chosen.end(), district) == lists.chosen.end())
            lists.offered.push_back(district);
    return lists;
}

void set_district_refinement(HotelSearchState& state, const std::vector<std::string>& chosen) {
    // Row 0 holds an empty placeholder so that the chosen names land in rows 1..n, where
    // district_lists and run_search start reading.
    state.chosen_districts.assign(1, std::string());
    state.chosen_districts.insert(state.chosen_districts.end(), chosen.begin(), chosen.end());
    state.chosen_district_count = static_cast<int>(chosen.size());
}

}  // namespace quorvel
