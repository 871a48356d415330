// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings_dialog.hpp"

#include <algorithm>
#include <cstdint>

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "common/text.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/browser_setup_window.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/services.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "hotel/hotel_data.hpp"

namespace quorvel {

namespace {
// The object name this dialog is given in its constructor.
constexpr const char* object_name = "settings_dialog";
// The key under which WindowLifecycle handles this window, passed together with the settings.
constexpr WindowId settings_key = WindowId::settings;

// Radio buttons made here are auto-exclusive among the buttons sharing the same parent. The four
// order buttons therefore switch each other off, and the two detail buttons form a separate pair.
// Each button takes its natural width and a fixed height of 22.
QRadioButton* option(QWidget* parent, const char* name, const char* caption, int x, int y) {
    auto* o = new QRadioButton(QString::fromUtf8(caption), parent);
    o->setObjectName(name);
    o->setGeometry(x, y, o->sizeHint().width(), 22);
    return o;
}
}  // namespace

// The lifecycle is created first because build() calls watch() on it. build() runs before
// set_title_and_position() because the latter checks buttons and fills the field that build()
// creates.
SettingsDialog::SettingsDialog(AppState& app, Services& services, QWidget* parent)
    : QDialog(parent),
      app_(app),
      services_(services),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { finish(); })) {
    setObjectName(object_name);
    build();
    set_title_and_position();
}

// Every widget is placed at a fixed position inside a fixed 440×300 dialog, so a new control needs
// its own free rectangle.
void SettingsDialog::build() {
    setFixedSize(440, 300);
    auto* frame = new QGroupBox(QStringLiteral("動作環境の登録"), this);
    frame->setObjectName("settings_frame");
    frame->setGeometry(10, 8, 420, 240);

    tabs_ = new QTabWidget(frame);
    tabs_->setObjectName("tabs");
    tabs_->setGeometry(10, 22, 400, 208);

    // The page is created without a parent; addTab reparents it to the tab widget, which then owns
    // it.
    auto* common = new QWidget;
    auto* order = new QGroupBox(QStringLiteral("検索結果の表示順"), common);
    order->setObjectName("result_order_group");
    order->setGeometry(10, 8, 170, 124);
    order_by_departure_ = option(order, "order_by_departure", "出発時刻順", 12, 22);
    order_by_arrival_ = option(order, "order_by_arrival", "到着時刻順", 12, 46);
    order_by_duration_ = option(order, "order_by_duration", "所要時間順", 12, 70);
    order_by_fare_ = option(order, "order_by_fare", "運賃順", 12, 94);

    auto* hotel = new QGroupBox(QStringLiteral("ホテル検索"), common);
    hotel->setObjectName("hotel_frame");
    hotel->setGeometry(190, 8, 196, 164);
    auto* limit = new QLabel(QStringLiteral("ホテル上限件数"), hotel);
    limit->setObjectName("hotel_limit_label");
    limit->setGeometry(12, 24, 100, 22);
    hotel_limit_ = new QLineEdit(hotel);
    hotel_limit_->setObjectName("hotel_limit");
    hotel_limit_->setGeometry(116, 24, 64, 22);
    hotel_limit_->setAlignment(Qt::AlignRight);
    auto* detail = new QGroupBox(QStringLiteral("ホテル詳細表示"), hotel);
    detail->setObjectName("hotel_detail_frame");
    detail->setGeometry(10, 58, 176, 96);
    show_hotel_details_ = option(detail, "show_hotel_details", "表示する", 12, 24);
    hide_hotel_details_ = option(detail, "hide_hotel_details", "表示しない", 12, 54);
    tabs_->addTab(common, QStringLiteral("共通"));

    auto* browser = new QWidget;
    auto* browser_label =
        new QLabel(QStringLiteral("ブラウザ情報を再更新する場合、クリックしてください。"), browser);
    browser_label->setObjectName("browser_label");
    browser_label->setGeometry(14, 24, 370, 22);
    // This button is kept only as a local, because nothing but its connection below refers to it.
    QPushButton* reregister_browser_button =
        command_button(browser, "reregister_browser_button", "ブラウザの再登録", {14, 60, 160, 30});
    tabs_->addTab(browser, QStringLiteral("ブラウザ登録"));

    close_button_ = command_button(this, "close_button", "終了", {330, 258, 100, 30});

    // Any click recomputes both settings from the state of all six buttons, so one slot serves
    // both groups.
    for (QRadioButton* o : {order_by_departure_, order_by_arrival_, order_by_duration_, order_by_fare_,
                            show_hotel_details_, hide_hotel_details_})
        connect(o, &QRadioButton::clicked, this, &SettingsDialog::option_chosen);
    connect(close_button_, &QPushButton::clicked, this, &SettingsDialog::finish);
    connect(reregister_browser_button, &QPushButton::clicked, this, &SettingsDialog::reregister_browser);
    // Return and Enter in the limit field are caught by eventFilter, which checks and stores the
    // limit.
    hotel_limit_->installEventFilter(this);
    lifecycle_->watch();
}

// A stored result_order of 1 checks 出発時刻順, 2 checks 到着時刻順 and 4 checks 運賃順. Any other value, such
// as 3 or 7, checks 所要時間順. A hotel_details_shown of 1 checks 表示する, and any other value checks
// 表示しない.
void SettingsDialog::set_title_and_position() {
    setWindowTitle(qs(app_.identity.app_title));
    const int sel = app_.settings.result_order;
    (sel == 1   ? order_by_departure_
     : sel == 2 ? order_by_arrival_
     : sel == 4 ? order_by_fare_
                : order_by_duration_)
        ->setChecked(true);
    hotel_limit_->setText(QString::number(app_.settings.hotel_limit));
    (app_.settings.hotel_details_shown == 1 ? show_hotel_details_ : hide_hotel_details_)->setChecked(true);
    lifecycle_->place();
}

// Index 1 is the ブラウザ登録 page, because build() adds it as the second tab.
void SettingsDialog::show_browser_page() { tabs_->setCurrentIndex(1); }

// One order button is always checked after set_title_and_position, so the fallback value 3 is
// written only when 所要時間順 is the checked one.
void SettingsDialog::option_chosen() {
    app_.settings.result_order = order_by_departure_->isChecked() ? 1
                                 : order_by_arrival_->isChecked() ? 2
                                 : order_by_fare_->isChecked()    ? 4
                                                                  : 3;
    app_.settings.hotel_details_shown = show_hotel_details_->isChecked() ? 1 : 0;
}

namespace {
// Reads the leading number and clamps it into the int16 range, so 70000 would give 32767. Callers
// first pass the text through hotel_limit_acceptable, which keeps the value within 1..15000.
std::int16_t int16_of(const QString& text) {
    const auto v = leading_number(ss(text));
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}

// The hotel search lists at least one hotel and at most as many as its table holds.
bool hotel_limit_acceptable(const QString& text) {
    // Blanks around the number are trimmed first. Empty text fails, and so do "0" and "15001" by
    // the range check.
    const std::string t = trim(ss(text));
    const std::int64_t v = leading_number(t);
    return !t.empty() && is_all_digits(t) && v >= 1 && v <= hotel_bounds::file_hotels;
}
}  // namespace

// A rejected entry is selected so the next keystroke replaces it, and the stored limit stays as it
// was. An accepted one is stored, and focus moves to the close button.
void SettingsDialog::check_hotel_limit() {
    if (!hotel_limit_acceptable(hotel_limit_->text())) {
        hotel_limit_->selectAll();
        return;
    }
    app_.settings.hotel_limit = int16_of(hotel_limit_->text());
    close_button_->setFocus();
}

// Both the main Return key and the keypad Enter count. Returning true stops the key from going any
// further.
bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == hotel_limit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            check_hotel_limit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::reregister_browser() {
    // The kind starts as never_chosen while the current path is kept, so detection starts from the
    // browser already registered.
    BrowserValues detected{BrowserKind::never_chosen, app_.browser().path};
    detect_default_browser(services_.keys, detected, services_.path_env);
    if (browser_ready(detected)) {
        app_.set_browser(detected);
        return;
    }
    // Nothing recognised: the set-up window searches. The browser registered so far stays until it
    // finds another (or the user says 未使用): a search that finds nothing, or 終了, must not leave
    // the user without the browser that worked.
    BrowserSetupWindow setup(app_, services_, this);
    // exec blocks until the set-up window closes; this dialog stays open behind it.
    setup.exec();
}

// Escape and the title-bar close go through finish, so the hotel limit is saved exactly as the 終了
// button saves it.
void SettingsDialog::reject() { finish(); }

// end_once returns false once the dialog has already ended, so a second route in does nothing. The
// result is Accepted however the dialog was closed.
void SettingsDialog::finish() {
    if (!lifecycle_->end_once()) return;
    // A limit outside what the hotel search can list keeps the limit there was.
    if (hotel_limit_acceptable(hotel_limit_->text()))
        app_.settings.hotel_limit = int16_of(hotel_limit_->text());
    QDialog::done(QDialog::Accepted);
}

}  // namespace quorvel
