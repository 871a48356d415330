// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/result_window.hpp"

#include <optional>

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "export/itinerary_ics.hpp"
#include "export/itinerary_text.hpp"
#include "export/list_csv.hpp"
#include "fares/fare_sheet.hpp"
#include "fares/itinerary_price.hpp"
#include "fares/settings_holidays.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/browser_use.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/context_menu.hpp"
#include "gui/common/file_save.hpp"
#include "gui/common/grid_font.hpp"
#include "gui/common/progress_window.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/services.hpp"
#include "gui/common/text_fit.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/common/window_place.hpp"
#include "gui/fares/fare_sheet_window.hpp"
#include "gui/search/result_grid_model.hpp"
#include "search/report.hpp"
#include "search/result_list.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "result_window";
constexpr WindowId settings_key = WindowId::result_list;
constexpr const char* no_direct_flight = "直行便がないため、空席照会をおこなえません";
// This must equal ResultGridModel::fare_column, because widths and fonts are looked up by the same
// column number on both sides.
constexpr int fare_column = static_cast<int>(grid_headers.size());
// This is kept in twips like grid_column_widths; starting_width turns it into pixels.
constexpr int fare_column_width = 1100;  // twips
// The widest lowest fare the column makes room for: three legs stay well below a million yen.
constexpr const char* widest_fare = "000,000";

int starting_width(int column) {
    // Integer division by twips_per_pixel truncates, so a starting width can lose a fraction of a
    // pixel.
    return (column == fare_column ? fare_column_width
                                  : grid_column_widths[static_cast<std::size_t>(column)]) /
           twips_per_pixel;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    QPushButton* b = command_button(parent, name, caption);
    // The shared minimum width keeps the four command buttons in the bottom row alike.
    b->setMinimumWidth(110);
    return b;
}

// The report's lines without their line breaks; the header lines first.
std::vector<std::string> report_lines(const AppState& app, const FlightSearchResult& search) {
    // Header lines come first, then the body cut at each report_line_break. For "a", break, "b"
    // the cuts are "a" and "b". A trailing break ends the loop without an empty line, two breaks
    // in a row give an empty line, and an empty body adds none.
    std::vector<std::string> lines;
    for (const std::string& l : report_header(search.conditions, app.identity.app_title,
                                              app.identity.app_version, list_cut_note(search.routes)))
        lines.push_back(l);
    const std::string body = report_body(*app.timetable, search.routes, search.conditions);
    std::string::size_type start = 0;
    while (start < body.size()) {
        auto end = body.find(report_line_break, start);
        if (end == std::string::npos) end = body.size();
        lines.push_back(body.substr(start, end - start));
        start = end + report_line_break.size();
    }
    return lines;
}

}  // namespace

ResultWindow::ResultWindow(AppState& app, Services& services, QWidget& owner, ResultWindowHooks hooks)
    : QWidget(&owner, Qt::Window),
      app_(app),
      services_(services),
      hooks_(std::move(hooks)),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { finish(); })) {
    // The run's conditions are copied in at once, so run_search and the caption work on this
    // window's own copy.
    search_.conditions = app_.cond;
    setObjectName(object_name);
    setAttribute(Qt::WA_DeleteOnClose);

    // A button that never takes focus serves as the left-aligned caption strip above the grid.
    caption_bar_ = button(this, "caption_bar", "");
    caption_bar_->setFocusPolicy(Qt::NoFocus);
    caption_bar_->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));

    grid_ = new QTableView(this);
    grid_->setObjectName("grid");
    model_ = new ResultGridModel(grid_);
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no wrapping and no eliding, a cell shows its whole text; fit_columns and fit_rows size
    // the grid so that it fits.
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px 2px; }"));
    grid_->setFont(grid_font(false, false));
    grid_->horizontalHeader()->setFont(grid_font(false, false));
    // Fixed section sizes stop the user from dragging widths; only fit_columns and fit_rows change
    // them.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int grid_width = 0;
    for (int c = 0; c <= fare_column; ++c) {
        grid_->setColumnWidth(c, starting_width(c));
        grid_width += starting_width(c);
    }
    // The minimum width covers the starting widths, the frame on both sides and 20 pixels more.
    grid_->setMinimumSize(grid_width + 2 * grid_->frameWidth() + 20, 360);

    no_result_line_ = new QLineEdit(this);
    no_result_line_->setObjectName("no_result_line");
    no_result_line_->setReadOnly(true);

    close_button_ = button(this, "close_button", "検索終了");
    print_button_ = button(this, "print_button", "印刷");
    hotel_button_ = button(this, "hotel_button", "ﾎﾃﾙ情報");
    seat_enquiry_button_ = button(this, "seat_enquiry_button", "空席照会");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {close_button_, print_button_, hotel_button_, seat_enquiry_button_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_bar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(no_result_line_);
    layout->addLayout(buttons);

    lifecycle_->watch();
    connect(close_button_, &QPushButton::clicked, this, &ResultWindow::finish);
    connect(print_button_, &QPushButton::clicked, this, &ResultWindow::print_list);
    connect(hotel_button_, &QPushButton::clicked, this, &ResultWindow::open_hotel_search);
    // Usable once the program plugs in the hotel windows.
    hotel_button_->setEnabled(static_cast<bool>(hooks_.open_hotel_search));
    connect(seat_enquiry_button_, &QPushButton::clicked, this, &ResultWindow::start_seat_enquiry);
    connect(grid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { open_fare_sheet(index.row() + 1); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &ResultWindow::reorder_by_column);
    add_export_actions();
}

void ResultWindow::add_export_actions() {
    const auto action = [this](const char* name, const char* text, QKeyCombination key,
                               void (ResultWindow::*act)()) {
        // Each action is added to the window, so its shortcut works anywhere in the window as well
        // as from the context menu.
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, act);
        addAction(a);
        return a;
    };
    save_calendar_action_ = action("save_calendar_action", "カレンダーに保存…", Qt::CTRL | Qt::Key_E,
                                   &ResultWindow::save_calendar);
    save_csv_action_ =
        action("save_csv_action", "一覧をCSVで保存…", Qt::CTRL | Qt::Key_S, &ResultWindow::save_csv);
    copy_action_ = action("copy_action", "コピー", Qt::CTRL | Qt::Key_C, &ResultWindow::copy_itinerary);
    // A right-click chooses the row it is on, then offers what can be done with it.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = grid_->indexAt(at);
        // A right-click outside every cell opens no menu.
        if (!index.isValid()) return;
        grid_->selectRow(index.row());
        open_context_menu(*grid_, at, {save_calendar_action_, save_csv_action_, copy_action_});
    });
}

int ResultWindow::current_row() const {
    const int row = grid_->currentIndex().row();
    // The result is -1 when there is no current index (row -1) or the index lies past the list, so
    // callers need only test for a negative row.
    return row >= 0 && row < static_cast<int>(search_.list.rows.size()) ? row : -1;
}

void ResultWindow::save_calendar() {
    const int row = current_row();
    // pricer_ exists only after run_search, so nothing is saved before a search has finished.
    if (row < 0 || !pricer_) return;
    save_through_dialog(
        services_,
        {"カレンダーに保存", export_file_name(search_.conditions, ".ics"), "iCalendar ファイル (*.ics)"},
        listed_itinerary_ics(*app_.timetable, search_, static_cast<std::size_t>(row), *pricer_,
                             services_.clock.now()));
}

void ResultWindow::save_csv() {
    // An empty list or a window not yet searched saves nothing, and no dialog opens.
    if (search_.list.rows.empty() || !pricer_) return;
    save_through_dialog(
        services_, {"一覧をCSVで保存", export_file_name(search_.conditions, ".csv"), "CSV ファイル (*.csv)"},
        result_list_csv(search_.list, *pricer_));
}

void ResultWindow::copy_itinerary() {
    const int row = current_row();
    if (row < 0 || !pricer_) return;
    QGuiApplication::clipboard()->setText(
        qs(listed_itinerary_text(*app_.timetable, search_, static_cast<std::size_t>(row), *pricer_)));
}

ResultWindow::~ResultWindow() = default;

void ResultWindow::set_title_and_position() {
    setWindowTitle(qs(app_.identity.app_title));
    lifecycle_->place();
    show_caption();
}

void ResultWindow::show_caption() {
    caption_bar_->setText(
        qs(result_caption(*app_.timetable, search_.conditions, list_cut_note(search_.routes))));
}

bool ResultWindow::run_search() {
    Timetable& tt = *app_.timetable;
    // The progress window takes every input while the search yields to the event loop; what
    // reaches the main window anyway (its end) waits for app_.search_running to go.
    ProgressWindow progress(app_);
    progress.setWindowModality(Qt::ApplicationModal);
    // While this flag is set, closeEvent ignores every request to close the list.
    app_.search_running = true;
    progress.show();
    // Each yield gives the event loop a turn, so the windows shown so far can paint before the
    // long search.
    progress.yield();

    set_title_and_position();
    progress.yield();
    PricedFlightSearch priced = run_priced_search(tt, app_.validation, search_.conditions, app_.today,
                                                  fare_holidays(app_.settings), &progress);
    // The search result and its pricer replace the placeholder conditions. The pricer is kept for
    // the grid, the exports and reordering.
    search_ = std::move(priced.search);
    pricer_ = std::make_unique<ItineraryPricer>(std::move(priced.pricer));
    show_caption();
    fill_grid();
    progress.yield();
    progress.unload();
    // The flag is cleared only after the progress window has gone, so the list cannot be closed
    // mid-search.
    app_.search_running = false;

    // An end asked for during the search closes this list first, then tells the owner to end the
    // program. false tells the caller no list stays open.
    if (app_.end_requested) {
        finish();
        emit program_end_requested();
        return false;
    }
    // For an ordinary search, true means the list stays open for the user.
    if (!search_.conditions.for_seat_enquiry) return true;
    // A seat enquiry needs a direct segment and at least one enquirable row; otherwise the user is
    // told and the window closes.
    if (!search_.segment_found || search_.list.enquirable_count == 0) {
        refuse_enquiry();
        return false;
    }
    // The enquiry goes on through the hook, and this list closes whether or not a hook is set.
    if (hooks_.seat_inquiry) hooks_.seat_inquiry(*this);
    finish();
    return false;
}

void ResultWindow::refuse_enquiry() {
    services_.boxes.ask(
        {"注意メッセージ", no_direct_flight, MessageIcon::exclamation, MessageButtons::ok, 0});
    finish();
}

void ResultWindow::fill_grid() {
    const ResultList& list = search_.list;
    // The model must hold the new list before fit_columns, because it reads headings and fonts
    // from the model.
    model_->show_list(&list, pricer_.get());
    fit_columns();
    // Rows are fitted after columns because cell heights are measured at the widths just set.
    fit_rows();
    const bool found = !list.rows.empty();
    no_result_line_->setText(found ? QString() : qs(no_result_message));
    no_result_line_->setVisible(!found);
    print_button_->setEnabled(found);
    // Seat enquiry is offered only when some row is enquirable, even if the list has rows.
    seat_enquiry_button_->setEnabled(list.enquirable_count != 0);
}

// The widths and heights were set for another font: a column grows to its longest line (the company
// names, mostly) and a row to its lines; neither shrinks below what was set.
void ResultWindow::fit_columns() {
    // A list repeats its texts: each different line is measured once.
    const ResultList& list = search_.list;
    // Each width is the largest of the starting width, the heading and the widest distinct line.
    // The fare column is measured with the sample widest_fare instead of real prices.
    int grid_width = 0;
    for (int c = 0; c <= fare_column; ++c) {
        QStringList lines;
        if (c == fare_column) {
            lines.push_back(QString::fromLatin1(widest_fare));
        } else {
            // The views point into the list's own strings, which stay put while this loop runs.
            std::unordered_set<std::string_view> seen;
            for (const ListedItinerary& it : list.rows)
                for (const std::string& line : it.cells[static_cast<std::size_t>(c)])
                    if (seen.insert(line).second) lines.push_back(qs(line));
        }
        const int width =
            std::max({starting_width(c),
                      heading_width_for(*grid_->horizontalHeader(),
                                        model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()),
                      widest_cell_width_for(*grid_, model_->column_font(c), lines)});
        grid_->setColumnWidth(c, width);
        grid_width += width;
    }
    grid_->setMinimumWidth(grid_width + 2 * grid_->frameWidth() + 20);
}

void ResultWindow::fit_rows() {
    const ResultList& list = search_.list;
    // Rows of as many legs hold as many lines in every cell: the first of each measures them all.
    std::array<int, 4> heights{};
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        const ListedItinerary& it = list.rows[r];
        int& height = heights[static_cast<std::size_t>(std::clamp(it.leg_count, 0, 3))];
        if (height == 0) {
            // A height starts from the row's own height in twips, turned into pixels plus 4. Each
            // list cell's measured height can raise it, never lower it.
            height = it.row_height() / twips_per_pixel + 4;
            for (int c = 0; c < fare_column; ++c)
                height = std::max(height,
                                  cell_height_for(*grid_, model_->column_font(c), qs(it.cell_text(c, "\n")),
                                                  grid_->columnWidth(c), false));
        }
        grid_->setRowHeight(static_cast<int>(r), height);
    }
}

void ResultWindow::reorder_by_column(int column) {
    // The headings of the columns an order keys on; the others have no order of their own.
    std::optional<ResultOrder> order;
    // Only these headings sort the list: column 0 by duration, 4 by departure, 6 by arrival, and
    // the fare column by fare. A double-click elsewhere does nothing.
    if (column == 0) order = ResultOrder::duration;
    if (column == 4) order = ResultOrder::departure;
    if (column == 6) order = ResultOrder::arrival;
    if (column == fare_column) order = ResultOrder::fare;
    if (order) reorder(*order);
}

void ResultWindow::reorder(ResultOrder order) {
    // No pricer means no search has run; an empty list has nothing to sort.
    if (!pricer_ || search_.list.rows.empty()) return;
    reorder_listed(*app_.timetable, search_, order, *pricer_);
    show_caption();
    // The same rows: the columns keep their widths.
    model_->show_list(&search_.list, pricer_.get());
    // Heights follow leg counts, which now sit in other rows, so rows are fitted again.
    fit_rows();
}

// r counts from 1; anything outside 1..row count opens nothing.
void ResultWindow::open_fare_sheet(int r) {
    if (r < 1 || r > static_cast<int>(search_.list.rows.size())) return;
    const RowFareSheet fares =
        fare_sheet_for_row(*app_.timetable, search_, r, app_.today, fare_holidays(app_.settings));
    // A missing fare record is asked about; Cancel gives up this sheet, the program goes on.
    for (const std::string& message : fares.fares.messages) {
        const Question q{std::string(missing_fare_title), message, MessageIcon::exclamation,
                         MessageButtons::ok_cancel, missing_fare_help};
        // Each missing fare record is asked about in turn; the first Cancel drops the sheet
        // without asking the rest.
        if (services_.boxes.ask(q) != MessageAnswer::ok) return;
    }
    if (!fares.fares.priced) return;
    // The sheet is a child of this list, owned by it, and is shown without blocking.
    auto* sheet = new FareSheetWindow(app_, services_, fares.view, this);
    sheet->show();
}

void ResultWindow::print_list() {
    const Question q{"確認メッセージ", std::string(print_question), MessageIcon::exclamation,
                     MessageButtons::ok_cancel, 216};
    // Printing starts only after the user confirms. A failed print is reported in its own message
    // box, and the list stays open.
    if (services_.boxes.ask(q) != MessageAnswer::ok) return;
    if (services_.printer.print({app_.identity.app_title, report_lines(app_, search_), 9}) ==
        PrintOutcome::failed)
        services_.boxes.ask({"エラーメッセージ", "印刷できませんでした。プリンタの状態を確かめてください。",
                             MessageIcon::exclamation, MessageButtons::ok, 0});
}

void ResultWindow::open_hotel_search() {
    // Both web-based commands go through browser_requirement first; a refusal stops them before
    // the hook.
    if (!browser_requirement(app_, services_, this)) return;
    if (hooks_.open_hotel_search) hooks_.open_hotel_search(*this);
}

void ResultWindow::start_seat_enquiry() {
    if (!browser_requirement(app_, services_, this)) return;
    if (hooks_.seat_inquiry) hooks_.seat_inquiry(*this);
}

void ResultWindow::finish() {
    // end_once lets only the first call through. The close it triggers reaches closeEvent, which
    // then sees the window already ended.
    if (!lifecycle_->end_once()) return;
    close();
    // However the list is closed, its owner can search again.
    emit closed();
}

void ResultWindow::closeEvent(QCloseEvent* event) {
    // A close request while the search runs is ignored, so the list outlives its own search.
    if (app_.search_running) {
        event->ignore();
        return;
    }
    // Closing by the title bar goes through finish once, so closed is emitted however the window
    // ends.
    if (!lifecycle_->ended()) finish();
    event->accept();
}

}  // namespace quorvel
