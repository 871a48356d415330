// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace quorvel {

struct WindowPosition;

inline constexpr int twips_per_pixel = 15;

// Where a window of the given size goes when asked for `wanted` (pixels): there when it lies wholly
// on a screen; otherwise onto the screen that holds its title bar (a monitor removed since, or a
// position remembered on a larger one: the first screen), as far as it fits.
QPoint pulled_onto_screen(QPoint wanted, QSize size, const QList<QRect>& screens);
// The same for a remembered top/left in twips.
QPoint on_screen_position(const WindowPosition& twips, QSize size, const QList<QRect>& screens);

// Moves a window to its remembered position.
void place_window(QWidget& window, const WindowPosition& twips);
// Pulls a shown window onto the screens, now that its real size is known.
void keep_on_screen(QWidget& window);
// Remembers where a window is, in twips.
void remember_position(const QWidget& window, WindowPosition& twips);

}  // namespace quorvel
