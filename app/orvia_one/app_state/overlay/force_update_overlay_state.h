#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace orvia {

class DeviceUiNotiController;
class HiddenWhileSuppressed;
class OverlaySuppressionRegistry;

// What ForceUpdateOverlay.qml draws: the forced-update notice, shown while the streamer says
// an update is being forced and the device error page is not up. It cannot be dismissed; it
// goes when the notification coordinator clears the flag.
//
// Created by the composition root with the app-wide controller and registry (from the service
// locator) and handed to the overlay as its `overlayState`; it lives as long as the overlay.
class ForceUpdateOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)

public:
    ForceUpdateOverlayState(DeviceUiNotiController *controller,
        OverlaySuppressionRegistry *registry, QObject *parent = nullptr);
    ~ForceUpdateOverlayState() override;

    [[nodiscard]] bool isShown() const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ForceUpdateOverlayState)

    QPointer<DeviceUiNotiController> m_controller;
    HiddenWhileSuppressed *m_suppression;
};

} // namespace orvia
