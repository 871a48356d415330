// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/district_filter_window.hpp"

#include <string>
#include <vector>

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/hotel/hotel_loading.hpp"
#include "hotel/hotel_pickers.hpp"

namespace quorvel {

namespace {

QListWidget* framed_list(QWidget* parent, const char* frame_name, const char* title, const char* name,
                         int x) {
    auto* frame = new QGroupBox(QString::fromUtf8(title), parent);
    frame->setObjectName(frame_name);
    // Both frames share one size and differ only in x, so the two lists stand side by side.
    frame->setGeometry(x, 8, 230, 330);
    auto* list = new QListWidget(frame);
    list->setObjectName(name);
    list->setGeometry(10, 24, 210, 294);
    // A click adds an item to the selection or takes it out; several districts are moved at once.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

void fill(QListWidget* list, const std::vector<std::string>& items) {
    for (const std::string& item : items) list->addItem(qs(item));
}

}  // namespace

DistrictFilterWindow::DistrictFilterWindow(AppState& app, QWidget* parent)
    : QDialog(parent),
      app_(app),
      // Escape ends the window the way 了解 does: with the districts as chosen so far.
      lifecycle_(new WindowLifecycle(*this, app.settings, WindowId::district_filter, nullptr,
                                     [this] { finish(true); })) {
    setObjectName("district_filter_window");
    setAttribute(Qt::WA_DeleteOnClose);
    // Modeless: the window that opened it stays usable while districts are chosen.
    setModal(false);
    build();
}

DistrictFilterWindow::~DistrictFilterWindow() = default;

void DistrictFilterWindow::build() {
    setFixedSize(600, 386);
    setWindowTitle(QString::fromUtf8(hotel_caption));
    district_list_ = framed_list(this, "district_frame", "ホテル地区名", "district_list", 8);
    chosen_list_ = framed_list(this, "chosen_frame", "選択地区名", "chosen_list", 362);

    // The buttons between the two lists move districts right (choose) or left (remove), either the
    // selected ones or all of them.
    choose_button_ = command_button(this, "choose_button", "選択>", {248, 70, 104, 30});
    choose_all_button_ = command_button(this, "choose_all_button", "全選択>>", {248, 110, 104, 30});
    remove_button_ = command_button(this, "remove_button", "<取消", {248, 190, 104, 30});
    remove_all_button_ = command_button(this, "remove_all_button", "<<全取消", {248, 230, 104, 30});
    QPushButton* ok_button = command_button(this, "ok_button", "了解", {362, 348, 110, 30});
    QPushButton* cancel_button = command_button(this, "cancel_button", "ｷｬﾝｾﾙ", {482, 348, 110, 30});

    connect(district_list_, &QListWidget::itemSelectionChanged, this, &DistrictFilterWindow::update_buttons);
    connect(chosen_list_, &QListWidget::itemSelectionChanged, this, &DistrictFilterWindow::update_buttons);
    connect(choose_button_, &QPushButton::clicked, this,
            [this] { move_items(district_list_, chosen_list_, false); });
    connect(choose_all_button_, &QPushButton::clicked, this,
            [this] { move_items(district_list_, chosen_list_, true); });
    connect(remove_button_, &QPushButton::clicked, this,
            [this] { move_items(chosen_list_, district_list_, false); });
    connect(remove_all_button_, &QPushButton::clicked, this,
            [this] { move_items(chosen_list_, district_list_, true); });
    connect(ok_button, &QPushButton::clicked, this, [this] { finish(true); });
    connect(cancel_button, &QPushButton::clicked, this, [this] { finish(false); });

    // The districts start split between the offered and the chosen list, according to the current
    // hits and the search's existing refinement.
    const DistrictLists lists = district_lists(app_.hotel.hits, app_.hotel.search);
    fill(district_list_, lists.offered);
    fill(chosen_list_, lists.chosen);
    // The buttons are set once by hand, because filling the lists selects nothing and so sends no
    // selection signal.
    update_buttons();

    lifecycle_->watch();
    lifecycle_->place();
}

void DistrictFilterWindow::choose_districts(const std::vector<int>& rows) {
    // In MultiSelection mode each row is added to any existing selection; the click then moves
    // every selected row at once.
    for (const int row : rows) district_list_->item(row)->setSelected(true);
    choose_button_->click();
}

void DistrictFilterWindow::move_items(QListWidget* from, QListWidget* to, bool all) {
    std::vector<int> rows;
    // The rows are collected in ascending order, either every row or only the selected ones.
    for (int row = 0; row < from->count(); ++row)
        if (all || from->item(row)->isSelected()) rows.push_back(row);
    // Taken from the bottom up so the rows still to take keep their numbers; added in list order.
    std::vector<QListWidgetItem*> moved;
    // Taking from the back and inserting at the front keeps the list order. Example: rows 1 and 3:
    // row 3 is taken first, then row 1, giving [1, 3].
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        moved.insert(moved.begin(), from->takeItem(*row));
    // Moved items are appended after what the destination already holds.
    for (QListWidgetItem* item : moved) to->addItem(item);
    // Moving everything leaves nothing chosen on either side.
    if (all) to->clearSelection();
    // Both lists changed their counts, so all four move buttons are recomputed.
    update_buttons();
}

void DistrictFilterWindow::update_buttons() {
    // Removing selected items does not always tell the selection's listeners.
    choose_button_->setEnabled(!district_list_->selectedItems().isEmpty());
    remove_button_->setEnabled(!chosen_list_->selectedItems().isEmpty());
    // The move-all buttons depend only on whether their source list has any items.
    choose_all_button_->setEnabled(district_list_->count() > 0);
    remove_all_button_->setEnabled(chosen_list_->count() > 0);
}

// Escape through QDialog and ｷｬﾝｾﾙ end without a change, but the lifecycle's Escape passes true.
void DistrictFilterWindow::reject() { finish(false); }

void DistrictFilterWindow::finish(bool accepted) {
    if (!lifecycle_->end_once()) return;
    if (accepted) {
        // The chosen districts are collected in their displayed order, as text.
        std::vector<std::string> chosen;
        for (int row = 0; row < chosen_list_->count(); ++row)
            chosen.push_back(ss(chosen_list_->item(row)->text()));
        // Only an accepted ending changes the search; a cancel leaves its refinement as it was.
        set_district_refinement(app_.hotel.search, chosen);
    }
    QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected);
    // The listener learns whether the refinement changed after the dialog has finished.
    emit finished_refining(accepted);
}

}  // namespace quorvel
