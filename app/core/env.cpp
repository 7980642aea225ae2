#include "core/env.h"

using namespace Qt::Literals::StringLiterals;

// Hex digits of the key, defined for this file alone by the build when it was configured with
// one.
#ifndef ORVIA_AMP_NETWORK_KEY_HEX
#define ORVIA_AMP_NETWORK_KEY_HEX ""
#endif

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Host names of the maker's services per build. They are configuration of the build: only
// schemes, ports and paths are part of the contract with the services.
struct ServiceHosts
{
    QString cloudApi;
    QString ziruzIruzWeb;
    QString radioRest;
    QString rerovovePremiumWeb;
    QString rerovovePremiumDeviceApi;
    QString appStoreWeb;
    QString firmware;
};

const ServiceHosts &hostsFor(BuildType type)
{
    static const ServiceHosts production{
        .cloudApi = u"api.orviaone.example"_s,
        .ziruzIruzWeb = u"www.ziruziruz.example"_s,
        .radioRest = u"radio.orviaone.example"_s,
        .rerovovePremiumWeb = u"premium.rerovove.example"_s,
        .rerovovePremiumDeviceApi = u"device-api.rerovove.example"_s,
        .appStoreWeb = u"apps.orviaone.example"_s,
        .firmware = u"firmware.orviaone.example"_s,
    };
    // Development has no radio REST host of its own: it talks to the production cloud host.
    static const ServiceHosts development{
        .cloudApi = u"dev-api.orviaone.example"_s,
        .ziruzIruzWeb = u"dev.ziruziruz.example"_s,
        .radioRest = production.cloudApi,
        .rerovovePremiumWeb = u"dev-premium.rerovove.example"_s,
        .rerovovePremiumDeviceApi = u"dev-device-api.rerovove.example"_s,
        .appStoreWeb = production.appStoreWeb,
        .firmware = production.firmware,
    };
    return type == BuildType::Production ? production : development;
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::hostsFor;

const Env &Env::current()
{
    static const Env env(BuildType::Production);
    return env;
}

QString Env::orviaApiBase() const
{
    return u"https://"_s + hostsFor(m_buildType).cloudApi + u"/v1"_s;
}

QString Env::firmwareServerBase() const
{
    return u"https://"_s + hostsFor(m_buildType).firmware;
}

QString Env::vuruzIridoApiBase() const
{
    return u"https://"_s + hostsFor(m_buildType).cloudApi + u"/radio/v2"_s;
}

QString Env::ziruzIruzWebBase() const
{
    return u"https://"_s + hostsFor(m_buildType).ziruzIruzWeb;
}

QString Env::vuruzIridoRestApiBase() const
{
    return u"https://"_s + hostsFor(m_buildType).radioRest + u":18081/v2"_s;
}

QString Env::rerovovePremiumUrl() const
{
    return u"https://"_s + hostsFor(m_buildType).rerovovePremiumWeb + u'/';
}

QString Env::rerovovePremiumDeviceRegisterApiBase() const
{
    return u"https://"_s + hostsFor(m_buildType).rerovovePremiumDeviceApi;
}

QString Env::mobileControllerStoreUrl() const
{
    return u"https://"_s + hostsFor(m_buildType).appStoreWeb + u"/mobile"_s;
}

QByteArray Env::ampNetworkKey() const
{
    return QByteArray::fromHex(ORVIA_AMP_NETWORK_KEY_HEX);
}

} // namespace orvia
