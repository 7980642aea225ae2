#pragma once

#include "core/device_connection.h"

#include <QSet>
#include <QString>

namespace orvia {

// The streamers the app followed to a new address on its own although they answered there only
// over plain HTTP. Nothing proves who answers plain HTTP, so no account secret (the member's or
// a streaming service's login) may be sent to such a streamer until the user picks it by hand.
// Those who send account secrets ask maySendAccountSecrets() first.
//
// Kept in memory by normalised device id; made by the composition root and shared by the health
// monitor (hold) and the device switch (release on a switch the user started).
class DeviceSecretsHold
{
public:
    // Holds back the secrets of the streamer with `deviceId`; nothing for an empty id.
    void hold(const QString &deviceId);
    // The user connected the streamer with `deviceId` by hand.
    void release(const QString &deviceId);
    // False while the streamer of `connection` is held; true for anything else, including a
    // connection without a device id.
    [[nodiscard]] bool maySendAccountSecrets(const DeviceConnection &connection) const;
    [[nodiscard]] bool isHeld(const QString &deviceId) const;

private:
    QSet<QString> m_held;
};

} // namespace orvia
