#include "runner/window_placement.h"

#include <limits>

namespace orvia::runner {

namespace {
namespace ORVIA_UNIT {

// A stored size as a size: both words present and within the signed range (a word above it
// would be a negative size once taken as one).
std::optional<QSize> storedSize(const StoredWindowPlacement &stored)
{
    constexpr auto largest = quint32(std::numeric_limits<qint32>::max());
    if (!stored.width || !stored.height || *stored.width > largest || *stored.height > largest)
        return std::nullopt;
    return QSize(qint32(*stored.width), qint32(*stored.height));
}

// A stored position, its words read as signed numbers (a monitor left of or above the primary
// one has negative coordinates).
std::optional<QPoint> storedOrigin(const StoredWindowPlacement &stored)
{
    if (!stored.x || !stored.y)
        return std::nullopt;
    return QPoint(qint32(*stored.x), qint32(*stored.y));
}

qint64 areaOf(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

bool showsTitleBar(const QRect &frame, const QRect &workArea)
{
    const QRect band(
        frame.left(), frame.top(), frame.width(), std::min(frame.height(), TitleBarBandHeight));
    const QRect shown = band.intersected(workArea);
    return !shown.isEmpty() && shown.width() >= std::min(frame.width(), VisibleTitleBarWidth);
}

// `frame` no larger than `workArea` and moved the least that puts it inside; as it is where
// there is no work area.
QRect fitted(const QRect &frame, const QRect &workArea)
{
    if (workArea.isEmpty())
        return frame;
    const QSize size = frame.size().boundedTo(workArea.size());
    const QPoint origin(
        std::clamp(frame.x(), workArea.left(), workArea.left() + workArea.width() - size.width()),
        std::clamp(frame.y(), workArea.top(), workArea.top() + workArea.height() - size.height()));
    return {origin, size};
}

// The origin of a frame of the default size centred on `workArea` (0,0 without one), from
// which the default frame and a stored size without a position open.
QPoint centredDefaultOrigin(const QRect &workArea)
{
    if (workArea.isEmpty())
        return {};
    const QSize size = QSize(DefaultWindowWidth, DefaultWindowHeight).boundedTo(workArea.size());
    return workArea.topLeft()
        + QPoint((workArea.width() - size.width()) / 2, (workArea.height() - size.height()) / 2);
}

WindowPlacement placementOf(const QRect &frame, bool maximized)
{
    return {frame.x(), frame.y(), frame.width(), frame.height(), maximized};
}

bool fits(const QSize &size, const QSize &minimum)
{
    return size.width() >= minimum.width() && size.height() >= minimum.height();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QRect ScreenWorkAreas::primaryWorkArea() const
{
    if (workAreas.isEmpty())
        return {};
    return workAreas.value(primary, workAreas.first());
}

QSize minimumFrameSize(const QRect &workArea)
{
    const QSize minimum(MinimumWindowWidth, MinimumWindowHeight);
    return workArea.isEmpty() ? minimum : minimum.boundedTo(workArea.size());
}

QSize minimumClientSize(const QRect &workArea, const QMargins &margins)
{
    return minimumFrameSize(workArea).shrunkBy(margins).expandedTo(QSize(1, 1));
}

std::optional<qsizetype> screenOfFrame(const QRect &frame, const ScreenWorkAreas &screens)
{
    std::optional<qsizetype> screen;
    qint64 largest = -1;
    bool titleBarShown = false;
    for (qsizetype i = 0; i < screens.workAreas.size(); ++i) {
        const QRect &workArea = screens.workAreas.at(i);
        titleBarShown = titleBarShown || showsTitleBar(frame, workArea);
        const qint64 shared = areaOf(frame.intersected(workArea));
        if (shared > largest) {
            largest = shared;
            screen = i;
        }
    }
    return titleBarShown ? screen : std::nullopt;
}

QRect workAreaForFrame(const QRect &frame, const ScreenWorkAreas &screens)
{
    const std::optional<qsizetype> screen = screenOfFrame(frame, screens);
    return screen ? screens.workAreas.at(*screen) : screens.primaryWorkArea();
}

WindowPlacement placementFromStore(
    const StoredWindowPlacement &stored, const ScreenWorkAreas &screens)
{
    const QRect primary = screens.primaryWorkArea();
    const QPoint centred = centredDefaultOrigin(primary);
    const WindowPlacement fallback = placementOf(
        fitted(QRect(centred, QSize(DefaultWindowWidth, DefaultWindowHeight)), primary), false);

    const std::optional<QSize> size = storedSize(stored);
    if (!size)
        return fallback;
    QRect frame(centred, *size);
    QRect workArea = primary;
    if (const std::optional<QPoint> origin = storedOrigin(stored)) {
        frame.moveTopLeft(*origin);
        const std::optional<qsizetype> screen = screenOfFrame(frame, screens);
        if (!screen && !screens.workAreas.isEmpty())
            return fallback;
        if (screen)
            workArea = screens.workAreas.at(*screen);
    }
    if (!fits(*size, minimumFrameSize(workArea)))
        return fallback;
    return placementOf(fitted(frame, workArea), stored.maximized && *stored.maximized != 0);
}

std::optional<WindowPlacement> placementToStore(const QRect &frame, const QRect &normalFrame,
    Qt::WindowStates states, const ScreenWorkAreas &screens)
{
    if (states & (Qt::WindowMinimized | Qt::WindowFullScreen))
        return std::nullopt;
    const bool maximized = states.testFlag(Qt::WindowMaximized);
    const QRect kept = maximized && normalFrame.isValid() ? normalFrame : frame;
    if (!fits(kept.size(), minimumFrameSize(workAreaForFrame(kept, screens))))
        return std::nullopt;
    return placementOf(kept, maximized);
}

} // namespace orvia::runner
