// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <set>
#include <sstream>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "gui/common/qt_services.hpp"

using namespace quorvel;

namespace {

const std::filesystem::path help_file = std::filesystem::path(QUORVEL_BIN_DIR) / "quorvel6.hlp";

// Reads the whole file into a string. A file that cannot be opened yields an empty string, which
// the first test reports.
std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every topic the windows pass: the fixed ones and each fare-sheet cell's topic of the sample data.
std::set<int> topics_in_use() {
    // These are the fixed topics. The loop below adds the topics listed in the sample's help.tsv.
    std::set<int> topics{203, 216, 217, 218, 251, 252, 253};
    std::ifstream in(std::filesystem::path(QUORVEL_SOURCE_DIR) / "data/sample/help.tsv");
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with # are skipped. Every other line is read as three
        // whitespace-separated integers, and a line that fails to parse, or has topic 0, adds
        // nothing.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int company = 0, row = 0, topic = 0;
        if (fields >> company >> row >> topic && topic != 0) topics.insert(topic);
    }
    return topics;
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
  private slots:
    void every_topic_the_program_passes_has_a_page() {
        const std::string html = read_all(help_file);
        QVERIFY2(!html.empty(), "the help file is beside the program");
        QVERIFY(html.find("<a name=\"index\">") != std::string::npos);
        const auto topics = topics_in_use();
        // The fixed set alone has seven topics, so more than 10 shows that help.tsv was actually
        // read.
        QVERIFY(topics.size() > 10);
        for (int t : topics)
            QVERIFY2(html.find("<a name=\"t" + std::to_string(t) + "\">") != std::string::npos,
                     qPrintable(QStringLiteral("topic %1").arg(t)));
    }

    void the_viewer_opens_at_a_topic_and_closes() {
        HelpWindow help(help_file);
        // Opening at a topic, closing, and reopening at the index all act on the same browser
        // widget.
        help.show_topic(218);
        QVERIFY(help.browser() != nullptr);
        QVERIFY(help.browser()->isVisible());
        QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("ブラウザの登録")));
        help.close();
        QVERIFY(!help.browser()->isVisible());
        help.show_index();
        QVERIFY(help.browser()->isVisible());
        // Escape closes it, as it closes every window of the program.
        QTest::keyClick(help.browser(), Qt::Key_Escape);
        QVERIFY(!help.browser()->isVisible());

        // With no help file, the viewer still opens and shows a not-found text instead of failing.
        HelpWindow missing(std::filesystem::path(QUORVEL_BIN_DIR) / "no-such.hlp");
        missing.show_index();
        QVERIFY(missing.browser()->toPlainText().contains(QStringLiteral("ヘルプファイルが見つかりません")));
    }

    // The program's own message box: Help opens the topic, and the question stays open, waiting
    // for its answer, while the help window can be read.
    void help_on_a_question_leaves_the_question_waiting() {
        QWidget owner;
        owner.show();
        owner.activateWindow();
        // Fails the test if the owner window does not become active.
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        HelpWindow help(help_file);
        QtMessageBoxes boxes(help);
        const Question question{"確認メッセージ", "乗り換え回数が１回以上の場合、検索に時間がかかります",
                                MessageIcon::exclamation, MessageButtons::ok_cancel, 217};
        for (const auto& [button, expected] : {std::pair{QMessageBox::Cancel, MessageAnswer::cancel},
                                               std::pair{QMessageBox::Ok, MessageAnswer::ok}}) {
            // Checked while the question waits; the question is answered whatever was found.
            bool stayed = false, shown = false, scrolled = false;
            // singleShot(0) fires only once ask has started waiting for the answer. The button is
            // copied into the lambda because a structured binding cannot be captured directly
            // before C++20.
            QTimer::singleShot(0, [&, button = button] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // If there is no modal message box, the lambda returns and all three flags stay
                // false.
                if (box == nullptr) return;
                QTest::mouseClick(box->button(QMessageBox::Help), Qt::LeftButton);
                stayed = box->isVisible();
                QTextBrowser* viewer = help.browser();
                shown = viewer != nullptr && viewer->isVisible() &&
                        viewer->toPlainText().contains(QStringLiteral("乗り継ぎ便の検索"));
                if (shown) {
                    // A key through the window system reaches the help window: it is not blocked.
                    QScrollBar* bar = viewer->verticalScrollBar();
                    const int before = bar->value();
                    // The key goes through the window handle so that it travels the window
                    // system's path. PageUp is used when the bar is already at its maximum, so the
                    // value can still change.
                    QTest::keyClick(viewer->windowHandle(),
                                    before == bar->maximum() ? Qt::Key_PageUp : Qt::Key_PageDown);
                    // Waits up to 2000 ms for the scroll position to move.
                    scrolled = QTest::qWaitFor([&] { return bar->value() != before; }, 2000);
                }
                // This click answers the question and ends ask, whatever the checks above found.
                QTest::mouseClick(box->button(button), Qt::LeftButton);
            });
            QCOMPARE(boxes.ask(question), expected);
            QVERIFY(stayed);
            QVERIFY(shown);
            QVERIFY(scrolled);
        }
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
