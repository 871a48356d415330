// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>

#include "app/startup.hpp"
#include "app/window_wiring.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/qt_services.hpp"

// Builds the run's state and the Qt-backed services, then hands both to `start_program`. A null
// window means start-up failed, and the program exits with status 1.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));
    quorvel::install_japanese(application);

    quorvel::AppState app;
    const std::filesystem::path app_dir = QCoreApplication::applicationDirPath().toStdString();
    // Paths are chosen from the program's directory, whether that directory is the build tree, and
    // the `XDG_CONFIG_HOME` and `HOME` variables.
    app.paths = quorvel::choose_app_paths(app_dir, quorvel::is_build_tree(app_dir),
                                          qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(),
                                          qEnvironmentVariable("HOME").toStdString());

    // The help window is constructed before the message boxes that take it. Being declared first,
    // it is also destroyed after them.
    quorvel::HelpWindow help(app.help_file());
    quorvel::QtMessageBoxes boxes(help);
    quorvel::QtBrowserLauncher launcher;
    quorvel::QtPrinter printer;
    quorvel::QtFileDialogs files;
    quorvel::SystemClock clock;
    quorvel::XdgKeyValueSource keys;
    quorvel::Services services{
        boxes, launcher, help, printer, files, clock, keys, {}, qEnvironmentVariable("PATH").toStdString()};

    // The window is shown only once `start_program` has returned one.
    auto window = quorvel::start_program(app, services, quorvel::program_hooks(app, services));
    if (!window) return 1;
    window->show();
    return application.exec();
}
