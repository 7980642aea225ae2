/*
 * Turns library queries into JSON requests to the streamer and the answers into pages, lists and
 * counts of music records. Before any request a query asks base() for the streamer's address;
 * without one it answers from the demo data or with an empty or negative result. A paged query
 * builds its JSON with libraryQuery, awaits the repository, maps the rows up to the limit and
 * works out from the paging numbers where the next page continues. Counts add up several windows
 * of the same requests. Failures differ: pages throw through dataOrThrow, while counts and several
 * lookups by id fall back to an absent or empty result.
 */
#include "sources/music/music_library.h"

#include "data/dtos/mock_music_data_source.h"
#include "repositories/music_repository.h"
#include "sources/music/music_db_search_page.h"
#include "sources/music/music_library_p.h"
#include "sources/music/music_records.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace music_library_detail;

// Rows covered by one counting request; a larger library takes several windows, whose totals are
// added up.
constexpr int CountWindow = 10'000;
// With windows of 10,000 rows, eight passes reach up to 80,000 index positions before
// trackCountAtLeast gives up.
constexpr int AtLeastPasses = 8;
constexpr int AtLeastTracks = 3'000;
// Upper bound on the requests of one albumsPage call while the answers bring no rows and do not
// report the end.
constexpr int AlbumRetries = 32;
// Lookups are split to this size: 450 ids become requests of 200, 200 and 50.
constexpr int IdsPerRequest = 200;
// Fixed totals reported when there is no streamer address; nothing is counted for them.
constexpr int DemoTrackTotal = 1'764;
constexpr int DemoAlbumTotal = 128;
constexpr int DemoArtistTotal = 92;

// A negative index means no index: -1 becomes nullopt, while 0 is kept as the first row.
std::optional<int> nonNegative(std::optional<int> value)
{
    return value && *value >= 0 ? value : std::nullopt;
}

// Row indexes arrive as text. Blanks around the number are accepted, and text that is no integer
// gives nullopt rather than 0, which would pass for the first row.
std::optional<int> indexOf(const std::optional<QString> &idx)
{
    if (!idx)
        return std::nullopt;
    bool ok = false;
    const int value = idx->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Where the next page starts: the last returned row while the answer counts matches (or has
// no requested window), else the end of the requested window.
std::optional<int> continuation(const MusicDbPaging &paging, std::optional<int> lastOfAnswer)
{
    // The result is the last index used up, so the next request starts one after it. With a
    // requested end of 99 and a total of 0 or none, it is 99 even if lastItemIdx says 40; with a
    // total of 12 it is 40. lastOfAnswer counts only when lastItemIdx is absent or negative.
    const auto reqLast = nonNegative(paging.reqLastItemIdx);
    if (paging.totalItemCount.value_or(0) != 0 || !reqLast) {
        if (const auto last = nonNegative(paging.lastItemIdx))
            return last;
        if (const auto last = nonNegative(lastOfAnswer))
            return last;
        return reqLast;
    }
    return reqLast;
}

// A missing eof is read as 0, so the page does not claim to be the last one. lastIdx is stored as
// given and has to be checked for negative values by the caller.
template<typename T>
MusicQueryPage<T> pageOf(QList<T> items, const MusicDbPaging &paging, std::optional<int> firstIdx,
    std::optional<int> lastIdx)
{
    MusicQueryPage<T> page;
    page.items = std::move(items);
    page.eof = paging.eof.value_or(0);
    page.firstItemIdx = nonNegative(firstIdx);
    page.lastItemIdx = lastIdx;
    // While the end is not reached the total is left out, so a caller cannot take the figure of an
    // unfinished answer for the final one.
    if (page.eof != 0)
        page.totalItemCount = paging.totalItemCount;
    return page;
}

// For answers whose row indexes are not consulted at the end: the continuation rests on the paging
// numbers alone.
template<typename T>
MusicQueryPage<T> pageOf(QList<T> items, const MusicDbPaging &paging, std::optional<int> firstIdx)
{
    return pageOf(std::move(items), paging, firstIdx, continuation(paging, std::nullopt));
}

// The end is marked as reached, so a caller that pages until eof stops at once instead of
// repeating a request with no room for rows.
template<typename T>
MusicQueryPage<T> emptyPage()
{
    return MusicQueryPage<T>{.eof = 1};
}

// Demo pages are marked as final and carry neither indexes nor a total, so paging stops after the
// first one.
template<typename T>
MusicQueryPage<T> demoPage(QList<T> items)
{
    return MusicQueryPage<T>{.items = std::move(items), .eof = 1};
}

// A slot with an empty type counts as unused, even if its string is set.
bool anyTyped(const MusicFilterSlots &slots)
{
    for (const auto &slot : slots) {
        if (slot.type && !slot.type->isEmpty())
            return true;
    }
    return false;
}

MusicLibraryQuery countQuery(int offset, const QString &sort, const MusicFilterSlots &slots,
    std::optional<QString> firstLetter = std::nullopt)
{
    return MusicLibraryQuery{.limit = CountWindow,
        .offset = offset,
        .order = u"asc"_s,
        .sort = sort,
        .slots = slots,
        .firstLetter = std::move(firstLetter)};
}

Json countJson(const MusicLibraryQuery &query)
{
    Json json = MusicLibrary::libraryQuery(query);
    json["option"] = "count";
    return json;
}

// Assigning a single slot clears the others, so libraryQuery writes at most filter_type and
// filter_string for artists and composers.
MusicLibraryQuery firstSlotOnly(MusicLibraryQuery query)
{
    query.slots = {query.slots[0]};
    query.filterOption.reset();
    return query;
}

// One page of tracks, artists or composers: the rows of the answer, the first row's index
// (else the requested first index) and the paging numbers.
template<typename Response, typename Dto, typename Item>
QCoro::Task<MusicQueryPage<Item>> rowPage(const MusicRepository *repository,
    QCoro::Task<ResultValue<Response>> (MusicRepository::*fetch)(QString, Json) const, QString base,
    MusicLibraryQuery query, std::optional<QList<Dto>> Response::*records,
    Item (*map)(const Dto &, const std::optional<QString> &))
{
    // A limit of zero or less is answered without asking the streamer.
    if (query.limit <= 0)
        co_return emptyPage<Item>();
    const Json json = MusicLibrary::libraryQuery(query);
    auto result = co_await (repository->*fetch)(base, json);
    const Response &answer = dataOrThrow(result);
    // The paging numbers are copied, and the first row's index is read below, while result still
    // owns the answer. Once result has been moved into mappedRows, answer and rows must not be
    // used.
    const MusicDbPaging paging = answer.paging;
    const std::optional<QList<Dto>> &rows = answer.*records;
    auto first = rows && !rows->isEmpty() ? indexOf(rows->first().idx) : std::nullopt;
    // Covers an answer without rows as well as a first row whose index is not a number.
    if (!first)
        first = paging.reqFirstItemIdx;
    // The mapper holds its own copies of the base and the function pointer, so it depends on
    // nothing of the MusicLibrary that asked.
    auto mapping = mappedRows(
        std::move(result), records,
        [musicBase = std::optional<QString>(base), map](
            const Dto &dto) { return map(dto, musicBase); },
        query.limit);
    QList<Item> items = co_await std::move(mapping);
    co_return pageOf(std::move(items), paging, first);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicLibrary::MusicLibrary(
    MusicRepository &repository, const MockMusicDataSource &demo, DeviceGetter device)
    : m_repository(repository)
    , m_demo(demo)
    , m_device(std::move(device))
    , m_trackSearch(std::make_shared<DbSearchResume<MusicTrack>>())
    , m_albumSearch(std::make_shared<DbSearchResume<MusicAlbum>>())
    , m_artistSearch(std::make_shared<DbSearchResume<MusicArtist>>())
    , m_composerSearch(std::make_shared<DbSearchResume<MusicArtist>>())
{ }

// The getter is called each time, so a change of streamer takes effect with the next query.
// Callers keep the value in a local, which holds all requests of one call to the same streamer. An
// unset getter counts as no streamer.
std::optional<QString> MusicLibrary::base() const
{
    return m_device ? m_device().musicApiBase() : std::nullopt;
}

Json MusicLibrary::libraryQuery(const MusicLibraryQuery &query)
{
    Json json = Json::object();
    // On the first page of a letter jump the start index is left out, so that the letter and not
    // row 0 sets the start. For letter M, offset 0 sends only first_letter, while offset 50 sends
    // first_item_idx 50 along with it.
    const bool letterFromStart
        = query.offset == 0 && query.firstLetter && !query.firstLetter->isEmpty();
    if (!letterFromStart)
        json["first_item_idx"] = query.offset;
    json["max_item_count"] = query.limit;
    json["sort"] = query.sort;
    json["order"] = query.order;
    // Row i holds the key names of slot i, so the slots must not outnumber these four rows.
    const char *const names[4][2]
        = {{"filter_type", "filter_string"}, {"filter_type2", "filter_string2"},
            {"filter_type3", "filter_string3"}, {"filter_type4", "filter_string4"}};
    for (std::size_t i = 0; i < query.slots.size(); ++i) {
        const MusicFilterSlot &slot = query.slots.at(i);
        // Type and string are written independently: an absent value leaves its key out, while an
        // empty one is still sent.
        if (slot.type)
            json[names[i][0]] = *slot.type;
        if (slot.string)
            json[names[i][1]] = *slot.string;
    }
    if (query.filterOption)
        json["filter_option"] = *query.filterOption;
    if (query.firstLetter)
        json["first_letter"] = *query.firstLetter;
    return json;
}

QCoro::Task<MusicQueryPage<MusicTrack>> MusicLibrary::queryTracks(MusicLibraryQuery query)
{
    const auto musicBase = base();
    // The demo list takes only the limit and the offset; filters, sort and first letter have no
    // effect on it.
    if (!musicBase)
        co_return demoPage(m_demo.tracks(query.limit, query.offset));
    // Tracks are asked for with three filters at most. getTrackTotalCount and trackCountAtLeast
    // clear the same slot, which keeps their counts in line with this list.
    query.slots[3] = {};
    co_return co_await rowPage(&m_repository, &MusicRepository::fetchTracks, *musicBase, query,
        &TracksResponse::tracks, &music_records::trackFromDto);
}

QCoro::Task<MusicQueryPage<MusicArtist>> MusicLibrary::queryArtists(MusicLibraryQuery query)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return demoPage(m_demo.recommendedArtists(query.limit, query.offset));
    co_return co_await rowPage(&m_repository, &MusicRepository::fetchArtistsPage, *musicBase,
        firstSlotOnly(query), &ArtistsResponse::artists, &music_records::artistFromDto);
}

QCoro::Task<MusicQueryPage<MusicArtist>> MusicLibrary::queryComposers(MusicLibraryQuery query)
{
    const auto musicBase = base();
    // Composers are MusicArtist records too, so the demo artists serve for them as well.
    if (!musicBase)
        co_return demoPage(m_demo.recommendedArtists(query.limit, query.offset));
    co_return co_await rowPage(&m_repository, &MusicRepository::fetchComposers, *musicBase,
        firstSlotOnly(query), &ComposersResponse::composers, &music_records::composerFromDto);
}

QCoro::Task<MusicQueryPage<MusicGenre>> MusicLibrary::queryGenres(MusicLibraryQuery query)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return demoPage(m_demo.genres(query.limit, query.offset));
    if (query.limit <= 0)
        co_return emptyPage<MusicGenre>();
    // Sort and filters are overwritten whatever the caller set; limit, offset, order and first
    // letter still apply.
    query.sort = u"genre"_s;
    query.slots = {};
    query.filterOption.reset();
    const Json json = libraryQuery(query);
    const auto result = co_await m_repository.fetchGenres(*musicBase, json);
    const GenresResponse &answer = dataOrThrow(result);
    const auto items = mapAll(answer.genres, &music_records::genreFromDto, query.limit);
    const bool any = !items.isEmpty();
    // The paging record is filled with the end flag and the total only, so the first and last
    // index are taken from the mapped rows. Without rows both stay absent.
    const MusicDbPaging paging{.eof = answer.eof, .totalItemCount = answer.totalItemCount};
    const auto first = any ? indexOf(items.first().idx) : std::nullopt;
    const auto last = any ? nonNegative(indexOf(items.last().idx)) : std::nullopt;
    co_return pageOf(items, paging, first, last);
}

QCoro::Task<MusicQueryPage<MusicAlbum>> MusicLibrary::queryAlbums(MusicLibraryQuery query)
{
    return albumsPage<MusicAlbum>(std::move(query), [](MusicAlbum album) { return album; });
}

// Takes the same path as queryAlbums, with make applied to each album during the mapping, so the
// caller needs no second pass over the page.
QCoro::Task<MusicQueryPage<ContentItem>> MusicLibrary::queryAlbumItems(
    MusicLibraryQuery query, std::function<ContentItem(MusicAlbum)> make)
{
    return albumsPage<ContentItem>(std::move(query), std::move(make));
}

// An album answer may bring no rows although the end is not reached, so the search moves on window
// by window until rows or the end turn up. With offset 0, a requested end of 49 and no rows, the
// next request starts at 50. The guard is needed because the loop returns to m_repository after
// each suspension.
template<typename Item>
QCoro::Task<MusicQueryPage<Item>> MusicLibrary::albumsPage(
    MusicLibraryQuery query, std::function<Item(MusicAlbum)> make)
{
    const auto musicBase = base();
    if (!musicBase) {
        QList<Item> items;
        for (MusicAlbum album : m_demo.recentAlbums(query.limit, query.offset))
            items.append(make(std::move(album)));
        co_return demoPage(std::move(items));
    }
    if (query.limit <= 0)
        co_return emptyPage<Item>();
    const Lifetime::Guard alive = m_lifetime.guard();
    // Returned when the search stops without rows: eof 0 tells the caller that the end was not
    // seen, and the last index, if known, shows where to go on.
    MusicQueryPage<Item> empty{.eof = 0};
    const auto mapAlbum = [base = musicBase, make](const MusicAlbumDTO &dto) {
        return make(music_records::albumFromDto(dto, base));
    };
    for (int attempt = 0; attempt < AlbumRetries; ++attempt) {
        const Json json = libraryQuery(query);
        auto result = co_await m_repository.fetchAlbumsPage(*musicBase, json);
        alive.check();
        const AlbumsResponse &answer = dataOrThrow(result);
        const MusicDbPaging paging = answer.paging;
        // The indexes of the first and last rows the page keeps, read here: the rows go to
        // the mapping.
        const qsizetype kept
            = answer.albums ? std::min<qsizetype>(answer.albums->size(), query.limit) : 0;
        const std::optional<QString> firstOfAnswer
            = kept > 0 ? answer.albums->first().idx : std::nullopt;
        // Taken at kept - 1 and not from the last row: of 60 rows for a limit of 50, the 50th is
        // the last one the caller can receive.
        const std::optional<QString> lastOfAnswer
            = kept > 0 ? answer.albums->at(kept - 1).idx : std::nullopt;
        auto mapping
            = mappedRows(std::move(result), &AlbumsResponse::albums, mapAlbum, query.limit);
        QList<Item> items = co_await std::move(mapping);
        alive.check();
        const auto next = continuation(paging, kept > 0 ? indexOf(lastOfAnswer) : std::nullopt);
        if (!items.isEmpty()) {
            auto first = nonNegative(indexOf(firstOfAnswer));
            if (!first)
                first = nonNegative(paging.reqFirstItemIdx);
            co_return pageOf(std::move(items), paging, first, next);
        }
        // Only here does an empty page say that there is nothing more, with the streamer's total
        // attached.
        if (paging.eof.value_or(0) != 0)
            co_return pageOf(QList<Item>{}, paging, std::nullopt, next);
        empty = pageOf(QList<Item>{}, paging, std::nullopt, continuation(paging, std::nullopt));
        empty.eof = 0;
        empty.totalItemCount.reset();
        // Without an index past the current offset the next request would repeat this one. At
        // offset 50 a last index of 49 gives 50, which is no progress, so the search stops.
        if (!next || *next + 1 <= query.offset)
            co_return empty;
        query.offset = *next + 1;
    }
    co_return empty;
}

// Only the first filter slot is used. The total is absent when the page did not reach the end,
// since pageOf withholds it until then.
QCoro::Task<MusicListWithTotal<MusicTrack>> MusicLibrary::getTracks(
    QString filterString, QString filterType, int limit, int offset)
{
    MusicLibraryQuery query{.limit = limit, .offset = offset};
    query.slots[0] = {.type = std::move(filterType), .string = std::move(filterString)};
    const auto page = co_await queryTracks(std::move(query));
    co_return MusicListWithTotal<MusicTrack>{page.items, page.totalItemCount};
}

QCoro::Task<MusicListWithTotal<MusicAlbum>> MusicLibrary::getAlbums(
    QString filterString, QString filterType, int limit, int offset)
{
    MusicLibraryQuery query{.limit = limit, .offset = offset, .sort = u"album"_s};
    query.slots[0] = {.type = std::move(filterType), .string = std::move(filterString)};
    const auto page = co_await queryAlbums(std::move(query));
    co_return MusicListWithTotal<MusicAlbum>{page.items, page.totalItemCount};
}

// Each window reports its own matches and the sum is the total: 25,000 titles give 10,000, 10,000
// and 5,000 in three passes. A failed request ends the loop but keeps what was added before it, as
// does reaching MaxCountWindows.
QCoro::Task<std::optional<int>> MusicLibrary::totalCount(bool tracks, MusicFilterSlots slots)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const auto musicBase = base();
    if (!musicBase) {
        // The fixed demo totals hold for the whole library, so a filtered count has no answer.
        if (anyTyped(slots))
            co_return std::nullopt;
        co_return tracks ? DemoTrackTotal : DemoAlbumTotal;
    }
    int offset = 0;
    qint64 sum = 0;
    for (int pass = 0; pass < MusicLibrary::MaxCountWindows; ++pass) {
        const Json json = countJson(countQuery(offset, tracks ? u"title"_s : u"album"_s, slots));
        MusicDbPaging paging;
        if (tracks) {
            const auto result = co_await m_repository.fetchTracks(*musicBase, json);
            alive.check();
            if (result.error)
                break;
            paging = result.data->paging;
        } else {
            const auto result = co_await m_repository.fetchAlbumsPage(*musicBase, json);
            alive.check();
            if (result.error)
                break;
            paging = result.data->paging;
        }
        sum += paging.totalItemCount.value_or(0);
        // A missing end flag is read as 1 here, unlike in pageOf, so an answer without paging
        // numbers ends the count.
        if (paging.eof.value_or(1) != 0 || !paging.reqLastItemIdx)
            break;
        const int next = *paging.reqLastItemIdx + 1;
        // A window that does not move forward would be counted twice.
        if (next <= offset)
            break;
        offset = next;
    }
    // Zero is reported as absent, so callers cannot tell an empty result from a count that failed
    // on its first request.
    co_return sum < 1 ? std::nullopt : std::optional<int>(int(sum));
}

QCoro::Task<std::optional<int>> MusicLibrary::getTrackTotalCount(MusicFilterSlots slots)
{
    slots[3] = {};
    return totalCount(true, slots);
}

QCoro::Task<std::optional<int>> MusicLibrary::getAlbumTotalCount(MusicFilterSlots slots)
{
    return totalCount(false, slots);
}

// Tells whether at least AtLeastTracks tracks match and stops as soon as the sum gets there: a
// first window with 4,000 matches settles it in one request. Any failure gives false, even after
// earlier windows were counted.
QCoro::Task<bool> MusicLibrary::trackCountAtLeast(
    MusicFilterSlots slots, std::optional<QString> firstLetter)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return false;
    slots[3] = {};
    int offset = 0;
    qint64 sum = 0;
    for (int pass = 0; pass < AtLeastPasses; ++pass) {
        const Json json = countJson(countQuery(offset, u"title"_s, slots, firstLetter));
        const auto result = co_await m_repository.fetchTracks(*musicBase, json);
        if (result.error)
            co_return false;
        const TracksResponse &answer = *result.data;
        // An answer without a total is counted by the rows it carries.
        sum += answer.paging.totalItemCount
            ? *answer.paging.totalItemCount
            : int(answer.tracks.value_or(QList<MusicTrackDTO>()).size());
        if (sum >= AtLeastTracks)
            co_return true;
        if (answer.paging.eof.value_or(1) != 0 || !answer.paging.reqLastItemIdx)
            co_return false;
        const int next = *answer.paging.reqLastItemIdx + 1;
        if (next <= offset)
            co_return false;
        offset = next;
    }
    co_return false;
}

// Returns the tracks in the order of ids, whatever order the streamer chose. Ids without a track
// are left out and a repeated id yields its track again. One failed request throws and drops the
// tracks of the earlier chunks.
QCoro::Task<QList<MusicTrack>> MusicLibrary::getTracksByIds(QStringList ids)
{
    const auto musicBase = base();
    if (ids.isEmpty() || !musicBase)
        co_return QList<MusicTrack>{};
    QList<MusicTrack> all;
    // Maps to positions in all, not to addresses, because the list can move its elements as it
    // grows.
    QHash<QString, qsizetype> byKey;
    for (qsizetype from = 0; from < ids.size(); from += IdsPerRequest) {
        const QStringList chunk = ids.mid(from, IdsPerRequest);
        const auto result = co_await m_repository.fetchVideoTracksByIds(*musicBase, chunk);
        const TracksByIdsResponse &answer = dataOrThrow(result);
        for (const MusicTrackDTO &dto : answer.tracks.value_or(QList<MusicTrackDTO>())) {
            all.append(music_records::trackFromDto(dto, musicBase));
            const MusicTrack &track = all.last();
            // A track can be found by its own id and by its file id, since a request may name
            // either. The first track to claim a key keeps it.
            if (!track.id.isEmpty() && !byKey.contains(track.id))
                byKey.insert(track.id, all.size() - 1);
            const QString file = track.fileItemId.value_or(QString());
            if (!file.isEmpty() && !byKey.contains(file))
                byKey.insert(file, all.size() - 1);
        }
    }
    QList<MusicTrack> ordered;
    for (const QString &id : std::as_const(ids)) {
        if (const auto found = byKey.constFind(id); found != byKey.constEnd())
            ordered.append(all.at(*found));
    }
    // If none of the ids matches a key, the tracks are returned in the streamer's order rather
    // than lost.
    co_return ordered.isEmpty() ? all : ordered;
}

QCoro::Task<QList<MusicAlbum>> MusicLibrary::getAlbumsByIds(QStringList ids)
{
    const auto musicBase = base();
    if (ids.isEmpty() || !musicBase)
        co_return QList<MusicAlbum>{};
    const auto result = co_await m_repository.fetchAlbumsByIds(*musicBase, ids);
    // A failed lookup gives an empty list, where getTracksByIds throws. The albums are not put
    // back into the order of ids here.
    if (result.error)
        co_return QList<MusicAlbum>{};
    co_return mapAll(
        result.data->albums,
        [&musicBase](
            const MusicAlbumDTO &dto) { return music_records::albumFromDto(dto, musicBase); },
        ids.size());
}

QCoro::Task<QList<MusicArtist>> MusicLibrary::getArtistsByIds(QStringList ids)
{
    const auto musicBase = base();
    if (ids.isEmpty() || !musicBase)
        co_return QList<MusicArtist>{};
    const auto result = co_await m_repository.fetchArtistsByIds(*musicBase, ids);
    if (result.error)
        co_return QList<MusicArtist>{};
    co_return mapAll(
        result.data->artists,
        [&musicBase](
            const MusicArtistDTO &dto) { return music_records::artistFromDto(dto, musicBase); },
        ids.size());
}

QCoro::Task<QList<MusicGenre>> MusicLibrary::getGenresByIds(QStringList ids)
{
    const auto musicBase = base();
    if (ids.isEmpty() || !musicBase)
        co_return QList<MusicGenre>{};
    // Genres are looked up through the ordinary genre request, with ids in place of the paging
    // keys: 3 and 7 are sent as "3,7".
    const Json query{{"ids", ids.join(u',')}};
    const auto result = co_await m_repository.fetchGenres(*musicBase, query);
    if (result.error)
        co_return QList<MusicGenre>{};
    co_return mapAll(result.data->genres, &music_records::genreFromDto, ids.size());
}

QCoro::Task<QList<MusicArtist>> MusicLibrary::getComposersByIds(QStringList ids)
{
    const auto musicBase = base();
    if (ids.isEmpty() || !musicBase)
        co_return QList<MusicArtist>{};
    // The same comma-joined form as for genres, sent through the composer request.
    const Json query{{"ids", ids.join(u',')}};
    const auto result = co_await m_repository.fetchComposers(*musicBase, query);
    if (result.error)
        co_return QList<MusicArtist>{};
    co_return mapAll(
        result.data->composers,
        [&musicBase](
            const MusicComposerDTO &dto) { return music_records::composerFromDto(dto, musicBase); },
        ids.size());
}

QCoro::Task<QList<MusicAlbum>> MusicLibrary::getRecentAlbums()
{
    const auto musicBase = base();
    if (!musicBase)
        co_return m_demo.recentAlbums(100);
    const auto result = co_await m_repository.fetchRecentAlbums(*musicBase);
    // Has to come before dataOrThrow: an error that unanswered() accepts gives an empty list,
    // while other errors throw. getRecommendedArtists and getLibraryCounts make the same
    // distinction.
    if (result.error && unanswered(*result.error))
        co_return QList<MusicAlbum>{};
    const AlbumsResponse &answer = dataOrThrow(result);
    co_return mapAll(answer.albums, [&musicBase](const MusicAlbumDTO &dto) {
        return music_records::albumFromDto(dto, musicBase);
    });
}

QCoro::Task<QList<MusicArtist>> MusicLibrary::getRecommendedArtists()
{
    const auto musicBase = base();
    if (!musicBase)
        co_return m_demo.recommendedArtists(20);
    const auto result = co_await m_repository.fetchRecommendedArtists(*musicBase);
    if (result.error && unanswered(*result.error))
        co_return QList<MusicArtist>{};
    const ArtistsResponse &answer = dataOrThrow(result);
    co_return mapAll(answer.artists, [&musicBase](const MusicArtistDTO &dto) {
        return music_records::artistFromDto(dto, musicBase);
    });
}

QCoro::Task<LibraryCounts> MusicLibrary::getLibraryCounts()
{
    const auto musicBase = base();
    if (!musicBase)
        co_return LibraryCounts{DemoAlbumTotal, DemoTrackTotal, DemoArtistTotal};
    const auto result = co_await m_repository.fetchScanner(*musicBase);
    if (result.error && unanswered(*result.error))
        co_return LibraryCounts{};
    const ScannerResponse &answer = dataOrThrow(result);
    const QList<LibraryCountDTO> entries = answer.status.value_or(QList<LibraryCountDTO>());
    if (entries.isEmpty())
        co_return LibraryCounts{};
    // The first entry is used unless one is marked "ALL". With 40 albums in the first entry and
    // 120 under "ALL" the result is 120; without "ALL" it is 40.
    LibraryCountDTO chosen = entries.first();
    for (const LibraryCountDTO &entry : entries) {
        if (entry.dir == u"ALL"_s) {
            chosen = entry;
            break;
        }
    }
    // The values are given by position: albums, tracks, artists, the order of the demo totals
    // above. The streamer's name for the tracks is audios.
    co_return LibraryCounts{music_records::parseIntOrZero(chosen.albums),
        music_records::parseIntOrZero(chosen.audios),
        music_records::parseIntOrZero(chosen.artists)};
}

// Without a streamer there is no pool to refresh. The result of the call is not looked at, so
// callers do not learn from it whether the refresh worked.
QCoro::Task<> MusicLibrary::refreshRandomPool(QString kind)
{
    const auto musicBase = base();
    if (!musicBase)
        co_return;
    co_await m_repository.refreshRandomPool(*musicBase, kind);
}

} // namespace orvia
