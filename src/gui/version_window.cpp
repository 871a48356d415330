// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/version_window.hpp"

#include <QLabel>
#include <QPushButton>

#include "gui/common/app_state.hpp"
#include "gui/common/command_button.hpp"
#include "gui/common/qt_text.hpp"
#include "gui/common/window_lifecycle.hpp"

namespace quorvel {

namespace {
constexpr const char* object_name = "version_window";
// The key under which WindowLifecycle handles this window.
constexpr WindowId settings_key = WindowId::version;
}  // namespace

// The lifecycle gets no help service (nullptr) and ends the window through finish. It shows the
// same title, version and data-date texts as the splash screen.
VersionWindow::VersionWindow(AppState& app, QWidget* parent)
    : QDialog(parent),
      app_(app),
      lifecycle_(new WindowLifecycle(*this, app.settings, settings_key, nullptr, [this] { finish(); })) {
    setObjectName(object_name);
    setWindowTitle(QStringLiteral("バージョン情報"));
    setFixedSize(360, 170);
    auto* title_label = new QLabel(qs(app.identity.app_title), this);
    title_label->setObjectName("title_label");
    title_label->setGeometry(16, 20, 328, 24);
    auto* version_label = new QLabel(qs("Version  " + app.identity.app_version), this);
    version_label->setObjectName("version_label");
    version_label->setGeometry(16, 54, 328, 22);
    auto* data_date_label = new QLabel(qs("データ " + app.identity.data_date), this);
    data_date_label->setObjectName("data_date_label");
    data_date_label->setGeometry(16, 80, 328, 22);
    QPushButton* ok_button = command_button(this, "ok_button", "OK", {244, 124, 100, 30});
    ok_button->setDefault(true);  // Enter anywhere in the box closes it
    connect(ok_button, &QPushButton::clicked, this, &VersionWindow::finish);
    // place() comes after setFixedSize and the widgets, so the window is positioned with its final
    // size.
    lifecycle_->watch();
    lifecycle_->place();
}

// Escape and the title-bar close route through finish, like the OK button.
void VersionWindow::reject() { finish(); }

// end_once makes a second call a no-op. The dialog always ends as Accepted.
void VersionWindow::finish() {
    if (!lifecycle_->end_once()) return;
    QDialog::done(QDialog::Accepted);
}

}  // namespace quorvel
