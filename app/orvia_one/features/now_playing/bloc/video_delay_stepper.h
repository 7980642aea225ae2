#pragma once

#include "core/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class VideoSettingUseCases;

// The value and the steps of the open delay dialog (audio or subtitles). Every step is sent
// to the streamer at once; the shown value is the delay of the latest answer to arrive, and
// stays as it was when a step fails. Steps of a held button are not awaited before the next.
class VideoDelayStepper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the delay dialog")

    Q_PROPERTY(int delayMs READ delayMs NOTIFY delayChanged)
    Q_PROPERTY(QString delayText READ delayText NOTIFY delayChanged)

public:
    static constexpr std::chrono::milliseconds RepeatInterval{200};

    // Both must outlive the stepper.
    VideoDelayStepper(VideoSettingUseCases &settings, Clock &clock, bool isAudio, int delayMs,
        QObject *parent = nullptr);
    ~VideoDelayStepper() override;

    [[nodiscard]] int delayMs() const { return m_delayMs; }
    // The value followed by " ms".
    [[nodiscard]] QString delayText() const;
    [[nodiscard]] bool isRepeating() const { return m_repeat.isActive(); }

    // A tap: one step.
    Q_INVOKABLE void nudge(bool isPlus);
    // A long press was recognised: any running repeat stops, then a step every 200 ms, the
    // first 200 ms from now, until stopRepeat().
    Q_INVOKABLE void startRepeat(bool isPlus);
    // The press ended or was cancelled, or the dialog closed.
    Q_INVOKABLE void stopRepeat();

Q_SIGNALS:
    void delayChanged();

private:
    Q_DISABLE_COPY_MOVE(VideoDelayStepper)

    QCoro::Task<> step(bool isPlus);

    VideoSettingUseCases &m_settings;
    Clock &m_clock;
    const bool m_isAudio;
    int m_delayMs;
    TimerHandle m_repeat;
};

} // namespace orvia
