// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace quorvel {

// The font of the program's grids. Their column widths were chosen for the Japanese code page's
// fixed-pitch Gothic; where it is missing, its metric twins keep the columns' proportions.
// 9 point, 10 for the large columns (the result list's times).
QFont grid_font(bool bold = false, bool large = false);

}  // namespace quorvel
