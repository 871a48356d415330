// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/area_picker.hpp"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/tab_stop_delegate.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/hotel/hotel_loading.hpp"
#include "hotel/hotel_pickers.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "area_picker";
constexpr WindowId settings_key = WindowId::area_picker;
// The area last shown is kept per mode, between openings and runs.
std::size_t area_flag(AreaPickerMode mode) {
    // Each mode stores its last area in its own slot of option_flags.
    return mode == AreaPickerMode::prefecture ? prefecture_area_flag : airport_area_flag;
}

struct ModeTexts {
    const char* frame;
    const char* column;
    const char* hint;
};

ModeTexts texts_of(AreaPickerMode mode) {
    if (mode == AreaPickerMode::prefecture)
        return {"都道府県名の選択", "都道府県名", "都道府県名を選択して下さい"};
    return {"空港の選択", "空港名",
            "空港を選択して下さい。東京／羽田と東京／成田、大阪／伊丹と大阪／関西は同一です"};
}

AreaListKind list_kind(AreaPickerMode mode) {
    return mode == AreaPickerMode::prefecture ? AreaListKind::prefecture : AreaListKind::airport;
}

}  // namespace

// No help viewer is passed, so ending the picker closes no help window.
AreaPicker::AreaPicker(AppState& app, QWidget& owner, AreaPickerMode mode)
    : QDialog(&owner),
      app_(app),
      mode_(mode),
      lifecycle_(new WindowLifecycle(*this, app.settings, settings_key, nullptr, [this] { finish(); })) {
    setObjectName(object_name);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    build();
}

AreaPicker::~AreaPicker() = default;

AreaPicker* AreaPicker::open(AppState& app, QWidget& owner, AreaPickerMode mode) {
    AreaPicker* picker = nullptr;
    // One that has closed may still wait for its deletion.
    for (AreaPicker* p : owner.findChildren<AreaPicker*>(object_name, Qt::FindDirectChildrenOnly))
        if (!p->lifecycle_->ended() && p->isVisible()) picker = p;
    if (picker == nullptr) {
        picker = new AreaPicker(app, owner, mode);
    } else {
        // Every connection to picked() is dropped, whatever its receiver, so only the caller of
        // this open() gets the choice.
        disconnect(picker, &AreaPicker::picked, nullptr, nullptr);
        picker->mode_ = mode;
        picker->start_over();
    }
    // A reused picker may lie behind other windows; raise and activateWindow bring it to the front
    // with the focus.
    picker->show();
    picker->raise();
    picker->activateWindow();
    return picker;
}

void AreaPicker::build() {
    setFixedSize(640, 388);
    setWindowTitle(QString::fromUtf8(hotel_caption));
    list_frame_ = new QGroupBox(this);
    list_frame_->setObjectName("list_frame");
    list_frame_->setGeometry(8, 8, 624, 334);

    hint_ = new QLineEdit(list_frame_);
    hint_->setObjectName("hint");
    hint_->setGeometry(12, 24, 600, 26);
    hint_->setReadOnly(true);
    hint_->setFocusPolicy(Qt::NoFocus);

    for (std::size_t n = 1; n <= 10; ++n) {
        auto* o = new QRadioButton(list_frame_);
        o->setObjectName(QStringLiteral("area_button_%1").arg(n));
        // Buttons 1 to 9 list areas 1 to 9, and button 10 lists area 0, the whole country.
        const int area = n == 10 ? 0 : static_cast<int>(n);
        connect(o, &QRadioButton::clicked, this, [this, area] { show_area(area); });
        area_buttons_[n] = o;
    }

    column_caption_ = command_button(list_frame_, "column_caption", "", {236, 60, 120, 24});
    // It heads the list; there is nothing to press.
    column_caption_->setFocusPolicy(Qt::NoFocus);
    name_list_ = new QListWidget(list_frame_);
    name_list_->setObjectName("name_list");
    name_list_->setGeometry(236, 86, 376, 236);
    name_list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // List lines use tabs to set their columns; the delegate lines up those tab stops in the
    // fixed-width grid described in its header.
    name_list_->setItemDelegate(new TabStopDelegate(name_list_));
    // A selected line enables both 選択確定 and 取消; clearing the list disables them again.
    connect(name_list_, &QListWidget::itemSelectionChanged, this, [this] {
        const bool chosen = !name_list_->selectedItems().isEmpty();
        choose_button_->setEnabled(chosen);
        reset_button_->setEnabled(chosen);
    });
    connect(name_list_, &QListWidget::itemDoubleClicked, this, &AreaPicker::choose);

    choose_button_ = command_button(this, "choose_button", "選択確定", {268, 350, 116, 30});
    reset_button_ = command_button(this, "reset_button", "取消", {392, 350, 116, 30});
    QPushButton* cancel_button = command_button(this, "cancel_button", "取消終了", {516, 350, 116, 30});
    connect(choose_button_, &QPushButton::clicked, this, &AreaPicker::choose);
    // 取消 starts the picker over: it restores the remembered area and its list, dropping the
    // selection.
    connect(reset_button_, &QPushButton::clicked, this, &AreaPicker::start_over);
    connect(cancel_button, &QPushButton::clicked, this, &AreaPicker::finish);

    name_list_->installEventFilter(this);
    // The filters are installed once every child exists; placing comes before start_over, which
    // fills the contents.
    lifecycle_->watch();
    lifecycle_->place();
    start_over();
}

void AreaPicker::start_over() {
    const ModeTexts texts = texts_of(mode_);
    list_frame_->setTitle(QString::fromUtf8(texts.frame));
    column_caption_->setText(QString::fromUtf8(texts.column));
    hint_->setText(QString::fromUtf8(texts.hint));
    hint_->setCursorPosition(0);

    const auto captions = area_option_captions(*app_.hotel.data, list_kind(mode_));
    for (std::size_t n = 1; n <= 10; ++n) {
        QRadioButton* o = area_buttons_[n];
        o->setText(qs(captions[n]));
        o->setEnabled(true);
        // As wide as its caption: a click beside the text must not choose it.
        o->setGeometry(14, 60 + static_cast<int>(n - 1) * 26, o->sizeHint().width(), 24);
        // A data file with fewer areas leaves options without a name and without places.
        o->setVisible(!captions[n].empty());
    }
    // Stored area 0 and button index 10 both mean the whole country. Example: a stored 7 with a
    // data file that has only five areas finds captions[7] empty and falls back to 0.
    int area = remembered_area(app_.settings.option_flags[area_flag(mode_)]);
    if (captions[area == 0 ? 10 : area].empty()) area = 0;
    // setChecked does not emit clicked(), so the list is filled by calling show_area directly.
    area_buttons_[area == 0 ? 10 : static_cast<std::size_t>(area)]->setChecked(true);
    show_area(area);
    reset_button_->setEnabled(false);
    name_list_->setFocus();
}

// The click goes through the same connection as a user's click, so show_area runs and the area is
// stored.
void AreaPicker::choose_area(std::size_t choice) { area_buttons_.at(choice)->click(); }

void AreaPicker::show_area(int area) {
    name_list_->clear();
    for (const std::string& line : area_list_lines(*app_.hotel.data, list_kind(mode_), area))
        name_list_->addItem(qs(line));
    // A new list has no selection yet, so nothing can be chosen.
    choose_button_->setEnabled(false);
    // The area is stored each time it is shown, so the next opening and the next run start on it.
    app_.settings.option_flags[area_flag(mode_)] = static_cast<std::int16_t>(area);
}

void AreaPicker::choose() {
    const QList<QListWidgetItem*> selected = name_list_->selectedItems();
    if (selected.isEmpty()) return;
    // Only the name part of the selected line is kept, not the rest of the list line.
    const std::string name = area_line_name(ss(selected.front()->text()));
    app_.hotel.search.last_picked_key = name;
    // A prefecture goes into key_history and an airport into keyword_history.
    push_history(
        mode_ == AreaPickerMode::prefecture ? app_.settings.key_history : app_.settings.keyword_history,
        name);
    // finish() runs first, so the picker has ended and is hidden before picked() reaches its
    // receiver.
    finish();
    emit picked(qs(name));
}

bool AreaPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == name_list_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return in the list chooses only when a line is selected; the key is consumed either way,
        // so the dialog does not act on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (choose_button_->isEnabled()) choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog's own ending paths come here, so every way out of the picker goes through finish() and
// reports no choice.
void AreaPicker::reject() { finish(); }

void AreaPicker::finish() {
    if (!lifecycle_->end_once()) return;
    // done(Rejected) hides the dialog; with WA_DeleteOnClose set, the picker is deleted when it
    // closes.
    QDialog::done(QDialog::Rejected);
}

}  // namespace quorvel
