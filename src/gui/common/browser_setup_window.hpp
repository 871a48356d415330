// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

#include <QDialog>

#include "platform/browser_detect.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvel {

struct AppState;
struct Services;
class WindowLifecycle;
class BrowserSearch;

// The browser set-up window: the user picks a browser family (or none) and the program searches
// the file system for its program file.
class BrowserSetupWindow final : public QDialog {
    Q_OBJECT
  public:
    BrowserSetupWindow(AppState& app, Services& services, QWidget* parent = nullptr);
    ~BrowserSetupWindow() override;

    // Chooses the Chromium or the Firefox family, as a click on its button does.
    void choose_family(BrowserKind family);

    void reject() override;  // Escape and the window's close button end it like 終了

  private:
    void build();
    void set_title_and_position();
    void choice_clicked(int option);
    void no_browser_chosen();
    void search_for_browser();
    // Says that the chosen family was found nowhere and lets the user choose again.
    void not_found(int option);
    void show_file(const std::filesystem::path& file);
    void finish();

    AppState& app_;
    Services& services_;
    BrowserSearch* search_ = nullptr;  // while a search runs
    qint64 last_repaint_ms_ = -1000;
    WindowLifecycle* lifecycle_;

    QLabel* instructions_ = nullptr;     // instructions, two lines
    QLabel* searching_label_ = nullptr;  // "検索中..." while searching
    QRadioButton* chromium_choice_ = nullptr;
    QRadioButton* firefox_choice_ = nullptr;
    QRadioButton* no_browser_choice_ = nullptr;
    QLineEdit* current_file_ = nullptr;  // the file being looked at
    QPushButton* close_button_ = nullptr;
    QPushButton* search_button_ = nullptr;
};

}  // namespace quorvel
