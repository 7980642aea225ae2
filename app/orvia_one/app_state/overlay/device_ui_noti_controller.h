#pragma once

#include "core/json.h"

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The new-storage notice as the streamer last reported it.
struct NewStoragePopupState
{
    bool open = false;
    // The storage entries of the notification's "dataObj" list, each as it came in.
    Json storages = Json::array();

    friend bool operator==(const NewStoragePopupState &, const NewStoragePopupState &) = default;
};

// The app-wide notice state that the streamer's notifications write and the notice overlays
// show: the forced-update flag and the new-storage pop-up.
//
// One app-wide instance, created at start-up before the composition root and registered in the
// service locator: `locator().registerSingleton(std::make_unique<DeviceUiNotiController>())`.
// The notification coordinator writes it; ForceUpdateOverlayState and NewStorageOverlayState
// read it. changed() is raised on each change.
class DeviceUiNotiController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide, from the service locator")

    Q_PROPERTY(bool forceUpdate READ isForceUpdate NOTIFY changed)
    Q_PROPERTY(bool newStorageOpen READ isNewStorageOpen NOTIFY changed)

public:
    explicit DeviceUiNotiController(QObject *parent = nullptr);
    ~DeviceUiNotiController() override;

    [[nodiscard]] bool isForceUpdate() const { return m_forceUpdate; }
    // Notifies only when the value changes.
    void setForceUpdate(bool forceUpdate);

    [[nodiscard]] const NewStoragePopupState &newStorage() const { return m_newStorage; }
    [[nodiscard]] bool isNewStorageOpen() const { return m_newStorage.open; }

    // Opens the pop-up with a copy of `dataObj`, the storages the streamer reported. A value
    // that is not a list counts as an empty one, and an empty list closes the pop-up instead.
    void openNewStorage(const Json &dataObj);
    // Nothing happens when the pop-up is already closed and empty.
    void closeNewStorage();

    // The streamer closed its abnormal-state pop-up: only tells the listeners.
    void markAbnormalPopupClosed();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DeviceUiNotiController)

    bool m_forceUpdate = false;
    NewStoragePopupState m_newStorage;
};

} // namespace orvia
