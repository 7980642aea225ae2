#include "orvia_one/app/orvia_client_identity.h"

#include "orvia_one/app/app_version.h"

#include <QSysInfo>


using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int ThisAppClientKind = 4;

struct Identity
{
    QString name = OrviaClientIdentity::FallbackClientName;
    int kind = 0;
};

Identity &identity()
{
    static Identity value;
    return value;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<> OrviaClientIdentity::ensureLoaded(ComputerNameReader readComputerName)
{
    identity().kind = ThisAppClientKind;
    try {
        const QString name = readComputerName ? readComputerName() : QSysInfo::machineHostName();
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            identity().name = trimmed;
    } catch (...) {
        // The streamer still gets a name: the one this process had before.
    }
    co_return;
}

QString OrviaClientIdentity::clientName()
{
    return identity().name;
}

int OrviaClientIdentity::clientKind()
{
    return identity().kind;
}

QString OrviaClientIdentity::connectVer()
{
    return connectVerOf(AppVersion::current());
}

QString OrviaClientIdentity::connectVerOf(const QString &appVersion)
{
    const QString version = appVersion.trimmed();
    if (version.isEmpty())
        return u"1.0.0"_s;
    return version.section(u'-', 0, 0);
}

} // namespace orvia
