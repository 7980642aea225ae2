// The library search of MusicInterceptor: the database has no search request, so each search
// scans the table window by window with the search text as a filter.
#include "interceptors/music/music_interceptor.h"

#include "data/dtos/mock_music_data_source.h"
#include "interceptors/music/music_db_search_page.h"
#include "interceptors/music/music_interceptor_p.h"
#include "interceptors/music/music_records.h"
#include "repositories/music_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace music_interceptor_detail;

// The row limit of each database request, and of each read of the demo records.
constexpr int SearchWindowRows = 10'000;

// The query of one window: `fields` name the filter slots that each carry the search text.
MusicLibraryQuery windowQuery(
    int cursor, const QString &sort, const QString &query, QList<QString> fields)
{
    MusicLibraryQuery request{
        .limit = SearchWindowRows, .offset = cursor, .order = u"asc"_s, .sort = sort};
    // For the fields title and artist and the text "abba", slot 0 becomes title/"abba" and slot 1
    // artist/"abba". The slots are filled by index, so a caller must not name more fields than the
    // query has slots.
    for (qsizetype i = 0; i < fields.size(); ++i)
        request.slots[std::size_t(i)] = {.type = fields.at(i), .string = query};
    // With two slots, "or" keeps a row that matches in either field; a single slot needs no such
    // choice and leaves the option unset.
    if (fields.size() > 1)
        request.filterOption = u"or"_s;
    return request;
}

// Turns one database reply into a search window, converting each record with `map`. A reply
// without a record list gives a window without items, but its paging values are still passed on.
template<typename T, typename Dto, typename Map>
DbSearchWindow<T> windowOf(const std::optional<QList<Dto>> &records, const MusicDbPaging &paging,
    int cursor, Map map)
{
    DbSearchWindow<T> window;
    for (const Dto &record : records.value_or(QList<Dto>()))
        window.items.append(map(record));
    // A missing end mark counts as 0, so the window is then not taken for the last one.
    window.eof = paging.eof.value_or(0) != 0;
    // Without a first index in the reply, the window is taken to begin at the cursor that was
    // asked for.
    window.reqFirstItemIdx = paging.reqFirstItemIdx.value_or(cursor);
    window.reqLastItemIdx = paging.reqLastItemIdx;
    window.reqMaxItemCount = paging.reqMaxItemCount;
    // The total is handed on only with the last window; earlier windows leave it unset.
    if (window.eof)
        window.totalItemCount = paging.totalItemCount;
    return window;
}

// Without a streamer: the demo records from the cursor on, as one last window.
template<typename T>
DbSearchWindow<T> demoWindow(QList<T> items, int cursor)
{
    return DbSearchWindow<T>{.items = std::move(items), .eof = true, .reqFirstItemIdx = cursor};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Fetches the window of tracks that begins at `cursor`, sorted by title and matched on title or
// artist. The streamer's base is looked up again for every window, and without one the demo
// records answer instead.
QCoro::Task<DbSearchWindow<MusicTrack>> MusicInterceptor::trackSearchWindow(
    QString query, int cursor)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return demoWindow(m_demo.tracks(SearchWindowRows, cursor), cursor);
    const Json json
        = libraryQuery(windowQuery(cursor, u"title"_s, query, {u"title"_s, u"artist"_s}));
    const auto result = co_await m_repository.fetchTracks(*musicBase, json);
    // The reply stays in a named local because the answer and its records are still read below.
    const TracksResponse &answer = dataOrThrow(result);
    // Capturing the base by reference is enough here, since windowOf calls the map before it
    // returns.
    co_return windowOf<MusicTrack>(answer.tracks, answer.paging, cursor,
        [&musicBase](const MusicTrackDTO &dto) { return music_records::trackFromDto(dto, musicBase); });
}

// Works like the track window, but sorts by album and matches the album's name or its album
// artist.
QCoro::Task<DbSearchWindow<MusicAlbum>> MusicInterceptor::albumSearchWindow(
    QString query, int cursor)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return demoWindow(m_demo.recentAlbums(SearchWindowRows, cursor), cursor);
    const Json json
        = libraryQuery(windowQuery(cursor, u"album"_s, query, {u"album"_s, u"album_artist"_s}));
    const auto result = co_await m_repository.fetchAlbumsPage(*musicBase, json);
    const AlbumsResponse &answer = dataOrThrow(result);
    co_return windowOf<MusicAlbum>(answer.albums, answer.paging, cursor,
        [&musicBase](const MusicAlbumDTO &dto) { return music_records::albumFromDto(dto, musicBase); });
}

QCoro::Task<DbSearchWindow<MusicArtist>> MusicInterceptor::artistSearchWindow(
    QString query, int cursor)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return demoWindow(m_demo.recommendedArtists(SearchWindowRows, cursor), cursor);
    // A single field, so this query carries one filter slot and no "or".
    const Json json = libraryQuery(windowQuery(cursor, u"artist"_s, query, {u"artist"_s}));
    const auto result = co_await m_repository.fetchArtistsPage(*musicBase, json);
    const ArtistsResponse &answer = dataOrThrow(result);
    co_return windowOf<MusicArtist>(answer.artists, answer.paging, cursor,
        [&musicBase](const MusicArtistDTO &dto) { return music_records::artistFromDto(dto, musicBase); });
}

QCoro::Task<DbSearchWindow<MusicArtist>> MusicInterceptor::composerSearchWindow(
    QString query, int cursor)
{
    const auto musicBase = base();
    // The demo data's recommended artists stand in for composers here.
    if (!musicBase)
        co_return demoWindow(m_demo.recommendedArtists(SearchWindowRows, cursor), cursor);
    const Json json = libraryQuery(windowQuery(cursor, u"composer"_s, query, {u"composer"_s}));
    const auto result = co_await m_repository.fetchComposers(*musicBase, json);
    const ComposersResponse &answer = dataOrThrow(result);
    // Composers are converted to MusicArtist, so their windows and result pages have the same type
    // as those of the artist search.
    co_return windowOf<MusicArtist>(answer.composers, answer.paging, cursor,
        [&musicBase](const MusicComposerDTO &dto) {
            return music_records::composerFromDto(dto, musicBase);
        });
}

// Hands the paging to dbSearchPage, which gets a function that fetches the window at a given
// cursor. That cursor becomes the row offset of the database request, whereas `limit` and `offset`
// describe the page the caller wants. The function holds its own copy of the query but only a
// pointer to this object, which must therefore outlive the task.
QCoro::Task<MusicListWithTotal<MusicTrack>> MusicInterceptor::searchTracks(
    QString query, int limit, int offset)
{
    return dbSearchPage<MusicTrack>(
        [this, query](int cursor) { return trackSearchWindow(query, cursor); }, limit, offset);
}

QCoro::Task<MusicListWithTotal<MusicAlbum>> MusicInterceptor::searchAlbums(
    QString query, int limit, int offset)
{
    return dbSearchPage<MusicAlbum>(
        [this, query](int cursor) { return albumSearchWindow(query, cursor); }, limit, offset);
}

QCoro::Task<MusicListWithTotal<MusicArtist>> MusicInterceptor::searchArtists(
    QString query, int limit, int offset)
{
    return dbSearchPage<MusicArtist>(
        [this, query](int cursor) { return artistSearchWindow(query, cursor); }, limit, offset);
}

QCoro::Task<MusicListWithTotal<MusicArtist>> MusicInterceptor::searchComposers(
    QString query, int limit, int offset)
{
    return dbSearchPage<MusicArtist>(
        [this, query](int cursor) { return composerSearchWindow(query, cursor); }, limit, offset);
}

} // namespace orvia
