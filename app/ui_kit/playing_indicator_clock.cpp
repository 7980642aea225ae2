#include "ui_kit/playing_indicator_clock.h"

#include "ui_kit/app_clock.h"
#include "ui_kit/playing_indicator_metrics.h"

#include <QList>

#include <chrono>

namespace orvia {

// The indicators of one window that could step, in the order they could: the first steps.
// A child of the window, so it goes with it.
class PlayingIndicatorTurn : public QObject
{
public:
    using QObject::QObject;

    // The window's turn; null when no indicator of it could step yet.
    static PlayingIndicatorTurn *find(QQuickWindow *window)
    {
        for (QObject *child : window->children()) {
            if (auto *turn = dynamic_cast<PlayingIndicatorTurn *>(child))
                return turn;
        }
        return nullptr;
    }

    static PlayingIndicatorTurn *of(QQuickWindow *window)
    {
        PlayingIndicatorTurn *turn = find(window);
        return turn ? turn : new PlayingIndicatorTurn(window);
    }

    [[nodiscard]] bool holds(const PlayingIndicatorClock *clock)
    {
        dropGone();
        return !m_queue.isEmpty() && m_queue.constFirst() == clock;
    }

    void join(PlayingIndicatorClock *clock)
    {
        if (!m_queue.contains(clock))
            m_queue.append(clock);
    }

    void leave(PlayingIndicatorClock *clock)
    {
        const bool held = holds(clock);
        m_queue.removeAll(clock);
        dropGone();
        // Handed on from the event loop: a holder that goes with its page would otherwise hand
        // the turn to a sibling that is going too.
        if (held && !m_queue.isEmpty()) {
            QMetaObject::invokeMethod(m_queue.constFirst().data(),
                &PlayingIndicatorClock::reconsider, Qt::QueuedConnection);
        }
    }

private:
    void dropGone()
    {
        m_queue.removeIf([](const auto &clock) { return clock.isNull(); });
    }

    QList<QPointer<PlayingIndicatorClock>> m_queue;
};

PlayingIndicatorClock::PlayingIndicatorClock(QObject *parent) : QObject(parent)
{
    connect(&m_exposure, &ItemExposure::exposedChanged, this, &PlayingIndicatorClock::reconsider);
    // Nothing is followed until the indicator plays.
    m_exposure.setWatching(false);
}

PlayingIndicatorClock::PlayingIndicatorClock(Clock &clock, QObject *parent)
    : PlayingIndicatorClock(parent)
{
    m_clock = &clock;
}

PlayingIndicatorClock::~PlayingIndicatorClock()
{
    m_tick.cancel();
    // A window that goes takes its turn with it: none is made anew while it is torn down.
    if (QQuickWindow *window = m_queuedOn) {
        m_queuedOn.clear();
        if (PlayingIndicatorTurn *turn = PlayingIndicatorTurn::find(window))
            turn->leave(this);
    }
}

int PlayingIndicatorClock::stepMs()
{
    return PlayingIndicatorMetrics::periodMs() / StepsPerPeriod;
}

Clock &PlayingIndicatorClock::clock()
{
    return clockFor(*this, m_clock);
}

void PlayingIndicatorClock::setItem(QQuickItem *item)
{
    if (m_exposure.item() == item)
        return;
    m_exposure.setItem(item);
    Q_EMIT itemChanged();
    reconsider();
}

void PlayingIndicatorClock::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged();
    m_exposure.setWatching(playing);
    reconsider();
}

void PlayingIndicatorClock::reconsider()
{
    QQuickWindow *window = m_playing && m_exposure.isExposed() ? item()->window() : nullptr;
    if (m_queuedOn != window) {
        if (QQuickWindow *was = m_queuedOn) {
            m_queuedOn.clear();
            setRunning(false);
            PlayingIndicatorTurn::of(was)->leave(this);
        }
        m_queuedOn = window;
        if (window)
            PlayingIndicatorTurn::of(window)->join(this);
    }
    setRunning(window && PlayingIndicatorTurn::of(window)->holds(this));
}

void PlayingIndicatorClock::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    if (running) {
        m_tick = clock().periodic(std::chrono::milliseconds(stepMs()), this, [this] {
            m_step = (m_step + 1) % StepsPerPeriod;
            Q_EMIT waveChanged();
        });
    } else {
        m_tick.cancel();
    }
    Q_EMIT runningChanged();
}

} // namespace orvia

#include "moc_playing_indicator_clock.cpp"
