// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace quorvel {

// Forward declarations suffice because the class holds only a reference and a pointer.
struct AppState;
class WindowLifecycle;

// The version window.
class VersionWindow final : public QDialog {
    Q_OBJECT
  public:
    explicit VersionWindow(AppState& app, QWidget* parent = nullptr);

    void reject() override;
    // Ends the window once, with Accepted; later calls do nothing.
    void finish();

  private:
    AppState& app_;
    WindowLifecycle* lifecycle_;
};

}  // namespace quorvel
