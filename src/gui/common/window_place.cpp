// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/window_place.hpp"

#include <algorithm>
#include <limits>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "config/settings.hpp"

namespace quorvel {

QPoint pulled_onto_screen(QPoint wanted, QSize size, const QList<QRect>& screens) {
    // With no screens known, the wanted position is kept as it is.
    if (screens.isEmpty()) return wanted;
    for (const QRect& s : screens)
        if (s.contains(QRect(wanted, size))) return wanted;
    // Partly off: onto the screen that holds its title bar (at least its first 40 pixels), else
    // the first one, as far as the window fits there.
    const QRect grip(wanted, QSize(std::min(size.width(), 40), 20));
    // The first screen is the fallback; when several screens hold the title-bar strip, the last of
    // them is used.
    const QRect* target = &screens.front();
    for (const QRect& s : screens)
        if (s.contains(grip)) target = &s;
    // The upper bound never falls below the left edge, so a window wider than the screen goes to
    // the left edge. Example: screen x 0..1919, width 800, wanted x 1500: bound 1920 - 800 = 1120,
    // so x becomes 1120.
    const int x =
        std::clamp(wanted.x(), target->left(), std::max(target->left(), target->right() + 1 - size.width()));
    const int y =
        std::clamp(wanted.y(), target->top(), std::max(target->top(), target->bottom() + 1 - size.height()));
    return {x, y};
}

QPoint on_screen_position(const WindowPosition& twips, QSize size, const QList<QRect>& screens) {
    // Integer division turns twips into pixels; 1500 twips gives 100 pixels.
    return pulled_onto_screen(QPoint(twips.left / twips_per_pixel, twips.top / twips_per_pixel), size,
                              screens);
}

namespace {

QList<QRect> available_screens() {
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens.push_back(s->availableGeometry());
    return screens;
}

}  // namespace

void place_window(QWidget& window, const WindowPosition& twips) {
    // The frame size is grown to the size hint because a window not yet laid out may still be
    // smaller than it will be.
    window.move(
        on_screen_position(twips, window.frameSize().expandedTo(window.sizeHint()), available_screens()));
}

void keep_on_screen(QWidget& window) {
    const QPoint at = pulled_onto_screen(window.pos(), window.frameSize(), available_screens());
    // The window moves only when it has to be pulled back onto a screen.
    if (at != window.pos()) window.move(at);
}

void remember_position(const QWidget& window, WindowPosition& twips) {
    const auto to_twips = [](int px) {
        // Negative coordinates are kept as 0, and values past the int16 range are held at 32767:
        // pixel 3000 gives 45000 twips, so 32767 is stored.
        const long t = static_cast<long>(std::max(px, 0)) * twips_per_pixel;
        return static_cast<std::int16_t>(std::min<long>(t, std::numeric_limits<std::int16_t>::max()));
    };
    twips.top = to_twips(window.y());
    twips.left = to_twips(window.x());
}

}  // namespace quorvel
