#pragma once

#include "core/clock.h"
#include "ui_kit/item_exposure.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace orvia {

// The wave of a playing indicator (PlayingIndicator), stepped StepsPerPeriod times per
// PlayingIndicatorMetrics::periodMs: 4 steps a second, so that with the once-a-second tick of
// a moving position the window draws at most 5 frames a second, each of them repainting only
// the bars' box where the renderer repaints what changed. An animation would redraw the whole
// window at the display's rate for bars in a box of a few pixels.
//
// It steps while `playing` and its `item` is exposed (ItemExposure: shown, in its view, its
// window neither hidden nor minimised), and then only if no other indicator of the same window
// steps: the first that could keeps the turn, and when it stops the next one that could takes
// it. A clock that stops keeps its wave, so the bars resume where they were.
class PlayingIndicatorClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool playing READ isPlaying WRITE setPlaying NOTIFY playingChanged)
    // 0 ≤ wave < 1, in steps of 1 / StepsPerPeriod.
    Q_PROPERTY(qreal wave READ wave NOTIFY waveChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    static constexpr int StepsPerPeriod = 4;

    // For QML: the clock installed on the engine that makes it (AppClock).
    explicit PlayingIndicatorClock(QObject *parent = nullptr);
    // `clock` must outlive the indicator's clock.
    explicit PlayingIndicatorClock(Clock &clock, QObject *parent = nullptr);
    ~PlayingIndicatorClock() override;

    [[nodiscard]] QQuickItem *item() const { return m_exposure.item(); }
    void setItem(QQuickItem *item);
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    void setPlaying(bool playing);
    [[nodiscard]] qreal wave() const { return qreal(m_step) / StepsPerPeriod; }
    [[nodiscard]] bool isRunning() const { return m_running; }

    // The time between two steps, in milliseconds.
    [[nodiscard]] static int stepMs();

Q_SIGNALS:
    void itemChanged();
    void playingChanged();
    void waveChanged();
    void runningChanged();

private:
    Q_DISABLE_COPY_MOVE(PlayingIndicatorClock)
    friend class PlayingIndicatorTurn;

    // Takes or gives up the window's turn as `playing` and the exposure say, and steps while
    // it holds the turn.
    void reconsider();
    void setRunning(bool running);
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    ItemExposure m_exposure;
    bool m_playing = false;
    bool m_running = false;
    int m_step = 0;
    // The window whose turn it waits for or holds.
    QPointer<QQuickWindow> m_queuedOn;
    TimerHandle m_tick;
};

} // namespace orvia
