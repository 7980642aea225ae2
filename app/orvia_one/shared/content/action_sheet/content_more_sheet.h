#pragma once

#include "models/content_item.h"
#include "models/playback_state.h"
#include "models/queue_play_mode.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/more_action.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_inputs.h"
#include "orvia_one/shared/content/content_provider.h"
#include "sources/music/music_meta_info.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class ContentFavoriteControls;
class ContentMorePopup;
class ContentNavigator;
class DialogService;
class OverlaySuppressionRegistry;
class ServiceLoginGuard;
class ToastBloc;
class PlayCommands;
struct ContentItemFace;

// The named arguments of one opening of the item action sheet; all may be left out.
struct MoreSheetRequest
{
    // Where the menu hangs from, in window coordinates.
    std::optional<QPointF> anchor = {};
    // The source to act through; none: the item's own source's, else the screen's.
    std::optional<ContentProvider> actionsProvider = {};
    // The screen's own source; none: the screen has none.
    std::optional<ContentProvider> screenProvider = {};
    std::optional<bool> hasAlbumOverride = {};
    std::optional<bool> hasArtistOverride = {};
    // The item's row in `siblings`, the list it is shown in.
    std::optional<int> index = {};
    std::optional<QList<ContentItem>> siblings = {};
    bool isNowPlaying = false;
    // Replace the default navigation of "go to album" and "go to artist".
    std::function<void()> onGoAlbum = {};
    std::function<void()> onGoArtist = {};
    std::optional<ContentItem> parentPlaylist = {};
    // The header of the detail page the sheet was opened on.
    std::optional<ContentItem> detailHeader = {};
    // That page's hooks for the actions that change what it shows: the pictures it shows now,
    // and the new tags of an item it lists.
    std::function<QStringList()> detailPictures = {};
    std::function<void(ContentItem item, music_meta_info::MetaInfoEdit edit)> patchDetailMeta = {};
    // The player's playback, given by the player.
    std::optional<PlaybackState> playback = {};
    bool showSubscribeInfo = true;
};

// What one opening keeps for the action that follows.
struct MoreSheetOpening
{
    NavigationContext context = {};
    ContentItem item = {};
    // The source that acts (shares, looks up, deletes) and the one that plays.
    std::optional<ContentProvider> actions = {};
    std::optional<ContentProvider> play = {};
    std::optional<ContentItem> relatedAlbum = {};
    std::optional<ContentItem> relatedArtist = {};
    std::optional<QString> channelId = {};
    std::optional<int> index = {};
    std::optional<QList<ContentItem>> siblings = {};
    MoreSheetParentPlaylist parentPlaylist = {};
    std::function<void()> onGoAlbum = {};
    std::function<void()> onGoArtist = {};
    std::optional<ContentItem> detailHeader = {};
    std::function<QStringList()> detailPictures = {};
    std::function<void(ContentItem item, music_meta_info::MetaInfoEdit edit)> patchDetailMeta = {};
};

// An action the sheet hands on (deletions, favourites, playlists, radio, information pages).
using MoreSheetHandler = std::function<QCoro::Task<>(MoreSheetOpening opening)>;

// What the sheet reads of the accounts and the streamer at each opening.
struct MoreSheetAccounts
{
    bool isSignedIn = false;
    QString orviaId = {};
    std::optional<QString> tidalUserId = {};
    std::optional<QString> qobuzUserId = {};
    int deviceApiVersion = 0;
};

// What the sheet reads of the app at each opening: who is signed in where with the streamer's
// API version, and the player's playback.
class MoreSheetReadings
{
public:
    virtual ~MoreSheetReadings() = default;

    [[nodiscard]] virtual MoreSheetAccounts accounts() const = 0;
    // The player's playback now; none without a player.
    [[nodiscard]] virtual std::optional<PlaybackState> playback() const = 0;

protected:
    MoreSheetReadings() = default;
};

// The clipboard a share link goes on.
class TextClipboard
{
public:
    virtual ~TextClipboard() = default;

    // False when it failed.
    virtual bool copyText(const QString &text) = 0;

protected:
    TextClipboard() = default;
};

// The item action sheet: the one entry point by which a list row, a card, a detail header or
// the player opens an item's actions. It finds the state holders that carry them out, asks the
// decision table which actions apply, shows the popup and runs the picked action: the queue,
// from-here, share and go-to actions itself, the others through the handlers it was given.
// Made once by the app object.
class ContentMoreSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    // How long a share link waits before it goes on the clipboard.
    static constexpr std::chrono::milliseconds ShareCopyDelay{350};

    struct Inputs
    {
        // Both must outlive the sheet.
        ContentMorePopup &popup;
        Clock &clock;
        ContentSources sources = {};
        // Must outlive the sheet; what the temporary state holders are made with.
        const PlayCommands *actionServices = nullptr;
        // The rest may be null or empty: what needs them then does nothing.
        ToastBloc *toasts = nullptr;
        ServiceLoginGuard *loginGuard = nullptr;
        const ContentNavigator *navigator = nullptr;
        ContentFavoriteControls *favorites = nullptr;
        // Null: nobody signed in, no player.
        const MoreSheetReadings *readings = nullptr;
        // The streamer library's test of a track's file.
        std::function<QCoro::Task<bool>(ContentItem track)> trackPlayable = {};
        // Null: a share link never reaches the clipboard.
        TextClipboard *clipboard = nullptr;
        // Where the track-collecting progress of a queued list shows.
        DialogService *progressDialogs = nullptr;
        OverlaySuppressionRegistry *progressSuppression = nullptr;
        // The actions carried out elsewhere, by action.
        QHash<MoreAction, MoreSheetHandler> handlers = {};
    };

    explicit ContentMoreSheet(Inputs inputs, QObject *parent = nullptr);
    ~ContentMoreSheet() override;

    // Opens the sheet of `item`; ends once the popup closed and the chosen action finished.
    // Nothing opens when no state holder can act on the item or no action applies.
    QCoro::Task<> showContentMoreSheet(
        NavigationContext context, ContentItem item, MoreSheetRequest request);
    // The player's sheet: over a fresh state holder of the playing source (`source`, the
    // cloud home's when it has none), closed after the sheet.
    QCoro::Task<> showNowPlayingMoreSheet(
        NavigationContext context, ContentItem item, QString source, MoreSheetRequest request);

    // Closes the sheet that is open, as dismissed (a tap on a web page beside it).
    void dismissOpenSheet();

    // A row's or card's more button, from a screen with no state holder of its own, on the
    // page `pageKey` of the app's router (-1: none).
    void showForFace(const orvia::ContentItemFace &face, QPointF anchor, int pageKey);

    // Runs one action of an opening (the sign-in guard first for a playback action).
    QCoro::Task<> handle(MoreAction action, MoreSheetOpening opening);

    // The header's subtitle of an item.
    [[nodiscard]] static QString moreSheetSubtitle(const ContentItem &item);
    // The item a share link is asked for: with the open detail page's picture when the page
    // is the item's own, then with its share thumbnail when it has one.
    [[nodiscard]] static ContentItem shareSubject(
        const ContentItem &item, const std::optional<ContentItem> &detailHeader);
    // A play type as a provider id: the video service's as "ZIRUZIRUZ", the Tidal and Bugs
    // videos as their services, else upper-cased.
    [[nodiscard]] static QString normalizedPlayType(const QString &playType);
    // Whether the header shows no heart nor like button for the item.
    [[nodiscard]] static bool headerHidesTrailing(const ContentItem &item,
        const QString &providerId, ContentProviderKind kind, bool isVideoSource);

    void setRouter(PlayerAwareGoRouter *router) { m_router = router; }

private:
    Q_DISABLE_COPY_MOVE(ContentMoreSheet)

    // The steps of showContentMoreSheet: the source that acts, the one that plays, and what
    // the choice of actions reads.
    [[nodiscard]] std::optional<ContentProvider> actingProvider(
        const ContentItem &item, const MoreSheetRequest &request) const;
    [[nodiscard]] ContentProvider playingProvider(const ContentItem &item,
        const MoreSheetRequest &request, const ContentProvider &actions) const;
    [[nodiscard]] MoreSheetFacts sheetFacts(const MoreSheetRequest &request,
        const ContentProvider &actions, const ContentProvider &play,
        const std::optional<ContentItem> &relatedAlbum, bool hasRelatedArtist) const;
    [[nodiscard]] std::optional<PlaybackState> currentlyPlayingMatch(
        const ContentItem &item, const QString &providerId) const;
    [[nodiscard]] std::unique_ptr<QObject> trailingFor(const ContentItem &item,
        const ContentProvider &provider, const std::optional<PlaybackState> &playback,
        bool isVideoSource) const;
    static QCoro::Task<> runEntry(
        QPointer<ContentMoreSheet> sheet, MoreAction action, MoreSheetOpening opening);
    QCoro::Task<> enqueue(MoreSheetOpening opening, QueuePlayMode mode);
    QCoro::Task<> playFromHere(MoreSheetOpening opening, QueueFromMode mode);
    QCoro::Task<> share(MoreSheetOpening opening);
    void toast(const QString &key) const;

    Inputs m_in;
    QPointer<PlayerAwareGoRouter> m_router;
};

} // namespace orvia
