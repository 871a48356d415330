// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include <QPointer>
#include <QWidget>

#include "gui/hotel/hotel_detail_window.hpp"
#include "hotel/hotel_search.hpp"

class QAction;
class QLabel;
class QPushButton;
class QTableView;

namespace quorvel {

struct AppState;
struct Services;
class WindowLifecycle;
class HotelGridModel;

// The hits of the hotel search in a seven-column grid: re-sorted by a double click on a heading,
// refined by district, and the selected hotel's pages opened in the browser. Clicking a hotel also
// shows it in the detail window, which closes with the list. It deletes itself when it closes.
class HotelListWindow final : public QWidget {
    Q_OBJECT
  public:
    HotelListWindow(AppState& app, Services& services, QWidget* parent);
    ~HotelListWindow() override;
    HotelListWindow(const HotelListWindow&) = delete;
    HotelListWindow& operator=(const HotelListWindow&) = delete;

    // Searches with the hotel search state and fills the grid, the refinement kept as the state
    // holds it. Nothing found: "ホテルデータなし", the list closes and the result is false.
    bool run_search();
    // Orders the hits by a key of the sort table and fills the grid again.
    void sort_by(HotelSortKey sort_key);

    // The rows the grid shows.
    int row_count() const;
    // Selects the hotel on grid row `row` (from 0), as a click on it does.
    void select_hotel(int row);

    HotelDetailWindow* detail_window() const { return detail_; }
    int current_hotel() const { return current_hotel_; }

  signals:
    void refine_requested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void fill_grid();
    void measure_columns();
    int narrowest(int column) const;
    void set_column_width(int column, int width);
    std::int16_t width_to_keep(int column) const;
    void fit_rows();
    void column_resized(int column, int old_width, int width);
    void heading_double_clicked(int column);
    void hotel_clicked(int row);
    void open_pages(bool reserve);
    void save_csv();
    void end_window();
    void keep_sizes();

    AppState& app_;
    Services& services_;
    WindowLifecycle* lifecycle_;
    HotelGridModel* model_ = nullptr;
    QPointer<HotelDetailWindow> detail_;
    int current_hotel_ = 0;
    bool sorting_ = false;
    bool rows_pending_ = false;
    bool setting_widths_ = false;           // the window, not the user, changes a column
    std::array<bool, 7> starting_width_{};  // the column has its default width; the user never set it
    std::array<int, 7> heading_needs_{};    // pixels of the widest heading
    std::array<int, 7> text_needs_{};       // pixels of the widest piece of text that cannot wrap
    QSize reference_size_;

    QTableView* grid_ = nullptr;
    QPushButton* title_line_ = nullptr;  // the search and its count
    QPushButton* end_button_ = nullptr;
    QPushButton* refine_button_ = nullptr;
    QPushButton* info_button_ = nullptr;
    QPushButton* reserve_button_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* colour_sample_ = nullptr;
    QLabel* colour_legend_ = nullptr;
    QAction* save_csv_action_ = nullptr;  // 一覧をCSVで保存… (the grid's menu, Ctrl+S)
};

}  // namespace quorvel
