#pragma once

#include "core/json.h"
#include "services/http/device_security_context.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class Clock;
class HttpClient;

// The web image search's registration and where it is reached. The registration is the
// maker's and is never part of the sources: the root reads it once from the environment.
struct NaverImageSearchSettings
{
    static constexpr auto DefaultBase = "https://openapi.naver.com";
    static constexpr auto ClientIdVariable = "ORVIA_IMAGE_SEARCH_CLIENT_ID";
    static constexpr auto ClientSecretVariable = "ORVIA_IMAGE_SEARCH_CLIENT_SECRET";
    static constexpr auto OriginVariable = "ORVIA_IMAGE_SEARCH_ORIGIN";

    QString clientId = {};
    QString clientSecret = {};
    // No trailing "/".
    QString base = QString::fromLatin1(DefaultBase);

    // Both values given, each only of ASCII letters and digits (as the service issues them,
    // and so nothing else can reach a request header).
    [[nodiscard]] bool isComplete() const;
    // Served by a local fake rather than the service: the base is not the default one.
    [[nodiscard]] bool isLocal() const;
    // The two values of ORVIA_IMAGE_SEARCH_CLIENT_ID and ORVIA_IMAGE_SEARCH_CLIENT_SECRET, and
    // as base ORVIA_IMAGE_SEARCH_ORIGIN when it names a loopback https origin (a local fake,
    // as for the cloud), else the default base; any other origin is ignored.
    [[nodiscard]] static NaverImageSearchSettings fromEnvironment();
};

struct NaverImageSearchItem
{
    QString link; // never empty
    QString thumbnail; // may be empty

    friend bool operator==(const NaverImageSearchItem &, const NaverImageSearchItem &) = default;
};

struct NaverImageSearchResult
{
    QList<NaverImageSearchItem> items = {};
    int total = 0; // hits the service reports for the query
    int start = 0; // 1-based position of the first hit of this page

    // More pages follow: there are hits, and the last of them lies below both the total and
    // the service's last position (1000).
    [[nodiscard]] bool hasMore() const;

    friend bool operator==(const NaverImageSearchResult &, const NaverImageSearchResult &)
        = default;
};

// Pictures on the web for the picture pickers, 30 a page, through the web image search. It
// speaks to that service with an HTTP client of its own, made at the first search, which
// carries none of the app's headers, retries, gates or logs; its request headers (the
// registration) are never logged.
//
// Without a complete registration the search is off: every search answers nothing and no
// client is made.
class NaverImageSearchUseCases
{
public:
    static constexpr int PageSize = 30;
    // The service serves no hit beyond this position.
    static constexpr int LastPosition = 1000;

    struct Inputs
    {
        // Must outlive the use case.
        Clock &clock;
        NaverImageSearchSettings settings;
        // Unset: the platform's default verification.
        std::optional<DeviceSecurityContext> trust = {};
    };

    explicit NaverImageSearchUseCases(Inputs inputs);
    ~NaverImageSearchUseCases();

    NaverImageSearchUseCases(const NaverImageSearchUseCases &) = delete;
    NaverImageSearchUseCases &operator=(const NaverImageSearchUseCases &) = delete;

    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    // Page `page` (from 1) of the hits for `query`. Nothing, without a request, for a blank
    // query, a page below 1 or a search that is off; nothing for any failure (transport, a
    // status, an answer of the wrong shape). A page that would start beyond position 1000
    // answers no hits, total 0 and start 0 without a request.
    [[nodiscard]] QCoro::Task<std::optional<NaverImageSearchResult>> search(
        QString query, int page);

    // The answer's body as a page; nothing when it is not a map or a field has the wrong type.
    // `asked` is the first position asked for, the page's start when the answer names none.
    [[nodiscard]] static std::optional<NaverImageSearchResult> readPage(
        const Json &body, int asked);

private:
    [[nodiscard]] std::shared_ptr<HttpClient> client();

    Inputs m_in;
    bool m_enabled = false;
    std::shared_ptr<HttpClient> m_client;
};

} // namespace orvia
