#pragma once

#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_utils.h"

#include "core/completer.h"
#include "core/lifetime.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class OrviaPreferences;
class WebViewCookieChannel;

// Puts the video site's cookies into the web views and takes them out again: a saved sign-in
// ("youtubeCookies", one of the preference store's secret keys) and the site's dark-theme
// cookie are restored when a web view starts, and a sign-out deletes the backup and every
// cookie of the site and of its account provider. It reaches the cookies only through the
// shared cookie channel. Nothing it does fails for the caller; cookie values are never logged.
// Made once by the composition root, which keeps the one warm-up slot for the process.
class ZiruzIruzYoutubeCookieStore
{
public:
    // What the store asks of the cookie channel; made over a WebViewCookieChannel by `over`.
    struct Channel
    {
        std::function<bool()> isLive = {};
        std::function<QCoro::Task<>(QString domain, QString name, QString value)> setCookie = {};
        std::function<QCoro::Task<>(QStringList hosts)> clearCookiesForHosts = {};

        [[nodiscard]] static Channel over(WebViewCookieChannel &channel);
    };

    struct StoredCookie
    {
        QString value;
        QString domain;
        friend bool operator==(const StoredCookie &, const StoredCookie &) = default;
    };

    ZiruzIruzYoutubeCookieStore(
        ZiruzIruzYoutubeSite site, Channel channel, OrviaPreferences &preferences);

    // Restores the saved sign-in and the dark-theme cookie into the web view, at most once
    // while it succeeds; without a live web view every call restores on its own.
    QCoro::Task<> warm();
    // Restores the saved sign-in; a backup without one is deleted.
    QCoro::Task<> restoreLoginCookies();
    QCoro::Task<> restoreDarkTheme();
    // Sign-out: the backup and the site's and the provider's cookies go; the dark theme stays.
    QCoro::Task<> clearAll();
    QCoro::Task<> flush() { co_return; }

    // The backup as read now: the entries with a value, by name. Empty when broken.
    [[nodiscard]] QMap<QString, StoredCookie> loadStoredCookies() const;
    // Whether `cookies` carry a sign-in.
    [[nodiscard]] static bool hasSignIn(const QMap<QString, StoredCookie> &cookies);
    // Whether a warm-up is held now.
    [[nodiscard]] bool isWarm() const { return m_slot.has_value(); }

private:
    QCoro::Task<> restore();
    static QCoro::Task<> runWarm(ZiruzIruzYoutubeCookieStore *store, Completer<> done);
    QCoro::Task<> plant(QString domain, QString name, QString value);
    QCoro::Task<> ensurePreferences();

    ZiruzIruzYoutubeSite m_site;
    Channel m_channel;
    OrviaPreferences &m_preferences;
    std::optional<Completer<>> m_slot;
    Lifetime m_lifetime;
};

} // namespace orvia
