// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pickers/airport_picker.hpp"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/text.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "pickers/airport_list.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "airport_picker";
constexpr WindowId settings_key = WindowId::airport_picker;

}  // namespace

// The lifecycle is made before build(), which calls its watch() and place(), and the lambda gives
// it finish() as the way to close the picker.
AirportPicker::AirportPicker(AppState& app, QWidget& owner, AirportField field)
    : QDialog(&owner),
      app_(app),
      field_(field),
      lifecycle_(new WindowLifecycle(*this, app.settings, settings_key, nullptr, [this] { finish(); })) {
    setObjectName(object_name);
    // Qt deletes the dialog after it closes, so a closed picker lingers until then; open() checks
    // ended() for that case.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    build();
}

AirportPicker::~AirportPicker() = default;

AirportPicker* AirportPicker::open(AppState& app, QWidget& owner, AirportField field) {
    // Only direct children of the owner with this object name count, so each owner window gets at
    // most one live picker of its own.
    auto* picker = owner.findChild<AirportPicker*>(object_name, Qt::FindDirectChildrenOnly);
    // One that has closed may still wait for its deletion.
    if (picker == nullptr || picker->lifecycle_->ended()) {
        picker = new AirportPicker(app, owner, field);
    } else {
        // A reused picker keeps its region, list and selection; only the field and its three texts
        // change.
        picker->set_field(field);
    }
    picker->show();
    picker->raise();
    picker->activateWindow();
    return picker;
}

void AirportPicker::build() {
    setFixedSize(460, 372);
    field_frame_ = new QGroupBox(this);
    field_frame_->setObjectName("field_frame");
    field_frame_->setGeometry(8, 8, 444, 318);

    field_caption_ = command_button(field_frame_, "field_caption", "", {12, 24, 80, 26});
    // It names the field; there is nothing to press.
    field_caption_->setFocusPolicy(Qt::NoFocus);
    instruction_ = new QLineEdit(field_frame_);
    instruction_->setObjectName("instruction");
    instruction_->setGeometry(100, 24, 332, 26);
    instruction_->setReadOnly(true);
    instruction_->setFocusPolicy(Qt::NoFocus);

    const auto& regions = region_options();
    // Buttons are stored at index n, from 1, so slot 0 of region_buttons_ stays empty and choice
    // numbers match the indices.
    for (std::size_t n = 1; n <= regions.size(); ++n) {
        auto* o = new QRadioButton(qs(regions[n - 1].caption), field_frame_);
        o->setObjectName(QStringLiteral("region_button_%1").arg(n));
        // As wide as its caption: a click beside the text must not choose it.
        o->setGeometry(14, 62 + static_cast<int>(n - 1) * 24, o->sizeHint().width(), 22);
        const int region = regions[n - 1].region;
        // Each button captures its option's region value, which need not equal its position n.
        connect(o, &QRadioButton::clicked, this, [this, region] { show_region(region); });
        region_buttons_[n] = o;
    }

    airport_list_ = new QListWidget(field_frame_);
    airport_list_->setObjectName("airport_list");
    airport_list_->setGeometry(170, 62, 262, 242);
    airport_list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(airport_list_, &QListWidget::itemSelectionChanged, this,
            [this] { choose_button_->setEnabled(!airport_list_->selectedItems().isEmpty()); });
    connect(airport_list_, &QListWidget::itemDoubleClicked, this, &AirportPicker::choose);

    choose_button_ = command_button(this, "choose_button", "選択確定", {212, 334, 116, 30});
    QPushButton* cancel_button = command_button(this, "cancel_button", "取消終了", {336, 334, 116, 30});
    connect(choose_button_, &QPushButton::clicked, this, &AirportPicker::choose);
    connect(cancel_button, &QPushButton::clicked, this, &AirportPicker::finish);

    // Every child gets the filter so that Return or Enter pressed in the list reaches
    // eventFilter().
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    lifecycle_->watch();

    set_title_and_position();
    // A saved region outside 0..9 falls back to 0. Region 0 is checked through button 10 and
    // regions 1..9 through their own buttons. For example, saved 3 checks button 3, and saved 0 or
    // 12 checks button 10.
    int last_area = app_.settings.option_flags[airport_region_flag];
    if (last_area < 0 || last_area > 9) last_area = 0;
    QRadioButton* preselected = region_buttons_[last_area == 0 ? 10 : static_cast<std::size_t>(last_area)];
    preselected->setChecked(true);
    // setChecked() does not emit clicked, so the list is filled here directly.
    show_region(last_area);
    set_field(field_);
    airport_list_->setFocus();
}

void AirportPicker::set_title_and_position() {
    setWindowTitle(qs(app_.identity.app_title));
    lifecycle_->place();
}

void AirportPicker::set_field(AirportField field) {
    field_ = field;
    const PickerTexts texts = picker_texts(field);
    field_frame_->setTitle(qs(texts.frame_caption));
    field_caption_->setText(qs(texts.field_caption));
    instruction_->setText(qs(texts.instruction));
}

void AirportPicker::choose_region(std::size_t choice) { region_buttons_.at(choice)->click(); }

void AirportPicker::select_airport(int row) { airport_list_->setCurrentRow(row); }

void AirportPicker::show_region(int region) {
    airport_list_->clear();
    // Without a loaded timetable the list stays empty.
    if (app_.timetable)
        for (const std::string& name : airports_of_region(*app_.timetable, region))
            airport_list_->addItem(qs(name));
    // Clearing the list leaves nothing selected, so the choose button waits for a new selection.
    choose_button_->setEnabled(false);
    // The region is written to the settings at once, so the next picker opens on it.
    app_.settings.option_flags[airport_region_flag] = static_cast<std::int16_t>(region);
}

void AirportPicker::choose() {
    const QList<QListWidgetItem*> selected = airport_list_->selectedItems();
    if (selected.isEmpty()) return;
    // The name and the field are taken before finish() closes the dialog, and the signal is
    // emitted only after the picker has ended.
    const QString name = qs(trim(ss(selected.front()->text())));
    const AirportField field = field_;
    finish();
    emit airport_chosen(field, name);
}

bool AirportPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed even when nothing is selected, so the dialog's own Enter handling
        // never sees it in the list.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == airport_list_) {
            if (choose_button_->isEnabled()) choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and the close button go through finish(), like the cancel button.
void AirportPicker::reject() { finish(); }

void AirportPicker::finish() {
    // When end_once() reports that the end already happened, nothing more is done, so repeated
    // calls close the dialog only once.
    if (!lifecycle_->end_once()) return;
    QDialog::done(QDialog::Rejected);
}

}  // namespace quorvel
