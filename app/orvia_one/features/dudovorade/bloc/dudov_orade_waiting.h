#pragma once

#include "core/clock.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace orvia {

// The streamer's notifications that end a store wait.
[[nodiscard]] bool isDudovOradeStoreNotification(const QString &messageType);

// Whether an install or an update of all apps is running: the waiting overlay covers the window
// while `visible`. It hides itself 90 s after it was shown at the latest. One per app, made by
// the root.
class DudovOradeWaiting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app")

    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    static constexpr std::chrono::milliseconds AutoHide{90'000};

    // `clock` must outlive the flag.
    explicit DudovOradeWaiting(Clock &clock, QObject *parent = nullptr);
    ~DudovOradeWaiting() override;

    [[nodiscard]] bool isVisible() const { return m_visible; }
    // Shows the flag and starts the auto-hide anew.
    void show();
    void hide();

Q_SIGNALS:
    void visibleChanged();

private:
    Q_DISABLE_COPY_MOVE(DudovOradeWaiting)

    Clock &m_clock;
    TimerHandle m_autoHide;
    bool m_visible = false;
};

} // namespace orvia
