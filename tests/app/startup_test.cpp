// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/startup.hpp"
#include "app/window_wiring.hpp"
#include "gui/common/browser_setup_window.hpp"
#include "gui/common/progress_window.hpp"
#include "gui/common/window_place.hpp"
#include "gui/search/result_window.hpp"
#include "gui/splash_screen.hpp"
#include "gui/support/test_services.hpp"

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The sample timetable is built into the binary directory. Tests that need it skip themselves when
// it is absent.
const std::filesystem::path sample_timetable = std::filesystem::path(QUORVEL_BIN_DIR) / "timedata.dat";

// A program directory with the sample timetable and a settings file naming the browser kind.
void install_sample(TestApp& t, const std::string& browser_kind) {
    // Each TestApp has its own directory, so the copy never meets an existing file.
    std::filesystem::copy_file(sample_timetable, t.dir() / "timedata.dat");
    Settings s = preset_settings();
    // An empty kind keeps the preset's browser. Otherwise the digit string is parsed with
    // std::stoi, so only digits may be passed here.
    if (!browser_kind.empty()) s.browser = browser_of_digit(std::stoi(browser_kind));
    s.from_airport = "東京／羽田";
    s.to_airport = "福岡";
    s.departure_from = 500, s.departure_to = 2359, s.arrival_from = 600, s.arrival_to = 2359, s.max_wait = 60;
    // QVERIFY returns from this helper on failure, not from the calling test. The caller would go
    // on to start_program without settings.
    QVERIFY(write_settings(t.app.ini_file(), s).ok());
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void the_splash_shows_the_version_with_two_blanks() {
        Identity id;
        SplashScreen splash(id);
        // Two blanks between "Version" and the number are expected, not one.
        QCOMPARE(part<QLabel>(splash, "version").text(), QStringLiteral("Version  3.44"));
        QCOMPARE(part<QLabel>(splash, "product_name").text(),
                 QStringLiteral("ケルバ国内線時刻表＆ホテル情報"));
    }

    void the_progress_window_follows_the_loader() {
        TestApp t;
        ProgressWindow progress(t.app);
        QCOMPARE(progress.windowTitle(), QStringLiteral("ケルバ国内線時刻表＆ホテル情報"));
        // The window is driven through its Progress interface, the one the loader is given.
        Progress& p = progress;
        p.set_range(0, 12);
        p.set_value(5);
        // yield() lets the window take the new range and value before the bar is read.
        p.yield();
        QCOMPARE(part<QProgressBar>(progress, "bar").maximum(), 12);
        QCOMPARE(part<QProgressBar>(progress, "bar").value(), 5);
        // The work cannot be cancelled: neither the close button nor Escape closes the window.
        progress.show();
        // close() returns false when the close is refused. The window must still be shown
        // afterwards.
        QVERIFY(!progress.close());
        QTest::keyClick(&progress, Qt::Key_Escape);
        QVERIFY(progress.isVisible());
        progress.move(30, 45);
        // unload() is the only way the test hides the window, and it stores the window's position
        // as it goes.
        progress.unload();
        QVERIFY(!progress.isVisible());
        // The stored left is 15 units per pixel: the move to x 30 is kept as 450.
        QCOMPARE(t.app.settings.position(WindowId::progress).left, std::int16_t{30 * 15});
    }

    void a_missing_empty_or_damaged_timetable_ends_the_program_with_a_message() {
        TestApp t;
        // A fresh TestApp directory has no timetable at all, which is the missing case.
        QVERIFY(start_program(t.app, t.services) == nullptr);
        // An empty file, which counts as missing as well.
        std::ofstream(t.dir() / "timedata.dat").close();
        QVERIFY(start_program(t.app, t.services) == nullptr);
        // 3000 bytes of 'x' make a file that is present but breaks the layout, which is the
        // damaged case.
        std::ofstream(t.dir() / "timedata.dat") << std::string(3000, 'x');
        QVERIFY(start_program(t.app, t.services) == nullptr);
        // Started from the desktop's menu there is no terminal: each end is said in a box.
        QCOMPARE(t.boxes.asked.size(), 3u);
        for (const Question& q : t.boxes.asked) {
            QCOMPARE(q.title, std::string("エラーメッセージ"));
            QVERIFY(q.icon == MessageIcon::critical);
            QVERIFY(
                q.text.starts_with("時刻表データを読み込めません。\n" + (t.dir() / "timedata.dat").string()));
        }
        // The reason is said in words a user reads; the section and offset go to stderr.
        QVERIFY(t.boxes.asked[1].text.ends_with("\nファイルがないか、空です"));
        QVERIFY(t.boxes.asked[2].text.ends_with("\nファイルが途中で切れているか壊れています"));
        // The http-handler key is only looked up after a timetable loads. Each of the three starts
        // above must stop before that lookup.
        QVERIFY2(t.keys.asked.empty(), "nothing after the missing file is done");
    }

    void starts_on_the_sample_data_and_detects_the_browser_once() {
        if (!std::filesystem::exists(sample_timetable)) QSKIP("the sample timetable has not been built");
        TestApp t;
        // Kind "0" means no browser was set up yet, so the startup runs its detection.
        install_sample(t, "0");
        // The desktop's http command is read from this key. The detection keeps only the program
        // path: the env prefix, the variable assignment and %U are dropped, and the result is
        // stored as kind "1".
        t.keys.values[std::string(http_command_key)] = "env GDK_BACKEND=x11 /usr/bin/chromium %U";
        auto window = start_program(t.app, t.services);
        QVERIFY(window != nullptr);
        // The timetable is kept on the app object and has airports, so the real sample was loaded.
        QVERIFY(t.app.timetable->airport_count > 0);
        QCOMPARE(part<QLineEdit>(*window, "departure_airport").text(), QStringLiteral("東京／羽田"));
        QCOMPARE(part<QLineEdit>(*window, "travel_year").text(), QStringLiteral("2004"));
        // The kind stored after detection is "1", not the "0" given in the settings.
        QCOMPARE(stored_browser_kind(t.app.settings.browser), std::string("1"));
        QCOMPARE(t.app.settings.browser.path, std::string("/usr/bin/chromium"));

        // A browser set up already is not looked for again.
        TestApp again;
        // Kind "2" is an already chosen browser, so the desktop's key must not be read.
        install_sample(again, "2");
        QVERIFY(start_program(again.app, again.services) != nullptr);
        QVERIFY(again.keys.asked.empty());
    }

    // The program as it is wired: every menu command and button acts, or is disabled until the
    // window it opens exists.
    void every_command_acts_or_is_disabled() {
        if (!std::filesystem::exists(sample_timetable)) QSKIP("the sample timetable has not been built");
        TestApp t;
        install_sample(t, "1");
        // program_hooks connects the window's commands to the windows and services they open.
        // Without the hooks, commands would have nothing to act on.
        auto window = start_program(t.app, t.services, program_hooks(t.app, t.services));
        QVERIFY(window != nullptr);
        window->show();
        bool modal_seen = false;
        // Each observable result of a command is summed: boxes asked, help commands, launches,
        // visible top-level windows other than the main one, and a modal seen and closed. An
        // action passes when the sum grows.
        const auto effects = [&] {
            int windows = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != window.get()) ++windows;
            return t.boxes.asked.size() + t.help.commands.size() + t.launcher.launches.size() + windows +
                   (modal_seen ? 1 : 0);
        };
        for (QAction* a : window->findChildren<QAction*>()) {
            // Separators and submenu entries do nothing when triggered, and the quit action is
            // left out of the loop.
            if (a->isSeparator() || a->menu() != nullptr || a == &part<QAction>(*window, "quit_action"))
                continue;
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
            const auto before = effects();
            // A zero timer fires inside the event loop that a modal window's exec opens. A modal
            // opened by trigger() is therefore noted and closed instead of blocking the test.
            // Without a modal, the timer fires during qWait.
            QTimer::singleShot(0, [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) modal_seen = true, modal->close();
            });
            a->trigger();
            QTest::qWait(1);
            QVERIFY2(effects() > before, qPrintable(a->text()));
            // Reset between actions: windows are closed and boxes cleared so that one command's
            // effects don't carry into the next.
            modal_seen = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != window.get()) w->close();
            t.boxes.asked.clear();
        }
        // The result list: its hotel button is wired too.
        t.boxes.answers = {MessageAnswer::ok};
        QTest::mouseClick(&part<QPushButton>(*window, "search_button"), Qt::LeftButton);
        // The result window is created as a child of the main window, so findChild reaches it.
        auto* list = window->findChild<ResultWindow*>();
        QVERIFY(list != nullptr);
        for (const char* name : {"hotel_button", "print_button", "close_button"})
            QVERIFY2(part<QPushButton>(*list, name).isEnabled(), name);
    }

    void a_new_installation_without_a_browser_opens_the_set_up() {
        if (!std::filesystem::exists(sample_timetable)) QSKIP("the sample timetable has not been built");
        TestApp t;
        install_sample(t, "");
        // No settings file at all: a browser has never been chosen (an empty key would read as "0").
        std::filesystem::remove(t.app.ini_file());
        bool shown = false;
        // The set-up window is modal. Closing it from its own close button lets start_program
        // return.
        when_modal([&](QWidget* modal) {
            auto* setup = qobject_cast<BrowserSetupWindow*>(modal);
            shown = setup != nullptr;
            if (setup) click(*setup, "close_button");
        });
        QVERIFY(start_program(t.app, t.services) != nullptr);
        QVERIFY(shown);
        QCOMPARE(t.keys.asked.size(), 1u);  // the detection asked for the desktop's http handler
    }

    void an_installed_copy_starts_from_the_settings_beside_it() {
        if (!std::filesystem::exists(sample_timetable)) QSKIP("the sample timetable has not been built");
        TestApp t;
        install_sample(t, "2");
        // The program's directory is not writable: the user's files go to a directory of their own,
        // which holds nothing yet.
        QTemporaryDir user;
        // The user directory is empty, so any settings read can only come from the program
        // directory that install_sample filled.
        t.app.paths.user_dir = user.path().toStdString();
        auto window = start_program(t.app, t.services);
        QVERIFY(window != nullptr);
        // Kind "2" comes from the settings file beside the program, since the user directory holds
        // none.
        QCOMPARE(stored_browser_kind(t.app.settings.browser), std::string("2"));
        QCOMPARE(part<QLineEdit>(*window, "departure_airport").text(), QStringLiteral("東京／羽田"));
        // end_program writes the user's settings file into the user directory, which the next line
        // checks.
        window->end_program();
        QVERIFY(std::filesystem::exists(std::filesystem::path(user.path().toStdString()) / "quorvel6.ini"));
    }

    void a_second_copy_on_the_same_user_files_ends_before_writing() {
        if (!std::filesystem::exists(sample_timetable)) QSKIP("the sample timetable has not been built");
        TestApp first;
        install_sample(first, "2");
        auto window = start_program(first.app, first.services);
        QVERIFY(window != nullptr);
        // The directory is created here so the test can check that the refused second copy leaves
        // it in place.
        std::filesystem::create_directories(first.app.paths.tmp_dir());

        TestApp second;
        // Same paths means the same user files, and therefore the same lock.
        second.app.paths = first.app.paths;
        // The first copy still holds the lock, so the second start ends with one box and no
        // window.
        QVERIFY(start_program(second.app, second.services) == nullptr);
        QCOMPARE(second.boxes.asked.size(), 1u);
        const Question& q = second.boxes.asked[0];
        QCOMPARE(q.title, std::string("エラーメッセージ"));
        QCOMPARE(q.text, std::string("ケルバ国内線時刻表はすでに起動しています。"));
        QVERIFY(q.buttons == MessageButtons::ok);
        QVERIFY2(std::filesystem::exists(first.app.paths.tmp_dir()), "the first copy's pages stay");

        // The lock goes with the copy that held it, however it ends.
        window->end_program();
        // A default-constructed lock replaces the first copy's, dropping it. The second copy's
        // next start then succeeds.
        first.app.user_files_lock = UserFilesLock();
        QVERIFY(start_program(second.app, second.services) != nullptr);
    }

    void remembered_positions_off_every_screen_come_back() {
        const QList<QRect> screens{{0, 0, 1280, 1024}};
        const QSize size(600, 450);
        // A remembered position far outside the only screen comes back at a fixed place: (1230,
        // 1500) gives (100, 82) for a 600×450 window.
        QCOMPARE(on_screen_position({1230, 1500}, size, screens), QPoint(100, 82));
        // A second monitor that is gone: the window is pulled onto the first screen, wholly.
        const QPoint back = on_screen_position({300, 30000}, size, screens);
        QVERIFY(screens[0].contains(QRect(back, size)));
        QCOMPARE(back.y(), 20);
        // Only the x lies off screen here.
        const QPoint below = on_screen_position({20000, 0}, size, screens);
        QVERIFY(screens[0].contains(QRect(below, size)));
        // With no screens known, the position stays at the origin.
        QCOMPARE(on_screen_position({0, 0}, size, {}), QPoint(0, 0));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
