// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/command_button.hpp"

#include <QPushButton>

namespace quorvel {

// Name and caption are read as UTF-8 so Japanese literals come through intact, then handed to the
// QString overload.
QPushButton* command_button(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    return command_button(parent, QString::fromUtf8(name), QString::fromUtf8(caption), geometry);
}

QPushButton* command_button(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!geometry.isNull()) b->setGeometry(geometry);
    // With autoDefault off, a focused button does not become the dialog's default button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace quorvel
