#pragma once

#include "core/device_connection.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class Clock;
class MusicRepository;
class OrviaFavoriteDioService;
class OrviaLibraryFolderDioService;
class OrviaLinkedSections;
class OrviaMemberDioService;
class OrviaPlaylistDioService;
class OrviaQueueDioService;
class OrviaRecentDioService;
class OrviaShareDioService;

// One page of a cloud home list with whether it is the last one.
struct OrviaHomePage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    bool isLast = true;

    friend bool operator==(const OrviaHomePage &, const OrviaHomePage &) = default;
};

// A playlist detail page: its tracks, the total when known and the playlist header item (only
// on the first page).
struct OrviaDetailPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    std::optional<ContentItem> header = {};
};

// A page of items with the cloud's total (none when it is past int's range).
[[nodiscard]] ContentPage orviaHomePageOf(QList<ContentItem> items, std::optional<qint64> total);

struct OrviaHomeServices
{
    OrviaFavoriteDioService &favorite;
    OrviaPlaylistDioService &playlist;
    OrviaRecentDioService &recent;
    OrviaMemberDioService &member;
    OrviaLibraryFolderDioService &folders;
    OrviaQueueDioService &queue;
    MusicRepository &music;
    Clock &clock;
};

// Its functions stay functions: the connection, the member (token and id), the saved filter, the
// root's sources, the service logins, the related rows and the count hints belong to different
// owners.
struct OrviaHomeInputs
{
    using DeviceGetter = std::function<DeviceConnection()>;
    using TextGetter = std::function<std::optional<QString>()>;
    // The saved genre filter of a screen ("orviaHome", "homeMyPlaylist"), as saved.
    using FilterGetter = std::function<QString(QString screen)>;
    // The content source of a service tag ("TIDAL", "MUSIC", …), or null.
    using RepositoryLookup = std::function<ContentRepository *(QString service)>;
    // Makes sure the streamer holds the login of a source before its tracks are queued.
    using SessionCheck = std::function<QCoro::Task<>(QString source, QString controlBase)>;
    // The related rows that close the home's second module set, for the media types.
    using RelatedModules = std::function<QCoro::Task<QList<ContentModule>>(QString mediaTypes)>;
    // The member's playlists with the track counts the app changed a moment ago and the cloud
    // may not report yet.
    using TrackCountHints = std::function<QList<ContentItem>(QList<ContentItem> playlists)>;

    DeviceGetter device;
    TextGetter memberToken;
    TextGetter memberId;
    FilterGetter filter = {};
    RepositoryLookup repositories = {};
    SessionCheck sessionCheck = {};
    RelatedModules related = {};
    BusyController *busy = nullptr;
    // Without it no share link is made.
    OrviaShareDioService *share = nullptr;
    TrackCountHints trackCountHints = {};
};

// What every part of the cloud home shares: what it was built with, the member token (read on
// every call), the cloud rows of all media and of music alone, the saved filter, and the
// content source of another service.
class OrviaHomeContext
{
public:
    OrviaHomeContext(OrviaHomeInputs inputs, OrviaHomeServices services);
    ~OrviaHomeContext();
    OrviaHomeContext(const OrviaHomeContext &) = delete;
    OrviaHomeContext &operator=(const OrviaHomeContext &) = delete;

    [[nodiscard]] const OrviaHomeInputs &in() const { return m_in; }
    [[nodiscard]] const OrviaHomeServices &services() const { return m_services; }
    // The member token; none without one or with an empty one.
    [[nodiscard]] std::optional<QString> token() const;
    // The rows of all media, or of music alone for the media types "MUSIC".
    [[nodiscard]] OrviaLinkedSections &sectionsFor(const QString &mediaTypes) const;
    [[nodiscard]] OrviaLinkedSections &allMedia() const { return *m_allMedia; }
    [[nodiscard]] OrviaLinkedSections &music() const { return *m_music; }
    // The home screen's saved filter, joined ("a, ,b" gives "a,b").
    [[nodiscard]] QString currentMediaTypesFilter() const;
    // The saved filter of another screen, joined.
    [[nodiscard]] QString screenFilter(const QString &screen) const;
    // The content source of an item's source when it is another service's, else null.
    [[nodiscard]] ContentRepository *foreignRepository(const QString &source) const;

private:
    OrviaHomeInputs m_in;
    OrviaHomeServices m_services;
    std::unique_ptr<OrviaLinkedSections> m_allMedia;
    std::unique_ptr<OrviaLinkedSections> m_music;
};

} // namespace orvia
