#pragma once

#include "core/device_connection.h"

#include <QString>

#include <optional>

namespace orvia {

struct MemberDeviceItem;

// Member device ids are "ORVIA" and a six-character short id, possibly followed by more; a
// streamer's device token begins with its member id. An id or token is "long enough" when it
// holds the prefix and the six characters.
inline constexpr QStringView MemberIdPrefix = u"ORVIA";
inline constexpr int MemberShortIdLength = 6;

// The member id of the connected streamer: the token's first prefix + 6 characters when the
// token is long enough, else the trimmed device id with the prefix put in front unless it
// already has it (compared in upper case); nothing when both are missing.
[[nodiscard]] std::optional<QString> memberOrviaIdOf(const DeviceConnection &connection);

// Whether `device` is the connected streamer: by the member id above, by the device id with
// or without the prefix or its six characters, or by the six token characters that follow the
// prefix (the orviaId's own six, or its ending).
[[nodiscard]] bool isCurrentMemberDevice(
    const MemberDeviceItem &device, const DeviceConnection &connection);

// The six characters after the prefix of an id that is long enough; `fallback` otherwise.
[[nodiscard]] QString memberShortIdOf(const QString &id, const QString &fallback);

// The model name a registered device card shows, and the model whose picture it draws.
[[nodiscard]] QString memberDisplayProductName(const QString &productName);
[[nodiscard]] QString memberProductImageType(const QString &productName);

// The picture of a remote-control app's kind; empty for a kind without one.
[[nodiscard]] QString memberRcTypeIcon(const QString &deviceType);

} // namespace orvia
