// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/grid_font.hpp"

#include <QStringList>

namespace quorvel {

QFont grid_font(bool bold, bool large) {
    QFont font;
    // Qt takes the first of these families that is installed: the Gothic by its Japanese name,
    // then its Latin name, then the substitutes.
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                      QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
    font.setPointSize(large ? 10 : 9);
    font.setBold(bold);
    return font;
}

}  // namespace quorvel
