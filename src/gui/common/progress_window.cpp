// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/progress_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>

#include "gui/common/app_state.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/window_lifecycle.hpp"

namespace quorvel {

namespace {
constexpr const char* object_name = "progress_window";
constexpr WindowId settings_key = WindowId::progress;
}  // namespace

ProgressWindow::ProgressWindow(AppState& app, QWidget* parent)
    : QWidget(parent, Qt::Window),
      lifecycle_(new WindowLifecycle(*this, app.settings, settings_key, nullptr, {})) {
    setObjectName(object_name);
    setWindowTitle(qs(app.identity.app_title));
    setFixedSize(360, 60);
    // Margins of 12 on both sides and 16/20 above and below fill the fixed size: 12+336+12 = 360
    // wide, 16+24+20 = 60 high.
    bar = new QProgressBar(this);
    bar->setObjectName("bar");
    bar->setGeometry(12, 16, 336, 24);
    bar->setTextVisible(false);
    lifecycle_->watch();  // Escape does nothing
    lifecycle_->place();
}

void ProgressWindow::set_range(int minimum, int maximum) {
    // A maximum below the minimum is raised to it, so set_range(5, 2) gives 5..5 rather than an
    // inverted range.
    bar->setRange(minimum, std::max(minimum, maximum));
}

void ProgressWindow::set_value(int value) { value_ = value; }

void ProgressWindow::yield() {
    constexpr qint64 frame_ms = 16;
    // The first call always passes because the timer is still invalid. Yields at 0, 5 and 20 ms
    // process events only at 0 and 20.
    if (since_looked_.isValid() && since_looked_.elapsed() < frame_ms) return;
    // Clamped because set_value stores any number, while the bar ignores a value outside its
    // range.
    bar->setValue(std::clamp(value_, bar->minimum(), bar->maximum()));
    QApplication::processEvents();
    since_looked_.start();
}

void ProgressWindow::unload() {
    lifecycle_->end_once();
    // Set before close() so closeEvent accepts this one close. Every other request, the title-bar
    // button included, is ignored.
    unloading_ = true;
    close();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    if (unloading_)
        event->accept();
    else
        event->ignore();
}

}  // namespace quorvel
