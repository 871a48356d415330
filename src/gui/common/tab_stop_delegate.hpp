// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

namespace quorvel {

// For delegates that draw a line's text themselves: the style draws the item's background,
// selection and focus without its text; the text, the rectangle it goes in and the pen it is drawn
// with come back.
struct ItemText {
    QString text;
    QRect area;
    QColor pen;
};
ItemText draw_item_without_text(QPainter* painter, QStyleOptionViewItem& item);

// Draws list lines whose columns are set with tabs: a tab stop every four full-width characters,
// so "name, tab (two for a short name), count" lines stand in one column whatever the font. Qt's
// own drawing puts tab stops 80 pixels apart, which splits such lists into two ragged columns.
class TabStopDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit TabStopDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    static qreal tab_stop(const QFont& font);
};

}  // namespace quorvel
