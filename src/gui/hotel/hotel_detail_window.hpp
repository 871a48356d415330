// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QCheckBox;

namespace quorvel {

struct AppState;
struct Services;
class WindowLifecycle;

// Every field of one hotel of the list, and its pages: each of the three boxes says whether its
// page opens. It deletes itself when it closes.
class HotelDetailWindow final : public QWidget {
    Q_OBJECT
  public:
    HotelDetailWindow(AppState& app, Services& services, QWidget* parent, int hotel);
    ~HotelDetailWindow() override;
    HotelDetailWindow(const HotelDetailWindow&) = delete;
    HotelDetailWindow& operator=(const HotelDetailWindow&) = delete;

    int hotel() const { return hotel_; }
    void end_window();

  private:
    void build();
    void open_pages(bool reserve);

    AppState& app_;
    Services& services_;
    WindowLifecycle* lifecycle_;
    int hotel_;

    QCheckBox* madoguchi_box_ = nullptr;     // 旅の窓口予約可
    QCheckBox* best_reserve_box_ = nullptr;  // ベストリザーブ予約可
    QCheckBox* home_page_box_ = nullptr;     // ホームページ
};

}  // namespace quorvel
