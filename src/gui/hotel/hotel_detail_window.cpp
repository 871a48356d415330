// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hotel/hotel_detail_window.hpp"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/text.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/services.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/hotel/hotel_loading.hpp"
#include "gui/hotel/hotel_pages.hpp"
#include "hotel/hotel_search.hpp"

namespace quorvel {

namespace {

constexpr const char* object_name = "hotel_detail_window";
constexpr WindowId settings_key = WindowId::hotel_detail;
// The seven labels pair by index with the seven values that build() reads: address, name, phone,
// rooms, access, price, note. Both arrays must keep the same length and order.
constexpr std::array<const char*, 7> labels = {"住所　　　：", "ホテル名　：", "電話番号　：", "部屋数　　：",
                                               "交通　　　：", "料金　　　：", "備考　　　："};

}  // namespace

// hotel is an index into the HotelData tables, and build() reads those tables at once, so
// app.hotel.data must be set and must hold that index. The lifecycle's end callback goes through
// end_window, like the 終了 button.
HotelDetailWindow::HotelDetailWindow(AppState& app, Services& services, QWidget* parent, int hotel)
    : QWidget(parent, Qt::Window),
      app_(app),
      services_(services),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { end_window(); })),
      hotel_(hotel) {
    setObjectName(object_name);
    // With WA_DeleteOnClose, the close() in end_window also deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs(hotel_caption));
    build();
    // Placement comes after build(), which sets the fixed 500 by 352 size.
    lifecycle_->place();
}

HotelDetailWindow::~HotelDetailWindow() = default;

void HotelDetailWindow::build() {
    setFixedSize(500, 352);
    auto* frame = new QGroupBox(QStringLiteral("ホテル情報"), this);
    frame->setObjectName("frame");
    frame->setGeometry(8, 6, 484, 296);
    // k is the hotel number used as a table index. The values are copied into the fields once, so
    // the fields keep the data as it was when the window opened.
    const HotelData& d = *app_.hotel.data;
    const auto k = static_cast<std::size_t>(hotel_);
    const std::array<std::string, 7> values = {d.hotel_address[k], d.hotel_name[k],
                                               d.hotel_tel[k],     d.hotel_rooms[k],
                                               d.hotel_access[k],  yen_for_display(d.hotel_price[k]),
                                               d.hotel_note[k]};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The rows start at 24 and are 32 pixels apart. The seventh field (i = 6) sits at 24 + 192
        // = 216, above the check boxes at 254.
        const int y = 24 + static_cast<int>(i) * 32;
        auto* label = new QLabel(qs(labels[i]), frame);
        label->setGeometry(12, y, 100, 26);
        auto* f = new QLineEdit(qs(values[i]), frame);
        // The names field_1 to field_7 follow the label order, counting from 1.
        f->setObjectName(QStringLiteral("field_%1").arg(i + 1));
        f->setGeometry(112, y, 360, 26);
        f->setReadOnly(true);
        // setText leaves a QLineEdit's cursor at the end, so this shows the start of a long value
        // instead of its tail.
        f->setCursorPosition(0);
    }
    const std::string& query = d.hotel_reservation_query[k];
    madoguchi_box_ = new QCheckBox(QStringLiteral("旅の窓口予約可"), frame);
    madoguchi_box_->setObjectName("madoguchi_box");
    madoguchi_box_->setGeometry(12, 254, 150, 26);
    // Any nonzero site code checks this box; zero leaves it clear.
    madoguchi_box_->setChecked(d.hotel_site_code[k] != 0);
    best_reserve_box_ = new QCheckBox(QStringLiteral("ベストリザーブ予約可"), frame);
    best_reserve_box_->setObjectName("best_reserve_box");
    best_reserve_box_->setGeometry(166, 254, 180, 26);
    // A home page that holds the query already is that page: it opens once, as the home page. One
    // that cannot be opened opens nothing, so the reservation page is still offered.
    best_reserve_box_->setChecked(
        !query.empty() && !(has_home_page(d, hotel_) && d.hotel_url[k].find(query) != std::string::npos));
    home_page_box_ = new QCheckBox(QStringLiteral("ホームページ"), frame);
    home_page_box_->setObjectName("home_page_box");
    home_page_box_->setGeometry(350, 254, 120, 26);
    // This box is checked exactly when has_home_page finds a page for the hotel.
    home_page_box_->setChecked(has_home_page(d, hotel_));

    QPushButton* info_button = command_button(this, "info_button", "ホテル情報", {176, 314, 100, 30});
    QPushButton* reserve_button = command_button(this, "reserve_button", "ホテル予約", {284, 314, 100, 30});
    QPushButton* end_button = command_button(this, "end_button", "終了", {392, 314, 100, 30});
    // hotel_page_buttons decides whether each command can open anything at all. The three boxes
    // only narrow which of the pages open.
    const auto [info, reserve] = hotel_page_buttons(d, hotel_);
    info_button->setEnabled(info);
    reserve_button->setEnabled(reserve);
    connect(info_button, &QPushButton::clicked, this, [this] { open_pages(false); });
    connect(reserve_button, &QPushButton::clicked, this, [this] { open_pages(true); });
    connect(end_button, &QPushButton::clicked, this, &HotelDetailWindow::end_window);
    lifecycle_->watch();
}

// Nothing opens unless reservation_notice returns true. The three address slots follow the box
// order: madoguchi_box_, best_reserve_box_, home_page_box_.
void HotelDetailWindow::open_pages(bool reserve) {
    if (!reservation_notice(app_, services_)) return;
    auto addresses = hotel_page_addresses(*app_.hotel.data, hotel_,
                                          reserve ? HotelPage::reserve : HotelPage::info, hotel_hosts(app_));
    // The user may clear a box to skip its page.
    if (!madoguchi_box_->isChecked()) addresses[0].clear();
    if (!best_reserve_box_->isChecked()) addresses[1].clear();
    if (!home_page_box_->isChecked()) addresses[2].clear();
    open_hotel_pages(app_, services_, addresses);
}

void HotelDetailWindow::end_window() {
    // close() runs only when end_once() returns true. Repeated end requests from the button, the
    // lifecycle or the list window therefore do not close it again.
    if (lifecycle_->end_once()) close();
}

}  // namespace quorvel
