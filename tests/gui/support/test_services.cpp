// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/test_services.hpp"

#include <fstream>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace quorvel::test {

// The hook runs before the answer is chosen, while the caller still waits on the question. With an
// empty script the reply is No for yes/no questions, OK for OK-only ones and Cancel for any other
// set, and unanswered counts each of these.
MessageAnswer ScriptedMessageBoxes::ask(const Question& question) {
    asked.push_back(question);
    if (while_asked) while_asked(question);
    if (answers.empty()) {
        ++unanswered;
        return question.buttons == MessageButtons::yes_no ? MessageAnswer::no
               : question.buttons == MessageButtons::ok   ? MessageAnswer::ok
                                                          : MessageAnswer::cancel;
    }
    // Answers are used first in, first out, one per question.
    const MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
}

bool RecordingLauncher::launch(const std::string& program, const std::vector<std::string>& args,
                               WindowStyle style) {
    launches.push_back({program, args, style});
    return succeed;
}

// A queued nullopt also answers as a cancel, the same as an empty script.
std::optional<std::filesystem::path> ScriptedFileDialogs::save_file(const SaveQuestion& question) {
    asked.push_back(question);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

// The sub-key is ignored; only the key is looked up and recorded. The transparent comparator lets
// a string_view find the key without building a string. A missing key leaves found empty and
// returns false.
bool FakeKeys::read_value(std::string_view key, std::string_view, std::string& found) const {
    asked.emplace_back(key);
    const auto it = values.find(key);
    found = it == values.end() ? "" : it->second;
    return it != values.end();
}

// services is declared after every double, so each reference it takes is to a member already
// built. Airport names go in from index 1, so the five test airports fill slots 1 to 5 and
// airport_count is 5.
TestApp::TestApp()
    : clock(day_number(2004, 1, 7)), services{boxes, launcher, help, printer, files, clock, keys, {}, ""} {
    app.paths = {dir(), dir()};
    app.settings = preset_settings();
    apply_zero_defaults(app.settings);
    app.today = clock.today();
    app.timetable = std::make_unique<Timetable>();
    for (std::size_t i = 0; i < test_airports.size(); ++i)
        app.timetable->airport_name[i + 1] = test_airports[i];
    app.timetable->airport_count = static_cast<std::int16_t>(test_airports.size());
    // The browser search never leaves the test's directory.
    services.browser_roots = {dir() / "root1", dir() / "root2"};
}

std::filesystem::path TestApp::dir() const { return temp.path().toStdString(); }

// Writes a one-line shell script and gives the owner read, write and execute, replacing any other
// permission bits.
std::filesystem::path TestApp::make_program(const std::string& relative_path) {
    const auto file = dir() / relative_path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

// The timer has no parent and polls every 10 ms, so it keeps firing inside the nested event loop
// that a modal exec() starts. It is stopped before act runs, so act runs at most once, and after
// 300 empty ticks it stops without calling act. tries lives in a shared_ptr because the lambda is
// copied into the connection.
void when_modal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && ++*tries < 300) return;
        timer->stop();
        timer->deleteLater();
        if (modal != nullptr) act(modal);
    });
    timer->start(10);
}

void click(const QObject& window, const char* name) {
    QTest::mouseClick(&part<QAbstractButton>(window, name), Qt::LeftButton);
}

// Uses the same polling as when_modal and is started before the event is sent, because the menu's
// exec() blocks sendEvent until it closes. When the entry is missing, the timer closes the menu,
// so the call still returns, with false.
bool choose_from_context_menu(QWidget* widget, QPoint at, const QString& text) {
    auto chosen = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, chosen, text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr && ++*tries < 300) return;
        timer->stop();
        timer->deleteLater();
        if (menu == nullptr) return;
        for (QAction* action : menu->actions()) {
            if (action->text() != text) continue;
            *chosen = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
        menu->close();
    });
    timer->start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return *chosen;
}

// Waits for activation first; if it never comes, only a warning is logged and the key is still
// sent.
void press_shortcut(QWidget* widget, QKeyCombination keys) {
    widget->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(widget->window())) qWarning("the window did not become active");
    QTest::keyClick(widget, keys.key(), keys.keyboardModifiers());
}

void press(QWidget* widget, int key) { QTest::keyClick(widget, static_cast<Qt::Key>(key)); }

// widget must be a QLineEdit, since the cast result is used unchecked. Focus is set before the
// text so that the Return press lands in this field.
void type_and_enter(QWidget* widget, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace quorvel::test
