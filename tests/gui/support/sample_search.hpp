// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/main_window.hpp"
#include "gui/search/result_window.hpp"
#include "gui/support/test_services.hpp"
#include "timetable/timetable_reader.hpp"

namespace quorvel::test {

// The main window on the sample timetable, opening result windows as the program does.
struct SampleSearch {
    // The services reuse TestApp's doubles but swap in the given printer when one is passed; t is
    // declared before services, so it is fully built when this list reads its members.
    explicit SampleSearch(Printer* printer = nullptr)
        : services{t.boxes, t.launcher, t.help, printer != nullptr ? *printer : t.printer, t.files, t.clock,
                   t.keys,  {},         ""} {
        // QUORVEL_BIN_DIR names the directory holding the sample file; a failed load ends the
        // whole test run through qFatal.
        auto tt = load_timetable_file(std::filesystem::path(QUORVEL_BIN_DIR) / "timedata.dat");
        if (!tt) qFatal("sample timetable: %s", tt.error().message.c_str());
        t.app.timetable = std::move(*tt);
        // Order 3 is the value the settings dialog's duration option writes.
        t.app.settings.result_order = 3;
        MainWindowHooks hooks;
        // Called when the main window asks for results: the new window is attached to the main
        // window and kept in results, and it is shown only when its search returns true.
        hooks.open_results = [this](MainWindow& main) {
            auto* w = new ResultWindow(t.app, services, main, result_hooks);
            main.attach_result_window(*w);
            results = w;
            if (w->run_search()) w->show();
        };
        // Built last, after the hook has captured this, so the hook can reach services and
        // result_hooks.
        window = std::make_unique<MainWindow>(t.app, services, hooks);
        window->show();
    }

    // Fills the form as a user types it; the travel date is 2004/01/20, a Tuesday. `connections` is
    // the object name of the connection option to click.
    void form(const char* from, const char* to, const char* connections, const char* dep_from = "6",
              const char* dep_to = "17") {
        // Every field is written, not only the ones that vary, so no text from an earlier search
        // is left behind.
        const std::pair<const char*, const char*> texts[] = {{"departure_airport", from},
                                                             {"arrival_airport", to},
                                                             {"departure_from_hour", dep_from},
                                                             {"departure_from_minute", "0"},
                                                             {"departure_to_hour", dep_to},
                                                             {"departure_to_minute", "0"},
                                                             {"arrival_from_hour", "6"},
                                                             {"arrival_from_minute", "0"},
                                                             {"arrival_to_hour", "23"},
                                                             {"arrival_to_minute", "59"},
                                                             {"max_wait", "60"},
                                                             {"travel_day", "20"}};
        // The text is set directly, so no key presses reach these fields; only the two option
        // buttons below are clicked with the mouse.
        for (const auto& [name, text] : texts)
            part<QLineEdit>(*window, name).setText(QString::fromUtf8(text));
        click(*window, connections);
        click(*window, "all_per_flight");
    }
    // 検索開始, answering the question about connections with OK.
    ResultWindow* search() {
        // Queued before the click, since the question is asked during it; if no question comes,
        // the OK stays queued for the next one.
        t.boxes.answers.push_back(MessageAnswer::ok);
        click(*window, "search_button");
        // With no result window, every field's text is logged, joined by |, to show what the form
        // held, and null is returned.
        if (results.isNull()) {
            QString texts;
            for (QLineEdit* f : window->findChildren<QLineEdit*>()) texts += f->text() + "|";
            qWarning("no result window: %s", qPrintable(texts));
        }
        return results.data();
    }

    TestApp t;
    Services services;
    // Left empty and handed by reference to each result window the hook opens.
    ResultWindowHooks result_hooks;
    std::unique_ptr<MainWindow> window;
    // A QPointer, so it reads null once its window is destroyed; it holds the latest window
    // opened.
    QPointer<ResultWindow> results;
};

}  // namespace quorvel::test
