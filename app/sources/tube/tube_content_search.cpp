/*
 * Answers playlist and video searches as content pages, and suggestions as plain text. Playlist
 * pages are worked out from the offset. Video pages follow a next-page id that each reply leaves
 * in a hash under the trimmed query, so the first page has to be read before a later one. Failures
 * are logged; a failed first page is thrown on, while a failed later page or suggestion call gives
 * an empty result.
 */
#include "sources/tube/tube_content_search.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/streamer/device_call.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The playlist search's page size when the caller gives none.
constexpr int PlaylistSearchPageSize = 20;

} // namespace ORVIA_UNIT
} // namespace

// The services are a reference into the session, so the session must outlive this object.
TubeContentSearch::TubeContentSearch(TubeContentSession &session)
    : m_session(session), m_services(session.services())
{ }

TubeContentSearch::~TubeContentSearch() = default;

QList<ContentItem> TubeContentSearch::searchPlaylistItems(const QList<Json> &entries)
{
    QList<ContentItem> items;
    QSet<QString> seen;
    for (const Json &entry : entries) {
        const QString url = memberText(entry, "url");
        // The url is the item's identity, so a repeated one is dropped. It is marked as seen only
        // after the title test below, so an untitled entry does not block a later titled one with
        // the same url.
        if (url.isEmpty() || seen.contains(url))
            continue;
        const QString title = memberText(entry, "title");
        if (title.isEmpty())
            continue;
        seen.insert(url);
        const QString thumbnail = memberText(entry, "thumbnail");
        Json raw = entry;
        raw["source"] = ZiruzIruzDto::Source.toStdString();
        raw["url"] = url.toStdString();
        items.append(ContentItem{.kind = ContentItemKind::playlist,
            .id = url,
            .title = title,
            .subtitle = {},
            .imageUrl = thumbnail.isEmpty() ? std::nullopt : std::optional(thumbnail),
            .raw = std::move(raw)});
    }
    return items;
}

QCoro::Task<ContentPage> TubeContentSearch::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    if (kind == ContentItemKind::playlist)
        co_return co_await searchPlaylists(std::move(query), limit.value_or(0), offset);
    if (kind == ContentItemKind::video)
        co_return co_await searchVideos(std::move(query), offset);
    co_return ContentPage{};
}

QCoro::Task<ContentPage> TubeContentSearch::searchPlaylists(QString query, int limit, int offset)
{
    // The proxy counts pages from 1. With no limit the size is 20, so offset 40 asks for page 40 /
    // 20 + 1 = 3. An offset inside a page rounds down: 30 gives page 2, which starts at row 20.
    const int size = limit < 1 ? ORVIA_UNIT::PlaylistSearchPageSize : limit;
    const int page = std::max(offset, 0) / size + 1;
    try {
        // After this wait only locals and static functions are used, so no lifetime guard is
        // taken. Code that reads a member after it would need one.
        const NewpipePlaylistPage read = co_await m_services.newpipe.searchPlaylistsPage(
            query, page, size, m_session.token().value_or(QString()));
        co_return tube_content::pageOf(searchPlaylistItems(read.items), narrowToInt(read.total));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] playlist search failed"_s, error);
        // A failed first page is a failed search, which the caller shows; a later one ends
        // the list where it is.
        if (page == 1)
            throw;
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> TubeContentSearch::searchVideos(QString query, int offset)
{
    // Taken before the first wait, so that the checks below can tell whether this object has gone
    // in the meantime.
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString key = query.trimmed();
    std::optional<NextPage> next;
    if (offset > 0) {
        const auto found = m_videoSearchNext.constFind(key);
        if (found == m_videoSearchNext.cend() || found->id.isEmpty())
            co_return ContentPage{};
        // Copied out of the hash, because another search may change the hash while this one waits.
        next = *found;
    }
    try {
        const std::optional<QString> nextId = next ? std::optional(next->id) : std::nullopt;
        const std::optional<QString> nextUrl = next ? next->url : std::nullopt;
        const Json reply
            = co_await m_services.newpipe.searchPage(query, u"videos"_s, nextId, nextUrl);
        // Must come before the reply is remembered, since that writes to a member.
        alive.check();
        rememberVideoSearchNext(key, reply);
        const Json *info = presentMember(reply, "info");
        if (!info || !info->is_array())
            co_return ContentPage{};
        QList<ContentItem> items
            = ZiruzIruzDto::items(device_call::jsonArray(device_call::objectElements(info)));
        // One is added while a next page is remembered: offset 20 with 20 items gives 41, or 40 at
        // the end of the list.
        const int more = m_videoSearchNext.contains(key) ? 1 : 0;
        const int total = std::max(offset, 0) + int(items.size()) + more;
        co_return tube_content::pageOf(std::move(items), total);
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] video search failed"_s, error);
        if (!next)
            throw;
    }
    // For a later page the handler above goes on to here. Checking again keeps an ended owner from
    // being reported as an empty page.
    alive.check();
    co_return ContentPage{};
}

void TubeContentSearch::rememberVideoSearchNext(const QString &key, const Json &reply)
{
    const QString id = memberText(reply, "nextPageId");
    const std::optional<QString> url = presentMemberText(reply, "nextPageUrl");
    if (!isTrue(presentMember(reply, "last")) && !id.isEmpty())
        m_videoSearchNext.insert(key, NextPage{.id = id, .url = url});
    else
        m_videoSearchNext.remove(key);
}

QCoro::Task<QStringList> TubeContentSearch::searchSuggestions(
    QString text, std::shared_ptr<CancelToken> cancelToken)
{
    try {
        co_return co_await m_services.newpipe.suggestion(text.trimmed(), std::move(cancelToken));
    } catch (const std::exception &error) {
        Logging::caught(u"[tube] suggestions failed"_s, error);
    }
    co_return QStringList{};
}

} // namespace orvia
