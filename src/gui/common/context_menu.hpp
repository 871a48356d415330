// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>

class QAction;
class QAbstractItemView;

namespace quorvel {

// Opens a view's right-click menu of `actions` at `at` (viewport coordinates), a few pixels off the
// pointer: the menu opens while the button is down, and releasing it over the first entry must not
// choose that entry.
void open_context_menu(QAbstractItemView& view, QPoint at, const QList<QAction*>& actions);

}  // namespace quorvel
