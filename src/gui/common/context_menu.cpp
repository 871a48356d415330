// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/context_menu.hpp"

#include <QAbstractItemView>
#include <QMenu>

namespace quorvel {

void open_context_menu(QAbstractItemView& view, QPoint at, const QList<QAction*>& actions) {
    constexpr int beside_pointer = 4;
    QMenu menu(&view);
    menu.addActions(actions);
    // exec blocks until the menu closes. The menu lives on the stack, while the actions stay with
    // their owner.
    menu.exec(view.viewport()->mapToGlobal(at) + QPoint(beside_pointer, beside_pointer));
}

}  // namespace quorvel
