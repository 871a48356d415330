// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/timetable_reader.hpp"

#include <cmath>
#include <string>

#include "common/binary_records.hpp"
#include "common/file_io.hpp"
#include "common/text.hpp"
#include "timetable/timetable_sections.hpp"

namespace quorvel {

namespace {

namespace section = timetable_section;

// Reading one file into the tables; each loader stops at the first fault and says where it was.
class Loader {
  public:
    // file_ keeps the whole file; in_ is the reader every step uses. check_control_record later
    // narrows in_ to the bytes before the control record. The tables are filled in place, and
    // progress may be null.
    Loader(std::span<const std::byte> file, Timetable& tt, Progress* progress)
        : file_(file), in_(file), tt_(tt), progress_(progress) {}

    Status run() {
        // The order is required. airport() and company() check indices against airport_count and
        // company_count, which are set only when their own sections finish, so airports and
        // companies must come before segments, flights, fares, discounts and accesses. Aircraft
        // must come before flights. check_route_index must see all editions before
        // build_route_index runs.
        for (auto step : {&Loader::read_control_record, &Loader::check_control_record, &Loader::read_airports,
                          &Loader::read_segments, &Loader::read_aircraft, &Loader::read_companies,
                          &Loader::read_flights, &Loader::check_route_index, &Loader::read_fares,
                          &Loader::read_discounts, &Loader::read_accesses, &Loader::read_periods}) {
            // The first failing step ends the run. The timetable is then left partly filled, and
            // load_timetable discards it.
            Status s = (this->*step)();
            if (!s) return s;
        }
        build_route_index(tt_);
        return ok_status();
    }

  private:
    // The message names the current section and the reader's offset. Section -1, used while the
    // control record is handled, is printed as 0.
    Error damaged(const std::string& what) const {
        return make_error(ErrorCode::damaged, std::string(data_file_name) + ": " + section::title(section_) +
                                                  " (section " + std::to_string(section_ < 0 ? 0 : section_) +
                                                  ", offset " + std::to_string(in_.offset()) + "): " + what);
    }

    // Positions the reader at section n, whose place and count check_control_record vouched for.
    Status open_section(int n, int& count) {
        // section_ is set first so that any error from this section, including a failed seek,
        // names it.
        section_ = n;
        if (progress_) {
            // The progress value is the section's block number, within the 0..data_block_count
            // range set by read_control_record.
            progress_->set_value(tt_.section_block[n]);
            progress_->yield();
        }
        count = tt_.section_rows[n];
        // An empty section is not sought, so its block number may be 0. After
        // check_control_record, a seek fails when the block lies at or beyond the control record.
        if (count > 0 && !in_.seek(static_cast<std::size_t>(tt_.section_block[n]) * block_size))
            return damaged("the section starts outside the file");
        return ok_status();
    }

    Status truncated() const { return damaged(record_cut_short); }

    Status text(std::string& out) {
        if (Status s = in_.text(out); !s) return damaged(s.error().message);
        return ok_status();
    }

    // Reads exactly width bytes, decodes them, trims, and pads with spaces to width characters as
    // counted by char_count. For width 3, "AB " becomes "AB" and then "AB ". A decoded text longer
    // than width is kept whole.
    Status code(std::size_t width, std::string& out) {
        std::string bytes;
        if (!in_.raw(width, bytes)) return truncated();
        auto decoded = decode_stored_text(bytes);
        if (!decoded) return damaged("a text is not valid Shift-JIS");
        out = trim(*decoded);
        while (char_count(out) < width) out += ' ';
        return ok_status();
    }

    // Packed fields are split with / and %, so a negative value would yield negative parts instead
    // of failing an index check.
    Status nonnegative(std::int32_t v) const {
        if (v < 0) return damaged("a packed field is negative");
        return ok_status();
    }

    // Valid indices are 1..airport_count. Before read_airports sets the count it is 0, and every
    // index is refused.
    Status airport(int index, std::string& name) const {
        if (index < 1 || index > tt_.airport_count)
            return damaged("airport index " + std::to_string(index) + " is not in the airport table");
        name = tt_.airport_name[index];
        return ok_status();
    }

    Status company(int index, std::string& code) const {
        if (index < 1 || index > tt_.company_count)
            return damaged("company index " + std::to_string(index) + " is not in the company table");
        code = tt_.company_code[index];
        return ok_status();
    }

    // Only the last 1024 bytes are read. The reads total 20·2 + 20·2 + 4·4 + 4 + 2·4 + 21·20·2 =
    // 948 bytes, so with length ≥ 1024 none can run off the file and their results go unchecked.
    Status read_control_record() {
        section_ = -1;
        const std::size_t length = in_.size();
        // An empty file is reported as missing, not as damaged.
        if (length == 0) return make_error(ErrorCode::missing, std::string(data_file_name) + " is empty");
        if (length < static_cast<std::size_t>(control_record_size))
            return damaged("the file is shorter than its control record");
        // Whole blocks only, capped at 32767: a 10,500-byte file gives 10.
        tt_.data_block_count = static_cast<int>(std::min<std::size_t>(length / block_size, 32767));
        in_.seek(length - control_record_size);
        for (int n = 1; n <= bounds::sections; ++n) {
            std::int16_t b = 0;
            in_.i16(b);
            tt_.section_block[n] = b;
        }
        for (int n = 1; n <= bounds::sections; ++n) in_.i16(tt_.section_rows[n]);
        for (int k = 1; k <= bounds::editions; ++k) in_.i32(tt_.edition_valid_to[k]);
        in_.i32(tt_.data_valid_to);
        for (int t = 1; t <= bounds::fare_tables; ++t) in_.i32(tt_.fare_valid_from[t]);
        for (int i = 1; i <= bounds::help_rows; ++i)
            for (int j = 1; j <= bounds::help_cols; ++j) in_.i16(tt_.fare_help_topic[i][j]);
        if (progress_) progress_->set_range(0, tt_.data_block_count);
        return ok_status();
    }

    // The control record sits in the file's last 1024 bytes, so a file cut short yields one read
    // from the wrong place, often all zeros. What can be proved about it is checked before any
    // table is trusted: the five sections every timetable has are there, counts lie within their
    // tables, and every section starts after the first block and before the control record.
    // From here on the sections are read from the bytes before the control record only, so a
    // section running into it is damage too.
    Status check_control_record() {
        // read_control_record already ensured size ≥ 1024, so this cannot wrap.
        const std::size_t control_offset = file_.size() - control_record_size;
        for (int n = 1; n <= bounds::sections; ++n) {
            section_ = n;
            const int block = tt_.section_block[n];
            const int count = tt_.section_rows[n];
            if (count < 0) return damaged(std::to_string(count) + " records: a count cannot be negative");
            // A bound of 0 or less leaves that section's count uncapped.
            if (count > section::bound(n) && section::bound(n) > 0)
                return damaged(std::to_string(count) + " records, more than the " +
                               std::to_string(section::bound(n)) + " the table holds");
            // The section's byte start must lie below the control record. For a 5120-byte file,
            // control_offset is 4096: block 4 (offset 4096) is refused, block 3 (offset 3072)
            // passes, and block 0 is always refused when there are records.
            if (count > 0 && (block < 1 || static_cast<std::size_t>(block) * block_size >= control_offset))
                return damaged("the section starts at block " + std::to_string(block) +
                               ", outside the file's data before the control record");
            if (n <= section::first_edition && (block < 1 || count < 1))
                return damaged("the section is missing from the control record");
        }
        section_ = -1;
        // The new reader starts at byte 0 of the file, so block offsets used by later seeks stay
        // absolute.
        in_ = RecordReader(file_.first(control_offset));
        return ok_status();
    }

    Status read_airports() {
        int count = 0;
        if (Status s = open_section(section::airports, count); !s) return s;
        for (std::size_t a = 1; a <= static_cast<std::size_t>(count); ++a) {
            std::int16_t g = 0;
            if (Status s = text(tt_.airport_name[a]); !s) return s;
            if (!in_.i16(g)) return truncated();
            if (g < 0) return damaged("a negative region group");
            // g packs region·2 + flag: 7 gives region 3, flag 1.
            tt_.airport_region[a] = static_cast<std::int16_t>(g / 2);
            tt_.airport_flag[a] = static_cast<std::int16_t>(g % 2);
            for (std::string* c :
                 {&tt_.airport_code1[a], &tt_.airport_code2[a], &tt_.airport_code3[a], &tt_.airport_code4[a]})
                if (Status s = code(3, *c); !s) return s;
            // A lone "*" in the fourth code is stored as three spaces.
            if (trim(tt_.airport_code4[a]) == "*") tt_.airport_code4[a] = "   ";
        }
        // Set only after all records are read, so later sections resolve indices against the
        // complete table.
        tt_.airport_count = static_cast<std::int16_t>(count);
        return ok_status();
    }

    Status read_segments() {
        int count = 0;
        if (Status s = open_section(section::segments, count); !s) return s;
        for (std::size_t s = 1; s <= static_cast<std::size_t>(count); ++s) {
            std::int32_t v = 0;
            if (!in_.i32(v)) return truncated();
            // The pair is from·256 + to, stored through the float-coded form: 1283 gives from 5,
            // to 3. The names are stored, not the indices.
            const auto pair = static_cast<std::int64_t>(decode_float_int(v));
            if (pair < 0) return damaged("a negative airport pair");
            if (Status st = airport(static_cast<int>(pair / 256), tt_.segment_from[s]); !st) return st;
            if (Status st = airport(static_cast<int>(pair % 256), tt_.segment_to[s]); !st) return st;
            for (std::size_t k = 1; k <= bounds::editions; ++k) {
                std::int32_t w = 0;
                if (!in_.i32(w)) return truncated();
                if (Status st = nonnegative(w); !st) return st;
                // w packs first·4096 + offset, with last = first + offset: 8195 gives first 2,
                // last 4. Only last is held to the 2200-flight bound.
                const std::int32_t first = w / 4096, last = first + w % 4096;
                if (last > bounds::flights)
                    return damaged("a segment names flight " + std::to_string(last) + ", beyond the table");
                tt_.segment_first[k][s] = static_cast<std::int16_t>(first);
                tt_.segment_last[k][s] = static_cast<std::int16_t>(last);
            }
        }
        tt_.segment_count = static_cast<std::int16_t>(count);
        return ok_status();
    }

    Status read_aircraft() {
        int count = 0;
        if (Status s = open_section(section::aircraft, count); !s) return s;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i)
            if (Status s = text(tt_.aircraft_name[i]); !s) return s;
        tt_.aircraft_count = static_cast<std::int16_t>(count);
        return ok_status();
    }

    Status read_companies() {
        int count = 0;
        if (Status s = open_section(section::companies, count); !s) return s;
        for (std::size_t m = 1; m <= static_cast<std::size_t>(count); ++m) {
            if (Status s = text(tt_.company_code[m]); !s) return s;
            if (Status s = text(tt_.company_name[m]); !s) return s;
        }
        tt_.company_count = static_cast<std::int16_t>(count);
        return ok_status();
    }

    Status read_flights() {
        for (int k = 1; k <= bounds::editions; ++k) {
            // Editions are read in order, and the first absent one ends the loop. Later editions
            // keep a flight count of 0, which build_route_index also stops on.
            if (tt_.section_block[section::edition(k)] == 0) break;
            int count = 0;
            if (Status s = open_section(section::edition(k), count); !s) return s;
            for (int i = 1; i <= count; ++i)
                if (Status s = flight(static_cast<std::size_t>(k), static_cast<std::size_t>(i)); !s) return s;
            tt_.edition_flight_count[k] = static_cast<std::int16_t>(count);
        }
        return ok_status();
    }

    Status flight(std::size_t k, std::size_t i) {
        std::int32_t p[5] = {};
        for (auto& v : p) {
            if (!in_.i32(v)) return truncated();
            if (Status s = nonnegative(v); !s) return s;
        }
        // p[0] packs from in bits 21 and up, then 7 bits each of to, aircraft and company. From 3,
        // to 10, aircraft 2, company 1 gives 6291456 + 163840 + 256 + 1 = 6455553.
        const int from = p[0] >> 21, to = (p[0] >> 14) & 127, aircraft = (p[0] >> 7) & 127, comp = p[0] & 127;
        std::string ignored;
        if (Status s = airport(from, ignored); !s) return s;
        if (Status s = airport(to, ignored); !s) return s;
        if (aircraft > tt_.aircraft_count)
            return damaged("aircraft index " + std::to_string(aircraft) + " is not in the aircraft table");
        if (comp < 1 || comp > tt_.company_count)
            return damaged("company index " + std::to_string(comp) + " is not in the company table");
        tt_.flight_from[k][i] = static_cast<std::int16_t>(from);
        tt_.flight_to[k][i] = static_cast<std::int16_t>(to);
        tt_.flight_aircraft[k][i] = tt_.aircraft_name[aircraft];
        // The company is stored as its table position in decimal text, not as its code.
        tt_.flight_company[k][i] = std::to_string(comp);
        // p[1] packs (Saturday rule + 100)·12800 + flight number: 1292850 gives Saturday rule 1
        // and flight 50.
        const std::int32_t saturday = p[1] / 12800 - 100;
        tt_.flight_number[k][i] = static_cast<std::int16_t>(p[1] % 12800);
        // p[2] packs arrival·4096 + departure.
        const std::int32_t arrival = p[2] / 4096;
        if (arrival > 32767 || saturday > 32767) return damaged("a time does not fit its field");
        tt_.flight_departure[k][i] = static_cast<std::int16_t>(p[2] % 4096);
        tt_.flight_arrival[k][i] = static_cast<std::int16_t>(arrival);
        // Sunday..Friday rules are bytes of p[3] and p[4], each offset by 100; Saturday's comes
        // from p[1]. Index w follows the table's 1 = Sunday numbering.
        const std::int32_t adjust[8] = {0,
                                        (p[3] & 0xFF) - 100,
                                        ((p[3] >> 8) & 0xFF) - 100,
                                        ((p[3] >> 16) & 0xFF) - 100,
                                        (p[4] & 0xFF) - 100,
                                        ((p[4] >> 8) & 0xFF) - 100,
                                        ((p[4] >> 16) & 0xFF) - 100,
                                        saturday};
        // Row w·5 + k runs from 6 (Sunday, edition 1) to 39 (Saturday, edition 4), the table's
        // last row.
        for (std::size_t w = 1; w <= 7; ++w)
            tt_.flight_weekday_rule[w * 5 + k][i] = static_cast<std::int16_t>(adjust[w]);
        std::string days;
        if (Status s = text(days); !s) return s;
        // A remark of a single space is stored as empty.
        tt_.flight_remark[k][i] = days == " " ? std::string() : trim(days);
        return ok_status();
    }

    // The route index holds 1200 entries per edition and direction; a denser file cannot be searched.
    Status check_route_index() {
        // Counts each direction the way build_route_index assigns it: from < to is up, everything
        // else, including from == to, is down. A file that would overflow an index slot is refused
        // before the index is built.
        for (std::size_t k = 1; k <= bounds::editions; ++k) {
            int up = 0, down = 0;
            for (std::size_t i = 1; i <= static_cast<std::size_t>(tt_.edition_flight_count[k]); ++i)
                ++(tt_.flight_from[k][i] < tt_.flight_to[k][i] ? up : down);
            if (up > bounds::route_entries || down > bounds::route_entries) {
                // The error names the offending edition's section, not the last one read.
                section_ = section::edition(static_cast<int>(k));
                return damaged("more than " + std::to_string(bounds::route_entries) +
                               " flights in one direction");
            }
        }
        return ok_status();
    }

    Status read_fares() {
        for (std::size_t t = 1; t <= bounds::fare_tables; ++t) {
            const int n = section::fare_table(static_cast<int>(t));
            // A missing fare table is skipped and the next is still tried, unlike editions, where
            // a missing one ends the loop.
            if (tt_.section_block[n] == 0) continue;
            int count = 0;
            if (Status s = open_section(n, count); !s) return s;
            for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i)
                if (Status s = fare(t, i); !s) return s;
            tt_.fare_count[t] = static_cast<std::int16_t>(count);
        }
        return ok_status();
    }

    // Any trimmed name ending in 東京 or 大阪 becomes that city's name. Other names are returned
    // untrimmed.
    static std::string fold_city(const std::string& name) {
        const std::string t = trim(name);
        if (ends_with(t, "東京")) return "東京";
        if (ends_with(t, "大阪")) return "大阪";
        return name;
    }

    // p1 packs from·1048576 + to·4096 + company·16 + kind. From 2, to 5, company 3, kind 1 gives
    // 2117681. The company is checked first, then to, then from, and the names are folded only
    // after both lookups succeed.
    Status fare(std::size_t t, std::size_t i) {
        std::int32_t p1 = 0;
        if (!in_.i32(p1)) return truncated();
        if (Status s = nonnegative(p1); !s) return s;
        tt_.fare_kind[t][i] = static_cast<std::int16_t>(p1 % 16);
        if (Status s = company((p1 / 16) % 256, tt_.fare_company[t][i]); !s) return s;
        if (Status s = airport((p1 / 4096) % 256, tt_.fare_to[t][i]); !s) return s;
        if (Status s = airport(p1 / 1048576, tt_.fare_from[t][i]); !s) return s;
        tt_.fare_from[t][i] = fold_city(tt_.fare_from[t][i]);
        tt_.fare_to[t][i] = fold_city(tt_.fare_to[t][i]);
        for (auto* amount : {&tt_.fare_amount1, &tt_.fare_amount2, &tt_.fare_amount3}) {
            std::int32_t v = 0;
            if (!in_.i32(v)) return truncated();
            (*amount)[t][i] = static_cast<std::int32_t>(std::nearbyint(decode_float_int(v)));
        }
        std::int16_t v = 0;
        // The record's order is eight grid values (j 1..4, each m 1..2), then the extra, then
        // (5,1) and (6,1). All are stored in units of ten: 1234 becomes 12340.
        for (std::size_t j = 1; j <= 4; ++j)
            for (std::size_t m = 1; m <= 2; ++m) {
                if (!in_.i16(v)) return truncated();
                tt_.fare_grid[t][j][m][i] = 10 * v;
            }
        if (!in_.i16(v)) return truncated();
        tt_.fare_extra[t][i] = 10 * v;
        if (!in_.i16(v)) return truncated();
        tt_.fare_grid[t][5][1][i] = 10 * v;
        if (!in_.i16(v)) return truncated();
        tt_.fare_grid[t][6][1][i] = 10 * v;
        return ok_status();
    }

    Status read_discounts() {
        int count = 0;
        if (Status s = open_section(section::discounts, count); !s) return s;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
            std::int32_t p[5] = {};
            for (auto& v : p)
                if (!in_.i32(v)) return truncated();
            // p[2] and p[3] are stored as they are and may be negative.
            for (int n : {0, 1, 4})
                if (Status s = nonnegative(p[n]); !s) return s;
            if (Status s = company(p[0] % 256, tt_.discount_company[i]); !s) return s;
            if (Status s = airport((p[0] / 256) % 256, tt_.discount_to[i]); !s) return s;
            if (Status s = airport(p[0] / 65536, tt_.discount_from[i]); !s) return s;
            // p[1] packs codes·10000 + flight, with codes = ordinary·16 + busy·4 + off-peak.
            // 250123 gives flight 123 and codes 25: off-peak 1, busy 2, ordinary 1. Only the
            // ordinary part is unbounded, so only it is range-checked.
            const std::int32_t codes = p[1] / 10000;
            if (codes / 16 > 32767) return damaged("a discount's season code does not fit its field");
            tt_.discount_flight[i] = static_cast<std::int16_t>(p[1] % 10000);
            tt_.discount_off_peak_rule[i] = static_cast<std::int16_t>(codes % 4);
            tt_.discount_busy_rule[i] = static_cast<std::int16_t>((codes / 4) % 4);
            tt_.discount_ordinary_rule[i] = static_cast<std::int16_t>(codes / 16);
            tt_.discount_fare[i] = p[2];
            tt_.discount_fare2[i] = p[3];
            // A date range is packed as (start − 35000)·512 + length in days: 1029 gives 35002 to
            // 35007.
            tt_.discount_valid_from[i] = 35000 + p[4] / 512;
            tt_.discount_valid_to[i] = tt_.discount_valid_from[i] + p[4] % 512;
        }
        tt_.discount_count = static_cast<std::int16_t>(count);
        return ok_status();
    }

    Status read_accesses() {
        int count = 0;
        if (Status s = open_section(section::access, count); !s) return s;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
            std::int32_t k = 0;
            if (!in_.i32(k)) return truncated();
            if (Status s = nonnegative(k); !s) return s;
            // k packs airport·1048576 + kind·4096 + value/10: airport 2, kind 3, value 150 gives
            // value 1500.
            if (Status s = airport(k / 4096 / 256, tt_.access_airport[i]); !s) return s;
            tt_.access_kind[i] = static_cast<std::int16_t>((k / 4096) % 256);
            tt_.access_value[i] = 10 * (k % 4096);
            if (Status s = text(tt_.access_text[i]); !s) return s;
            if (Status s = code(2, tt_.access_code[i]); !s) return s;
        }
        tt_.access_count = static_cast<std::int16_t>(count);
        return ok_status();
    }

    Status read_periods() {
        int count = 0;
        if (Status s = open_section(section::periods, count); !s) return s;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
            std::int32_t k = 0, value = 0;
            if (!in_.i32(k) || !in_.i32(value)) return truncated();
            if (Status s = nonnegative(k); !s) return s;
            // The value is read as 32 bits but stored in 16, so anything outside that range is
            // refused.
            if (value < -32768 || value > 32767) return damaged("a season value does not fit its field");
            // Uses the same day-number packing as the discount dates.
            tt_.period_from[i] = 35000 + k / 512;
            tt_.period_to[i] = tt_.period_from[i] + k % 512;
            tt_.period_value[i] = static_cast<std::int16_t>(value);
        }
        tt_.period_count = static_cast<std::int16_t>(count);
        return ok_status();
    }

    std::span<const std::byte> file_;
    RecordReader in_;
    Timetable& tt_;
    Progress* progress_;
    int section_ = -1;
};

}  // namespace

// Each flight of an edition takes the next entry number n in its direction and is recorded at both
// of its endpoints' positions under that same n. A position's entries therefore hold flight
// indices only where a flight touches it, and 0 elsewhere. Direction 2 mirrors positions as
// airport_count − a + 1: with 50 airports, a flight from 40 to 12 lands at positions 11 and 39.
void build_route_index(Timetable& tt) {
    for (int k = 1; k <= bounds::editions; ++k) {
        const int count = tt.edition_flight_count[k];
        // Stops at the first edition without flights, matching read_flights.
        if (count == 0) break;
        int up = 0, down = 0;
        for (int i = 1; i <= count; ++i) {
            const int a = tt.flight_from[k][i];
            const int b = tt.flight_to[k][i];
            if (a < b) {
                if (++up > bounds::route_entries) continue;  // the loader refuses such files
                tt.route_index(k, 1, a, up) = static_cast<std::int16_t>(i);
                tt.route_index(k, 1, b, up) = static_cast<std::int16_t>(i);
            } else {
                if (++down > bounds::route_entries) continue;
                tt.route_index(k, 2, tt.airport_count - a + 1, down) = static_cast<std::int16_t>(i);
                tt.route_index(k, 2, tt.airport_count - b + 1, down) = static_cast<std::int16_t>(i);
            }
        }
        // The counts are capped to the slots actually filled.
        tt.route_count(k, 1) = static_cast<std::int16_t>(std::min(up, bounds::route_entries));
        tt.route_count(k, 2) = static_cast<std::int16_t>(std::min(down, bounds::route_entries));
    }
}

Result<std::unique_ptr<Timetable>> load_timetable(std::span<const std::byte> file, Progress* progress) {
    // The timetable lives on the heap, and only a fully loaded one is returned.
    auto tt = std::make_unique<Timetable>();
    Loader loader(file, *tt, progress);
    if (Status s = loader.run(); !s) return s.error();
    return tt;
}

Result<std::unique_ptr<Timetable>> load_timetable_file(const std::filesystem::path& path,
                                                       Progress* progress) {
    auto bytes = read_file_bytes(path);
    if (!bytes) return bytes.error();
    // An empty file is reported here under its own path, before the loader's own check, which
    // would name the data file.
    if (bytes->empty()) return make_error(ErrorCode::missing, path.string() + " is empty");
    return load_timetable(*bytes, progress);
}

// A linear scan with an exact comparison returns the first match. It returns 0 for an unknown name
// or an empty table.
int Timetable::airport_index(const std::string& name) const {
    for (int a = 1; a <= airport_count; ++a)
        if (airport_name[a] == name) return a;
    return 0;
}

}  // namespace quorvel
