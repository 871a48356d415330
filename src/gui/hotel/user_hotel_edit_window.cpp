// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/user_hotel_edit_window.hpp"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/services.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/hotel/area_picker.hpp"
#include "gui/hotel/hotel_loading.hpp"
#include "hotel/hotel_user.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "user_hotel_edit_window";
constexpr WindowId settings_key = WindowId::user_hotel_edit;
constexpr const char* default_place = "福岡";  // prefecture and airport of a new hotel without history

// For each field, the line edit's object name and the two lines that message_field_ shows while
// the field has the focus.
struct FieldText {
    const char* object_name;
    const char* prompt;
    const char* example;
};
// The index is the field number, in the same order as user_hotel_field_labels and UserHotelFields.
constexpr std::array<FieldText, 9> field_texts = {{
    {"pref_field", "都道府県を選択して下さい", "入力例：東京"},
    {"airport_field", "空港名を選択して下さい", "入力例：東京／羽田"},
    {"district_field", "地区名を入力して下さい（省略可）", "入力例：京橋"},
    {"hotel_name_field", "ホテル名を入力して下さい", "入力例：ケルバホテル"},
    {"tel_field", "電話番号を入力して下さい", "入力例：012-345-6789"},
    {"rooms_field", "部屋数を入力して下さい", "入力例：123"},
    {"access_field", "交通を入力して下さい（省略可）", "入力例：京橋駅徒歩１０分"},
    {"price_field", "料金を入力して下さい", "入力例：¥10,000"},
    {"note_field", "備考を入力して下さい（省略可）", "入力例：○"},
}};
// Field number of 料金, the only field whose text is converted for display.
constexpr int price = 7;

// The price is stored with the code page's yen sign, which is shown as "¥".
std::string for_screen(int field, const std::string& text) {
    return field == price ? yen_for_display(text) : text;
}

}  // namespace

// The owner becomes the parent, so this window is a child of the owner while still showing as a
// window of its own.
UserHotelEditWindow::UserHotelEditWindow(AppState& app, Services& services, QWidget& owner,
                                         UserHotelEditMode mode, int hotel)
    : QWidget(&owner, Qt::Window),
      app_(app),
      services_(services),
      mode_(mode),
      hotel_(hotel),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { finish(); })) {
    setObjectName(object_name);
    setAttribute(Qt::WA_DeleteOnClose);
    // build() creates the fields that fill() writes to, so it must run first.
    build();
    fill();
}

UserHotelEditWindow::~UserHotelEditWindow() = default;

void UserHotelEditWindow::build() {
    setWindowTitle(qs(hotel_caption));
    auto* frame = new QGroupBox(QStringLiteral("ホテル情報"), this);
    frame->setObjectName("frame");
    auto* rows = new QGridLayout(frame);
    pref_picker_button_ = command_button(frame, "pref_picker_button", "?");
    airport_picker_button_ = command_button(frame, "airport_picker_button", "?");
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const int row = static_cast<int>(i);
        auto* label = new QLabel(qs(user_hotel_field_labels[i]), frame);
        // The labels line their colons up with full-width blanks, which takes a fixed-pitch font.
        QFont fixed_pitch = label->font();
        fixed_pitch.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                                 QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
        label->setFont(fixed_pitch);
        rows->addWidget(label, row, 0);
        fields_[i] = new QLineEdit(frame);
        fields_[i]->setObjectName(field_texts[i].object_name);
        fields_[i]->setMinimumWidth(320);
        // Every field goes through eventFilter, which handles its focus, Enter and double clicks.
        fields_[i]->installEventFilter(this);
        rows->addWidget(fields_[i], row, 1);
    }
    for (QPushButton* b : {pref_picker_button_, airport_picker_button_}) {
        // Pressing it must leave the focus in its field, or the field would lose its button.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(28);
        QSizePolicy keep = b->sizePolicy();
        // A hidden ? still holds its place in column 2, so the fields do not move when it shows or
        // hides.
        keep.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keep);
        b->hide();
    }
    // Rows 0 and 1 are the prefecture and airport fields, so each ? sits beside its own field.
    rows->addWidget(pref_picker_button_, 0, 2);
    rows->addWidget(airport_picker_button_, 1, 2);
    connect(pref_picker_button_, &QPushButton::clicked, this,
            [this] { open_picker(AreaPickerMode::prefecture); });
    connect(airport_picker_button_, &QPushButton::clicked, this,
            [this] { open_picker(AreaPickerMode::airport); });

    message_field_ = new QPlainTextEdit(this);
    message_field_->setObjectName("message_field");
    message_field_->setReadOnly(true);
    message_field_->setFocusPolicy(Qt::NoFocus);
    // Room for the prompt and the example on two lines plus 14 pixels; a line spacing of 16 gives
    // 46 pixels.
    message_field_->setFixedHeight(message_field_->fontMetrics().lineSpacing() * 2 + 14);
    auto* message_row = new QHBoxLayout;
    message_row->addWidget(new QLabel(QStringLiteral("メッセージ："), this), 0, Qt::AlignTop);
    message_row->addWidget(message_field_, 1);

    mode_label_ = new QLabel(this);
    mode_label_->setObjectName("mode_label");
    update_button_ = command_button(this, "update_button", "更新");
    add_update_button_ = command_button(this, "add_update_button", "追加更新");
    QPushButton* cancel_button = command_button(this, "cancel_button", "取消終了");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mode_label_);
    buttons->addStretch();
    for (QPushButton* b : {update_button_, add_update_button_, cancel_button}) {
        b->setMinimumWidth(100);
        // The filter sees focus on these buttons too, and then hides both ?, because field_of
        // gives -1 for them.
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    connect(update_button_, &QPushButton::clicked, this, [this] { save(false); });
    connect(add_update_button_, &QPushButton::clicked, this, [this] { save(true); });
    connect(cancel_button, &QPushButton::clicked, this, &UserHotelEditWindow::finish);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(message_row);
    layout->addLayout(buttons);
    // The window takes the size the layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lifecycle_->watch();
    lifecycle_->place();
}

void UserHotelEditWindow::fill() {
    const HotelData& data = *app_.hotel.data;
    if (mode_ == UserHotelEditMode::change) {
        mode_label_->setText(QStringLiteral("修正モード"));
        // Change mode shows the stored fields of user hotel hotel_; the price goes through
        // show_field's display conversion.
        const UserHotelFields f = data.user_fields(hotel_);
        for (std::size_t i = 0; i < f.size(); ++i) show_field(static_cast<int>(i), f[i]);
    } else {
        mode_label_->setText(QStringLiteral("追加モード"));
        // A new hotel most likely lies where the user last looked.
        const std::string& pref = app_.settings.key_history[1];
        const std::string& airport = app_.settings.keyword_history[1];
        show_field(0, pref.empty() ? default_place : pref);
        show_field(1, airport.empty() ? default_place : airport);
        // In add mode both buttons would add, since save counts 追加更新 as adding, so only 更新 is
        // offered.
        add_update_button_->setEnabled(false);
    }
    fields_[0]->setFocus();
    // Called directly, so that the prompt of the first field and its ? are shown from the start.
    field_focused(0);
}

// Returns -1 for any widget that is not a field, such as a button.
int UserHotelEditWindow::field_of(const QObject* widget) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == widget) return static_cast<int>(i);
    return -1;
}

void UserHotelEditWindow::field_focused(int field) {
    fields_[static_cast<std::size_t>(field)]->selectAll();
    const FieldText& t = field_texts[static_cast<std::size_t>(field)];
    message_field_->setPlainText(qs(std::string(t.prompt) + "\n" + t.example));
    // Field 0 shows the prefecture ?, field 1 the airport ?, and every other field shows neither.
    show_picker_button(field == 0 ? pref_picker_button_ : field == 1 ? airport_picker_button_ : nullptr);
}

void UserHotelEditWindow::show_picker_button(QPushButton* shown) {
    // At most one button is visible; nullptr hides both.
    for (QPushButton* b : {pref_picker_button_, airport_picker_button_}) b->setVisible(b == shown);
}

bool UserHotelEditWindow::eventFilter(QObject* watched, QEvent* event) {
    // The field is looked up once and is used for every kind of event below.
    const int field = field_of(watched);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (field >= 0)
                field_focused(field);
            else
                show_picker_button(nullptr);  // a button has the focus
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter is taken over only in the fields; on a button it goes on to the button.
            if (field >= 0 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                enter_in(field);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // A double click on the prefecture or airport field opens the picker in that field's
            // mode, and the event is kept from the line edit.
            if (field == 0 || field == 1) {
                open_picker(field == 0 ? AreaPickerMode::prefecture : AreaPickerMode::airport);
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

UserHotelFields UserHotelEditWindow::typed() const {
    UserHotelFields f;
    // The raw texts of the edits, in field order, before any check rewrites them.
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = ss(fields_[i]->text());
    return f;
}

void UserHotelEditWindow::show_field(int field, const std::string& text) {
    fields_[static_cast<std::size_t>(field)]->setText(qs(for_screen(field, text)));
}

void UserHotelEditWindow::enter_in(int field) {
    UserHotelFields f = typed();
    // The check gets all the fields but judges field `field`; whatever it writes into that field
    // is shown, even when it refuses.
    const std::string message = check_user_hotel_field(*app_.hotel.data, f, field, false);
    show_field(field, f[static_cast<std::size_t>(field)]);
    if (!message.empty()) {
        refuse(field, message);
        return;
    }
    // Enter moves on to the next field; on the last one, 備考 (field 8), it moves to 更新.
    if (field + 1 < static_cast<int>(fields_.size()))
        fields_[static_cast<std::size_t>(field) + 1]->setFocus();
    else
        update_button_->setFocus(Qt::ShortcutFocusReason);  // marked, as a key moved it
}

void UserHotelEditWindow::refuse(int field, const std::string& message) {
    // Focus first: a field that gets it shows its prompt, which the message replaces.
    QLineEdit* edit = fields_[static_cast<std::size_t>(field)];
    edit->setFocus();
    edit->selectAll();
    // Written after the focus change, so the message replaces the prompt that field_focused has
    // just shown.
    message_field_->setPlainText(qs(message));
}

void UserHotelEditWindow::save(bool add_update) {
    HotelData& data = *app_.hotel.data;
    // 追加更新 adds even in change mode, so a changed hotel can be stored as a new one while the old
    // one stays.
    const bool adding = add_update || mode_ == UserHotelEditMode::add;
    // A full registry is said before the fields_ are checked: no change of them would help.
    if (adding && data.user_hotel_count >= hotel_bounds::user_hotels) {
        message_field_->setPlainText(qs(user_hotel_full_message));
        return;
    }
    UserHotelFields f = typed();
    const UserHotelCheck check = check_user_hotel(data, f, add_update);
    // The checks fill in the district and re-write the price; the user sees what will be stored.
    for (std::size_t i = 0; i < f.size(); ++i) show_field(static_cast<int>(i), f[i]);
    if (!check.ok()) {
        refuse(check.field, check.message);
        return;
    }
    // Every field passed: a refusal of an earlier try no longer holds while the question is asked.
    message_field_->clear();
    const Question confirm = adding ? Question{"確認メッセージ", "追加しますよ！！", MessageIcon::exclamation,
                                               MessageButtons::ok_cancel, 253}
                                    : Question{"確認メッセージ", "更新しますよ！！", MessageIcon::exclamation,
                                               MessageButtons::ok_cancel, 252};
    // Cancel keeps the window open with the fields as they are.
    if (services_.boxes.ask(confirm) != MessageAnswer::ok) return;
    const Status done = adding ? add_user_hotel(data, f) : store_user_hotel(data, hotel_, f);
    // A failed add or store leaves the window open with the error shown.
    if (!done) {
        message_field_->setPlainText(qs(done.error().message));
        return;
    }
    // An added hotel is reported by the count after the add, so the fifth hotel is reported as 5;
    // a changed one is reported as hotel_.
    emit stored(adding ? data.user_hotel_count : hotel_, adding);
    // The window closes only after the list has been told what was stored.
    finish();
}

void UserHotelEditWindow::open_picker(AreaPickerMode mode) {
    // Both ? are hidden while the picker is open.
    show_picker_button(nullptr);
    AreaPicker* picker = AreaPicker::open(app_, *this, mode);
    // The picker is reused while it is open and may change its mode meanwhile: it is asked which
    // field its choice is for when it makes one.
    if (picker != picker_) {
        // Only the newest picker is connected, and only once, so one pick is never taken twice.
        picker_ = picker;
        connect(picker, &AreaPicker::picked, this, [this, picker](const QString& name) {
            // The mode is read when the pick is made, because the picker may have changed its mode
            // since it was connected; picks from a picker that is no longer picker_ are ignored.
            if (picker_ == picker) take_pick(picker->mode(), name);
        });
    }
}

void UserHotelEditWindow::take_pick(AreaPickerMode mode, const QString& name) {
    // A prefecture pick fills field 0 and an airport pick fills field 1.
    const int field = mode == AreaPickerMode::prefecture ? 0 : 1;
    fields_[static_cast<std::size_t>(field)]->setText(name);
    // The focus moves on to the next field, so after an airport pick it is in the district field
    // 2.
    fields_[static_cast<std::size_t>(field) + 1]->setFocus();
    // The window may sit behind the picker that just closed.
    raise();
    activateWindow();
}

void UserHotelEditWindow::finish() {
    // Closes only when end_once reports true; closeEvent calls it again on the way out.
    if (lifecycle_->end_once()) close();
}

void UserHotelEditWindow::closeEvent(QCloseEvent* event) {
    lifecycle_->end_once();
    // picker_ is a QPointer, so it is null once the picker is gone, and an open picker closes with
    // this window.
    if (picker_ != nullptr) picker_->close();
    event->accept();
    // Emitted on every close, stored or not, so the list can forget this window and enable its
    // commands again.
    emit closed();
}

}  // namespace quorvel
