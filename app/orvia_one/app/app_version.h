#pragma once

#include <QString>

namespace orvia {

// The installed package's version and build number, as the package states them.
struct PackageInfo
{
    QString version;
    QString buildNumber;

    friend bool operator==(const PackageInfo &, const PackageInfo &) = default;
};

// The version the app shows and sends: the package version trimmed, cut to its first three
// dotted parts when it has four or more ("2.1.7.345" → "2.1.7"; "2.1.7-beta" stays whole); the
// trimmed build number when the version is blank.
[[nodiscard]] QString displayAppVersion(const PackageInfo &package);

// The package information of this build: the version and build number the build was given,
// else the application object's version and no build number.
[[nodiscard]] PackageInfo installedPackageInfo();

} // namespace orvia
