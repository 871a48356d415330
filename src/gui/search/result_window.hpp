// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "search/flight_search.hpp"

class QAction;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quorvel {

class ItineraryPricer;
class ResultGridModel;

struct AppState;
struct Services;
class WindowLifecycle;
class ResultWindow;

// What the result window hands on to windows of other parts of the program; a missing one makes
// its button stop after the browser check.
struct ResultWindowHooks {
    std::function<void(ResultWindow&)> open_hotel_search;  // HotelSearchWindow, after loading the hotel data
    // Writes the seat-enquiry pages for the listed direct flights and opens them in the browser.
    std::function<void(ResultWindow&)> seat_inquiry;
};

// The result window: runs the search while it loads, lists the itineraries, prints them, opens the
// fare sheet of a row and hands on to the hotel search and the seat enquiry.
class ResultWindow final : public QWidget {
    Q_OBJECT
  public:
    // A top-level window that belongs to its owner (it goes when the owner goes). It searches with
    // the run's conditions as they are when it is made, and keeps them.
    ResultWindow(AppState& app, Services& services, QWidget& owner, ResultWindowHooks hooks = {});
    ~ResultWindow() override;
    ResultWindow(const ResultWindow&) = delete;
    ResultWindow& operator=(const ResultWindow&) = delete;

    // Validates the timetable for the travel date, searches and fills the list, with the progress
    // window up. False when the window has closed itself (a seat enquiry without direct flights,
    // or a seat enquiry handed on); true when it is to be shown.
    bool run_search();

    // The search this list shows; its fare sheets, report and seat enquiry read it.
    const FlightSearchResult& search() const { return search_; }
    // The fare sheet of grid row r (1-based, as the list counts).
    void open_fare_sheet(int r);
    void print_list();
    // Re-orders the listed rows with the keys of a search in that order.
    void reorder(ResultOrder order);
    void finish();

  signals:
    // The list has closed: its owner may search again.
    void closed();
    // The program's end was asked for while the search ran; the list has closed.
    void program_end_requested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Shows the listed itineraries of the search.
    void fill_grid();
    // Columns grow to their longest line, rows to their lines.
    void fit_columns();
    void fit_rows();
    // The header's text: route, date, order, validity warning and whether the list was cut.
    void show_caption();
    // A double click on the heading of 所要時間, 出発時刻, 到着時刻 or 最安運賃 re-orders the list.
    void reorder_by_column(int column);
    void set_title_and_position();
    void open_hotel_search();
    void start_seat_enquiry();
    void refuse_enquiry();
    // The grid's menu (a right-click on a row) and its keys: the row's itinerary into a calendar
    // file or onto the clipboard, the whole list into a CSV file.
    void add_export_actions();
    void save_calendar();
    void save_csv();
    void copy_itinerary();
    int current_row() const;  // from 0; -1 without one

    AppState& app_;
    Services& services_;
    ResultWindowHooks hooks_;
    FlightSearchResult search_;
    std::unique_ptr<ItineraryPricer> pricer_;  // the search's fares, kept per leg for the list
    WindowLifecycle* lifecycle_;

    QPushButton* caption_bar_ = nullptr;  // the header: route, date, order, validity warning
    QTableView* grid_ = nullptr;
    ResultGridModel* model_ = nullptr;
    QLineEdit* no_result_line_ = nullptr;  // the no-result message
    QPushButton* close_button_ = nullptr;
    QPushButton* print_button_ = nullptr;
    QPushButton* hotel_button_ = nullptr;
    QPushButton* seat_enquiry_button_ = nullptr;
    QAction* save_calendar_action_ = nullptr;  // カレンダーに保存… (Ctrl+E)
    QAction* save_csv_action_ = nullptr;       // 一覧をCSVで保存… (Ctrl+S)
    QAction* copy_action_ = nullptr;           // コピー (Ctrl+C)
};

}  // namespace quorvel
