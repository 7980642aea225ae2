#pragma once

#include "core/clock.h"

#include <QObject>
#include <QQmlEngine>

#include <chrono>
#include <optional>

namespace orvia {

// Lets through one tap per interval (QML: the action of SectionHeader), so a double click on
// "view all" opens one page, not two. A tap is accepted when none was accepted before or at
// least `intervalMs` passed since the last accepted one; ignored taps do not extend the wait.
class ActionTapDebounce : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int intervalMs READ intervalMs WRITE setIntervalMs NOTIFY intervalMsChanged)

public:
    static constexpr std::chrono::milliseconds DefaultInterval{600};

    // For QML: the clock installed on the engine that makes it (AppClock).
    explicit ActionTapDebounce(QObject *parent = nullptr);
    // `clock` must outlive the debounce.
    explicit ActionTapDebounce(Clock &clock, QObject *parent = nullptr);
    ~ActionTapDebounce() override;

    int intervalMs() const { return int(m_interval.count()); }
    void setIntervalMs(int ms);

    // Raises accepted() when the tap counts.
    Q_INVOKABLE void tap();

Q_SIGNALS:
    void intervalMsChanged();
    void accepted();

private:
    Q_DISABLE_COPY_MOVE(ActionTapDebounce)

    // The clock it was made with, else its QML engine's (see clock()).
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    std::chrono::milliseconds m_interval = DefaultInterval;
    std::optional<std::chrono::milliseconds> m_lastAccepted;
};

} // namespace orvia
