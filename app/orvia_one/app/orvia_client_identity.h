#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace orvia {

// Who this app is to the streamer: the client name ("connectName", this computer's name), the
// client kind ("connectType", 4 for this app) and the connect version ("connectVer"). Values
// of the whole process, written only by the start-up.
class OrviaClientIdentity
{
public:
    // Reads this computer's name; may throw.
    using ComputerNameReader = std::function<QString()>;

    // The name used until, or without, a readable computer name.
    static inline const QString FallbackClientName = QStringLiteral("Orvia One PC");

    // Sets the client kind to 4 and, when `readComputerName` (default: the system's host name)
    // gives a name that is not blank once trimmed, the client name to it. A failing read keeps
    // the name it had. Never fails.
    static QCoro::Task<> ensureLoaded(ComputerNameReader readComputerName = {});

    [[nodiscard]] static QString clientName();
    // 0 until ensureLoaded ran.
    [[nodiscard]] static int clientKind();

    // The connect version of the current app version (AppVersion).
    [[nodiscard]] static QString connectVer();
    // "1.0.0" for a blank version, else the trimmed version up to its first "-".
    [[nodiscard]] static QString connectVerOf(const QString &appVersion);
};

} // namespace orvia
