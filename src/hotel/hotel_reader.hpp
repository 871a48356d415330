// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/progress.hpp"
#include "common/result.hpp"
#include "hotel/hotel_data.hpp"

namespace quorvel {

// What went wrong while loading. Loading never stops at a fault: the step that met it ends, what
// it had read is kept, and the next step runs, so the hotel windows open with whatever was read.
struct HotelLoadReport {
    std::vector<Error> faults;
    bool clean() const { return faults.empty(); }
};

// Reads infhotel.dat into the tables (the steps read_control_record .. read_reservation_queries). The
// progress bar runs over the file's blocks. hotel_loaded is set first, as the confirmed load does.
HotelLoadReport load_hotel_data(std::span<const std::byte> file, HotelData& data,
                                Progress* progress = nullptr);
HotelLoadReport load_hotel_data_file(const std::filesystem::path& path, HotelData& data,
                                     Progress* progress = nullptr);

// What the windows say when infhotel.dat (at `file`) was not read clean: that the directory may
// lack hotels, where the file is and why, each detail on its own line. Empty for a clean load.
std::string hotel_load_report_text(const HotelLoadReport& report, const HotelData& data,
                                   const std::filesystem::path& file);

// What load_user_hotel met besides the hotels it kept.
struct UserHotelReport {
    int dropped_lines = 0;            // lines beyond the 500 the tables hold; a save would lose them
    int first_dropped_line = 0;       // the file's line number of the first of them
    std::vector<int> bad_lines;       // line numbers (from 1) of the lines that are not Shift-JIS, skipped
    std::optional<Error> unreadable;  // why a file that exists could not be read
    std::string message() const;      // for quorvel-cli; empty when there is nothing to say
    // Writing the file back would keep every hotel it holds: it was read whole, or did not exist.
    bool whole() const { return !unreadable && dropped_lines == 0 && bad_lines.empty(); }
};

// What the windows say when hotelusr.csv (at `file`) was not read whole: what was left out and
// where, each detail on its own line, and that the registry leaves the file alone this run. Empty
// when the file was read whole.
std::string user_hotel_report_text(const UserHotelReport& report, const std::filesystem::path& file);

// Splits one line of hotelusr.csv into at most ten fields: a field in double quotes is the text
// between them and may hold commas (a doubled quote inside stands for one quote); an unquoted
// field is trimmed of ASCII blanks. Fields missing at the end are not returned.
std::vector<std::string> split_user_hotel_line(std::string_view line);

// Reads hotelusr.csv (Shift-JIS, CR LF) into the user tables and resolves their row numbers; the
// previous user hotels are replaced. Each line is split in memory, so no scratch file (tmp.csv) is
// written beside the program. Empty lines are skipped rather than read as hotels without a name.
// The registry reads the file again with it.
UserHotelReport load_user_hotel(std::span<const std::byte> file, HotelData& data);
// A missing or empty file means no user hotels; one that exists but cannot be read leaves the
// user tables as they were and says why.
UserHotelReport load_user_hotel_file(const std::filesystem::path& path, HotelData& data);

}  // namespace quorvel
