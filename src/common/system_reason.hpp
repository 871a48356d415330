// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/result.hpp"

namespace quorvel {

// Why the system refused a read or a write, in the Japanese words a window shows ("アクセスが拒否さ
// れました"); a refusal without words of its own is named by its number.
std::string system_reason_text(int error_number);

// Why an operation failed, for a window: the system's reason when the system refused, else what
// the kind of fault means for a file.
std::string error_reason_text(const Error& error);

}  // namespace quorvel
