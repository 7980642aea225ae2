/*
 * Works out the default headers of a request from its URL. The language passes through one chain:
 * the stored choice, else a locale, is turned into text, normalised to a language-COUNTRY tag and
 * memoised per thread; the country, tidal and classic texts are then cut from that tag. The token
 * takes a separate, asynchronous path, entered after the host check has passed. Sources, maker
 * hosts and the app version are plain members that the setters change and each request reads
 * afresh.
 */
#include "services/http/orvia_dio_request_header.h"

#include "core/env.h"
#include "core/logging.h"

#include <QCoreApplication>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The Accept-Language form of `text`, worked out afresh.
QString acceptLanguageOf(const QString &text);

} // namespace ORVIA_UNIT
} // namespace

void OrviaDioRequestHeader::setSources(Sources sources)
{
    m_sources = std::move(sources);
}

// Adds to the set and removes nothing, so a second call keeps the earlier hosts. A base without a
// host is skipped; hosts go in as lower case because isMakerServiceUrl() looks them up that way.
void OrviaDioRequestHeader::setMakerHosts(const Env &env)
{
    for (const QString &base : {env.orviaApiBase(), env.vuruzIridoApiBase(), env.ziruzIruzWebBase(),
             env.vuruzIridoRestApiBase(), env.rerovovePremiumUrl(),
             env.rerovovePremiumDeviceRegisterApiBase()}) {
        const QString host = QUrl(base).host().toLower();
        if (!host.isEmpty())
            m_makerHosts.insert(host);
    }
}

QString OrviaDioRequestHeader::storedAppLanguage() const
{
    if (!m_sources.language)
        return QString();
    try {
        return m_sources.language().trimmed();
    } catch (const std::exception &) {
        // Before the store is open the app has no chosen language yet.
        return QString();
    }
}

QCoro::Task<HttpHeaders> OrviaDioRequestHeader::getHeaders(QUrl url) const
{
    HttpHeaders headers = headersWithoutToken(url);
    // An unset token source is tested here because calling an empty std::function throws.
    if (!carriesAccessToken(url) || !m_sources.accessToken)
        co_return headers;
    QString token;
    // A failed read leaves `token` empty, so the request still goes out, just without
    // "Authorization".
    try {
        QCoro::Task<QString> reading = m_sources.accessToken();
        token = co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::w(
            u"[http] access token unreadable; request goes without it"_s, Logging::describe(error));
    }
    if (!token.isEmpty())
        headers.set(u"Authorization"_s, u"Bearer "_s + token);
    co_return headers;
}

HttpHeaders OrviaDioRequestHeader::headersWithoutToken(const QUrl &url) const
{
    // The defaults last made for device hosts and for the others (with their language), for
    // the agent they were made with. Nearly every request gets one of them, and a copy costs
    // nothing until the request adds its own.
    struct LastDefaults
    {
        QString agent;
        HttpHeaders device;
        HttpHeaders other;
    };
    // A per-thread memo of a pure function of the agent texts: it changes no answer.
    thread_local LastDefaults last;
    // The memo is shared by all instances on the thread, which may carry different versions, hence
    // the comparison of the agent. m_userAgent needs no check of its own: setAppVersion() changes
    // both together.
    if (last.agent != m_agent || last.device.isEmpty()) {
        last.agent = m_agent;
        last.device = HttpHeaders{
            {u"Content-Type"_s, u"application/json; charset=utf-8"_s},
            {u"User-Agent"_s, m_userAgent},
            {u"X-Agent"_s, m_agent},
        };
        // Emptied so that the language test below fails and `other` is rebuilt; with an unchanged
        // language it would otherwise keep the old agent texts.
        last.other = {};
    }
    // Returns before the language is resolved, so a device request doesn't call the language or
    // locale source.
    if (isDeviceHost(url.host()))
        return last.device;
    const QString language = resolveLanguageTag();
    if (last.other.value(u"Accept-Language") != language) {
        last.other = last.device;
        last.other.set(u"Accept-Language"_s, language);
    }
    return last.other;
}

bool OrviaDioRequestHeader::carriesAccessToken(const QUrl &url) const
{
    // The token is read only where it may go: never to streamers or outside services.
    return !isDeviceHost(url.host()) && isMakerServiceUrl(url);
}

// The stored choice wins, then the locale source, then the system locale. A German locale for
// Austria gives "de_AT", which is normalised to "de-AT".
QString OrviaDioRequestHeader::resolveLanguageTag() const
{
    const QString chosen = storedAppLanguage();
    if (!chosen.isEmpty())
        return toRnAcceptLanguage(chosen);
    std::optional<QLocale> locale;
    if (m_sources.locale)
        locale = m_sources.locale();
    if (!locale)
        locale = QLocale::system();
    QString text = QLocale::languageToCode(locale->language());
    const QString country = QLocale::territoryToCode(locale->territory());
    if (!country.isEmpty())
        text += u'_' + country;
    return toRnAcceptLanguage(text);
}

QString OrviaDioRequestHeader::appCountryCode() const
{
    const QStringList parts = resolveLanguageTag().split(u'-');
    if (parts.size() >= 2 && !parts.at(1).isEmpty())
        return parts.at(1);
    return countryFromLanguage(parts.value(0));
}

// The country decides, not the language: "de-AT" gives "en_US", while "en-DE" gives "de_DE".
QString OrviaDioRequestHeader::tidalLocale() const
{
    const QString country = appCountryCode().toUpper();
    if (country == u"DE"_s || country == u"ES"_s || country == u"FR"_s || country == u"IT"_s)
        return country.toLower() + u'_' + country;
    return u"en_US"_s;
}

QString OrviaDioRequestHeader::classicCategoryLang() const
{
    return appCountryCode().toUpper() == u"KR"_s ? u"kr"_s : u"us"_s;
}

bool OrviaDioRequestHeader::isDeviceHost(const QString &host)
{
    // An empty host is no device host, so headersWithoutToken() gives it a language.
    if (host.isEmpty())
        return false;
    return host.startsWith(u"192.168."_s) || host.startsWith(u"10."_s)
        || host.startsWith(u"172."_s);
}

bool OrviaDioRequestHeader::isMakerServiceUrl(const QUrl &url) const
{
    if (url.scheme() != u"https"_s)
        return false;
    const QString host = url.host().toLower();
    // The whole host must match: a subdomain of a listed host is refused unless it is listed
    // itself.
    return !host.isEmpty() && m_makerHosts.contains(host);
}

// Expects bare host names. An entry with a scheme or path would be stored as it stands and match
// no URL's host.
void OrviaDioRequestHeader::addMakerServiceHosts(const QStringList &hosts)
{
    for (const QString &host : hosts) {
        if (!host.trimmed().isEmpty())
            m_makerHosts.insert(host.trimmed().toLower());
    }
}

QString OrviaDioRequestHeader::toRnAcceptLanguage(const QString &text)
{
    // Every request to an outside host asks with the same language: the last answer is kept.
    struct LastAnswer
    {
        QString text;
        QString answer;
        // Tells an unused memo from one made for an empty text. Without it a first call with ""
        // would equal the initial `text` and return an empty answer instead of "en-US".
        bool set = false;
    };
    // A per-thread memo of a pure function of the language: it changes no answer.
    thread_local LastAnswer last;
    if (!last.set || last.text != text) {
        last.answer = ORVIA_UNIT::acceptLanguageOf(text);
        last.text = text;
        last.set = true;
    }
    return last.answer;
}

QString ORVIA_UNIT::acceptLanguageOf(const QString &text)
{
    QString value = text.trimmed();
    value.replace(u'_', u'-');
    if (value.isEmpty())
        return u"en-US"_s;
    // Keyed by country, for a text that is a single code: "kr" gives "ko-KR" and "tw" gives
    // "zh-TW". Some language codes land here too, as "de" reads as "DE"; "ko" is no key and goes
    // on to the split below.
    static const QHash<QString, QString> countries{
        {u"US"_s, u"en-US"_s},
        {u"KR"_s, u"ko-KR"_s},
        {u"CN"_s, u"zh-CN"_s},
        {u"TW"_s, u"zh-TW"_s},
        {u"DE"_s, u"de-DE"_s},
        {u"ES"_s, u"es-ES"_s},
        {u"FR"_s, u"fr-FR"_s},
        {u"IT"_s, u"it-IT"_s},
        {u"JP"_s, u"ja-JP"_s},
        {u"NL"_s, u"nl-NL"_s},
        {u"RU"_s, u"ru-RU"_s},
    };
    if (const auto found = countries.constFind(value.toUpper()); found != countries.cend())
        return *found;
    QStringList parts;
    // Blank parts are dropped, so "ko__KR" still yields "ko" and "KR", and a lone "-" yields
    // nothing and falls back to "en-US".
    for (const QString &part : value.split(u'-')) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    if (parts.isEmpty())
        return u"en-US"_s;
    const QString language = parts.first().toLower();
    // A second part of one letter counts as absent: "ko-k" becomes "ko-KR" through the language's
    // own country.
    if (parts.size() >= 2 && parts.at(1).size() >= 2)
        return language + u'-' + parts.at(1).toUpper().left(2);
    return language + u'-' + OrviaDioRequestHeader::countryFromLanguage(language);
}

// The lookup is case-sensitive and expects lower case. A language outside the table gets "US", so
// "pt" ends as "pt-US".
QString OrviaDioRequestHeader::countryFromLanguage(const QString &language)
{
    static const QHash<QString, QString> countries{
        {u"ko"_s, u"KR"_s},
        {u"ja"_s, u"JP"_s},
        {u"zh"_s, u"CN"_s},
        {u"de"_s, u"DE"_s},
        {u"es"_s, u"ES"_s},
        {u"fr"_s, u"FR"_s},
        {u"it"_s, u"IT"_s},
        {u"nl"_s, u"NL"_s},
        {u"ru"_s, u"RU"_s},
    };
    return countries.value(language, u"US"_s);
}

// Both texts must be remade together, since headersWithoutToken() notices a new version by m_agent
// alone. Version "1.2" gives "orvia_one/1.2 (unknown)", and the same with " Qt" behind it.
void OrviaDioRequestHeader::setAppVersion(const QString &version)
{
    m_appVersion = version;
    m_agent = u"orvia_one/"_s + version + u" (unknown)"_s;
    m_userAgent = m_agent + u" Qt"_s;
}

} // namespace orvia
