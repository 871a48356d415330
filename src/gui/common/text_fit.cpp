// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/text_fit.hpp"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextLayout>

namespace quorvel {

namespace {

// What a cell keeps around its text: the style's margins and padding, and the grid line.
QSize cell_margins(const QAbstractItemView& view, const QFont& font) {
    // A style sheet's padding counts only once the view has been polished.
    view.ensurePolished();
    // The option describes a display-only cell of this view in the given font, placed in a 1000 by
    // 1000 rectangle, so the style's text rectangle inside it shows by subtraction how much the
    // cell keeps around its text.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = font;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.showDecorationSelected = true;
    option.rect = QRect(0, 0, 1000, 1000);
    // The focus frame's horizontal margin plus one is taken off each side of the style's text
    // rectangle; the result is the room left for the text itself.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect room = view.style()
                           ->subElementRect(QStyle::SE_ItemViewItemText, &option, &view)
                           .adjusted(margin, 0, -margin, 0);
    const auto* table = qobject_cast<const QTableView*>(&view);
    const int grid_line = table != nullptr && table->showGrid() ? 1 : 0;
    // Example: a text rectangle of 990 by 996 after the margins, in a table that shows its grid,
    // gives 1000 - 990 + 1 = 11 wide and 1000 - 996 + 1 = 5 high.
    return {1000 - room.width() + grid_line, 1000 - room.height() + grid_line};
}

// The widest natural width of any laid-out line, and the sum of all line heights.
struct Laid {
    qreal widest = 0;
    qreal height = 0;
};

// The text laid out as the style draws a cell: each line, wrapped at `width` when wrap is asked.
Laid lay_out(const QFont& font, const QString& text, qreal width, bool wrap) {
    // Newlines become line separators, so the text stays one paragraph and each separator starts a
    // new line within it.
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    QTextOption option;
    // ManualWrap breaks only at the separators; WordWrap also breaks between words so that no line
    // is wider than `width`.
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    QTextLayout layout(lines, font);
    layout.setTextOption(option);
    Laid laid;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // With width 0 and WordWrap, each line holds a single piece that cannot be broken, so
        // `widest` is the widest such piece; the callers' 1e6 keeps unwrapped lines whole.
        line.setLineWidth(width);
        laid.widest = std::max(laid.widest, line.naturalTextWidth());
        laid.height += line.height();
    }
    layout.endLayout();
    return laid;
}

// Rounds up but ignores an excess under 0.001, so a width of 12.0004 gives 12 while 12.3 gives 13.
int up(qreal v) { return static_cast<int>(std::ceil(v - 0.001)); }

}  // namespace

int cell_width_for(const QAbstractItemView& view, const QFont& font, const QString& text) {
    return up(lay_out(font, text, 1e6, false).widest) + cell_margins(view, font).width();
}

int widest_cell_width_for(const QAbstractItemView& view, const QFont& font, const QStringList& lines) {
    qreal widest = 0;
    for (const QString& line : lines) widest = std::max(widest, lay_out(font, line, 1e6, false).widest);
    return up(widest) + cell_margins(view, font).width();
}

int wrapped_cell_width_for(const QAbstractItemView& view, const QFont& font, const QString& text) {
    return up(lay_out(font, text, 0, true).widest) + cell_margins(view, font).width();
}

int cell_height_for(const QAbstractItemView& view, const QFont& font, const QString& text, int column_width,
                    bool wrap) {
    const QSize margins = cell_margins(view, font);
    // The text gets the column width less the cell's margins; the margins' height is then added
    // back to the laid-out height.
    return up(lay_out(font, text, column_width - margins.width(), wrap).height) + margins.height();
}

int heading_width_for(const QHeaderView& header, const QString& text) {
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // QFontMetrics::size with no flags measures each line of a multi-line heading; the header
    // margin is added on both sides.
    return QFontMetrics(header.font()).size(0, text).width() + 2 * margin;
}

}  // namespace quorvel
