// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include "common/clock.hpp"
#include "gui/common/app_state.hpp"
#include "gui/common/services.hpp"

class QWidget;

namespace quorvel::test {

// Answers questions from a script and records every question asked.
class ScriptedMessageBoxes final : public MessageBoxes {
  public:
    std::deque<MessageAnswer> answers;
    std::vector<Question> asked;
    int unanswered = 0;  // questions asked with the script empty (answered Cancel / No)
    // Runs while a question is on screen, for a look at the window behind it.
    std::function<void(const Question&)> while_asked;

    MessageAnswer ask(const Question& question) override;
};

class RecordingLauncher final : public BrowserLauncher {
  public:
    struct Launch {
        std::string program;
        std::vector<std::string> args;
        WindowStyle style;
    };
    std::vector<Launch> launches;
    bool succeed = true;

    bool launch(const std::string& program, const std::vector<std::string>& args, WindowStyle style) override;
};

class RecordingHelp final : public HelpViewer {
  public:
    std::vector<int> commands;  // 3 index, 1 topic, 2 close
    std::vector<int> topics;

    void show_index() override { commands.push_back(3); }
    void show_topic(int topic) override {
        commands.push_back(1);
        topics.push_back(topic);
    }
    void close() override { commands.push_back(2); }
};

class RecordingPrinter final : public Printer {
  public:
    std::vector<PrintJob> jobs;
    PrintOutcome outcome = PrintOutcome::printed;  // what the next jobs end in
    PrintOutcome print(const PrintJob& job) override {
        jobs.push_back(job);
        return outcome;
    }
};

// Answers save dialogs from a script (an empty script cancels) and records every dialog.
class ScriptedFileDialogs final : public FileDialogs {
  public:
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<SaveQuestion> asked;

    std::optional<std::filesystem::path> save_file(const SaveQuestion& question) override;
};

// The default browser's command as a test sets it.
class FakeKeys final : public KeyValueSource {
  public:
    std::map<std::string, std::string, std::less<>> values;
    mutable std::vector<std::string> asked;
    bool read_value(std::string_view key, std::string_view sub_key, std::string& found) const override;
};

// A run of the program in a temporary directory: settings at their defaults, a small airport table,
// today 2004/01/07 (a Wednesday), every service a recording double.
class TestApp {
  public:
    TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    std::filesystem::path dir() const;
    // Creates an executable file (and its directories) under the temporary directory.
    std::filesystem::path make_program(const std::string& relative_path);

    QTemporaryDir temp;
    AppState app;
    ScriptedMessageBoxes boxes;
    RecordingLauncher launcher;
    RecordingHelp help;
    RecordingPrinter printer;
    ScriptedFileDialogs files;
    FixedClock clock;
    FakeKeys keys;
    Services services;
};

// The airports of TestApp's timetable.
inline const std::vector<std::string> test_airports = {"東京／羽田", "大阪／伊丹", "福岡", "札幌／千歳",
                                                       "那覇"};

// Runs `act` on the next modal window as soon as it is shown (a window's own exec() would
// otherwise wait for a user). Gives up silently after a few seconds, so a missing window makes
// the test's own checks fail instead of hanging it.
void when_modal(std::function<void(QWidget* modal)> act);

// Right-clicks `widget` at `at` and picks the entry `text` of the menu that opens, as the user would.
// False when no menu opened or it holds no such entry.
bool choose_from_context_menu(QWidget* widget, QPoint at, const QString& text);

// A widget of a window, found by its object name as the user finds it by its place: the windows
// keep their widgets to themselves.
template <class Widget>
Widget& part(const QObject& window, const char* name) {
    auto* found = window.findChild<Widget*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("%s has no %s", qPrintable(window.objectName()), name);
    return *found;
}

// Clicks a button of a window, found by its object name.
void click(const QObject& window, const char* name);
// Presses a shortcut in a widget as the user would, in the window they are looking at: a shortcut
// reaches the active window only, and a closed menu hands activation back later.
void press_shortcut(QWidget* widget, QKeyCombination keys);

// Presses a key in a widget as the user would.
void press(QWidget* widget, int key);
// Replaces a field's text and presses Enter in it.
void type_and_enter(QWidget* line_edit, const QString& text);

}  // namespace quorvel::test
