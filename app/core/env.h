#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvia {

enum class BuildType { Development, Production };

// Whether `origin` is "https://<loopback address>[:<port>]" with no path: the only form in which
// the environment may point a remote at a local fake, so no token or secret can be sent off
// this machine by it.
[[nodiscard]] bool isLoopbackHttpsOrigin(const QString &origin);

// The classical-music web app's hosts as its pages and its saved web session see them.
struct RerovoveSite
{
    // The domain every host of the service is under: its cookies are set for it and only its
    // cookies are cleared on a sign-out. A loopback address when the service is served locally.
    QString registrableDomain;
    // The secure root URLs of the watch site, the premium site, the development premium site,
    // the bare domain and its www host, in that order.
    QStringList siteUrls;
    // The free site's start page, and the premium site's of this build.
    QString watchStartUrl;
    QString premiumStartUrl;

    friend bool operator==(const RerovoveSite &, const RerovoveSite &) = default;
};

// Origins ("https://<loopback address>:<port>") that serve a streaming service instead of its
// own hosts: the fakes of the demo. Empty: the service's own hosts.
struct ServiceOrigins
{
    QString tidal;
    QString qobuz;
    QString bugs;
    QString appleMusic;
    QString kugou;
    // The classical video service's partners: the premium page (under "/premium/"), the device
    // registration, the entitlement service and the video delivery API.
    QString rerovove;

    friend bool operator==(const ServiceOrigins &, const ServiceOrigins &) = default;
};

// The fixed build environment and the bases of the maker's cloud services, chosen by build
// type. The app runs with `Env::current()`, a production build; other build types exist so
// that their bases can be checked.
class Env
{
public:
    // `cloudOrigin` ("https://<loopback address>:<port>") serves every cloud base instead of
    // the build's hosts: the fake cloud of tests and of the fake streamer program. Any other
    // origin is ignored, so the member token can never be redirected off this machine.
    explicit Env(BuildType buildType = BuildType::Production, const QString &cloudOrigin = {});

    // A production build; ORVIA_CLOUD_ORIGIN, when it names a loopback https origin, points
    // the cloud bases at it, and ORVIA_ZIRUZIRUZ_WEB_ORIGIN the video web app's base.
    [[nodiscard]] static const Env &current();

    [[nodiscard]] BuildType buildType() const { return m_buildType; }
    [[nodiscard]] bool isDevMode() const { return m_buildType == BuildType::Development; }
    [[nodiscard]] const QString &cloudOrigin() const { return m_cloudOrigin; }

    // This environment with the video web app at `origin` ("https://<loopback address>:<port>",
    // the fake web app of tests and of the fake streamer program); any other origin is
    // ignored, so the member's token never goes to a page off this machine.
    [[nodiscard]] Env withZiruzIruzWebOrigin(const QString &origin) const;
    [[nodiscard]] const QString &ziruzIruzWebOrigin() const { return m_ziruzIruzWebOrigin; }
    // The same for the outside video site of the video service's tab (ORVIA_VIDEO_SITE_ORIGIN):
    // a loopback https origin or nothing, so the tab never reaches the real site in a test.
    [[nodiscard]] Env withVideoSiteOrigin(const QString &origin) const;
    [[nodiscard]] const QString &videoSiteOrigin() const { return m_videoSiteOrigin; }

    // None of these end with "/" except rerovovePremiumUrl, which is a page address.
    [[nodiscard]] QString orviaApiBase() const;
    // The maker's firmware-update server (the amplifier's firmware).
    [[nodiscard]] QString firmwareServerBase() const;
    [[nodiscard]] QString vuruzIridoApiBase() const;
    [[nodiscard]] QString ziruzIruzWebBase() const;
    [[nodiscard]] QString vuruzIridoRestApiBase() const;
    [[nodiscard]] QString rerovovePremiumUrl() const;
    // The classical-music web app's hosts and start pages; all on the service's loopback origin
    // when one is set (the free site under "/watch/", the premium one under "/premium/").
    [[nodiscard]] RerovoveSite rerovoveSite() const;
    // The device app store's API host (one for every build type).
    [[nodiscard]] QString appStoreApiBase() const;
    [[nodiscard]] QString rerovovePremiumDeviceRegisterApiBase() const;
    // The store page of the maker's mobile controller, for the models this app does not
    // control.
    [[nodiscard]] QString mobileControllerStoreUrl() const;
    // The maker's support mailbox, which receives the connection test's report.
    [[nodiscard]] QString supportMailAddress() const;
    // The maker's community pages: the fan cafe, the international community, Facebook, the
    // Instagram account's web page and YouTube, in the community pane's order.
    [[nodiscard]] QStringList communityPages() const;
    // The maker's Instagram account name, which Instagram's app link names.
    [[nodiscard]] QString instagramAccount() const;
    // The maker's support web sites ("https://…/", ending with "/"): the Korean one and the
    // international one; the pages "product", "support/faq", … lie under them.
    [[nodiscard]] QString koreanSupportSite() const;
    [[nodiscard]] QString internationalSupportSite() const;
    // Spotify's public page about Spotify Connect.
    [[nodiscard]] QString spotifyConnectPage() const;

    // The page that offers newer releases of this app to the user.
    [[nodiscard]] QString releaseDownloadPage() const;
    // The public store listing whose release notes describe a new version.
    [[nodiscard]] QString storeListingBase() const;

    // The amplifier network key (16 bytes, the same for every build type) as the build was
    // configured with it; empty when it was configured without one. It is the maker's secret
    // and never part of the sources: see ORVIA_AMP_NETWORK_KEY in app/CMakeLists.txt.
    [[nodiscard]] QByteArray ampNetworkKey() const;

    // The streaming services' origins: each taken only when it is a loopback https origin,
    // as the cloud's, so that no service token can be redirected off this machine.
    // Env::current() reads them from ORVIA_TIDAL_ORIGIN, ORVIA_QOBUZ_ORIGIN, ORVIA_BUGS_ORIGIN,
    // ORVIA_APPLE_MUSIC_ORIGIN, ORVIA_KUGOU_ORIGIN and ORVIA_REROVOVE_ORIGIN.
    Env(BuildType buildType, const QString &cloudOrigin, const ServiceOrigins &serviceOrigins);
    [[nodiscard]] const ServiceOrigins &serviceOrigins() const { return m_serviceOrigins; }

private:
    BuildType m_buildType;
    QString m_cloudOrigin;
    ServiceOrigins m_serviceOrigins;
    QString m_ziruzIruzWebOrigin;
    QString m_videoSiteOrigin;
};

} // namespace orvia
