/*
 * Copies a saved sign-in from the preferences into the web view's cookies, adds the dark-theme
 * cookie, and undoes the sign-in on logout. With a live web view, warm() shares one run of
 * restore() through m_slot, which outlasts a success and is emptied by a failure or by clearAll().
 * Both planting routes end in plant(), which settles the domain and calls the channel. The
 * coroutines that use members after an await hold a Lifetime guard, because the store may be
 * destroyed while they are suspended.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_cookie_store.h"

#include "core/detach.h"
#include "core/json.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"
#include "orvia_one/shared/web_view/webview_cookie_channel.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString youtubeCookieKey()
{
    return PreferenceKeys::YoutubeCookies.name();
}

// A value of spaces counts as missing, so a blanked cookie can't pass for a sign-in.
bool youtubeNonBlank(
    const QMap<QString, ZiruzIruzYoutubeCookieStore::StoredCookie> &cookies, const QString &name)
{
    const auto found = cookies.constFind(name);
    return found != cookies.constEnd() && !found->value.trimmed().isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ZiruzIruzYoutubeCookieStore::Channel ZiruzIruzYoutubeCookieStore::Channel::over(
    WebViewCookieChannel &channel)
{
    // The lambdas hold a bare pointer, so the channel must outlive every store built on it. They
    // aren't coroutines themselves: they only pass on the channel's task, so no task depends on a
    // lambda's captures.
    WebViewCookieChannel *target = &channel;
    return {.isLive = [target] { return target->isReady(); },
        .setCookie = [target](QString domain, QString name, QString value) -> QCoro::Task<> {
            return target->setCookie(std::move(domain), std::move(name), std::move(value));
        },
        .clearCookiesForHosts = [target](QStringList hosts) -> QCoro::Task<> {
            return target->clearCookiesForHosts(std::move(hosts));
        }};
}

// The preferences are kept by reference and must outlive the store.
ZiruzIruzYoutubeCookieStore::ZiruzIruzYoutubeCookieStore(
    ZiruzIruzYoutubeSite site, Channel channel, OrviaPreferences &preferences)
    : m_site(std::move(site)), m_channel(std::move(channel)), m_preferences(preferences)
{ }

// A failure to open is logged and swallowed, so callers carry on to their read or remove either
// way.
QCoro::Task<> ZiruzIruzYoutubeCookieStore::ensurePreferences()
{
    if (m_preferences.isInitialised())
        co_return;
    try {
        QCoro::Task<> opening = m_preferences.init();
        co_await std::move(opening);
    } catch (...) {
        logCaught(u"youtubeCookieStore.preferences"_s, std::current_exception());
    }
}

QMap<QString, ZiruzIruzYoutubeCookieStore::StoredCookie>
ZiruzIruzYoutubeCookieStore::loadStoredCookies() const
{
    QMap<QString, StoredCookie> cookies;
    const QString text = m_preferences.getString(youtubeCookieKey()).value_or(QString());
    if (text.trimmed().isEmpty())
        return cookies;
    const std::optional<Json> decoded = parseJson(text);
    // Text that doesn't parse, or parses to something like an array, gives the same empty map as
    // no backup.
    if (!decoded || !decoded->is_object())
        return cookies;
    for (auto it = decoded->begin(); it != decoded->end(); ++it) {
        const Json &entry = it.value();
        // A bad entry is skipped on its own and the others still load.
        if (!entry.is_object() || !entry.contains("value") || entry["value"].is_null())
            continue;
        const QString value = stringOrJsonText(entry["value"]);
        if (value.isEmpty())
            continue;
        QString domain;
        if (entry.contains("domain") && !entry["domain"].is_null())
            domain = stringOrJsonText(entry["domain"]);
        // An entry saved without a domain falls back to the site's: {"SID":{"value":"a"}} loads as
        // SID with value "a" on siteCookieDomain().
        if (domain.isEmpty())
            domain = m_site.siteCookieDomain();
        cookies.insert(QString::fromStdString(it.key()), {value, domain});
    }
    return cookies;
}

// LOGIN_INFO alone is enough. Otherwise SID needs one of the three API cookies beside it: SID with
// SAPISID passes, while SID alone or SAPISID alone doesn't.
bool ZiruzIruzYoutubeCookieStore::hasSignIn(const QMap<QString, StoredCookie> &cookies)
{
    if (youtubeNonBlank(cookies, u"LOGIN_INFO"_s))
        return true;
    return youtubeNonBlank(cookies, u"SID"_s)
        && (youtubeNonBlank(cookies, u"SAPISID"_s)
            || youtubeNonBlank(cookies, u"__Secure-1PAPISID"_s)
            || youtubeNonBlank(cookies, u"__Secure-3PAPISID"_s));
}

QCoro::Task<> ZiruzIruzYoutubeCookieStore::plant(QString domain, QString name, QString value)
{
    if (!domain.startsWith(u'.'))
        domain = domain.startsWith(u"http"_s) ? m_site.siteCookieDomain() : u'.' + domain;
    if (!m_channel.setCookie)
        co_return;
    QCoro::Task<> setting
        = m_channel.setCookie(std::move(domain), std::move(name), std::move(value));
    co_await std::move(setting);
}

QCoro::Task<> ZiruzIruzYoutubeCookieStore::restoreLoginCookies()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<> opening = ensurePreferences();
    co_await std::move(opening);
    // loadStoredCookies() reads members, so the guard is checked first. Past this point the
    // planting loop awaits using locals only.
    if (!alive)
        co_return;
    const QMap<QString, StoredCookie> cookies = loadStoredCookies();
    if (cookies.isEmpty()) {
        Logging::i(u"[webview-cookie] youtube restore skip: no backup"_s);
        co_return;
    }
    const QStringList names = cookies.keys();
    if (!hasSignIn(cookies)) {
        Logging::i(u"[webview-cookie] youtube restore skip: weak backup names=["_s
            + names.join(u", "_s) + u']');
        // Dropping the unusable backup means the next restore takes the "no backup" exit above.
        QCoro::Task<bool> removing = m_preferences.remove(youtubeCookieKey());
        co_await std::move(removing);
        co_return;
    }
    // Every cookie is planted at once and awaited together; one that fails stops no other.
    std::vector<QCoro::Task<>> planting;
    QStringList tags;
    for (auto it = cookies.constBegin(); it != cookies.constEnd(); ++it) {
        planting.push_back(plant(it->domain, it.key(), it->value));
        // Filled in step with `planting`, so the same index names the cookie that failed. The tag
        // carries the name and not the value.
        tags.append(u"youtubeCookieStore.restore["_s + it.key() + u']');
    }
    for (size_t at = 0; at < planting.size(); ++at) {
        try {
            co_await std::move(planting[at]);
        } catch (...) {
            logCaught(tags.at(qsizetype(at)), std::current_exception());
        }
    }
    Logging::i(u"[webview-cookie] youtube restore cookies=%1 names=[%2]"_s.arg(cookies.size())
                   .arg(names.join(u", "_s)));
}

QCoro::Task<> ZiruzIruzYoutubeCookieStore::restoreDarkTheme()
{
    QCoro::Task<> planting = plant(m_site.siteCookieDomain(), u"PREF"_s, u"f6=400"_s);
    co_await std::move(planting);
}

QCoro::Task<> ZiruzIruzYoutubeCookieStore::restore()
{
    // QCoro tasks start when called, so the dark-theme cookie doesn't wait for the preferences to
    // open; the awaits below only collect the two results.
    QCoro::Task<> login = restoreLoginCookies();
    QCoro::Task<> dark = restoreDarkTheme();
    co_await std::move(login);
    co_await std::move(dark);
}

QCoro::Task<> ZiruzIruzYoutubeCookieStore::warm()
{
    // This path leaves m_slot empty, so a later call made with a live web view still does its own
    // warm-up.
    if (!m_channel.isLive || !m_channel.isLive()) {
        QCoro::Task<> restoring = restore();
        co_await std::move(restoring);
        co_return;
    }
    if (!m_slot) {
        Completer<> done;
        // Stored before the work starts, so a call arriving meanwhile waits on the same run. After
        // a success it stays filled, and later calls find it completed and plant nothing.
        m_slot = done;
        detach(runWarm(this, done), u"youtubeCookieStore.warm"_s);
    }
    QCoro::Task<> waiting = m_slot->future();
    try {
        co_await std::move(waiting);
    } catch (...) {
        // A failed warm-up was already logged; the next call tries again.
    }
}

// `done` is a copy of the slot's completer, so waiters can still be answered after clearAll() has
// emptied the slot.
QCoro::Task<> ZiruzIruzYoutubeCookieStore::runWarm(
    ZiruzIruzYoutubeCookieStore *store, Completer<> done)
{
    const Lifetime::Guard alive = store->m_lifetime.guard();
    try {
        QCoro::Task<> restoring = store->restore();
        co_await std::move(restoring);
        done.safeComplete();
    } catch (...) {
        logCaught(u"youtubeCookieStore.warm"_s, std::current_exception());
        // The slot is emptied only when it still holds this warm-up (and the store still
        // stands: the failure may come after it went).
        if (alive && store->m_slot && *store->m_slot == done)
            store->m_slot.reset();
        // Comes after the slot is emptied, so a waiter that calls warm() again on waking starts a
        // new run.
        done.completeError(std::current_exception());
    }
}

QCoro::Task<> ZiruzIruzYoutubeCookieStore::clearAll()
{
    Logging::i(u"[webview-cookie] youtube logout: clear youtube/google cookies"_s);
    // Emptied before the first await, so the next warm() runs restore() again. An older warm-up
    // that fails later leaves a newer slot alone, as runWarm() compares completers first.
    m_slot.reset();
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<> opening = ensurePreferences();
    co_await std::move(opening);
    if (!alive)
        co_return;
    // The backup goes before the web view's cookies, so a restore that reads it from then on finds
    // no sign-in to plant.
    QCoro::Task<bool> removing = m_preferences.remove(youtubeCookieKey());
    co_await std::move(removing);
    if (!alive)
        co_return;
    if (m_channel.clearCookiesForHosts) {
        QCoro::Task<> clearing = m_channel.clearCookiesForHosts({m_site.siteDomain,
            m_site.shortLinkDomain, m_site.providerDomain, m_site.providerKoreanDomain});
        co_await std::move(clearing);
        if (!alive)
            co_return;
    }
    // Must follow the clearing, which covers the site's own domain and would take this cookie too.
    QCoro::Task<> dark = restoreDarkTheme();
    co_await std::move(dark);
}

} // namespace orvia
