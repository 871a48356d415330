// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/man_page.hpp"

#include <ostream>
#include <string>

#include "cli/help.hpp"
#include "config/identity.hpp"

namespace quorvel::cli {

namespace {

// Text as roff reads it: backslashes doubled, a line never starting with a control character, and
// hyphens in option names kept as hyphens.
std::string roff(const std::string& text) {
    // First pass: each backslash becomes \e, which roff prints as a backslash, and each '-'
    // becomes \-, so option names and ranges print with the hyphen typed.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    std::string lines;
    std::size_t start = 0;
    // Second pass splits on '\n'; "start <= size" lets a text ending in '\n' keep its final empty
    // piece, so "a\n" comes out as "a\n" again.
    while (start <= out.size()) {
        const auto end = out.find('\n', start);
        std::string line = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A line starting with '.' or '\'' would be read as a request; the zero-width \& before it
        // makes it text, and it is added after the first pass so it is not escaped again.
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) line.insert(0, "\\&");
        lines += line;
        if (end == std::string::npos) break;
        lines += '\n';
        start = end + 1;
    }
    return lines;
}

void write_options(std::ostream& out, const std::vector<OptionHelp>& options) {
    for (const OptionHelp& o : options) {
        // Each option is a tagged paragraph: bold --name, then the value form in italics when
        // there is one, then the description and default on the next line.
        out << ".TP\n\\fB\\-\\-" << roff(o.name) << "\\fR";
        if (!o.value.empty()) out << " \\fI" << roff(o.value) << "\\fR";
        out << '\n' << roff(o.description);
        if (!o.fallback.empty()) out << " (default: " << roff(o.fallback) << ')';
        out << '\n';
    }
}

}  // namespace

void write_man_page(std::ostream& out) {
    const Identity id;
    // The .TH line leaves its date field empty and gives the version from Identity.
    out << ".TH QUORVEL\\-CLI 1 \"\" \"quorvel " << id.app_version << "\" \"User Commands\"\n"
        << ".SH NAME\nquorvel\\-cli \\- Japanese domestic flights and hotels, searched without a window\n"
        << ".SH SYNOPSIS\n.B quorvel\\-cli\n.I COMMAND\n[\\fB\\-\\-data\\fR \\fIDIR\\fR] "
           "[\\fB\\-\\-today\\fR \\fIYYYY/MM/DD\\fR] [\\fIOPTIONS\\fR]\n.br\n"
           ".B quorvel\\-cli help\n.I COMMAND\n.br\n.B quorvel\\-cli \\-\\-version\n"
        << ".SH DESCRIPTION\n"
           "Runs the searches of\n.BR quorvel (1)\n"
           "on its data: the flights between two airports with their fares and seat\\-enquiry pages, and "
           "the hotel directory with the user's own hotels. The output is the program's, in UTF\\-8.\n"
        << ".SH COMMANDS\n";
    // Each command gets a subsection with its synopsis, summary, any details and its options, in
    // the order command_help lists them.
    for (const CommandHelp& c : command_help()) {
        out << ".SS " << c.name << "\n.B quorvel\\-cli " << roff(c.name) << '\n'
            << roff(c.synopsis) << "\n.PP\n"
            << roff(c.summary) << '\n';
        if (!c.details.empty()) out << roff(c.details) << '\n';
        write_options(out, c.options);
    }
    out << ".SH OPTIONS OF EVERY COMMAND\n";
    write_options(out, common_option_help());
    out << ".SH EXIT STATUS\n";
    // Each exit status becomes a tagged paragraph, the number as its bold tag.
    for (const auto& [status, meaning] : exit_status_help())
        out << ".TP\n.B " << status << '\n' << roff(meaning) << '\n';
    out << ".SH FILES\n"
           "The data files timedata.dat and infhotel.dat and the web addresses of sites.ini are read from "
           "the folder of the programs (\\fI/usr/lib/quorvel\\fR in an installed copy). The user's "
           "quorvel6.ini and hotelusr.csv are read where\n.BR quorvel (1)\nkeeps them: "
           "\\fI$XDG_CONFIG_HOME/quorvel\\fR (\\fI~/.config/quorvel\\fR when it is not set); until the user "
           "has settings of his own, the quorvel6.ini beside the programs is read. In a build tree every "
           "file is beside the programs. With \\fB\\-\\-data\\fR \\fIDIR\\fR every file is read from "
           "\\fIDIR\\fR. quorvel\\-cli writes none of the user's files.\n"
        << ".SH SEE ALSO\n.BR quorvel (1)\n";
}

}  // namespace quorvel::cli
