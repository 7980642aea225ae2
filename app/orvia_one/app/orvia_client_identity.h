#pragma once

#include <QString>

#include <functional>

namespace orvia {

// Who this app is to the streamer: the client name ("connectName", this computer's name), the
// client kind ("connectType", 4 for this app) and the connect version ("connectVer", from the
// app version). The start-up reads it once and hands it to the composition root.
struct OrviaClientIdentity
{
    // Reads this computer's name; may throw.
    using ComputerNameReader = std::function<QString()>;

    // The name used without a readable computer name.
    static inline const QString FallbackClientName = QStringLiteral("Orvia One PC");

    QString clientName = FallbackClientName;
    // 0 until read().
    int clientKind = 0;

    // Client kind 4 and, when `readComputerName` (default: the system's host name) gives a
    // name that is not blank once trimmed, that name; else the fallback name. Never fails.
    [[nodiscard]] static OrviaClientIdentity read(const ComputerNameReader &readComputerName = {});

    // "1.0.0" for a blank version, else the trimmed version up to its first "-".
    [[nodiscard]] static QString connectVerOf(const QString &appVersion);
};

} // namespace orvia
