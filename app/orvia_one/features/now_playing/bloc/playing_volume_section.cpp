#include "orvia_one/features/now_playing/bloc/playing_volume_section.h"

#include "core/detach.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_drag_value_overlay.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlayingVolumeSectionController::PlayingVolumeSectionController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_hold({.clock = m_inputs.clock,
          .current = [this] { return volume(); },
          .maximum = [this] { return knownMaximum() > 0 ? knownMaximum() : MaxVolume; },
          .step = [this](int value) { return step(value); }})
{
    connect(&m_inputs.player, &PlayerBloc::volumeChanged, this,
        &PlayingVolumeSectionController::changed);
    if (m_inputs.volumeSource)
        detach(readMeta(), u"player.volumeMeta"_s);
}

PlayingVolumeSectionController::~PlayingVolumeSectionController()
{
    m_hold.stop();
    if (m_inputs.overlay)
        m_inputs.overlay->hide();
}

QCoro::Task<> PlayingVolumeSectionController::readMeta()
{
    QPointer self(this);
    QCoro::Task<std::optional<PlayerVolumeMeta>> reading = m_inputs.volumeSource->fetchVolumeMeta();
    const std::optional<PlayerVolumeMeta> meta = co_await std::move(reading);
    if (self && meta)
        m_meta = meta;
}

int PlayingVolumeSectionController::volume() const
{
    return std::clamp(m_inputs.player.volume(), 0, MaxVolume);
}

int PlayingVolumeSectionController::knownMaximum() const
{
    return m_meta ? m_meta->maxVolume.value_or(0) : 0;
}

bool PlayingVolumeSectionController::isStepMode() const
{
    return m_meta && m_meta->volumeNotSupported == 1;
}

qreal PlayingVolumeSectionController::value() const
{
    return std::clamp(m_dragValue.value_or(qreal(volume())), 0.0, qreal(MaxVolume));
}

QString PlayingVolumeSectionController::label() const
{
    return QString::number(std::lround(value()));
}

bool PlayingVolumeSectionController::accept(int old, int next)
{
    const int top = knownMaximum();
    if (top <= 0 || next <= old || next <= top)
        return true;
    const Ms now = m_inputs.clock.monotonicNow();
    if (m_inputs.toasts && (!m_lastToastAt || now - *m_lastToastAt >= ToastGap)) {
        m_lastToastAt = now;
        m_inputs.toasts->showKey(u"max_vol_check"_s);
    }
    return false;
}

void PlayingVolumeSectionController::send(int value, bool applyLocally)
{
    m_inputs.player.add(
        PlayerVolumeEvent{.value = value, .reply = PlayerReply{}, .applyLocally = applyLocally});
}

void PlayingVolumeSectionController::drag(qreal value, qreal sliderTop)
{
    const int n = int(std::lround(value));
    const int old = int(std::lround(m_dragValue.value_or(qreal(volume()))));
    if (!accept(old, n))
        return;
    const Ms now = m_inputs.clock.monotonicNow();
    if (isStepMode()) {
        // The streamer's volume cannot be trusted to show: send, and show what it reports.
        if (m_throttle.passDrag(n, now))
            send(n, false);
        return;
    }
    m_dragValue = value;
    if (m_inputs.overlay)
        m_inputs.overlay->showVolume(sliderTopFromQml(sliderTop), n);
    if (m_throttle.passDrag(n, now))
        send(n, true);
    Q_EMIT changed();
}

void PlayingVolumeSectionController::release(qreal value, qreal sliderTop)
{
    const int n = int(std::lround(value));
    const int old = int(std::lround(m_dragValue.value_or(qreal(volume()))));
    if (!accept(old, n)) {
        clearDrag();
        if (m_inputs.overlay)
            m_inputs.overlay->hide();
        return;
    }
    const Ms now = m_inputs.clock.monotonicNow();
    if (isStepMode()) {
        if (m_throttle.passCommit(n, now))
            send(n, false);
        return;
    }
    clearDrag();
    if (m_inputs.overlay) {
        m_inputs.overlay->showVolume(sliderTopFromQml(sliderTop), n);
        m_inputs.overlay->scheduleHide();
    }
    if (m_throttle.passCommit(n, now))
        send(n, true);
}

void PlayingVolumeSectionController::clearDrag()
{
    if (!m_dragValue)
        return;
    m_dragValue.reset();
    Q_EMIT changed();
}

bool PlayingVolumeSectionController::step(int value)
{
    if (!accept(volume(), value))
        return false;
    if (isStepMode())
        detach(sendAfterReading(value), u"player.volumeStep"_s);
    else
        send(value, true);
    return true;
}

QCoro::Task<> PlayingVolumeSectionController::sendAfterReading(int value)
{
    QPointer self(this);
    if (m_inputs.volumeSource) {
        QCoro::Task<std::optional<PlayerVolumeMeta>> reading
            = m_inputs.volumeSource->fetchVolumeMeta();
        const std::optional<PlayerVolumeMeta> meta = co_await std::move(reading);
        if (!self)
            co_return;
        if (meta)
            m_meta = meta;
    }
    send(value, false);
}

} // namespace orvia
