// SPDX-License-Identifier: GPL-3.0-or-later
#include "fares/fare_index.hpp"

#include <algorithm>

#include "common/text.hpp"

namespace quorvel {

// Each record of fare tables 1..bounds::fare_tables is keyed by trimmed company, from and to.
// Discounts are grouped by company, and each group keeps record order because i only rises.
FareIndex::FareIndex(const Timetable& tt) {
    for (int t = 1; t <= bounds::fare_tables; ++t) {
        const auto tu = static_cast<std::size_t>(t);
        // A stored count above bounds::fares is capped, so no record beyond the arrays is read.
        const int count = std::min<int>(tt.fare_count[tu], bounds::fares);
        for (int i = 1; i <= count; ++i) {
            const auto iu = static_cast<std::size_t>(i);
            std::string company = trim(tt.fare_company[tu][iu]);
            std::string from = trim(tt.fare_from[tu][iu]);
            std::string to = trim(tt.fare_to[tu][iu]);
            // Both ways lead to the record; an earlier record keeps its place.
            fares_[tu].emplace(Route{company, to, from}, i);
            fares_[tu].emplace(Route{std::move(company), std::move(from), std::move(to)}, i);
        }
    }
    const int count = std::min<int>(tt.discount_count, bounds::discounts);
    for (int i = 1; i <= count; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        discounts_[trim(tt.discount_company[iu])].push_back(
            Discount{i, trim(tt.discount_from[iu]), trim(tt.discount_to[iu])});
    }
}

int FareIndex::fare_record(int t, std::string_view company, std::string_view from_key,
                           std::string_view to_key) const {
    // A table outside 1..bounds::fare_tables answers 0, the same as no match. Record numbers start
    // at 1, so 0 is never a real record.
    if (t < 1 || t > bounds::fare_tables) return 0;
    const auto& table = fares_[static_cast<std::size_t>(t)];
    // The lookup needs the keys to match exactly. Both directions were stored, so A→B and B→A find
    // the same first record.
    const auto found = table.find(Route{company, from_key, to_key});
    return found == table.end() ? 0 : found->second;
}

std::vector<int> FareIndex::discount_records(std::string_view company, std::string_view from_key,
                                             std::string_view to_key) const {
    std::vector<int> records;
    // The map's key is std::string, so the view is copied to a string for find.
    const auto found = discounts_.find(std::string(company));
    if (found == discounts_.end()) return records;
    for (const Discount& d : found->second)
        if (starts_with(d.from, from_key) && starts_with(d.to, to_key)) records.push_back(d.record);
    return records;
}

}  // namespace quorvel
