#pragma once

// Frames of an offscreen window for the plain benchmarks: each swap's time, a frame asked for
// and waited on, a list scrolled to its end a frame at a time, and the figures printed alike.

#include "bench_wait.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace orvia::bench {

// The swaps of `window`, in nanoseconds since the meter was made.
class FrameMeter
{
public:
    explicit FrameMeter(QQuickWindow &window) : m_window(window)
    {
        m_clock.start();
        m_counting = QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
            [this] { m_swaps.append(m_clock.nsecsElapsed()); });
    }
    ~FrameMeter() { QObject::disconnect(m_counting); }
    FrameMeter(const FrameMeter &) = delete;
    FrameMeter &operator=(const FrameMeter &) = delete;

    [[nodiscard]] qsizetype count() const { return m_swaps.size(); }
    [[nodiscard]] qint64 nowNs() const { return m_clock.nsecsElapsed(); }
    [[nodiscard]] double lastMs() const { return m_swaps.isEmpty() ? -1 : m_swaps.last() / 1e6; }

    // Asks for a frame and waits for its swap: the milliseconds from the request, or -1.
    double drawOne()
    {
        const qsizetype seen = m_swaps.size();
        const qint64 start = m_clock.nsecsElapsed();
        m_window.update();
        if (waitFor([&] { return m_swaps.size() > seen; }) < 0)
            return -1;
        return (m_swaps.last() - start) / 1e6;
    }

private:
    QQuickWindow &m_window;
    QElapsedTimer m_clock;
    QList<qint64> m_swaps;
    QMetaObject::Connection m_counting;
};

// Frame times of a scroll: their count, the span, the median and the worst.
struct ScrollFigures
{
    QList<double> frameMs;
    double spanMs = 0;

    [[nodiscard]] double fps() const { return spanMs > 0 ? frameMs.size() * 1000.0 / spanMs : 0; }
    [[nodiscard]] double medianMs() const
    {
        QList<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        return sorted.isEmpty() ? 0 : sorted.at(sorted.size() / 2);
    }
    [[nodiscard]] double worstMs() const
    {
        return frameMs.isEmpty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
    }
    void print(const char *label) const
    {
        std::printf("%s %lld frames: %.1f fps, median %.2f ms, worst %.2f ms\n", label,
            static_cast<long long>(frameMs.size()), fps(), medianMs(), worstMs());
    }
};

// Moves `flickable` (a Flickable: contentY, contentHeight, originY) `step` px a frame towards
// its end until it is there and `more` (further pages on their way) no longer holds, running
// `tick` and the deferred deletes before each frame; gives up after `limitMs`.
inline ScrollFigures scrollToEnd(FrameMeter &meter, QQuickItem *flickable, double step,
    const std::function<bool()> &more = {}, const std::function<void()> &tick = {},
    double limitMs = 120'000)
{
    ScrollFigures figures;
    QElapsedTimer span;
    span.start();
    for (;;) {
        const double end = flickable->property("contentHeight").toReal()
            + flickable->property("originY").toReal() - flickable->height();
        const double y = flickable->property("contentY").toReal();
        const bool atEnd = y >= end - 0.5;
        if (atEnd && !(more && more()))
            break;
        if (span.elapsed() > limitMs)
            break;
        flickable->setProperty("contentY", std::max(0.0, std::min(end, y + step)));
        if (tick)
            tick();
        // The delegates scrolled out are deleted later; with no event loop running here, as
        // the app's would, they are deleted now or they would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double ms = meter.drawOne();
        if (ms < 0)
            break;
        figures.frameMs.append(ms);
    }
    figures.spanMs = double(span.nsecsElapsed()) / 1e6;
    return figures;
}

// A tick for scrollToEnd that moves a fake `clock` on by the real time passed since the tick
// before (or since it was made), so that the holders' timers run as they would.
template<typename FakeClock>
std::function<void()> followingRealTime(FakeClock &clock)
{
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [&clock, since] { clock.advance(since->restart()); };
}

// The lines of a list scrolled to its end with `loaded` `unit` in it: the time, the frames,
// and the resident memory from `rssBefore` to now.
inline void printScrolled(
    const char *label, int loaded, const char *unit, const ScrollFigures &scroll, qint64 rssBefore)
{
    std::printf(
        "%s scrolled to the end with %d %s (%.0f ms)\n", label, loaded, unit, scroll.spanMs);
    scroll.print(label);
    std::printf("%s RSS before %.1f MB, after %.1f MB\n", label, rssBefore / 1048576.0,
        test::residentBytes() / 1048576.0);
}

} // namespace orvia::bench
