#pragma once

#include "core/device_connection.h"
#include "models/playback_state.h"
#include "orvia_one/features/now_playing/bloc/playing_artist_picker.h"
#include "orvia_one/features/now_playing/bloc/playing_bottom_actions.h"
#include "orvia_one/features/now_playing/bloc/playing_now_item.h"
#include "orvia_one/shared/content_actions/content_favorite_heart.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class ContentMoreSheet;
class ContentRepository;
class DialogService;
class EventController;
class FavoriteRatings;
class PlayerAwareGoRouter;
class PlayerBloc;
class PlayerUseCases;
class PlayingVideoSettingsDialogs;
class PlayingVideoVlcCubit;
class ShazamController;
class ToastBloc;
struct ContentDetailRouteArgs;

// The now-playing tab's controls that act: the links of the track information (artist, album),
// the desktop action row (action bar buttons, audio-track language, the playing track's
// favourite heart, radio favourite), the transport
// commands and the signal path dialog. It reads only the app-wide PlayerBloc; every command goes to
// PlayerBloc, the song-recognition controller, the player use case or the router. One per tab: work
// still waiting when the tab goes is dropped.
class PlayingTabController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the player screen")

    Q_PROPERTY(bool artistLinked READ isArtistLinked NOTIFY changed)
    Q_PROPERTY(bool albumLinked READ isAlbumLinked NOTIFY changed)
    Q_PROPERTY(bool hideAlbum READ hidesAlbum NOTIFY changed)
    Q_PROPERTY(bool inout READ isInout NOTIFY changed)
    // The action bar has buttons; without a connected streamer it is empty, and so are the
    // trailing controls the tab puts after them.
    Q_PROPERTY(bool barShown READ isBarShown NOTIFY changed)
    Q_PROPERTY(bool audioBadgeShown READ isAudioBadgeShown NOTIFY changed)
    Q_PROPERTY(bool radioFavoriteShown READ isRadioFavoriteShown NOTIFY changed)
    Q_PROPERTY(bool audioTrackShown READ isAudioTrackShown NOTIFY changed)
    Q_PROPERTY(bool favorite READ isFavorite NOTIFY changed)
    Q_PROPERTY(bool searching READ isSearching NOTIFY changed)
    // A tap on the artwork opens it full screen (not for an input, nor without artwork).
    Q_PROPERTY(bool coverTappable READ isCoverTappable NOTIFY changed)
    Q_PROPERTY(QString artUrl READ artUrl NOTIFY changed)
    // The streamer shows a song it recognised on a radio station: its search and close
    // buttons lie over the artwork.
    Q_PROPERTY(bool recognitionShown READ isRecognitionShown NOTIFY changed)
    // A local video plays through the streamer's VLC player.
    Q_PROPERTY(bool vlcMarkShown READ isVlcMarkShown NOTIFY changed)
    // The more button opens the playing track's action sheet: not for an input, the casting
    // targets, the CD and the other play types without a sheet, nor without a sheet to open.
    Q_PROPERTY(bool moreShown READ isMoreShown NOTIFY changed)
    // What plays, for the related page's card (its own signal: the rest of the tab shows
    // neither the title nor the artist); and whether the play type has a related page.
    Q_PROPERTY(orvia::PlayingNowItem nowItem READ nowItem NOTIFY nowItemChanged)
    Q_PROPERTY(bool relatedSupported READ isRelatedSupported NOTIFY changed)
    // The favourite heart of the playing track; null when the play type has none (inputs,
    // radio, casting targets, CD …) or without the member's ratings.
    Q_PROPERTY(orvia::ContentFavoritePlayerHeart *heart READ heart NOTIFY heartChanged)
    Q_PROPERTY(orvia::PlayingActionListModel *actions READ actions CONSTANT)
    // Asks which artist to open when the playing track has several.
    Q_PROPERTY(orvia::PlayingArtistPicker *artistPicker READ artistPicker CONSTANT)

public:
    // Where the album's and artist's detail pages open and where the video service's channel
    // page opens; the default pushes through the router (which leaves the player first).
    using OpenDetail = std::function<void(const ContentDetailRouteArgs &args)>;
    using OpenChannel = std::function<void(const QString &channelId)>;
    // Where a recognised song is searched for: the global search on its video-service tab.
    using OpenSearch = std::function<void(const QString &query)>;
    // Artist names by id (id → name) for artists the streamer reported without one.
    using ArtistNames = std::function<QCoro::Task<QHash<QString, QString>>(QStringList ids)>;

    struct Inputs
    {
        // Required; must outlive the controller.
        PlayerBloc &player;
        // The rest may be null: the controls that need them then do nothing.
        PlayerUseCases *interceptor = nullptr;
        ShazamController *shazam = nullptr;
        DialogService *dialogs = nullptr;
        PlayerAwareGoRouter *router = nullptr;
        // Where a song search that found nothing is told ("toast_no_album").
        ToastBloc *toasts = nullptr;
        // The connected streamer, read when the bar is built and the dialog opens.
        std::function<DeviceConnection()> connection = {};
        OpenDetail openDetail = {};
        OpenChannel openChannel = {};
        OpenSearch openSearch = {};
        // Where missing artist names are looked up: the streamer's media library for its
        // music and videos, the catalogue for Apple Music. Unset: the names stay as reported.
        ArtistNames libraryArtistNames = {};
        ArtistNames appleMusicArtistNames = {};
        // Reloads the amplifier's state; run once as the tab starts. Absent: nothing.
        std::function<void()> reloadAmp = {};
        // Tells Kugou that the play information of its track was opened; run once as the tab
        // starts, and only while Kugou plays. Absent: nothing.
        std::function<void()> reportKugouPlayInfo = {};
        // What the favourite heart needs: the member's star ratings, the app's event bus and
        // clock. Without any of the three there is no heart.
        FavoriteRatings *ratings = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        // The content source of a source's content provider (by the upper-case source),
        // told of favourites the source keeps itself. Unset or null: the cloud alone.
        std::function<ContentRepository *(const QString &source)> contentSourceFor = {};
        // The streamer's favourite toggle of the playing track; unset: the player use case's.
        ContentFavoritePlayerHeart::StreamerToggle toggleFavorite = {};
        // The item action sheet the more button opens; null: no more button.
        ContentMoreSheet *moreSheet = nullptr;
    };

    // Starting, it asks the player for the audio languages of a playing video.
    explicit PlayingTabController(Inputs inputs, QObject *parent = nullptr);
    ~PlayingTabController() override;

    // The screen's VLC state and its two VLC dialogs; either may be null.
    Q_INVOKABLE void setVideo(
        orvia::PlayingVideoVlcCubit *vlc, orvia::PlayingVideoSettingsDialogs *dialogs);

    [[nodiscard]] bool isArtistLinked() const;
    [[nodiscard]] bool isAlbumLinked() const;
    [[nodiscard]] bool hidesAlbum() const;
    [[nodiscard]] bool isInout() const;
    [[nodiscard]] bool isBarShown() const { return m_actions.count() > 0; }
    [[nodiscard]] bool isAudioBadgeShown() const;
    [[nodiscard]] bool isRadioFavoriteShown() const;
    [[nodiscard]] bool isAudioTrackShown() const;
    [[nodiscard]] bool isFavorite() const;
    [[nodiscard]] bool isSearching() const;
    [[nodiscard]] bool isCoverTappable() const;
    [[nodiscard]] QString artUrl() const;
    [[nodiscard]] bool isRecognitionShown() const;
    [[nodiscard]] bool isVlcMarkShown() const;
    [[nodiscard]] bool isMoreShown() const;
    [[nodiscard]] const PlayingNowItem &nowItem() const { return m_nowItem; }
    [[nodiscard]] bool isRelatedSupported() const;
    [[nodiscard]] ContentFavoritePlayerHeart *heart() const { return m_heart.get(); }
    [[nodiscard]] PlayingActionListModel *actions() { return &m_actions; }
    [[nodiscard]] PlayingArtistPicker *artistPicker() { return &m_artistPicker; }

    // The largest artwork side in a window of that size: 70 % of its height from 1000 pixels
    // of height on, else half, never more than 80 % of its width.
    [[nodiscard]] static double coverMaxSide(double windowWidth, double windowHeight);
    // The artwork side in the desktop form's free area (`width` × `height`, the action row
    // takes 50 pixels of it unless an input plays); 0 when it would be below 48 pixels.
    Q_INVOKABLE [[nodiscard]] double coverSide(
        double width, double height, double windowWidth, double windowHeight) const;

    // The artist line: opens the artist (a choice first when there are several).
    Q_INVOKABLE void tapArtist();
    // The album line: opens the album.
    void tapAlbum();
    // The more button, tapped at `globalPosition`: the playing track's action sheet, whose
    // "go to album" and "go to artist" are the tab's own album and artist links.
    Q_INVOKABLE void tapMore(QPointF globalPosition);
    QCoro::Task<> openMoreSheet(PlaybackState playback, QPointF globalPosition);
    // A button of the action bar, by its kind name.
    Q_INVOKABLE void tapAction(const QString &kind);
    // A transport or favourite command ("favorite", "shuffle", "prev", "toggle", "next",
    // "repeat", "hdmi"); a running song search or a shown result is cancelled first.
    Q_INVOKABLE void transport(const QString &command);
    // Picks the audio language of the playing video.
    Q_INVOKABLE void tapAudioTrack();
    // The recognised song's search button: the title, after the stream title when the station
    // reports one, searched on the video service.
    Q_INVOKABLE void searchRecognised();
    // The recognised song's close button.
    Q_INVOKABLE void closeRecognition();

    // What the search button searches for: the stream title, a space and the title; the
    // title alone without a stream title.
    [[nodiscard]] static QString recognitionSearchQuery(const PlaybackState &playback);

    // Asks the streamer for its signal path and shows it; when the streamer fails or answers
    // with no path, the "load_failed" toast instead. Ends when the dialog has closed.
    QCoro::Task<> openSignalPath();
    QCoro::Task<> pickAudioTrack();
    QCoro::Task<> openArtist(PlaybackState playback);
    // `choices` with the empty names filled in where the play type has a place to look them
    // up (the media library for "MUSIC" and "VIDEO", the catalogue for "APPLE_MUSIC", where an
    // unknown one takes the playback's artist text); unchanged when every name is there, for
    // other play types, and when the lookup fails or answers nothing.
    QCoro::Task<QList<PlaybackArtist>> resolveArtistDisplayNames(
        PlaybackState playback, QList<PlaybackArtist> choices);

Q_SIGNALS:
    void changed();
    void nowItemChanged();
    void heartChanged();

private:
    Q_DISABLE_COPY_MOVE(PlayingTabController)

    // Every value the tab reads through changed(): a new play state that leaves them all as
    // they were (a position tick) raises nothing.
    struct Shown
    {
        bool artistLinked = false;
        bool albumLinked = false;
        bool hideAlbum = false;
        bool inout = false;
        bool barShown = false;
        bool audioBadgeShown = false;
        bool radioFavoriteShown = false;
        bool audioTrackShown = false;
        bool favorite = false;
        bool searching = false;
        bool coverTappable = false;
        QString artUrl;
        bool recognitionShown = false;
        bool vlcMarkShown = false;
        bool moreShown = false;
        bool relatedSupported = false;

        friend bool operator==(const Shown &, const Shown &) = default;
    };

    [[nodiscard]] const PlaybackState &playback() const;
    [[nodiscard]] Shown shown() const;
    void refresh();
    void updateHeart();

    Inputs m_inputs;
    PlayingActionListModel m_actions;
    PlayingNowItem m_nowItem;
    PlayingArtistPicker m_artistPicker;
    QPointer<PlayingVideoVlcCubit> m_vlc;
    QPointer<PlayingVideoSettingsDialogs> m_videoDialogs;
    std::unique_ptr<ContentFavoritePlayerHeart> m_heart;
    // What changed() last told; none before the first refresh.
    std::optional<Shown> m_shown;
};

} // namespace orvia
