#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/kugou_user.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace orvia {

class BusyController;
class Clock;
class KugouContentDioService;
class KugouLogin;
class KugouPlayDioService;
class NewpipeDioService;

// What the Kugou content source is built from (KugouSource::Inputs).
struct KugouContentInputs
{
    using DeviceGetter = std::function<DeviceConnection()>;
    // KugouLogin::ensureDeviceSession: never fails.
    using SessionCheck = std::function<QCoro::Task<>(QString base)>;
    using UserGetter = std::function<std::optional<KugouUser>()>;
    using DeviceIdSource = std::function<std::optional<QString>()>;
    // The tracks of a maker's cloud feed entry, read with the member's cloud token (never a
    // device token); left empty, such an entry's page is empty.
    using FeedTracks = std::function<QCoro::Task<ContentPage>(ContentItem entry)>;

    struct Services
    {
        KugouContentDioService &content;
        KugouPlayDioService &play;
        NewpipeDioService &newpipe;
    };

    KugouLogin &session;
    BusyController &busy;
    Clock &clock;
    DeviceGetter device;
    SessionCheck sessionCheck;
    UserGetter currentUser;
    Services services;
    // Left empty: the device token without its last four characters.
    DeviceIdSource deviceId = {};
    FeedTracks feedTracks = {};
};

// The page sizes of the Kugou content source: the tracks gathered to play a list, and a page
// of the curated albums.
struct KugouContentLimits
{
    static constexpr int PlayListLimit = 200;
    static constexpr int PerfectionPage = 50;
};

// A page of Kugou items with Kugou's total.
struct KugouPage
{
    QList<ContentItem> items = {};
    qint64 total = 0;
};

// A page of a playlist's song records with Kugou's total.
struct KugouSongsPage
{
    QList<Json> songs = {};
    qint64 total = 0;
};

// What every part of the Kugou content source shares: what it was built from, the common
// request body with the stored login and the content side's device id, and the streamer's
// control address. It keeps no state: each call reads the stored login and the current
// streamer afresh.
class KugouContentSession
{
public:
    explicit KugouContentSession(KugouContentInputs inputs);
    ~KugouContentSession();
    KugouContentSession(const KugouContentSession &) = delete;
    KugouContentSession &operator=(const KugouContentSession &) = delete;

    [[nodiscard]] const KugouContentInputs &in() const { return m_in; }

    [[nodiscard]] Json body(const Json &extra = Json::object()) const;
    [[nodiscard]] QString token() const;
    [[nodiscard]] QString userId() const;
    // The content side's device id source: the device token without its last four characters.
    [[nodiscard]] static std::optional<QString> contentDeviceToken(const DeviceConnection &device);
    // AppError("no_connected_device") without a streamer.
    [[nodiscard]] QString controlBaseOrFail() const;
    // The song's record; none when Kugou has none. Kugou's failures reach the caller.
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> songInfo(QString songId);

private:
    KugouContentInputs m_in;
};

// The readers of Kugou's replies that the parts share.
namespace kugou_content {

// The reply's "data" when it is a map, else null.
[[nodiscard]] const Json *dataMap(const Json &reply);
// dataMap, or an empty map.
[[nodiscard]] const Json &dataOrEmpty(const Json &reply);
// The maps of a list; none when `value` is no list.
[[nodiscard]] QList<Json> list(const Json *value);
[[nodiscard]] QList<Json> songsRows(const Json &reply);

// The member's collection replies: the rows under `key` (the inner "data" first) and the
// total.
[[nodiscard]] QList<Json> favoriteRows(const Json &reply, std::string_view key);
[[nodiscard]] qint64 favoriteTotalOf(const Json &reply);
// The name Kugou gives the member's default favourite playlist.
[[nodiscard]] const QString &defaultFavoriteName();
[[nodiscard]] bool isDefaultFavoriteSelfPlaylist(const Json &row);
// Whether a free song may be listed at `nowMs`.
[[nodiscard]] bool isFreeSongOpen(const Json &row, qint64 nowMs);
// The member's own playlists, marked "isMyPlaylist".
[[nodiscard]] QList<ContentItem> selfPlaylistItems(const QList<Json> &rows);

// A total as a list's total: none below 1, INT_MAX past it.
[[nodiscard]] std::optional<int> positiveTotal(qint64 total);
// The page of a request that takes "page" and "size", counted from 1.
[[nodiscard]] int pageOf(int offset, int limit);

// A row of one chip line, titled with `title` as a translation key.
[[nodiscard]] ContentModule section(
    QString title, QList<ContentItem> items, ContentModuleLayout layout);

} // namespace kugou_content

} // namespace orvia
