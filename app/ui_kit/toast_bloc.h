#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "ui_kit/toast_state.h"

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// Holds the one short message shown over everything. A show replaces the toast on screen at
// once and keeps the new one for its own duration; nothing is queued. An empty message is
// ignored (a showing toast stays, its timer keeps running). One instance lives as long as
// the app; the toast overlay draws its state.
class ToastBloc : public ORVIA_BLOC(ToastState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(orvia::toast::ToastPosition position READ position NOTIFY stateChanged)
    Q_PROPERTY(bool hasBackgroundColor READ hasBackgroundColor NOTIFY stateChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY stateChanged)
    Q_PROPERTY(bool hasTextColor READ hasTextColor NOTIFY stateChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY stateChanged)
    Q_PROPERTY(int sequence READ sequence NOTIFY stateChanged)

public:
    // `clock` must outlive the holder.
    explicit ToastBloc(Clock &clock, QObject *parent = nullptr);
    ~ToastBloc() override;

    QString message() const { return state().message; }
    ToastPosition position() const { return state().position; }
    bool hasBackgroundColor() const { return state().backgroundColor.has_value(); }
    QColor backgroundColor() const { return state().backgroundColor.value_or(QColor()); }
    bool hasTextColor() const { return state().textColor.has_value(); }
    QColor textColor() const { return state().textColor.value_or(QColor()); }
    int sequence() const { return state().sequence; }

    // Shows `message`, a final (already translated) text. Call sites use 2000 and 3000 ms. An
    // invalid colour means the overlay's default.
    Q_INVOKABLE void show(const QString &message,
        orvia::toast::ToastPosition position = ToastPosition::Bottom, int durationMs = 2000,
        const QColor &backgroundColor = QColor(), const QColor &textColor = QColor());
    // Shows the translation of `key`; an empty key (a reply that carries no toast) shows
    // nothing.
    void showKey(const QString &key);

    // Stops the hide timer; later events are dropped.
    void close() override;

private:
    Q_DISABLE_COPY_MOVE(ToastBloc)

    void onShow(ToastShowEvent event, Emitter emitter);
    void onHide(ToastHideEvent event, Emitter emitter);

    Clock *m_clock;
    TimerHandle m_hideTimer;
};

} // namespace orvia
