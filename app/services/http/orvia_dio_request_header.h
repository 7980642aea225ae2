#pragma once

#include "services/http/request_options.h"

#include <QCoroTask>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace orvia {

class Env;

// The app's default request headers and the language and locale texts that the maker's cloud
// and some catalogues put into their requests. One belongs to each HTTP client; the composition
// root hands it where the language, the access token and the maker's hosts come from.
class OrviaDioRequestHeader
{
public:
    // The language the user chose ("ko_KR", "en"); empty: none chosen yet.
    using LanguageSource = std::function<QString()>;
    // The stored access token; empty: none.
    using TokenSource = std::function<QCoro::Task<QString>()>;
    // Where the app's current locale comes from; answering nothing means the platform's.
    using LocaleSource = std::function<std::optional<QLocale>()>;

    struct Sources
    {
        LanguageSource language = {};
        TokenSource accessToken = {};
        LocaleSource locale = {};
    };

    OrviaDioRequestHeader() = default;

    // Each source left empty answers nothing: no chosen language, no token, the platform's
    // locale.
    void setSources(Sources sources);
    // The maker's own service hosts are those of `env`'s bases (and the ones added below).
    void setMakerHosts(const Env &env);
    // Adds the hosts of further fixed bases of the maker's services.
    void addMakerServiceHosts(const QStringList &hosts);

    // The default headers for a request to `url`, in this order: "Content-Type",
    // "User-Agent", "X-Agent", and for hosts that are not device hosts "Accept-Language" and,
    // with a stored access token and only to the maker's own hosts over https,
    // "Authorization".
    [[nodiscard]] QCoro::Task<HttpHeaders> getHeaders(QUrl url) const;
    // All of getHeaders() but the "Authorization", which needs a wait for the stored token and
    // goes only where carriesAccessToken() holds.
    [[nodiscard]] HttpHeaders headersWithoutToken(const QUrl &url) const;
    [[nodiscard]] bool carriesAccessToken(const QUrl &url) const;

    // language-COUNTRY for the app's language ("ko-KR", "en-US").
    [[nodiscard]] QString resolveLanguageTag() const;
    [[nodiscard]] QString appCountryCode() const;
    // de_DE, es_ES, fr_FR, it_IT, else en_US.
    [[nodiscard]] QString tidalLocale() const;
    // "kr" for Korea, else "us".
    [[nodiscard]] QString classicCategoryLang() const;

    // Whether the maker's access token may go to `url`: https and a host that is exactly one of
    // the maker's service hosts.
    [[nodiscard]] bool isMakerServiceUrl(const QUrl &url) const;

    // Hosts that get neither a language nor an authorisation header (the streamer's LAN).
    [[nodiscard]] static bool isDeviceHost(const QString &host);
    [[nodiscard]] static QString toRnAcceptLanguage(const QString &text);
    [[nodiscard]] static QString countryFromLanguage(const QString &language);

    // The version shown in the agent headers: the root sets it from the installed package
    // (empty until then).
    void setAppVersion(const QString &version);
    [[nodiscard]] QString appVersion() const { return m_appVersion; }

private:
    [[nodiscard]] QString storedAppLanguage() const;

    Sources m_sources;
    QSet<QString> m_makerHosts;
    QString m_appVersion;
    // "orvia_one/<version> (unknown)", made again only when the version changes.
    QString m_agent = QStringLiteral("orvia_one/ (unknown)");
    QString m_userAgent = QStringLiteral("orvia_one/ (unknown) Qt");
};

} // namespace orvia
