#pragma once

#include "core/lifetime.h"

#include <QCoroTask>
#include <QSizeF>
#include <Qt>

#include <optional>

namespace orvia {

// What the tablet test reads of the first window and its screen. Sizes are in physical
// pixels; a ratio of 0 means "not reported".
struct DisplayProbe
{
    QSizeF displaySize;
    qreal displayPixelRatio = 0;
    QSizeF viewSize;
    qreal viewPixelRatio = 0;
};

// The tablet test on a probe: the display's logical shortest side (by its own pixel ratio, or
// the view's when it reports 0) is at least 600; when that side is not above 0, the view's
// logical shortest side decides the same way. No view → false. A desktop monitor counts as a
// tablet (1920 × 1080 at ratio 1 has a shortest side of 1080).
[[nodiscard]] bool isTabletDisplay(const std::optional<DisplayProbe> &probe);
// The same on the app's first window and its screen.
[[nodiscard]] bool isTabletDisplay();
// The first window and its screen as a probe; std::nullopt without a window.
[[nodiscard]] std::optional<DisplayProbe> probeFirstView();

class OrviaDisplayChannel;

// Whether the display counts as a tablet, decided once at start. False until reload() ran.
//
// Start-up (before the first screen): co_await formFactor.ensureLoaded(); then
// co_await orientationLock.apply(), and the root is handed isTablet(). After a change of the
// display metrics, orientationLock.clearLastApplied() and apply() again.
class FormFactor
{
public:
    // `channel` is asked on reload; it must outlive this, and this each reload.
    explicit FormFactor(const OrviaDisplayChannel &channel) : m_channel(channel) { }

    // Runs reload() the first time; later calls return at once.
    QCoro::Task<> ensureLoaded();
    // Asks "isTablet" on "orvia/display"; a bool answer decides, no answer or a failure falls
    // back to isTabletDisplay(). Never throws.
    QCoro::Task<> reload();

    [[nodiscard]] bool isTablet() const { return m_tablet; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // Sets the flag as reload() would (tests of the layout rules).
    void setTabletForTesting(bool tablet);

private:
    const OrviaDisplayChannel &m_channel;
    bool m_tablet = false;
    bool m_loaded = false;
    Lifetime m_lifetime;
};

} // namespace orvia
