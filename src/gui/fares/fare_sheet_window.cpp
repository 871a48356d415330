// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fares/fare_sheet_window.hpp"

#include <algorithm>

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/services.hpp"
#include "gui/common/text_fit.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/common/window_place.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "fare_sheet_window";
constexpr WindowId settings_key = WindowId::fare_sheet;

}  // namespace

// The lifecycle object is a child of this window, and its Escape action is finish(), the same path
// the close button takes.
FareSheetWindow::FareSheetWindow(AppState& app, Services& services, FareSheetView view,
                                 QWidget* result_window)
    : QWidget(result_window, Qt::Window),
      app_(app),
      services_(services),
      view_(std::move(view)),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { finish(); })) {
    setObjectName(object_name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs(app_.identity.app_title));

    QPushButton* caption_bar = command_button(this, QStringLiteral("caption_bar"), qs(view_.caption));
    caption_bar->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));

    // The font is fixed by family name at 9 points, so the widths below are measured in this font
    // and not in the platform's default.
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    // Row 0 of view_.cells holds the headings, so the grid has one row fewer than the sheet and
    // sheet row r is grid row r - 1.
    grid_ = new QTableWidget(sheet_rows - 1, sheet_cols, this);
    grid_->setObjectName("grid");
    grid_->setFont(font);
    grid_->horizontalHeader()->setFont(font);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's height plus 8 pixels; the row height is fixed so the sum used below
    // stays exact.
    grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideNone);
    // The 4-pixel padding is part of what cell_width_for measures, because that function polishes
    // the view before it reads the style's margins.
    grid_->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 4px; }"));
    int width = 0;
    for (int k = 0; k < sheet_cols; ++k) {
        const auto col = static_cast<std::size_t>(k);
        grid_->setHorizontalHeaderItem(k, new QTableWidgetItem(qs(view_.cells[0][col])));
        // The widths were set for another font: a column grows to its longest text.
        int w = std::max(fare_sheet_col_widths[col] / twips_per_pixel,
                         heading_width_for(*grid_->horizontalHeader(), qs(view_.cells[0][col])));
        for (int r = 1; r < sheet_rows; ++r) {
            auto* item = new QTableWidgetItem(qs(view_.cells[r][col]));
            // Columns 1 through sheet_legs hold the leg amounts and are right-aligned; column 0
            // and any column after the legs are left-aligned.
            const bool amount = k >= 1 && k <= sheet_legs;
            item->setTextAlignment(Qt::AlignVCenter | (amount ? Qt::AlignRight : Qt::AlignLeft));
            grid_->setItem(r - 1, k, item);
            // cell_width_for adds the grid's margins and grid line, so the column fits its widest
            // text exactly.
            w = std::max(w, cell_width_for(*grid_, font, item->text()));
        }
        grid_->setColumnWidth(k, w);
        width += w;
    }
    // Header height plus every row, plus the frame on both sides: the grid gets a fixed size that
    // shows the whole sheet, and its scroll bars are switched off.
    int height = grid_->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid_->rowCount(); ++r) height += grid_->rowHeight(r);
    const int frame = 2 * grid_->frameWidth();
    grid_->setFixedSize(width + frame, height + frame);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* hint_label = new QLabel(qs(fare_sheet_label), this);
    hint_label->setObjectName("hint_label");
    QPushButton* close_button = command_button(this, "close_button", "終了");
    close_button->setMinimumWidth(110);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint_label);
    bottom->addStretch();
    bottom->addWidget(close_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_bar);
    layout->addWidget(grid_);
    layout->addLayout(bottom);
    // With SetFixedSize, the window takes the size its contents ask for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Called only once every child exists, so Escape and Return work in the grid and in both
    // buttons.
    lifecycle_->watch();
    connect(close_button, &QPushButton::clicked, this, &FareSheetWindow::finish);
    // This filter is installed after the lifecycle's own; Qt calls the filter installed last
    // first, so F1 on the grid reaches this window's filter first.
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { show_cell_help(row + 1, column); });
    lifecycle_->place();
}

FareSheetWindow::~FareSheetWindow() = default;

void FareSheetWindow::show_cell_help(int r, int k) {
    // Only data rows and amount columns have help topics. A currentRow of -1 when nothing is
    // current gives r = 0 and is ignored, and a topic of 0 shows nothing.
    if (r < 1 || r >= sheet_rows || k < 1 || k > sheet_legs) return;
    const int topic = view_.help_topic[r][k];
    if (topic != 0) services_.help.show_topic(topic);
}

bool FareSheetWindow::eventFilter(QObject* watched, QEvent* event) {
    // The help file tells the user to select a fare and press F1.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        show_cell_help(grid_->currentRow() + 1, grid_->currentColumn());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FareSheetWindow::finish() {
    // end_once makes a second call a no-op. That second call comes from closeEvent when close()
    // below runs, because by then ended() is already true.
    if (!lifecycle_->end_once()) return;
    // The result window that owns this sheet is shown again before the sheet closes.
    if (parentWidget() != nullptr) parentWidget()->show();
    close();
}

void FareSheetWindow::closeEvent(QCloseEvent* event) {
    // A close from the title bar or the system goes through finish(), so the position is still
    // kept and the result window is still shown.
    if (!lifecycle_->ended()) finish();
    event->accept();
}

}  // namespace quorvel
