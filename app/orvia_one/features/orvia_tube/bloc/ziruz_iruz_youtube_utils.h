#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// The outside video site's hosts and those of its account provider and the app stores, by
// role. The composition root hands in one record; tests and the demo name loopback hosts
// ("127.0.0.9:8443"). A host here may carry a port, which the rules then compare as part of
// the host.
struct ZiruzIruzYoutubeSite
{
    // The registrable domain every host of the site ends with.
    QString siteDomain = {};
    QString shortLinkDomain = {};
    QString desktopHost = {};
    QString mobileHost = {};
    QString musicHost = {};
    QString studioHost = {};
    // Sign-in and sign-out hops pass through it.
    QString siteAccountsHost = {};
    QString kidsDomain = {};
    // The provider's account host label, its name and a dot ("accounts.example.").
    QString providerAccountsPrefix = {};
    QString providerDomain = {};
    QString providerKoreanDomain = {};
    QString appleStoreHost = {};
    QString androidStoreHost = {};

    // The outside services' own hosts.
    [[nodiscard]] static ZiruzIruzYoutubeSite publicSite();
    // Every role on one loopback host ("127.0.0.9:8443"), the stores and the provider on
    // names that are never served.
    [[nodiscard]] static ZiruzIruzYoutubeSite loopback(const QString &host);

    // "https://" + host + "/".
    [[nodiscard]] QString desktopHome() const;
    [[nodiscard]] QString mobileHome() const;
    [[nodiscard]] QString siteHome() const;
    // "." + siteDomain.
    [[nodiscard]] QString siteCookieDomain() const;
    // "https://" + the desktop host, the mobile host and the site's domain, each once, in that
    // order: where the tab's page scripts go and whose frames may post.
    [[nodiscard]] QStringList origins() const;
    [[nodiscard]] QString desktopWatchUrl(const QString &videoId) const;
    // The list id encoded as a URI component.
    [[nodiscard]] QString desktopPlaylistUrl(const QString &listId) const;
    // The list id as it is, followed by "&index=1".
    [[nodiscard]] QString barePlaylistUrl(const QString &listId) const;

    friend bool operator==(const ZiruzIruzYoutubeSite &, const ZiruzIruzYoutubeSite &) = default;
};

// What a URL of the video-site tab is: pure text rules over the site's hosts that never fail;
// a URL that does not parse simply fails a test or falls back as each rule says. A URL's host
// is its lower-cased host with ":" and the port when it has one.
class ZiruzIruzYoutubeUtils
{
public:
    explicit ZiruzIruzYoutubeUtils(ZiruzIruzYoutubeSite site) : m_site(std::move(site)) { }

    [[nodiscard]] const ZiruzIruzYoutubeSite &site() const { return m_site; }

    [[nodiscard]] bool isYoutubeHome(const QString &url) const;
    [[nodiscard]] bool isYoutubeHost(const QString &url) const;
    [[nodiscard]] bool isGoogleAuthFlow(const QString &url) const;
    [[nodiscard]] bool isExternalStoreUrl(const QString &url) const;
    [[nodiscard]] std::optional<QString> unwrapYoutubeRedirect(const QString &url) const;
    [[nodiscard]] std::optional<QString> httpsUrlFromAppScheme(
        const QString &url, const std::optional<QString> &fallbackHttps = std::nullopt) const;
    [[nodiscard]] bool shouldBlockLoad(const QString &url) const;
    [[nodiscard]] bool shouldWarnBlockedPath(const QString &url) const;
    [[nodiscard]] bool isShortsUrl(const QString &url) const;
    [[nodiscard]] bool isShortsFeedUrl(const QString &url) const;
    [[nodiscard]] std::optional<QString> shortsVideoId(const QString &url) const;
    [[nodiscard]] std::optional<QString> videoIdFromUrl(const QString &url) const;
    [[nodiscard]] std::optional<QString> watchVideoId(const QString &url) const;
    [[nodiscard]] QString canonicalWatchUrl(const QString &url) const;
    [[nodiscard]] bool isVideoPlayUrl(const QString &url) const;
    [[nodiscard]] std::optional<QString> playlistListId(const QString &url) const;
    [[nodiscard]] bool isPlaylistDetailUrl(const QString &url) const;
    [[nodiscard]] QString playlistCanonicalUrl(const QString &listId) const;
    [[nodiscard]] std::optional<QString> playlistDetailNavUrl(
        const QString &url, const QString &current) const;
    [[nodiscard]] bool hasMixPlaylist(const QString &url) const;
    [[nodiscard]] QString mixPlaylistUrl(const QString &url) const;

    // The host of `url` as the rules compare it; empty when it does not parse.
    [[nodiscard]] static QString hostOf(const QString &url);

private:
    ZiruzIruzYoutubeSite m_site;
};

} // namespace orvia
