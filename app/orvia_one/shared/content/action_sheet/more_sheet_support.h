#pragma once

// What the item sheet's handlers ask of the app around them, one interface per concern: the
// member's streaming-service sessions (`ServiceSessions`, beside the playlist use cases that also
// read them), the pages the sheet opens, the tag editor and its save,
// and the streaming sources' own playlist and download requests. The composition root
// implements all four.

#include "core/json.h"
#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_provider.h"
#include "sources/music/music_meta_info.h"
#include "usecases/playlist/service_sessions.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The pages the sheet's rows open, each ending when it closed, and the channel check before
// the video service's channel page.
class MoreSheetPages
{
public:
    virtual ~MoreSheetPages() = default;

    // The file information page of a library item.
    virtual QCoro::Task<> openFileInfo(NavigationContext context, ContentItem item) = 0;
    // The credits page of a Qobuz track or album.
    virtual QCoro::Task<> openTrackDetails(
        NavigationContext context, ContentItem item, std::optional<QList<ContentItem>> siblings)
        = 0;
    // The music-video dialog of a Bugs track.
    virtual QCoro::Task<> openBugsMvs(NavigationContext context, ContentItem item) = 0;
    // Shows the player's lyrics tab.
    virtual void openLyrics(NavigationContext context) = 0;
    // The feed compose screen for `item`; `hasTracks` says whether a post may be made of it.
    virtual QCoro::Task<> openFeedCompose(
        NavigationContext context, bool hasTracks, ContentItem item, QString source)
        = 0;
    // Whether the video service's channel can be shown (saying why not itself).
    virtual QCoro::Task<bool> channelAvailable(QString channelId) = 0;

protected:
    MoreSheetPages() = default;
};

// The tag editor of a library item, the edit's save to the streamer's libraries, and the
// picture caches a new cover replaces.
class MetaInfoEditing
{
public:
    virtual ~MetaInfoEditing() = default;

    // Opens the tag editor; ends with the edit, none when left unsaved.
    virtual QCoro::Task<std::optional<music_meta_info::MetaInfoEdit>> openMetaInfo(
        NavigationContext context, ContentItem item)
        = 0;
    // Sends an edit to the streamer's music or video library; true when it took it.
    virtual QCoro::Task<bool> saveMusicMeta(ContentItem item, music_meta_info::MetaInfoEdit edit)
        = 0;
    virtual QCoro::Task<bool> saveVideoMeta(ContentItem item, music_meta_info::MetaInfoEdit edit)
        = 0;
    // Drops a cover from the picture caches.
    virtual void evictAlbumArt(const QString &url) = 0;

protected:
    MetaInfoEditing() = default;
};

// What the streaming services' sources carry out for the sheet: deleting the member's own
// playlist there, and sending purchased Qobuz music to the streamer's download queue.
class ServiceSourceActions
{
public:
    virtual ~ServiceSourceActions() = default;

    // Deletes the member's own playlist of a streaming service through that service's
    // source; false when the source has no such deletion.
    virtual QCoro::Task<bool> deleteServicePlaylist(ContentProviderKind kind, ContentItem playlist)
        = 0;
    // Sends purchased Qobuz music (`tracks` of `album`) to the streamer's download queue.
    virtual QCoro::Task<> downloadQobuz(ContentItem album, QList<ContentItem> tracks) = 0;
    // The Qobuz album record of a track's raw "album" map; none when it gives none.
    [[nodiscard]] virtual std::optional<ContentItem> qobuzAlbumOf(const Json &album) const = 0;

protected:
    ServiceSourceActions() = default;
};

} // namespace orvia
