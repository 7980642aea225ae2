/*
 * Runs the player tab around one refresh(): changes of the player state, the recognition and the
 * video cubit lead there, and it works out the buttons, the heart, the track item and a snapshot
 * of the getters anew. Taps go the other way, into PlayerBloc, the use cases, the dialogs or the
 * navigation callbacks, which the constructor fills with router defaults when none were given.
 * Longer actions are coroutines started with detach. They work on a copy of the playback or read
 * it after the wait, and test a QPointer to the controller before they touch its members again.
 */
#include "orvia_one/features/now_playing/bloc/playing_tab_controller.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_signal_path.h"
#include "orvia_one/features/now_playing/bloc/playing_track_identity.h"
#include "orvia_one/features/now_playing/bloc/playing_video_settings_dialogs.h"
#include "orvia_one/features/now_playing/bloc/playing_video_vlc_cubit.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/player_use_cases.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Taken off the cover's height by coverSide, except for an inout source.
constexpr double ActionRowHeight = 50;

using QmlTaskCommand = QCoro::QmlTask (PlayerBloc::*)();
// Where less room than this is left, coverSide answers 0 instead of a tiny cover.
constexpr double SmallestCover = 48;

// The content-detail page of the branch in view (home before the shell showed one), with the
// item and its source.
void pushDetail(PlayerAwareGoRouter *router, const ContentDetailRouteArgs &args)
{
    // A null router makes the tap do nothing; the constructor's default callbacks rely on this
    // check.
    if (!router)
        return;
    QString branch = shellBranchRootPath(router->shownBranchIndex());
    if (branch.isEmpty())
        branch = shellBranchRootPath(ShellBranchIndex::Home);
    const QString location = branch + u"/content_detail"_s;
    const QVariantMap extra{
        {u"item"_s, QVariant::fromValue(args.item)}, {u"source"_s, args.source}};
    detach(router->push(location, extra), u"player.openDetail"_s);
}

void pushChannel(PlayerAwareGoRouter *router, const QString &channelId)
{
    if (router)
        detach(router->push(u"/orvia_tube/channel"_s, channelId), u"player.openChannel"_s);
}

// The global search on its video-service tab; the router closes the player first.
void pushSearch(PlayerAwareGoRouter *router, const QString &query)
{
    if (router) {
        detach(router->push(u"/global_search"_s, searchRouteExtra(query, u"ziruzIruz"_s)),
            u"player.recognitionSearch"_s);
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlayingTabController::PlayingTabController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    // Kept in a local so that the default callbacks capture the router and not the controller. The
    // router has to live as long as they can be called.
    PlayerAwareGoRouter *router = m_inputs.router;
    if (!m_inputs.openDetail)
        m_inputs.openDetail
            = [router](const ContentDetailRouteArgs &args) { pushDetail(router, args); };
    if (!m_inputs.openChannel)
        m_inputs.openChannel = [router](const QString &id) { pushChannel(router, id); };
    if (!m_inputs.openSearch)
        m_inputs.openSearch = [router](const QString &query) { pushSearch(router, query); };
    // Without an interceptor toggleFavorite stays empty, and updateHeart hands it to the heart
    // like that.
    if (!m_inputs.toggleFavorite && m_inputs.interceptor) {
        PlayerUseCases *player = m_inputs.interceptor;
        m_inputs.toggleFavorite = [player] { return player->toggleRadioFavorite(); };
    }
    // Connected before the event below is added, so a state change it causes reaches refresh().
    connect(&m_inputs.player, &PlayerBloc::stateChanged, this, &PlayingTabController::refresh);
    if (m_inputs.shazam) {
        connect(m_inputs.shazam, &ShazamController::changed, this, &PlayingTabController::refresh);
        if (ToastBloc *toasts = m_inputs.toasts) {
            connect(m_inputs.shazam, &ShazamController::timedOut, this,
                [toasts] { toasts->showKey(u"toast_no_album"_s); });
        }
    }
    m_inputs.player.add(PlayerTubeAudioCheckEvent{});
    if (m_inputs.reloadAmp)
        m_inputs.reloadAmp();
    // Reported at most once per controller, for the play type found at construction, whatever its
    // letter case.
    if (m_inputs.reportKugouPlayInfo
        && m_inputs.player.state().playback.playType.toUpper() == "KUGOU"_L1)
        m_inputs.reportKugouPlayInfo();
    // Fills the buttons, the heart and the snapshot from the state already there; otherwise they
    // would wait for the first change.
    refresh();
}

PlayingTabController::~PlayingTabController() = default;

void PlayingTabController::setVideo(PlayingVideoVlcCubit *vlc, PlayingVideoSettingsDialogs *dialogs)
{
    // Without this the former cubit would go on calling refresh(). Passing null takes the video
    // away.
    if (m_vlc)
        disconnect(m_vlc, nullptr, this, nullptr);
    m_vlc = vlc;
    m_videoDialogs = dialogs;
    if (vlc)
        connect(vlc, &PlayingVideoVlcCubit::stateChanged, this, &PlayingTabController::refresh);
    // The new cubit's present state has to count at once: isVlc() feeds the buttons and the VLC
    // mark.
    refresh();
}

const PlaybackState &PlayingTabController::playback() const
{
    return m_inputs.player.state().playback;
}

void PlayingTabController::refresh()
{
    // A missing connection callback counts as not connected.
    const bool connected = m_inputs.connection && m_inputs.connection().isConnected();
    const bool vlc = m_vlc && m_vlc->isVlc();
    const bool recognition = m_inputs.shazam && m_inputs.shazam->isShazamActive();
    m_actions.setButtons(playingBottomActions(playback(), connected, vlc, recognition));
    // Has to run before shown(): isRadioFavoriteShown() looks at m_heart, and a snapshot taken
    // earlier would still follow the former heart.
    updateHeart();
    if (PlayingNowItem item = PlayingNowItem::of(playback()); item != m_nowItem) {
        // Stored before the signal goes out, so a slot that reads the item back gets the new one.
        m_nowItem = std::move(item);
        Q_EMIT nowItemChanged();
    }
    // One signal serves all the snapshot's values. A state change that alters none of them ends
    // here, without making QML read the getters again.
    Shown now = shown();
    if (m_shown == now)
        return;
    m_shown = std::move(now);
    Q_EMIT changed();
}

// A value that QML reads on changed() has to be listed here: one left out would change unannounced
// unless another value changed with it.
PlayingTabController::Shown PlayingTabController::shown() const
{
    return {.artistLinked = isArtistLinked(),
        .albumLinked = isAlbumLinked(),
        .hideAlbum = hidesAlbum(),
        .inout = isInout(),
        .barShown = isBarShown(),
        .audioBadgeShown = isAudioBadgeShown(),
        .radioFavoriteShown = isRadioFavoriteShown(),
        .audioTrackShown = isAudioTrackShown(),
        .favorite = isFavorite(),
        .searching = isSearching(),
        .coverTappable = isCoverTappable(),
        .artUrl = artUrl(),
        .recognitionShown = isRecognitionShown(),
        .vlcMarkShown = isVlcMarkShown(),
        .moreShown = isMoreShown(),
        .relatedSupported = isRelatedSupported()};
}

// The heart stays one object while the track's heart is shown, so that its star, its tap gate
// and its running write follow the track from one play state to the next.
void PlayingTabController::updateHeart()
{
    const PlaybackState &now = playback();
    FavoriteHeartChoice choice = FavoriteHeartChoice::None;
    ContentItem item;
    QString mediaType;
    ContentRepository *interceptor = nullptr;
    // Inout and Libre sources and play types without a heart leave the choice at None, which takes
    // the heart down below.
    if (!now.isInout() && !now.isLibre() && playingSupportsHeart(now.playType)) {
        item = playing_identity::currentTrackItem(now);
        const QString source = playing_identity::providerSourceForPlayType(now.playType);
        // The media type is renamed for this one source, while contentSourceFor still gets the
        // source as it was.
        mediaType = source == "ZIRUZIRUZ"_L1 ? u"YOUTUBE"_s : source;
        if (m_inputs.contentSourceFor)
            interceptor = m_inputs.contentSourceFor(source);
        choice = contentFavoriteHeartFor(m_inputs.ratings, item, true);
    }
    // Missing events or clock count like any choice but Player: no heart. On a radio the plain
    // favourite button then takes its place, through isRadioFavoriteShown().
    if (choice != FavoriteHeartChoice::Player || !m_inputs.events || !m_inputs.clock) {
        // The move empties m_heart before the signal, so a slot that reads the heart back finds
        // none, while the object itself lives to the end of the block.
        if (m_heart) {
            // QML lets go of the heart before it goes.
            const std::unique_ptr<ContentFavoritePlayerHeart> gone = std::move(m_heart);
            Q_EMIT heartChanged();
        }
        return;
    }
    if (m_heart) {
        // The same object takes the new track, so QML's pointer stays as it is and heartChanged is
        // not needed.
        m_heart->configure(std::move(item), std::move(mediaType), interceptor, now);
        return;
    }
    m_heart = std::make_unique<ContentFavoritePlayerHeart>(
        FavoriteHeartControl::Services{
            .ratings = *m_inputs.ratings, .events = *m_inputs.events, .toasts = m_inputs.toasts},
        *m_inputs.clock, m_inputs.toggleFavorite, std::move(item), std::move(mediaType),
        interceptor, now);
    Q_EMIT heartChanged();
}

bool PlayingTabController::isArtistLinked() const
{
    return playing_identity::artistRoute(playback()).has_value();
}

bool PlayingTabController::isAlbumLinked() const
{
    return playing_identity::albumRoute(playback()).has_value();
}

bool PlayingTabController::hidesAlbum() const
{
    return isZiruzIruzPlayType(playback().playType);
}

bool PlayingTabController::isInout() const
{
    return playback().isInout();
}

bool PlayingTabController::isAudioBadgeShown() const
{
    return playback().hasTrack() && !playback().isInout();
}

bool PlayingTabController::isRadioFavoriteShown() const
{
    // A radio shows one favourite control: the heart where there is one, else this button.
    return !m_heart && isRadioPlayType(playback().playType);
}

bool PlayingTabController::isAudioTrackShown() const
{
    return !m_inputs.player.state().tubeAudioTracks.isEmpty();
}

bool PlayingTabController::isFavorite() const
{
    return playback().isFavorite;
}

bool PlayingTabController::isSearching() const
{
    return m_inputs.shazam && m_inputs.shazam->isSearching();
}

bool PlayingTabController::isCoverTappable() const
{
    return !isInout() && !artUrl().isEmpty();
}

QString PlayingTabController::artUrl() const
{
    // A missing cover reads as an empty text, on which isCoverTappable() relies.
    return playback().artUrl.value_or(QString());
}

bool PlayingTabController::isRecognitionShown() const
{
    // Both are needed: a recognition still active after a switch from radio to another source is
    // hidden.
    return m_inputs.shazam && m_inputs.shazam->isShazamActive()
        && isRadioPlayType(playback().playType);
}

bool PlayingTabController::isVlcMarkShown() const
{
    return m_vlc && m_vlc->isVlc() && playingIsLocalVideo(playback().playType);
}

bool PlayingTabController::isRelatedSupported() const
{
    return playingSupportsRelated(playback().playType);
}

// Also the gate in tapMore(), so a tap that arrives after the track changed to one without the
// sheet opens nothing.
bool PlayingTabController::isMoreShown() const
{
    const PlaybackState &now = playback();
    return m_inputs.moreSheet && !now.isInout() && !now.isLibre()
        && playingSupportsMore(now.playType);
}

void PlayingTabController::tapMore(QPointF globalPosition)
{
    // The playback is copied into the coroutine, so the sheet and its callbacks speak of the track
    // that was tapped, even when the next one starts meanwhile.
    if (isMoreShown())
        detach(openMoreSheet(playback(), globalPosition), u"player.more"_s);
}

QCoro::Task<> PlayingTabController::openMoreSheet(PlaybackState playback, QPointF globalPosition)
{
    if (!m_inputs.moreSheet)
        co_return;
    QPointer self(this);
    const QPointer<ContentMoreSheet> sheet(m_inputs.moreSheet);
    // Without a router the sheet gets an empty context.
    const NavigationContext context
        = m_inputs.router ? m_inputs.router->contextOf(-1) : NavigationContext{};
    // The two overrides ask the same routes as isAlbumLinked() and isArtistLinked(), so for one
    // track the sheet offers album and artist by the same rule as the tab's links.
    MoreSheetRequest request{.anchor = globalPosition,
        .hasAlbumOverride = playing_identity::albumRoute(playback).has_value(),
        .hasArtistOverride = playing_identity::artistRoute(playback).has_value(),
        .isNowPlaying = true,
        .onGoAlbum =
            [self, playback] {
                // The sheet can call back after the controller has gone, hence the QPointer in the
                // capture.
                if (!self)
                    return;
                if (const auto album = playing_identity::albumDetail(playback))
                    self->m_inputs.openDetail(*album);
            },
        .onGoArtist =
            [self, playback] {
                if (self)
                    detach(self->openArtist(playback), u"player.artist"_s);
            },
        .playback = playback};
    co_await sheet->showNowPlayingMoreSheet(context, playing_identity::currentTrackItem(playback),
        playing_identity::providerSourceForPlayType(playback.playType), std::move(request));
}

double PlayingTabController::coverMaxSide(double windowWidth, double windowHeight)
{
    // The share jumps at a window height of 1000: a window 1000 wide and 800 high allows 400, one
    // 800 wide and 1000 high would allow 700 but is held to 640 by its width.
    const double share = windowHeight >= 1000 ? 0.7 : 0.5;
    // The inner max keeps the upper bound at 0 or more; std::clamp is undefined when it lies below
    // the lower one.
    return std::clamp(windowHeight * share, 0.0, std::max(0.0, windowWidth * 0.8));
}

double PlayingTabController::coverSide(
    double width, double height, double windowWidth, double windowHeight) const
{
    const double available = std::max(0.0, isInout() ? height : height - ActionRowHeight);
    // An area 600 wide and 350 high in a window of 1000 by 800 leaves 300 after the action row,
    // under the window's limit of 400, so the side is 300; for an inout source it is 350.
    const double side
        = std::clamp(std::min(width, available), 0.0, coverMaxSide(windowWidth, windowHeight));
    // A side of exactly 48 is kept.
    return side < SmallestCover ? 0 : side;
}

void PlayingTabController::tapArtist()
{
    detach(openArtist(playback()), u"player.artist"_s);
}

QCoro::Task<> PlayingTabController::openArtist(PlaybackState playback)
{
    QPointer self(this);
    // Taken from the playback handed in, not the current one, which may change during the two
    // waits below.
    QList<PlaybackArtist> choices = playing_identity::artistChoices(playback);
    if (choices.isEmpty())
        co_return;
    QCoro::Task<QList<PlaybackArtist>> naming = resolveArtistDisplayNames(playback, choices);
    choices = co_await std::move(naming);
    // m_artistPicker is a member, so a controller that went while the names were asked for has to
    // end here.
    if (!self)
        co_return;
    QCoro::Task<std::optional<PlaybackArtist>> picking
        = m_artistPicker.pick(choices, playback.artist);
    const std::optional<PlaybackArtist> chosen = co_await std::move(picking);
    // Closing the picker without a choice ends here too.
    if (!self || !chosen)
        co_return;
    // This play type leads to a channel page instead of a content detail; without a channel id
    // nothing opens.
    if (isZiruzIruzPlayType(playback.playType)) {
        const QString channel = playing_identity::ziruzIruzChannelId(playback, chosen->id);
        if (!channel.isEmpty())
            m_inputs.openChannel(channel);
        co_return;
    }
    m_inputs.openDetail(playing_identity::artistDetail(playback, *chosen));
}

QCoro::Task<QList<PlaybackArtist>> PlayingTabController::resolveArtistDisplayNames(
    PlaybackState playback, QList<PlaybackArtist> choices)
{
    // One missing name is enough to start a lookup; with all names there nothing is asked.
    const bool allNamed = std::all_of(choices.cbegin(), choices.cend(),
        [](const PlaybackArtist &artist) { return !artist.name.isEmpty(); });
    if (allNamed)
        co_return choices;
    const QString playType = playback.playType.toUpper();
    const bool library = playType == "MUSIC"_L1 || playType == "VIDEO"_L1;
    const bool apple = playType == "APPLE_MUSIC"_L1;
    ArtistNames lookup;
    if (library)
        lookup = m_inputs.libraryArtistNames;
    else if (apple)
        lookup = m_inputs.appleMusicArtistNames;
    // Other play types, and a lookup that was not handed in, leave the names as they came.
    if (!lookup)
        co_return choices;
    // With artist 1 named and artist 2 unnamed, the library is asked for 1 and 2, Apple Music for
    // 2 alone.
    QStringList ids;
    for (const PlaybackArtist &artist : std::as_const(choices)) {
        // The library is asked for every artist, the catalogue only for the unnamed ones.
        if (library || artist.name.isEmpty())
            ids.append(artist.id);
    }
    QHash<QString, QString> answered;
    // A failed lookup must not keep the picker from opening: the choices go on with the names they
    // had.
    try {
        QCoro::Task<QHash<QString, QString>> asking = lookup(ids);
        answered = co_await std::move(asking);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Player, u"artist names not found: "_s + Logging::describe(error));
        co_return choices;
    }
    // Pairs with an empty id or name are dropped, so an empty name counts as not found and can
    // still get the fallback below.
    QHash<QString, QString> names;
    for (auto it = answered.cbegin(); it != answered.cend(); ++it) {
        if (!it.key().isEmpty() && !it.value().isEmpty())
            names.insert(it.key(), it.value());
    }
    // Nothing would be filled in for the library. Apple Music goes on without any answer, because
    // its unnamed artists then take the playback's artist text.
    if (library && names.isEmpty())
        co_return choices;
    for (PlaybackArtist &artist : choices) {
        // A name already there wins, even where the lookup answered a different one.
        if (!artist.name.isEmpty())
            continue;
        if (const auto found = names.constFind(artist.id); found != names.cend())
            artist.name = *found;
        else if (apple)
            artist.name = playback.artist.trimmed();
    }
    co_return choices;
}

void PlayingTabController::tapAlbum()
{
    // The same test as isAlbumLinked(), made again because the playback may have changed since the
    // link was drawn.
    if (!playing_identity::albumRoute(playback()))
        return;
    if (const auto album = playing_identity::albumDetail(playback()))
        m_inputs.openDetail(*album);
}

// An unknown kind does nothing, and neither does one whose service or dialogs were not handed in.
void PlayingTabController::tapAction(const QString &kind)
{
    if (kind == "signalPath"_L1) {
        detach(openSignalPath(), u"player.signalPath"_s);
    } else if (kind == "hdmi"_L1) {
        // Sent through transport(), so a running recognition is cancelled on the way.
        transport(u"hdmi"_s);
    } else if (kind == "recognition"_L1) {
        if (m_inputs.shazam)
            detach(m_inputs.shazam->toggle(), u"player.recognition"_s);
    } else if (kind == "remotePlayView"_L1) {
        if (m_inputs.interceptor)
            detach(m_inputs.interceptor->remoteCurrentPlayView(), u"player.remoteView"_s);
    } else if (kind == "ratio"_L1) {
        if (m_videoDialogs)
            detach(m_videoDialogs->showPlayingVideoRatioDialog(), u"player.ratio"_s);
    } else if (kind == "vlcOptions"_L1) {
        if (m_videoDialogs)
            detach(m_videoDialogs->showPlayingVideoSubtitleMenu(), u"player.vlcMenu"_s);
    }
}

void PlayingTabController::transport(const QString &command)
{
    // Maps the command names to PlayerBloc's member functions, built once. A new command needs an
    // entry here, or its tap is dropped below.
    static const QHash<QString, QmlTaskCommand> commands{
        {u"favorite"_s, &PlayerBloc::blocToFavoriteToggle},
        {u"shuffle"_s, &PlayerBloc::blocToShuffle},
        {u"prev"_s, &PlayerBloc::blocToPrev},
        {u"toggle"_s, &PlayerBloc::blocToToggle},
        {u"next"_s, &PlayerBloc::blocToNext},
        {u"repeat"_s, &PlayerBloc::blocToRepeat},
        {u"hdmi"_s, &PlayerBloc::blocToHdmiToggle},
    };
    // Looked up before the recognition is touched, so an unknown command does not cancel it.
    const auto found = commands.constFind(command);
    if (found == commands.constEnd())
        return;
    ShazamController *shazam = m_inputs.shazam;
    // Either state is enough, and any known command cancels, favorite and repeat included. The
    // cancel is detached: the command below does not wait for it to finish.
    if (shazam && (shazam->isShazamActive() || shazam->isSearching()))
        detach(shazam->cancel(), u"player.recognitionCancel"_s);
    // The answer is not awaited: PlayerBloc tells a refusal to the one toast sink of every
    // entry point's commands (showPlayerRefusals).
    (m_inputs.player.**found)();
}

QString PlayingTabController::recognitionSearchQuery(const PlaybackState &playback)
{
    // Stream title "A" and title "B" give "A B"; without a stream title the title stands alone,
    // with no leading space.
    const QString stream = playback.streamTitle();
    return stream.isEmpty() ? playback.title : stream + u' ' + playback.title;
}

void PlayingTabController::searchRecognised()
{
    // Called without a check, because the constructor fills in an openSearch that was not given.
    m_inputs.openSearch(recognitionSearchQuery(playback()));
}

void PlayingTabController::closeRecognition()
{
    if (m_inputs.shazam)
        detach(m_inputs.shazam->cancel(), u"player.recognitionCancel"_s);
}

void PlayingTabController::tapAudioTrack()
{
    detach(pickAudioTrack(), u"player.audioTrack"_s);
}

QCoro::Task<> PlayingTabController::pickAudioTrack()
{
    QPointer self(this);
    // A copy: the player's state may change while the dialog is open.
    const QStringList languages = m_inputs.player.state().tubeAudioTracks;
    if (languages.isEmpty() || !m_inputs.dialogs || !m_inputs.interceptor)
        co_return;
    const QString chosenNow = m_inputs.player.state().tubeAudioLang;
    // The preselected language comes from the list: with de and en offered and fr set, it is de.
    // first() needs the check for an empty list above.
    const QString initial = languages.contains(chosenNow) ? chosenNow : languages.first();
    QList<VuruzIridoPickerOption<QString>> options;
    for (const QString &language : languages)
        options.append({language, language});
    QCoro::Task<std::optional<QString>> picking = m_inputs.dialogs->showVuruzIridoPickerDialog(
        qtTrId("cancel"), qtTrId("confirm"), initial, options, qtTrId("audio_track_select"), true);
    const std::optional<QString> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    // Carries a failure out of the try block. The player hears of the new language after the
    // request succeeded; when it throws, its state keeps the former one.
    bool sent = true;
    try {
        QCoro::Task<> sending = m_inputs.interceptor->setTubeAudioTrack(*picked);
        co_await std::move(sending);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Player, u"audio track not set: "_s + Logging::describe(error));
        sent = false;
    }
    // Tested once more, since the controller may have gone during the second wait.
    if (self && sent)
        m_inputs.player.add(PlayerTubeAudioLangEvent{.language = *picked});
}

QCoro::Task<> PlayingTabController::openSignalPath()
{
    QPointer self(this);
    if (!m_inputs.interceptor || !m_inputs.dialogs)
        co_return;
    QCoro::Task<ResultValue<SignalPathData>> fetching = m_inputs.interceptor->fetchSignalPath();
    const ResultValue<SignalPathData> answer = co_await std::move(fetching);
    if (!self)
        co_return;
    const std::optional<SignalPathData> &data = answer.data;
    if (!data) {
        // A tap that opens nothing must say why; without a streamer nothing was asked.
        if (answer.error && m_inputs.toasts)
            m_inputs.toasts->showKey(u"load_failed"_s);
        co_return;
    }
    // Read after the wait, so the context describes what plays now and not what played at the tap.
    const PlaybackState &now = playback();
    SignalPathContext context;
    // Without a callback or a type this is empty, and the streamer's row is labelled ORVIA alone.
    context.deviceType
        = m_inputs.connection ? m_inputs.connection().type.value_or(QString()) : QString();
    context.playType = now.playType;
    context.tempArr = now.tempArr;
    // The mark in the path has to match in letter case, the play type does not.
    context.isDlna = now.path.contains(u"isDlnaFile:true"_s) || now.playType.toUpper() == "DLNA"_L1;
    // Parented to the controller, so the rows go with it if the tab closes under the open dialog;
    // guardedRows then reads null and the deletion below is skipped.
    auto *rows = new SignalPathRowModel(signalPathRows(*data, context), this);
    QPointer<SignalPathRowModel> guardedRows(rows);
    OrviaDialogOptions options;
    options.title = qtTrId("signal_path");
    options.confirmText = qtTrId("confirm");
    options.content = QUrl(u"qrc:/Orvia/Features/NowPlaying/PlayingSignalPathDialogContent.qml"_s);
    options.contentProperties = {{u"rows"_s, QVariant::fromValue<QObject *>(rows)}};
    QCoro::Task<std::optional<bool>> showing = m_inputs.dialogs->showOrviaDialog(options);
    co_await std::move(showing);
    // Deleted after the dialog has answered, or each opening would leave a model behind until the
    // controller goes. deleteLater() waits for the event loop, so code still using the rows can
    // finish first.
    if (guardedRows)
        guardedRows->deleteLater();
}

} // namespace orvia

#include "moc_playing_tab_controller.cpp"
