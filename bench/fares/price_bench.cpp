// SPDX-License-Identifier: GPL-3.0-or-later
// 札幌 → 沖縄 on 2027/01/15 with two connections, 05:00-17:00 and a 240-minute wait (1,000 rows):
// the search in journey-time and fare order, and pricing the listed rows with an empty and with a
// filled leg cache, which is what a list that shows every row's fare pays.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "fares/itinerary_price.hpp"
#include "search/date_validation.hpp"
#include "timetable/timetable_reader.hpp"

namespace {

using namespace quorvel;

// The search date is 2027/01/15, so "today" here is five days before travel. The same value goes
// to the search and to every pricer.
const DayNumber today = day_number(2027, 1, 10);

// Shared by all four benchmarks. `tt` stays null when the sample file does not load, and each
// benchmark checks that before running.
struct Fixture {
    std::unique_ptr<Timetable> tt;
    DateValidation validation;
    SearchConditions cond;
};

Fixture& fixture() {
    // Built on first use and kept for the whole process, so the timetable file is read once
    // however many benchmarks run.
    static Fixture f = [] {
        Fixture x;
        auto loaded = load_timetable_file(std::filesystem::path(QUORVEL_BIN_DIR) / data_file_name);
        if (loaded.ok()) x.tt = std::move(loaded).value();
        SearchConditions& c = x.cond;
        c.from_airport = "札幌";
        c.to_airport = "沖縄";
        // Times are hhmm integers: 500 is 05:00, 1700 is 17:00 and 2359 is 23:59.
        c.departure_from = 500, c.departure_to = 1700, c.arrival_from = 600, c.arrival_to = 2359;
        c.max_wait = 240;
        c.connection_count = 2;
        c.travel_date = day_number(2027, 1, 15);
        // The weekday is derived from `travel_date` here, so both fields always describe the same
        // day.
        c.travel_weekday = weekday(c.travel_date);
        return x;
    }();
    return f;
}

void search_in(benchmark::State& state, ResultOrder order) {
    Fixture& f = fixture();
    if (!f.tt) {
        state.SkipWithError("the sample data is not built");
        return;
    }
    // A copy is taken so that setting `result_order` leaves the shared fixture unchanged for the
    // pricing benchmarks.
    SearchConditions c = f.cond;
    c.result_order = order;
    for (auto _ : state) {
        // Each iteration runs the whole search with its pricing. The counters are overwritten
        // every time, so they report the last iteration.
        PricedFlightSearch s = run_priced_search(*f.tt, f.validation, c, today, {});
        benchmark::DoNotOptimize(s.search.list.rows.size());
        state.counters["rows"] = static_cast<double>(s.search.list.rows.size());
        state.counters["found"] = s.search.routes.found_count;
        state.counters["legs_priced"] = static_cast<double>(s.pricer.cached_legs());
    }
}

void BM_SearchByDuration(benchmark::State& state) { search_in(state, ResultOrder::duration); }
void BM_SearchByFare(benchmark::State& state) { search_in(state, ResultOrder::fare); }

void price_rows(benchmark::State& state, bool warm) {
    Fixture& f = fixture();
    if (!f.tt) {
        state.SkipWithError("the sample data is not built");
        return;
    }
    // The search runs once, outside the timed loop. Only the pricing of its listed rows is
    // measured.
    const PricedFlightSearch s = run_priced_search(*f.tt, f.validation, f.cond, today, {});
    ItineraryPricer pricer(*f.tt, f.cond.travel_date, today, {});
    for (auto _ : state) {
        // Cold case: a new pricer is built before each iteration, untimed, so every leg is priced
        // again. Warm case: one pricer serves every iteration, so from the second iteration on
        // every leg comes from its cache.
        if (!warm) {
            state.PauseTiming();
            pricer = ItineraryPricer(*f.tt, f.cond.travel_date, today, {});
            state.ResumeTiming();
        }
        std::int64_t sum = 0;
        // The fares are summed and handed to `DoNotOptimize` so the price calls cannot be dropped.
        for (const ListedItinerary& row : s.search.list.rows) sum += pricer.price(row).lowest;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(s.search.list.rows.size());
}

void BM_PriceRowsColdCache(benchmark::State& state) { price_rows(state, false); }
void BM_PriceRowsWarmCache(benchmark::State& state) { price_rows(state, true); }

BENCHMARK(BM_SearchByDuration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByFare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceRowsColdCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceRowsWarmCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
