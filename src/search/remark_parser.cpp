// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/remark_parser.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/text.hpp"

namespace quorvel {

namespace {

// Delimiters must stand before this character position; later ones belong to the final number.
constexpr int position_limit = 99;
// Once the value reaches this limit, further digits are read but no longer added.
constexpr std::int64_t value_limit = 1'000'000'000'000'000;

// Decodes UTF-8 into code points so that every delimiter position counts characters, not bytes; an
// empty text gives an empty string.
std::u32string code_points(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) out.push_back(next_code_point(utf8, pos));
    return out;
}

// The numeric value of a number's text: leading digits with an optional sign; no digits give 0.
std::int64_t val(std::u32string_view text) {
    // Leading spaces and tabs are skipped, so " -12x" gives -12, and a lone "-" or text without
    // digits gives 0.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == U' ' || text[i] == U'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == U'-' || text[i] == U'+')) negative = text[i++] == U'-';
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= U'0' && text[i] <= U'9'; ++i) {
        if (v < value_limit) v = v * 10 + (text[i] - U'0');
    }
    return negative ? -v : v;
}

// Rounds toward negative infinity rather than toward zero: floor_div(-7, 2) is -4, because q is
// -3, the remainder is nonzero and the signs differ.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Digit w (1 = Sunday .. 7 = Saturday) of a weekday mask written as a 7-digit number.
std::int64_t mask_digit(std::int64_t mask, int w) {
    // Digit 1 takes everything above the sixth power without % 10, so a mask longer than seven
    // digits puts all its extra leading digits into Sunday's value.
    if (w == 1) return floor_div(mask, 1'000'000);
    std::int64_t power = 1;
    // power is 10^(7-w); for mask 111110 (0111110), w = 7 gives 0, w = 2 gives 111110 / 100000 %
    // 10 = 1, and w = 1 gives 0.
    for (int i = w; i < 7; ++i) power *= 10;
    return floor_div(mask, power) % 10;
}

// A state machine fed one number at a time with the delimiter that ends it. States: 0 = before any
// month, 1 = after "/", 2 = inside a "," list, 3 = after "-", 4 = after "&", 5 = after ";" or the
// end. Entries gather in list_ and reach out_ with the current code when commit runs.
class RemarkParser {
  public:
    explicit RemarkParser(DayNumber today) {
        const CivilDate now = civil_date(today);
        today_year_ = now.year;
        today_month_ = now.month;
    }

    bool usable() const { return usable_; }

    // For "0:5/1-3&0111110", ":" sets code 0 and "/" sets month 5. "-" then "&" append May 1..3,
    // and the final number masks that range before it commits.
    void number(std::int64_t v, char delimiter) {
        switch (delimiter) {
            case ':':
                // ":" opens a new group: the code is clamped to the int16 range, and the entry
                // list and its commit mark start over.
                code_ = static_cast<int>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
                n_ = 0;
                committed_ = 0;
                return;
            case '/':
                month_ = v;
                state_ = 1;
                return;
            case '-':
                range_start_ = v;
                state_ = 3;
                return;
            // The number before "&" ends a range, and the mask that follows applies to exactly
            // that range.
            case '&':
                append_range(v);
                state_ = 4;
                return;
            default:  // ',' ';' and the end of the text
                item(v);
                // Only states 1..4 move on; state 0 stays, so numbers before any month are ignored
                // until a "/" comes.
                if (state_ >= 1 && state_ <= 4) state_ = delimiter == ',' ? 2 : 5;
                if (delimiter != ',') commit();
                return;
        }
    }

    // An unusable parse discards even the dates already committed and returns count 0.
    RemarkDates result() const {
        if (usable_) return out_;
        RemarkDates none;
        none.usable = false;
        return none;
    }

  private:
    struct Entry {
        std::int64_t month = 0;
        std::int64_t day = 0;
        bool removed = false;
    };

    // In states 0 and 5 the number is dropped; after ";" a day needs a new "/" before it counts.
    void item(std::int64_t v) {
        if (state_ == 1 || state_ == 2) {
            append(v);
        } else if (state_ == 3) {
            append_range(v);
        } else if (state_ == 4) {
            apply_mask(v);
        }
    }

    // list_ is 1-based and index 0 is never written; the 101st entry of a group makes the whole
    // remark unusable.
    void append(std::int64_t day) {
        if (n_ >= max_remark_list) {
            usable_ = false;
            return;
        }
        list_[++n_] = Entry{month_, day, false};
    }

    // first_ is set before the check. A reversed range such as 5-3 appends nothing and leaves
    // first_ = last_ + 1, so a following mask changes nothing.
    void append_range(std::int64_t last_day) {
        first_ = n_ + 1;
        // A range that would overrun the list is refused before any day of it is written.
        if (last_day >= range_start_ && last_day - range_start_ + 1 > max_remark_list - n_) {
            usable_ = false;
            return;
        }
        for (std::int64_t d = range_start_; d <= last_day; ++d) append(d);
        last_ = n_;
    }

    // The year rule: a month not before today's month is this year, an earlier one next year.
    std::optional<DayNumber> date_of(const Entry& e) const {
        // The bounds are checked before the int casts; out-of-range entries stay in the list and
        // are skipped at commit.
        if (e.month < 1 || e.month > 12 || e.day < 1 || e.day > 31) return std::nullopt;
        const int month = static_cast<int>(e.month), day = static_cast<int>(e.day);
        // With today in month 10, month 10 resolves to this year and month 3 to next year.
        const int year = month >= today_month_ ? today_year_ : today_year_ + 1;
        if (!is_valid_date(year, month, day)) return std::nullopt;
        return day_number(year, month, day);
    }

    // Only entries of the latest range are checked; an entry without a real date is never removed
    // here, but commit drops it anyway.
    void apply_mask(std::int64_t mask) {
        for (int i = first_; i <= last_; ++i) {
            Entry& e = list_[i];
            const auto date = date_of(e);
            if (date && mask_digit(mask, weekday_number(weekday(*date))) == 0) e.removed = true;
        }
    }

    // Each entry goes in once: a later ";" of the same group commits only what was added since,
    // the dates and codes are the same as committing the whole list again.
    void commit() {
        // Removed and invalid entries are skipped silently; the 151st date makes the whole remark
        // unusable.
        for (int i = committed_ + 1; i <= n_; ++i) {
            const Entry& e = list_[i];
            const auto date = date_of(e);
            if (e.removed || !date) continue;
            if (out_.remark_count >= max_remark_dates) {
                usable_ = false;
                return;
            }
            ++out_.remark_count;
            out_.remark_dates[out_.remark_count] = *date;
            out_.remark_codes[out_.remark_count] = code_;
        }
        committed_ = n_;
    }

    int today_year_ = 0, today_month_ = 0;
    int code_ = 0;
    std::int64_t month_ = 0, range_start_ = 0;
    // Index 0 is unused; entries run from 1 to n_.
    std::array<Entry, max_remark_list + 1> list_{};
    // committed_ marks the last entry already in out_; first_ and last_ bound the range a mask
    // applies to.
    int n_ = 0, committed_ = 0, first_ = 0, last_ = 0;
    int state_ = 0;
    bool usable_ = true;
    RemarkDates out_;
};

}  // namespace

Delimiter next_delimiter(std::u32string_view text, int pos) {
    Delimiter best;
    // find takes a 0-based start, so the 1-based pos is lowered by one; positions below 1 count as
    // 1.
    if (pos < 1) pos = 1;
    for (const char32_t ch : {U':', U'/', U',', U'-', U'&', U';'}) {
        const std::size_t found = text.find(ch, static_cast<std::size_t>(pos - 1));
        if (found == std::u32string_view::npos) continue;
        const int at = static_cast<int>(found) + 1;
        if (ch == U'-' && at == pos) continue;
        // 'e' means nothing has been chosen yet; the earliest position wins, and a delimiter at 99
        // or later is never chosen.
        if (at < position_limit && (best.symbol == 'e' || at < best.position)) {
            best.symbol = static_cast<char>(ch);
            best.position = at;
        }
    }
    return best;
}

Delimiter next_delimiter(std::string_view text, int pos) { return next_delimiter(code_points(text), pos); }

RemarkDates parse_remark(std::string_view remark, DayNumber today) {
    const std::u32string text = code_points(remark);
    const std::u32string_view view = text;
    RemarkParser parser(today);
    const int length = static_cast<int>(text.size());
    // Parsing stops as soon as the parser becomes unusable; a text ending in a delimiter finishes
    // without an 'e' call.
    for (int pos = 1; pos <= length && parser.usable();) {
        const Delimiter d = next_delimiter(view, pos);
        // With no delimiter left, the rest is the final number, and its 'e' goes through the
        // default branch, which commits.
        if (d.symbol == 'e') {
            parser.number(val(view.substr(static_cast<std::size_t>(pos - 1))), 'e');
            break;
        }
        parser.number(
            val(view.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(d.position - pos))),
            d.symbol);
        pos = d.position + 1;
    }
    return parser.result();
}

// Example: from "0:5/1,2" the first code is 0, so on May 3 the flight has no service, and on May 1
// it runs unshifted.
TableCheck check_table(const RemarkDates& remark, DayNumber travel_date, int time_shift) {
    TableCheck out{1, time_shift};
    // An unusable remark also has count 0 and lands here, keeping the weekday shift.
    if (remark.remark_count == 0) return out;
    const bool inclusion_list = remark.remark_codes[1] == 0;
    for (int i = 1; i <= remark.remark_count; ++i) {
        // The first entry for the travel date decides; later duplicates of that date are never
        // looked at.
        if (remark.remark_dates[i] != travel_date) continue;
        const int code = remark.remark_codes[i];
        if (code == remark_no_service) {
            out.in_service = 0;
        } else {
            out.time_shift = code;
        }
        return out;
    }
    if (inclusion_list) out.in_service = 0;
    return out;
}

TableCheck check_table(std::string_view remark, DayNumber travel_date, int time_shift, DayNumber today) {
    // An empty remark is never parsed.
    if (remark.empty()) return {1, time_shift};
    return check_table(parse_remark(remark, today), travel_date, time_shift);
}

}  // namespace quorvel
