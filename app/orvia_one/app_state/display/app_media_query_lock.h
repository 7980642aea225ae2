#pragma once

#include "orvia_one/app_state/display/orvia_display_channel.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

namespace orvia {

// The display-zoom flag of a metrics reading: false without metrics; true when m2 exceeds
// m1 + 0.01, or when m3, m5 and m1 are all above 0 and m3 < 0.98 × m5 / m1.
[[nodiscard]] bool displayZoomOf(const std::optional<OrviaDisplayMetrics> &metrics);
// Whether a new reading changes the layout: unless both exist with equal m1 to m4.
[[nodiscard]] bool displayMetricsDiffer(const std::optional<OrviaDisplayMetrics> &previous,
    const std::optional<OrviaDisplayMetrics> &next);
// The app's fixed text scale: 1.0 with display zoom, else 1.2.
[[nodiscard]] qreal textScaleFor(bool displayZoom);

// Fixes the text scale of the whole app and carries the display-zoom flag, for as long as the
// app's top level lives. It reads the metrics when created and again on every change of the
// display metrics (refresh()); the start-up connects the window's screen changes to refresh().
class AppMediaQueryLock : public QObject
{
    Q_OBJECT

public:
    explicit AppMediaQueryLock(QObject *parent = nullptr);
    ~AppMediaQueryLock() override;

    [[nodiscard]] bool displayZoom() const { return displayZoomOf(m_metrics); }
    [[nodiscard]] qreal textScale() const { return textScaleFor(displayZoom()); }
    [[nodiscard]] const std::optional<OrviaDisplayMetrics> &metrics() const { return m_metrics; }

    // Reads the metrics again; raises changed() when the reading differs.
    QCoro::Task<> refresh();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AppMediaQueryLock)

    std::optional<OrviaDisplayMetrics> m_metrics;
};

} // namespace orvia
