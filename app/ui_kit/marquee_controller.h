#pragma once

#include "core/clock.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace orvia {

// When a marquee line scrolls (QML: Marquee, MarqueeText). QML measures the content and the
// room it has; the controller decides whether the line overflows, how far one cycle travels
// (the content and the gap, so the second copy ends where the first began) and how long it
// takes at `velocity`. The motion itself is a linear animation in QML, repeated with no pause.
//
// - The run starts after the frame that found the line too wide, and stops at once when it
//   fits again.
// - A room of unbounded width never scrolls; neither does a width that is not a number.
// - `tolerance`: how much wider than the room the content may be and still count as fitting
//   (half a pixel against rounding for laid-out content, none for a measured text).
// - A new `contentKey` (the text, or the owner's identity of the content) stops the run and
//   sends the line back to its start; restarted() tells QML to start the cycle afresh.
class MarqueeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal contentWidth READ contentWidth WRITE setContentWidth NOTIFY inputsChanged)
    Q_PROPERTY(
        qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY inputsChanged)
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY inputsChanged)
    Q_PROPERTY(qreal velocity READ velocity WRITE setVelocity NOTIFY inputsChanged)
    Q_PROPERTY(qreal tolerance READ tolerance WRITE setTolerance NOTIFY inputsChanged)
    Q_PROPERTY(QVariant contentKey READ contentKey WRITE setContentKey NOTIFY inputsChanged)

    Q_PROPERTY(bool overflowing READ isOverflowing NOTIFY overflowingChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(qreal distance READ distance NOTIFY inputsChanged)
    Q_PROPERTY(int cycleMs READ cycleMs NOTIFY inputsChanged)

public:
    // For QML: the clock installed on the engine that makes it (AppClock).
    explicit MarqueeController(QObject *parent = nullptr);
    // `clock` must outlive the controller.
    explicit MarqueeController(Clock &clock, QObject *parent = nullptr);
    ~MarqueeController() override;

    qreal contentWidth() const { return m_contentWidth; }
    void setContentWidth(qreal width);
    qreal availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(qreal width);
    qreal gap() const { return m_gap; }
    void setGap(qreal gap);
    qreal velocity() const { return m_velocity; }
    void setVelocity(qreal velocity);
    qreal tolerance() const { return m_tolerance; }
    void setTolerance(qreal tolerance);
    QVariant contentKey() const { return m_contentKey; }
    void setContentKey(const QVariant &key);

    bool isOverflowing() const { return m_overflowing; }
    bool isRunning() const { return m_running; }
    // Content width + gap: how far one cycle moves the line.
    qreal distance() const { return m_contentWidth + m_gap; }
    // distance / velocity in milliseconds, rounded; 0 when there is nothing to run.
    int cycleMs() const;

Q_SIGNALS:
    void inputsChanged();
    void overflowingChanged();
    void runningChanged();
    // The line goes back to its start and a new cycle begins.
    void restarted();

private:
    Q_DISABLE_COPY_MOVE(MarqueeController)

    void reconsider();
    void stop();

    // The clock it was made with, else its QML engine's (see clock()).
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    qreal m_contentWidth = 0;
    qreal m_availableWidth = 0;
    qreal m_gap = 50;
    qreal m_velocity = 35;
    qreal m_tolerance = 0;
    QVariant m_contentKey;
    bool m_overflowing = false;
    bool m_running = false;
    TimerHandle m_start;
};

} // namespace orvia
