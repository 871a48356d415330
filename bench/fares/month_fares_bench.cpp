// SPDX-License-Identifier: GPL-3.0-or-later
// A month of lowest fares as the calendar fills it, on the sample data, the copy of the timetable
// included: 東京／羽田 → 福岡 direct only, and 札幌 → 沖縄 with two connections, departures
// 05:00-17:00 and a 240-minute wait. Every day of January 2027 is searched (today is the 1st).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "fares/month_fares.hpp"
#include "timetable/timetable_reader.hpp"

namespace {

using namespace quorvel;

const DayNumber today = day_number(2027, 1, 1);

const Timetable* sample_timetable() {
    static const std::unique_ptr<Timetable> tt = [] {
        auto loaded = load_timetable_file(std::filesystem::path(QUORVEL_BIN_DIR) / data_file_name);
        return loaded.ok() ? std::move(loaded).value() : nullptr;
    }();
    return tt.get();
}

SearchConditions conditions(const char* from, const char* to, int connections, int dep_from, int dep_to,
                            int wait) {
    SearchConditions c;
    c.from_airport = from;
    c.to_airport = to;
    c.departure_from = dep_from, c.departure_to = dep_to, c.arrival_from = 600, c.arrival_to = 2359;
    c.max_wait = wait;
    c.connection_count = connections;
    return c;
}

void fill_month(benchmark::State& state, const SearchConditions& form) {
    const Timetable* tt = sample_timetable();
    if (tt == nullptr) {
        state.SkipWithError("the sample data is not built");
        return;
    }
    for (auto _ : state) {
        const std::vector<DayFare> days = month_fares(*tt, DateValidation{}, 2027, 1, form, today, {});
        int found = 0, priced = 0;
        for (const DayFare& d : days) {
            found += d.found;
            priced += d.lowest ? 1 : 0;
        }
        state.counters["found"] = found;
        state.counters["priced_days"] = priced;
    }
}

void BM_MonthDirect(benchmark::State& state) {
    fill_month(state, conditions("東京／羽田", "福岡", 0, 500, 2359, 60));
}
void BM_MonthTwoConnections(benchmark::State& state) {
    fill_month(state, conditions("札幌", "沖縄", 2, 500, 1700, 240));
}
// What a calendar pays once when it opens, before the first day.
void BM_TimetableCopy(benchmark::State& state) {
    const Timetable* tt = sample_timetable();
    if (tt == nullptr) {
        state.SkipWithError("the sample data is not built");
        return;
    }
    for (auto _ : state) {
        const MonthFareSearch search(*tt, DateValidation{}, today, {});
        benchmark::DoNotOptimize(&search);
    }
}

BENCHMARK(BM_MonthDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthTwoConnections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimetableCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
