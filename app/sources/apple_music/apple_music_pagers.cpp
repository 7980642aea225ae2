// The pagers that gather one page of an Apple Music view from several requests.
#include "sources/apple_music/apple_music_pagers.h"

#include "data/dtos/apple_music_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "sources/apple_music/apple_music_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using PagerResult = AppleMusicPagerResult;

constexpr int ViewBatch = 100;
constexpr int CuratorBatch = 10;
constexpr int RecentlyAddedBatch = 25;

// What one runPager call needs. The closures hold their own copies of the tokens and ids, and the
// plan is moved into the coroutine, so they last across its awaits.
struct Plan
{
    // The detail request embedding the view, for the first page; empty for none.
    std::function<QCoro::Task<Json>()> shortcut;
    // The name under which the shortcut's resource embeds the items; unused without a shortcut.
    QString view;
    std::function<QCoro::Task<Json>(int size, int offset)> batch;
    int cap = ViewBatch;
};

// Fills one page: the embedded view when it is long enough, else batches from `offset` on until
// `limit` is met, no next page is announced or a batch is empty. With limit 250 and cap 100 the
// batches ask for 100, 100 and 50.
QCoro::Task<PagerResult> runPager(Plan plan, int limit, int offset, PlayProgress progress)
{
    // A negative length would make mid() below return the whole list.
    limit = qMax(limit, 0);
    QList<ContentItem> shortcut;
    if (offset == 0 && plan.shortcut) {
        try {
            const Json answer = co_await plan.shortcut();
            const Json first = apple_music_json::firstResourceOrEmpty(answer);
            shortcut = AppleMusicDto::viewItems(first, plan.view);
        } catch (const std::exception &) {
            // A failed detail request is not fatal: the batches below start at `offset` themselves
            // and need nothing from it.
            shortcut.clear();
        }
        // `more` is set even when the view embeds exactly `limit` items, as its length alone does
        // not tell whether others follow.
        if (shortcut.size() >= limit)
            co_return PagerResult{.items = shortcut.mid(0, limit), .more = true};
    }
    // A shortcut that was too short is not merged in; the batches fetch the same items again from
    // the start, so none appears twice.
    QList<ContentItem> collection;
    bool more = false;
    int at = offset;
    while (collection.size() < limit) {
        const int size = qBound(1, limit - int(collection.size()), plan.cap);
        const Json answer = co_await plan.batch(size, at);
        const QList<ContentItem> batch = apple_music_json::itemsOfData(answer);
        collection.append(batch);
        // The count so far, with no total, as the answers are not read for one.
        if (progress)
            progress(int(collection.size()), std::nullopt);
        more = apple_music_json::hasNext(answer);
        if (!more)
            break;
        // Moves on by the items received, not by the size asked for: 60 items out of 100 take the
        // next request from 0 to 60.
        at += int(batch.size());
        // An empty batch leaves the offset where it was, so an answer that still announces a next
        // page would be asked for again without end.
        if (batch.isEmpty()) {
            more = false;
            break;
        }
    }
    // The view request gave nothing although the detail embedded a few items: those are the whole
    // page.
    if (collection.isEmpty() && !shortcut.isEmpty())
        co_return PagerResult{.items = shortcut.mid(0, limit), .more = false};
    co_return PagerResult{.items = collection.mid(0, limit), .more = more};
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicPagers::AppleMusicPagers(AppleMusicContentDioService &content) : m_content(content)
{ }

// From offset 20 with 20 items this gives 41 while more follow and 40 on the last page, so a list
// that compares its length with the total knows whether to ask again.
int AppleMusicPagers::totalOf(int offset, const PagerResult &page)
{
    return offset + int(page.items.size()) + (page.more ? 1 : 0);
}

QCoro::Task<AppleMusicPagerResult> AppleMusicPagers::artistView(AppleMusicAuthContext auth,
    QString artistId, QString view, int limit, int offset, PlayProgress progress)
{
    // The closures capture the service rather than this object, so the running pager does not
    // reach back into it.
    AppleMusicContentDioService *content = &m_content;
    ORVIA_UNIT::Plan plan{
        .shortcut =
            [content, auth, artistId, view] {
                return content->artistDetail(artistId, auth.developerToken, auth.storefront, view);
            },
        .view = view,
        .batch =
            [content, auth, artistId, view](int size, int at) {
                return content->artistView(
                    artistId, view, auth.developerToken, size, at, auth.storefront, auth.userToken);
            },
        .cap = ORVIA_UNIT::ViewBatch,
    };
    return ORVIA_UNIT::runPager(std::move(plan), limit, offset, std::move(progress));
}

QCoro::Task<AppleMusicPagerResult> AppleMusicPagers::catalogView(
    AppleMusicAuthContext auth, QString type, QString id, QString view, int limit, int offset)
{
    AppleMusicContentDioService *content = &m_content;
    ORVIA_UNIT::Plan plan{
        .shortcut =
            [content, auth, type, id, view] {
                // Only "albums" takes the album request; any other type is read as a playlist
                // here, while the batches pass the type on as given.
                if (type == u"albums")
                    return content->albumDetail(
                        id, auth.developerToken, auth.storefront, u"tracks,artists"_s, view);
                return content->playlistDetail(id, auth.developerToken, auth.storefront, view);
            },
        .view = view,
        .batch =
            [content, auth, type, id, view](int size, int at) {
                return content->catalogView(
                    type, id, view, auth.developerToken, size, at, auth.storefront, auth.userToken);
            },
        .cap = ORVIA_UNIT::ViewBatch,
    };
    return ORVIA_UNIT::runPager(std::move(plan), limit, offset, {});
}

QCoro::Task<AppleMusicPagerResult> AppleMusicPagers::curatorPlaylists(
    AppleMusicAuthContext auth, QString curatorId, int limit, int offset)
{
    AppleMusicContentDioService *content = &m_content;
    // Without a shortcut even the first page goes straight to the batches.
    ORVIA_UNIT::Plan plan{
        .shortcut = {},
        .view = {},
        .batch =
            [content, auth, curatorId](int size, int at) {
                return content->curatorPlaylists(
                    curatorId, auth.developerToken, size, at, auth.storefront, auth.userToken);
            },
        .cap = ORVIA_UNIT::CuratorBatch,
    };
    return ORVIA_UNIT::runPager(std::move(plan), limit, offset, {});
}

// Has its own loop because an answer here may lack "next", and then the size of the batch has to
// tell whether more follow.
QCoro::Task<AppleMusicPagerResult> AppleMusicPagers::libraryRecentlyAdded(
    AppleMusicAuthContext auth, int limit, int offset)
{
    using namespace ORVIA_UNIT;
    PagerResult result;
    int remaining = limit;
    int at = offset;
    while (remaining >= 1) {
        const int size = qMin(remaining, RecentlyAddedBatch);
        const Json answer = co_await m_content.libraryRecentlyAdded(
            auth.developerToken, auth.userToken, size, at);
        const QList<ContentItem> batch = apple_music_json::itemsOfData(answer);
        result.items.append(batch);
        // A present "next" decides. Without it a full batch means more: 25 items for 25 asked go
        // on, 10 for 25 end the list.
        result.more = answer.is_object() && answer.contains("next")
            ? apple_music_json::hasNext(answer)
            : batch.size() >= size;
        if (batch.isEmpty()) {
            result.more = false;
            break;
        }
        // Counts by the size asked for, so limit 60 from offset 0 asks for 25, 25 and 10 at
        // offsets 0, 25 and 50. Short batches are not made up for, and the page may then hold
        // fewer than `limit` items.
        remaining -= size;
        at += size;
        if (!result.more)
            break;
    }
    co_return result;
}

} // namespace orvia
