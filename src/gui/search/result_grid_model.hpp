// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QFont>

#include "fares/itinerary_price.hpp"

namespace quorvel {

struct ResultList;

// The result list's grid as a model: a cell's text, font and fare are made when the view asks for
// them, which it does for the rows on the screen only, so a list of 1,000 itineraries shows at once.
// Each row's fare is priced on first sight and kept.
class ResultGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The column after the list's own eight: each itinerary's lowest fare, its legs in the tooltip.
    static const int fare_column;

    explicit ResultGridModel(QObject* parent = nullptr);

    // Shows `list`, priced by `pricer`; both must outlive the model or the next call.
    void show_list(const ResultList* list, ItineraryPricer* pricer);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QFont& column_font(int column) const;

  private:
    const ItineraryPrice& price_of(int row) const;

    const ResultList* list_ = nullptr;
    ItineraryPricer* pricer_ = nullptr;
    mutable std::vector<std::optional<ItineraryPrice>> prices_;
    std::array<QFont, 9> fonts_;
};

}  // namespace quorvel
