#pragma once

#include "core/device_connection.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "sources/cloud/orvia_recent_paths.h"
#include "sources/read_tally.h"

#include <QCoroTask>

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class MusicRepository;
class OrviaMemberDioService;
class OrviaPlaylistDioService;
class OrviaRecentDioService;

// One page of a recently played list: its rows, the list's total when the cloud gives one, and
// whether it is the last page.
struct OrviaRecentPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    bool isLast = true;

    friend bool operator==(const OrviaRecentPage &, const OrviaRecentPage &) = default;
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

struct OrviaLinkedSectionsServices
{
    OrviaRecentDioService &recent;
    OrviaPlaylistDioService &playlist;
    OrviaMemberDioService &member;
    // The streamer's music database, for pictures of the member's own tracks.
    MusicRepository &music;
    // Today's month for the listening history.
    Clock &clock;
};

// What every part of the linked sections shares: what the owner configured them with, the
// member token and the streamer (read anew on every call), the one lifetime their calls check,
// and the pictures of the cloud rows.
class OrviaLinkedContext
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    using TokenGetter = std::function<std::optional<QString>()>;

    OrviaLinkedContext(DeviceGetter device, QString mediaTypes, QString titleKey,
        TokenGetter memberToken, QString sourceTag, OrviaLinkedSectionsServices services,
        OrviaLinkedSectionsOptions options);

    [[nodiscard]] const QString &mediaTypes() const { return m_mediaTypes; }
    [[nodiscard]] const QString &titleKey() const { return m_titleKey; }
    [[nodiscard]] const QString &sourceTag() const { return m_sourceTag; }
    [[nodiscard]] const OrviaLinkedSectionsOptions &options() const { return m_options; }
    [[nodiscard]] OrviaRecentDioService &recent() const { return m_services.recent; }
    [[nodiscard]] OrviaPlaylistDioService &playlist() const { return m_services.playlist; }
    [[nodiscard]] OrviaMemberDioService &member() const { return m_services.member; }
    [[nodiscard]] Clock &clock() const { return m_services.clock; }
    // The member token; empty without one.
    [[nodiscard]] QString token() const;
    // A call still out when the owner goes ends with OwnerGone at its next step.
    [[nodiscard]] Lifetime::Guard guard() const { return m_lifetime.guard(); }

    // The cloud's image fields rewritten to URLs the app can load (no request).
    [[nodiscard]] QList<ContentItem> withResolvedImages(QList<ContentItem> items) const;
    // withResolvedImages, then the pictures of the streamer's own tracks from its library.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> resolveTrackImages(QList<ContentItem> items);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> enrichMusicImagesFromDevice(
        QList<ContentItem> items);

private:
    DeviceGetter m_device;
    QString m_mediaTypes;
    QString m_titleKey;
    TokenGetter m_memberToken;
    QString m_sourceTag;
    OrviaLinkedSectionsServices m_services;
    OrviaLinkedSectionsOptions m_options;
    Lifetime m_lifetime;
};

// Readers that several parts of the linked sections share. Pure.
namespace linked_reads {

// Notes an answer or the failure being handled in `reads`, when there is one.
void noteAnswered(const SharedReadTally &reads);
void noteFailed(const SharedReadTally &reads);

// The page number of `offset`; 0 for a page size below 1.
[[nodiscard]] int pageOf(int offset, int pageSize);
[[nodiscard]] std::optional<int> totalOf(const Json &reply);
// A recent request of a track list that leaves the video service out sends even one media
// type as a list.
[[nodiscard]] RecentMediaQuery recentApiQuery(
    const QString &exclude, const QString &mediaTypes, const QString &kind);
[[nodiscard]] ContentModule sectionTitled(const QString &title);
// The videos of a recent-track reply of the video service.
[[nodiscard]] QList<ContentItem> videoItemsOf(const Json &reply);

} // namespace linked_reads

} // namespace orvia
