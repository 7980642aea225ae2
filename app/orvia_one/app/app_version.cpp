/*
 * Reads the version and build number compiled into the app and shortens them to the text it
 * displays.
 */
#include "orvia_one/app/app_version.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString displayAppVersion(const PackageInfo &package)
{
    const QString version = package.version.trimmed();
    if (version.isEmpty())
        return package.buildNumber.trimmed();
    const QStringList parts = version.split(u'.');
    // Only dots split, so "2.1.7-beta.3" has four parts and becomes "2.1.7-beta".
    if (parts.size() < 4)
        return version;
    return parts.mid(0, 3).join(u'.');
}

PackageInfo installedPackageInfo()
{
#ifdef ORVIA_APP_VERSION
    // QStringLiteral needs a literal, so the macro must be defined with its quotes.
    PackageInfo package{.version = QStringLiteral(ORVIA_APP_VERSION), .buildNumber = {}};
#else
    PackageInfo package{.version = QCoreApplication::applicationVersion(), .buildNumber = {}};
#endif
#ifdef ORVIA_APP_BUILD_NUMBER
    package.buildNumber = QStringLiteral(ORVIA_APP_BUILD_NUMBER);
#endif
    return package;
}

} // namespace orvia
