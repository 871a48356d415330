// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorvel {

struct AppState;
struct Services;
class WindowLifecycle;

// The settings dialog: result order, hotel limit and detail window, and the browser's re-registration.
class SettingsDialog final : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(AppState& app, Services& services, QWidget* parent = nullptr);

    // Turns to the page of the browser's registration, as a click on its tab does.
    void show_browser_page();

    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void set_title_and_position();
    void option_chosen();
    void check_hotel_limit();
    void reregister_browser();
    void finish();

    AppState& app_;
    Services& services_;
    WindowLifecycle* lifecycle_;

    QTabWidget* tabs_ = nullptr;
    QRadioButton* order_by_departure_ = nullptr;
    QRadioButton* order_by_arrival_ = nullptr;
    QRadioButton* order_by_duration_ = nullptr;
    QRadioButton* order_by_fare_ = nullptr;
    QRadioButton* show_hotel_details_ = nullptr;
    QRadioButton* hide_hotel_details_ = nullptr;
    QLineEdit* hotel_limit_ = nullptr;  // ホテル上限件数
    QPushButton* close_button_ = nullptr;
};

}  // namespace quorvel
