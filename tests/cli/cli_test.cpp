// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-cli's output is an interface others diff; these cases pin it on the sample data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_support/run_cli.hpp"
#include "common/sjis.hpp"

#include <nlohmann/json.hpp>

namespace {

// QUORVEL_BIN_DIR and QUORVEL_SOURCE_DIR are set by the build. The binary directory holds
// quorvel-cli and the sample data files.
const std::filesystem::path bin_dir = QUORVEL_BIN_DIR;
const std::filesystem::path golden_dir = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/cli/golden";

using quorvel::test::CliRun;
using quorvel::test::slurp;

// Runs quorvel-cli on the sample data beside it with a fixed "today".
CliRun cli(const std::string& args) {
    // The stderr file is named by process id, so runs in separate processes don't overwrite each
    // other's error output.
    const auto err_file =
        std::filesystem::temp_directory_path() / ("quorvel_cli_err_" + std::to_string(::getpid()));
    // The common options follow the command word; the last --data wins, so a case may name another.
    const auto space = args.find(' ');
    // "search --from A" becomes "'…/quorvel-cli' search --data '…' --today 2026/12/09 --from A".
    // Arguments without a space, such as "--help", become the command word, and nothing follows
    // the common options.
    return quorvel::test::run_cli("'" + (bin_dir / "quorvel-cli").string() + "' " + args.substr(0, space) +
                                      " --data '" + bin_dir.string() + "' --today 2026/12/09" +
                                      (space == std::string::npos ? "" : args.substr(space)),
                                  err_file);
}

// One expected output: the arguments and the golden file their stdout must equal byte for byte.
struct GoldenCase {
    const char* name;  // tests/cli/golden/NAME.txt
    const char* args;
};

// Set QUORVEL_UPDATE_GOLDEN=1 to rewrite the files after a deliberate change of the output.
void expect_golden(const GoldenCase& c) {
    SCOPED_TRACE(c.name);
    const CliRun r = cli(c.args);
    // A failing exit stops the case and shows the program's stderr.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto file = golden_dir / (std::string(c.name) + ".txt");
    // In update mode the file is written first, so the comparison below passes by construction.
    if (std::getenv("QUORVEL_UPDATE_GOLDEN") != nullptr) std::ofstream(file, std::ios::binary) << r.out;
    EXPECT_EQ(r.out, slurp(file));
    // The output must use bare '\n' line ends, whatever the golden file holds.
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST(CliGolden, SearchesOnTheSampleData) {
    // Each case's output is kept as tests/cli/golden/<name>.txt and compared with expect_golden.
    const GoldenCase cases[] = {
        {"search_direct", "search --from 東京／羽田 --to 福岡 --date 2027/01/15"},
        {"search_one_connection_header",
         "search --from 札幌 --to 鹿児島 --date 2027/01/15 --connections 1 --dep 07:00-12:00 --header"},
        {"search_two_connections",
         "search --from 釧路 --to 宮古 --date 2027/01/15 --connections 2 --dep 06:00-17:00"},
        {"search_by_departure_one_per_flight",
         "search --from 札幌 --to 福岡 --date 2027/03/01 --connections 1 --dep 08:00-14:00 --order 1 "
         "--combination 1"},
        {"search_by_arrival_windows",
         "search --from 大阪／伊丹 --to 東京／羽田 --date 2027/01/15 --dep 07:00-10:00 --arr 08:00-11:30 "
         "--order 2"},
    };
    for (const GoldenCase& c : cases) expect_golden(c);
}

TEST(CliSearch, TheFastestItinerariesHeadACutList) {
    const CliRun r =
        cli("search --from 札幌 --to 沖縄 --date 2027/01/15 --today 2027/01/10 --dep 05:00-17:00 --wait 240 "
            "--connections 2 --order 3 --header");
    ASSERT_EQ(r.status, 0) << r.err;
    // The two direct flights take 215 minutes; nothing found later may push them out of the list.
    const auto body = r.out.find("\n[");
    ASSERT_NE(body, std::string::npos);
    // 17 bytes cover "[215分] JTA0191[": '[' 1, "215" 3, '分' 3 in UTF-8, ']' 1, the blank 1,
    // "JTA0191" 7 and '[' 1.
    EXPECT_EQ(r.out.compare(body + 1, 17, "[215分] JTA0191["), 0) << r.out.substr(body, 80);
    // The header tells that the list was cut to the first 1,000 of more.
    EXPECT_NE(r.out.find("件中 上位1,000件）\n"), std::string::npos);
    std::size_t blocks = 0;
    // Each "\n[" starts a block. The search starts one byte past the last hit, so no block is
    // counted twice.
    for (auto at = r.out.find("\n["); at != std::string::npos; at = r.out.find("\n[", at + 1)) ++blocks;
    EXPECT_EQ(blocks, 1000u);
}

// The lowest fare of one leg from `quorvel-cli fare`'s rows: 1, 2 (not at JAS or JAC), 3 to 5, 9.
nlohmann::json lowest_of_fare_command(const nlohmann::json& leg, const std::string& date) {
    std::string dep = leg["departure"].get<std::string>();
    // "07:15" becomes "0715" by erasing the colon at index 2, the form --dep takes on the fare
    // command.
    dep.erase(2, 1);
    const CliRun r = cli("fare --company " + leg["company"].get<std::string>() + " --flight " +
                         std::to_string(leg["flight"].get<int>()) + " --from " +
                         leg["from"].get<std::string>() + " --to " + leg["to"].get<std::string>() +
                         " --date " + date + " --dep " + dep + " --today 2027/01/10");
    std::istringstream rows(r.out);
    long lowest = 0, adult = 0;
    int row = 0;
    // Rows are read as "row yen" pairs until the stream fails. Zero fares are ignored. For
    // example, rows 1 12000, 3 9000 and 7 5000 give adult 12000 and lowest 9000, since row 7 is
    // not counted.
    for (long yen = 0; rows >> row >> yen;) {
        if (row == 1) adult = yen;
        const std::string company = leg["company"].get<std::string>();
        const bool counts = row == 1 || (row == 2 && company != "JAS" && company != "JAC") ||
                            (row >= 3 && row <= 5) || row == 9;
        if (counts && yen != 0 && (lowest == 0 || yen < lowest)) lowest = yen;
    }
    // Without an adult fare, both values are null, as the JSON gives for an unpriced leg.
    if (adult == 0) return {{"lowest", nullptr}, {"adult", nullptr}};
    return {{"lowest", lowest}, {"adult", adult}};
}

TEST(CliSearch, JsonListsTheItinerariesWithTheFaresOfTheFareCommand) {
    const std::string search =
        "search --from 札幌 --to 沖縄 --date 2027/01/15 --today 2027/01/10 --dep 05:00-17:00 --wait 240 "
        "--connections 2 --order fare";
    const CliRun r = cli(search + " --format json");
    ASSERT_EQ(r.status, 0) << r.err;
    // ordered_json keeps the keys in output order, so begin() is the first key the program wrote.
    const auto doc = nlohmann::ordered_json::parse(r.out);
    const auto& cond = doc["conditions"];
    EXPECT_EQ(cond["from"], "札幌");
    EXPECT_EQ(cond["departure"], "05:00-17:00");
    EXPECT_EQ(cond["order"], "fare");
    EXPECT_EQ(cond.begin().key(), "from") << "keys keep their order";
    // found is the count the report's header gives for the cut list.
    const std::string header = cli(search + " --header").out;
    const auto note = header.find("件中 上位1,000件");
    ASSERT_NE(note, std::string::npos);
    // The count lies between "（" and the note. "（" takes 3 bytes in UTF-8, hence the +3. For
    // example, "（12,345件中" yields "12,345", and removing the commas gives 12345.
    std::string count = header.substr(header.rfind("（", note) + 3, note - header.rfind("（", note) - 3);
    std::erase(count, ',');
    EXPECT_EQ(doc["found"].get<int>(), std::stoi(count));

    const auto& list = doc["itineraries"];
    ASSERT_EQ(list.size(), 1000u);
    std::set<std::string> compared;
    long before = 0;
    for (const auto& it : list) {
        // An itinerary with n connections has n + 1 legs.
        ASSERT_EQ(it["legs"].size(), it["connections"].get<std::size_t>() + 1);
        long lowest = 0, adult = 0;
        for (const auto& leg : it["legs"]) {
            lowest += leg["fare"]["lowest"].get<long>();
            adult += leg["fare"]["adult"].get<long>();
            // Each distinct flight once against the fare command, at most a few dozen.
            const std::string key = leg["company"].get<std::string>() +
                                    std::to_string(leg["flight"].get<int>()) +
                                    leg["from"].get<std::string>() + leg["to"].get<std::string>();
            // The size is checked before inserting, so at most 40 flights are sent to the fare
            // command. A repeated flight adds nothing.
            if (compared.size() < 40 && compared.insert(key).second) {
                const auto expected = lowest_of_fare_command(leg, "2027/01/15");
                // As text: the document keeps its keys' order, the fare command's does not.
                EXPECT_EQ(leg["fare"]["lowest"].dump(), expected["lowest"].dump()) << key;
                EXPECT_EQ(leg["fare"]["adult"].dump(), expected["adult"].dump()) << key;
            }
        }
        // An itinerary's fares are the sums of its legs' fares.
        EXPECT_EQ(it["fare"]["lowest"].get<long>(), lowest);
        EXPECT_EQ(it["fare"]["adult"].get<long>(), adult);
        // The fare order sorts by the lowest total, non-decreasing, so equal totals pass.
        EXPECT_LE(before, lowest) << "cheapest first";
        before = lowest;
    }
    // At least 10 distinct flights were compared, so the cross-check really ran.
    EXPECT_GE(compared.size(), 10u);

    // Text is the default format. An unknown format is a usage error with status 2.
    EXPECT_EQ(cli(search + " --format text").out, cli(search).out);
    EXPECT_EQ(cli(search + " --format xml").status, 2);
    // A ten-minute departure window finds nothing. The JSON then still has found 0 and an empty
    // list.
    const CliRun none = cli("search --from 札幌 --to 沖縄 --date 2027/01/15 --dep 05:00-05:10 --format json");
    ASSERT_EQ(none.status, 0) << none.err;
    const auto empty = nlohmann::json::parse(none.out);
    EXPECT_EQ(empty["found"], 0);
    EXPECT_TRUE(empty["itineraries"].empty());
}

// Random days of a month: each line gives the count and the lowest fare of that day's list of every
// combination, which the search in the fare order puts first; days before today are not searched.
TEST(CliCalendar, EachDayGivesTheListsCountAndLowestFare) {
    const std::string conditions =
        "--from 札幌 --to 鹿児島 --today 2027/01/10 --connections 1 --dep 07:00-12:00";
    const CliRun text = cli("calendar " + conditions + " --month 2027/01");
    ASSERT_EQ(text.status, 0) << text.err;
    std::vector<std::string> lines;
    // Each turn adds an empty line and reads into it. The read that fails at the end leaves one
    // empty line, which pop_back removes.
    for (std::istringstream in(text.out); std::getline(in, lines.emplace_back());) {
    }
    lines.pop_back();
    ASSERT_EQ(lines.size(), 31u);
    // Today is 2027/01/10, so days 1 to 9 are not searched and show "-" for both count and fare.
    for (int day = 1; day < 10; ++day)
        EXPECT_EQ(lines[day - 1], "2027/01/0" + std::to_string(day) + "\t-\t-");
    const auto json =
        nlohmann::ordered_json::parse(cli("calendar " + conditions + " --month 2027/1 --format json").out);
    ASSERT_EQ(json["days"].size(), 31u);
    EXPECT_TRUE(json["days"][0]["found"].is_null());
    // A fixed seed picks the same four days on every run, from the searched days 10 to 31.
    std::mt19937 rng(5);
    for (int pick = 0; pick < 4; ++pick) {
        const int day = std::uniform_int_distribution<int>(10, 31)(rng);
        const std::string date = "2027/01/" + std::to_string(day);
        const auto list = nlohmann::ordered_json::parse(
            cli("search " + conditions + " --date " + date + " --order fare --combination 0 --format json")
                .out);
        const auto& first = list["itineraries"];
        // The fare order puts the cheapest itinerary first, so its lowest fare is the day's
        // lowest. It is null when the day has no itinerary.
        const auto lowest = first.empty() ? nlohmann::ordered_json() : first[0]["fare"]["lowest"];
        EXPECT_EQ(lines[day - 1], date + "\t" + std::to_string(list["found"].get<int>()) + "\t" +
                                      (lowest.is_null() ? std::string("-") : lowest.dump()));
        const auto& entry = json["days"][static_cast<std::size_t>(day - 1)];
        EXPECT_EQ(entry["date"], date);
        EXPECT_EQ(entry["found"], list["found"]);
        EXPECT_EQ(entry["lowest"].dump(), lowest.dump());
    }
    // A month written with a dash is refused, as is --date given with --month.
    EXPECT_EQ(cli("calendar " + conditions + " --month 2027-01").status, 2);
    EXPECT_EQ(cli("calendar " + conditions + " --month 2027/01 --date 2027/01/15").status, 2);
}

TEST(CliGolden, FaresOnTheSampleData) {
    const GoldenCase cases[] = {
        {"fare_ank",
         "fare --company ANK --flight 301 --from 東京／羽田 --to 福岡 --date 2027/01/15 --dep 0930"},
        {"fare_sheet_one_connection",
         "fare-sheet --from 札幌 --to 鹿児島 --date 2027/01/15 --connections 1 --dep 07:00-12:00 --row 1"},
    };
    for (const GoldenCase& c : cases) expect_golden(c);
}

TEST(CliGolden, HotelsOnTheSampleData) {
    const GoldenCase cases[] = {
        {"hotels_pref_alias_by_price", "hotels --kind 1 --key 北海道 --sort ホテル料金 --max 40"},
        {"hotels_airport_by_rooms", "hotels --kind 2 --key 東京／羽田 --sort ホテル部屋数 --max 25"},
        {"hotels_free_keyword", "hotels --kind 6 --key 駅 --max 30 --sort ホテル名"},
        {"hotels_refined_by_districts", "hotels --kind 1 --key 北海道 --district すすきの --district 大通"},
    };
    for (const GoldenCase& c : cases) expect_golden(c);
}

// The words of --order and --kind choose what their digits chose, which earlier calls keep using.
TEST(CliChoices, WordsGiveTheSameOutputAsDigits) {
    const std::string search =
        "search --from 札幌 --to 福岡 --date 2027/03/01 --connections 1 --dep 08:00-14:00";
    // Each order word is paired with the digit it must reproduce.
    const std::pair<const char*, const char*> orders[] = {
        {"departure", "1"}, {"arrival", "2"}, {"duration", "3"}, {"fare", "4"}};
    for (const auto& [word, digit] : orders) {
        const CliRun by_word = cli(search + " --order " + word);
        const CliRun by_digit = cli(search + " --order " + digit);
        ASSERT_EQ(by_word.status, 0) << word << ": " << by_word.err;
        EXPECT_FALSE(by_word.out.empty()) << word;
        EXPECT_EQ(by_word.out, by_digit.out) << word;
    }
    // Without --order, the output equals that of the duration order.
    EXPECT_EQ(cli(search).out, cli(search + " --order duration").out) << "journey time is the default";
    EXPECT_EQ(cli(search + " --order fastest").status, 2);

    struct Kind {
        const char *word, *digit, *key;
    };
    // Each kind is given a key that its search accepts on the sample hotels.
    const Kind kinds[] = {{"prefecture", "1", "北海道"}, {"airport", "2", "東京／羽田"},
                          {"name", "3", "ホテル"},       {"district", "4", "すすきの"},
                          {"station", "5", "駅"},        {"keyword", "6", "駅"}};
    for (const Kind& k : kinds) {
        const std::string rest = std::string(" --key ") + k.key + " --max 20";
        const CliRun by_word = cli(std::string("hotels --kind ") + k.word + rest);
        const CliRun by_digit = cli(std::string("hotels --kind ") + k.digit + rest);
        // Status and stderr must match too, so a refusal is refused the same way under either
        // spelling.
        EXPECT_EQ(by_word.status, by_digit.status) << k.word;
        EXPECT_EQ(by_word.out, by_digit.out) << k.word;
        EXPECT_EQ(by_word.err, by_digit.err) << k.word;
    }
    // Options may come in any order after the command word.
    EXPECT_FALSE(cli("hotels --max 20 --kind keyword --key 駅").out.empty());
    EXPECT_EQ(cli("hotels --kind hotel --key 駅").status, 2);
}

TEST(CliHotels, RefusalsAndNothingFound) {
    // An unknown prefecture is an input error, status 2.
    CliRun r = cli("hotels --kind 1 --key ほげ");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "検索条件の入力エラーです\n");
    EXPECT_EQ(cli("hotels --kind 1 --key 東京 --max 0").status, 2);
    EXPECT_EQ(cli("hotels --kind 7 --key 東京").status, 2);
    EXPECT_EQ(cli("hotels --kind 1 --key 東京 --sort 値段").status, 2);
    // A keyword that matches no hotel is not an error: status 0, empty stdout and a message on
    // stderr.
    r = cli("hotels --kind 6 --key ザザザ");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err, "ホテルデータなし\n");
}

TEST(CliFare, UnknownDesignatorsPriceNothing) {
    const CliRun r = cli("fare --company XYZ --flight 1 --from 東京／羽田 --to 福岡 --date 2027/01/15");
    EXPECT_EQ(r.status, 0);
    std::string zeros;
    // All 14 rows are printed, each with a zero fare.
    for (int row = 1; row <= 14; ++row) zeros += std::to_string(row) + "\t0\n";
    EXPECT_EQ(r.out, zeros);
    // An unknown airport name is refused with the input error message.
    EXPECT_EQ(cli("fare --company JAL --flight 1 --from 東京駅 --to 福岡 --date 2027/01/15").err,
              "入力エラーです\n");
}

TEST(CliFare, NoSheetWithoutAnAdultFare) {
    // The sample timetable without its fare tables: every leg is reported and none is priced.
    const auto dir =
        std::filesystem::temp_directory_path() / ("quorvel_cli_nofares_" + std::to_string(::getpid()));
    const auto src = dir / "src";
    std::filesystem::create_directories(src);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QUORVEL_SOURCE_DIR) / "data/sample"))
        if (entry.is_regular_file() && entry.path().extension() == ".tsv" &&
            entry.path().filename().string().rfind("fares", 0) != 0)
            std::filesystem::copy_file(entry.path(), src / entry.path().filename());
    // "data build" turns the copied tables into data files in dir, which later runs read through
    // --data.
    ASSERT_EQ(cli("data build '" + src.string() + "' '" + dir.string() + "'").status, 0);
    const CliRun r =
        cli("fare-sheet --from 東京／羽田 --to 福岡 --date 2027/01/15 --row 1 --data '" + dir.string() + "'");
    // Status 3 means no sheet could be made. The message on stderr starts "運賃表未登録（".
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err.rfind("運賃表未登録（", 0), 0u) << r.err;
    // The JSON lists the same itineraries with null in every fare field, and asks nothing.
    const CliRun json = cli("search --from 東京／羽田 --to 福岡 --date 2027/01/15 --format json --data '" +
                            dir.string() + "'");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto list = nlohmann::json::parse(json.out)["itineraries"];
    ASSERT_FALSE(list.empty());
    for (const auto& it : list) {
        // A leg carries a kind field as well, and all three of its fields are null.
        EXPECT_EQ(it["fare"], nlohmann::json({{"lowest", nullptr}, {"adult", nullptr}}));
        for (const auto& leg : it["legs"])
            EXPECT_EQ(leg["fare"],
                      nlohmann::json({{"lowest", nullptr}, {"kind", nullptr}, {"adult", nullptr}}));
    }
    // Removal is reached only when no ASSERT above ended the test early.
    std::filesystem::remove_all(dir);
}

TEST(CliSearch, RefusedConditionsSayWhatTheWindowSays) {
    struct Refusal {
        const char* args;
        const char* message;
    };
    // Each refusal exits with status 2, prints the same message the window shows, and writes
    // nothing to stdout.
    const Refusal cases[] = {
        {"search --from 東京駅 --to 福岡 --date 2027/01/15", "入力エラーです\n"},
        {"search --from 福岡 --to 福岡 --date 2027/01/15", "出発地と到着地が同じです\n"},
        {"search --from 札幌 --to 鹿児島 --date 2027/01/15 --connections 1",
         "出発時刻の範囲は１２時間以内としてください\n"},
        {"search --from 札幌 --to 鹿児島 --date 2027/01/15 --connections 1 --dep 07:00-12:00 --wait 241",
         "待ち合わせ時間は２４０分以内としてください\n"},
        {"search --from 札幌 --to 鹿児島 --date 2027/01/15 --wait 6x", "数字以外の文字が入力されています\n"},
        {"search --from 東京 --to 東京／成田 --date 2027/01/15", "出発地と到着地が同じです\n"},
        {"inquiry --from 東京 --to 福岡 --date 2027/01/15 --out /nonexistent/pages",
         "空席照会は空港を指定してください\n"},
    };
    for (const Refusal& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
    // Malformed arguments: a missing date, an impossible month, too many connections, a bad time
    // form, an unknown option and out-of-range rows. Only the status is checked here.
    for (const char* args : {"search --from 札幌 --to 福岡", "search --from 札幌 --to 福岡 --date 2027/13/01",
                             "search --from 札幌 --to 福岡 --date 2027/01/15 --connections 3",
                             "search --from 札幌 --to 福岡 --date 2027/01/15 --dep 7-9",
                             "search --from 札幌 --to 福岡 --date 2027/01/15 --colour red",
                             "fare-sheet --from 札幌 --to 福岡 --date 2027/01/15 --row 0",
                             "fare-sheet --from 札幌 --to 福岡 --date 2027/01/15 --row 9999"})
        EXPECT_EQ(cli(args).status, 2) << args;
}

// The first lines of a report's blocks: "[085分] JAL0591[B747] 東京／成田(15:35発)→…".
std::vector<std::string> block_heads(const std::string& report) {
    std::vector<std::string> heads;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[") && line.find("分] ") != std::string::npos) heads.push_back(line);
    return heads;
}

TEST(CliSearch, ACityListsTheItinerariesOfItsAirportsWithTheirNames) {
    const std::string rest = " --date 2027/01/15 --connections 1 --dep 07:00-12:00";
    const CliRun city = cli("search --from 東京 --to 福岡" + rest + " --header");
    ASSERT_EQ(city.status, 0) << city.err;
    // The header repeats the city names as given.
    EXPECT_NE(city.out.find("出発地　：東京　到着地：福岡\n"), std::string::npos);
    // No line may show the bare city with a time. Each line names the specific airport.
    EXPECT_EQ(city.out.find("東京("), std::string::npos) << "every line names its airport";
    std::size_t haneda = 0, narita = 0;
    for (const std::string& head : block_heads(city.out)) {
        haneda += head.find("] 東京／羽田(") != std::string::npos;
        narita += head.find("] 東京／成田(") != std::string::npos;
    }
    // Both airports' itineraries, no more: the members' own lists.
    EXPECT_EQ(haneda, block_heads(cli("search --from 東京／羽田 --to 福岡" + rest).out).size());
    EXPECT_EQ(narita, block_heads(cli("search --from 東京／成田 --to 福岡" + rest).out).size());
    EXPECT_GT(narita, 0u);
    // Every block of the city search belongs to one of the two airports.
    EXPECT_EQ(haneda + narita, block_heads(city.out).size());
    // The fare sheet of a row names that row's airports too.
    const CliRun sheet = cli("fare-sheet --from 福岡 --to 東京" + rest + " --row 1");
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    // The sheet's first line names the row's arrival airport, not the city.
    EXPECT_EQ(sheet.out.rfind("福岡 → 東京／", 0), 0u) << sheet.out.substr(0, 60);
}

TEST(CliSearch, NothingFoundIsNotAnError) {
    // Beyond the last edition's validity, and a pair without any itinerary in the windows.
    for (const char* args : {"search --from 東京／羽田 --to 福岡 --date 2100/01/15",
                             "search --from 東京／羽田 --to 福岡 --date 2027/01/15 --dep 23:00-23:59"}) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_EQ(r.err, "条件にあう航空機を検索できませんでした\n") << args;
    }
}

TEST(CliHelp, EveryCommandAndOptionIsDescribed) {
    const CliRun overall = cli("--help");
    EXPECT_EQ(overall.status, 0);
    for (const char* command : {"search", "calendar", "fare", "fare-sheet", "inquiry", "hotels", "data"}) {
        // Each command is listed with two leading blanks and a following blank, which keeps "fare"
        // from matching "fare-sheet".
        const auto at = overall.out.find(std::string("  ") + command + " ");
        ASSERT_NE(at, std::string::npos) << command;
        // The overview lists each command with a whole sentence, never one cut at its first line.
        const std::string line = overall.out.substr(at, overall.out.find('\n', at) - at);
        EXPECT_TRUE(line.ends_with('.')) << line;
        // Both "help CMD" and "CMD --help" must print that command's usage, including the shared
        // --today option.
        for (const std::string& asked : {std::string("help ") + command, std::string(command) + " --help"}) {
            const CliRun r = cli(asked);
            EXPECT_EQ(r.status, 0) << asked;
            EXPECT_EQ(r.out.rfind(std::string("usage: quorvel-cli ") + command, 0), 0u) << asked;
            EXPECT_NE(r.out.find("--today YYYY/MM/DD"), std::string::npos) << asked;
        }
    }
    const CliRun search = cli("search --help");
    for (const char* option : {"--from NAME", "--dep HH:MM-HH:MM", "(default: 05:00-23:59)",
                               "--order departure|arrival|duration", "--header"})
        EXPECT_NE(search.out.find(option), std::string::npos) << option;
    EXPECT_EQ(cli("--version").out, "quorvel-cli 3.44\n");
    // An unknown help topic is a usage error with nothing on stdout.
    const CliRun unknown = cli("help nosuch");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.out.empty());
}

TEST(CliFiles, AnInstalledCopyReadsTheUsersOwnHotels) {
    // A copy outside the build tree reads the user's files where the program keeps them, and
    // only the data files beside itself.
    const auto dir =
        std::filesystem::temp_directory_path() / ("quorvel_cli_installed_" + std::to_string(::getpid()));
    const auto app = dir / "lib";
    const auto user = dir / "config" / "quorvel";
    std::filesystem::create_directories(app);
    std::filesystem::create_directories(user);
    // Only the program, the hotel data and the settings file are copied. There is no timetable,
    // and none is needed for a hotel search.
    for (const char* file : {"quorvel-cli", "infhotel.dat", "quorvel6.ini"})
        std::filesystem::copy_file(bin_dir / file, app / file);
    // The user's hotel file is a Shift_JIS CSV row with a CRLF line end.
    const auto csv = quorvel::utf8_to_sjis(
        "\"福岡県\",\"福岡\",\"中洲\",\"中洲テストイン\",\"092-000-0000\",\"20\",\"\",\"\\6,000\",\"\"\r\n");
    ASSERT_TRUE(csv.ok());
    std::ofstream(user / "hotelusr.csv", std::ios::binary) << *csv;

    // Unlike cli(), no --data is given. XDG_CONFIG_HOME puts the user's directory at
    // config/quorvel, where hotelusr.csv was written.
    const CliRun r = quorvel::test::run_cli("XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" +
                                                (app / "quorvel-cli").string() +
                                                "' hotels --kind 3 --key 中洲テストイン --today 2026/12/09",
                                            dir / "err");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("中洲テストイン"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

TEST(CliSearch, MissingOrCutShortDataIsExitOne) {
    // A data directory that doesn't exist is exit status 1, with a message on stderr.
    const CliRun r = cli("search --from 東京／羽田 --to 福岡 --date 2027/01/15 --data /nonexistent");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.empty());
    // A timetable that lost its last 209 bytes is damage, to the search and to the dump alike.
    const auto dir = std::filesystem::temp_directory_path() / ("quorvel_cut_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(bin_dir / "timedata.dat", dir / "timedata.dat",
                               std::filesystem::copy_options::overwrite_existing);
    // Cutting 209 bytes off the end leaves a file whose layout no longer holds.
    std::filesystem::resize_file(dir / "timedata.dat",
                                 std::filesystem::file_size(dir / "timedata.dat") - 209);
    const std::string data = " --data '" + dir.string() + "'";
    EXPECT_EQ(cli("search --from 東京／羽田 --to 福岡 --date 2027/01/15" + data).status, 1);
    const CliRun dump =
        cli("data dump '" + (dir / "timedata.dat").string() + "' '" + (dir / "out").string() + "'");
    EXPECT_EQ(dump.status, 1);
    // The dump's message names the section where the cut shows, here the control record.
    EXPECT_NE(dump.err.find("control record"), std::string::npos) << dump.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
