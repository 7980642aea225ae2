/*
 * Reads the display metrics asynchronously and derives the zoom flag and text scale from the
 * latest reading. The constructor starts the first reading, and refresh() replaces the stored one.
 * Until one arrives the flag is false and the scale 1.2.
 */
#include "orvia_one/app_state/display/app_media_query_lock.h"

#include "core/detach.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr double ZoomWidthSlack = 0.01;
constexpr double ZoomDensityRatio = 0.98;
constexpr qreal FixedTextScale = 1.2;
constexpr qreal ZoomedTextScale = 1.0;

} // namespace ORVIA_UNIT
} // namespace

bool displayZoomOf(const std::optional<OrviaDisplayMetrics> &metrics)
{
    using namespace ORVIA_UNIT;
    if (!metrics)
        return false;
    if (metrics->m2 > metrics->m1 + ZoomWidthSlack)
        return true;
    // With m1 = 400 and m5 = 1200 the limit is 2.94: m3 = 2.9 gives true, 3.0 false.
    return metrics->m3 > 0 && metrics->m5 > 0 && metrics->m1 > 0
        && metrics->m3 < ZoomDensityRatio * metrics->m5 / metrics->m1;
}

bool displayMetricsDiffer(const std::optional<OrviaDisplayMetrics> &previous,
    const std::optional<OrviaDisplayMetrics> &next)
{
    // Two missing readings also count as different, so a first reading without metrics still
    // raises changed().
    if (!previous || !next)
        return true;
    return previous->m1 != next->m1 || previous->m2 != next->m2 || previous->m3 != next->m3
        || previous->m4 != next->m4;
}

qreal textScaleFor(bool displayZoom)
{
    using namespace ORVIA_UNIT;
    return displayZoom ? ZoomedTextScale : FixedTextScale;
}

AppMediaQueryLock::AppMediaQueryLock(QObject *parent) : QObject(parent)
{
    detach(refresh(), u"AppMediaQueryLock.refresh"_s);
}

AppMediaQueryLock::~AppMediaQueryLock() = default;

QCoro::Task<> AppMediaQueryLock::refresh()
{
    QPointer self(this);
    QCoro::Task<std::optional<OrviaDisplayMetrics>> reading = OrviaDisplayChannel::getMetrics();
    const std::optional<OrviaDisplayMetrics> next = co_await std::move(reading);
    // The object may be destroyed during the await; its members are off limits then.
    if (!self)
        co_return;
    const bool differ = displayMetricsDiffer(m_metrics, next);
    m_metrics = next;
    if (differ)
        Q_EMIT changed();
}

} // namespace orvia

#include "moc_app_media_query_lock.cpp"
