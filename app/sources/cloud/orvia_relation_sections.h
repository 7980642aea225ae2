#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/tidal_user.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class NewpipeDioService;
class OrviaRecentDioService;
class TidalContentDioService;

// The cloud home's rows drawn from what the member played lately: for up to two recent artists
// a row of the artist's albums, for up to two recent tracks a row of what the track's own
// service relates to it, and for up to two recently watched channels of the video service a
// row of the channel's videos. Each row is titled with its seed's own name and carries the
// seed as its header item.
//
// Seeds are tried in the order of the recent lists; a seed whose service gives nothing (no
// login, a failure, an empty answer) leaves its place to the next one. Artist and track rows
// are read from Tidal here and from the provider each other service's adapter hands in; a
// seed of a service without one gives no row. Keeps no state between calls; never fails. The
// services must outlive it.
class OrviaRelationSections
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    using TextGetter = std::function<std::optional<QString>()>;
    using TidalUserGetter = std::function<std::optional<TidalUser>()>;
    using SeedRows = std::function<QCoro::Task<QList<ContentItem>>(ContentItem seed)>;
    // The items related to a track, given what trackHints chose for it (null without).
    using TrackRows = std::function<QCoro::Task<QList<ContentItem>>(ContentItem seed, Json hint)>;
    // One hint per track seed of the service, in order, chosen once per call before any
    // related request starts (so seeds of one call can be told apart).
    using TrackHints = std::function<QCoro::Task<QList<Json>>(QList<ContentItem> seeds)>;
    // The service's own item of a track's album record, for the row's header.
    using AlbumItem = std::function<std::optional<ContentItem>(const Json &album)>;

    // What a service adapter gives for a seed of its own service: the albums of an artist,
    // the items related to a track (at most 20 are shown). Any may be left empty.
    struct Provider
    {
        SeedRows artistAlbums = {};
        TrackRows trackRelated = {};
        TrackHints trackHints = {};
        AlbumItem albumItem = {};
    };
    // The provider of a service tag ("QOBUZ", "BUGS", "APPLE_MUSIC"), or null.
    using ProviderLookup = std::function<const Provider *(QString source)>;

    struct Inputs
    {
        DeviceGetter device;
        TextGetter memberToken;
        TidalUserGetter tidalUser = {};
        ProviderLookup providers = {};
    };

    struct Services
    {
        OrviaRecentDioService &recent;
        TidalContentDioService &tidal;
        NewpipeDioService &newpipe;
    };

    OrviaRelationSections(Inputs inputs, Services services);

    // Artist rows, then track rows, then channel rows, for the home's media-type filter ("" is
    // all media); a filter of the video service or the music library alone gives only channel
    // rows. Empty without a member token.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> modules(QString mediaTypes);

    // Pure rules.
    [[nodiscard]] static bool isYoutubeOrMusicOnlyFilter(const QString &mediaTypes);
    // The indices of the first two non-empty lists, in order.
    [[nodiscard]] static QList<int> filledSlots(const QList<QList<ContentItem>> &results);
    // "track:<id>", else "album:<album key>", else "ident:<identification key>"; empty when
    // the track has none of them.
    [[nodiscard]] static QString relationTrackSeedKey(const ContentItem &track);
    // The album a track belongs to as an album item, completed from the track's service
    // (Tidal here, another service through its provider's album item).
    [[nodiscard]] static ContentItem albumHeaderFrom(
        const ContentItem &seed, const Provider *provider = nullptr);
    // The album record a track carries (its data's or its own "album", else the first of its
    // "relationships" "albums"), its id and its title.
    [[nodiscard]] static std::optional<Json> albumMapOf(const ContentItem &seed);
    [[nodiscard]] static QString albumKeyOf(const ContentItem &seed);
    [[nodiscard]] static std::optional<QString> albumTitleOf(const ContentItem &seed);
    // The seed's service tag: its raw "source", else "type", upper-cased.
    [[nodiscard]] static QString sourceOf(const ContentItem &seed);
    [[nodiscard]] static QString channelIdFromRaw(const Json &video);
    [[nodiscard]] static QString channelTitleFromRaw(const Json &video);
    [[nodiscard]] static ContentItem youtubeSeedItem(const Json &video);

private:
    struct ChannelVideos
    {
        QString avatar;
        QList<ContentItem> videos;
    };

    [[nodiscard]] QList<ContentItem> withResolvedSeedImages(QList<ContentItem> items) const;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentSeeds(
        QString token, QString type, QString mediaTypes, QString exclude, int size);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistSections(
        QString token, QString mediaTypes);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> trackSections(
        QString token, QString mediaTypes);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> channelSections(QString token);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistAlbums(ContentItem seed);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> trackRelatedItems(ContentItem seed, Json hint);
    [[nodiscard]] QCoro::Task<QList<Json>> trackHints(QList<ContentItem> seeds);
    [[nodiscard]] QCoro::Task<ChannelVideos> channelVideos(QString channelId);
    [[nodiscard]] const Provider *providerOf(const QString &source) const;

    Inputs m_in;
    Services m_services;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
