/*
 * Decides whether the display counts as a tablet and keeps the answer. ensureLoaded leads to
 * reload, which asks the channel first and falls back to measuring the first window and its
 * screen. The probe stores physical pixels, and the test divides them back to logical ones before
 * comparing.
 */
#include "orvia_one/app_state/display/form_factor.h"

#include "orvia_one/app_state/display/orvia_display_channel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal TabletShortestSide = 600;

qreal shortestSide(const QSizeF &size)
{
    return std::min(size.width(), size.height());
}

} // namespace ORVIA_UNIT
} // namespace

bool isTabletDisplay(const std::optional<DisplayProbe> &probe)
{
    using namespace ORVIA_UNIT;
    if (!probe)
        return false;
    const qreal scale
        = probe->displayPixelRatio != 0 ? probe->displayPixelRatio : probe->viewPixelRatio;
    if (scale > 0) {
        const qreal displaySide = shortestSide(probe->displaySize / scale);
        // 2400 × 1600 at ratio 2 has a logical shortest side of 800 and passes. A side of 0 or
        // less says nothing about the display, so the view is measured instead.
        if (displaySide > 0)
            return displaySide >= TabletShortestSide;
    }
    if (probe->viewPixelRatio <= 0)
        return false;
    return shortestSide(probe->viewSize / probe->viewPixelRatio) >= TabletShortestSide;
}

std::optional<DisplayProbe> probeFirstView()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (windows.isEmpty())
        return std::nullopt;
    const QWindow *view = windows.first();
    DisplayProbe probe;
    probe.viewPixelRatio = view->devicePixelRatio();
    // Qt reports window sizes in logical pixels, so they are scaled up here to match what the
    // probe holds.
    probe.viewSize = QSizeF(view->size()) * probe.viewPixelRatio;
    // Without a screen the display size keeps QSizeF's default of -1 × -1, which sends the test on
    // to the view.
    if (const QScreen *screen = view->screen()) {
        probe.displayPixelRatio = screen->devicePixelRatio();
        probe.displaySize = QSizeF(screen->size()) * probe.displayPixelRatio;
    }
    return probe;
}

bool isTabletDisplay()
{
    return isTabletDisplay(probeFirstView());
}

QCoro::Task<> FormFactor::ensureLoaded()
{
    if (m_loaded)
        co_return;
    QCoro::Task<> loading = reload();
    co_await std::move(loading);
}

QCoro::Task<> FormFactor::reload()
{
    // Taken before the wait, because this object may be gone when the answer arrives and its
    // members must not be touched then.
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<std::optional<bool>> asking = m_channel.isTablet();
    const std::optional<bool> answer = co_await std::move(asking);
    if (!alive)
        co_return;
    // An answer of false counts too; only a missing answer lets the window test decide.
    m_tablet = answer.value_or(isTabletDisplay());
    m_loaded = true;
}

void FormFactor::setTabletForTesting(bool tablet)
{
    m_tablet = tablet;
    m_loaded = true;
}

} // namespace orvia
