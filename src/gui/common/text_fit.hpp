// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QFont;
class QHeaderView;

namespace quorvel {

// Measures what a grid's cells and headings need with the font in use, so that column widths
// given in twips for another font can grow to what their texts need and rows are as high as
// their lines.

// The width of a column that shows each line of text whole.
int cell_width_for(const QAbstractItemView& view, const QFont& font, const QString& text);
// The width of a column whose cells hold these lines, each shown whole.
int widest_cell_width_for(const QAbstractItemView& view, const QFont& font, const QStringList& lines);
// The narrowest column in which wrapped text has no line wider than the column: the width of its
// widest piece that cannot be broken.
int wrapped_cell_width_for(const QAbstractItemView& view, const QFont& font, const QString& text);
// The height of a row that shows text whole in a column of the given width, wrapped when asked.
int cell_height_for(const QAbstractItemView& view, const QFont& font, const QString& text, int column_width,
                    bool wrap);
// The width of a section that shows the heading whole.
int heading_width_for(const QHeaderView& header, const QString& text);

}  // namespace quorvel
