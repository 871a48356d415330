// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotel/hotel_search.hpp"

#include <algorithm>
#include <climits>
#include <numeric>
#include <unordered_set>

#include "common/exchange_sort.hpp"
#include "common/format.hpp"
#include "common/text.hpp"

namespace quorvel {

namespace {

// No bounds check is made: every caller must pass an index inside the vector.
const std::string& at(const std::vector<std::string>& v, int i) { return v[i]; }

// The prefecture and airport names of a hotel, or null where the hotel has no valid row: a user
// hotel whose name matched nothing holds only a sentinel row number.
const std::string* pref_of(const HotelData& d, int k) {
    const int p = d.hotel_pref[k];
    // Row 0 is accepted here, so a hotel filed under row 0 yields the name in row 0 rather than
    // null.
    if ((d.hotel_unmatched[k] & unmatched_pref) != 0 || p < 0 || p > hotel_bounds::prefs) return nullptr;
    return &at(d.pref_name, p);
}
const std::string* airport_of(const HotelData& d, int k) {
    const int a = d.hotel_airport[k];
    if ((d.hotel_unmatched[k] & unmatched_airport) != 0 || a < 0 || a > hotel_bounds::airports)
        return nullptr;
    return &at(d.airport_name, a);
}

// An empty key is found at position 0 of any text, so an empty key matches every hotel.
bool contains(const std::string& text, const std::string& key) { return text.find(key) != std::string::npos; }

}  // namespace

// Compares the trimmed key with each prefecture's name and then its alias, and the first row that
// matches wins. It returns 0 when nothing matches, because rows are numbered from 1.
int find_prefecture(const HotelData& data, std::string_view key) {
    const std::string wanted = trim(key);
    for (int j = 1; j <= data.pref_count; ++j)
        if (wanted == at(data.pref_name, j) || wanted == at(data.pref_alias, j)) return j;
    return 0;
}

// The state changes only when the key is accepted. A prefecture key found by its alias is replaced
// in typed_key with the table name, so the search and the title use that name. An airport key must
// equal a name exactly after trimming. Text searches accept any non-empty typed key; the check is
// made before trimming, so a key of blanks alone passes.
bool check_search_key(const HotelData& data, HotelSearchState& state, HotelSearchKind kind,
                      std::string& typed_key) {
    bool accepted = false;
    const std::string key = trim(typed_key);
    if (kind == HotelSearchKind::prefecture) {
        if (const int j = find_prefecture(data, key); j > 0) {
            accepted = true;
            typed_key = at(data.pref_name, j);
        }
    } else if (kind == HotelSearchKind::airport) {
        for (int j = 1; j <= data.airport_count && !accepted; ++j) accepted = key == at(data.airport_name, j);
    } else if (kind >= HotelSearchKind::name && kind <= HotelSearchKind::keyword) {
        accepted = !typed_key.empty();
    }
    if (!accepted) return false;
    state.search_kind = kind;
    state.search_key_text = narrow_to_wide(typed_key);
    return true;
}

// Only slots 1..5 are used. If the text is already in slot j, slots 1..j-1 move down one and the
// text goes to slot 1, so it never appears twice. If it is absent, k stays 5 and slot 5 is
// overwritten. For example, [_,A,B,C,D,E] pushed with C becomes [_,C,A,B,D,E]. A text already in
// slot 1 changes nothing.
void push_history(std::array<std::string, 6>& history, const std::string& text) {
    const std::string wanted = trim(text);
    int k = 5;
    for (int j = 1; j <= 5; ++j) {
        if (trim(history[j]) == wanted) {
            k = j;
            break;
        }
    }
    if (k == 1) return;
    for (int j = k; j >= 2; --j) history[j] = history[j - 1];
    history[1] = text;
}

void remember_search_key(HotelSearchState& state, KeyHistory& prefectures, KeyHistory& airports,
                         HotelSearchKind kind, const std::string& key) {
    // last_picked_key is recorded for every kind, but only prefecture and airport keys enter a
    // history.
    state.last_picked_key = key;
    if (kind == HotelSearchKind::prefecture) push_history(prefectures, key);
    if (kind == HotelSearchKind::airport) push_history(airports, key);
}

// A limit below 1, such as 0, is read as 500.
int effective_hotel_limit(int hotel_limit) { return hotel_limit < 1 ? 500 : hotel_limit; }

// Each of the two listed keys is searched as the airport given beside it, so their hotels are
// found under that name. Any other key passes through unchanged.
std::string fold_airport(const std::string& key) {
    if (key == "東京／成田") return "東京／羽田";
    if (key == "大阪／関西") return "大阪／伊丹";
    return key;
}

namespace {

// Walks hotels 1..hotel_count in order. A matching hotel is listed when no districts are chosen or
// when its trimmed district is among the chosen ones. The district of each matching hotel, listed
// or not, is gathered once, so the refinement can offer districts outside the current choice.
// Stopping at the limit also stops the gathering of districts.
template <class Match>
HotelHits run_search(const HotelData& d, const HotelSearchState& state, int hotel_limit, Match match) {
    HotelHits hits;
    const int limit = effective_hotel_limit(hotel_limit);
    std::unordered_set<std::string> wanted;
    // The loop also stops at the vector's size, so a count larger than the stored rows reads
    // nothing past the end.
    for (int f = 1;
         f <= state.chosen_district_count && static_cast<std::size_t>(f) < state.chosen_districts.size(); ++f)
        wanted.insert(trim(state.chosen_districts[f]));
    std::unordered_set<std::string> seen;
    for (int k = 1; k <= d.hotel_count; ++k) {
        if (!match(k)) continue;
        std::string district = trim(at(d.hotel_district, k));
        if (state.chosen_district_count == 0 || wanted.count(district) != 0) {
            hits.hotel_hit_list.push_back(k);
            if (hits.hotel_hit_count() >= limit)
                break;  // the hit that reaches the limit is listed, nothing after it
        }
        if (seen.count(district) != 0) continue;
        // Once result_districts names are gathered, any further new district only sets the flag,
        // and hits keep being collected.
        if (hits.result_district_count() >= hotel_bounds::result_districts) {
            hits.result_district_truncated = true;
            continue;
        }
        seen.insert(district);
        hits.result_district.push_back(std::move(district));
    }
    return hits;
}

// The equality searches compare the key without blanks of either width: a key accepted with
// blanks around it then still finds its prefecture or airport.
std::string equality_key(const HotelSearchState& s) { return trim_wide(s.search_key_text); }
// Only ASCII blanks are trimmed here, so full-width blanks typed around the key stay part of the
// substring searched for.
std::string containment_key(const HotelSearchState& s) { return trim(s.search_key_text); }

}  // namespace

// Matches when the hotel's prefecture name equals the key exactly; a hotel with no valid
// prefecture row never matches.
HotelHits search_by_prefecture(const HotelData& d, const HotelSearchState& s, int hotel_limit) {
    const std::string key = equality_key(s);
    return run_search(d, s, hotel_limit, [&](int k) {
        const std::string* name = pref_of(d, k);
        return name != nullptr && *name == key;
    });
}

// The key is folded before comparing, so the two folded airports find the hotels filed under their
// partners.
HotelHits search_by_airport(const HotelData& d, const HotelSearchState& s, int hotel_limit) {
    const std::string key = fold_airport(equality_key(s));
    return run_search(d, s, hotel_limit, [&](int k) {
        const std::string* name = airport_of(d, k);
        return name != nullptr && *name == key;
    });
}

// Matches when the hotel name contains the key anywhere; a key that trims to nothing matches every
// hotel.
HotelHits search_by_name(const HotelData& d, const HotelSearchState& s, int hotel_limit) {
    const std::string key = containment_key(s);
    return run_search(d, s, hotel_limit, [&](int k) { return contains(at(d.hotel_name, k), key); });
}

HotelHits search_by_district(const HotelData& d, const HotelSearchState& s, int hotel_limit) {
    const std::string key = containment_key(s);
    return run_search(d, s, hotel_limit, [&](int k) { return contains(at(d.hotel_district, k), key); });
}

HotelHits search_by_station(const HotelData& d, const HotelSearchState& s, int hotel_limit) {
    const std::string key = containment_key(s);
    return run_search(d, s, hotel_limit, [&](int k) { return contains(at(d.hotel_access, k), key); });
}

// The fields are tried in this order: prefecture, airport, name, district, access, and then the
// note. The note is widened with narrow_to_wide, the same conversion search_key_text received,
// before it is searched, and an empty note is skipped.
HotelHits search_by_keyword(const HotelData& d, const HotelSearchState& s, int hotel_limit) {
    const std::string key = containment_key(s);
    return run_search(d, s, hotel_limit, [&](int k) {
        const std::string* pref = pref_of(d, k);
        const std::string* airport = airport_of(d, k);
        if ((pref && contains(*pref, key)) || (airport && contains(*airport, key))) return true;
        if (contains(at(d.hotel_name, k), key) || contains(at(d.hotel_district, k), key) ||
            contains(at(d.hotel_access, k), key))
            return true;
        const std::string& note = at(d.hotel_note, k);
        return !note.empty() && contains(narrow_to_wide(note), key);
    });
}

// Dispatches on the stored kind; any other kind returns an empty result with no hits and no
// districts.
HotelHits search_hotels(const HotelData& d, const HotelSearchState& s, int hotel_limit) {
    switch (s.search_kind) {
        case HotelSearchKind::prefecture:
            return search_by_prefecture(d, s, hotel_limit);
        case HotelSearchKind::airport:
            return search_by_airport(d, s, hotel_limit);
        case HotelSearchKind::name:
            return search_by_name(d, s, hotel_limit);
        case HotelSearchKind::district:
            return search_by_district(d, s, hotel_limit);
        case HotelSearchKind::station:
            return search_by_station(d, s, hotel_limit);
        case HotelSearchKind::keyword:
            return search_by_keyword(d, s, hotel_limit);
        default:
            return {};
    }
}

// ---- sorting ----

namespace {

// Pairs each sort key with the name that selects it. Both lookups scan in order and return the
// first match.
constexpr std::array<std::pair<std::string_view, HotelSortKey>, 7> sort_key_names{{
    {"ホテル都道府県", HotelSortKey::prefecture},
    {"ホテル空港", HotelSortKey::airport},
    {"ホテル詳細", HotelSortKey::district},
    {"ホテル名", HotelSortKey::name},
    {"ホテル電話", HotelSortKey::phone},
    {"ホテル部屋数", HotelSortKey::rooms},
    {"ホテル料金", HotelSortKey::price},
}};

// Packs prefecture, airport and district into one 11-digit zero-padded number, so that text order
// equals numeric order. For example, p = 13, a = 5, dn = 42 gives (1305 × 2000) + 42 = 2610042,
// written "00002610042".
std::string location_text(std::int64_t p, std::int64_t a, std::int64_t dn) {
    // Districts are multiplied by 2000 although their table goes to 3000; data producers keep
    // district rows below 2000.
    return format_number((p * 100 + a) * 2000 + dn, "00000000000");
}

}  // namespace

std::optional<HotelSortKey> hotel_sort_key_named(std::string_view name) {
    for (const auto& [key_name, key] : sort_key_names)
        if (key_name == name) return key;
    return std::nullopt;
}

std::string_view hotel_sort_key_name(HotelSortKey key) {
    for (const auto& [key_name, k] : sort_key_names)
        if (k == key) return key_name;
    return {};
}

// Each key is a pair of texts compared first by the first text and then by the second. For the
// airport key, a = 5, p = 13, dn = 42 gives (263 × 2000) + 42 = 526042. An empty phone, empty
// rooms or a price value of 0 is replaced by nines, so those hotels sort last. Rooms take the
// leading number padded to five digits, so 120 becomes "00120".
std::pair<std::string, std::string> hotel_sort_keys(const HotelData& d, int k, HotelSortKey sort_key) {
    const auto i = static_cast<std::size_t>(k);
    const std::int64_t p = d.hotel_pref[i], a = d.hotel_airport[i], dn = d.hotel_district_no[i];
    switch (sort_key) {
        case HotelSortKey::airport:
            return {format_number((a * 50 + p) * 2000 + dn, "00000000000"), d.hotel_name[i]};
        case HotelSortKey::district:
            return {format_number((dn * 50 + p) * 100 + a, "00000000000"), d.hotel_name[i]};
        case HotelSortKey::name:
            return {d.hotel_name[i], std::string()};
        case HotelSortKey::phone:
            return {d.hotel_tel[i].empty() ? "9999999999999" : d.hotel_tel[i], std::string()};
        case HotelSortKey::rooms:
            return {
                d.hotel_rooms[i].empty() ? "99999" : format_number(leading_number(d.hotel_rooms[i]), "00000"),
                location_text(p, a, dn)};
        case HotelSortKey::price:
            return {d.hotel_price_value[i] == 0 ? "999999" : format_number(d.hotel_price_value[i], "000000"),
                    location_text(p, a, dn)};
        // The prefecture key falls through to the default: location text first, then hotel name.
        case HotelSortKey::prefecture:
            break;
    }
    return {location_text(p, a, dn), d.hotel_name[i]};
}

void exchange_sort_by_rank(std::vector<int>& items, std::vector<int>& ranks) { exchange_sort(ranks, items); }

// Fewer than two hits are left as they are. Each key pair is built once, indices are sorted by
// key, and then ranks are handed out. For example, keys [b, a, b] give order [1, 0, 2] and ranks
// [1, 0, 1], and the hits are then sorted by those ranks.
void sort_hotel_hits(const HotelData& data, std::vector<int>& hits, HotelSortKey sort_key) {
    const std::size_t n = hits.size();
    if (n < 2) return;
    std::vector<std::pair<std::string, std::string>> keys(n);
    for (std::size_t i = 0; i < n; ++i) keys[i] = hotel_sort_keys(data, hits[i], sort_key);
    // Ranks: equal key pairs share a rank, so only the order of the texts matters from here on.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<int> ranks(n);
    int rank = 0;
    for (std::size_t r = 0; r < n; ++r) {
        // Because order is sorted, the rank rises only when the next key is strictly greater, so
        // equal key pairs share one rank.
        if (r > 0 && keys[order[r - 1]] < keys[order[r]]) ++rank;
        ranks[order[r]] = rank;
    }
    exchange_sort_by_rank(hits, ranks);
}

// ---- the grid ----

std::array<std::string, grid_columns> grid_headings(HotelSortKey sort_key) {
    // The heading of the sort column gets a marker. The prefecture and airport keys have no column
    // of their own, so they mark none.
    std::array<std::string, grid_columns> h = {"地区", "ホテル名",    "電話番号",  "部屋数",
                                               "交通", "料金(ｼﾝｸﾞﾙ)", "備考(評価)"};
    int marked = -1;
    if (sort_key == HotelSortKey::district) marked = 0;
    if (sort_key == HotelSortKey::name) marked = 1;
    if (sort_key == HotelSortKey::phone) marked = 2;
    if (sort_key == HotelSortKey::rooms) marked = 3;
    if (sort_key == HotelSortKey::price) marked = 5;
    if (marked >= 0) h[static_cast<std::size_t>(marked)] = "▼ " + h[static_cast<std::size_t>(marked)];
    return h;
}

// An all-digit trimmed text loses its leading zeros, so "0120" becomes "120" and "000" becomes
// empty. Any other text is returned as given, without trimming.
std::string format_rooms(std::string_view rooms) {
    const std::string t = trim(rooms);
    if (!is_all_digits(t)) return std::string(rooms);
    const std::size_t first = t.find_first_not_of('0');
    return first == std::string::npos ? std::string() : t.substr(first);
}

// The cells follow the heading order. Only the rooms text is reformatted; the price cell shows the
// stored text, not the parsed value.
std::array<std::string, grid_columns> hotel_cell_texts(const HotelData& d, int k) {
    const auto i = static_cast<std::size_t>(k);
    return {d.hotel_district[i], d.hotel_name[i],  d.hotel_tel[i], format_rooms(d.hotel_rooms[i]),
            d.hotel_access[i],   d.hotel_price[i], d.hotel_note[i]};
}

bool hotel_has_link(const HotelData& d, int k) {
    const auto i = static_cast<std::size_t>(k);
    return d.hotel_site_code[i] != 0 || !d.hotel_reservation_query[i].empty() || has_home_page(d, k);
}

Rgb hotel_row_colour(const HotelData& d, int k) { return hotel_has_link(d, k) ? link_colour : plain_colour; }

// Columns 2, 3 and 5 (phone, rooms, price) allow 90 twips per character and the rest allow 180.
// For example, 1800 twips fits 20 or 10 characters.
int chars_per_line(int column, int width_twips) {
    const bool half_width = column == 2 || column == 3 || column == 5;
    return width_twips / (half_width ? 90 : 180);
}

// The height comes from the most lines any cell needs, capped at five. For example, a 25-character
// name in an 1800-twip column at 10 per line needs (25 + 9) / 10 = 3 lines, giving 585. Empty
// cells still leave one line.
int hotel_row_height(const std::array<std::string, grid_columns>& cells,
                     const std::array<int, grid_columns>& widths) {
    std::size_t lines = 1;
    for (std::size_t c = 0; c < grid_columns; ++c) {
        // A column narrower than one character still shows one character per line.
        const auto per_line =
            static_cast<std::size_t>(std::max(1, chars_per_line(static_cast<int>(c), widths[c])));
        const std::size_t length = char_count(cells[c]);
        lines = std::max(lines, (length + per_line - 1) / per_line);
    }
    static constexpr int heights[] = {225, 405, 585, 765, 945};
    return heights[std::min<std::size_t>(lines, 5) - 1];
}

std::string hotel_title_line(HotelSearchKind kind, const std::string& key, int count) {
    std::string t;
    switch (kind) {
        case HotelSearchKind::prefecture:
            t = "都道府県別検索：" + key + " 地区";
            break;
        case HotelSearchKind::airport:
            t = "空港別検索：" + key + " 空港";
            break;
        case HotelSearchKind::name:
            t = "ホテル名検索：" + key;
            break;
        case HotelSearchKind::district:
            t = "地区名検索：" + key;
            break;
        case HotelSearchKind::station:
            t = "最寄り駅名検索：" + key;
            break;
        case HotelSearchKind::keyword:
            t = "フリーキーワード検索：" + key;
            break;
        default:
            break;
    }
    // A negative count leaves the count out of the title.
    if (count >= 0) t += " (" + std::to_string(count) + "件)";
    return t;
}

// ---- pages ----

namespace {

// Trims the host, strips trailing slashes, and adds the http scheme when no "://" is present, so
// each path can be appended after one slash.
std::string base_address(const std::string& host) {
    std::string h = trim(host);
    while (!h.empty() && h.back() == '/') h.pop_back();
    if (h.find("://") == std::string::npos) h = "http://" + h;
    return h;
}

}  // namespace

// Slot 0 is the site page, with the info or reservation form chosen by page. Slot 1 is the
// reservation search built from the query. Slot 2 is the hotel's own home page. Slot 1 is dropped
// when it repeats slot 2, and any slot that is not a web address ends up empty.
std::array<std::string, 3> hotel_page_addresses(const HotelData& d, int k, HotelPage page,
                                                const HotelHosts& hosts) {
    const auto i = static_cast<std::size_t>(k);
    std::array<std::string, 3> a;
    // A host the deployment has not configured opens nothing rather than an address without a host.
    const auto on = [](const std::string& host, const std::string& path) {
        return trim(host).empty() ? std::string() : base_address(host) + path;
    };
    if (d.hotel_site_code[i] != 0) {
        // The site code is written as a plain number without padding, then trimmed.
        const std::string c = trim(format_number(d.hotel_site_code[i], "#####"));
        a[0] = page == HotelPage::info ? on(hosts.madoguchi_info, "/HOTEL/" + c + "/" + c + ".html")
                                       : on(hosts.madoguchi_rsv, "/my/ry_kensaku.k1?f_no=" + c);
    }
    if (!d.hotel_reservation_query[i].empty())
        a[1] = on(hosts.best_reserve, "/best/s?" + d.hotel_reservation_query[i]);
    if (has_home_page(d, k)) a[2] = d.hotel_url[i];
    if (a[2] == a[1]) a[1].clear();
    for (std::string& address : a)
        if (!is_web_address(address)) address.clear();
    return a;
}

// The checks run in order. A site code enables both buttons. A home page without a site code
// enables only the first, even when a reservation query exists. A query alone enables both.
std::pair<bool, bool> hotel_page_buttons(const HotelData& d, int k) {
    const auto i = static_cast<std::size_t>(k);
    if (d.hotel_site_code[i] != 0) return {true, true};
    if (has_home_page(d, k)) return {true, false};
    if (!d.hotel_reservation_query[i].empty()) return {true, true};
    return {false, false};
}

bool has_home_page(const HotelData& d, int k) {
    return is_web_address(d.hotel_url[static_cast<std::size_t>(k)]);
}

HotelHits run_hotel_search(const HotelData& data, const HotelSearchState& state, int hotel_limit,
                           HotelSortKey sort_key) {
    HotelHits hits = search_hotels(data, state, hotel_limit);
    // The prefecture order is applied first and the chosen key is sorted over it; for the
    // prefecture key a single sort is done.
    sort_hotel_hits(data, hits.hotel_hit_list, HotelSortKey::prefecture);
    if (sort_key != HotelSortKey::prefecture) sort_hotel_hits(data, hits.hotel_hit_list, sort_key);
    return hits;
}

// True while fewer than three notices have been shown, that is, for counts 0, 1 and 2.
bool reservation_notice_due(int reservation_notices_shown) { return reservation_notices_shown < 3; }

}  // namespace quorvel
