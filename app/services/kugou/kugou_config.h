#pragma once

#include <QString>

namespace orvia {

// Where the Kugou open API lives, the salt its requests are signed with and the partner id
// every body names. The build's values
// come from its configuration (see ORVIA_KUGOU_… in app/CMakeLists.txt); tests set their own.
struct KugouConfig
{
    QString apiOrigin = {}; // "https://host[:port]" of the open API
    QString signingSalt = {}; // secret: 32 lower-case hex digits, never sent nor logged
    QString partnerId = {}; // the maker's partner id, the "pid" of every body: digits

    // The values the build was configured with; empty where it was configured without.
    [[nodiscard]] static KugouConfig fromBuild();

    // The open API origin and the salt. Each throws ServiceSetupError, naming the setting,
    // unless the origin is a plain https origin and the salt has its form.
    [[nodiscard]] QString apiBase() const;
    [[nodiscard]] QString salt() const;
    // The partner id; throws ServiceSetupError, naming the setting, unless it is digits.
    [[nodiscard]] QString partner() const;

    friend bool operator==(const KugouConfig &, const KugouConfig &) = default;
};

} // namespace orvia
