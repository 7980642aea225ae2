#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// Remembers whether the device error page was shown since the flag was last consumed or
// cleared, so that the "back online" event can say whether the user saw the outage.
//
// One app-wide instance, created at start-up before the composition root and registered in the
// service locator: `locator().registerSingleton(std::make_unique<DeviceErrorOverlayTracker>())`.
// changed() is raised on every change of the flag, never when a call leaves it as it was.
class DeviceErrorOverlayTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide, from the service locator")

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)

public:
    explicit DeviceErrorOverlayTracker(QObject *parent = nullptr);
    ~DeviceErrorOverlayTracker() override;

    [[nodiscard]] bool isShown() const { return m_shown; }

    // The error gate when it opens the page, and the page when it starts.
    void markShown();
    // Returns the flag and clears it.
    bool consumeShown();
    void clearShown();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DeviceErrorOverlayTracker)

    bool m_shown = false;
};

} // namespace orvia
