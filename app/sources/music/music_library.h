#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/media_library_source.h"
#include "models/music_library_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orvia {

class MockMusicDataSource;
class MusicRepository;
template<typename T>
class DbSearchResume;

// One page of records of the streamer's music database. `lastItemIdx` is the row index after
// which the next page starts (a row of the table, not a count of matches); `totalItemCount` is
// present only once the end of the table was reached (`eof` non-zero).
template<typename T>
struct MusicQueryPage
{
    QList<T> items = {};
    int eof = 0;
    std::optional<int> firstItemIdx = {};
    std::optional<int> lastItemIdx = {};
    std::optional<int> totalItemCount = {};

    friend bool operator==(const MusicQueryPage &, const MusicQueryPage &) = default;
};

// One filter slot of a query: each half is sent when given.
struct MusicFilterSlot
{
    std::optional<QString> type = {};
    std::optional<QString> string = {};

    friend bool operator==(const MusicFilterSlot &, const MusicFilterSlot &) = default;
};

using MusicFilterSlots = std::array<MusicFilterSlot, 4>;

// What one page or count request asks for.
struct MusicLibraryQuery
{
    int limit = 50;
    int offset = 0; // a row index of the table
    QString order = QStringLiteral("asc");
    QString sort = QStringLiteral("title");
    MusicFilterSlots slots = {};
    std::optional<QString> filterOption = {}; // how the slots combine ("or")
    std::optional<QString> firstLetter = {};
};

// A list with the total of the whole list when the database reported one.
template<typename T>
struct MusicListWithTotal
{
    QList<T> items = {};
    std::optional<int> total = {};
};

// One window of a search scan: the rows of the window that matched, in answer order, and
// where the window lay in the table. `reqFirstItemIdx` is the answer's, else the cursor asked
// for; `totalItemCount` is kept only at the end of the table.
template<typename T>
struct DbSearchWindow
{
    QList<T> items = {};
    bool eof = false;
    int reqFirstItemIdx = 0;
    std::optional<int> reqLastItemIdx = {};
    std::optional<int> reqMaxItemCount = {};
    std::optional<int> totalItemCount = {};
};

// A page request of the music database that got no answer at all (refused, timed out): no
// HTTP status and no error code of the streamer's.
class MusicLibraryUnanswered : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The streamer's music database (port 8000) as the app's records: pages of tracks, albums,
// artists, composers and genres, totals, records by id, the music home's lists and counts.
//
// Each operation reads the device getter once when it starts and keeps that base for all its
// requests (a device switch meanwhile does not redirect it). While no streamer is connected the
// page queries, the recent albums, the recommended artists and the library counts answer from
// the demo source; the other reads answer empty.
//
// Failures: a failed page throws the repository's error (MusicLibraryUnanswered when the
// request got no answer at all); the
// music home's lists answer empty and its counts zero when the request got no answer, and
// throw other failures; the by-id reads of albums, artists, genres and composers answer empty
// on any failure; the tracks by id throw. The count loops stop at their first failed pass.
// A limit of 0 or below answers the empty page without a request.
class MusicLibrary
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;

    // The most count windows one total count asks for (500,000 rows): a library whose every
    // window claims a next one costs that many requests, not a thousand.
    static constexpr int MaxCountWindows = 50;

    // `repository` and `demo` must outlive the interceptor.
    MusicLibrary(MusicRepository &repository, const MockMusicDataSource &demo, DeviceGetter device);

    [[nodiscard]] QCoro::Task<MusicQueryPage<MusicTrack>> queryTracks(MusicLibraryQuery query);
    // Skips by itself over filtered windows that came back empty without being the end of the
    // table (up to 32 requests).
    [[nodiscard]] QCoro::Task<MusicQueryPage<MusicAlbum>> queryAlbums(MusicLibraryQuery query);
    // queryAlbums with each album made into a list item by `make`, in the same pass that reads
    // the answer's rows (on the records' thread for a long answer), where a page of albums and
    // then of their items went to it twice.
    [[nodiscard]] QCoro::Task<MusicQueryPage<ContentItem>> queryAlbumItems(
        MusicLibraryQuery query, std::function<ContentItem(MusicAlbum)> make);
    // Slot 1 and the first letter only.
    [[nodiscard]] QCoro::Task<MusicQueryPage<MusicArtist>> queryArtists(MusicLibraryQuery query);
    [[nodiscard]] QCoro::Task<MusicQueryPage<MusicArtist>> queryComposers(MusicLibraryQuery query);
    // Sorted by genre; the first letter only.
    [[nodiscard]] QCoro::Task<MusicQueryPage<MusicGenre>> queryGenres(MusicLibraryQuery query);

    // The tracks (sorted by title, ascending) or albums (by album) whose `filterType` field
    // matches `filterString`.
    [[nodiscard]] QCoro::Task<MusicListWithTotal<MusicTrack>> getTracks(
        QString filterString, QString filterType, int limit, int offset);
    [[nodiscard]] QCoro::Task<MusicListWithTotal<MusicAlbum>> getAlbums(
        QString filterString, QString filterType, int limit, int offset = 0);

    // The number of tracks or albums matching the slots, counted by the streamer in windows
    // of 10000 rows, MaxCountWindows at most; nothing when it comes to less than 1. Without a
    // streamer: 1764 tracks and 128 albums when no slot has a type, else nothing.
    [[nodiscard]] QCoro::Task<std::optional<int>> getTrackTotalCount(MusicFilterSlots slots);
    [[nodiscard]] QCoro::Task<std::optional<int>> getAlbumTotalCount(MusicFilterSlots slots);
    // Whether at least 3000 tracks match (at most 8 count windows); false without a streamer.
    [[nodiscard]] QCoro::Task<bool> trackCountAtLeast(
        MusicFilterSlots slots, std::optional<QString> firstLetter);

    // The tracks of `ids` in the order asked (an id asked twice is listed twice, unknown ids
    // are left out), asked for 200 ids at a time. A track is found by its index or its file
    // item id. When none is found, every returned track in answer order.
    [[nodiscard]] QCoro::Task<QList<MusicTrack>> getTracksByIds(QStringList ids);
    [[nodiscard]] QCoro::Task<QList<MusicAlbum>> getAlbumsByIds(QStringList ids);
    [[nodiscard]] QCoro::Task<QList<MusicArtist>> getArtistsByIds(QStringList ids);
    [[nodiscard]] QCoro::Task<QList<MusicGenre>> getGenresByIds(QStringList ids);
    [[nodiscard]] QCoro::Task<QList<MusicArtist>> getComposersByIds(QStringList ids);

    [[nodiscard]] QCoro::Task<QList<MusicAlbum>> getRecentAlbums();
    [[nodiscard]] QCoro::Task<QList<MusicArtist>> getRecommendedArtists();
    // The scanner's "ALL" entry, else its first one.
    [[nodiscard]] QCoro::Task<LibraryCounts> getLibraryCounts();
    // Never fails; nothing without a streamer.
    [[nodiscard]] QCoro::Task<> refreshRandomPool(QString kind);

    // Searches by window scan: the database has no search request, but answers a filtered
    // page with the matches among the rows of the window it names. A search scans windows of
    // 10000 rows from row 0 until limit + offset matches are collected or the table ends, at
    // most 500 windows, and answers the matches from `offset` on, at most `limit`. A later page
    // of the last search of its kind (same text, same streamer) goes on from the window where
    // the page before it stopped, with the matches that page left over, instead of scanning
    // again from row 0; a page from offset 0 always scans afresh. The total is known only when
    // the scan reached the end of the table.
    // Tracks match on title or artist, albums on album or album artist, artists and composers
    // on their name; the text is sent as given and the streamer decides how it matches. A
    // failed window fails the whole search. Without a streamer the demo records answer,
    // unfiltered. A limit of 0 or below answers no items and the total 0 without a request.
    [[nodiscard]] QCoro::Task<MusicListWithTotal<MusicTrack>> searchTracks(
        QString query, int limit, int offset);
    [[nodiscard]] QCoro::Task<MusicListWithTotal<MusicAlbum>> searchAlbums(
        QString query, int limit, int offset);
    [[nodiscard]] QCoro::Task<MusicListWithTotal<MusicArtist>> searchArtists(
        QString query, int limit, int offset);
    [[nodiscard]] QCoro::Task<MusicListWithTotal<MusicArtist>> searchComposers(
        QString query, int limit, int offset);

    // The query map of a page or count request, keys in the database's order.
    [[nodiscard]] static Json libraryQuery(const MusicLibraryQuery &query);

private:
    [[nodiscard]] std::optional<QString> base() const;
    template<typename Item>
    [[nodiscard]] QCoro::Task<MusicQueryPage<Item>> albumsPage(
        MusicLibraryQuery query, std::function<Item(MusicAlbum)> make);
    // Which search a page belongs to: the streamer it asks and the text.
    [[nodiscard]] QString searchKey(const QString &query) const;
    [[nodiscard]] QCoro::Task<std::optional<int>> totalCount(bool tracks, MusicFilterSlots slots);
    [[nodiscard]] QCoro::Task<DbSearchWindow<MusicTrack>> trackSearchWindow(
        QString query, int cursor);
    [[nodiscard]] QCoro::Task<DbSearchWindow<MusicAlbum>> albumSearchWindow(
        QString query, int cursor);
    [[nodiscard]] QCoro::Task<DbSearchWindow<MusicArtist>> artistSearchWindow(
        QString query, int cursor);
    [[nodiscard]] QCoro::Task<DbSearchWindow<MusicArtist>> composerSearchWindow(
        QString query, int cursor);

    MusicRepository &m_repository;
    const MockMusicDataSource &m_demo;
    DeviceGetter m_device;
    // Where the last search of each kind stopped, for its next page.
    std::shared_ptr<DbSearchResume<MusicTrack>> m_trackSearch;
    std::shared_ptr<DbSearchResume<MusicAlbum>> m_albumSearch;
    std::shared_ptr<DbSearchResume<MusicArtist>> m_artistSearch;
    std::shared_ptr<DbSearchResume<MusicArtist>> m_composerSearch;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
