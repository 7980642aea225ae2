#pragma once

// The app's side of the item sheet's handlers: the service sessions, the pages, the tag editor
// and the streaming sources' requests they ask for.

#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_support.h"

#include <QPointer>

#include <functional>

namespace orvia {

class AppDependencies;
class AppWindowHost;
class AuthBloc;
class BugsAuthBloc;
class BusyController;
class FeedComposeScreens;
class MediaLibraryScreens;
class MusicSource;
class OrviaSyncUseCases;
class PlayerBloc;
class PlayerAwareGoRouter;
class QobuzAuthBloc;
class QobuzSource;
class TidalAuthBloc;
class ToastBloc;
class TubeSource;
class VideoSource;
struct DeviceConnection;
struct MoreSheetParts;
struct MoreSheetWiring;

// Answers the item sheet and its handlers from the root's objects: the accounts the sheet reads
// from the member's, Tidal's and Qobuz's sign-ins and the connected streamer, the playback from
// the player (each read only while its state holder lives), the share links' clipboard from the
// application's, the sessions from the Tidal,
// Qobuz and Bugs sign-ins (each read only while its state holder lives) and the connected
// streamer, the sync mode from the cloud's sync use case, the pages from the sheet's own parts,
// the router and the feed compose screens, the channel check from the video service, the tag
// editor from the media library's screens and its saves from the music and video sources, and
// the playlist deletions and Qobuz downloads from the streaming sources. Made with the sheet's
// parts, which hold it until after the sheet and the handlers.
class AppMoreSheetSupport final : public MoreSheetReadings,
                                  public TextClipboard,
                                  public ServiceSessions,
                                  public MoreSheetPages,
                                  public MetaInfoEditing,
                                  public ServiceSourceActions
{
public:
    // `parts` must outlive this object; its Bugs video dialog is read when one opens, as it is
    // made after the handlers.
    AppMoreSheetSupport(const MoreSheetWiring &wiring, const MoreSheetParts &parts);
    ~AppMoreSheetSupport() override;
    AppMoreSheetSupport(const AppMoreSheetSupport &) = delete;
    AppMoreSheetSupport &operator=(const AppMoreSheetSupport &) = delete;

    [[nodiscard]] MoreSheetAccounts accounts() const override;
    [[nodiscard]] std::optional<PlaybackState> playback() const override;

    bool copyText(const QString &text) override;

    [[nodiscard]] std::optional<TidalUser> tidalUser() const override;
    [[nodiscard]] std::optional<QString> qobuzToken() const override;
    [[nodiscard]] std::optional<QString> bugsToken() const override;
    [[nodiscard]] QString bugsDeviceId() const override;
    QCoro::Task<bool> syncMode() override;

    QCoro::Task<> openFileInfo(NavigationContext context, ContentItem item) override;
    QCoro::Task<> openTrackDetails(NavigationContext context, ContentItem item,
        std::optional<QList<ContentItem>> siblings) override;
    QCoro::Task<> openBugsMvs(NavigationContext context, ContentItem item) override;
    void openLyrics(NavigationContext context) override;
    QCoro::Task<> openFeedCompose(
        NavigationContext context, bool hasTracks, ContentItem item, QString source) override;
    QCoro::Task<bool> channelAvailable(QString channelId) override;

    QCoro::Task<std::optional<music_meta_info::MetaInfoEdit>> openMetaInfo(
        NavigationContext context, ContentItem item) override;
    QCoro::Task<bool> saveMusicMeta(ContentItem item, music_meta_info::MetaInfoEdit edit) override;
    QCoro::Task<bool> saveVideoMeta(ContentItem item, music_meta_info::MetaInfoEdit edit) override;
    void evictAlbumArt(const QString &url) override;

    QCoro::Task<bool> deleteServicePlaylist(
        ContentProviderKind kind, ContentItem playlist) override;
    QCoro::Task<> downloadQobuz(ContentItem album, QList<ContentItem> tracks) override;
    [[nodiscard]] std::optional<ContentItem> qobuzAlbumOf(const Json &album) const override;

private:
    AppDependencies *m_root;
    const MoreSheetParts &m_parts;
    QPointer<AuthBloc> m_auth;
    QPointer<PlayerBloc> m_player;
    QPointer<TidalAuthBloc> m_tidalAuth;
    QPointer<QobuzAuthBloc> m_qobuzAuth;
    QPointer<BugsAuthBloc> m_bugsAuth;
    std::function<DeviceConnection()> m_connection;
    OrviaSyncUseCases *m_sync;
    QPointer<PlayerAwareGoRouter> m_router;
    QPointer<FeedComposeScreens> m_feedCompose;
    TubeSource *m_tube;
    BusyController *m_busy;
    QPointer<ToastBloc> m_toasts;
    // The library's tag editor, made after the sheet; null until then.
    std::function<MediaLibraryScreens *()> m_mediaLibraryScreens;
    MusicSource *m_music;
    VideoSource *m_video;
    QobuzSource *m_qobuz;
    // The root's, which outlives the sheet; null: covers are kept.
    AppWindowHost *m_window;
};

} // namespace orvia
