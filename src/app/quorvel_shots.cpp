// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window of the program with the sample data into PNG files, for the README and for
// looking at the layout without a display: quorvel-shots [output directory]
// Run it with QT_QPA_PLATFORM=offscreen; it reads the data beside itself, like the program.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "app/sample_windows.hpp"
#include "app/startup.hpp"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    quorvel::install_japanese(application);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots"));
    QDir().mkpath(out.path());
    const auto save = [&out](QWidget& window, const char* name) {
        const QString file = out.filePath(QString::fromUtf8(name) + ".png");
        if (!window.grab().save(file))
            std::fprintf(stderr, "quorvel-shots: cannot write %s\n", qPrintable(file));
    };
    if (!quorvel::visit_sample_windows(QCoreApplication::applicationDirPath().toStdString(), save)) return 1;
    std::printf("%s\n", qPrintable(out.absolutePath()));
    return 0;
}
