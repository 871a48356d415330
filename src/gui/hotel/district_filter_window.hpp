// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QDialog>

class QListWidget;
class QPushButton;

namespace quorvel {

struct AppState;
class WindowLifecycle;

// The district refinement of the hotel list: from the districts of the last search the user moves
// some into the chosen list. 了解 stores them as the refinement of the hotel search state (none
// chosen: no refinement); ｷｬﾝｾﾙ leaves it as it was. Either way finished() asks for the list again.
// Modeless; it deletes itself when it closes.
class DistrictFilterWindow final : public QDialog {
    Q_OBJECT
  public:
    DistrictFilterWindow(AppState& app, QWidget* parent);
    ~DistrictFilterWindow() override;
    DistrictFilterWindow(const DistrictFilterWindow&) = delete;
    DistrictFilterWindow& operator=(const DistrictFilterWindow&) = delete;

    // Moves the districts on these rows (from 0) of ホテル地区名 to 選択地区名, as selecting them
    // and pressing 選択> do.
    void choose_districts(const std::vector<int>& rows);

    void reject() override;  // ｷｬﾝｾﾙ and the close button

  signals:
    void finished_refining(bool accepted);

  private:
    void build();
    void move_items(QListWidget* from, QListWidget* to, bool all);
    void update_buttons();
    void finish(bool accepted);

    AppState& app_;
    WindowLifecycle* lifecycle_;

    QListWidget* district_list_ = nullptr;  // ホテル地区名: not chosen
    QListWidget* chosen_list_ = nullptr;    // 選択地区名
    QPushButton* choose_button_ = nullptr;
    QPushButton* choose_all_button_ = nullptr;
    QPushButton* remove_button_ = nullptr;
    QPushButton* remove_all_button_ = nullptr;
};

}  // namespace quorvel
