// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/hotel_search_window.hpp"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/text.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/services.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/hotel/area_picker.hpp"
#include "gui/hotel/hotel_loading.hpp"
#include "hotel/hotel_search.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "hotel_search_window";
constexpr WindowId settings_key = WindowId::hotel_search;
constexpr const char* key_error = "検索条件の入力エラーです";

// One row per search kind: the radio button's caption and the prompt that hint_line shows while
// that kind is chosen.
struct KindText {
    const char* option;
    const char* prompt;
};
// Kinds 1..6 (index 0 unused).
constexpr std::array<KindText, 7> kind_texts = {{
    {"", ""},
    {"都道府県名", "都道府県名を入力して下さい"},
    {"空港名", "空港名を入力して下さい"},
    {"ホテル名", "ホテル名を入力して下さい"},
    {"地区名", "地区名を入力して下さい"},
    {"最寄り駅名", "最寄り駅名を入力して下さい"},
    {"ﾌﾘｰｷｰﾜｰﾄﾞ（部分一致検索します）", "ﾌﾘｰｷｰﾜｰﾄﾞを入力して下さい"},
}};

// The kind's value is its index into kind_texts and kind_buttons, which both have seven slots with
// slot 0 unused.
std::size_t number(HotelSearchKind kind) { return static_cast<std::size_t>(kind); }

// Prefecture and airport keys can be picked from a list.
bool pickable(HotelSearchKind kind) {
    return kind == HotelSearchKind::prefecture || kind == HotelSearchKind::airport;
}

}  // namespace

HotelSearchWindow::HotelSearchWindow(AppState& app, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      app_(app),
      services_(services),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { end_window(); })) {
    // The window keeps its place and its end through the lifecycle, whose end callback runs
    // end_window.
    setObjectName(object_name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs(hotel_caption));
    build();
    lifecycle_->place();
    // Runs after build(), because it writes to key_field, hint_line and picker_button; the window
    // opens on the prefecture kind.
    choose_kind(HotelSearchKind::prefecture);
}

HotelSearchWindow::~HotelSearchWindow() = default;

void HotelSearchWindow::build() {
    // Every box and button below is placed by absolute geometry inside this fixed size, without a
    // layout.
    setFixedSize(420, 300);
    auto* conditions = new QGroupBox(QStringLiteral("ホテル検索条件"), this);
    conditions->setGeometry(8, 6, 404, 246);
    auto* kinds = new QGroupBox(QStringLiteral("検索方法"), conditions);
    kinds->setGeometry(10, 22, 384, 118);
    for (int k = 1; k <= 6; ++k) {
        auto* o = new QRadioButton(qs(kind_texts[k].option), kinds);
        o->setObjectName(QStringLiteral("kind_button_%1").arg(k));
        // Two columns of three; the second is wider for the free keyword's long caption.
        const int row = (k - 1) % 3;
        // For k = 5 the row is (5 - 1) % 3 = 1, so the button sits at x 150, y 54, 226 pixels
        // wide.
        o->setGeometry(k <= 3 ? 12 : 150, 24 + row * 30, k <= 3 ? 130 : 226, 24);
        // The button's number is cast straight to HotelSearchKind, so button k chooses the kind
        // whose value is k.
        connect(o, &QRadioButton::clicked, this, [this, k] { choose_kind(static_cast<HotelSearchKind>(k)); });
        kind_buttons[k] = o;
    }
    key_field = new QLineEdit(conditions);
    key_field->setObjectName("key_field");
    key_field->setGeometry(10, 152, 330, 28);
    picker_button = command_button(conditions, "picker_button", "？", {346, 152, 48, 28});
    // The ? stays hidden until a pickable kind is chosen or the key field takes the focus with one
    // chosen.
    picker_button->hide();
    connect(picker_button, &QPushButton::clicked, this, &HotelSearchWindow::open_picker);
    hint_line = new QLineEdit(conditions);
    hint_line->setObjectName("hint_line");
    hint_line->setGeometry(10, 190, 384, 28);
    hint_line->setReadOnly(true);
    hint_line->setFocusPolicy(Qt::NoFocus);

    start_button = command_button(this, "start_button", "検索開始", {176, 262, 112, 30});
    end_button = command_button(this, "end_button", "検索終了", {300, 262, 112, 30});
    connect(start_button, &QPushButton::clicked, this, &HotelSearchWindow::start_search);
    connect(end_button, &QPushButton::clicked, this, &HotelSearchWindow::end_window);

    // The filter handles focus, Enter and double clicks in the key field, and hides the ? when
    // 検索開始 takes the focus.
    key_field->installEventFilter(this);
    start_button->installEventFilter(this);
    lifecycle_->watch();
    // Tab runs through the kinds, the key and the two commands.
    setTabOrder(kind_buttons[6], key_field);
    setTabOrder(key_field, start_button);
    setTabOrder(start_button, end_button);
}

void HotelSearchWindow::choose_kind(HotelSearchKind kind) {
    kind_ = kind;
    // The radio buttons are set from code as well, so after the constructor's call the checked
    // button matches kind_.
    kind_buttons[number(kind)]->setChecked(true);
    const Settings& s = app_.settings;
    if (kind == HotelSearchKind::prefecture || kind == HotelSearchKind::airport) {
        // Slot 1 of key_history is used for prefectures and slot 1 of keyword_history for
        // airports; when that slot is empty, 福岡 is offered.
        const std::string& last =
            kind == HotelSearchKind::prefecture ? s.key_history[1] : s.keyword_history[1];
        key_field->setText(qs(last.empty() ? "福岡" : last));
    } else if (kind != HotelSearchKind::keyword) {
        key_field->clear();
    }
    hint_line->setText(qs(kind_texts[number(kind)].prompt));
    key_field->setFocus();
    // Selecting the text lets the first typed character replace it.
    key_field->selectAll();
    picker_button->setVisible(pickable(kind));
}

bool HotelSearchWindow::accept_key() {
    std::string text = ss(key_field->text());
    // The key goes through check_search_key as a std::string, and whatever the check leaves in
    // text is written back to the field below; a refusal leaves the field as typed.
    if (!check_search_key(*app_.hotel.data, app_.hotel.search, kind_, text)) {
        hint_line->setText(qs(key_error));
        key_field->setFocus();
        return false;
    }
    key_field->setText(qs(text));
    // Prefecture and airport keys are kept, newest first, for the next opening and the picker.
    remember_search_key(app_.hotel.search, app_.settings.key_history, app_.settings.keyword_history, kind_,
                        text);
    return true;
}

void HotelSearchWindow::key_entered() {
    // An empty key does nothing here and shows no error, whereas start_search at least moves the
    // focus back to the field.
    if (key_field->text().isEmpty()) return;
    if (!accept_key()) return;
    hint_line->clear();
    // Qt marks the focus only after keys moved it; Enter is such a key.
    start_button->setFocus(Qt::ShortcutFocusReason);
}

void HotelSearchWindow::start_search() {
    if (key_field->text().isEmpty()) {
        key_field->setFocus();
        return;
    }
    if (!accept_key()) return;
    // The kind's prompt replaces an error that an earlier try may have left in the hint line.
    hint_line->setText(qs(kind_texts[number(kind_)].prompt));
    // A new search starts without the previous one's refinement.
    app_.hotel.search.chosen_district_count = 0;
    // The refinement is reset to a count of 0 and a single empty district entry.
    app_.hotel.search.chosen_districts.assign(1, std::string());
    // The signal is emitted only once the key has passed the check; the receiver runs the search.
    emit search_requested();
}

void HotelSearchWindow::open_picker() {
    if (!pickable(kind_)) return;
    // The ? stays hidden while the picker is open; it shows again when the key field next takes
    // the focus.
    picker_button->hide();
    AreaPicker* picker = AreaPicker::open(
        app_, *this,
        kind_ == HotelSearchKind::prefecture ? AreaPickerMode::prefecture : AreaPickerMode::airport);
    // UniqueConnection prevents a second connection when AreaPicker::open hands back a picker that
    // is already connected, so take_picked runs once for each pick.
    connect(picker, &AreaPicker::picked, this, &HotelSearchWindow::take_picked, Qt::UniqueConnection);
}

void HotelSearchWindow::take_picked(const QString& name) {
    // The picked name goes into the field unchecked; accept_key checks it when the search starts.
    key_field->setText(name);
    // A pick is a key the check would pass; a refusal of an earlier key no longer holds.
    hint_line->clear();
    start_button->setFocus(Qt::ShortcutFocusReason);
}

bool HotelSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the double click and Enter, once handled, return true and are kept from the line edit;
    // every other event is passed on.
    if (watched == key_field) {
        if (event->type() == QEvent::FocusIn) {
            key_field->selectAll();
            // When the focus comes back to the key field, the ? reappears after start_button's
            // focus or open_picker hid it.
            picker_button->setVisible(pickable(kind_));
        } else if (event->type() == QEvent::MouseButtonDblClick && pickable(kind_)) {
            open_picker();
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                key_entered();
                return true;
            }
        }
    } else if (watched == start_button && event->type() == QEvent::FocusIn) {
        picker_button->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void HotelSearchWindow::end_window() {
    // close() leads to closeEvent, which calls end_once again, so the button and the title bar
    // both end the window through the lifecycle; the window closes only when end_once here reports
    // true.
    if (lifecycle_->end_once()) close();
}

void HotelSearchWindow::closeEvent(QCloseEvent* event) {
    // Any close, including one from the title bar, runs the lifecycle's end; WA_DeleteOnClose then
    // deletes the window.
    lifecycle_->end_once();
    QWidget::closeEvent(event);
}

}  // namespace quorvel
