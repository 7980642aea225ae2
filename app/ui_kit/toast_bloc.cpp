/*
 * Runs the toast as two events: a show writes a new state and starts a one-shot timer, and the
 * timer adds the hide event that clears the message. The public calls only add events, so the
 * state changes in the two handlers alone.
 */
#include "ui_kit/toast_bloc.h"

namespace orvia {

ToastBloc::ToastBloc(Clock &clock, QObject *parent) : Bloc(ToastState{}, parent), m_clock(&clock)
{
    on<ToastShowEvent>(&ToastBloc::onShow);
    on<ToastHideEvent>(&ToastBloc::onHide);
}

ToastBloc::~ToastBloc() = default;

void ToastBloc::show(const QString &message, ToastPosition position, int durationMs,
    const QColor &backgroundColor, const QColor &textColor)
{
    add(ToastShowEvent{.message = message,
        .position = position,
        .backgroundColor
        = backgroundColor.isValid() ? std::optional<QColor>(backgroundColor) : std::nullopt,
        .textColor = textColor.isValid() ? std::optional<QColor>(textColor) : std::nullopt,
        .durationMs = durationMs});
}

void ToastBloc::showKey(const QString &key)
{
    if (!key.isEmpty())
        show(qtTrId(key.toUtf8().constData()));
}

void ToastBloc::onShow(ToastShowEvent event, Emitter emitter)
{
    if (event.message.isEmpty())
        return;
    // The previous toast's timer must go first, or it would cut the new one short.
    m_hideTimer.cancel();
    emitter(ToastState{.message = event.message,
        .position = event.position,
        .backgroundColor = event.backgroundColor,
        .textColor = event.textColor,
        .durationMs = event.durationMs,
        .sequence = state().sequence + 1});
    m_hideTimer = m_clock->singleShot(
        std::chrono::milliseconds(event.durationMs), this, [this] { add(ToastHideEvent{}); });
}

void ToastBloc::onHide(ToastHideEvent, Emitter emitter)
{
    m_hideTimer.cancel();
    // Only the text is cleared; position, colours and sequence stay as they were.
    ToastState next = state();
    next.message.clear();
    emitter(std::move(next));
}

void ToastBloc::close()
{
    m_hideTimer.cancel();
    Bloc::close();
}

} // namespace orvia

#include "moc_toast_bloc.cpp"
