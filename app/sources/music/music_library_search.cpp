// The library search of MusicLibrary: the database has no search request, so each search
// scans the table window by window with the search text as a filter.
#include "sources/music/music_library.h"

#include "data/dtos/mock_music_data_source.h"
#include "repositories/music_repository.h"
#include "sources/music/music_db_search_page.h"
#include "sources/music/music_library_p.h"
#include "sources/music/music_records.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace music_library_detail;

// Both the limit sent with each window request and the number of records asked of the demo source.
constexpr int SearchWindowRows = 10'000;

// The query of one window: `fields` name the filter slots that each carry the search text.
MusicLibraryQuery windowQuery(
    int cursor, const QString &sort, const QString &query, QList<QString> fields)
{
    // Only the offset differs between the windows of one search; sort, order and filters stay the
    // same, so the cursors index the same listing. The first letter stays unset.
    MusicLibraryQuery request{
        .limit = SearchWindowRows, .offset = cursor, .order = u"asc"_s, .sort = sort};
    // A query has four slots and the index is not checked, so `fields` may name at most four. For
    // tracks, slot 0 becomes title and slot 1 artist, both with the same text.
    for (qsizetype i = 0; i < fields.size(); ++i)
        request.slots[std::size_t(i)] = {.type = fields.at(i), .string = query};
    // With two fields a row matches when either one does; a single field has nothing to combine,
    // so no option is sent.
    if (fields.size() > 1)
        request.filterOption = u"or"_s;
    return request;
}

// One window of `fetch` (a page request of the repository) at `cursor`, its records mapped.
template<typename Response, typename Dto, typename Item>
QCoro::Task<DbSearchWindow<Item>> fetchWindow(const MusicRepository *repository,
    QCoro::Task<ResultValue<Response>> (MusicRepository::*fetch)(QString, Json) const, QString base,
    Json query, std::optional<QList<Dto>> Response::*records,
    Item (*map)(const Dto &, const std::optional<QString> &), int cursor)
{
    // `base` and `query` are taken by value so that they live in the coroutine's own frame while
    // the request is out.
    const auto result = co_await (repository->*fetch)(base, query);
    // `answer` refers into `result`, which therefore has to stay alive until the window is filled.
    // A failed request throws here and reaches whoever awaits the window.
    const Response &answer = dataOrThrow(result);
    const std::optional<QString> musicBase = base;
    DbSearchWindow<Item> window;
    // An answer without a row list counts as a window with no matches, not as a failure; the
    // paging below still tells whether the table goes on.
    for (const Dto &record : (answer.*records).value_or(QList<Dto>()))
        window.items.append(map(record, musicBase));
    const MusicDbPaging &paging = answer.paging;
    // A missing eof reads as "not the end". For cursor 20000, an answer with eof 1 and a total of
    // 23500 keeps that total; with eof 0 the same total is dropped.
    window.eof = paging.eof.value_or(0) != 0;
    window.reqFirstItemIdx = paging.reqFirstItemIdx.value_or(cursor);
    window.reqLastItemIdx = paging.reqLastItemIdx;
    window.reqMaxItemCount = paging.reqMaxItemCount;
    if (window.eof)
        window.totalItemCount = paging.totalItemCount;
    co_return window;
}

// Without a streamer: the demo records from the cursor on, as one last window.
template<typename T>
DbSearchWindow<T> demoWindow(QList<T> items, int cursor)
{
    // eof is set so that a scan ends after this one window. The last index and the total stay
    // empty.
    return DbSearchWindow<T>{.items = std::move(items), .eof = true, .reqFirstItemIdx = cursor};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString MusicLibrary::searchKey(const QString &query) const
{
    // The line break keeps base and text apart. Another streamer or another text gives another
    // key, and so does losing the connection, since the base part is then empty.
    return base().value_or(QString()) + u'\n' + query;
}

QCoro::Task<DbSearchWindow<MusicTrack>> MusicLibrary::trackSearchWindow(QString query, int cursor)
{
    const auto musicBase = base();
    // The demo branch never looks at `query`, and it returns before any request is built.
    if (!musicBase)
        co_return demoWindow(m_demo.tracks(SearchWindowRows, cursor), cursor);
    const Json json
        = libraryQuery(windowQuery(cursor, u"title"_s, query, {u"title"_s, u"artist"_s}));
    // The three member and function pointers pick the request, the row list in its answer and the
    // row mapper. The response, row and item types are deduced from them, so pointers that do not
    // belong together fail to compile.
    co_return co_await fetchWindow(&m_repository, &MusicRepository::fetchTracks, *musicBase, json,
        &TracksResponse::tracks, &music_records::trackFromDto, cursor);
}

QCoro::Task<DbSearchWindow<MusicAlbum>> MusicLibrary::albumSearchWindow(QString query, int cursor)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return demoWindow(m_demo.recentAlbums(SearchWindowRows, cursor), cursor);
    // Sorted by album title, with the text tried against the album and the album artist.
    const Json json
        = libraryQuery(windowQuery(cursor, u"album"_s, query, {u"album"_s, u"album_artist"_s}));
    co_return co_await fetchWindow(&m_repository, &MusicRepository::fetchAlbumsPage, *musicBase,
        json, &AlbumsResponse::albums, &music_records::albumFromDto, cursor);
}

QCoro::Task<DbSearchWindow<MusicArtist>> MusicLibrary::artistSearchWindow(QString query, int cursor)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return demoWindow(m_demo.recommendedArtists(SearchWindowRows, cursor), cursor);
    // A single field, so one slot is filled and no filter option is sent.
    const Json json = libraryQuery(windowQuery(cursor, u"artist"_s, query, {u"artist"_s}));
    co_return co_await fetchWindow(&m_repository, &MusicRepository::fetchArtistsPage, *musicBase,
        json, &ArtistsResponse::artists, &music_records::artistFromDto, cursor);
}

QCoro::Task<DbSearchWindow<MusicArtist>> MusicLibrary::composerSearchWindow(
    QString query, int cursor)
{
    const auto musicBase = base();
    // Composers are held as MusicArtist too, and the demo answers them with the same records as
    // the artist search.
    if (!musicBase)
        co_return demoWindow(m_demo.recommendedArtists(SearchWindowRows, cursor), cursor);
    const Json json = libraryQuery(windowQuery(cursor, u"composer"_s, query, {u"composer"_s}));
    co_return co_await fetchWindow(&m_repository, &MusicRepository::fetchComposers, *musicBase,
        json, &ComposersResponse::composers, &music_records::composerFromDto, cursor);
}

QCoro::Task<MusicListWithTotal<MusicTrack>> MusicLibrary::searchTracks(
    QString query, int limit, int offset)
{
    // Not a coroutine itself: it hands on the task of dbSearchPage. The lambda copies `query`
    // because windows can be fetched after this function has returned, and it must not move it,
    // since searchKey reads `query` in the same call and the order of arguments is not fixed. It
    // also holds `this`, so the library has to exist whenever a window is fetched.
    return dbSearchPage<MusicTrack>(
        [this, query](int cursor) { return trackSearchWindow(query, cursor); }, limit, offset,
        m_trackSearch, searchKey(query));
}

QCoro::Task<MusicListWithTotal<MusicAlbum>> MusicLibrary::searchAlbums(
    QString query, int limit, int offset)
{
    return dbSearchPage<MusicAlbum>(
        [this, query](int cursor) { return albumSearchWindow(query, cursor); }, limit, offset,
        m_albumSearch, searchKey(query));
}

QCoro::Task<MusicListWithTotal<MusicArtist>> MusicLibrary::searchArtists(
    QString query, int limit, int offset)
{
    return dbSearchPage<MusicArtist>(
        [this, query](int cursor) { return artistSearchWindow(query, cursor); }, limit, offset,
        m_artistSearch, searchKey(query));
}

QCoro::Task<MusicListWithTotal<MusicArtist>> MusicLibrary::searchComposers(
    QString query, int limit, int offset)
{
    // The artist and composer resume states have the same type, so passing the wrong one would
    // compile and let the two searches overwrite each other's position.
    return dbSearchPage<MusicArtist>(
        [this, query](int cursor) { return composerSearchWindow(query, cursor); }, limit, offset,
        m_composerSearch, searchKey(query));
}

} // namespace orvia
