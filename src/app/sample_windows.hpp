// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>

class QWidget;

namespace quorvel {

// Looks at one window while it is shown; the name says which window and in which state.
using WindowVisit = std::function<void(QWidget& window, const char* name)>;

// Builds every window of the program, its menus and dialogs on the data, settings and help file
// in app_dir, in the states worth a look, and shows each to `visit` in turn. The user's files go
// to a scratch directory. False when the timetable cannot be read (said on stderr).
bool visit_sample_windows(const std::filesystem::path& app_dir, const WindowVisit& visit);

}  // namespace quorvel
