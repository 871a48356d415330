// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program, built on the sample data as the screenshots show it, must show its
// texts whole: labels, buttons, headings, fields and cells, measured with the fonts the program
// installs. A cell of a column the user narrowed may end in "…" when it carries its whole text
// as a tooltip.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>

#include "app/sample_windows.hpp"
#include "app/startup.hpp"
#include "gui/hotel/hotel_list_window.hpp"
#include "gui/support/sample_hotels.hpp"

using namespace quorvel;

namespace {

// Names a fault's place as "window/widget". An unnamed widget falls back to its class name, as in
// "main/QLabel".
QString where(const QWidget& window, const QWidget& w) {
    return window.objectName() + "/" +
           (w.objectName().isEmpty() ? w.metaObject()->className() : w.objectName());
}

// Lays the text out as the item views' style does; false when a line is wider than the room or the
// lines are higher than it.
bool fits_as_laid_out(const QString& text, const QFont& font, const QRect& room, bool wrap) {
    QString lines = text;
    // QTextLayout breaks a line at QChar::LineSeparator but not at '\n'. Newlines are swapped so
    // that multi-line cells lay out as separate lines.
    lines.replace(u'\n', QChar::LineSeparator);
    QTextOption option;
    // ManualWrap breaks only at the separators. A long line then stays one line and is caught as
    // too wide.
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    QTextLayout layout(lines, font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    bool wide = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the room's width. With word wrap, a single word wider than the room still
        // has a natural width beyond it and fails.
        line.setLineWidth(room.width());
        wide = wide || line.naturalTextWidth() > room.width();
        height += line.height();
    }
    layout.endLayout();
    // Half a pixel of slack absorbs fractional line heights. Two lines of 15.2 pixels (30.4 in
    // all) still fit a room 30 pixels high.
    return !wide && height <= room.height() + 0.5;
}

void check_cells(const QWidget& window, const QAbstractItemView& view, bool user_widths,
                 QStringList& faults) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) return;
    const auto* table = qobject_cast<const QTableView*>(&view);
    // The text margin is the focus frame's horizontal margin plus one, taken off both sides of the
    // room below.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            // Empty cells and cells of hidden columns show nothing, so there is nothing to
            // measure.
            if (text.isEmpty() || (table != nullptr && table->isColumnHidden(c))) continue;
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.rect = view.visualRect(index);  // a table's grid lines left out
            option.font =
                index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view.font();
            option.features = QStyleOptionViewItem::HasDisplay;
            option.text = text;
            option.showDecorationSelected = true;  // the text's room, not the text's own size
            // The style's text rectangle for this item, narrowed by the margin on each side, is
            // the width the text may use.
            const QRect room = view.style()
                                   ->subElementRect(QStyle::SE_ItemViewItemText, &option, &view)
                                   .adjusted(margin, 0, -margin, 0);
            // Only a table with word wrap switched on breaks cell text at words.
            const bool wrap = table != nullptr && table->wordWrap();
            if (fits_as_laid_out(text, option.font, room, wrap)) continue;
            // A narrowed column may cut a text when it says so and the whole text is a hover away.
            if (user_widths && view.textElideMode() != Qt::ElideNone && index.data(Qt::ToolTipRole) == text)
                continue;
            // Newlines are shown as '|', so each fault stays on one line of the report.
            faults << QStringLiteral("%1 cell %2,%3 \"%4\" (room %5×%6)")
                          .arg(where(window, view))
                          .arg(r)
                          .arg(c)
                          .arg(QString(text).replace(u'\n', u'|'))
                          .arg(room.width())
                          .arg(room.height());
        }
    }
}

void check_headings(const QWidget& window, const QHeaderView& header, QStringList& faults) {
    // Only horizontal headers are checked, and only when a model supplies their texts.
    if (header.orientation() != Qt::Horizontal || header.model() == nullptr) return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QFontMetrics metrics(header.font());
    for (int c = 0; c < header.count(); ++c) {
        if (header.isSectionHidden(c)) continue;
        const QString text = header.model()->headerData(c, Qt::Horizontal).toString();
        // A heading needs its text width plus the header margin on both sides. An 80-pixel text
        // with a margin of 4 needs 88.
        const int needed = metrics.size(0, text).width() + 2 * margin;
        if (needed > header.sectionSize(c))
            faults << QStringLiteral("%1 heading \"%2\" needs %3, has %4")
                          .arg(where(window, header))
                          .arg(text)
                          .arg(needed)
                          .arg(header.sectionSize(c));
    }
}

// The room a button's style leaves for its caption.
QRect caption_room(const QAbstractButton& button) {
    // The option carries what the style paints: the text, the icon and its size. The contents
    // rectangle therefore leaves out the icon's room.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // Push-button contents is the default. Radio and check buttons have their own sub-elements,
    // which leave out the indicator.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(&button) != nullptr) element = QStyle::SE_RadioButtonContents;
    if (qobject_cast<const QCheckBox*>(&button) != nullptr) element = QStyle::SE_CheckBoxContents;
    return button.style()->subElementRect(element, &option, &button);
}

QSize label_needs(const QLabel& label, const QRect& room) {
    // HTML is laid out in a QTextDocument without a margin. With word wrap, the width is capped at
    // the room's width, and the height follows from that width.
    if (Qt::mightBeRichText(label.text()) && label.textFormat() != Qt::PlainText) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label.font());
        document.setHtml(label.text());
        if (label.wordWrap()) document.setTextWidth(room.width());
        return {static_cast<int>(std::ceil(document.idealWidth())),
                static_cast<int>(std::ceil(document.size().height()))};
    }
    const QFontMetrics metrics(label.font());
    // Plain wrapped text is measured inside the room's width. Unwrapped text is measured as a
    // single line.
    if (label.wordWrap()) return metrics.boundingRect(room, Qt::TextWordWrap, label.text()).size();
    return metrics.size(0, label.text());
}

void check_widget(const QWidget& window, const QWidget& w, QStringList& faults) {
    QString text;
    QSize needed;
    QRect room;
    // The first matching kind with a non-empty text sets the text, room and needed size. Widgets
    // of no listed kind, or with empty text, are not checked.
    if (const auto* label = qobject_cast<const QLabel*>(&w); label != nullptr && !label->text().isEmpty()) {
        text = label->text();
        const int m = label->margin();
        // The label's own margin narrows its contents rectangle on all four sides.
        room = label->contentsRect().adjusted(m, m, -m, -m);
        needed = label_needs(*label, room);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w);
               button != nullptr && !button->text().isEmpty()) {
        text = button->text();
        room = caption_room(*button);
        // TextShowMnemonic keeps an '&' marker from being measured as a character.
        needed = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, text);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(&w);
               box != nullptr && !box->title().isEmpty()) {
        text = box->title();
        room = box->rect();
        // A group box is judged by its whole minimum size hint against its rectangle. Contents
        // that crowd the box count as well as its title.
        needed = box->minimumSizeHint();
    } else if (const auto* field = qobject_cast<const QLineEdit*>(&w);
               field != nullptr && !field->text().isEmpty()) {
        text = field->text();
        QStyleOptionFrame option;
        option.initFrom(field);
        // The frame width is passed to the style only when the field draws a frame, which changes
        // the contents rectangle.
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        room =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).adjusted(2, 0, -2, 0);
        // Only the width is compared: a needed height of 0 always fits.
        needed = {QFontMetrics(field->font()).horizontalAdvance(text), 0};
    } else if (const auto* header = qobject_cast<const QHeaderView*>(&w)) {
        // Headers are checked section by section rather than as one widget.
        check_headings(window, *header, faults);
        return;
    } else {
        return;
    }
    if (needed.width() <= room.width() && needed.height() <= room.height()) return;
    faults << QStringLiteral("%1 \"%2\" needs %3×%4, has %5×%6")
                  .arg(where(window, w))
                  .arg(text)
                  .arg(needed.width())
                  .arg(needed.height())
                  .arg(room.width())
                  .arg(room.height());
}

// Every shown widget of a window; the cells of its lists and grids too.
QStringList faults_of(QWidget& window, bool user_widths = false) {
    QStringList faults;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // The window itself is prepended, so a window that is a label or a button is checked too.
    widgets.prepend(&window);
    for (const QWidget* w : widgets) {
        // Widgets hidden within the window and menus are skipped, since they show no text while
        // the window is open.
        if (!w->isVisibleTo(&window) || qobject_cast<const QMenu*>(w) != nullptr) continue;
        check_widget(window, *w, faults);
        const auto* view = qobject_cast<const QAbstractItemView*>(w);
        // Headers are item views too, but their texts were checked as headings already.
        if (view != nullptr && qobject_cast<const QHeaderView*>(w) == nullptr)
            check_cells(window, *view, user_widths, faults);
    }
    return faults;
}

// Each fault on a line of its own: the check's message would be cut short.
void report(const QStringList& faults) {
    // qWarning prints each fault in full before the single check fails with the count.
    for (const QString& fault : faults) qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit").arg(faults.size())));
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
  private slots:
    void every_sample_window_shows_its_texts_whole();
    void a_column_the_user_narrowed_cuts_with_an_ellipsis_and_a_tooltip();
};

void TextFitTest::every_sample_window_shows_its_texts_whole() {
    QStringList faults;
    int windows = 0;
    const bool built = visit_sample_windows(QUORVEL_BIN_DIR, [&](QWidget& window, const char* name) {
        ++windows;
        // Windows without a name take the one the visitor gives, so fault messages can say where
        // they are.
        if (window.objectName().isEmpty()) window.setObjectName(QString::fromUtf8(name));
        faults << faults_of(window);
    });
    QVERIFY(built);
    // More than 20 windows guards against a visit that builds only a few and so passes trivially.
    QVERIFY(windows > 20);
    report(faults);
}

void TextFitTest::a_column_the_user_narrowed_cuts_with_an_ellipsis_and_a_tooltip() {
    test::TestApp t;
    test::sample_hotels(t);
    // Hotel names and remarks squeezed far below what they need.
    t.app.settings.hotel_column_widths[1] = 600;
    t.app.settings.hotel_column_widths[6] = 300;
    t.app.hotel.search.search_kind = HotelSearchKind::prefecture;
    t.app.hotel.search.search_key_text = "福岡県";
    // The window has no parent. It is only closed at the end, not deleted.
    auto* list = new HotelListWindow(t.app, t.services, nullptr);
    QVERIFY(list->run_search());
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    // user_widths lets a cell end in an ellipsis when its tooltip holds the whole text.
    const QStringList faults = faults_of(*list, true);
    report(faults);
    // The narrowed width must really be applied. Otherwise wide columns would let the fit check
    // pass trivially.
    QVERIFY(test::part<QTableView>(*list, "grid").columnWidth(1) < default_hotel_column_widths[1] / 15);
    list->close();
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The fonts are installed before any window is built, so every measurement uses them.
    install_japanese(application);
    TextFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "text_fit_test.moc"
