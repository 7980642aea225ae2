#include "ui_kit/toast_bloc.h"

namespace orvia {

ToastBloc::ToastBloc(Clock *clock, QObject *parent)
    : QObject(parent), m_clock(clock ? clock : &Clock::instance())
{
}

ToastBloc::~ToastBloc() = default;

void ToastBloc::show(const QString &message, ToastPosition position, int durationMs,
                     const QColor &backgroundColor, const QColor &textColor)
{
    add(ToastShowEvent{
        .message = message,
        .position = position,
        .backgroundColor =
            backgroundColor.isValid() ? std::optional<QColor>(backgroundColor) : std::nullopt,
        .textColor = textColor.isValid() ? std::optional<QColor>(textColor) : std::nullopt,
        .durationMs = durationMs});
}

void ToastBloc::showKey(const QString &key)
{
    if (!key.isEmpty())
        show(qtTrId(key.toUtf8().constData()));
}

void ToastBloc::add(const ToastShowEvent &event)
{
    if (m_closed || event.message.isEmpty())
        return;
    m_hideTimer.cancel();
    emitState(ToastState{.message = event.message,
                         .position = event.position,
                         .backgroundColor = event.backgroundColor,
                         .textColor = event.textColor,
                         .durationMs = event.durationMs,
                         .sequence = m_state.sequence + 1});
    m_hideTimer = m_clock->singleShot(std::chrono::milliseconds(event.durationMs), this, [this] {
        add(ToastHideEvent{});
    });
}

void ToastBloc::add(const ToastHideEvent &)
{
    if (m_closed)
        return;
    m_hideTimer.cancel();
    ToastState next = m_state;
    next.message.clear();
    emitState(std::move(next));
}

void ToastBloc::close()
{
    m_hideTimer.cancel();
    m_closed = true;
}

void ToastBloc::emitState(ToastState next)
{
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

} // namespace orvia
