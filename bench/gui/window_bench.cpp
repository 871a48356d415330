// SPDX-License-Identifier: GPL-3.0-or-later
// The hotel list window searching, sorting and filling its grid for 500 and 15,000 hits of a
// 15,000-hotel directory, a re-sort of the open list, and the flight result window for the
// sample's longest list (札幌 → 沖縄 with two connections). Everything up to a grid ready to
// paint is timed; the platform is offscreen, so no pixels are drawn.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QTableView>

#include "common/clock.hpp"
#include "config/program_data.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/services.hpp"
#include "gui/hotel/hotel_list_window.hpp"
#include "gui/search/result_window.hpp"
#include "hotel/synthetic_hotels.hpp"
#include "search/conditions.hpp"

namespace {

using namespace quorvel;

class Silent final : public MessageBoxes,
                     public BrowserLauncher,
                     public HelpViewer,
                     public Printer,
                     public FileDialogs,
                     public KeyValueSource {
  public:
    MessageAnswer ask(const Question&) override { return MessageAnswer::ok; }
    bool launch(const std::string&, const std::vector<std::string>&, WindowStyle) override { return true; }
    void show_index() override {}
    void show_topic(int) override {}
    void close() override {}
    PrintOutcome print(const PrintJob&) override { return PrintOutcome::cancelled; }
    std::optional<std::filesystem::path> save_file(const SaveQuestion&) override { return std::nullopt; }
    bool read_value(std::string_view, std::string_view, std::string&) const override { return false; }
};

struct Run {
    Run() : services{silent, silent, silent, silent, silent, clock, silent, {}, ""} {
        app.paths = {QUORVEL_BIN_DIR, QUORVEL_BIN_DIR};
        apply_zero_defaults(app.settings);
    }
    AppState app;
    Silent silent;
    SystemClock clock;
    Services services;
};

// The free keyword "駅" is in nearly every hotel's access: the limit decides the hits.
void BM_HotelList(benchmark::State& state) {
    Run run;
    *run.app.hotel.data = bench::full_data();
    run.app.hotel.data->user_hotel_merged = 1;
    run.app.settings.hotel_limit = static_cast<std::int16_t>(state.range(0));
    std::string key = "駅";
    if (!check_search_key(*run.app.hotel.data, run.app.hotel.search, HotelSearchKind::keyword, key))
        state.SkipWithError("key");
    for (auto _ : state) {
        HotelListWindow list(run.app, run.services, nullptr);
        if (!list.run_search()) state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(list.row_count());
    }
    state.counters["hits"] = run.app.hotel.hits.hotel_hit_count();
}

void BM_HotelListResort(benchmark::State& state) {
    Run run;
    *run.app.hotel.data = bench::full_data();
    run.app.hotel.data->user_hotel_merged = 1;
    run.app.settings.hotel_limit = static_cast<std::int16_t>(state.range(0));
    std::string key = "駅";
    (void)check_search_key(*run.app.hotel.data, run.app.hotel.search, HotelSearchKind::keyword, key);
    HotelListWindow list(run.app, run.services, nullptr);
    (void)list.run_search();
    bool by_name = false;
    for (auto _ : state) {
        list.sort_by((by_name = !by_name) ? HotelSortKey::name : HotelSortKey::price);
        benchmark::DoNotOptimize(list.row_count());
    }
    state.counters["hits"] = run.app.hotel.hits.hotel_hit_count();
}

// The sample's longest list, as quorvel-cli search --from 札幌 --to 沖縄 --date 2027/01/15
// --today 2027/01/10 --connections 2 --dep 05:00-17:00 --wait 240: 1,000 rows.
bool longest_list(benchmark::State& state, AppState& app) {
    app.today = day_number(2027, 1, 10);
    ProgramData data = load_program_data(app.paths.data(ini_file_name), app.paths.app_dir, app.today);
    if (data.timetable_error) {
        state.SkipWithError("build the sample data first");
        return false;
    }
    app.settings = std::move(data.settings);
    app.timetable = std::move(data.timetable);
    SearchForm form;
    form.from_airport = "札幌";
    form.to_airport = "沖縄";
    form.departure = {"05", "00", "17", "00"};
    form.max_wait = "240";
    form.travel_year = "2027";
    form.travel_month = "01";
    form.travel_day = "15";
    form.connections = Connections::two;
    CheckSettings check;
    check.airports = airport_names(*app.timetable);
    check.today = app.today;
    app.cond.result_order = ResultOrder::duration;
    if (!check_search_form(form, app.cond, check, [] { return true; }).accepted) {
        state.SkipWithError(form.message.c_str());
        return false;
    }
    return true;
}

// From the search call to the list, with its fares, drawn once into a picture.
void BM_FlightResults(benchmark::State& state) {
    Run run;
    if (!longest_list(state, run.app)) return;
    QWidget owner;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto results = std::make_unique<ResultWindow>(run.app, run.services, owner);
        state.ResumeTiming();
        (void)results->run_search();
        const QImage picture = results->grab().toImage();
        benchmark::DoNotOptimize(picture.constBits());
        rows = results->search().list.rows.size();
        state.PauseTiming();
        results.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Re-ordering the open list by each of its headings in turn, drawn again each time. The fare
// order prices every row; the list's first fare order does so with the cache the first picture
// left, the later ones find every leg cached.
void BM_FlightResultsReorder(benchmark::State& state) {
    Run run;
    if (!longest_list(state, run.app)) return;
    QWidget owner;
    constexpr std::array<ResultOrder, 4> orders{ResultOrder::fare, ResultOrder::departure,
                                                ResultOrder::arrival, ResultOrder::duration};
    const bool first_fare_order = state.range(0) != 0;
    std::size_t n = 0;
    std::unique_ptr<ResultWindow> results;
    for (auto _ : state) {
        state.PauseTiming();
        if (first_fare_order || !results) {
            results = std::make_unique<ResultWindow>(run.app, run.services, owner);
            (void)results->run_search();
            (void)results->grab();
        }
        const ResultOrder order = first_fare_order ? ResultOrder::fare : orders[n++ % orders.size()];
        state.ResumeTiming();
        results->reorder(order);
        const QImage picture = results->grab().toImage();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
}  // namespace

BENCHMARK(BM_HotelList)->Unit(benchmark::kMillisecond)->Arg(500)->Arg(15000);
BENCHMARK(BM_HotelListResort)->Unit(benchmark::kMillisecond)->Arg(500)->Arg(15000);
BENCHMARK(BM_FlightResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlightResultsReorder)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("first_fare_order")
    ->Arg(1)
    ->Arg(0);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
