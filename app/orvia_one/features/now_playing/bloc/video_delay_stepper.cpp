/*
 * Keeps the delay shown in a dialog and changes it in steps, from a tap or a repeating timer. Both
 * go through nudge(), which detaches step(), so neither waits for the streamer. The value changes
 * only when an answer brings a different delay.
 */
#include "orvia_one/features/now_playing/bloc/video_delay_stepper.h"

#include "core/detach.h"
#include "usecases/video_setting_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VideoDelayStepper::VideoDelayStepper(
    VideoSettingUseCases &settings, Clock &clock, bool isAudio, int delayMs, QObject *parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_isAudio(isAudio), m_delayMs(delayMs)
{ }

VideoDelayStepper::~VideoDelayStepper() = default;

QString VideoDelayStepper::delayText() const
{
    return QString::number(m_delayMs) + u" ms"_s;
}

void VideoDelayStepper::nudge(bool isPlus)
{
    detach(step(isPlus), u"video.delay.step"_s);
}

void VideoDelayStepper::startRepeat(bool isPlus)
{
    // The running timer is ended first, so a second long press can't leave two of them stepping.
    stopRepeat();
    m_repeat = m_clock.periodic(RepeatInterval, this, [this, isPlus] { nudge(isPlus); });
}

void VideoDelayStepper::stopRepeat()
{
    m_repeat.cancel();
}

QCoro::Task<> VideoDelayStepper::step(bool isPlus)
{
    QPointer self(this);
    QCoro::Task<std::optional<VideoDelayData>> sending = m_settings.setDelay(m_isAudio, isPlus);
    const std::optional<VideoDelayData> answer = co_await std::move(sending);
    // With 100 shown, an answer of 100 emits nothing, while 150 is stored and announced.
    if (!self || !answer || answer->delay == m_delayMs)
        co_return;
    m_delayMs = answer->delay;
    Q_EMIT delayChanged();
}

} // namespace orvia

#include "moc_video_delay_stepper.cpp"
