#pragma once

#include "core/device_connection.h"
#include "models/content_item.h"
#include "models/qobuz_user.h"
#include "sources/cloud/service_cloud_sections.h"
#include "sources/content_repository.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace orvia {

class BusyController;
class NewpipeDioService;
class QobuzContentDioService;
class QobuzDeviceDioService;
class QobuzPlayDioService;
class ZiruzIruzPlayDioService;

struct QobuzSourceServices
{
    QobuzContentDioService &content;
    QobuzPlayDioService &play;
    ZiruzIruzPlayDioService &ziruzIruzPlay;
    QobuzDeviceDioService &device;
    NewpipeDioService &newpipe;
};

// The maker's cloud's own reads. Each may be left empty: it then answers as the cloud does
// without a member (an empty page without total).
struct QobuzCloudPlaylists
{
    struct PageRequest
    {
        ContentItem playlist;
        int limit = 0;
        int offset = 0;
        QString mediaTypes;
        QString source;
        QString sortType;
    };
    // One page of a cloud playlist's tracks, with the total when known. Never fails.
    std::function<QCoro::Task<ContentPage>(PageRequest request)> tracksPage = {};
    // The tracks of a cloud feed post, with their count. Never fails.
    std::function<QCoro::Task<ContentPage>(ContentItem entry)> feedTracks = {};
    // The first `pageSize` tracks of the cloud's copy of an album (media type "QOBUZ"),
    // the album's raw "id" being its cloud id. Never fails.
    std::function<QCoro::Task<ContentPage>(ContentItem album, int pageSize)> albumTracks = {};
    // A page of a view-all list of the cloud's own rows ("orvia|…" paths), none for any
    // other path. Its failures reach the caller.
    std::function<QCoro::Task<std::optional<ContentPage>>(
        ContentViewAll link, int limit, int offset)>
        linkedViewAll = {};
    // The cloud's playlist of a shared link whose id Qobuz does not know. Never fails.
    std::function<QCoro::Task<std::optional<ContentItem>>(QString playlistId)> sharedPlaylist = {};
    // A share link from the cloud for the parameter "<source>/<KIND>/<id>"; none without
    // one. Its request failures reach the caller.
    std::function<QCoro::Task<std::optional<QString>>(ContentItem item, QString param)> shareLink
        = {};
};

// What the maker's cloud rows and the classical tab are read with. Without them the
// classical tab and the cloud rows of the home tab are empty.
using QobuzSectionServices = ServiceSectionServices;

// Its functions stay functions: the login (two of them), the connection, the member token and
// the saved genre filter belong to different owners.
struct QobuzSourceInputs
{
    using DeviceGetter = std::function<DeviceConnection()>;
    // QobuzLogin::ensureDeviceSession: never fails.
    using SessionCheck = std::function<QCoro::Task<>(QString base)>;
    // QobuzLogin::currentUser: synchronous.
    using UserGetter = std::function<std::optional<QobuzUser>()>;
    using TokenGetter = std::function<std::optional<QString>()>;
    // The genre ids the user filters Qobuz's featured lists by, comma separated; may be empty.
    using GenreIdsGetter = std::function<QString()>;

    BusyController &busy;
    DeviceGetter device;
    SessionCheck sessionCheck;
    UserGetter currentUser;
    TokenGetter memberToken;
    QobuzSourceServices services;
    QobuzCloudPlaylists cloud = {};
    GenreIdsGetter genreIds = {};
    std::optional<QobuzSectionServices> sections = {};
};

// What every part of the Qobuz source shares: what it was built with, the signed-in user and
// the streamer (read on every call, never kept), and the cloud's rows and the classical
// catalogue as Qobuz shows them, each made on first use and kept.
class QobuzSourceContext
{
public:
    static constexpr int AlbumPlayLimit = 500;
    static constexpr int PlaylistPlayPage = 100;
    static constexpr int DetailPage = 100;
    static constexpr int CloudAlbumPage = 300;

    explicit QobuzSourceContext(QobuzSourceInputs inputs);
    ~QobuzSourceContext();
    QobuzSourceContext(const QobuzSourceContext &) = delete;
    QobuzSourceContext &operator=(const QobuzSourceContext &) = delete;

    [[nodiscard]] const QobuzSourceInputs &in() const { return m_in; }
    [[nodiscard]] QobuzContentDioService &content() const { return m_in.services.content; }

    // The stored user with a token; AppError("qobuz_login_required") without one.
    [[nodiscard]] QobuzUser requireUser() const;
    // The stored user's token, none without a login.
    [[nodiscard]] std::optional<QString> signedInToken() const;
    // The streamer's control base; AppError("no_connected_device") without a streamer.
    [[nodiscard]] QString controlBaseOrFail() const;
    // The streamer's own token, none when it has none (or an empty one).
    [[nodiscard]] std::optional<QString> deviceToken() const;
    // The genre ids the user filters by; empty when none are chosen.
    [[nodiscard]] QString genreFilterIds() const;

    // None without the section services.
    [[nodiscard]] OrviaLinkedSections *linkedSections();
    [[nodiscard]] OrviaClassicSections *classicSections();

private:
    QobuzSourceInputs m_in;
    ServiceCloudSections m_cloud;
};

// Readers of Qobuz records that several parts of the source share. Pure; never failing.
namespace qobuz_records {

// The map entries of response[key] (or response."data"[key]), or of its "items" list.
[[nodiscard]] QList<Json> coll(const Json &response, std::string_view key);
// The ids Qobuz may know an album by, most likely first, each once: never "0", "null",
// the item's Apple Music id, nor the cloud's own record id.
[[nodiscard]] QStringList albumLookupIds(const ContentItem &item);
// The album's id on the maker's cloud when it has one distinct from its Qobuz id.
[[nodiscard]] std::optional<QString> distinctOrviaAlbumId(const ContentItem &item);
// The "album" map of a track's record (its "data" map first); none when it is no map.
[[nodiscard]] const Json *albumMapOf(const ContentItem &track);
// The album id of a track: of the "album" map of its record (its "data" map first), the
// "id", else "album_id"; empty without one.
[[nodiscard]] QString albumIdOf(const ContentItem &track);
// A section of one chip row, titled by a translation key or, with `rawTitle`, by a name.
[[nodiscard]] ContentModule sectionOf(QString title, QList<ContentItem> items, bool rawTitle);

} // namespace qobuz_records

} // namespace orvia
