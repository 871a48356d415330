// SPDX-License-Identifier: GPL-3.0-or-later
#include "datatools/timetable_writer.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "common/binary_records.hpp"
#include "common/sjis.hpp"
#include "common/text.hpp"
#include "timetable/timetable.hpp"
#include "timetable/timetable_reader.hpp"
#include "timetable/timetable_sections.hpp"

namespace quorvel {

namespace {

namespace section = timetable_section;

constexpr std::int32_t float_limit = 1 << 24;  // whole numbers below this survive the float coding
// Packed dates store the first day as its offset from this base.
constexpr DayNumber packed_date_base = 35000;
constexpr int packed_date_span = 511;                    // a packed date range holds at most 511 days
constexpr DayNumber packed_date_last = 35000 + 4194303;  // (start - 35000) * 512 must fit an int32

// ---- Writing -------------------------------------------------------------------------------------

class Builder {
  public:
    // Keeps a reference, so the source must outlive the builder. A second run() would find the
    // airport names already indexed and refuse them as duplicates, so each Builder runs once.
    explicit Builder(const TimetableSource& src) : src_(src) {}

    // The steps must run in this order. index_tables fills the name maps that every lookup uses.
    // group_editions fills grouped_ and segments_ before write_segments and write_editions use
    // them. write_control comes last because it stores where each section began.
    Result<std::vector<std::byte>> run() {
        out_.pad_to(block_size);  // block 0 stays empty: block 0 marks an absent edition
        for (auto step : {&Builder::index_tables, &Builder::group_editions, &Builder::write_airports,
                          &Builder::write_segments, &Builder::write_aircraft, &Builder::write_companies,
                          &Builder::write_editions, &Builder::write_fares, &Builder::write_discounts,
                          &Builder::write_access, &Builder::write_periods, &Builder::write_control}) {
            Status s = (this->*step)();
            if (!s) return s.error();
        }
        // Copies the written bytes into the byte vector the caller receives.
        const std::string file = out_.take();
        std::vector<std::byte> bytes(file.size());
        std::memcpy(bytes.data(), file.data(), file.size());
        return bytes;
    }

  private:
    // Where a record came from: its file, its source line (0 if made in code) and its 1-based
    // position, which source_place turns into text.
    struct Place {
        std::string file;
        int line;
        std::size_t record;
    };

    Error refuse(const Place& p, const std::string& what) const {
        return make_error(ErrorCode::invalid, source_place(p.file, p.line, p.record) + ": " + what);
    }
    Status check(bool ok, const Place& p, const std::string& what) const {
        if (ok) return ok_status();
        return refuse(p, what);
    }
    Status range(std::int64_t v, std::int64_t lo, std::int64_t hi, const Place& p, const char* field) const {
        return check(v >= lo && v <= hi, p,
                     std::string(field) + " " + std::to_string(v) + " is outside " + std::to_string(lo) +
                         ".." + std::to_string(hi));
    }
    Status count(std::size_t n, int bound, const std::string& file, const char* what) const {
        if (n <= static_cast<std::size_t>(bound)) return ok_status();
        return refuse({file, 0, static_cast<std::size_t>(bound) + 1},
                      std::string("more than ") + std::to_string(bound) + " " + what + " (the table holds " +
                          std::to_string(bound) + ")");
    }

    Status sjis(const std::string& utf8, const Place& p, const char* field, std::string& out) const {
        auto r = utf8_to_sjis(utf8);
        if (!r) return refuse(p, std::string(field) + " \"" + utf8 + "\" cannot be written in Shift-JIS");
        out = std::move(r).value();
        return ok_status();
    }
    Status text(const std::string& utf8, const Place& p, const char* field) {
        std::string bytes;
        if (Status s = sjis(utf8, p, field, bytes); !s) return s;
        if (!out_.put_text(bytes)) return refuse(p, std::string(field) + " is longer than 32767 bytes");
        return ok_status();
    }
    // A fixed-width code, left-aligned and padded with blanks.
    Status code(const std::string& utf8, std::size_t width, const Place& p, const char* field) {
        // Decoder::code strips trailing blanks, so "AB" at width 3 is stored as "AB " and reads
        // back as "AB".
        std::string bytes;
        if (Status s = sjis(utf8, p, field, bytes); !s) return s;
        if (bytes.size() > width)
            return refuse(p, std::string(field) + " \"" + utf8 + "\" is longer than " +
                                 std::to_string(width) + " bytes");
        bytes.resize(width, ' ');
        out_.put_raw(bytes);
        return ok_status();
    }
    // Both limits are excluded: 16777215 is accepted, while 16777216 and -16777216 are refused.
    Status amount(std::int32_t v, const Place& p, const char* field) {
        if (v <= -float_limit || v >= float_limit)
            return refuse(p, std::string(field) + " " + std::to_string(v) +
                                 " is beyond the 2^24 a float-coded field holds");
        out_.put_i32(encode_float_int(v));
        return ok_status();
    }
    // Packs a day range into one word: the offset of the first day from the base times 512, plus
    // the length. From 35010 to 35020 gives 10*512+10 = 5130, which unpack_dates turns back into
    // 35010..35020.
    Status packed_dates(DayNumber from, DayNumber to, const Place& p) {
        if (from < packed_date_base || from > packed_date_last)
            return refuse(p, "first day " + std::to_string(from) + " is outside " +
                                 format_date(packed_date_base) + ".." + format_date(packed_date_last));
        if (to < from || to - from > packed_date_span)
            return refuse(
                p, "the last day must lie 0.." + std::to_string(packed_date_span) + " days after the first");
        out_.put_i32((from - packed_date_base) * 512 + (to - from));
        return ok_status();
    }

    // Starts section n at the next block.
    Status begin_section(int n, std::size_t records) {
        // end_section pads after each section, so the size is a whole number of blocks here. The
        // block number must fit the 16-bit entry that write_control stores.
        const std::size_t block = out_.size() / block_size;
        if (block > 32767)
            return make_error(ErrorCode::invalid, "the file would be larger than 32767 blocks");
        section_block_[n] = static_cast<int>(block);
        section_rows_[n] = static_cast<int>(records);
        return ok_status();
    }
    // Pads to a block boundary so that the next section starts at a whole block number.
    void end_section() { out_.pad_to_block(block_size); }

    Status lookup(const std::map<std::string, int>& table, const std::string& name, const Place& p,
                  const char* what, int& index) const {
        auto it = table.find(name);
        if (it == table.end()) return refuse(p, std::string("unknown ") + what + " \"" + name + "\"");
        index = it->second;
        return ok_status();
    }

    // Positions of airports, companies and aircraft; names must be unique to be referred to.
    Status index_tables() {
        // Counts are checked before indexing, so every position stays within its table.
        if (Status s = count(src_.airports.size(), bounds::airports, source_files::airports, "airports"); !s)
            return s;
        if (Status s =
                count(src_.aircraft.size(), bounds::aircraft, source_files::aircraft, "aircraft types");
            !s)
            return s;
        if (Status s = count(src_.companies.size(), bounds::companies, source_files::companies, "companies");
            !s)
            return s;
        // Positions are 1-based. Index 0 stays free, which for aircraft means a flight with no
        // type.
        for (std::size_t i = 0; i < src_.airports.size(); ++i)
            if (!airport_.emplace(src_.airports[i].name, static_cast<int>(i + 1)).second)
                return refuse({source_files::airports, src_.airports[i].line, i + 1},
                              "airport \"" + src_.airports[i].name + "\" is listed twice");
        // An empty aircraft name still takes its position, so later aircraft keep indices that
        // match their row in the aircraft section.
        for (std::size_t i = 0; i < src_.aircraft.size(); ++i) {
            const Place p{source_files::aircraft, src_.aircraft[i].line, i + 1};
            if (src_.aircraft[i].name.empty()) continue;  // a flight without a type has index 0, not this
            if (!aircraft_.emplace(src_.aircraft[i].name, static_cast<int>(i + 1)).second)
                return refuse(p, "aircraft \"" + src_.aircraft[i].name + "\" is listed twice");
        }
        for (std::size_t i = 0; i < src_.companies.size(); ++i)
            if (!company_.emplace(src_.companies[i].code, static_cast<int>(i + 1)).second)
                return refuse({source_files::companies, src_.companies[i].line, i + 1},
                              "company \"" + src_.companies[i].code + "\" is listed twice");
        return ok_status();
    }

    // A flight resolved to table positions, remembering where it came from.
    struct Flight {
        // Points into src_, which the builder references for its whole life.
        const SourceFlight* f;
        std::size_t record;
        int from, to, company, aircraft;
    };

    // The range checks follow the packing in write_editions. The number stays below 12800 because
    // it shares a word with the Saturday adjustment in multiples of 12800. Departure stays below
    // 4096 because arrival is stored in multiples of 4096. Each adjustment plus 100 must fit one
    // byte, 0..255.
    Status resolve_flight(const SourceFlight& f, const Place& p, Flight& out) const {
        out.f = &f;
        out.record = p.record;
        if (Status s = lookup(airport_, f.from, p, "airport", out.from); !s) return s;
        if (Status s = lookup(airport_, f.to, p, "airport", out.to); !s) return s;
        if (Status s = lookup(company_, f.company, p, "company", out.company); !s) return s;
        out.aircraft = 0;
        if (!f.aircraft.empty())
            if (Status s = lookup(aircraft_, f.aircraft, p, "aircraft", out.aircraft); !s) return s;
        if (Status s = range(f.number, 0, 12799, p, "flight number"); !s) return s;
        if (Status s = range(f.dep_time, 0, 4095, p, "departure time"); !s) return s;
        // The largest arrival word is 32767*4096+4095 = 134221823, well within 32 bits.
        if (Status s = range(f.arr_time, 0, 32767, p, "arrival time"); !s) return s;
        for (std::size_t w = 1; w <= 7; ++w)
            if (Status s = range(f.adjust[w], -100, 155, p, "weekday adjustment"); !s) return s;
        return ok_status();
    }

    // Groups each edition by airport pair and collects the segment table.
    Status group_editions() {
        for (int k = 1; k <= bounds::editions; ++k) {
            const auto& edition = src_.editions[k];
            if (!edition) continue;
            const std::string file = source_files::flights(k);
            if (Status s = count(edition->flights.size(), bounds::flights, file, "flights"); !s) return s;
            // by_pair is ordered by airport index, so pair_order keeps the order in which each
            // pair first appears in the source. Flights within a pair keep their source order.
            std::vector<std::pair<int, int>> pair_order;
            std::map<std::pair<int, int>, std::vector<Flight>> by_pair;
            // Counted per edition: a flight counts as up when its origin comes before its
            // destination in the airport table.
            int up = 0, down = 0;
            for (std::size_t i = 0; i < edition->flights.size(); ++i) {
                const SourceFlight& f = edition->flights[i];
                const Place p{file, f.line, i + 1};
                Flight r{};
                if (Status s = resolve_flight(f, p, r); !s) return s;
                // The route index has room for 1200 flights per direction.
                if (++(r.from < r.to ? up : down) > bounds::route_entries)
                    return refuse(p, "more than " + std::to_string(bounds::route_entries) +
                                         " flights towards " + (r.from < r.to ? "later" : "earlier") +
                                         " airports of the airport table");
                const std::pair<int, int> pair{r.from, r.to};
                auto [it, fresh] = by_pair.try_emplace(pair);
                if (fresh) pair_order.push_back(pair);
                it->second.push_back(r);
                // segments_ is shared by all editions, so a pair takes one slot however many
                // editions use it. The words of editions without that pair stay 0.
                if (segments_.try_emplace(pair).second &&
                    segments_.size() > static_cast<std::size_t>(bounds::segments))
                    return refuse(p, "more than " + std::to_string(bounds::segments) +
                                         " airport pairs over all editions (the segment table holds " +
                                         std::to_string(bounds::segments) + ")");
            }
            auto& grouped = grouped_[k];
            for (const auto& pair : pair_order) {
                const auto& flights = by_pair[pair];
                const int first = static_cast<int>(grouped.size()) + 1;
                // Each word holds the 1-based position of the pair's first flight in grouped,
                // times 4096, plus the count minus one. A second pair of 3 flights after a first
                // pair of 5 gives 6*4096+2 = 24578.
                segments_[pair][k] = first * 4096 + static_cast<int>(flights.size()) - 1;
                grouped.insert(grouped.end(), flights.begin(), flights.end());
            }
        }
        return ok_status();
    }

    Status write_airports() {
        if (Status s = begin_section(section::airports, src_.airports.size()); !s) return s;
        for (std::size_t i = 0; i < src_.airports.size(); ++i) {
            const SourceAirport& a = src_.airports[i];
            const Place p{source_files::airports, a.line, i + 1};
            if (Status s = range(a.group, 0, 16383, p, "group"); !s) return s;
            if (Status s = range(a.flag, 0, 1, p, "flag"); !s) return s;
            if (Status s = text(a.name, p, "name"); !s) return s;
            // group*2+flag is one 16-bit word. The group bound of 16383 keeps it at most 32767,
            // and Decoder::airports splits it again with /2 and %2.
            out_.put_i16(a.group * 2 + a.flag);
            // The four codes follow the name and the word, 3 bytes each, in the order
            // Decoder::airports reads them.
            for (auto [c, field] : {std::pair{&a.code1, "code1"}, std::pair{&a.code2, "code2"},
                                    std::pair{&a.code3, "code3"}, std::pair{&a.code4, "code4"}})
                if (Status s = code(*c, 3, p, field); !s) return s;
        }
        end_section();
        return ok_status();
    }

    Status write_segments() {
        if (Status s = begin_section(section::segments, segments_.size()); !s) return s;
        // Map order sorts the rows by (from, to), not by first appearance. Each row is the
        // float-coded pair key (airports 3 and 5 give 773) followed by the four edition words.
        for (const auto& [pair, w] : segments_) {
            out_.put_i32(encode_float_int(pair.first * 256 + pair.second));
            for (std::size_t k = 1; k <= 4; ++k) out_.put_i32(w[k]);
        }
        end_section();
        return ok_status();
    }

    Status write_aircraft() {
        if (Status s = begin_section(section::aircraft, src_.aircraft.size()); !s) return s;
        // Every position is written, empty names included, so row i of the section matches
        // aircraft index i.
        for (std::size_t i = 0; i < src_.aircraft.size(); ++i)
            if (Status s = text(src_.aircraft[i].name, {source_files::aircraft, src_.aircraft[i].line, i + 1},
                                "name");
                !s)
                return s;
        end_section();
        return ok_status();
    }

    Status write_companies() {
        if (Status s = begin_section(section::companies, src_.companies.size()); !s) return s;
        for (std::size_t i = 0; i < src_.companies.size(); ++i) {
            const Place p{source_files::companies, src_.companies[i].line, i + 1};
            if (Status s = text(src_.companies[i].code, p, "code"); !s) return s;
            if (Status s = text(src_.companies[i].name, p, "name"); !s) return s;
        }
        end_section();
        return ok_status();
    }

    Status write_editions() {
        for (int k = 1; k <= bounds::editions; ++k) {
            if (!src_.editions[k]) continue;
            const auto& flights = grouped_[k];
            if (Status s = begin_section(section::edition(k), flights.size()); !s) return s;
            for (const Flight& r : flights) {
                const SourceFlight& f = *r.f;
                // from sits above bit 21, and to, aircraft and company take 7 bits each below it;
                // Decoder::flight takes them apart with shifts. From 3, to 5, no aircraft and
                // company 2 give 6373378.
                out_.put_i32(((r.from * 128 + r.to) * 128 + r.aircraft) * 128 + r.company);
                // The Saturday adjustment shares this word with the number: adjustment 0 and
                // flight 123 give 100*12800+123 = 1280123.
                out_.put_i32((f.adjust[7] + 100) * 12800 + f.number);
                out_.put_i32(f.arr_time * 4096 + f.dep_time);
                // Sunday..Tuesday fill bytes 0..2 here and Wednesday..Friday the next word, each
                // offset by 100. Sunday 0, Monday 99 and Tuesday -100 give 100 | 199<<8 | 0<<16.
                out_.put_i32((f.adjust[1] + 100) | (f.adjust[2] + 100) << 8 | (f.adjust[3] + 100) << 16);
                out_.put_i32((f.adjust[4] + 100) | (f.adjust[5] + 100) << 8 | (f.adjust[6] + 100) << 16);
                // An empty remark is stored as one blank, which the reader turns back into nothing.
                if (Status s = text(f.remark.empty() ? std::string(" ") : f.remark,
                                    {source_files::flights(k), f.line, r.record}, "remark");
                    !s)
                    return s;
            }
            end_section();
        }
        return ok_status();
    }

    Status write_fare(const SourceFare& f, const Place& p) {
        int from = 0, to = 0, company = 0;
        if (Status s = lookup(airport_, f.from, p, "airport", from); !s) return s;
        if (Status s = lookup(airport_, f.to, p, "airport", to); !s) return s;
        if (Status s = lookup(company_, f.company, p, "company", company); !s) return s;
        if (Status s = range(f.kind, 0, 15, p, "kind"); !s) return s;
        std::vector<int> grid;
        for (std::size_t j = 1; j <= 4; ++j)
            for (std::size_t m = 1; m <= 2; ++m) grid.push_back(f.grid[j][m]);
        grid.push_back(f.extra);
        grid.push_back(f.grid5);
        grid.push_back(f.grid6);
        // Every grid value is checked before any part of the record is written, because each is
        // stored in 16 bits.
        for (int v : grid)
            if (Status s = range(v, -32768, 32767, p, "grid value (units of 10 yen)"); !s) return s;
        // kind takes 4 bits, company and to 8 bits each, and from the rest; Decoder::fare reverses
        // it with / and %. Kind 2, company 1, to 5 and from 3 give 2+16+20480+3145728 = 3166226.
        out_.put_i32(f.kind + 16 * company + 4096 * to + 1048576 * from);
        // The amounts are float-coded, which is why amount() keeps them below 2^24.
        for (auto [v, field] : {std::pair{f.amount1, "amount1"}, std::pair{f.amount2, "amount2"},
                                std::pair{f.amount3, "amount3"}})
            if (Status s = amount(v, p, field); !s) return s;
        // Eleven 16-bit values: grid[1][1]..grid[4][2], then extra, grid5 and grid6.
        for (int v : grid) out_.put_i16(v);
        return ok_status();
    }

    Status write_fares() {
        // An absent table gets no section, so its block stays 0, which the decoder reads as
        // absent.
        for (int t = 1; t <= bounds::fare_tables; ++t) {
            const auto& table = src_.fare_tables[t];
            if (!table) continue;
            const std::string file = source_files::fares(t);
            if (Status s = count(table->fares.size(), bounds::fares, file, "fare records"); !s) return s;
            if (Status s = begin_section(section::fare_table(t), table->fares.size()); !s) return s;
            for (std::size_t i = 0; i < table->fares.size(); ++i)
                if (Status s = write_fare(table->fares[i], {file, table->fares[i].line, i + 1}); !s) return s;
            end_section();
        }
        return ok_status();
    }

    Status write_discounts() {
        if (Status s =
                count(src_.discounts.size(), bounds::discounts, source_files::discounts, "discount fares");
            !s)
            return s;
        if (Status s = begin_section(section::discounts, src_.discounts.size()); !s) return s;
        for (std::size_t i = 0; i < src_.discounts.size(); ++i) {
            const SourceDiscount& d = src_.discounts[i];
            const Place p{source_files::discounts, d.line, i + 1};
            int from = 0, to = 0, company = 0;
            if (Status s = lookup(airport_, d.from, p, "airport", from); !s) return s;
            if (Status s = lookup(airport_, d.to, p, "airport", to); !s) return s;
            if (Status s = lookup(company_, d.company, p, "company", company); !s) return s;
            // Flight 0..9999 stays below 10000, and the off-peak and busy codes take two bits
            // each. ordinary_code is bounded only by the overflow check below. Flight 999 with
            // codes off-peak 1, busy 2 and ordinary 3 gives 999+10000*57 = 570999.
            if (Status s = range(d.flight, 0, 9999, p, "flight"); !s) return s;
            if (Status s = range(d.off_peak_code, 0, 3, p, "off_peak_code"); !s) return s;
            if (Status s = range(d.busy_code, 0, 3, p, "busy_code"); !s) return s;
            const std::int64_t codes =
                d.flight + 10000 * (d.off_peak_code +
                                    4 * (d.busy_code + 4 * static_cast<std::int64_t>(d.ordinary_code)));
            if (d.ordinary_code < 0 || codes > std::numeric_limits<std::int32_t>::max())
                return refuse(
                    p, "ordinary_code " + std::to_string(d.ordinary_code) + " does not fit its packed field");
            // company + 256*to + 65536*from, which Decoder::discounts splits with %256, /256 and
            // /65536.
            out_.put_i32(company + 256 * to + 65536 * from);
            out_.put_i32(static_cast<std::int32_t>(codes));
            // The fares are plain 32-bit integers, not float-coded like the amounts of fare
            // records.
            out_.put_i32(d.fare);
            out_.put_i32(d.second_fare);
            if (Status s = packed_dates(d.valid_from, d.valid_to, p); !s) return s;
        }
        end_section();
        return ok_status();
    }

    Status write_access() {
        if (Status s = count(src_.accesses.size(), bounds::accesses, source_files::access, "access records");
            !s)
            return s;
        if (Status s = begin_section(section::access, src_.accesses.size()); !s) return s;
        for (std::size_t i = 0; i < src_.accesses.size(); ++i) {
            const SourceAccess& a = src_.accesses[i];
            const Place p{source_files::access, a.line, i + 1};
            int airport = 0;
            if (Status s = lookup(airport_, a.airport, p, "airport", airport); !s) return s;
            if (Status s = range(a.kind, 0, 255, p, "kind"); !s) return s;
            if (Status s = range(a.value, 0, 4095, p, "value"); !s) return s;
            // Airport 3, kind 1 and value 20 give 769*4096+20 = 3149844.
            out_.put_i32((airport * 256 + a.kind) * 4096 + a.value);
            // Text before code, the order Decoder::access reads them.
            if (Status s = text(a.text, p, "text"); !s) return s;
            if (Status s = code(a.code, 2, p, "code"); !s) return s;
        }
        end_section();
        return ok_status();
    }

    Status write_periods() {
        if (Status s = count(src_.periods.size(), bounds::periods, source_files::periods, "periods"); !s)
            return s;
        if (Status s = begin_section(section::periods, src_.periods.size()); !s) return s;
        for (std::size_t i = 0; i < src_.periods.size(); ++i) {
            const SourcePeriod& d = src_.periods[i];
            const Place p{source_files::periods, d.line, i + 1};
            if (Status s = range(d.season, -32768, 32767, p, "season"); !s) return s;
            // The date word comes before the season, the order Decoder::periods reads them.
            if (Status s = packed_dates(d.from, d.to, p); !s) return s;
            out_.put_i32(d.season);
        }
        end_section();
        return ok_status();
    }

    Status write_control() {
        // Indexed [company][row], with index 0 unused. A cell holding 0 counts as empty.
        std::array<std::array<int, bounds::help_cols + 1>, bounds::help_rows + 1> help{};
        for (std::size_t i = 0; i < src_.help.size(); ++i) {
            const SourceHelpTopic& h = src_.help[i];
            const Place p{source_files::help, h.line, i + 1};
            if (Status s = range(h.company, 1, bounds::help_rows, p, "company"); !s) return s;
            if (Status s = range(h.row, 1, bounds::help_cols, p, "row"); !s) return s;
            if (Status s = range(h.topic, -32768, 32767, p, "topic"); !s) return s;
            int& cell = help[h.company][h.row];
            // Only a non-zero cell counts as taken. A row with topic 0 leaves its cell empty, and
            // the decoder, which keeps only non-zero topics, never returns it.
            if (cell != 0) return refuse(p, "the cell has a topic already");
            cell = h.topic;
        }
        // The same 32767-block limit as begin_section, applied where the control record starts.
        if (out_.size() / block_size > 32767)
            return make_error(ErrorCode::invalid, "the file would be larger than 32767 blocks");
        // The control record follows the last section's padding and ends the file, so
        // Decoder::control finds it at the file size minus control_record_size.
        const std::size_t start = out_.size();
        // Section starts, section row counts, the validity values and the help grid:
        // Decoder::control reads the same sequence.
        for (std::size_t n = 1; n <= bounds::sections; ++n) out_.put_i16(section_block_[n]);
        for (std::size_t n = 1; n <= bounds::sections; ++n) out_.put_i16(section_rows_[n]);
        for (std::size_t k = 1; k <= 4; ++k) out_.put_i32(src_.control.edition_valid_to[k]);
        out_.put_i32(src_.control.data_valid_to);
        for (std::size_t t = 1; t <= 2; ++t) out_.put_i32(src_.control.fare_valid_from[t]);
        for (std::size_t i = 1; i <= bounds::help_rows; ++i)
            for (std::size_t j = 1; j <= bounds::help_cols; ++j) out_.put_i16(help[i][j]);
        // Pads the record out to its fixed size.
        out_.pad_to(start + control_record_size);
        return ok_status();
    }

    const TimetableSource& src_;
    RecordWriter out_;
    // Name or code mapped to its 1-based position in the table.
    std::map<std::string, int> airport_, company_, aircraft_;
    // For editions 1..4, the resolved flights in pair order; write_editions writes them in exactly
    // this order.
    std::array<std::vector<Flight>, 5> grouped_;
    // Airport pair mapped to one word per edition, [1..4], with 0 for editions that lack the pair.
    std::map<std::pair<int, int>, std::array<std::int32_t, 5>> segments_;
    // Indexed by section number. A section never begun keeps block 0, which the decoder reads as
    // absent for editions and fare tables.
    std::array<int, bounds::sections + 1> section_block_{}, section_rows_{};
};

// ---- Decoding ------------------------------------------------------------------------------------

class Decoder {
  public:
    // The span does not own its bytes, so the file data must outlive the decoder.
    explicit Decoder(std::span<const std::byte> file) : in_(file) {}

    // control comes first because it gives every section's block and row count. The name tables
    // are read before editions, fares, discounts and access, because those records store indexes
    // that are resolved against the names.
    Result<TimetableSource> run() {
        for (auto step : {&Decoder::control, &Decoder::airports, &Decoder::aircraft, &Decoder::companies,
                          &Decoder::editions, &Decoder::fares, &Decoder::discounts, &Decoder::access,
                          &Decoder::periods}) {
            Status s = (this->*step)();
            if (!s) return s.error();
        }
        return std::move(src_);
    }

  private:
    // The message names the section being read (0 for the control record) and the reader's offset.
    Error damaged(const std::string& what) const {
        return make_error(ErrorCode::damaged, std::string(data_file_name) + ": section " +
                                                  std::to_string(section_) + " (offset " +
                                                  std::to_string(in_.offset()) + "): " + what);
    }
    Status truncated() const { return damaged(record_cut_short); }

    // Packed words are split with / and %, which give negative parts for a negative value. With
    // nonnegative set, such words are refused before decoding.
    Status read_all(std::int32_t* v, int n, bool nonnegative) {
        for (int i = 0; i < n; ++i) {
            if (!in_.i32(v[i])) return truncated();
            if (nonnegative && v[i] < 0) return damaged("a packed field is negative");
        }
        return ok_status();
    }

    Status text(std::string& out) {
        if (Status s = in_.text(out); !s) return damaged(s.error().message);
        return ok_status();
    }
    Status code(std::size_t width, std::string& out) {
        std::string bytes;
        if (!in_.raw(width, bytes)) return truncated();
        auto decoded = decode_stored_text(bytes);
        if (!decoded) return damaged("a text is not valid Shift-JIS");
        out = std::move(decoded).value();
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return ok_status();
    }

    // Sets section_ first so that every error names this section. A block number of 0 seeks to the
    // start of the file.
    Status open(int n, int& count) {
        const int bound = section::bound(n);
        section_ = n;
        count = section_rows_[n];
        if (count < 0 || count > bound)
            return damaged(std::to_string(count) + " records, more than the " + std::to_string(bound) +
                           " the table holds");
        // Computed in 64 bits; a negative 16-bit block gives a negative start and is refused.
        const std::int64_t start = static_cast<std::int64_t>(section_block_[n]) * block_size;
        if (start < 0 || !in_.seek(static_cast<std::size_t>(start)))
            return damaged("the section starts outside the file");
        return ok_status();
    }

    Status name_of(const std::vector<std::string>& table, std::int64_t index, const char* what,
                   std::string& out) const {
        // Indexes are 1-based, so 0 is refused. Callers with an optional index, such as the
        // aircraft of a flight, test for 0 first.
        if (index < 1 || index > static_cast<std::int64_t>(table.size()))
            return damaged(std::string(what) + " index " + std::to_string(index) + " is not in the table");
        out = table[index - 1];
        return ok_status();
    }

    Status control() {
        section_ = 0;
        // An empty file is reported as missing rather than damaged.
        if (in_.size() == 0) return make_error(ErrorCode::missing, std::string(data_file_name) + " is empty");
        if (in_.size() < static_cast<std::size_t>(control_record_size))
            return damaged("the file is shorter than its control record");
        // The control record ends the file; see Builder::write_control.
        in_.seek(in_.size() - control_record_size);
        for (std::size_t n = 1; n <= bounds::sections; ++n) in_.i16(section_block_[n]);
        for (std::size_t n = 1; n <= bounds::sections; ++n) in_.i16(section_rows_[n]);
        for (std::size_t k = 1; k <= 4; ++k) in_.i32(src_.control.edition_valid_to[k]);
        in_.i32(src_.control.data_valid_to);
        for (std::size_t t = 1; t <= 2; ++t) in_.i32(src_.control.fare_valid_from[t]);
        for (int i = 1; i <= bounds::help_rows; ++i)
            for (int j = 1; j <= bounds::help_cols; ++j) {
                std::int16_t topic = 0;
                in_.i16(topic);
                if (topic != 0) src_.help.push_back({i, j, topic, 0});
            }
        return ok_status();
    }

    Status airports() {
        int count = 0;
        if (Status s = open(section::airports, count); !s) return s;
        for (int i = 0; i < count; ++i) {
            SourceAirport a;
            std::int16_t g = 0;
            if (Status s = text(a.name); !s) return s;
            if (!in_.i16(g)) return truncated();
            // A negative word would make /2 and %2 give negative group and flag values.
            if (g < 0) return damaged("a negative region group");
            a.group = g / 2;
            a.flag = g % 2;
            for (std::string* c : {&a.code1, &a.code2, &a.code3, &a.code4})
                if (Status s = code(3, *c); !s) return s;
            // Kept in table order so that name_of maps index i to entry i-1.
            airport_names_.push_back(a.name);
            src_.airports.push_back(std::move(a));
        }
        return ok_status();
    }

    Status aircraft() {
        int count = 0;
        if (Status s = open(section::aircraft, count); !s) return s;
        for (int i = 0; i < count; ++i) {
            SourceAircraft a;
            if (Status s = text(a.name); !s) return s;
            aircraft_names_.push_back(a.name);
            src_.aircraft.push_back(std::move(a));
        }
        return ok_status();
    }

    Status companies() {
        int count = 0;
        if (Status s = open(section::companies, count); !s) return s;
        for (int i = 0; i < count; ++i) {
            SourceCompany c;
            if (Status s = text(c.code); !s) return s;
            if (Status s = text(c.name); !s) return s;
            company_codes_.push_back(c.code);
            src_.companies.push_back(std::move(c));
        }
        return ok_status();
    }

    Status flight(SourceFlight& f) {
        std::int32_t p[5] = {};
        if (Status s = read_all(p, 5, true); !s) return s;
        if (Status s = name_of(airport_names_, p[0] >> 21, "airport", f.from); !s) return s;
        if (Status s = name_of(airport_names_, (p[0] >> 14) & 127, "airport", f.to); !s) return s;
        if (Status s = name_of(company_codes_, p[0] & 127, "company", f.company); !s) return s;
        const int aircraft = (p[0] >> 7) & 127;
        if (aircraft != 0)
            if (Status s = name_of(aircraft_names_, aircraft, "aircraft", f.aircraft); !s) return s;
        // 1280123 gives number 123 and Saturday adjustment 100-100 = 0.
        f.number = p[1] % 12800;
        f.adjust[7] = p[1] / 12800 - 100;
        f.dep_time = p[2] % 4096;
        f.arr_time = p[2] / 4096;
        for (std::size_t w = 0; w < 3; ++w) {
            // w = 0 takes Sunday and Wednesday from the low bytes, w = 2 Tuesday and Friday from
            // bits 16..23.
            f.adjust[1 + w] = ((p[3] >> (8 * w)) & 0xFF) - 100;
            f.adjust[4 + w] = ((p[4] >> (8 * w)) & 0xFF) - 100;
        }
        if (Status s = text(f.remark); !s) return s;
        // Restores the empty remark that the builder stored as one blank.
        if (f.remark == " ") f.remark.clear();
        return ok_status();
    }

    Status editions() {
        for (int k = 1; k <= bounds::editions; ++k) {
            // Block 0 is the padding block, so no edition section can start there; 0 marks an
            // absent edition.
            if (section_block_[section::edition(k)] == 0) continue;
            int count = 0;
            if (Status s = open(section::edition(k), count); !s) return s;
            SourceEdition edition;
            // open() has bounded count, so the resize stays within the table limit.
            edition.flights.resize(static_cast<std::size_t>(count));
            for (auto& f : edition.flights)
                if (Status s = flight(f); !s) return s;
            src_.editions[k] = std::move(edition);
        }
        return ok_status();
    }

    Status fare(SourceFare& f) {
        std::int32_t p1 = 0;
        if (Status s = read_all(&p1, 1, true); !s) return s;
        f.kind = p1 % 16;
        // 3166226 gives kind 2, company 197889%256 = 1, to 773%256 = 5 and from 3.
        if (Status s = name_of(company_codes_, (p1 / 16) % 256, "company", f.company); !s) return s;
        if (Status s = name_of(airport_names_, (p1 / 4096) % 256, "airport", f.to); !s) return s;
        if (Status s = name_of(airport_names_, p1 / 1048576, "airport", f.from); !s) return s;
        for (std::int32_t* amount : {&f.amount1, &f.amount2, &f.amount3}) {
            std::int32_t v = 0;
            if (!in_.i32(v)) return truncated();
            *amount = static_cast<std::int32_t>(std::nearbyint(decode_float_int(v)));
        }
        std::vector<int*> grid;
        for (std::size_t j = 1; j <= 4; ++j)
            for (std::size_t m = 1; m <= 2; ++m) grid.push_back(&f.grid[j][m]);
        grid.insert(grid.end(), {&f.extra, &f.grid5, &f.grid6});
        for (int* cell : grid) {
            std::int16_t v = 0;
            if (!in_.i16(v)) return truncated();
            *cell = v;
        }
        return ok_status();
    }

    Status fares() {
        for (int t = 1; t <= bounds::fare_tables; ++t) {
            if (section_block_[section::fare_table(t)] == 0) continue;
            int count = 0;
            if (Status s = open(section::fare_table(t), count); !s) return s;
            SourceFareTable table;
            table.fares.resize(static_cast<std::size_t>(count));
            for (auto& f : table.fares)
                if (Status s = fare(f); !s) return s;
            src_.fare_tables[t] = std::move(table);
        }
        return ok_status();
    }

    // Inverse of Builder::packed_dates: 5130 gives the base plus 10 for both the first day and its
    // offset, so the range is base+10 to base+20.
    static void unpack_dates(std::int32_t k, DayNumber& from, DayNumber& to) {
        from = packed_date_base + k / 512;
        to = from + k % 512;
    }

    Status discounts() {
        int count = 0;
        if (Status s = open(section::discounts, count); !s) return s;
        src_.discounts.resize(static_cast<std::size_t>(count));
        for (auto& d : src_.discounts) {
            std::int32_t p[5] = {};
            if (Status s = read_all(p, 5, false); !s) return s;
            // The two fares may be negative, so only the packed words are checked.
            if (p[0] < 0 || p[1] < 0 || p[4] < 0) return damaged("a packed field is negative");
            if (Status s = name_of(company_codes_, p[0] % 256, "company", d.company); !s) return s;
            if (Status s = name_of(airport_names_, (p[0] / 256) % 256, "airport", d.to); !s) return s;
            if (Status s = name_of(airport_names_, p[0] / 65536, "airport", d.from); !s) return s;
            // 570999 gives flight 999 and codes 57: off-peak 57%4 = 1, busy 14%4 = 2, ordinary
            // 57/16 = 3.
            const std::int32_t codes = p[1] / 10000;
            d.flight = p[1] % 10000;
            d.off_peak_code = codes % 4;
            d.busy_code = (codes / 4) % 4;
            d.ordinary_code = codes / 16;
            d.fare = p[2];
            d.second_fare = p[3];
            unpack_dates(p[4], d.valid_from, d.valid_to);
        }
        return ok_status();
    }

    Status access() {
        int count = 0;
        if (Status s = open(section::access, count); !s) return s;
        src_.accesses.resize(static_cast<std::size_t>(count));
        for (auto& a : src_.accesses) {
            std::int32_t k = 0;
            if (Status s = read_all(&k, 1, true); !s) return s;
            // 3149844 gives 3149844/4096 = 769, so airport 769/256 = 3, kind 769%256 = 1 and value
            // 20.
            if (Status s = name_of(airport_names_, k / 4096 / 256, "airport", a.airport); !s) return s;
            a.kind = (k / 4096) % 256;
            a.value = k % 4096;
            if (Status s = text(a.text); !s) return s;
            if (Status s = code(2, a.code); !s) return s;
        }
        return ok_status();
    }

    Status periods() {
        int count = 0;
        if (Status s = open(section::periods, count); !s) return s;
        src_.periods.resize(static_cast<std::size_t>(count));
        for (auto& p : src_.periods) {
            std::int32_t k = 0;
            if (Status s = read_all(&k, 1, true); !s) return s;
            // The season follows the date word, as in Builder::write_periods.
            if (!in_.i32(p.season)) return truncated();
            unpack_dates(k, p.from, p.to);
        }
        return ok_status();
    }

    RecordReader in_;
    TimetableSource src_;
    int section_ = 0;
    std::array<std::int16_t, bounds::sections + 1> section_block_{}, section_rows_{};
    // Filled in table order by the first steps of run() and read by name_of.
    std::vector<std::string> airport_names_, aircraft_names_, company_codes_;
};

}  // namespace

Result<std::vector<std::byte>> build_timetable(const TimetableSource& source) {
    return Builder(source).run();
}

Result<TimetableSource> decode_timetable(std::span<const std::byte> file) {
    // A file the program would refuse is not turned into sources that look whole.
    if (auto loaded = load_timetable(file); !loaded) return loaded.error();
    return Decoder(file).run();
}

}  // namespace quorvel
