// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QDialog>

#include "fares/month_fares.hpp"
#include "pickers/calendar_layout.hpp"
#include "search/search_types.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace quorvel {

struct AppState;
class WindowLifecycle;

// The calendar: one month of day buttons; a click on a day makes it the travel date of the search
// and reports it to the window that opened the calendar. Modeless; it deletes itself when it closes.
// Given the search form's conditions, each day from today on also shows its lowest fare, searched a
// day at a time on the event loop after the month is shown; the cheapest days are marked.
class CalendarWindow final : public QDialog {
    Q_OBJECT
  public:
    CalendarWindow(AppState& app, QWidget& owner);
    ~CalendarWindow() override;
    CalendarWindow(const CalendarWindow&) = delete;
    CalendarWindow& operator=(const CalendarWindow&) = delete;

    // Shows the calendar, or brings forward the one already open, with the fares of `fare_form`
    // (month_fare_form) or none.
    static CalendarWindow* open(AppState& app, QWidget& owner,
                                std::optional<SearchConditions> fare_form = std::nullopt);

    // The bar's position as months from this one, 1..60: 1 at the bottom, 60 at the top.
    int months_ahead() const;
    void set_months_ahead(int v);

    void reject() override;  // Escape and the close button end it like 終了

  signals:
    // A day was clicked: the new travel date (already in the run's conditions) as the search form
    // shows it.
    void date_chosen(const QString& year, const QString& month, const QString& day, const QString& weekday);
    // Every day of the month shown has its fare.
    void month_fares_shown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void lay_out();
    void set_title_and_position();
    void set_fare_form(std::optional<SearchConditions> fare_form);
    void show_month();
    void search_next_day();
    void show_day_fare(const DayFare& day);
    void mark_cheapest_days();
    void choose_day(int n);
    void scroll_to_month(int v);
    void enter_month();
    void finish();

    AppState& app_;
    int today_year_ = 0;
    int today_month_ = 0;
    CalendarMonth cal_;
    std::array<int, 43> button_day_{};
    WindowLifecycle* lifecycle_;
    std::optional<SearchConditions> fare_form_;
    std::unique_ptr<MonthFareSearch> fares_;              // the month's searches on a copy of the timetable
    QTimer* fare_timer_ = nullptr;                        // a day per turn of the event loop
    std::array<std::optional<DayFare>, 32> day_fares_{};  // by day of the month shown

    QLineEdit* month_field_ = nullptr;    // year/month, e.g. 2004/1
    QScrollBar* month_scroll_ = nullptr;  // the current month and the 59 following
    // 1..42 the day buttons row by row, Sunday first; 43 is 終了 (close_button_).
    std::array<QPushButton*, 44> day_buttons_{};
    QPushButton* close_button_ = nullptr;
    // 1..7 the weekday captions Sun..Sat.
    std::array<QLabel*, 8> weekday_labels_{};
};

}  // namespace quorvel
