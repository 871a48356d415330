// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/hotel_list_window.hpp"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "common/text.hpp"
#include "export/list_csv.hpp"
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
#include "gui/hotel/hotel_grid_model.hpp"
#include "gui/hotel/hotel_loading.hpp"
#include "gui/hotel/hotel_pages.hpp"
#include "hotel/hotel_search.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "hotel_list_window";
constexpr WindowId settings_key = WindowId::hotel_list;
constexpr int min_refine_districts = 6;  // refinement pays off above five districts

// The grid's space around it, in pixels: the title line above, notices and commands below.
constexpr int margin = 4;
// The title line's 4-pixel margin, plus its 26-pixel height, plus 4 pixels below it: 4 + 26 + 4 =
// 34.
constexpr int top_space = 34;
// resizeEvent lays out the notice, the refine button, the colour legend and the command buttons
// inside this band.
constexpr int bottom_space = 84;

// The sort key a double click on a heading asks for; the access and remark columns have none.
HotelSortKey sort_key_for_column(int column) {
    switch (column) {
        case 0:
            return HotelSortKey::district;
        case 1:
            return HotelSortKey::name;
        case 2:
            return HotelSortKey::phone;
        case 3:
            return HotelSortKey::rooms;
        case 5:
            return HotelSortKey::price;
        default:
            // Columns 4 and 6 fall back to the prefecture order, which is also the order every new
            // search starts from.
            return HotelSortKey::prefecture;
    }
}

}  // namespace

HotelListWindow::HotelListWindow(AppState& app, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      app_(app),
      services_(services),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { end_window(); })) {
    setObjectName(object_name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs(hotel_caption));
    build();
}

HotelListWindow::~HotelListWindow() = default;

void HotelListWindow::build() {
    // The title line is a command button with empty text; run_search and fill_grid write the
    // search description into it.
    title_line_ = command_button(this, "title_line", "");
    // It shows the search; there is nothing to press.
    title_line_->setFocusPolicy(Qt::NoFocus);
    title_line_->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 8px;"));

    model_ = new HotelGridModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName("grid");
    grid_->setModel(model_);
    grid_->setFont(grid_font());
    grid_->horizontalHeader()->setFont(grid_font());
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are as high as their lines need, one line included.
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(true);
    // Only a column the user narrowed cuts a text, and says so; the whole text is its tooltip.
    grid_->setTextElideMode(Qt::ElideRight);
    grid_->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px 2px; }"));
    // A single click reports only the row; the clicked column does not matter to hotel_clicked.
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) { hotel_clicked(i.row()); });
    // A double click on a hotel is a click; on a heading it sorts by that column.
    connect(grid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { hotel_clicked(i.row()); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &HotelListWindow::heading_double_clicked);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, &HotelListWindow::column_resized);
    // addAction on the window makes Ctrl+S work anywhere in the window, not only in the grid. The
    // context menu reuses the same action.
    save_csv_action_ = new QAction(QStringLiteral("一覧をCSVで保存…"), this);
    save_csv_action_->setObjectName("save_csv_action");
    save_csv_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save_csv_action_, &QAction::triggered, this, &HotelListWindow::save_csv);
    addAction(save_csv_action_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { open_context_menu(*grid_, at, {save_csv_action_}); });

    notice_ = new QLabel(
        QStringLiteral("備考(評価)は作者の個人的な評価です。\n公的機関の評価ではありません。ご留意下さい。"),
        this);
    notice_->setObjectName("notice");
    colour_sample_ = new QLabel(this);
    colour_sample_->setObjectName("colour_sample");
    colour_sample_->setAutoFillBackground(true);
    // The sample is filled with link_colour, the colour that the legend text beside it explains.
    colour_sample_->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid gray;")
                                      .arg(link_colour.r)
                                      .arg(link_colour.g)
                                      .arg(link_colour.b));
    colour_legend_ = new QLabel(QStringLiteral("のホテルはインターネット情報検索、予約が行えます"), this);
    colour_legend_->setObjectName("colour_legend");

    refine_button_ = command_button(this, "refine_button", "地区の絞り込み");
    info_button_ = command_button(this, "info_button", "ホテル情報");
    reserve_button_ = command_button(this, "reserve_button", "ホテル予約");
    end_button_ = command_button(this, "end_button", "終了");
    connect(refine_button_, &QPushButton::clicked, this, &HotelListWindow::refine_requested);
    connect(info_button_, &QPushButton::clicked, this, [this] { open_pages(false); });
    connect(reserve_button_, &QPushButton::clicked, this, [this] { open_pages(true); });
    connect(end_button_, &QPushButton::clicked, this, &HotelListWindow::end_window);
    // Both stay disabled until hotel_clicked picks a hotel, because open_pages needs
    // current_hotel_.
    info_button_->setEnabled(false);
    reserve_button_->setEnabled(false);

    lifecycle_->watch();
    setMinimumSize(640, 300);
    const Settings& s = app_.settings;
    // The stored sizes are in twips and are turned into pixels here. The max keeps them at or
    // above the 640 by 300 minimum size.
    resize(std::max(640, s.hotel_list_width / twips_per_pixel),
           std::max(300, s.hotel_list_height / twips_per_pixel));
    for (int c = 0; c < grid_columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // A width still at its default is a starting width, which grows to the texts; any other
        // is one the user set.
        starting_width_[i] = s.hotel_column_widths[i] == default_hotel_column_widths[i];
        set_column_width(c, s.hotel_column_widths[i] / twips_per_pixel);
    }
    lifecycle_->place();
}

// Returns false when the search finds no hotel. In that case the error box has been shown and the
// window has already been ended through end_window.
bool HotelListWindow::run_search() {
    HotelData& data = *app_.hotel.data;
    HotelSearchState& search = app_.hotel.search;
    // A new search starts from its own order without the previous hotel's details.
    if (detail_ != nullptr) detail_->end_window();
    // current_hotel_ = 0 means no hotel is chosen, so open_pages does nothing until a row is
    // clicked.
    current_hotel_ = 0;
    info_button_->setEnabled(false);
    reserve_button_->setEnabled(false);

    ProgressWindow progress(app_, this);
    // There are four steps: the title line, the search, the grid filling, and done.
    progress.set_range(0, 4);
    progress.show();
    title_line_->setText(qs(hotel_title_line(search.search_kind, search.search_key_text)));
    progress.set_value(1);
    progress.yield();
    // The registry's changes reach the search as soon as they are made.
    if (data.user_hotel_merged == 0) copy_user_hotel(data);
    // The sort key is reset to prefecture so that it matches the order run_hotel_search is asked
    // for. fill_grid then marks the prefecture heading.
    app_.hotel.sort_key = HotelSortKey::prefecture;
    app_.hotel.hits = run_hotel_search(data, search, effective_hotel_limit(app_.settings.hotel_limit),
                                       HotelSortKey::prefecture);
    progress.set_value(2);
    progress.yield();
    if (app_.hotel.hits.hotel_hit_count() == 0) {
        // The progress window is unloaded before the message box is asked.
        progress.unload();
        services_.boxes.ask(
            {"エラーメッセージ", "ホテルデータなし", MessageIcon::exclamation, MessageButtons::ok, 0});
        end_window();
        return false;
    }
    progress.set_value(3);
    fill_grid();
    progress.set_value(4);
    progress.unload();
    return true;
}

// The hits are sorted in place in app_.hotel.hits. fill_grid then reloads the model, measures the
// columns again and refits the rows.
void HotelListWindow::sort_by(HotelSortKey sort_key) {
    app_.hotel.sort_key = sort_key;
    sort_hotel_hits(*app_.hotel.data, app_.hotel.hits.hotel_hit_list, sort_key);
    fill_grid();
}

int HotelListWindow::row_count() const { return model_->rowCount(); }

// Emitting clicked on column 1 sends a selection made in code through the same hotel_clicked
// checks as a user's click.
void HotelListWindow::select_hotel(int row) {
    grid_->selectRow(row);
    emit grid_->clicked(model_->index(row, 1));
}

// Repaints stay off while the model, the column widths and the row heights change, so the grid is
// drawn once at the end. The refine button needs at least min_refine_districts districts in the
// result: five leaves it disabled, and six enables it.
void HotelListWindow::fill_grid() {
    const HotelData& data = *app_.hotel.data;
    const HotelHits& hits = app_.hotel.hits;
    grid_->setUpdatesEnabled(false);
    model_->set_hits(&data, hits.hotel_hit_list, app_.hotel.sort_key);
    measure_columns();
    // Columns only grow here: a column that is already wider than it needs keeps its width.
    for (int c = 0; c < grid_columns; ++c) set_column_width(c, std::max(grid_->columnWidth(c), narrowest(c)));
    fit_rows();
    grid_->setUpdatesEnabled(true);
    title_line_->setText(qs(hotel_title_line(app_.hotel.search.search_kind, app_.hotel.search.search_key_text,
                                             hits.hotel_hit_count())));
    refine_button_->setEnabled(hits.result_district_count() >= min_refine_districts);
}

// heading_needs_ takes, for each column, the wider of its plain heading and its heading with the
// sort mark. text_needs_ is the widest wrapped width over every row of that column, so the cost
// grows with rows times columns.
void HotelListWindow::measure_columns() {
    // A heading fits with or without the sort mark, so sorting never moves the columns.
    std::array<std::array<std::string, grid_columns>, 2> headings = {grid_headings(HotelSortKey::prefecture),
                                                                     {}};
    for (int c = 0; c < grid_columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        headings[1][i] = grid_headings(sort_key_for_column(c))[i];
        heading_needs_[i] = 0;
        for (const auto& heading : headings)
            heading_needs_[i] =
                std::max(heading_needs_[i], heading_width_for(*grid_->horizontalHeader(), qs(heading[i])));
        text_needs_[i] = 0;
        for (int r = 0; r < model_->rowCount(); ++r)
            text_needs_[i] = std::max(
                text_needs_[i],
                wrapped_cell_width_for(*grid_, grid_->font(), model_->index(r, c).data().toString()));
    }
}

// A column the user has set only protects its heading; a starting-width column also protects its
// texts.
int HotelListWindow::narrowest(int column) const {
    // A column at its starting width also fits the widest piece of its texts that cannot wrap.
    const auto i = static_cast<std::size_t>(column);
    return starting_width_[i] ? std::max(heading_needs_[i], text_needs_[i]) : heading_needs_[i];
}

// setting_widths_ tells column_resized that this change comes from code, so starting_width_ is not
// cleared.
void HotelListWindow::set_column_width(int column, int width) {
    setting_widths_ = true;
    grid_->setColumnWidth(column, width);
    setting_widths_ = false;
}

// The saved value is in twips. A starting-width column saves its default width, so the next list
// measures its texts again.
std::int16_t HotelListWindow::width_to_keep(int column) const {
    // A column the user never set keeps its starting width, to grow to the texts of the next list.
    const auto i = static_cast<std::size_t>(column);
    return starting_width_[i] ? default_hotel_column_widths[i]
                              : static_cast<std::int16_t>(grid_->columnWidth(column) * twips_per_pixel);
}

// rows_pending_ is cleared first, so a column change made after this point queues a new fit. Each
// row gets the height of its tallest cell at the current column widths.
void HotelListWindow::fit_rows() {
    rows_pending_ = false;
    QHeaderView* rows = grid_->verticalHeader();
    for (int r = 0; r < model_->rowCount(); ++r) {
        int height = 0;
        for (int c = 0; c < grid_columns; ++c)
            height =
                std::max(height, cell_height_for(*grid_, grid_->font(), model_->index(r, c).data().toString(),
                                                 grid_->columnWidth(c), true));
        rows->resizeSection(r, height);
    }
}

// Only a change made by the user clears starting_width_. When the width is clamped, the clamping
// call comes back here with setting_widths_ set and the width equal to narrowest, so it passes the
// check below and still queues the row fit.
void HotelListWindow::column_resized(int column, int, int width) {
    if (!setting_widths_) starting_width_[static_cast<std::size_t>(column)] = false;
    // No heading is ever cut: a column dragged narrower stops at its heading.
    if (width < narrowest(column)) {
        set_column_width(column, narrowest(column));
        return;
    }
    // The rows follow the texts at the new widths, once for every change the event loop holds.
    if (rows_pending_) return;
    rows_pending_ = true;
    QTimer::singleShot(0, this, &HotelListWindow::fit_rows);
}

// sort_by refills and resizes the grid. The flag ignores any heading double click that arrives
// while a sort is still running.
void HotelListWindow::heading_double_clicked(int column) {
    if (sorting_) return;
    sorting_ = true;
    sort_by(sort_key_for_column(column));
    sorting_ = false;
}

void HotelListWindow::hotel_clicked(int row) {
    // The pages need a browser; without one a click shows nothing.
    if (!browser_ready(app_.browser())) return;
    const int k = model_->hotel_at(row);
    if (k == 0) return;
    current_hotel_ = k;
    const auto [info, reserve] = hotel_page_buttons(*app_.hotel.data, k);
    info_button_->setEnabled(info);
    reserve_button_->setEnabled(reserve);
    // A setting of zero turns the detail window off; the command buttons still follow the chosen
    // hotel.
    if (app_.settings.hotel_details_shown == 0) return;
    // Only one detail window is open at a time: the previous one is ended before the new one is
    // made.
    if (detail_ != nullptr) detail_->end_window();
    detail_ = new HotelDetailWindow(app_, services_, this, k);
    detail_->show();
}

void HotelListWindow::open_pages(bool reserve) {
    // Does nothing when no hotel is chosen or when reservation_notice returns false.
    if (current_hotel_ == 0 || !reservation_notice(app_, services_)) return;
    open_hotel_pages(app_, services_,
                     hotel_page_addresses(*app_.hotel.data, current_hotel_,
                                          reserve ? HotelPage::reserve : HotelPage::info, hotel_hosts(app_)));
}

// The CSV lists the hits in their current order, as the grid shows them.
void HotelListWindow::save_csv() {
    if (app_.hotel.data == nullptr) return;
    save_through_dialog(services_, {"一覧をCSVで保存", "ホテル一覧.csv", "CSV ファイル (*.csv)"},
                        hotel_list_csv(*app_.hotel.data, app_.hotel.hits.hotel_hit_list, hotel_hosts(app_)));
}

// For example, with h = 300 the grid is max(60, 300 − 34 − 84) = 182 pixels high, and the notice
// row starts at 300 − 84 + 8 = 224.
void HotelListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    title_line_->setGeometry(margin, margin, w - 2 * margin, 26);
    grid_->setGeometry(margin, top_space, w - 2 * margin, std::max(60, h - top_space - bottom_space));
    const int below = h - bottom_space + 8;
    notice_->setGeometry(margin + 2, below, 330, 36);
    refine_button_->setGeometry(margin + 340, below + 2, 130, 30);
    colour_sample_->setGeometry(margin + 2, h - 30, 18, 18);
    colour_legend_->setGeometry(margin + 24, h - 34, 320, 26);
    end_button_->setGeometry(w - margin - 90, h - 38, 90, 30);
    reserve_button_->setGeometry(w - margin - 190, h - 38, 96, 30);
    info_button_->setGeometry(w - margin - 290, h - 38, 96, 30);

    // The columns share the grid's new width in their present proportions, in whole 15-twip steps.
    // A column that would fall below what its heading, and at its starting width its texts, need
    // keeps that much, and the others share the rest.
    const long avail = std::max(100, grid_->width() * twips_per_pixel - 400);
    std::array<bool, grid_columns> held{};
    std::array<long, grid_columns> twips{};
    // Each round that continues holds at least one more column, so grid_columns rounds are enough.
    for (int round = 0; round < grid_columns; ++round) {
        long total = 0;
        long rest = avail;
        for (int c = 0; c < grid_columns; ++c) {
            if (held[static_cast<std::size_t>(c)])
                rest -= narrowest(c) * twips_per_pixel;
            else
                total += grid_->columnWidth(c) * twips_per_pixel;
        }
        // total is 0 when every column is held or every width is zero, and then nothing is left to
        // share.
        if (total <= 0) break;
        bool fell = false;
        for (int c = 0; c < grid_columns; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (held[i]) continue;
            const long width = static_cast<long>(grid_->columnWidth(c)) * twips_per_pixel;
            // Adding 0.99999 before truncating rounds up to the next 15-twip step. For example, a
            // width of 1000 with rest 9010 and total 6000 gives 1501.67 / 15 = 100.11, which
            // becomes 101 steps, or 1515 twips.
            twips[i] =
                15 * static_cast<long>(static_cast<double>(width) * static_cast<double>(std::max(rest, 0L)) /
                                           static_cast<double>(total) / 15 +
                                       0.99999);
            // A column that drops below its need is held at narrowest. The next round takes its
            // twips out of rest and shares what is left among the others.
            if (twips[i] < narrowest(c) * twips_per_pixel) held[i] = fell = true;
        }
        if (!fell) break;
    }
    for (int c = 0; c < grid_columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Held columns get their need; the others get the twips of the last round, converted back
        // to pixels.
        set_column_width(c, held[i] ? narrowest(c) : static_cast<int>(twips[i] / twips_per_pixel));
    }
    // The settings follow every resize, so the saved widths match the grid even before the window
    // ends.
    for (int c = 0; c < grid_columns; ++c)
        app_.settings.hotel_column_widths[static_cast<std::size_t>(c)] = width_to_keep(c);
}

// Every size is stored in twips as a 16-bit value.
void HotelListWindow::keep_sizes() {
    Settings& s = app_.settings;
    s.hotel_list_height = static_cast<std::int16_t>(height() * twips_per_pixel);
    s.hotel_list_width = static_cast<std::int16_t>(width() * twips_per_pixel);
    s.hotel_grid_height = static_cast<std::int16_t>(grid_->height() * twips_per_pixel);
    s.hotel_grid_width = static_cast<std::int16_t>(grid_->width() * twips_per_pixel);
    for (int c = 0; c < grid_columns; ++c)
        s.hotel_column_widths[static_cast<std::size_t>(c)] = width_to_keep(c);
}

// The sizes are kept before end_once, and the detail window ends with the list. ended() makes a
// second call do nothing.
void HotelListWindow::end_window() {
    if (lifecycle_->ended()) return;
    keep_sizes();
    lifecycle_->end_once();
    if (detail_ != nullptr) detail_->end_window();
    close();
}

// A close that did not come through end_window, such as the title bar's close button, saves the
// sizes and ends the window here. The ended() check keeps end_window's own close() from repeating
// these steps.
void HotelListWindow::closeEvent(QCloseEvent* event) {
    if (!lifecycle_->ended()) {
        keep_sizes();
        lifecycle_->end_once();
        if (detail_ != nullptr) detail_->end_window();
    }
    event->accept();
}

}  // namespace quorvel
