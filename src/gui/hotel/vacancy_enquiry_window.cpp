// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/vacancy_enquiry_window.hpp"

#include <algorithm>

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include "gui/common/app_state.hpp"
#include "gui/common/browser_use.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/tab_stop_delegate.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/hotel/hotel_loading.hpp"
#include "gui/hotel/hotel_pages.hpp"
#include "hotel/hotel_pickers.hpp"
#include "hotel/hotel_search.hpp"

namespace quorvel {

namespace {

// The gap the data's lines put between a page's name and its note: tabs, or three blanks after a
// long name.
const QRegularExpression name_note_gap(QStringLiteral("\t+| {3}"));

// Draws each line's note in one column after the longest name: the data's tabs and blanks line
// up only for names of some lengths.
class NoteColumnDelegate final : public QStyledItemDelegate {
  public:
    // The delegate becomes a child of the list, so QObject ownership deletes it with the list;
    // note_x is the note's offset in pixels from the left of each item's text area.
    NoteColumnDelegate(QObject* parent, int note_x) : QStyledItemDelegate(parent), note_x_(note_x) {}

    // The base style paints the item without its text, and draw_item_without_text returns the
    // text, pen and area used below. The text is split at its first gap, and the name and the note
    // are drawn separately. A line with no gap is drawn whole as the name, with an empty note.
    // Example: "Sapporo\t\tcity centre" puts "Sapporo" at the left edge and "city centre" at
    // note_x_.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item(option);
        // Fills the copy with this row's text, font and state from the model; without it item.text
        // would be empty and item.font the view's default.
        initStyleOption(&item, index);
        const ItemText line = draw_item_without_text(painter, item);
        const QRegularExpressionMatch gap = name_note_gap.match(line.text);
        const QString name = gap.hasMatch() ? line.text.left(gap.capturedStart()) : line.text;
        const QString note = gap.hasMatch() ? line.text.mid(gap.capturedEnd()) : QString();
        // save/restore keeps the font and pen set here from carrying over to the next row, which
        // the view paints with the same painter.
        painter->save();
        painter->setFont(item.font);
        painter->setPen(line.pen);
        painter->drawText(line.area, Qt::AlignLeft | Qt::AlignVCenter, name);
        // Only the left edge moves, by note_x_, so the note keeps the row's height and vertical
        // centring.
        painter->drawText(line.area.adjusted(note_x_, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, note);
        painter->restore();
    }

  private:
    // Fixed when the list is built; the same for every row.
    int note_x_;
};

}  // namespace

// The lifecycle's close callback closes only this window, and no help service is passed (nullptr).
VacancyEnquiryWindow::VacancyEnquiryWindow(AppState& app, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      app_(app),
      services_(services),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, WindowId::vacancy_list, nullptr, [this] { close(); })) {
    setObjectName("vacancy_enquiry_window");
    // Every way of closing (終了, opening a page, the title-bar button) destroys the window, so each
    // opening builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
}

VacancyEnquiryWindow::~VacancyEnquiryWindow() = default;

void VacancyEnquiryWindow::build() {
    setFixedSize(520, 398);
    setWindowTitle(QString::fromUtf8(hotel_caption));
    auto* frame = new QGroupBox(QString::fromUtf8("地域指定で予約"), this);
    frame->setObjectName("page_frame");
    frame->setGeometry(8, 8, 504, 344);

    auto* hint = new QLineEdit(QString::fromUtf8("地域を選択してください"), frame);
    hint->setObjectName("hint");
    hint->setGeometry(12, 24, 480, 26);
    hint->setReadOnly(true);
    // Read-only and left out of the focus chain, so Tab and the first focus go to the list.
    hint->setFocusPolicy(Qt::NoFocus);

    page_list_ = new QListWidget(frame);
    page_list_->setObjectName("page_list");
    page_list_->setGeometry(12, 58, 480, 274);
    page_list_->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics metrics(page_list_->font());
    int widest_name = 0;
    // Text and address are appended in the same step and the list is never sorted, so
    // addresses_[row] stays the page of list row row.
    for (const VacancyLine& line : vacancy_lines(*app_.hotel.data)) {
        page_list_->addItem(qs(line.text));
        addresses_.push_back(line.address);
        // section with the gap pattern takes the text before the first gap, so only names are
        // measured. Example: names 80 and 120 px wide leave 120.
        widest_name =
            std::max(widest_name, metrics.horizontalAdvance(qs(line.text).section(name_note_gap, 0, 0)));
    }
    // Every note starts one full-width space past the widest name: a 120 px name and a 14 px space
    // put all notes at 134 px.
    page_list_->setItemDelegate(
        new NoteColumnDelegate(page_list_, widest_name + metrics.horizontalAdvance(u'　')));

    open_button_ = command_button(this, "open_button", "検索＆予約", {272, 360, 116, 30});
    QPushButton* end_button = command_button(this, "end_button", "終了", {396, 360, 116, 30});
    // Stays disabled until a row is selected; the selection slot keeps it in step from then on.
    open_button_->setEnabled(false);
    connect(page_list_, &QListWidget::itemSelectionChanged, this,
            [this] { open_button_->setEnabled(!page_list_->selectedItems().isEmpty()); });
    // A double-click goes through open_page as well, which reads the selection instead of the
    // clicked item.
    connect(page_list_, &QListWidget::itemDoubleClicked, this, &VacancyEnquiryWindow::open_page);
    connect(open_button_, &QPushButton::clicked, this, &VacancyEnquiryWindow::open_page);
    connect(end_button, &QPushButton::clicked, this, &QWidget::close);

    // Lets eventFilter take Enter on the list before QListWidget handles it.
    page_list_->installEventFilter(this);
    lifecycle_->watch();
    lifecycle_->place();
    page_list_->setFocus();
}

void VacancyEnquiryWindow::open_page() {
    const QList<QListWidgetItem*> selected = page_list_->selectedItems();
    if (selected.isEmpty()) return;
    const int row = page_list_->row(selected.front());
    // When the notice returns false the window stays open and no browser starts.
    if (!reservation_notice(app_, services_)) return;
    // row is a valid index because addresses_ and the list rows were filled together.
    const std::string& address = addresses_[static_cast<std::size_t>(row)];
    open_in_browser(app_, services_, address, WindowStyle::normal);
    // Closing deletes the window (WA_DeleteOnClose).
    close();
}

bool VacancyEnquiryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == page_list_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (open_button_->isEnabled()) open_page();
            // Enter is consumed even with nothing selected, so the list never acts on it itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VacancyEnquiryWindow::closeEvent(QCloseEvent* event) {
    // The lifecycle ends before the close is accepted, and the window is then deleted.
    lifecycle_->end_once();
    event->accept();
}

}  // namespace quorvel
