#pragma once

#include "core/lifetime.h"
#include "models/content_item.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_support.h"
#include "usecases/playlist/service_playlist_track_removal.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class ContentRepository;
class DialogService;
class EventController;
class FavoriteRatings;
class PlaylistAddUseCases;
class PlaylistDeleteChoice;
class PlaylistScreenOpener;
class PlaylistServiceSync;
class ServiceLoginGuard;
class ServicePlaylistTrackDeleter;
class ToastBloc;

// The item action sheet's actions carried out outside the sheet: adding to and deleting from
// playlists, editing and deleting playlists, removing a favourite, the radios and the
// information pages. Each runs once per tap, says how it ended in a toast, and stops quietly
// when the screen it was opened on went away.
class ContentMoreHandlers
{
public:
    // Every member may be null or empty: the actions that need it then fail (with their
    // failure toast) or do nothing. All must outlive the handlers.
    struct Inputs
    {
        ContentSources sources = {};
        const ContentNavigator *navigator = nullptr;
        PlaylistAddUseCases *playlists = nullptr;
        PlaylistScreenOpener *playlistScreens = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        EventController *events = nullptr;
        ServiceLoginGuard *loginGuard = nullptr;
        FavoriteRatings *ratings = nullptr;
        // The removals of a track from the member's Tidal, Qobuz and Bugs playlists, and the
        // sessions they are called with.
        ServicePlaylistTrackRemoval trackRemoval = {};
        ServiceSessions *sessions = nullptr;
        // The member's service playlists deleted and Qobuz purchases downloaded through the
        // services' sources.
        ServiceSourceActions *serviceActions = nullptr;
        // The linked service copies of cloud playlists.
        PlaylistServiceSync *mirrors = nullptr;
        // The information, credits, music-video, lyrics and feed compose pages, and the
        // channel check. None: those pages do not open, and a channel opens unchecked.
        MoreSheetPages *pages = nullptr;
        // The tag editor and the edit's save.
        MetaInfoEditing *metaInfo = nullptr;
        // The busy overlay shown while an edit is sent; none: sent without it.
        BusyController *busy = nullptr;
    };

    explicit ContentMoreHandlers(Inputs inputs);
    ~ContentMoreHandlers();
    ContentMoreHandlers(const ContentMoreHandlers &) = delete;
    ContentMoreHandlers &operator=(const ContentMoreHandlers &) = delete;

    // The sheet's handler table over these handlers (which must outlive it).
    [[nodiscard]] QHash<MoreAction, MoreSheetHandler> table();

    QCoro::Task<> addPlaylist(MoreSheetOpening opening);
    QCoro::Task<> goRadio(MoreSheetOpening opening, QString kind);
    QCoro::Task<> editPlaylist(MoreSheetOpening opening);
    QCoro::Task<> deletePlaylist(MoreSheetOpening opening);
    QCoro::Task<> deleteTrack(MoreSheetOpening opening);
    QCoro::Task<> removeFavorite(MoreSheetOpening opening);
    QCoro::Task<> fileInfo(MoreSheetOpening opening);
    QCoro::Task<> lyrics(MoreSheetOpening opening);
    // Only for the Qobuz source's items.
    QCoro::Task<> trackDetails(MoreSheetOpening opening);
    QCoro::Task<> bugsMvs(MoreSheetOpening opening);
    // Only for the Qobuz source's items; silent on every failure.
    QCoro::Task<> download(MoreSheetOpening opening);
    QCoro::Task<> metaInfo(MoreSheetOpening opening);
    // Only for Qobuz items with a label.
    QCoro::Task<> seeLabel(MoreSheetOpening opening);
    QCoro::Task<> postToFeed(MoreSheetOpening opening);
    QCoro::Task<> subscribeInfo(MoreSheetOpening opening);

    // The Qobuz label id of an item: raw "label" "id", else raw "album" "label" "id".
    [[nodiscard]] static std::optional<QString> qobuzLabelId(const ContentItem &item);

    // The tracks behind an item for a playlist or a post: the pages of its detail list (100
    // at a time, each id once), else for an artist its first section with tracks, else the
    // item itself. Never empty.
    [[nodiscard]] static QCoro::Task<QList<ContentItem>> resolvePlaylistTracks(
        ContentRepository &interceptor, ContentItem item);
    // An artist's tracks of Tidal, Bugs and Apple Music are cut to their first 5.
    [[nodiscard]] static QList<ContentItem> limitArtistPlaylistTracks(
        const ContentItem &item, QList<ContentItem> tracks);
    // The source tag a playlist or post gets: the item's raw "source", else the provider's id,
    // upper-cased; the video tags folded into their services' when `fold`.
    [[nodiscard]] static QString playlistSourceTag(
        const ContentItem &item, const QString &providerId, bool fold);
    // The item as its radio of `kind` ("artist", "album", "track") on `source`.
    [[nodiscard]] static ContentItem radioItem(
        const ContentItem &item, const QString &kind, const QString &source);
    // The radio kind of goRadio for an item's kind.
    [[nodiscard]] static QString radioKindFor(const ContentItem &item);

    // A service playlist as its service knows it: a text id (Tidal, Qobuz) or a number (Bugs).
    struct ServiceTrackPlaylist
    {
        QString id = {};
        std::optional<qint64> number = {};
    };

private:
    QCoro::Task<bool> confirmDelete(PlaylistDeleteChoice &choice);
    QCoro::Task<bool> confirm(QString title, QString message);
    void toast(const QString &key) const;

    Inputs m_in;
    std::unique_ptr<ServicePlaylistTrackDeleter> m_trackDeleter;
    // A handler still out when the object goes ends with OwnerGone at its next step.
    Lifetime m_lifetime;
};

} // namespace orvia
