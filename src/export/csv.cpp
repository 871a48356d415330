// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/csv.hpp"

namespace quorvel {

// The mark is written once even for an empty list of rows, so no rows gives just the three bytes
// of the mark.
std::string csv_field(std::string_view text) {
    // A field is quoted when it holds a comma, a quote, a CR or an LF, or when it begins or ends
    // with a space. An empty field has neither end, so it stays bare.
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        // Each inner quote is written twice, so a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csv_document(const std::vector<CsvRow>& rows) {
    std::string out = "\xEF\xBB\xBF";
    for (const CsvRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The separator goes only between fields, so a row with no fields is written as a bare
            // CR LF.
            if (i != 0) out += ',';
            out += csv_field(row[i]);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace quorvel
