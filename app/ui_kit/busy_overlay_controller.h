#pragma once

#include "core/clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class BusyController;

// The show/hide rules of the window-wide busy indicator (QML: BusyOverlay). It follows a
// BusyController: visible while at least one operation runs and the overlay is not
// suppressed. Once shown it stays for a minimum time unless the last operation asked for an
// immediate hide; suppression always hides at once. `blocking` adds the input-swallowing
// barrier while a blocking operation runs.
class BusyOverlayController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(bool blocking READ isBlocking NOTIFY changed)

public:
    // True while the overlay-suppression registry hides the busy overlay.
    using SuppressionQuery = std::function<bool()>;

    // The app passes a zero show delay and a 500 ms minimum show time. `clock` must outlive
    // the controller.
    BusyOverlayController(BusyController *controller, std::chrono::milliseconds showDelay,
        std::chrono::milliseconds minimumShowTime, Clock &clock, QObject *parent = nullptr);
    ~BusyOverlayController() override;

    bool isVisible() const { return m_visible; }
    bool isBlocking() const;

    // Moves to another controller and reconciles.
    void setController(BusyController *controller);
    // Connect the suppression registry's change notification to reconcile().
    void setSuppressionQuery(SuppressionQuery query);

public Q_SLOTS:
    // Re-reads the controller and the suppression state; runs on every notification of either.
    void reconcile();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(BusyOverlayController)

    bool shouldShow() const;
    bool isSuppressed() const;
    void scheduleShow();
    void scheduleHide(bool immediate);
    void showNow();
    void hideNow();
    void publish();

    QPointer<BusyController> m_controller;
    QMetaObject::Connection m_controllerConnection;
    SuppressionQuery m_suppressed;
    const std::chrono::milliseconds m_showDelay;
    const std::chrono::milliseconds m_minimumShowTime;
    Clock *m_clock;
    bool m_visible = false;
    bool m_publishedVisible = false;
    bool m_publishedBlocking = false;
    TimerHandle m_showTimer;
    TimerHandle m_hideTimer;
    std::optional<std::chrono::milliseconds> m_shownAt;
};

} // namespace orvia
