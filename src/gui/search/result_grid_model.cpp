// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/result_grid_model.hpp"

#include "gui/common/grid_font.hpp"
#include "gui/common/qt_text.hpp"
#include "search/result_list.hpp"

namespace quorvel {

// fare_column equals the number of list headers, so the fare column comes right after the list's
// own columns. With eight headers, columns 0..7 hold the itinerary and column 8 holds the fare,
// and columnCount reports nine.
const int ResultGridModel::fare_column = static_cast<int>(grid_headers.size());

ResultGridModel::ResultGridModel(QObject* parent) : QAbstractTableModel(parent) {
    // Each list column takes the bold and large flags of its own column. The fare column is then
    // set apart as bold at normal size.
    for (std::size_t c = 0; c < grid_headers.size(); ++c) fonts_[c] = grid_font(grid_bold[c], grid_large[c]);
    fonts_[static_cast<std::size_t>(fare_column)] = grid_font(true, false);
}

void ResultGridModel::show_list(const ResultList* list, ItineraryPricer* pricer) {
    // The reset brackets the swap, so the view forgets every row count and index it held before
    // list_ and pricer_ change.
    beginResetModel();
    list_ = list;
    pricer_ = pricer;
    // The cache gets one empty slot per row, so no price from the previous list survives. A null
    // list gives zero rows.
    prices_.assign(list_ != nullptr ? list_->rows.size() : 0, std::nullopt);
    endResetModel();
}

int ResultGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent means a child index, which has no rows.
    return parent.isValid() || list_ == nullptr ? 0 : static_cast<int>(list_->rows.size());
}

int ResultGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fare_column + 1;
}

const QFont& ResultGridModel::column_font(int column) const {
    return fonts_[static_cast<std::size_t>(column)];
}

const ItineraryPrice& ResultGridModel::price_of(int row) const {
    // prices_ is mutable so that const data() can fill it on first sight. Later calls for the same
    // row return the kept price.
    std::optional<ItineraryPrice>& price = prices_[static_cast<std::size_t>(row)];
    // Without a pricer, an empty ItineraryPrice is stored, so that row is not tried again.
    if (!price)
        price = pricer_ != nullptr ? pricer_->price(list_->rows[static_cast<std::size_t>(row)])
                                   : ItineraryPrice{};
    return *price;
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
    // Indexes past the list give nothing, for example one the view still holds after show_list
    // swapped in a shorter list.
    if (!index.isValid() || index.row() >= rowCount() || index.column() > fare_column) return {};
    const ListedItinerary& it = list_->rows[static_cast<std::size_t>(index.row())];
    const int c = index.column();
    const auto col = static_cast<std::size_t>(c);
    switch (role) {
        case Qt::DisplayRole:
            // Multi-line cells join their lines with newlines. ResultWindow::fit_rows measures the
            // same text to size each row.
            return c == fare_column ? qs(lowest_fare_text(price_of(index.row()))) : qs(it.cell_text(c, "\n"));
        case Qt::ToolTipRole:
            if (c == fare_column) return qs(lowest_fare_tooltip(price_of(index.row()), it));
            return {};
        case Qt::FontRole:
            return fonts_[col];
        case Qt::TextAlignmentRole:
            // Fares are right-aligned so their digits line up. The list's columns are centred or
            // left-aligned by grid_centred.
            if (c == fare_column) return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (grid_centred[col] ? Qt::AlignHCenter : Qt::AlignLeft));
        default:
            return {};
    }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal headings have text; vertical sections and other roles get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > fare_column)
        return {};
    return section == fare_column ? QStringLiteral("最安運賃")
                                  : qs(grid_headers[static_cast<std::size_t>(section)]);
}

}  // namespace quorvel
