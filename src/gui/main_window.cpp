// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main_window.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "common/day_number.hpp"
#include "common/system_reason.hpp"
#include "fares/month_fares.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/browser_use.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/services.hpp"
#include "gui/common/window_lifecycle.hpp"
#include "gui/pickers/airport_picker.hpp"
#include "gui/pickers/calendar_window.hpp"
#include "gui/search/result_window.hpp"
#include "gui/settings_dialog.hpp"
#include "gui/version_window.hpp"
#include "platform/paths.hpp"

namespace quorvel {

namespace {

// The key under which the window's placement is kept in the settings.
constexpr WindowId settings_key = WindowId::main;
// Every label, option and text field on the form is this high.
constexpr int field_height = 22;

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect r) {
    auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
    f->setObjectName(name);
    f->setGeometry(r);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, field_height);
    return l;
}

QRadioButton* option(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
    auto* o = new QRadioButton(QString::fromUtf8(caption), parent);
    o->setObjectName(name);
    // The width is capped at the caption's size hint, so the clickable area ends at the text.
    // Example: w 136 with a 120 px hint gives 120.
    o->setGeometry(x, y, std::min(w, o->sizeHint().width()), field_height);
    return o;
}

QLineEdit* make_field(QWidget* parent, const QString& name, int x, int y, int w,
                      Qt::Alignment alignment = Qt::AlignLeft) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setGeometry(x, y, w, field_height);
    // Left is QLineEdit's default, so alignment is set only for the right-aligned number fields.
    if (alignment != Qt::AlignLeft) t->setAlignment(alignment);
    return t;
}

// The fields Enter walks, in its order.
constexpr Field text_fields[] = {
    Field::from_airport,
    Field::departure_from_hour,
    Field::departure_from_minute,
    Field::departure_to_hour,
    Field::departure_to_minute,
    Field::to_airport,
    Field::arrival_from_hour,
    Field::arrival_from_minute,
    Field::arrival_to_hour,
    Field::arrival_to_minute,
    Field::max_wait,
    Field::travel_year,
    Field::travel_month,
    Field::travel_day,
};

// Every command button is 120×32 at the given position.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int y) {
    return command_button(parent, name, caption, QRect(x, y, 120, 32));
}

}  // namespace

// The widgets come first, then the menus and their connections; enabled states follow the hooks,
// and the form is filled last because filling fixes the size and placement. The lifecycle's end
// callback is end_program, so its close path ends the whole program.
MainWindow::MainWindow(AppState& app, Services& services, MainWindowHooks hooks, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      services_(services),
      hooks_(std::move(hooks)),
      lifecycle_(
          new WindowLifecycle(*this, app.settings, settings_key, &services.help, [this] { end_program(); })) {
    setObjectName("main_window");
    build_form();
    build_menus();
    connect_menus();
    lifecycle_->watch();
    update_enabled();
    fill_form_from_last_search();
}

MainWindow::~MainWindow() = default;

void MainWindow::build_form() {
    auto* central = new QWidget(this);
    central->setObjectName("central");
    setCentralWidget(central);

    // One function builds both sides, departure at x 8 and arrival at x 294, with mirrored object
    // names.
    auto* search_frame = frame(central, "search_frame", "航空機の検索", {8, 6, 584, 330});
    build_route_side(search_frame, 8, true);
    build_route_side(search_frame, 294, false);
    build_connection_conditions(search_frame);
    build_travel_date(search_frame);

    // Read-only and unfocusable: only show_form writes it, from the checks' messages.
    message_line_ = make_field(central, "message_line", 8, 344, 584);
    message_line_->setReadOnly(true);
    message_line_->setFocusPolicy(Qt::NoFocus);

    search_button_ = button(central, "search_button", "検索開始", 8, 378);
    seat_enquiry_button_ = button(central, "seat_enquiry_button", "空席照会", 136, 378);
    calendar_button_ = button(central, "calendar_button", "ｶﾚﾝﾀﾞｰ", 264, 378);
    quit_button_ = button(central, "quit_button", "終了", 472, 378);

    // In the order of Field.
    fields_ = {
        from_airport_, departure_.from_hour, departure_.from_minute, departure_.to_hour, departure_.to_minute,
        to_airport_,   arrival_.from_hour,   arrival_.from_minute,   arrival_.to_hour,   arrival_.to_minute,
        max_wait_,     travel_year_,         travel_month_,          travel_day_};
    // fields_ must be filled before this loop, because field() indexes it by Field. Each of the 14
    // text fields gets the window's filter for Enter, focus and double-click.
    for (Field f : text_fields) field(f)->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{connections_none_, connections_one_, connections_two_,
                                                      first_per_flight_, all_per_flight_, search_button_,
                                                      quit_button_, calendar_button_, seat_enquiry_button_})
        w->installEventFilter(this);
    set_focus_order();

    connect(search_button_, &QPushButton::clicked, this, &MainWindow::start_search);
    connect(quit_button_, &QPushButton::clicked, this, &MainWindow::end_program);
    connect(calendar_button_, &QPushButton::clicked, this, &MainWindow::open_calendar);
    connect(seat_enquiry_button_, &QPushButton::clicked, this, &MainWindow::start_seat_enquiry);

    // fill_form_from_last_search later fits the window around this fixed size.
    central->setFixedSize(600, 420);
}

// Departure or arrival: an airport and a time window "hh 時 mm 分 ～ hh 時 mm 分".
QGroupBox* MainWindow::build_route_side(QWidget* parent, int x, bool departure_side) {
    // The prefix of every object name on this side, e.g. "arrival_to_minute".
    const QString side = departure_side ? QStringLiteral("departure") : QStringLiteral("arrival");
    QGroupBox* f = frame(parent, departure_side ? "departure_frame" : "arrival_frame",
                         departure_side ? "出発条件" : "到着条件", {x, 20, 282, 96});
    label(f, departure_side ? "departure_airport_label" : "arrival_airport_label",
          departure_side ? "出発地" : "到着地", 10, 26, 64);
    QLineEdit* airport = make_field(f, side + "_airport", 78, 26, 186);
    (departure_side ? from_airport_ : to_airport_) = airport;
    label(f, departure_side ? "departure_time_label" : "arrival_time_label",
          departure_side ? "出発時刻" : "到着時刻", 10, 58, 64);
    // The loop fills the chosen side's four members through these pointers.
    TimeWindowFields& window = departure_side ? departure_ : arrival_;
    QLineEdit** parts[] = {&window.from_hour, &window.from_minute, &window.to_hour, &window.to_minute};
    const char* part_names[] = {"_from_hour", "_from_minute", "_to_hour", "_to_minute"};
    int px = 78;
    // Each field is 28 px wide, with its unit 30 px to the right, and the next field starts 46 px
    // on. After the second field the dash adds 14 px: the fields sit at 78, 124, 184 and 230, with
    // the dash at 168.
    for (int i = 0; i < 4; ++i) {
        const QString name = side + QString::fromUtf8(part_names[i]);
        *parts[i] = make_field(f, name, px, 58, 28, Qt::AlignRight);
        // Even parts are hours (時) and odd parts minutes (分).
        label(f, qPrintable(name + "_unit"), i % 2 == 0 ? "時" : "分", px + 30, 58, 14);
        px += 46;
        if (i == 1) {
            label(f, qPrintable(side + "_window_dash"), "～", px - 2, 58, 14);
            px += 14;
        }
    }
    return f;
}

void MainWindow::build_connection_conditions(QWidget* parent) {
    auto* connection_frame = frame(parent, "connection_frame", "乗り継ぎ条件", {10, 124, 564, 120});
    label(connection_frame, "max_wait_label", "乗り継ぎ待ち合わせ時間", 12, 26, 150);
    max_wait_ = make_field(connection_frame, "max_wait", 166, 26, 44, Qt::AlignRight);
    label(connection_frame, "max_wait_unit", "分以内", 216, 26, 60);
    auto* count_frame = frame(connection_frame, "connections_frame", "乗り継ぎ回数", {12, 56, 266, 54});
    // Qt makes radio buttons exclusive per parent widget, so the count options and the combination
    // options form two separate groups.
    connections_none_ = option(count_frame, "connections_none", "なし（直行便のみ）", 10, 24, 136);
    connections_one_ = option(count_frame, "connections_one", "１回", 150, 24, 52);
    connections_two_ = option(count_frame, "connections_two", "２回", 206, 24, 52);
    auto* combination_frame =
        frame(connection_frame, "combination_frame", "組み合わせ条件", {286, 56, 266, 54});
    first_per_flight_ = option(combination_frame, "first_per_flight", "１便あたり１件", 10, 24, 120);
    all_per_flight_ = option(combination_frame, "all_per_flight", "１便あたり全件", 136, 24, 120);
}

void MainWindow::build_travel_date(QWidget* parent) {
    auto* date_frame = frame(parent, "travel_date_frame", "搭乗予定日", {10, 252, 564, 62});
    label(date_frame, "travel_date_label", "搭乗予定日", 12, 26, 70);
    QLineEdit** parts[] = {&travel_year_, &travel_month_, &travel_day_};
    const char* names[] = {"travel_year", "travel_month", "travel_day"};
    // Each unit label sits 3 px past its field: 年 at 135, 月 at 185, 日 at 237.
    const int x[] = {86, 152, 204};
    const int w[] = {46, 30, 30};
    const char* units[] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        *parts[i] = make_field(date_frame, QString::fromUtf8(names[i]), x[i], 26, w[i], Qt::AlignRight);
        label(date_frame, qPrintable(QString::fromUtf8(names[i]) + "_unit"), units[i], x[i] + w[i] + 3, 26,
              16);
    }
    // Empty until a date is shown; set after each accepted date.
    travel_weekday_ = label(date_frame, "travel_weekday", "", 256, 26, 60);
}

// The focus runs through the form in the order Enter moves it, the date first.
void MainWindow::set_focus_order() {
    // The chain starts at the year, then runs through the airports, times, wait, options and
    // buttons.
    QWidget* prev = travel_year_;
    for (QWidget* w : std::initializer_list<QWidget*>{travel_month_,
                                                      travel_day_,
                                                      from_airport_,
                                                      departure_.from_hour,
                                                      departure_.from_minute,
                                                      departure_.to_hour,
                                                      departure_.to_minute,
                                                      to_airport_,
                                                      arrival_.from_hour,
                                                      arrival_.from_minute,
                                                      arrival_.to_hour,
                                                      arrival_.to_minute,
                                                      max_wait_,
                                                      connections_none_,
                                                      connections_one_,
                                                      connections_two_,
                                                      first_per_flight_,
                                                      all_per_flight_,
                                                      search_button_,
                                                      seat_enquiry_button_,
                                                      calendar_button_,
                                                      quit_button_}) {
        // Each call puts w right after prev, so chaining the pairs builds the whole order.
        setTabOrder(prev, w);
        prev = w;
    }
}

// search_button is the one Field with no line, and null comes back for it. Any other value indexes
// fields_, which holds the 14 lines in enum order.
QLineEdit* MainWindow::field(Field f) const {
    return f == Field::search_button ? nullptr : fields_[static_cast<std::size_t>(f)];
}

// The synthetic Return passes through this window's filter, so the name gets the same check as
// typing it and pressing Enter.
void MainWindow::enter_departure_airport(const QString& name) {
    from_airport_->setText(name);
    from_airport_->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(from_airport_, &enter);
}

// Sets the text only, with no check and no focus change.
void MainWindow::set_airports(const QString& from, const QString& to) {
    from_airport_->setText(from);
    to_airport_->setText(to);
}

void MainWindow::build_menus() {
    QMenuBar* bar = menuBar();
    const auto menu = [](QWidget* parent, const char* name, const char* text) {
        auto* m = new QMenu(quorvel::caption(text), parent);
        m->setObjectName(name);
        return m;
    };
    const auto item = [](QMenu* m, const char* name, const char* text) {
        QAction* a = m->addAction(quorvel::caption(text));
        a->setObjectName(name);
        return a;
    };
    const auto separator = [](QMenu* m) { m->addSeparator(); };

    file_menu_ = menu(bar, "file_menu", "ﾌｧｲﾙ(&F&ﾊ)");
    quit_action_ = item(file_menu_, "quit_action", "ｹﾙﾊﾞ国内線時刻表の終了(&C&ｿ)");
    enquiry_menu_ = menu(bar, "enquiry_menu", "照会(&I&ﾆ)");
    seat_enquiry_action_ = item(enquiry_menu_, "seat_enquiry_action", "空席照会(&K&ﾉ)");
    separator(enquiry_menu_);
    vacancy_enquiry_action_ = item(enquiry_menu_, "vacancy_enquiry_action", "ﾎﾃﾙの空き室照会(&A&ﾁ)");
    edit_menu_ = menu(bar, "edit_menu", "編集(&E&ｲ)");
    settings_action_ = item(edit_menu_, "settings_action", "動作環境の設定(&D&ﾚ)");
    separator(edit_menu_);
    hotel_registry_action_ = item(edit_menu_, "hotel_registry_action", "ホテル情報の登録･修正(&H&ｸ)");
    view_menu_ = menu(bar, "view_menu", "表示(&V&ﾋ)");
    calendar_action_ = item(view_menu_, "calendar_action", "ｶﾚﾝﾀﾞｰ表示(&C&ｿ)");
    separator(view_menu_);
    hotel_search_action_ = item(view_menu_, "hotel_search_action", "ﾎﾃﾙの検索(&H&ｸ)");
    help_menu_ = menu(bar, "help_menu", "ﾍﾙﾌﾟ(&H&ｸ)");
    help_topics_action_ = item(help_menu_, "help_topics_action", "ﾄﾋﾟｯｸの検索(&H&ｸ)");
    separator(help_menu_);
    // A child menu of Help, added as its submenu.
    web_pages_menu_ = menu(help_menu_, "web_pages_menu", "ｹﾙﾊﾞ時刻表 Web ﾍﾟｰｼﾞ(&W&ﾃ)");
    help_menu_->addMenu(web_pages_menu_);
    home_page_action_ = item(web_pages_menu_, "home_page_action", "ﾎｰﾑﾍﾟｰｼﾞ");
    timetable_page_action_ = item(web_pages_menu_, "timetable_page_action", "国内線時刻表");
    shinkansen_page_action_ = item(web_pages_menu_, "shinkansen_page_action", "新幹線時刻表");
    business_hotels_page_action_ = item(web_pages_menu_, "business_hotels_page_action", "出張者向けﾎﾃﾙ情報");
    separator(web_pages_menu_);
    download_page_action_ = item(web_pages_menu_, "download_page_action", "ﾀﾞｳﾝﾛｰﾄﾞ");
    separator(help_menu_);
    about_action_ = item(help_menu_, "about_action", "ﾊﾞｰｼﾞｮﾝ情報(&A&ﾁ)");
    // The menus reach the bar in this order once all of them are built.
    for (QMenu* m : {file_menu_, enquiry_menu_, edit_menu_, view_menu_, help_menu_}) bar->addMenu(m);
}

void MainWindow::connect_menus() {
    connect(quit_action_, &QAction::triggered, this, &MainWindow::end_program);
    connect(seat_enquiry_action_, &QAction::triggered, this, &MainWindow::start_seat_enquiry);
    // The vacancy and search windows need the browser; the registry does not.
    connect(vacancy_enquiry_action_, &QAction::triggered, this,
            [this] { open_hotel(hooks_.open_hotel_vacancy, true); });
    connect(settings_action_, &QAction::triggered, this, [this] {
        // Modal and on the stack, so the dialog is destroyed once exec returns.
        SettingsDialog dialog(app_, services_, this);
        dialog.exec();
    });
    connect(hotel_registry_action_, &QAction::triggered, this,
            [this] { open_hotel(hooks_.open_hotel_registry, false); });
    connect(calendar_action_, &QAction::triggered, this, &MainWindow::open_calendar);
    connect(hotel_search_action_, &QAction::triggered, this,
            [this] { open_hotel(hooks_.open_hotel_search, true); });
    connect(help_topics_action_, &QAction::triggered, this, [this] { services_.help.show_index(); });
    // F1 asks for help in every desktop program; here it opens the index as the menu does.
    help_topics_action_->setShortcut(QKeySequence::HelpContents);
    // The position in this array becomes the Site value, so it must follow Site's order 0..4.
    QAction* pages[] = {home_page_action_, timetable_page_action_, shinkansen_page_action_,
                        business_hotels_page_action_, download_page_action_};
    for (int i = 0; i < 5; ++i)
        connect(pages[i], &QAction::triggered, this, [this, i] { open_web_page(static_cast<Site>(i)); });
    connect(about_action_, &QAction::triggered, this, [this] {
        VersionWindow version(app_, this);
        version.exec();
    });
}

void MainWindow::set_hooks(MainWindowHooks hooks) {
    // The hotel actions are enabled again to match the new hooks.
    hooks_ = std::move(hooks);
    update_enabled();
}

// A search rewrites the timetable for its date and a seat enquiry replaces the pages in tmp: neither
// may start while a list that reads them is open or a search runs.
bool MainWindow::search_possible() const { return !result_window_open_ && !app_.search_running; }

void MainWindow::update_enabled() {
    const bool possible = search_possible();
    search_button_->setEnabled(possible);
    seat_enquiry_button_->setEnabled(possible);
    seat_enquiry_action_->setEnabled(possible);
    // A hotel action is enabled only while its hook is set.
    vacancy_enquiry_action_->setEnabled(static_cast<bool>(hooks_.open_hotel_vacancy));
    hotel_registry_action_->setEnabled(static_cast<bool>(hooks_.open_hotel_registry));
    hotel_search_action_->setEnabled(static_cast<bool>(hooks_.open_hotel_search));
}

void MainWindow::open_airport_picker(AirportField field) {
    AirportPicker* picker = AirportPicker::open(app_, *this, field);
    // If open hands back a picker that is already connected, UniqueConnection keeps a single link,
    // so each choice calls airport_chosen once.
    connect(picker, &AirportPicker::airport_chosen, this, &MainWindow::airport_chosen, Qt::UniqueConnection);
}

void MainWindow::airport_chosen(AirportField field, const QString& name) {
    const bool arrival_side = field == AirportField::arrival;
    // Focus goes to that side's from-hour, the field Enter would reach next.
    QLineEdit* next = arrival_side ? arrival_.from_hour : departure_.from_hour;
    (arrival_side ? to_airport_ : from_airport_)->setText(name);
    message_line_->clear();  // the pick settles what the message line complained of
    // Brings the main window back in front of the picker so the focus change takes effect.
    activateWindow();
    next->setFocus();
}

void MainWindow::open_calendar() {
    // With two airports and conditions the form accepts, the days show their lowest fares.
    CalendarWindow* calendar =
        CalendarWindow::open(app_, *this, month_fare_form(read_form(), app_.cond, check_settings()));
    // UniqueConnection for the same reason as the airport picker.
    connect(calendar, &CalendarWindow::date_chosen, this, &MainWindow::travel_date_chosen,
            Qt::UniqueConnection);
}

void MainWindow::travel_date_chosen(const QString& year, const QString& month, const QString& day,
                                    const QString& weekday) {
    // The date is written unchecked; it is checked at Enter on the day or at the search.
    travel_year_->setText(year);
    travel_month_->setText(month);
    travel_day_->setText(day);
    travel_weekday_->setText(weekday);
    // Back to the form, to go on with the search.
    activateWindow();
}

void MainWindow::fill_form_from_last_search() {
    setWindowTitle(qs(app_.identity.app_title));
    // cond must hold the stored conditions before the form is built from them.
    conditions_from_settings(app_.settings, app_.cond);
    app_.cond.travel_date = 0;  // the travel date is never remembered: every run starts with today
    const SearchForm form = initial_search_form(app_.cond, app_.today);
    show_form(form);
    // show_form does not touch the weekday label, so it is set here.
    travel_weekday_->setText(qs(format_weekday_paren(app_.cond.travel_date)));
    // The size is fixed to the content before the lifecycle places the window.
    adjustSize();
    setFixedSize(sizeHint());
    lifecycle_->place();
}

SearchForm MainWindow::read_form() const {
    SearchForm form;
    // The message line is read too, because the checks may keep or replace it.
    for (Field f : text_fields) form.text(f) = ss(field(f)->text());
    form.message = ss(message_line_->text());
    // With neither 1回 nor 2回 checked, the count is none.
    form.connections = connections_two_->isChecked()   ? Connections::two
                       : connections_one_->isChecked() ? Connections::one
                                                       : Connections::none;
    form.one_per_flight = first_per_flight_->isChecked();
    return form;
}

// Writes back what the checks corrected; a line is set only when its text differs, so unchanged
// fields keep their cursor and selection.
void MainWindow::show_form(const SearchForm& form) {
    const auto show = [](QLineEdit* line, const std::string& text) {
        const QString t = qs(text);
        if (line->text() != t) line->setText(t);
    };
    for (Field f : text_fields) show(field(f), form.text(f));
    show(message_line_, form.message);
    (form.connections == Connections::two   ? connections_two_
     : form.connections == Connections::one ? connections_one_
                                            : connections_none_)
        ->setChecked(true);
    (form.one_per_flight ? first_per_flight_ : all_per_flight_)->setChecked(true);
}

CheckSettings MainWindow::check_settings() const {
    return check_settings_for(app_.settings, app_.timetable.get(), app_.today);
}

void MainWindow::focus_field(Field f) {
    if (f == Field::search_button) {
        // Qt marks the focus only after keys moved it; Enter is such a key.
        search_button_->setFocus(Qt::ShortcutFocusReason);
    } else if (QLineEdit* line = field(f)) {
        // Selecting all lets the next keystrokes replace the value.
        line->setFocus();
        line->selectAll();
    }
}

// The whole form is read, checked for field f, and written back. A rejected airport opens the
// picker instead of moving the focus. An accepted day updates the weekday, and in every other case
// the focus goes to the field r.focus names.
void MainWindow::field_enter(Field f) {
    SearchForm form = read_form();
    const FieldCheck r = check_field(f, form, app_.cond, check_settings());
    show_form(form);
    if (!r.accepted && (f == Field::from_airport || f == Field::to_airport)) {
        open_airport_picker(f == Field::from_airport ? AirportField::departure : AirportField::arrival);
        return;
    }
    if (f == Field::travel_day && r.accepted)
        travel_weekday_->setText(qs(format_weekday_paren(app_.cond.travel_date)));
    focus_field(r.focus);
}

bool MainWindow::check_search_form() {
    SearchForm form = read_form();
    // Handed to the checker, which may ask the connection question. The help context is stored in
    // app_ and passed with it, and only OK counts as yes.
    const auto confirm = [this] {
        app_.msg_help_context = connection_question_help;
        const Question q{std::string(connection_question_title), std::string(connection_question),
                         MessageIcon::exclamation, MessageButtons::ok_cancel, app_.msg_help_context};
        return services_.boxes.ask(q) == MessageAnswer::ok;
    };
    // The result order is taken from the settings before each check, so a changed setting applies
    // to the next search.
    app_.cond.result_order = result_order_of_digit(app_.settings.result_order);
    const FullCheck r = quorvel::check_search_form(form, app_.cond, check_settings(), confirm);
    show_form(form);
    if (!r.accepted) {
        // After a cancelled question the focus stays where it is.
        if (!r.cancelled) focus_field(r.focus);
        return false;
    }
    travel_weekday_->setText(qs(format_weekday_paren(app_.cond.travel_date)));
    return true;
}

void MainWindow::start_search() {
    // Returns without acting while a result window is open or a search runs.
    if (!search_possible()) return;
    // cond is shared, so a previous seat enquiry's flag must be cleared.
    app_.cond.for_seat_enquiry = false;
    if (!check_search_form()) return;
    open_result_window();
}

void MainWindow::start_seat_enquiry() {
    // The browser requirement is checked before the form.
    if (!search_possible() || !browser_requirement(app_, services_, this)) return;
    app_.cond.for_seat_enquiry = true;
    app_.cond.connection_count = 0;  // a seat enquiry asks about direct flights only
    if (!check_search_form()) return;
    open_result_window();
}

void MainWindow::open_result_window() {
    if (!hooks_.open_results) return;
    // The flag is set before the hook runs, which disables the search commands until
    // result_window_closed clears it.
    result_window_open_ = true;
    update_enabled();
    hooks_.open_results(*this);
}

void MainWindow::attach_result_window(ResultWindow& results) {
    connect(&results, &ResultWindow::closed, this, &MainWindow::result_window_closed);
    connect(&results, &ResultWindow::program_end_requested, this, &MainWindow::end_program);
}

void MainWindow::result_window_closed() {
    // Makes the main window visible again if it was hidden while the results were shown.
    show();
    result_window_open_ = false;
    update_enabled();
}

void MainWindow::open_hotel(const std::function<void(MainWindow&)>& hook, bool needs_browser) {
    if (needs_browser && !browser_requirement(app_, services_, this)) return;
    // A null hook does nothing.
    if (hook) hook(*this);
}

void MainWindow::open_web_page(Site site) {
    if (!browser_requirement(app_, services_, this)) return;
    const auto address = app_.sites.address(site);
    // Without an address a box names the sites file and the key to set, and nothing opens.
    if (!address) {
        services_.boxes.ask({"注意メッセージ",
                             "このページのアドレスが設定されていません。\n" + std::string(sites_file_name) +
                                 " の " + std::string(site_key(site)) + " を設定してください。",
                             MessageIcon::exclamation, MessageButtons::ok, 0});
        return;
    }
    open_in_browser(app_, services_, *address, WindowStyle::maximized);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Null for objects that are not widgets, so none of the comparisons below match them.
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a text field runs field_enter and is consumed, so the QLineEdit never handles
        // it; Enter on other widgets passes on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (Field f : text_fields)
                if (w == field(f)) {
                    field_enter(f);
                    return true;
                }
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The timer has t as its context, so it is dropped if the field is destroyed first.
        if (auto* t = qobject_cast<QLineEdit*>(w))
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
    } else if (event->type() == QEvent::MouseButtonDblClick && (w == from_airport_ || w == to_airport_)) {
        // The double-click is consumed after the picker opens.
        open_airport_picker(w == from_airport_ ? AirportField::departure : AirportField::arrival);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::end_program() {
    // Calling again after the end does nothing.
    if (lifecycle_->ended()) return;
    if (app_.search_running) {
        // The search yields to the event loop; the result window ends the program once it is done.
        app_.end_requested = true;
        return;
    }
    // Marking the end before close() below means closeEvent sees ended() and does not run
    // end_program again.
    lifecycle_->end_once();
    if (hooks_.program_ending) hooks_.program_ending(*this);
    // The run's values are always kept; the next run starts from this run's last search.
    conditions_to_settings(app_.cond, app_.settings);
    // A failed write is printed to stderr and shown in a box; the ending goes on either way.
    if (const Status s = write_settings(app_.ini_file(), app_.settings); !s) {
        // The previous file is still there (the writer replaces it only when the new one is whole).
        std::fprintf(stderr, "quorvel: %s\n", s.error().message.c_str());
        services_.boxes.ask({"エラーメッセージ",
                             "設定ファイルを保存できませんでした。\n" + app_.ini_file().string() + "\n" +
                                 error_reason_text(s.error()),
                             MessageIcon::critical, MessageButtons::ok, 0});
    }
    // tmp holds the seat-enquiry pages; the result of the removal is not checked.
    remove_directory(app_.paths.tmp_dir());
    close();
    // Emitted after the window has closed.
    emit program_ended();
}

bool MainWindow::ended() const { return lifecycle_->ended(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window's close button ends the program the same way as 終了.
    if (!lifecycle_->ended()) end_program();
    event->accept();
}

}  // namespace quorvel
