// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "gui/common/services.hpp"

namespace quorvel {

// Asks where to save (the save dialog) and writes `bytes` there; a file that cannot be written is
// reported ("ファイルを保存できませんでした。", the path and the system's reason on lines of their own)
// and keeps whatever it held. True when the file was written.
bool save_through_dialog(Services& services, const SaveQuestion& question, std::string_view bytes);

}  // namespace quorvel
