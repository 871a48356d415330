// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pickers/calendar_window.hpp"

#include <algorithm>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "common/day_number.hpp"
#include "common/format.hpp"
#include "common/text.hpp"
#include "fares/settings_holidays.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/window_lifecycle.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "calendar_window";
constexpr WindowId settings_key = WindowId::calendar;
constexpr int left = 12;
constexpr int gap = 2;  // between the day buttons
constexpr int labels_y = 48, days_y = 70;
constexpr int bar_width = 18;

// The day buttons of a calendar with fares, the day above its fare, fit the widest fare.
QSize fare_cell(const QFont& font) {
    const QFontMetrics metrics(font);
    return {std::max(40, metrics.horizontalAdvance(QStringLiteral("00,000")) + 14),
            std::max(30, 2 * metrics.lineSpacing() + 10)};
}

// The cheapest days stand out in the palette's selection colours, which read in light and dark ones.
const QString cheapest_style = QStringLiteral(
    "QPushButton { background: palette(highlight); color: palette(highlighted-text); "
    "border: 1px solid palette(dark); border-radius: 3px; }");

// Enter in the year/month field must not press a day: no button is a default one.
QPushButton* button(QWidget* parent, int n, const QString& caption, QRect r) {
    return command_button(parent,
                          n == 43 ? QStringLiteral("close_button") : QStringLiteral("day_button_%1").arg(n),
                          caption, r);
}

}  // namespace

CalendarWindow::CalendarWindow(AppState& app, QWidget& owner)
    : QDialog(&owner),
      app_(app),
      lifecycle_(new WindowLifecycle(*this, app.settings, settings_key, nullptr, [this] { finish(); })) {
    setObjectName(object_name);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    build();
    show_month();
}

CalendarWindow::~CalendarWindow() = default;

CalendarWindow* CalendarWindow::open(AppState& app, QWidget& owner,
                                     std::optional<SearchConditions> fare_form) {
    auto* calendar = owner.findChild<CalendarWindow*>(object_name, Qt::FindDirectChildrenOnly);
    // One that has closed may still wait for its deletion.
    if (calendar == nullptr || calendar->lifecycle_->ended()) calendar = new CalendarWindow(app, owner);
    calendar->set_fare_form(std::move(fare_form));
    calendar->show();
    calendar->raise();
    calendar->activateWindow();
    return calendar;
}

void CalendarWindow::build() {
    month_field_ = new QLineEdit(this);
    month_field_->setObjectName("month_field");
    month_field_->setGeometry(left, 12, 100, 26);
    month_field_->setAlignment(Qt::AlignCenter);

    close_button_ = button(this, 43, QStringLiteral("終了"), {});
    day_buttons_[43] = close_button_;
    connect(close_button_, &QPushButton::clicked, this, &CalendarWindow::finish);

    const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(QString::fromLatin1(weekdays[i]), this);
        l->setObjectName(QStringLiteral("weekday_label_%1").arg(i + 1));
        l->setAlignment(Qt::AlignCenter);
        // Sundays red and Saturdays blue, as on a Japanese wall calendar.
        if (i == 0) l->setStyleSheet(QStringLiteral("color: #c00000"));
        if (i == 6) l->setStyleSheet(QStringLiteral("color: #0000c0"));
        weekday_labels_[i + 1] = l;
    }
    for (int n = 1; n <= 42; ++n) {
        QPushButton* b = button(this, n, QString(), {});
        connect(b, &QPushButton::clicked, this, [this, n] { choose_day(n); });
        day_buttons_[n] = b;
    }

    month_scroll_ = new QScrollBar(Qt::Vertical, this);
    month_scroll_->setObjectName("month_scroll");
    // This month sits at the bottom and pushing the thumb up goes forward in time. A Qt scroll bar
    // grows downwards and its arrows keep their direction when only the picture is inverted, so
    // the bar runs from -60 at the top to -1 at the bottom and its value is minus the month.
    month_scroll_->setRange(-calendar_months, -1);
    month_scroll_->setPageStep(1);
    month_scroll_->setValue(-1);
    connect(month_scroll_, &QScrollBar::valueChanged, this, [this](int value) { scroll_to_month(-value); });

    fare_timer_ = new QTimer(this);
    fare_timer_->setInterval(0);
    connect(fare_timer_, &QTimer::timeout, this, &CalendarWindow::search_next_day);

    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    lay_out();
    lifecycle_->watch();
    set_title_and_position();
    month_field_->setFocus();
}

void CalendarWindow::lay_out() {
    const QSize cell = fare_form_ ? fare_cell(font()) : QSize(40, 30);
    const int step_x = cell.width() + gap, step_y = cell.height() + gap;
    const int grid_right = left + 7 * step_x;
    setFixedSize(grid_right + bar_width + left, days_y + 6 * step_y + 10);
    close_button_->setGeometry(grid_right + bar_width - 88, 12, 88, 26);
    for (int i = 1; i <= 7; ++i)
        weekday_labels_[static_cast<std::size_t>(i)]->setGeometry(left + (i - 1) * step_x, labels_y,
                                                                  cell.width(), 20);
    for (int n = 1; n <= 42; ++n) {
        const int row = (n - 1) / 7, col = (n - 1) % 7;
        day_buttons_[static_cast<std::size_t>(n)]->setGeometry(left + col * step_x, days_y + row * step_y,
                                                               cell.width(), cell.height());
    }
    month_scroll_->setGeometry(grid_right, labels_y, bar_width, days_y - labels_y + 6 * step_y - gap);
}

void CalendarWindow::set_fare_form(std::optional<SearchConditions> fare_form) {
    const bool had_fares = fare_form_.has_value();
    fare_timer_->stop();
    fares_.reset();
    fare_form_ = std::move(fare_form);
    if (fare_form_ && app_.timetable)
        fares_ = std::make_unique<MonthFareSearch>(*app_.timetable, app_.validation, app_.today,
                                                   fare_holidays(app_.settings));
    else
        fare_form_.reset();
    if (had_fares != fare_form_.has_value()) lay_out();
    show_month();
}

void CalendarWindow::set_title_and_position() {
    setWindowTitle(qs(app_.identity.app_title));
    lifecycle_->place();
    // The calendar always opens on the current month.
    const CivilDate today = civil_date(app_.today);
    today_year_ = today.year;
    today_month_ = today.month;
    cal_ = {today_year_, today_month_};
    month_field_->setText(qs(calendar_text(cal_)));
}

void CalendarWindow::show_month() {
    button_day_ = quorvel::month_grid(cal_);
    for (std::size_t n = 1; n <= 42; ++n) {
        QPushButton* b = day_buttons_[n];
        b->setStyleSheet(QString());
        b->setToolTip(QString());
        if (button_day_[n] != 0) {
            b->setText(QString::number(button_day_[n]));
            b->show();
        } else {
            b->setText(QString());
            b->hide();
        }
    }
    // The previous month's searches are dropped; this month's start after it is shown.
    day_fares_ = {};
    fare_timer_->stop();
    if (fares_) {
        fares_->start_month(cal_.cal_year, cal_.cal_month, *fare_form_);
        fare_timer_->start();
    }
}

void CalendarWindow::search_next_day() {
    // Days before today cost nothing: they go on to the first day searched.
    while (fares_ && !fares_->month_done()) {
        const DayFare day = fares_->search_next_day();
        show_day_fare(day);
        if (day.searched) break;
    }
    if (fares_ && !fares_->month_done()) return;
    fare_timer_->stop();
    mark_cheapest_days();
    emit month_fares_shown();
}

void CalendarWindow::show_day_fare(const DayFare& day) {
    const int d = civil_date(day.date).day;
    day_fares_[static_cast<std::size_t>(d)] = day;
    if (!day.searched || day.found == 0) return;
    for (std::size_t n = 1; n <= 42; ++n) {
        if (button_day_[n] != d) continue;
        const QString fare = day.lowest ? qs(format_number(*day.lowest, "###,##0")) : QStringLiteral("－");
        day_buttons_[n]->setText(QString::number(d) + QStringLiteral("\n") + fare);
        day_buttons_[n]->setToolTip(
            QStringLiteral("条件にあう経路 %1件").arg(qs(format_number(day.found, "###,##0"))));
    }
}

void CalendarWindow::mark_cheapest_days() {
    std::optional<std::int32_t> cheapest;
    for (const auto& day : day_fares_)
        if (day && day->lowest && (!cheapest || *day->lowest < *cheapest)) cheapest = day->lowest;
    if (!cheapest) return;
    for (std::size_t n = 1; n <= 42; ++n) {
        const auto& day = day_fares_[static_cast<std::size_t>(button_day_[n])];
        if (button_day_[n] != 0 && day && day->lowest == cheapest)
            day_buttons_[n]->setStyleSheet(cheapest_style);
    }
}

int CalendarWindow::months_ahead() const { return -month_scroll_->value(); }

void CalendarWindow::set_months_ahead(int v) { month_scroll_->setValue(-v); }

void CalendarWindow::scroll_to_month(int v) {
    cal_ = month_for_scroll(today_year_, today_month_, v);
    month_field_->setText(qs(calendar_text(cal_)));
    show_month();
}

void CalendarWindow::enter_month() {
    const auto typed =
        parse_calendar_text(to_halfwidth_digits(ss(month_field_->text())), today_year_, today_month_);
    if (!typed) {
        // Refused: the box says again which month the grid shows, ready for a new try, so that a
        // day chosen next is never taken for a month the box only seemed to name.
        month_field_->setText(qs(calendar_text(cal_)));
        month_field_->selectAll();
        return;
    }
    cal_ = *typed;
    // The bar follows the typed month so that its arrows go on from there. Its own change
    // handler would only compute the same month again.
    const int offset = (cal_.cal_year - today_year_) * 12 + (cal_.cal_month - today_month_);
    month_scroll_->blockSignals(true);
    set_months_ahead(offset + 1);
    month_scroll_->blockSignals(false);
    month_field_->setText(qs(calendar_text(cal_)));
    month_field_->selectAll();
    show_month();
}

void CalendarWindow::choose_day(int n) {
    const auto choice = calendar_choice(cal_, button_day_[n]);
    if (choice) app_.cond.travel_on(choice->travel_date);
    finish();
    if (choice)
        emit date_chosen(qs(choice->year_text), qs(choice->month_text), qs(choice->day_text),
                         qs(choice->weekday_text));
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == month_field_) {
            enter_month();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == month_field_) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, month_field_, [t = month_field_] { t->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void CalendarWindow::reject() { finish(); }

void CalendarWindow::finish() {
    if (!lifecycle_->end_once()) return;
    fare_timer_->stop();
    fares_.reset();
    QDialog::done(QDialog::Rejected);
}

}  // namespace quorvel
