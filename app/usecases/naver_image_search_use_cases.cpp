/*
 * Searches the web for pictures, one page per call, and turns the JSON answer into a result the
 * pickers can page through. The settings are judged once, in the constructor; an incomplete
 * registration leaves the search off. search turns the page number into a hit position, sends the
 * request through a client made on first use and kept afterwards, and passes the body to readPage.
 * Failures of the request are logged without its headers and end as nothing.
 */
#include "usecases/naver_image_search_use_cases.h"

#include "core/clamped_number.h"
#include "core/env.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/http/http_client.h"
#include "services/http/http_response.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Compares code units with the ASCII ranges instead of using QChar's tests, which would also
// accept letters and digits of other scripts. The empty text fails, so a missing variable makes
// the registration incomplete.
bool isLettersAndDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ascii
            = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!ascii)
            return false;
    }
    return true;
}

// A text member, the empty text when absent or null; nothing when it is of another kind.
std::optional<QString> strictText(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    if (!value)
        return QString();
    if (!value->is_string())
        return std::nullopt;
    return fromStd(value->get<std::string>());
}

// An integer member, `fallback` when absent or null; nothing when it is of another kind.
std::optional<int> strictInteger(const Json &object, std::string_view key, int fallback)
{
    const Json *value = presentMember(object, key);
    if (!value)
        return fallback;
    if (!value->is_number_integer())
        return std::nullopt;
    // Negative numbers become 0, so a total or start of -5 reads as 0 and hasMore never sees a
    // value below zero from here.
    return std::max(0, clampedInt(clampedInteger(*value)));
}

} // namespace ORVIA_UNIT
} // namespace

bool NaverImageSearchSettings::isComplete() const
{
    return ORVIA_UNIT::isLettersAndDigits(clientId) && ORVIA_UNIT::isLettersAndDigits(clientSecret);
}

bool NaverImageSearchSettings::isLocal() const
{
    return base != QLatin1StringView(DefaultBase);
}

NaverImageSearchSettings NaverImageSearchSettings::fromEnvironment()
{
    NaverImageSearchSettings settings{
        .clientId = qEnvironmentVariable(ClientIdVariable).trimmed(),
        .clientSecret = qEnvironmentVariable(ClientSecretVariable).trimmed(),
    };
    const QString origin = qEnvironmentVariable(OriginVariable).trimmed();
    // An unset variable gives an empty text, which leaves the default base in place.
    if (isLoopbackHttpsOrigin(origin))
        settings.base = origin;
    return settings;
}

bool NaverImageSearchResult::hasMore() const
{
    if (items.isEmpty() || total <= 0)
        return false;
    // Position of the last hit on this page, in 64 bits because start may be as large as an int
    // allows. Start 31 with 30 items gives 60: a total of 61 means more, a total of 60 does not.
    const qint64 last = qint64(start) + items.size() - 1;
    return last < total && last < NaverImageSearchUseCases::LastPosition;
}

NaverImageSearchUseCases::NaverImageSearchUseCases(Inputs inputs)
    : m_in(std::move(inputs)), m_enabled(m_in.settings.isComplete())
{
    if (!m_enabled)
        Logging::i(u"image search: no registration configured, image search is off"_s);
}

NaverImageSearchUseCases::~NaverImageSearchUseCases()
{
    if (m_client)
        m_client->close();
}

std::shared_ptr<HttpClient> NaverImageSearchUseCases::client()
{
    if (!m_client) {
        HttpClientOptions options;
        options.securityContext = m_in.trust;
        m_client = HttpClient::create(m_in.clock, std::move(options));
    }
    return m_client;
}

std::optional<NaverImageSearchResult> NaverImageSearchUseCases::readPage(
    const Json &body, int asked)
{
    using namespace ORVIA_UNIT;
    if (!body.is_object())
        return std::nullopt;
    NaverImageSearchResult page;
    if (const Json *items = presentMember(body, "items")) {
        if (!items->is_array())
            return std::nullopt;
        for (const Json &entry : *items) {
            if (!entry.is_object())
                continue;
            const std::optional<QString> link = strictText(entry, "link");
            const std::optional<QString> thumbnail = strictText(entry, "thumbnail");
            // A link or thumbnail of the wrong kind rejects the whole page, while an entry that is
            // no object or has no link is merely left out.
            if (!link || !thumbnail)
                return std::nullopt;
            if (!link->isEmpty())
                page.items.append({.link = *link, .thumbnail = *thumbnail});
        }
    }
    const std::optional<int> total = strictInteger(body, "total", 0);
    // The position asked for stands in when the answer names no start, so that hasMore still
    // counts from the right place.
    const std::optional<int> start = strictInteger(body, "start", asked);
    if (!total || !start)
        return std::nullopt;
    page.total = *total;
    page.start = *start;
    return page;
}

QCoro::Task<std::optional<NaverImageSearchResult>> NaverImageSearchUseCases::search(
    QString query, int page)
{
    const QString text = query.trimmed();
    if (!m_enabled || text.isEmpty() || page < 1)
        co_return std::nullopt;
    // Page 1 starts at 1, page 2 at 31 and page 34 at 991, the last one requested; page 35 would
    // start at 1021. The 64-bit product keeps a huge page number from overflowing before the limit
    // is tested.
    const qint64 first = qint64(page - 1) * PageSize + 1;
    if (first > LastPosition)
        co_return NaverImageSearchResult{};

    RequestOptions options = RequestOptions::get(m_in.settings.base + u"/v1/search/image"_s);
    options.queryParameters["query"] = toStd(text);
    options.queryParameters["display"] = PageSize;
    options.queryParameters["start"] = first;
    options.headers.set(u"X-Naver-Client-Id"_s, m_in.settings.clientId);
    options.headers.set(u"X-Naver-Client-Secret"_s, m_in.settings.clientSecret);
    // The local pointer shares ownership of the client for the whole wait. After it no member is
    // read, since readPage is static.
    const std::shared_ptr<HttpClient> connection = client();
    try {
        const HttpResponse answer = co_await connection->fetch(std::move(options));
        const Json *body = answer.data.json();
        if (!body)
            co_return std::nullopt;
        co_return readPage(*body, int(first));
    } catch (const HttpFailure &failure) {
        // The failure carries the request and its headers: only its kind and status are told.
        const std::optional<int> status
            = failure.response() ? failure.response()->statusCode : std::nullopt;
        Logging::w(u"image search: the search failed ("_s + httpFailureKindName(failure.kind())
            + (status ? u", status "_s + QString::number(*status) : QString()) + u")"_s);
    } catch (...) {
        // Other exceptions end here as well, so a caller sees nothing instead of a throw.
        Logging::w(u"image search: the search failed"_s);
    }
    co_return std::nullopt;
}

} // namespace orvia
