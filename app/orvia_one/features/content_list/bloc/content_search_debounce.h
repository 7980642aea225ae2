#pragma once

#include "core/clock.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <functional>

namespace orvia {

// The search field of a list: the text goes out once it has not changed for `Delay`; the
// field's clear control sends the empty text at once and drops the waiting one. Submitting adds
// nothing. Destroying it (the screen going) drops a text still waiting.
class ContentSearchDebounce : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its list screen")

public:
    static constexpr std::chrono::milliseconds Delay{300};

    // `send` gets each text that goes out; `clock` must outlive the object.
    ContentSearchDebounce(
        Clock &clock, std::function<void(QString)> send, QObject *parent = nullptr);
    ~ContentSearchDebounce() override;

    [[nodiscard]] bool isWaiting() const { return m_pending.isActive(); }

    Q_INVOKABLE void blocToEdit(const QString &text);
    Q_INVOKABLE void blocToClear();

private:
    Q_DISABLE_COPY_MOVE(ContentSearchDebounce)

    Clock &m_clock;
    std::function<void(QString)> m_send;
    QString m_text;
    TimerHandle m_pending;
};

} // namespace orvia
