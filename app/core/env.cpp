#include "core/env.h"

#include <QHostAddress>
#include <QUrl>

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
    // The members down to firmware are bare host names. The getters add the scheme, the port and
    // the path, so a slash or scheme in the table would end up twice in the address.
    QString cloudApi;
    QString ziruzIruzWeb;
    QString radioRest;
    QString rerovovePremiumWeb;
    QString rerovovePremiumDeviceApi;
    QString appStoreWeb;
    QString appStoreApi;
    QString firmware;
    // The mailbox of the maker's support, where the connection test's report goes.
    QString supportMail;
    QString releaseDownload;
};

// The tables are built on the first call and live until the program ends, so the returned
// reference can be kept.
const ServiceHosts &hostsFor(BuildType type)
{
    // Must be declared before the development table, which copies several of its values.
    static const ServiceHosts production{
        .cloudApi = u"api.orviaone.example"_s,
        .ziruzIruzWeb = u"www.ziruziruz.example"_s,
        .radioRest = u"radio.orviaone.example"_s,
        .rerovovePremiumWeb = u"premium.rerovove.example"_s,
        .rerovovePremiumDeviceApi = u"device-api.rerovove.example"_s,
        .appStoreWeb = u"apps.orviaone.example"_s,
        .appStoreApi = u"store-api.orviaone.example"_s,
        .firmware = u"firmware.orviaone.example"_s,
        .supportMail = u"support@orviaone.example"_s,
        .releaseDownload = u"download.orviaone.example"_s,
    };
    // Development has no radio REST host of its own: it talks to the production cloud host.
    static const ServiceHosts development{
        .cloudApi = u"dev-api.orviaone.example"_s,
        .ziruzIruzWeb = u"dev.ziruziruz.example"_s,
        .radioRest = production.cloudApi,
        .rerovovePremiumWeb = u"dev-premium.rerovove.example"_s,
        .rerovovePremiumDeviceApi = u"dev-device-api.rerovove.example"_s,
        .appStoreWeb = production.appStoreWeb,
        .appStoreApi = production.appStoreApi,
        .firmware = production.firmware,
        .supportMail = production.supportMail,
        .releaseDownload = production.releaseDownload,
    };
    return type == BuildType::Production ? production : development;
}

// The maker's own pages outside the app: its community, social-media accounts and support
// sites. They are configuration of the build, the same for every build type; none is part of
// a contract with a service.
struct MakerLinks
{
    QString fanCafe;
    QString community;
    QString facebook;
    // The account's web page and its name, which Instagram's app link names.
    QString instagramPage;
    QString instagramAccount;
    QString youtube;
    QString koreanSupportSite;
    QString internationalSupportSite;
};

// These are complete addresses, apart from the account name, and the getters return them
// unchanged.
const MakerLinks &makerLinks()
{
    static const MakerLinks links{
        .fanCafe = u"https://cafe.orviaone.example/"_s,
        .community = u"https://community.orviaone.example/"_s,
        .facebook = u"https://facebook.orviaone.example/"_s,
        .instagramPage = u"https://instagram.orviaone.example/"_s,
        .instagramAccount = u"orviaone"_s,
        .youtube = u"https://youtube.orviaone.example/"_s,
        .koreanSupportSite = u"https://kr.orviaone.example/"_s,
        .internationalSupportSite = u"https://www.orviaone.example/"_s,
    };
    return links;
}

} // namespace ORVIA_UNIT
} // namespace

bool isLoopbackHttpsOrigin(const QString &origin)
{
    const QUrl url(origin);
    return url.isValid() && url.scheme() == u"https"_s && url.path().isEmpty()
        && QHostAddress(url.host()).isLoopback();
}

using ORVIA_UNIT::hostsFor;

Env::Env(BuildType buildType, const QString &cloudOrigin)
    : m_buildType(buildType)
    , m_cloudOrigin(isLoopbackHttpsOrigin(cloudOrigin) ? cloudOrigin : QString())
{ }

const Env &Env::current()
{
    // Built once, on the first call, so the variables must be set before then; later changes have
    // no effect. An unset variable reads as an empty string, which fails the origin check and
    // leaves the service's own hosts in use.
    static const Env env
        = Env(BuildType::Production, qEnvironmentVariable("ORVIA_CLOUD_ORIGIN"),
            ServiceOrigins{.tidal = qEnvironmentVariable("ORVIA_TIDAL_ORIGIN"),
                .qobuz = qEnvironmentVariable("ORVIA_QOBUZ_ORIGIN"),
                .bugs = qEnvironmentVariable("ORVIA_BUGS_ORIGIN"),
                .appleMusic = qEnvironmentVariable("ORVIA_APPLE_MUSIC_ORIGIN"),
                .kugou = qEnvironmentVariable("ORVIA_KUGOU_ORIGIN"),
                .rerovove = qEnvironmentVariable("ORVIA_REROVOVE_ORIGIN")})
              .withZiruzIruzWebOrigin(qEnvironmentVariable("ORVIA_ZIRUZIRUZ_WEB_ORIGIN"))
              .withVideoSiteOrigin(qEnvironmentVariable("ORVIA_VIDEO_SITE_ORIGIN"));
    return env;
}

QString Env::orviaApiBase() const
{
    if (!m_cloudOrigin.isEmpty())
        return m_cloudOrigin + u"/v1"_s;
    return u"https://"_s + hostsFor(m_buildType).cloudApi + u"/v1"_s;
}

// With an override the store API sits at the root of the cloud origin, beside "/v1", "/v2" and
// "/radio/v2", so one local server has to tell them apart by path.
QString Env::appStoreApiBase() const
{
    if (!m_cloudOrigin.isEmpty())
        return m_cloudOrigin;
    return u"https://"_s + hostsFor(m_buildType).appStoreApi;
}

// The cloud origin is not consulted: this base stays on the firmware host even when m_cloudOrigin
// is set.
QString Env::firmwareServerBase() const
{
    return u"https://"_s + hostsFor(m_buildType).firmware;
}

QString Env::vuruzIridoApiBase() const
{
    if (!m_cloudOrigin.isEmpty())
        return m_cloudOrigin + u"/radio/v2"_s;
    return u"https://"_s + hostsFor(m_buildType).cloudApi + u"/radio/v2"_s;
}

Env Env::withZiruzIruzWebOrigin(const QString &origin) const
{
    Env env = *this;
    // An origin that fails the check clears any override the copied environment had; it does not
    // leave the earlier one in place.
    env.m_ziruzIruzWebOrigin = isLoopbackHttpsOrigin(origin) ? origin : QString();
    return env;
}

// There is no fallback host for this site here: without a valid origin, videoSiteOrigin() returns
// an empty string and the caller must handle that.
Env Env::withVideoSiteOrigin(const QString &origin) const
{
    Env env = *this;
    env.m_videoSiteOrigin = isLoopbackHttpsOrigin(origin) ? origin : QString();
    return env;
}

QString Env::ziruzIruzWebBase() const
{
    if (!m_ziruzIruzWebOrigin.isEmpty())
        return m_ziruzIruzWebOrigin;
    return u"https://"_s + hostsFor(m_buildType).ziruzIruzWeb;
}

QString Env::vuruzIridoRestApiBase() const
{
    if (!m_cloudOrigin.isEmpty())
        return m_cloudOrigin + u"/v2"_s;
    return u"https://"_s + hostsFor(m_buildType).radioRest + u":18081/v2"_s;
}

// One local origin stands in for several hosts, so the premium page moves from the root of its own
// host to "/premium/".
QString Env::rerovovePremiumUrl() const
{
    if (!m_serviceOrigins.rerovove.isEmpty())
        return m_serviceOrigins.rerovove + u"/premium/"_s;
    return u"https://"_s + hostsFor(m_buildType).rerovovePremiumWeb + u'/';
}

RerovoveSite Env::rerovoveSite() const
{
    if (!m_serviceOrigins.rerovove.isEmpty()) {
        const QString root = m_serviceOrigins.rerovove + u'/';
        return {.registrableDomain = QUrl(m_serviceOrigins.rerovove).host(),
            .siteUrls = {root, root, root, root, root},
            .watchStartUrl = m_serviceOrigins.rerovove + u"/watch/"_s,
            .premiumStartUrl = rerovovePremiumUrl()};
    }
    const QString domain = u"rerovove.example"_s;
    const auto site = [](const QString &host) { return u"https://"_s + host + u'/'; };
    // Both premium hosts are listed whatever the build type; only premiumStartUrl follows
    // m_buildType.
    return {.registrableDomain = domain,
        .siteUrls
        = {site(u"watch."_s + domain), site(hostsFor(BuildType::Production).rerovovePremiumWeb),
            site(hostsFor(BuildType::Development).rerovovePremiumWeb), site(domain),
            site(u"www."_s + domain)},
        .watchStartUrl = site(u"watch."_s + domain),
        .premiumStartUrl = rerovovePremiumUrl()};
}

// With an override, registration uses the bare origin, not the "/premium/" path of the page.
QString Env::rerovovePremiumDeviceRegisterApiBase() const
{
    if (!m_serviceOrigins.rerovove.isEmpty())
        return m_serviceOrigins.rerovove;
    return u"https://"_s + hostsFor(m_buildType).rerovovePremiumDeviceApi;
}

QString Env::mobileControllerStoreUrl() const
{
    return u"https://"_s + hostsFor(m_buildType).appStoreWeb + u"/mobile"_s;
}

QString Env::supportMailAddress() const
{
    return hostsFor(m_buildType).supportMail;
}

QStringList Env::communityPages() const
{
    const ORVIA_UNIT::MakerLinks &links = ORVIA_UNIT::makerLinks();
    return {links.fanCafe, links.community, links.facebook, links.instagramPage, links.youtube};
}

QString Env::instagramAccount() const
{
    return ORVIA_UNIT::makerLinks().instagramAccount;
}

QString Env::koreanSupportSite() const
{
    return ORVIA_UNIT::makerLinks().koreanSupportSite;
}

QString Env::internationalSupportSite() const
{
    return ORVIA_UNIT::makerLinks().internationalSupportSite;
}

QString Env::spotifyConnectPage() const
{
    return u"https://www.spotify.com/connect"_s;
}

QString Env::releaseDownloadPage() const
{
    return u"https://"_s + hostsFor(m_buildType).releaseDownload + u"/"_s;
}

// Google Play takes the app's id from the query, which this base does not include.
QString Env::storeListingBase() const
{
    return u"https://play.google.com/store/apps/details"_s;
}

QByteArray Env::ampNetworkKey() const
{
    // Two hex digits make one byte, so a 16-byte key needs 32 digits. fromHex skips characters
    // that are not hex digits and reports no error, so only the length of the result can show a
    // bad setting.
    return QByteArray::fromHex(ORVIA_AMP_NETWORK_KEY_HEX);
}

// Delegates first, so the cloud origin gets the same check as in the other constructor. The
// service origins are then checked one by one, and a bad one does not discard the rest.
Env::Env(BuildType buildType, const QString &cloudOrigin, const ServiceOrigins &serviceOrigins)
    : Env(buildType, cloudOrigin)
{
    const auto local
        = [](const QString &origin) { return isLoopbackHttpsOrigin(origin) ? origin : QString(); };
    // Designated initialisers must follow the order of the struct's members. A service added to
    // ServiceOrigins but not here would stay empty, and its override would be lost without an
    // error.
    m_serviceOrigins = {.tidal = local(serviceOrigins.tidal),
        .qobuz = local(serviceOrigins.qobuz),
        .bugs = local(serviceOrigins.bugs),
        .appleMusic = local(serviceOrigins.appleMusic),
        .kugou = local(serviceOrigins.kugou),
        .rerovove = local(serviceOrigins.rerovove)};
}

} // namespace orvia
