#pragma once

#include <QString>

namespace orvia {

// The Qobuz client id and secret the build was configured with (ORVIA_QOBUZ_CLIENT_ID and
// ORVIA_QOBUZ_CLIENT_SECRET in app/CMakeLists.txt); empty texts when it was configured
// without them. They are the maker's and never part of the sources.
[[nodiscard]] QString qobuzBuildClientId();
[[nodiscard]] QString qobuzBuildClientSecret();

} // namespace orvia
