#pragma once

#include "services/http/request_options.h"

#include <QCoroTask>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace orvia {

// The app's default request headers and the language and locale texts that the maker's cloud
// and some catalogues put into their requests.
class OrviaDioRequestHeader
{
public:
    // The default headers for a request to `url`, in this order: "Content-Type",
    // "User-Agent", "X-Agent", and for hosts that are not device hosts "Accept-Language" and,
    // with a stored access token and only to the maker's own hosts over https,
    // "Authorization".
    [[nodiscard]] static QCoro::Task<HttpHeaders> getHeaders(QUrl url);
    // All of getHeaders() but the "Authorization", which needs a wait for the stored token and
    // goes only where carriesAccessToken() holds.
    [[nodiscard]] static HttpHeaders headersWithoutToken(const QUrl &url);
    [[nodiscard]] static bool carriesAccessToken(const QUrl &url);

    // language-COUNTRY for the app's language ("ko-KR", "en-US").
    [[nodiscard]] static QString resolveLanguageTag();
    [[nodiscard]] static QString appCountryCode();
    // de_DE, es_ES, fr_FR, it_IT, else en_US.
    [[nodiscard]] static QString tidalLocale();
    // "kr" for Korea, else "us".
    [[nodiscard]] static QString classicCategoryLang();

    // Hosts that get neither a language nor an authorisation header (the streamer's LAN).
    [[nodiscard]] static bool isDeviceHost(const QString &host);
    // Whether the maker's access token may go to `url`: https and a host that is exactly one of
    // the maker's service hosts (those of Env plus the ones added below).
    [[nodiscard]] static bool isMakerServiceUrl(const QUrl &url);
    // Adds the hosts of further fixed bases of the maker's services.
    static void addMakerServiceHosts(const QStringList &hosts);

    [[nodiscard]] static QString toRnAcceptLanguage(const QString &text);
    [[nodiscard]] static QString countryFromLanguage(const QString &language);

    // The version shown in the agent headers; start-up sets it once (empty until then).
    static void setAppVersion(const QString &version);
    [[nodiscard]] static QString appVersion();

    // Where the app's current locale comes from; unset, or answering nothing, means the
    // platform's locale is used.
    using LocaleSource = std::function<std::optional<QLocale>()>;
    static void setAppLocaleSource(LocaleSource source);
};

} // namespace orvia
