#pragma once

#include "core/device_connection.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/content_module.h"

#include <QCoroTask>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class MusicRepository;
class OrviaMemberDioService;
class OrviaPlaylistDioService;
class OrviaRecentDioService;
struct ContentPage;

// One page of a recently played list: its rows, the list's total when the cloud gives one, and
// whether it is the last page.
struct OrviaRecentPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    bool isLast = true;

    friend bool operator==(const OrviaRecentPage &, const OrviaRecentPage &) = default;
};

// How media types travel in a recent request: one type, or a comma-separated list; at most one
// of the two is set.
struct RecentMediaQuery
{
    QString mediaType = {};
    QString mediaTypes = {};

    friend bool operator==(const RecentMediaQuery &, const RecentMediaQuery &) = default;
};

// The date bounds of one month of the listening history; all empty for all time.
struct HistoryDateQuery
{
    QString fromDate = {};
    QString recentDateType = {};
    QString toDate = {};

    friend bool operator==(const HistoryDateQuery &, const HistoryDateQuery &) = default;
};

struct OrviaLinkedSectionsOptions
{
    // Applies what the member's playlist edits know better than the cloud's copy (track counts
    // just changed); nothing is applied when none is given.
    using PlaylistHints = std::function<QList<ContentItem>(QList<ContentItem>)>;

    // Only for the home that mixes all media: its recent-track row leaves the video service
    // out, and says so in its view-all path.
    bool orviaUnitedRecentViewAll = false;
    PlaylistHints playlistHints = {};
};

// Which closing rows endSections() builds; the media types default to the owner's.
struct OrviaEndSectionsOptions
{
    bool enrichFromDevice = true;
    bool includeMyPlaylist = true;
    bool includeRecentArtist = true;
    bool includeZiruzIruz = true;
    std::optional<QString> mediaTypes = {};
};

// The rows of the maker's cloud that the cloud home, the music home and every streaming
// service's feed show: the member's recently played albums, playlists, tracks, artists and
// videos, the listening-history banner, the member's own playlists, the cloud playlists of the
// owner's media types, the popular, newest and recommended public playlists and the banner.
// It also serves the "orvia|recent|…" and "orvia|on_playlist" view-all lists: their paging,
// the listening-history months and the deletion of rows or of a whole list.
//
// View-all paths of the recent lists: fields joined by "|": "orvia", "recent", the kind
// ("album", "playlist", "track", "artist", "youtube_track"), the media types (blank: the
// owner's), the media type left out ("YOUTUBE" or empty), the from and to dates (yyyyMMdd),
// the order type and the date type; missing trailing fields are empty.
//
// One instance per owner (each content source that shows these rows), configured with its
// media types ("" for all) and the source tag its items get. It keeps no cache: every call
// reads the member token and the connected streamer anew. Without a member token the lists
// are empty, the single sections absent and nothing is sent.
//
// The services must outlive the instance, and the instance every call it answers.
class OrviaLinkedSections
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    using TokenGetter = std::function<std::optional<QString>()>;
    using PlaylistHints = OrviaLinkedSectionsOptions::PlaylistHints;

    struct Services
    {
        OrviaRecentDioService &recent;
        OrviaPlaylistDioService &playlist;
        OrviaMemberDioService &member;
        // The streamer's music database, for pictures of the member's own tracks.
        MusicRepository &music;
        // Today's month for the listening history.
        Clock &clock;
    };

    using Options = OrviaLinkedSectionsOptions;

    OrviaLinkedSections(DeviceGetter device, QString mediaTypes, QString titleKey,
        TokenGetter memberToken, QString sourceTag, Services services, Options options = {});

    [[nodiscard]] const QString &mediaTypes() const { return m_mediaTypes; }
    [[nodiscard]] const QString &sourceTag() const { return m_sourceTag; }

    // Rows

    // Recent albums (with the playlists toggle), videos (with `includeZiruzIruz`), tracks
    // and artists, in that order.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentPlaybackSections(bool includeZiruzIruz,
        bool includeRecentArtist = true, std::optional<QString> mediaTypesOverride = std::nullopt);
    using EndSectionsOptions = OrviaEndSectionsOptions;
    // The closing rows of a home page: the recent rows, the history, then my playlists.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> endSections(EndSectionsOptions options = {});
    // The 13 entries of the listening history (all time, then this month and the 11 before).
    [[nodiscard]] std::optional<ContentModule> historySection() const;
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> myPlaylistSection(
        QString mediaTypes, bool allowEmpty = false);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> onOrviaPlaylistSection();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> onOrviaPlaylistPage();
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> popularPlaylistSection(
        QString mediaTypes);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recentNewPlaylistSection(
        QString mediaTypes);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recommendPlaylistSection(
        QString mediaTypes);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> bannerSection(QString resolutionType);
    // The recent items of `kind` ("album", "playlist", "track", "artist"). Cloud failures
    // reach the caller.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recent(QString kind);

    // View-all lists

    // A page of an "orvia|recent|…" or "orvia|on_playlist…" list; absent for any other path.
    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> viewAllPageWithTotal(
        ContentViewAll viewAll, int pageSize, int offset);
    // A page of an "orvia|recent|…" list; the empty last page for any other path. Cloud
    // failures reach the caller.
    [[nodiscard]] QCoro::Task<OrviaRecentPage> viewAllRecentWithTotal(
        ContentViewAll viewAll, int pageSize, int offset);
    struct RecentQuery
    {
        QString kind = {};
        QString excludeMediaType = {};
        QString fromDate = {};
        QString mediaTypes = {};
        QString recentDateType = {};
        QString recentOrderType = {};
        QString toDate = {};
    };
    [[nodiscard]] QCoro::Task<OrviaRecentPage> recentPageWithTotal(
        RecentQuery query, int pageSize, int offset);
    // The cloud playlists of the media types (the override, else the owner's), newest first.
    // Failures give an empty page.
    [[nodiscard]] QCoro::Task<ContentPage> onOrviaPlaylistPageWithTotal(
        int pageSize, int offset, std::optional<QString> mediaTypesOverride = std::nullopt);
    // What the member played in `month` ("2026-05"; empty for all time): albums, artists,
    // playlists, then tracks.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month);
    // Removes the rows `ids` from the list; true when the cloud accepted it.
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids);
    // Clears the whole list; true when the cloud accepted it.
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll);

    // Paths (pure)

    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    // 100 for recent tracks, 50 for every other list.
    [[nodiscard]] static int recentViewAllPageSize(const QString &path);
    // A recent list with other media types (the video list and other paths unchanged).
    [[nodiscard]] static ContentViewAll recentViewAllWithMediaTypes(
        const ContentViewAll &viewAll, const QString &mediaTypes);
    [[nodiscard]] static RecentMediaQuery resolveRecentMediaQuery(const QString &mediaTypes);
    // The media type of a provider id ("tidal" → "TIDAL"); empty for an unknown one.
    [[nodiscard]] static QString recentMediaTypesForProvider(const QString &providerId);
    [[nodiscard]] static QString historyMediaTypesOf(const ContentItem &entry);
    [[nodiscard]] static ContentViewAll historyViewAll(
        const QString &mediaTypes, const QString &kind, const QString &month);
    // From the first to the last day of `month` ("2024-02" → 20240201 to 20240229); no bounds
    // for any other text.
    [[nodiscard]] static HistoryDateQuery historyDateQuery(const QString &month);
    // "a, ,b" → "a,b".
    [[nodiscard]] static QString normalizeMediaTypes(const QString &mediaTypes);
    // The media types a "clear the list" request names for a recent path.
    [[nodiscard]] static QString mediaTypesForDeleteAll(const QString &path);
    // The history entries of `today`'s month and the 11 before it, after the all-time entry;
    // `mediaTypes` (trimmed) goes into each entry when not empty.
    [[nodiscard]] static QList<ContentItem> historyEntries(
        const QDate &today, const QString &mediaTypes);
    // The view-all path of a recent row.
    [[nodiscard]] static QString recentViewAllPath(
        const QString &kind, const QString &mediaTypes, const QString &excludeMediaType = {});
    // Each item tagged "_recentRow" with its position in the whole list.
    [[nodiscard]] static QList<ContentItem> tagRecentRows(QList<ContentItem> items, int offset);
    [[nodiscard]] static bool recentIsLastPage(const Json &reply);

    // Pictures

    // The cloud's image fields rewritten to URLs the app can load (no request).
    [[nodiscard]] QList<ContentItem> withResolvedImages(QList<ContentItem> items) const;
    // withResolvedImages, then the pictures of the streamer's own tracks from its library.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> resolveTrackImages(QList<ContentItem> items);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> enrichMusicImagesFromDevice(
        QList<ContentItem> items);

private:
    [[nodiscard]] QString token() const;
    [[nodiscard]] QString homeRecentExclude(const QString &kind, const QString &mediaTypes) const;
    [[nodiscard]] QCoro::Task<Json> fetchRecentJson(
        QString token, QString exclude, QString mediaTypes, QString kind, int size = 10);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recentToggleSection(
        QString token, QString mediaTypes, bool enrichFromDevice);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> recentSimpleSection(QString title,
        QString kind, QString token, QString mediaTypes, bool enrichFromDevice,
        std::optional<int> limit);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> ziruzIruzRecentSection(QString token);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentKindOrEmpty(
        QString token, QString kind, QString mediaTypes, bool enrichFromDevice);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> monthKind(
        QString token, QString kind, HistoryDateQuery dates);
    [[nodiscard]] std::optional<ContentModule> publicPlaylistSection(const QString &title,
        ContentModuleLayout layout, std::optional<ContentViewAll> viewAll, const Json &reply) const;

    DeviceGetter m_device;
    QString m_mediaTypes;
    QString m_titleKey;
    TokenGetter m_memberToken;
    QString m_sourceTag;
    OrviaRecentDioService *m_recent;
    OrviaPlaylistDioService *m_playlist;
    OrviaMemberDioService *m_member;
    MusicRepository *m_music;
    Clock *m_clock;
    Options m_options;
    // A call still out when the object goes ends with OwnerGone at its next step.
    Lifetime m_lifetime;
};

} // namespace orvia
