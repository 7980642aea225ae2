#pragma once

#include "core/device_connection.h"
#include "models/bugs_user.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/cloud/service_cloud_sections.h"
#include "sources/content_repository.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BugsContentDioService;
class BugsPlayDioService;
class BusyController;
class NewpipeDioService;
class LocalPlaybackEngine;
struct BugsCaller;

struct BugsSourceServices
{
    BugsContentDioService &content;
    BugsPlayDioService &play;
    // The video search of an album page's related videos; none: no such section.
    NewpipeDioService *newpipe = nullptr;
};

// The maker's cloud's own playlist reads. May be left empty: a cloud playlist then has no
// tracks.
struct BugsCloudPlaylists
{
    struct PageRequest
    {
        ContentItem playlist;
        int limit = 0;
        int offset = 0;
        QString mediaType;
        QString source;
        std::optional<QString> memberToken;
    };
    // One page of a cloud playlist's tracks, with the total when known.
    std::function<QCoro::Task<ContentPage>(PageRequest request)> tracksPage = {};
    // The cloud's record of one of its tracks (its "tracks" list) for a member token.
    std::function<QCoro::Task<Json>(QString trackId, QString memberToken)> memberTrack = {};
    // The cloud's playlist of a shared link whose id Bugs does not know.
    std::function<QCoro::Task<std::optional<ContentItem>>(QString playlistId)> sharedPlaylist = {};
    // A share link from the cloud for "<source>/<KIND>/<id>"; none without one.
    std::function<QCoro::Task<std::optional<QString>>(ContentItem item, QString param)> shareLink
        = {};
};

// Its functions stay functions: the login (two of them), the connection, the playback target,
// the member token and the local device id belong to different owners.
struct BugsSourceInputs
{
    // BugsLogin::currentUser.
    using UserGetter = std::function<std::optional<BugsUser>()>;
    using DeviceGetter = std::function<DeviceConnection()>;
    // BugsLogin::ensureDeviceSession: never fails.
    using SessionCheck = std::function<QCoro::Task<>(QString base)>;
    using TargetGetter = std::function<PlaybackTarget()>;
    using TokenGetter = std::function<std::optional<QString>()>;
    // This computer's own device id for Bugs (created and kept on first use).
    using LocalDeviceId = std::function<QCoro::Task<QString>()>;

    UserGetter currentUser;
    BusyController &busy;
    DeviceGetter device;
    SessionCheck sessionCheck;
    LocalPlaybackEngine &localEngine;
    TargetGetter playbackTarget;
    TokenGetter memberToken;
    LocalDeviceId localDeviceId;
    BugsSourceServices services;
    BugsCloudPlaylists cloud = {};
    // The maker's cloud rows of the Bugs feed and their "orvia|…" view-all lists; without
    // them those rows are absent and their lists empty.
    std::optional<OrviaLinkedSections::Services> linked = {};
};

// What every part of the Bugs source shares: what it was built with, the values every Bugs request
// carries (read from the login and the streamer on every call, never kept), and the maker's cloud
// rows for Bugs, made on first use and kept.
class BugsSourceContext
{
public:
    static constexpr int CloudPlaylistPage = 100;
    // A member playlist is read at most this many pages deep.
    static constexpr int MyAlbumPageCap = 100;

    explicit BugsSourceContext(BugsSourceInputs inputs);
    ~BugsSourceContext();
    BugsSourceContext(const BugsSourceContext &) = delete;
    BugsSourceContext &operator=(const BugsSourceContext &) = delete;

    [[nodiscard]] const BugsSourceInputs &in() const { return m_in; }
    [[nodiscard]] BugsContentDioService &content() const { return m_in.services.content; }

    // The stored access token, empty when signed out.
    [[nodiscard]] QString token() const;
    // The streamer's device token without its last four characters; empty for a token of four
    // characters or fewer.
    [[nodiscard]] QString deviceId() const;
    [[nodiscard]] static QString deviceIdFor(const std::optional<QString> &deviceToken);
    [[nodiscard]] BugsCaller caller() const;
    // AppError("no_connected_device") without a streamer.
    [[nodiscard]] QString controlBaseOrFail() const;
    // Whether this computer is the playback target.
    [[nodiscard]] bool playsHere() const;
    [[nodiscard]] BugsCloudPlaylists::PageRequest cloudPageRequest(
        const ContentItem &playlist, int limit, int offset) const;
    // The cloud rows' owner for Bugs; null when the root gave no cloud services.
    [[nodiscard]] OrviaLinkedSections *orvia();

private:
    BugsSourceInputs m_in;
    ServiceCloudSections m_cloud;
};

// How the Bugs source tells its items apart and turns them into queue entries. Pure.
namespace bugs_records {

// The id under `key` of a record, as the cloud's records write ids: text or number.
[[nodiscard]] QString idText(const Json &raw, std::string_view key);
// An id given as text, read the same way.
[[nodiscard]] QString idTextOf(const QString &text);
// An editor playlist: "realType" "MUSIC_PD" (also in "data"), an "es_album_id" or a "musicpd" key.
[[nodiscard]] bool isMusicPdPlaylist(const ContentItem &item);
// A playlist the maker's cloud keeps rather than one of Bugs.
[[nodiscard]] bool isOrviaPlaylist(const ContentItem &item);
// The id of a member playlist; empty for a cloud playlist.
[[nodiscard]] QString myAlbumId(const ContentItem &item);
// The queue entry of a track item: the Bugs map it carries (its "data", else "item", else
// the raw record) without "source", titled with the item's title when it has one.
[[nodiscard]] Json deviceTrack(const ContentItem &item);
// The items marked as the member's own playlists ("_bugsMyAlbum" true).
[[nodiscard]] QList<ContentItem> markedMyAlbums(QList<ContentItem> items);

} // namespace bugs_records

} // namespace orvia
