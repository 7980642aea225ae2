#pragma once

#include "core/clock.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_state.h"

#include <QObject>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

// The FM screen's tuning wheel: a strip of ticks dragged or flung like a radio's thumbwheel.
// While it moves the shown frequency follows it across the band and the streamer is told, at
// most every 120 ms and only on a new 0.1 MHz value and a new code, whether the wheel is on a
// cloud channel or how far from the nearest one. 120 ms after the wheel rests, the frequency
// rounded to 0.1 MHz is committed, and the screen does not poll for 4 s.
//
// Pixels per band are 7 wheel widths (3725 before the width is known). A fling decays as
// v × 0.135^t and ends below 0.001 px/s or at either end of the band. Time comes from the
// clock, fling steps from the frame ticks; both are the tests' to replace. QML feeds it the
// drag deltas and the release velocity and draws from its values.
class OrviaFmTuneWheel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the FM screen")

    Q_PROPERTY(bool dragging READ isDragging NOTIFY changed)
    Q_PROPERTY(bool committing READ isCommitting NOTIFY changed)
    Q_PROPERTY(bool flinging READ isFlinging NOTIFY changed)
    Q_PROPERTY(bool holdsDragPosition READ holdsDragPosition NOTIFY changed)
    Q_PROPERTY(double effectiveHz READ effectiveHz NOTIFY changed)
    Q_PROPERTY(double effectiveProgress READ effectiveProgress NOTIFY changed)
    Q_PROPERTY(double visualProgress READ visualProgress NOTIFY changed)
    // The tick strip's shift to the right, 0 up to but not including one tick.
    Q_PROPERTY(double stripShift READ stripShift NOTIFY changed)
    Q_PROPERTY(double wheelWidth READ wheelWidth WRITE setWheelWidth NOTIFY wheelWidthChanged)
    Q_PROPERTY(int tickCount READ tickCount NOTIFY wheelWidthChanged)
    Q_PROPERTY(double tickWidth READ tickWidth CONSTANT)

public:
    static constexpr std::chrono::milliseconds CommitDelay{120};
    static constexpr std::chrono::milliseconds LiveUpdateInterval{120};
    static constexpr std::chrono::milliseconds PollQuiet{4000};
    static constexpr std::chrono::milliseconds FrameInterval{16};
    static constexpr double FlingThreshold = 200; // px/s
    static constexpr double DefaultSpan = 3725; // px per band
    static constexpr double Friction = 0.135;
    static constexpr double RestVelocity = 0.001; // px/s
    static constexpr double TickWidth = 10;

    using FrameTicks = std::function<TimerHandle(QObject *context, Clock::Callback tick)>;

    struct Inputs
    {
        // Must outlive the wheel.
        Clock &clock;
        // The tuner state it moves over.
        std::function<const OrviaFmState &()> state;
        // +1: dragging to the right raises the frequency (tablet); −1 lowers it.
        int dragSign = -1;
        // A live position (channel index or distance code); a committed frequency.
        std::function<void(int)> playIndex = {};
        std::function<void(double)> setHz = {};
        // Runs `tick` on every frame until the handle goes; empty: every 16 ms of the clock.
        FrameTicks frameTicks = {};
    };

    explicit OrviaFmTuneWheel(Inputs inputs, QObject *parent = nullptr);
    ~OrviaFmTuneWheel() override;

    // The drag area's gestures; ignored while the tuner is off.
    Q_INVOKABLE void start();
    Q_INVOKABLE void update(double dx);
    Q_INVOKABLE void end(double vx);
    // The same from a drag handler's running translation and velocity: the movement since the
    // last report, and a release at the last velocity reported.
    Q_INVOKABLE void dragTo(double translationX, double velocityX);
    Q_INVOKABLE void release();
    // The screen goes: no commit, no fling.
    void stop();
    // A new tuner state: the values drawn from it change.
    void stateChanged();

    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] bool isCommitting() const { return m_committing; }
    [[nodiscard]] bool isFlinging() const { return m_fling.isActive(); }
    [[nodiscard]] bool holdsDragPosition() const { return m_dragPosition.has_value(); }
    [[nodiscard]] std::optional<double> dragPosition() const { return m_dragPosition; }
    [[nodiscard]] bool commitPending() const { return m_commit.isActive(); }
    [[nodiscard]] double effectiveHz() const;
    [[nodiscard]] double effectiveProgress() const;
    [[nodiscard]] double visualProgress() const;
    [[nodiscard]] double stripShift() const;
    [[nodiscard]] double wheelWidth() const { return m_wheelWidth; }
    void setWheelWidth(double width);
    [[nodiscard]] int tickCount() const;
    [[nodiscard]] static double tickWidth() { return TickWidth; }
    [[nodiscard]] double pixelsPerBand() const;
    // The screen's polls wait until this monotonic time.
    [[nodiscard]] std::chrono::milliseconds pollQuietUntil() const { return m_pollQuietUntil; }

    [[nodiscard]] double progressForHz(double f) const;
    [[nodiscard]] double hzForProgress(double p) const;

Q_SIGNALS:
    void changed();
    void wheelWidthChanged();

private:
    Q_DISABLE_COPY_MOVE(OrviaFmTuneWheel)

    [[nodiscard]] const OrviaFmState &state() const { return m_inputs.state(); }
    void startFling(double velocity);
    void stopFling();
    void onFlingTick();
    void scheduleCommit();
    void commit();
    void sendHz(double f);
    void liveUpdate(double f);

    Inputs m_inputs;
    std::optional<double> m_dragPosition;
    bool m_dragging = false;
    bool m_committing = false;
    double m_wheelWidth = 0;
    double m_flingStart = 0;
    double m_flingSpan = DefaultSpan;
    double m_flingVelocity = 0;
    std::chrono::milliseconds m_flingStartedAt{0};
    TimerHandle m_fling;
    TimerHandle m_commit;
    double m_lastTranslation = 0;
    double m_lastVelocity = 0;
    std::optional<int> m_lastPosition;
    std::optional<double> m_lastFrequency;
    std::optional<std::chrono::milliseconds> m_lastLiveUpdate;
    std::chrono::milliseconds m_pollQuietUntil{0};
};

} // namespace orvia
