// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/tab_stop_delegate.hpp"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

namespace quorvel {

namespace {

// Builds one unwrapped, left-aligned, vertically centred line with tab stops every tab_stop(font)
// pixels, so tabbed columns line up from row to row.
QTextOption line_option(const QFont& font) {
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(TabStopDelegate::tab_stop(font));
    return option;
}

}  // namespace

TabStopDelegate::TabStopDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

qreal TabStopDelegate::tab_stop(const QFont& font) {
    // A hair short of four characters: a four-character name must reach past the first stop, so
    // its one tab meets the two tabs of a shorter name at the second.
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("都道府県")) - 1;
}

// Empties item.text so the style draws only the background, selection, focus and icon. It returns
// the text, the text rectangle inset by the focus margin plus one pixel, and the style's text
// colour.
ItemText draw_item_without_text(QPainter* painter, QStyleOptionViewItem& item) {
    ItemText out;
    out.text = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    out.area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    // A disabled item wins over window activity. A selected row in an inactive window gets
    // Inactive HighlightedText.
    const auto group = (item.state & QStyle::State_Enabled) == 0  ? QPalette::Disabled
                       : (item.state & QStyle::State_Active) != 0 ? QPalette::Active
                                                                  : QPalette::Inactive;
    out.pen = item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    return out;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // A copy, since initStyleOption fills it from the model and draw_item_without_text empties its
    // text.
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const ItemText line = draw_item_without_text(painter, item);
    painter->save();
    painter->setFont(item.font);
    painter->setPen(line.pen);
    // Only the QRectF overload of drawText takes a QTextOption, which is where the tab stops come
    // from.
    painter->drawText(QRectF(line.area), line.text, line_option(item.font));
    painter->restore();
}

}  // namespace quorvel
