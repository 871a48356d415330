// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

using CsvRow = std::vector<std::string>;

// A field as RFC 4180 writes it: in double quotes, inner quotes doubled, when it holds a comma, a
// quote, a line break or a blank at either end (which some readers would drop); else as it is.
std::string csv_field(std::string_view text);

// A whole CSV file: the UTF-8 byte-order mark, by which spreadsheet programs recognise the
// encoding of the Japanese text, then every row ended by CR LF.
std::string csv_document(const std::vector<CsvRow>& rows);

}  // namespace quorvel
