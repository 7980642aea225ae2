/*
 * Works out the name, kind and version the app gives the streamer, with fallbacks for a blank name
 * or version.
 */
#include "orvia_one/app/orvia_client_identity.h"

#include <QSysInfo>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int ThisAppClientKind = 4;

} // namespace ORVIA_UNIT
} // namespace

OrviaClientIdentity OrviaClientIdentity::read(const ComputerNameReader &readComputerName)
{
    OrviaClientIdentity identity;
    identity.clientKind = ORVIA_UNIT::ThisAppClientKind;
    // `clientName` already holds the fallback, so a throwing reader or a blank name just leaves it
    // in place; " PC-7 " becomes "PC-7".
    try {
        const QString name = readComputerName ? readComputerName() : QSysInfo::machineHostName();
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            identity.clientName = trimmed;
    } catch (...) {
        // The streamer still gets a name: the fallback one.
    }
    return identity;
}

QString OrviaClientIdentity::connectVerOf(const QString &appVersion)
{
    const QString version = appVersion.trimmed();
    if (version.isEmpty())
        return u"1.0.0"_s;
    // "2.4.1-beta-3" gives "2.4.1"; a version without a dash stays whole.
    return version.section(u'-', 0, 0);
}

} // namespace orvia
