// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sample_windows.hpp"

#include <cstdio>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>

#include "app/window_wiring.hpp"
#include "config/program_data.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/browser_setup_window.hpp"
#include "gui/common/progress_window.hpp"
#include "gui/common/qt_services.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/fares/fare_sheet_window.hpp"
#include "gui/hotel/area_picker.hpp"
#include "gui/hotel/district_filter_window.hpp"
#include "gui/hotel/hotel_list_window.hpp"
#include "gui/hotel/hotel_search_window.hpp"
#include "gui/hotel/hotel_windows.hpp"
#include "gui/hotel/user_hotel_edit_window.hpp"
#include "gui/hotel/user_hotel_list_window.hpp"
#include "gui/hotel/vacancy_enquiry_window.hpp"
#include "gui/main_window.hpp"
#include "gui/pickers/airport_picker.hpp"
#include "gui/pickers/calendar_window.hpp"
#include "gui/search/result_window.hpp"
#include "gui/settings_dialog.hpp"
#include "gui/splash_screen.hpp"
#include "gui/version_window.hpp"
#include "hotel/hotel_reader.hpp"

namespace quorvel {

namespace {

// Nothing is asked, launched or printed while pictures are taken.
class Silent final : public MessageBoxes,
                     public BrowserLauncher,
                     public Printer,
                     public FileDialogs,
                     public KeyValueSource {
  public:
    // Every question is answered with cancel.
    MessageAnswer ask(const Question&) override { return MessageAnswer::cancel; }
    bool launch(const std::string&, const std::vector<std::string>&, WindowStyle) override { return true; }
    PrintOutcome print(const PrintJob&) override { return PrintOutcome::cancelled; }
    std::optional<std::filesystem::path> save_file(const SaveQuestion&) override { return std::nullopt; }
    // The output is cleared as well as refused, so callers never read a stale value.
    bool read_value(std::string_view, std::string_view, std::string& v) const override {
        v.clear();
        return false;
    }
};

// Shows a window, lets the visitor look at it and hides it again.
void save(QWidget& w, const WindowVisit& visit, const char* name) {
    // Pending events are processed between showing and visiting, so the window is laid out before
    // the visitor grabs it.
    w.show();
    QApplication::processEvents();
    visit(w, name);
    w.hide();
}

// Every menu of the main window as it opens, its submenus too.
void save_menus(QMainWindow& window, const WindowVisit& visit) {
    window.show();
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        if (menu->objectName().isEmpty()) continue;  // Qt's own, not one of the program's
        // The menu pops up at the window's top-left corner so it is open and laid out for its
        // picture.
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        // Each picture is named "menu_" followed by the menu's object name.
        visit(*menu, ("menu_" + menu->objectName().toStdString()).c_str());
        menu->hide();
    }
    window.hide();
}

// The run's state on the data beside the program; a sample search when the settings hold none.
bool load_sample_state(AppState& app, const std::filesystem::path& app_dir) {
    // Pictures must not touch the settings beside the program: the user files go to a scratch place.
    app.paths = {app_dir, std::filesystem::temp_directory_path() / "quorvel-shots"};
    // "Today" comes from the real clock, so the result searches fourteen days ahead change with
    // the day the pictures are taken.
    app.today = SystemClock().today();
    ProgramData data = load_program_data(app_dir / ini_file_name, app_dir, app.today);
    // Without a timetable the message goes to stderr and false is returned. `visit_sample_windows`
    // then returns false and no picture is taken.
    if (data.timetable_error) {
        std::fprintf(stderr, "quorvel: %s\n", data.timetable_error->message.c_str());
        return false;
    }
    app.settings = std::move(data.settings);
    app.sites = std::move(data.sites);
    app.timetable = std::move(data.timetable);
    // An empty departure airport is taken to mean no saved search. The form then gets Haneda to
    // Fukuoka, departing 07:00-12:00, with a 60-minute wait.
    if (app.settings.from_airport.empty()) {
        app.settings.from_airport = "東京／羽田";
        app.settings.to_airport = "福岡";
        app.settings.departure_from = 700;
        app.settings.departure_to = 1200;
        app.settings.arrival_from = 800;
        app.settings.arrival_to = 2359;
        app.settings.max_wait = 60;
    }
    return true;
}

// The search form, its menus, a refused airport, the airport picker and the calendar.
void shoot_search_form(AppState& app, MainWindow& main_window, const WindowVisit& out) {
    save(main_window, out, "main_window");
    save_menus(main_window, out);
    main_window.show();
    // The picture after this call shows the form's response to a name it refuses.
    main_window.enter_departure_airport(QStringLiteral("東京駅"));
    save(main_window, out, "main_window_message");

    // The refused airport opened the picker; a fresh one shows the remembered region.
    for (auto* open_picker : main_window.findChildren<AirportPicker*>()) open_picker->close();
    // Posted deletions are run now, so the pickers closed above are gone before a new one is
    // opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Flag value 4 is the remembered region the fresh picker opens on.
    app.settings.option_flags[airport_region_flag] = 4;
    auto* picker = AirportPicker::open(app, main_window, AirportField::departure);
    save(*picker, out, "airport_picker");
    picker->choose_region(10);
    picker->select_airport(2);
    save(*picker, out, "airport_picker_all");
    picker->set_field(AirportField::arrival);
    picker->choose_region(8);
    save(*picker, out, "airport_picker_arrival");
    picker->close();

    auto* calendar = CalendarWindow::open(app, main_window);
    save(*calendar, out, "calendar_window");
    calendar->set_months_ahead(13);
    save(*calendar, out, "calendar_window_later");
    calendar->close();

    // With two airports in the form the calendar shows each day's lowest fare; next month is all ahead.
    // The hidden calendar closed above is only deleted: make room for a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_window.set_airports(QStringLiteral("東京／羽田"), QStringLiteral("福岡"));
    main_window.open_calendar();
    // For each calendar, the loop waits until its fares are shown or ten seconds pass, whichever
    // comes first. Only then is the picture taken.
    for (auto* priced : main_window.findChildren<CalendarWindow*>()) {
        QEventLoop filled;
        QObject::connect(priced, &CalendarWindow::month_fares_shown, &filled, &QEventLoop::quit);
        QTimer::singleShot(10000, &filled, &QEventLoop::quit);  // a form the checks refuse shows no fares
        // The signal connection and the timer are both in place before the month changes, and
        // `exec` returns as soon as either one quits the loop.
        priced->set_months_ahead(2);
        filled.exec();
        save(*priced, out, "calendar_window_fares");
        priced->close();
    }
}

// Result lists of searches with two, one and no connections, and fare sheets of their first rows.
void shoot_results(AppState& app, Services& services, MainWindow& main_window, const WindowVisit& out) {
    // Each search overwrites `app.cond`, with the travel date two weeks after today. The new
    // `ResultWindow` is parented to the main window and is not deleted here.
    const auto search = [&](const char* from, const char* to, int connection_count, int st1, int st2) {
        SearchConditions& c = app.cond;
        c.from_airport = from;
        c.to_airport = to;
        c.departure_from = st1;
        c.departure_to = st2;
        c.arrival_from = 600;
        c.arrival_to = 2359;
        c.max_wait = 60;
        c.connection_count = connection_count;
        c.one_result_per_flight = false;
        c.result_order = ResultOrder::duration;
        c.for_seat_enquiry = false;
        c.travel_on(app.today + 14);
        auto* results = new ResultWindow(app, services, main_window);
        results->run_search();
        return results;
    };
    ResultWindow* two = search("釧路", "宮古", 2, 600, 1700);
    // The width follows the window's size hint, while the height is fixed at 520.
    two->resize(two->sizeHint().width(), 520);
    save(*two, out, "result_window");
    two->open_fare_sheet(1);
    // The fare sheet is looked up as a child of the result window. If none was opened, its picture
    // is skipped.
    if (auto* sheet = two->findChild<FareSheetWindow*>()) save(*sheet, out, "fare_sheet_window");
    ResultWindow* one = search("札幌", "鹿児島", 1, 700, 1200);
    one->open_fare_sheet(1);
    if (auto* sheet = one->findChild<FareSheetWindow*>())
        save(*sheet, out, "fare_sheet_window_one_connection");
    ResultWindow* direct = search("東京／羽田", "福岡", 0, 700, 2100);
    save(*direct, out, "result_window_direct");
}

// The version window, the settings dialog, the browser set-up, a question and the help window.
void shoot_dialogs(AppState& app, Services& services, HelpWindow& help, const WindowVisit& out) {
    VersionWindow version(app);
    save(version, out, "version_window");

    SettingsDialog settings_dialog(app, services);
    save(settings_dialog, out, "settings_dialog");
    // The same dialog is shot a second time, on its browser page.
    settings_dialog.show_browser_page();
    save(settings_dialog, out, "settings_dialog_browser");

    BrowserSetupWindow setup(app, services);
    save(setup, out, "browser_setup_window");
    setup.choose_family(BrowserKind::firefox_family);
    save(setup, out, "browser_setup_window_chosen");

    QMessageBox question(QMessageBox::Question, QStringLiteral("問い合わせメッセージ"),
                         QStringLiteral("ブラウザ環境が登録されていません。いま登録しますか。"),
                         QMessageBox::Yes | QMessageBox::No);
    question.addButton(QMessageBox::Help);
    save(question, out, "question");

    help.show_topic(217);
    if (help.browser()) save(*help.browser(), out, "help");
}

// The hotel directory's windows on the sample hotels.
void shoot_hotels(AppState& app, Services& services, MainWindow& main_window, const WindowVisit& out) {
    // The load results are ignored, and the windows show whatever was read. `hotel_loaded` is then
    // set by hand.
    HotelData& data = *app.hotel.data;
    (void)load_hotel_data_file(app.paths.data(hotel_file_name), data);
    (void)load_user_hotel_file(app.paths.data(user_hotel_file_name), data);
    data.hotel_loaded = 1;
    app.settings.browser = {BrowserKind::firefox_family, "firefox", 0};
    HotelWindows& windows = HotelWindows::of(app, services, main_window);

    windows.open_search();
    HotelSearchWindow& search = *windows.search_window();
    search.choose_kind(HotelSearchKind::prefecture);
    search.set_key(QStringLiteral("福岡県"));
    save(search, out, "hotel_search_window");
    // `save` hides each window after its picture, so the search window is shown again before
    // pickers open over it. The same applies to the list and the registry below.
    search.show();
    AreaPicker* prefectures = AreaPicker::open(app, search, AreaPickerMode::prefecture);
    save(*prefectures, out, "area_picker_prefectures");
    prefectures->reject();
    AreaPicker* airports = AreaPicker::open(app, search, AreaPickerMode::airport);
    airports->choose_area(8);
    save(*airports, out, "area_picker_airports");
    airports->reject();
    search.show();
    search.start_search();
    HotelListWindow* list = windows.list_window();
    // When the search opened no list, none of the remaining hotel pictures are taken.
    if (list == nullptr) return;
    save(*list, out, "hotel_list_window");
    list->show();
    const auto& hits = app.hotel.hits.hotel_hit_list;
    // The first hit that has a link is selected. A detail window is shot only if the selection
    // opened one.
    for (int row = 0; row < static_cast<int>(hits.size()); ++row) {
        if (!hotel_has_link(data, hits[static_cast<std::size_t>(row)])) continue;
        list->select_hotel(row);
        break;
    }
    if (list->detail_window() != nullptr) save(*list->detail_window(), out, "hotel_detail_window");

    windows.refine_districts();
    if (DistrictFilterWindow* filter = windows.district_filter_window()) {
        // Districts 1 and 3 are ticked for the picture, and the window is then closed with
        // `reject`.
        filter->choose_districts({1, 3});
        save(*filter, out, "district_filter_window");
        filter->reject();
    }
    windows.open_vacancy_list();
    if (VacancyEnquiryWindow* vacancy = windows.vacancy_window())
        save(*vacancy, out, "vacancy_enquiry_window");

    windows.open_registry();
    if (UserHotelListWindow* registry = windows.registry_window()) {
        save(*registry, out, "user_hotel_list_window");
        registry->show();
        registry->change_row(0);
        if (UserHotelEditWindow* edit = registry->edit_window()) save(*edit, out, "user_hotel_edit_window");
    }
}

}  // namespace

// The state is loaded first, and a failed load returns false before any window exists. The splash
// and progress windows come next, then the main window, which the four groups of pictures that
// follow all use.
bool visit_sample_windows(const std::filesystem::path& app_dir, const WindowVisit& out) {
    AppState app;
    if (!load_sample_state(app, app_dir)) return false;
    Silent silent;
    HelpWindow help(app.help_file());
    SystemClock clock;
    // `Silent` serves as message boxes, launcher, printer, file dialogs and key-value source. The
    // help window and the clock are real.
    Services services{silent, silent, help, silent, silent, clock, silent, {}, ""};

    SplashScreen splash(app.identity);
    save(splash, out, "splash_screen");
    ProgressWindow progress(app);
    // Set to 6 in a 0-10 range, the bar is shown partly filled.
    progress.set_range(0, 10);
    progress.set_value(6);
    save(progress, out, "progress_window");

    MainWindow main_window(app, services, program_hooks(app, services));
    shoot_search_form(app, main_window, out);
    shoot_results(app, services, main_window, out);
    shoot_dialogs(app, services, help, out);
    shoot_hotels(app, services, main_window, out);
    return true;
}

}  // namespace quorvel
