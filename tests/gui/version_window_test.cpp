// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/main_window.hpp"
#include "gui/support/test_services.hpp"
#include "gui/version_window.hpp"

using namespace quorvel;
using namespace quorvel::test;

class VersionWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The version window opens from the help menu, names the program, its version and data date,
    // and closes with OK or Escape, remembering where it was.
    void opens_from_the_menu_and_closes_with_ok_or_escape() {
        TestApp t;
        MainWindow main(t.app, t.services);
        main.show();
        QString title, version, data;
        // Reads the labels and moves the window before pressing OK, while the window is still
        // open.
        when_modal([&](QWidget* modal) {
            auto* w = qobject_cast<VersionWindow*>(modal);
            if (w == nullptr) return;
            title = part<QLabel>(*w, "title_label").text();
            version = part<QLabel>(*w, "version_label").text();
            data = part<QLabel>(*w, "data_date_label").text();
            w->move(40, 60);
            QTest::mouseClick(&part<QPushButton>(*w, "ok_button"), Qt::LeftButton);
        });
        // trigger() returns only after the modal window closes, so the captured strings are filled
        // in by the time the checks below run.
        part<QAction>(main, "about_action").trigger();
        QCOMPARE(title, QStringLiteral("ケルバ国内線時刻表＆ホテル情報"));
        QCOMPARE(version, QStringLiteral("Version  3.44"));
        QCOMPARE(data, QStringLiteral("データ 2004/01/07"));
        // The left edge is stored at 15 times the pixel position, so a move to x 40 is saved as
        // 600.
        QCOMPARE(t.app.settings.position(WindowId::version).left, std::int16_t{40 * 15});

        bool closed = false;
        // This callback does not check the window's type, so whatever modal window opens gets the
        // Escape key.
        when_modal([&](QWidget* modal) {
            press(modal, Qt::Key_Escape);
            closed = true;
        });
        part<QAction>(main, "about_action").trigger();
        QVERIFY(closed);
        // Escape has closed the version window, leaving no modal window open.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(VersionWindowTest)
#include "version_window_test.moc"
