// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace quorvel {

struct Identity;

// Shown while the program loads its data.
class SplashScreen final : public QWidget {
    Q_OBJECT
  public:
    explicit SplashScreen(const Identity& identity, QWidget* parent = nullptr);
};

}  // namespace quorvel
