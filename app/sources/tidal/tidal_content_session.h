#pragma once

#include "core/device_connection.h"
#include "core/lifetime.h"
#include "models/tidal_my_collection_sort.h"
#include "models/tidal_subscription.h"
#include "models/tidal_user.h"
#include "sources/cloud/service_cloud_sections.h"
#include "sources/content_repository.h"
#include "sources/tidal/tidal_session.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class NewpipeDioService;
class OrviaShareDioService;
class TidalContentDioService;
class TidalPlayDioService;
class ZiruzIruzPlayDioService;

// How a Tidal list row is built from its entries.
struct TidalSectionOptions
{
    bool allowEmpty = false; // an empty list still gives a row
    bool favorites = false; // entries mapped as favourites, marked "_tidalFavorite"
    std::optional<ContentModuleLayout> layout = {};
    std::optional<int> maxItems = {};
    bool myPlaylist = false; // every item marked "_tidalMyPlaylist"
    std::optional<int> trackLimit = {};
    bool failureThrows = false; // a failed request is thrown, not a row left out
};

// The page sizes of the Tidal content source.
struct TidalContentLimits
{
    static constexpr int PlayBatch = 8;
    static constexpr int PlaylistPlayPage = 100;
    static constexpr int DetailPage = 100;
    static constexpr int DetailAllLimit = 500;
};

// What the Tidal content source is built from (TidalSource::Inputs).
struct TidalContentInputs
{
    using DeviceGetter = std::function<DeviceConnection()>;
    using TokenGetter = std::function<std::optional<QString>()>;

    struct Services
    {
        TidalContentDioService &content;
        TidalPlayDioService &play;
        OrviaShareDioService &share;
        ZiruzIruzPlayDioService &ziruzIruzPlay;
    };

    // What the maker's cloud rows of the Tidal tabs are read with.
    using SectionServices = ServiceSectionServices;

    // The maker's cloud's own playlist reads. Each may be left empty: it then answers as the
    // cloud does without a member (an empty page, no item).
    struct CloudPlaylists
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
        // One page of a cloud playlist's tracks, with the total when known.
        std::function<QCoro::Task<ContentPage>(PageRequest request)> tracksPage = {};
        // The tracks of a cloud feed entry, with their count.
        std::function<QCoro::Task<ContentPage>(ContentItem entry)> feedTracks = {};
        // A cloud playlist named by a share link (service "TIDAL"), or none.
        std::function<QCoro::Task<std::optional<ContentItem>>(QString playlistId)> shareItem = {};
    };

    BusyController &busy;
    DeviceGetter device;
    // The member's login, read at every call; must outlive the source.
    TidalSession &login;
    TokenGetter memberToken;
    Services services;
    SectionServices sections;
    CloudPlaylists cloud = {};
    // The video service's search, for the related videos of an album page; none leaves
    // that row out.
    NewpipeDioService *newpipe = nullptr;
    // The saved sort of a My Collection slot; empty sorts every slot by date, newest
    // first.
    std::function<TidalMyCollectionFilter(TidalMyCollectionSortSlot)> collectionFilter = {};
};

// An artist's albums path ("artists/<id>/albums", optionally + "|" + filter) as its filter
// ("ALBUMS" when none is named) and the path without it.
struct TidalAlbumsPath
{
    QString filter;
    QString path;
    friend bool operator==(const TidalAlbumsPath &, const TidalAlbumsPath &) = default;
};

// The previews of the global search on Tidal.
struct TidalSearchPreview
{
    std::map<ContentItemKind, ContentPage> kinds; // tracks, albums, artists, videos
    std::optional<ContentItem> topHit;
};

// One role of a track's credits on the now-playing panel, with the names that hold it.
struct TidalCreditLine
{
    QStringList names;
    QString role;
    friend bool operator==(const TidalCreditLine &, const TidalCreditLine &) = default;
};

// What every part of the Tidal content source shares: what it was built from, the current
// user and streamer (read on every call, kept by neither), the maker's cloud rows made on
// first use, and the member's own account on Tidal (favourites, playlists, subscription).
class TidalContentSession
{
public:
    explicit TidalContentSession(TidalContentInputs inputs);
    ~TidalContentSession();
    TidalContentSession(const TidalContentSession &) = delete;
    TidalContentSession &operator=(const TidalContentSession &) = delete;

    [[nodiscard]] const TidalContentInputs &in() const { return m_in; }

    // User access. `optionalUser`: the current user with a token, else none; `requireUser`
    // throws AppError("tidal_login_required") instead of none; `catalogUser` prefers the
    // catalogue identity (id and country completed).
    [[nodiscard]] std::optional<TidalUser> optionalUser() const;
    [[nodiscard]] TidalUser requireUser() const;
    [[nodiscard]] QCoro::Task<std::optional<TidalUser>> catalogUserOrNull();
    [[nodiscard]] QCoro::Task<TidalUser> catalogUser();

    // The streamer's control address; AppError("no_connected_device") without one.
    [[nodiscard]] QString controlBaseOrFail() const;
    [[nodiscard]] TidalMyCollectionFilter collectionFilter(TidalMyCollectionSortSlot slot) const;

    [[nodiscard]] OrviaLinkedSections &orviaSections();
    [[nodiscard]] OrviaClassicSections &classicSections();

    [[nodiscard]] bool isOwnedPlaylist(const ContentItem &item) const;
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite);
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem item);
    [[nodiscard]] QCoro::Task<TidalSubscription> tidalSubscription();

private:
    TidalContentInputs m_in;
    ServiceCloudSections m_cloud;
    Lifetime m_lifetime;
};

} // namespace orvia
