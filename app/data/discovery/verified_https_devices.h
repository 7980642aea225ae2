#pragma once

#include <QString>

namespace orvia {

class OrviaPreferences;

// The streamers that have answered over HTTPS with a certificate the app verified, each by its
// normalised device id with the address it last answered at. Such a streamer is never asked
// over plain HTTP again: once its HTTPS handshake fails without a certificate error (dropped,
// cut), a plain answer in its name could come from anyone in the path, and so could a plain
// request for its device token reach anyone. Only a streamer never seen over HTTPS may be
// asked over plain HTTP (firmware that has no HTTPS).
//
// Kept as one JSON object under "device.httpsVerified" ({"<id>": "<address>", …}), read again
// on every call, so that it survives restarts. Damaged stored text reads as empty. Made by the
// composition root and handed to discovery and the connect; `preferences` must outlive it.
class VerifiedHttpsDevices
{
public:
    explicit VerifiedHttpsDevices(OrviaPreferences &preferences);

    // Whether the streamer with `deviceId` has answered over verified HTTPS; false for an empty
    // id.
    [[nodiscard]] bool contains(const QString &deviceId) const;
    // Whether a streamer that answered over verified HTTPS did so last at `address` (compared
    // as hosts: brackets, zone and letter case aside).
    [[nodiscard]] bool isVerifiedAddress(const QString &address) const;
    // Whether `address` may be asked over plain HTTP for the streamer with `deviceId` (empty
    // when not known yet): only when neither the streamer nor the address is known over HTTPS.
    [[nodiscard]] bool mayAskOverPlainHttp(
        const QString &address, const QString &deviceId = {}) const;

    // Records that the streamer with `deviceId` answered over verified HTTPS at `address`.
    // Nothing for an empty id or address. Saved in the background.
    void remember(const QString &deviceId, const QString &address);

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
