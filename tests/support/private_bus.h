#pragma once

#include <QProcess>
#include <QString>

#include <chrono>

namespace orvia::test {

// Starts `process` as `daemon` (dbus-daemon) serving a message bus of the test's own: a
// session-type bus listening on a socket in `folder` only, where anyone may own any name and
// no service is started on demand. Returns the bus's address; empty when its configuration
// cannot be written or no address comes within `limit`.
[[nodiscard]] QString startPrivateBus(QProcess &process, const QString &daemon,
    const QString &folder, std::chrono::milliseconds limit);

// The first line `process` writes (a daemon's address, a display's number), trimmed, within
// `limit`; empty when none comes or the process ends first.
[[nodiscard]] QString firstLineOf(QProcess &process, std::chrono::milliseconds limit);

} // namespace orvia::test
