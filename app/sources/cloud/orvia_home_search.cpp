/*
 * Turns a playlist query into one page request to the cloud and its reply into a ContentPage with
 * images resolved and a total. Requests it cannot serve get an empty page without any traffic.
 * Failures are sorted by isSearchRateLimit and by the offset into those the caller sees and those
 * only logged.
 */
#include "sources/cloud/orvia_home_search.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_favorite_dio_service.h"
#include "services/http/http_response.h"
#include "sources/cloud/orvia_home_paths.h"
#include "sources/cloud/orvia_linked_sections.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The playlist search's rate limit: HTTP 429 whose body carries the code "429.1".
bool isSearchRateLimit(const HttpFailure &failure)
{
    // A failure without a response is no rate limit, and neither is a 429 whose body is not a JSON
    // object with that code.
    const std::optional<HttpResponse> &response = failure.response();
    if (!response || response->statusCode != 429)
        return false;
    const Json *body = response->data.json();
    return body && body->is_object() && memberText(*body, "code") == u"429.1";
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<ContentPage> OrviaHomeSearch::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> member = m_ctx.token();
    const int size = limit.value_or(20);
    if (kind != ContentItemKind::playlist || !member || size < 1)
        co_return {};
    // The cloud is asked by page number, so offset 40 with size 20 becomes page 2. An offset
    // inside a page cannot be expressed.
    const int page = OrviaHomePaths::pageNumber(size, offset);
    try {
        const Json reply
            = co_await m_ctx.services().favorite.searchPlaylists(page, size, query, *member);
        alive.check();
        QList<ContentItem> items
            = m_ctx.allMedia().withResolvedImages(OrviaDto::playlists(reply, u"ORVIA"_s));
        co_return orviaHomePageOf(std::move(items), OrviaDto::totalCountOf(reply));
    } catch (const HttpFailure &error) {
        // Besides the rate limit, failures for which failureFailsTheList holds are rethrown; it
        // judges by the offset alone.
        if (isSearchRateLimit(error) || failureFailsTheList(offset))
            throw;
        Logging::caught(u"[orvia home] playlist search failed"_s, error);
    } catch (const std::exception &error) {
        if (failureFailsTheList(offset))
            throw;
        Logging::caught(u"[orvia home] playlist search failed"_s, error);
    }
    // A request that threw skipped the check inside the try block, so it is made here before
    // answering empty.
    alive.check();
    co_return {};
}

} // namespace orvia
