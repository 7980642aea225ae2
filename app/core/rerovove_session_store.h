#pragma once

#include "core/clock.h"
#include "core/completer.h"
#include "core/env.h"
#include "core/json.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class OrviaPreferences;

struct RerovoveCookie
{
    QString name;
    QString value;
    QString domain;

    friend bool operator==(const RerovoveCookie &, const RerovoveCookie &) = default;
};

// Local storage of one page origin: key → value.
using RerovoveOriginStorage = QMap<QString, QMap<QString, QString>>;

// One saved web session of the classical-music web app.
struct RerovoveSession
{
    // The page's "jwapp.auth" entry (a JSON text with the two tokens); empty when none.
    QString jwappAuth;
    QList<RerovoveCookie> cookies;
    RerovoveOriginStorage originStorage;

    // Whether it carries a sign-in: an auth cookie with a value, or an auth entry.
    [[nodiscard]] bool isUsable() const;
    // Whether anything at all is kept.
    [[nodiscard]] bool isEmpty() const;
    // The stored text: {"jwappAuth", "originStorage", "cookies": [{"name", "value", "domain"}]}.
    [[nodiscard]] QString toText() const;
    // The stored text read leniently: cookies without a name or a value are dropped, a cookie
    // without a domain gets `parentDomain`, empty origins and keys are dropped and a null value
    // reads as the empty text. Anything that is not such an object gives none.
    [[nodiscard]] static std::optional<RerovoveSession> fromText(
        const QString &text, const QString &parentDomain);
    // The text that tells two sessions apart (cookies, auth entry and origin storage in a fixed
    // order); equal sessions have equal signatures.
    [[nodiscard]] static QString signature(const QList<RerovoveCookie> &cookies,
        const QString &jwappAuth, const RerovoveOriginStorage &originStorage);

    friend bool operator==(const RerovoveSession &, const RerovoveSession &) = default;
};

// Keeps the classical-music web app signed in across runs. The page keeps its login in the web
// view: cookies on the service's hosts and the "jwapp.auth" entry of its local storage. This
// store saves those cookies, that entry and each origin's local storage under the one secret
// preference "rerovove.session" (the preference store keeps it in the secret store), plants
// the cookies back into the web view before the page loads, hands the web-view host a script
// that restores the local storage at document start, and forgets it all when the page logs
// out. Token and cookie values are never logged: names and counts only.
//
// Saves are debounced by 400 ms unless immediate, and skipped when the session's signature
// equals the one written last or the one on disk. While cookies are planted or a logout
// clear runs, saves are dropped. A jar without a sign-in never replaces or erases a usable
// saved session: an empty jar re-plants it, a signed-out page leaves it. Nothing here throws
// to its callers; failures are logged as caught.
//
// One per process, made by the composition root; the web-view layer's cookie channel is
// handed in once it exists.
class RerovoveSessionStore : public QObject
{
    Q_OBJECT

public:
    // What the store needs of the web views' shared cookie jar.
    class CookieChannel
    {
    public:
        virtual ~CookieChannel() = default;
        // Whether a live web view can reach the jar.
        [[nodiscard]] virtual bool isReady() const = 0;
        // The cookies of `url` as {"name", "value", "domain"}.
        virtual QCoro::Task<QList<QMap<QString, QString>>> getCookies(QString url) = 0;
        virtual QCoro::Task<> setCookie(QString domain, QString name, QString value) = 0;
        // Expires every cookie of these hosts and their sub-domains.
        virtual QCoro::Task<> clearCookiesForHosts(QStringList hosts) = 0;
        virtual QCoro::Task<> flush() = 0;
    };

    static constexpr auto DebounceDelay = std::chrono::milliseconds(400);

    RerovoveSessionStore(
        OrviaPreferences &preferences, Clock &clock, RerovoveSite site, QObject *parent = nullptr);
    ~RerovoveSessionStore() override;

    // The channel must outlive the store, or be replaced (nullptr: none) before it goes.
    void setCookieChannel(CookieChannel *channel) { m_channel = channel; }

    // Plants the saved cookies into the live web view.
    QCoro::Task<> restoreCookies();
    // A script that writes the saved local storage of the page's origin where the page has no
    // value of its own; empty when there is nothing to restore.
    [[nodiscard]] QString restoreLocalStorageScript() const;
    // Saves what the web view holds now: after a quiet time of DebounceDelay, or at once when
    // `immediate`. `allowClear` lets a save that finds nothing at all remove the saved session.
    QCoro::Task<> saveFromWebView(bool allowClear = false, bool immediate = false);
    // A session or logout report of the page ("saveRerovoveSession", "saveCookie"): a report
    // with "hasAuth" other than true clears; otherwise its origin storage and auth entry are
    // kept and a debounced save follows.
    void saveFromJs(const Json &message);
    // Removes the saved session and the service's cookies. Calls while one runs share it.
    QCoro::Task<> clearFromLogout();

    // The cookie domain every host of the service shares.
    [[nodiscard]] QString parentDomain() const;
    // `domain` (a URL, a host or a cookie domain) as the domain the store plants a cookie on.
    [[nodiscard]] QString normalizeDomain(const QString &domain) const;
    // The saved session as read now.
    [[nodiscard]] std::optional<RerovoveSession> storedSession() const;

private:
    Q_DISABLE_COPY_MOVE(RerovoveSessionStore)

    QCoro::Task<> persist(bool allowClear);
    QCoro::Task<> runLogout();
    QCoro::Task<> finishLogout(Completer<> done);
    QCoro::Task<QList<RerovoveCookie>> scrapeJar();
    QCoro::Task<> clearStored();
    QCoro::Task<> initPreferences();
    [[nodiscard]] QStringList authOrigins() const;

    OrviaPreferences &m_preferences;
    Clock &m_clock;
    RerovoveSite m_site;
    CookieChannel *m_channel = nullptr;
    TimerHandle m_pendingSave;
    std::optional<QString> m_liveAuth;
    RerovoveOriginStorage m_liveOriginStorage;
    bool m_restoring = false;
    bool m_backup = false;
    std::optional<QString> m_lastSignature;
    // The logout clear under way; shared by every report that comes while it runs.
    std::optional<Completer<>> m_logout;
};

} // namespace orvia
