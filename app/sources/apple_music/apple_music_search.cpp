// Apple Music's catalogue searches: pages by kind, the album finder's lookups and the genre
// chart of a playing track.
#include "sources/apple_music/apple_music_search.h"

#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "sources/apple_music/apple_music_catalog_ids.h"

#include <vector>

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int AlbumSearchLimit = 25;
constexpr int GenreChartLimit = 10;

// The storefront the album finder searches without a stored one.
const QString FallbackStorefront = u"kr"_s;

// The value at `path` below `root`, each step a map; none when a step is missing.
const Json *at(const Json &root, std::initializer_list<std::string_view> path)
{
    const Json *node = &root;
    for (std::string_view key : path) {
        // An array ends the walk as well, so callers take an array's first element themselves and
        // start again from there.
        if (!node->is_object())
            return nullptr;
        node = member(*node, key);
        if (!node)
            return nullptr;
    }
    // Points into `root`, so the answer has to stay alive while the result is used.
    return node;
}

// A failed album request counts as an empty answer.
QCoro::Task<Json> albumOrEmpty(
    AppleMusicContentDioService *content, QString id, QString token, QString storefront)
{
    // The failure is caught here, inside the single request, so one missing album does not cost
    // albumsByIsrc the others; the empty object has no "data" and is skipped there.
    try {
        co_return co_await content->albumDetail(id, token, storefront);
    } catch (const std::exception &) {
        // Counted as an empty answer.
    }
    co_return Json::object();
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicSearch::AppleMusicSearch(AppleMusicSourceContext &context) : m_ctx(context)
{ }

// Keeps the items whose title contains `title`, ignoring case: "blue" keeps "Deep Blue (Live)". A
// blank title filters nothing.
QList<ContentItem> AppleMusicSearch::filterByTitle(QList<ContentItem> items, const QString &title)
{
    const QString wanted = title.trimmed().toLower();
    if (wanted.isEmpty())
        return items;
    items.removeIf(
        [&wanted](const ContentItem &item) { return !item.title.toLower().contains(wanted); });
    return items;
}

// Collects up to `limit` items (20 by default) of one kind over as many requests as needed.
// Without a complete login, a developer token or a searchable kind the page is empty rather than
// an error.
QCoro::Task<ContentPage> AppleMusicSearch::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const std::optional<AppleMusicUser> user = m_ctx.currentUser();
    if (!user || user->userToken.isEmpty() || user->storefront.isEmpty())
        co_return ContentPage();
    const QString type = apple_music_ids::collectionOf(kind);
    if (type.isEmpty())
        co_return ContentPage();
    const std::string resultKey = toStd(type);
    const int wanted = limit.value_or(20);
    QList<ContentItem> collected;
    bool more = false;
    try {
        const QString developerToken = co_await m_ctx.devToken();
        alive.check();
        if (developerToken.isEmpty())
            co_return ContentPage();
        int requestOffset = offset;
        while (collected.size() < wanted) {
            // The last request asks only for what is still wanted, so the page does not ask beyond
            // `limit`.
            const int batch
                = std::min<int>(wanted - int(collected.size()), AppleMusicLimits::SearchBatch);
            const Json answer = co_await m_ctx.in.services.content.search(
                query, developerToken, batch, user->storefront, type, requestOffset);
            alive.check();
            const Json *results = at(answer, {"results", resultKey});
            const Json *data = results ? at(*results, {"data"}) : nullptr;
            if (!data || !data->is_array() || data->empty()) {
                // Reset, as the batch before may have announced a next page that turns out to be
                // empty.
                more = false;
                break;
            }
            const QList<ContentItem> items = AppleMusicDto::items(*data);
            // Records came but none could be turned into an item; the offset would not move, so
            // the loop has to end.
            if (items.isEmpty()) {
                more = false;
                break;
            }
            collected.append(items);
            more = !memberText(*results, "next").isEmpty();
            // A short batch ends this page, but `more` keeps what the answer said, so the list can
            // still go on with the next page.
            if (!more || items.size() < batch)
                break;
            requestOffset += int(items.size());
        }
    } catch (const std::exception &) {
        // Checked before anything else: if the owner went during the request, the call ends with
        // OwnerGone instead of a result.
        alive.check();
        // The offset decides whether the failure is passed on or shown as an empty page; in the
        // latter case batches already collected are dropped too.
        if (failureFailsTheList(offset))
            throw;
        co_return ContentPage();
    }
    // One above the items reached while more follow, as the pagers count: offset 20 with 20 items
    // gives 41, or 40 at the end.
    const int reached = offset + int(collected.size());
    co_return ContentPage{.items = collected, .total = more ? reached + 1 : reached};
}

// Needs a developer token but no signed-in user, hence the fallback storefront. It sends a single
// request, so the title filter picks among its 25 results at most and may leave none.
QCoro::Task<QList<ContentItem>> AppleMusicSearch::searchAlbumsByTitle(QString query, QString title)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const std::optional<AppleMusicUser> user = m_ctx.currentUser();
    QString storefront = user ? user->storefront.trimmed() : QString();
    if (storefront.isEmpty())
        storefront = FallbackStorefront;
    try {
        const QString developerToken = co_await m_ctx.devToken();
        alive.check();
        if (developerToken.isEmpty())
            co_return QList<ContentItem>();
        const Json answer = co_await m_ctx.in.services.content.search(
            query, developerToken, AlbumSearchLimit, storefront, u"albums"_s, 0);
        alive.check();
        const Json *data = at(answer, {"results", "albums", "data"});
        if (!data || !data->is_array())
            co_return QList<ContentItem>();
        co_return filterByTitle(AppleMusicDto::items(*data), title);
    } catch (const std::exception &) {
        alive.check();
        // No albums found.
    }
    co_return QList<ContentItem>();
}

// Finds the songs with this ISRC, takes the first album of each and loads those albums in full.
// Any failure other than that of a single album gives an empty list.
QCoro::Task<QList<ContentItem>> AppleMusicSearch::albumsByIsrc(QString isrc)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const std::optional<AppleMusicUser> user = m_ctx.currentUser();
    if (!user || user->userToken.isEmpty() || user->storefront.isEmpty())
        co_return QList<ContentItem>();
    QList<ContentItem> albums;
    try {
        const QString developerToken = co_await m_ctx.devToken();
        alive.check();
        if (developerToken.isEmpty())
            co_return albums;
        const Json answer = co_await m_ctx.in.services.content.songsByIsrc(
            isrc, developerToken, user->storefront, user->userToken);
        alive.check();
        const Json *songs = at(answer, {"data"});
        if (!songs || !songs->is_array())
            co_return albums;
        QStringList albumIds;
        for (const Json &song : *songs) {
            // The album is only a reference here, read for its id; a song without one is passed
            // over.
            const Json *data = at(song, {"relationships", "albums", "data"});
            if (!data || !data->is_array() || data->empty() || !data->front().is_object())
                continue;
            const QString id = memberText(data->front(), "id");
            if (!id.isEmpty())
                albumIds.append(id);
        }
        if (albumIds.isEmpty())
            co_return albums;
        // Every album is asked at once.
        std::vector<QCoro::Task<Json>> pending;
        // A QCoro task starts running when it is called, so filling this list sends the requests.
        pending.reserve(size_t(albumIds.size()));
        for (const QString &id : albumIds)
            pending.push_back(
                albumOrEmpty(&m_ctx.in.services.content, id, developerToken, user->storefront));
        QSet<QString> kept;
        // The awaits only collect the answers, in the order of `albumIds` whichever arrives first,
        // so the result keeps the order of the songs.
        for (QCoro::Task<Json> &task : pending) {
            const Json detailAnswer = co_await std::move(task);
            alive.check();
            const Json *data = at(detailAnswer, {"data"});
            if (!data || !data->is_array() || data->empty() || !data->front().is_object())
                continue;
            const std::optional<ContentItem> album = AppleMusicDto::item(data->front());
            // Several songs can point to the same album; it is kept once, at its first place.
            if (!album || album->id.isEmpty() || kept.contains(album->id))
                continue;
            kept.insert(album->id);
            albums.append(*album);
        }
    } catch (const std::exception &) {
        alive.check();
        co_return QList<ContentItem>();
    }
    co_return albums;
}

// Goes from genre name to genre id to that genre's song chart. Only the first name is used, and no
// match gives an empty list.
QCoro::Task<QList<ContentItem>> AppleMusicSearch::relatedGenreTracks(QStringList genreNames)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    if (genreNames.isEmpty())
        co_return QList<ContentItem>();
    // Outside the try block, so a failure here reaches the caller, while failed genre and chart
    // requests below give an empty list.
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return QList<ContentItem>();
    try {
        const Json genres
            = co_await m_ctx.in.services.content.genreList(auth->developerToken, auth->storefront);
        alive.check();
        const Json *data = at(genres, {"data"});
        if (!data || !data->is_array())
            co_return QList<ContentItem>();
        const QString wanted = genreNames.front();
        QString genreId;
        for (const Json &genre : *data) {
            const Json *name = genre.is_object() ? at(genre, {"attributes", "name"}) : nullptr;
            const QString text = valueText(name);
            // An empty name is contained in every text and would match whatever genre is wanted.
            if (text.isEmpty())
                continue;
            // Either name may contain the other, with case respected: "Indie Pop" finds a genre
            // "Pop", and "Pop" finds "Pop/Rock". The first match in the order of the answer is
            // taken.
            if (text.contains(wanted) || wanted.contains(text)) {
                genreId = memberText(genre, "id");
                break;
            }
        }
        if (genreId.isEmpty())
            co_return QList<ContentItem>();
        const Json charts = co_await m_ctx.in.services.content.charts(
            auth->developerToken, genreId, GenreChartLimit, auth->storefront, u"songs"_s, 0);
        alive.check();
        // The songs entry is a list of charts; the first chart is used and its songs are under its
        // own "data".
        const Json *songs = at(charts, {"results", "songs"});
        if (!songs || !songs->is_array() || songs->empty() || !songs->front().is_object())
            co_return QList<ContentItem>();
        const Json *songData = at(songs->front(), {"data"});
        if (!songData || !songData->is_array())
            co_return QList<ContentItem>();
        co_return AppleMusicDto::items(*songData);
    } catch (const std::exception &) {
        alive.check();
        // No chart songs.
    }
    co_return QList<ContentItem>();
}

} // namespace orvia
