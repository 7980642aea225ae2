#include "core/rerovove_session_store.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"

#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString AuthKey = QStringLiteral("jwapp.auth");

bool isAuthCookie(const RerovoveCookie &cookie)
{
    static const QSet<QString> names{u"sym-auth"_s, u"access_token"_s, u"refresh_token"_s,
        u"cleeng_jwt"_s, u"cleeng_refresh_token"_s};
    return !cookie.value.isEmpty() && names.contains(cookie.name);
}

bool hasAuthCookie(const QList<RerovoveCookie> &cookies)
{
    return std::any_of(cookies.cbegin(), cookies.cend(), isAuthCookie);
}

QString originOf(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return {};
    QString origin = parsed.scheme() + u"://"_s + parsed.host();
    if (parsed.port() != -1)
        origin += u':' + QString::number(parsed.port());
    return origin;
}

// A map of texts read leniently: empty keys dropped, null values as the empty text, other
// values by their text form.
QMap<QString, QString> textMap(const Json &object)
{
    QMap<QString, QString> map;
    if (!object.is_object())
        return map;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = fromStd(it.key());
        if (key.isEmpty())
            continue;
        map.insert(key, it.value().is_null() ? QString() : lenientTextForm(it.value()));
    }
    return map;
}

QString names(const QList<RerovoveCookie> &cookies)
{
    QStringList list;
    for (const RerovoveCookie &cookie : cookies)
        list.append(cookie.name);
    return u'[' + list.join(u", "_s) + u']';
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool RerovoveSession::isUsable() const
{
    return !jwappAuth.isEmpty() || hasAuthCookie(cookies);
}

bool RerovoveSession::isEmpty() const
{
    return jwappAuth.isEmpty() && cookies.isEmpty() && originStorage.isEmpty();
}

QString RerovoveSession::toText() const
{
    Json origins = Json::object();
    for (auto origin = originStorage.cbegin(); origin != originStorage.cend(); ++origin) {
        Json entries = Json::object();
        for (auto entry = origin->cbegin(); entry != origin->cend(); ++entry)
            entries[toStd(entry.key())] = toStd(entry.value());
        origins[toStd(origin.key())] = std::move(entries);
    }
    Json list = Json::array();
    for (const RerovoveCookie &cookie : cookies) {
        list.push_back(Json{{"name", toStd(cookie.name)}, {"value", toStd(cookie.value)},
            {"domain", toStd(cookie.domain)}});
    }
    Json root = Json::object();
    root["jwappAuth"] = toStd(jwappAuth);
    root["originStorage"] = std::move(origins);
    root["cookies"] = std::move(list);
    return toJsonText(root);
}

std::optional<RerovoveSession> RerovoveSession::fromText(
    const QString &text, const QString &parentDomain)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Json> root = parseJson(text);
    if (!root || !root->is_object())
        return std::nullopt;
    RerovoveSession session;
    if (const Json *list = member(*root, "cookies"); list && list->is_array()) {
        for (const Json &element : *list) {
            if (!element.is_object())
                continue;
            RerovoveCookie cookie{.name = memberText(element, "name"),
                .value = memberText(element, "value"),
                .domain = memberText(element, "domain")};
            if (cookie.name.isEmpty() || cookie.value.isEmpty())
                continue;
            if (!presentMember(element, "domain"))
                cookie.domain = parentDomain;
            session.cookies.append(cookie);
        }
    }
    session.jwappAuth = memberText(*root, "jwappAuth");
    if (const Json *origins = member(*root, "originStorage"); origins && origins->is_object()) {
        for (auto it = origins->begin(); it != origins->end(); ++it) {
            const QString origin = fromStd(it.key());
            const QMap<QString, QString> entries = textMap(it.value());
            if (!origin.isEmpty() && !entries.isEmpty())
                session.originStorage.insert(origin, entries);
        }
    }
    return session;
}

QString RerovoveSession::signature(const QList<RerovoveCookie> &cookies, const QString &jwappAuth,
    const RerovoveOriginStorage &originStorage)
{
    QList<RerovoveCookie> sorted = cookies;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.domain != b.domain ? a.domain < b.domain : a.name < b.name;
    });
    QStringList cookieParts;
    for (const RerovoveCookie &cookie : std::as_const(sorted))
        cookieParts.append(cookie.domain + u'\t' + cookie.name + u'\t' + cookie.value);
    // QMap iterates its keys in sorted order.
    QStringList originParts;
    for (auto origin = originStorage.cbegin(); origin != originStorage.cend(); ++origin) {
        if (origin->isEmpty()) {
            originParts.append(origin.key());
            continue;
        }
        QStringList entries;
        for (auto entry = origin->cbegin(); entry != origin->cend(); ++entry)
            entries.append(entry.key() + u'=' + entry.value());
        originParts.append(origin.key() + u'?' + entries.join(u'&'));
    }
    return cookieParts.join(u'|') + u"##"_s + jwappAuth + u"##"_s + originParts.join(u"||"_s);
}

RerovoveSessionStore::RerovoveSessionStore(
    OrviaPreferences &preferences, Clock &clock, RerovoveSite site, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_clock(clock), m_site(std::move(site))
{ }

RerovoveSessionStore::~RerovoveSessionStore() = default;

QString RerovoveSessionStore::parentDomain() const
{
    // A cookie cannot be set for a parent of an address: a service served on a loopback
    // address keeps its cookies on that host.
    if (!QHostAddress(m_site.registrableDomain).isNull())
        return m_site.registrableDomain;
    return u'.' + m_site.registrableDomain;
}

QString RerovoveSessionStore::normalizeDomain(const QString &domain) const
{
    const QString text = domain.trimmed();
    if (text.startsWith(u"https://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"http://"_s, Qt::CaseInsensitive)) {
        const QString host = QUrl(text).host();
        if (host.isEmpty() || host.endsWith(m_site.registrableDomain))
            return parentDomain();
        return u'.' + host;
    }
    if (text.isEmpty())
        return parentDomain();
    if (text.startsWith(u'.'))
        return text;
    if (text == m_site.registrableDomain && !QHostAddress(text).isNull())
        return text;
    return u'.' + text;
}

std::optional<RerovoveSession> RerovoveSessionStore::storedSession() const
{
    if (!m_preferences.isInitialised())
        return std::nullopt;
    const std::optional<QString> text = m_preferences.getString(PreferenceKeys::RerovoveSession);
    if (!text)
        return std::nullopt;
    return RerovoveSession::fromText(*text, parentDomain());
}

QStringList RerovoveSessionStore::authOrigins() const
{
    QStringList origins;
    const QStringList urls{m_site.siteUrls.value(0), m_site.premiumStartUrl,
        m_site.siteUrls.value(0), m_site.siteUrls.value(1), m_site.siteUrls.value(2)};
    for (const QString &url : urls) {
        const QString origin = originOf(url);
        if (!origin.isEmpty() && !origins.contains(origin))
            origins.append(origin);
    }
    return origins;
}

QCoro::Task<> RerovoveSessionStore::initPreferences()
{
    return m_preferences.init();
}

QCoro::Task<> RerovoveSessionStore::restoreCookies()
{
    QPointer self(this);
    try {
        QCoro::Task<> opening = initPreferences();
        co_await std::move(opening);
        if (!self)
            co_return;
        const std::optional<RerovoveSession> stored = storedSession();
        if (!stored || !stored->isUsable()) {
            Logging::d(u"[webview-cookie] rerovove restore skip: no auth backup"_s);
            co_return;
        }
        m_lastSignature
            = RerovoveSession::signature(stored->cookies, stored->jwappAuth, stored->originStorage);
        m_backup = true;
        if (!m_channel || !m_channel->isReady())
            co_return;
        m_restoring = true;
        QList<RerovoveCookie> planted;
        for (const RerovoveCookie &cookie : stored->cookies) {
            if (cookie.name.isEmpty() || cookie.value.isEmpty() || !m_channel)
                continue;
            const QString domain = normalizeDomain(cookie.domain);
            QCoro::Task<> setting = m_channel->setCookie(domain, cookie.name, cookie.value);
            co_await std::move(setting);
            if (!self)
                co_return;
            planted.append(cookie);
        }
        if (m_channel) {
            QCoro::Task<> flushing = m_channel->flush();
            co_await std::move(flushing);
            if (!self)
                co_return;
        }
        Logging::d(
            u"[webview-cookie] rerovove restore backup=%1 planted=%2"_s.arg(stored->cookies.size())
                .arg(names(planted)));
    } catch (const std::exception &error) {
        Logging::caught(u"rerovoveSession.restore"_s, error);
    }
    if (self)
        m_restoring = false;
}

QString RerovoveSessionStore::restoreLocalStorageScript() const
{
    const std::optional<RerovoveSession> stored = storedSession();
    if (!stored)
        return {};
    RerovoveOriginStorage storage = stored->originStorage;
    if (!stored->jwappAuth.isEmpty()) {
        for (const QString &origin : authOrigins()) {
            QMap<QString, QString> &entries = storage[origin];
            if (!entries.contains(AuthKey))
                entries.insert(AuthKey, stored->jwappAuth);
        }
    }
    storage.removeIf([](const auto &origin) { return origin.value().isEmpty(); });
    if (storage.isEmpty())
        return {};
    Json all = Json::object();
    for (auto origin = storage.cbegin(); origin != storage.cend(); ++origin) {
        Json entries = Json::object();
        for (auto entry = origin->cbegin(); entry != origin->cend(); ++entry)
            entries[toStd(entry.key())] = toStd(entry.value());
        all[toStd(origin.key())] = std::move(entries);
    }
    // The page's own newer values are never overwritten.
    return u"(function () { try {"
           "var saved = "_s
        + toJsonText(all)
        + u";"
          "var own = saved[window.location.origin];"
          "if (!own) { return; }"
          "for (var key in own) {"
          "if (!Object.prototype.hasOwnProperty.call(own, key)) { continue; }"
          "var value = own[key];"
          "if (value === null || value === undefined) { continue; }"
          "var current = window.localStorage.getItem(key);"
          "if (current === null || current === '') { window.localStorage.setItem(key, "
          "String(value)); }"
          "}"
          "} catch (e) {} })();"_s;
}

QCoro::Task<> RerovoveSessionStore::saveFromWebView(bool allowClear, bool immediate)
{
    if (m_restoring)
        co_return;
    m_pendingSave.cancel();
    if (!immediate) {
        m_pendingSave = m_clock.singleShot(
            DebounceDelay, this, [this] { detach(persist(false), u"rerovoveSession.save"_s); });
        co_return;
    }
    QCoro::Task<> persisting = persist(allowClear);
    co_await std::move(persisting);
}

void RerovoveSessionStore::saveFromJs(const Json &message)
{
    if (hasMember(message, "hasAuth")) {
        const Json *hasAuth = member(message, "hasAuth");
        if (!hasAuth || !hasAuth->is_boolean() || !hasAuth->get<bool>()) {
            Logging::d(u"[webview-cookie] rerovove js logout reason=%1 href=%2"_s.arg(
                memberText(message, "reason"), memberText(message, "href")));
            detach(clearFromLogout(), u"rerovoveSession.logout"_s);
            return;
        }
    }
    const QString origin = memberText(message, "origin");
    const Json *storage = member(message, "localStorage");
    const QMap<QString, QString> entries = storage ? textMap(*storage) : QMap<QString, QString>();
    if (!origin.isEmpty() && !entries.isEmpty()) {
        m_liveOriginStorage.insert(origin, entries);
        m_backup = true;
    }
    QString auth = memberText(message, "jwappAuth");
    const Json *accessToken = member(message, "accessToken");
    if (auth.isEmpty() && accessToken && accessToken->is_string()
        && !accessToken->get<std::string>().empty()) {
        const Json *refresh = member(message, "refreshToken");
        const std::string refreshToken
            = refresh && refresh->is_string() ? refresh->get<std::string>() : std::string();
        auth = toJsonText(
            Json{{"accessToken", accessToken->get<std::string>()}, {"refreshToken", refreshToken}});
    }
    if (!auth.isEmpty()) {
        m_liveAuth = auth;
        m_backup = true;
    }
    detach(saveFromWebView(), u"rerovoveSession.save"_s);
}

QCoro::Task<QList<RerovoveCookie>> RerovoveSessionStore::scrapeJar()
{
    QList<RerovoveCookie> merged;
    if (!m_channel)
        co_return merged;
    // All five requests are under way before the first answer is read.
    std::vector<QCoro::Task<QList<QMap<QString, QString>>>> requests;
    const QStringList urls = m_site.siteUrls;
    for (const QString &url : urls)
        requests.push_back(m_channel->getCookies(url));
    QHash<QString, qsizetype> positions;
    for (qsizetype index = 0; index < qsizetype(requests.size()); ++index) {
        const QList<QMap<QString, QString>> cookies = co_await std::move(requests[size_t(index)]);
        for (const QMap<QString, QString> &found : cookies) {
            const QString name = found.value(u"name"_s);
            const QString value = found.value(u"value"_s);
            if (name.isEmpty() || value.isEmpty())
                continue;
            const QString own = found.value(u"domain"_s);
            const QString domain = normalizeDomain(own.isEmpty() ? urls.at(index) : own);
            const QString key = domain + u'\t' + name;
            const RerovoveCookie cookie{.name = name, .value = value, .domain = domain};
            if (const auto at = positions.constFind(key); at != positions.cend()) {
                merged[*at] = cookie;
            } else {
                positions.insert(key, merged.size());
                merged.append(cookie);
            }
        }
    }
    co_return merged;
}

QCoro::Task<> RerovoveSessionStore::persist(bool allowClear)
{
    if (m_restoring)
        co_return;
    QPointer self(this);
    try {
        QCoro::Task<QList<RerovoveCookie>> scraping = scrapeJar();
        const QList<RerovoveCookie> jar = co_await std::move(scraping);
        if (!self)
            co_return;
        QCoro::Task<> opening = initPreferences();
        co_await std::move(opening);
        if (!self || m_restoring)
            co_return;
        const std::optional<RerovoveSession> stored = storedSession();
        const bool storedUsable = stored && stored->isUsable();
        const bool liveEmpty = !m_liveAuth && m_liveOriginStorage.isEmpty();
        const bool known = m_backup || storedUsable || m_liveAuth.has_value();
        if (known && !hasAuthCookie(jar) && liveEmpty) {
            if (jar.isEmpty() && storedUsable) {
                Logging::d(u"[webview-cookie] rerovove persist: empty jar, re-plant backup "
                           "(skip logout)"_s);
                QCoro::Task<> restoring = restoreCookies();
                co_await std::move(restoring);
                co_return;
            }
            if (storedUsable) {
                Logging::d(u"[webview-cookie] rerovove persist: no auth in jar — keep backup, "
                           "guest UI ok"_s);
                co_return;
            }
        }
        RerovoveSession next;
        next.cookies = !jar.isEmpty() ? jar : (stored ? stored->cookies : QList<RerovoveCookie>());
        next.jwappAuth = m_liveAuth.value_or(stored ? stored->jwappAuth : QString());
        next.originStorage = stored ? stored->originStorage : RerovoveOriginStorage();
        for (auto origin = m_liveOriginStorage.cbegin(); origin != m_liveOriginStorage.cend();
             ++origin)
            next.originStorage.insert(origin.key(), origin.value());
        if (next.isEmpty()) {
            if (allowClear && m_backup) {
                QCoro::Task<> clearing = clearStored();
                co_await std::move(clearing);
            }
            co_return;
        }
        const QString signature
            = RerovoveSession::signature(next.cookies, next.jwappAuth, next.originStorage);
        if (signature == m_lastSignature) {
            Logging::d(u"[webview-cookie] rerovove save skip: unchanged (memory)"_s);
            co_return;
        }
        if (stored
            && signature
                == RerovoveSession::signature(
                    stored->cookies, stored->jwappAuth, stored->originStorage)) {
            m_lastSignature = signature;
            Logging::d(u"[webview-cookie] rerovove save skip: unchanged (disk)"_s);
            co_return;
        }
        m_lastSignature = signature;
        m_backup = true;
        QCoro::Task<bool> writing
            = m_preferences.setString(PreferenceKeys::RerovoveSession, next.toText());
        co_await std::move(writing);
        if (!self)
            co_return;
        if (m_channel) {
            QCoro::Task<> flushing = m_channel->flush();
            co_await std::move(flushing);
        }
        Logging::d(u"[webview-cookie] rerovove save cookies=%1 names=%2"_s.arg(next.cookies.size())
                       .arg(names(next.cookies)));
    } catch (const std::exception &error) {
        Logging::caught(u"rerovoveSession.save"_s, error);
    }
}

QCoro::Task<> RerovoveSessionStore::clearStored()
{
    m_liveAuth.reset();
    m_liveOriginStorage.clear();
    m_backup = false;
    m_lastSignature.reset();
    QCoro::Task<bool> removing = m_preferences.remove(PreferenceKeys::RerovoveSession.name());
    Logging::d(u"[webview-cookie] rerovove backup cleared"_s);
    co_await std::move(removing);
}

QCoro::Task<> RerovoveSessionStore::clearFromLogout()
{
    if (m_logout && !m_logout->isCompleted())
        return m_logout->future();
    const Completer<> done;
    m_logout = done;
    detach(finishLogout(done), u"rerovoveSession.logout"_s);
    return done.future();
}

QCoro::Task<> RerovoveSessionStore::finishLogout(Completer<> done)
{
    // runLogout catches what it meets, and touches nothing of a store that went meanwhile.
    QCoro::Task<> running = runLogout();
    co_await std::move(running);
    done.safeComplete();
}

QCoro::Task<> RerovoveSessionStore::runLogout()
{
    QPointer self(this);
    try {
        QCoro::Task<> opening = initPreferences();
        co_await std::move(opening);
        if (!self)
            co_return;
        const std::optional<RerovoveSession> stored = storedSession();
        if (!m_backup && (!stored || stored->isEmpty())) {
            Logging::d(u"[webview-cookie] rerovove logout skip: no session saw=%1"_s.arg(
                m_backup ? u"true"_s : u"false"_s));
            co_return;
        }
        m_pendingSave.cancel();
        m_restoring = true;
        Logging::d(u"[webview-cookie] rerovove logout: clear rerovove cookies only"_s);
        QCoro::Task<> clearing = clearStored();
        co_await std::move(clearing);
        if (!self)
            co_return;
        if (m_channel) {
            QCoro::Task<> expiring = m_channel->clearCookiesForHosts({m_site.registrableDomain});
            co_await std::move(expiring);
            if (!self)
                co_return;
        }
        if (m_channel) {
            QCoro::Task<> flushing = m_channel->flush();
            co_await std::move(flushing);
        }
    } catch (const std::exception &error) {
        Logging::caught(u"rerovoveSession.logout"_s, error);
    }
    if (self)
        m_restoring = false;
}

} // namespace orvia

#include "moc_rerovove_session_store.cpp"
