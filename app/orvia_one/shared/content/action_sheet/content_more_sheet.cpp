/*
 * Opens an item's action sheet and runs the row picked from it. An opening settles which source
 * acts and which plays, gathers the facts, lets moreSheetActions choose the rows, and copies what
 * a later action needs into a MoreSheetOpening held by each row's callback. A tap returns through
 * runEntry to handle, which puts playback actions through the login guard, runs the queue,
 * from-here, share and go-to actions here and passes the rest to the handler table. The sheet or
 * the page can go while a coroutine waits, so a QPointer or the context is checked before either
 * is used again.
 */
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_actions/track_progress.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "sources/cloud/orvia_share.h"
#include "sources/content_repository.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString upper(const QString &text)
{
    return text.toUpper();
}

// Compares in exact case, so the tag must already be upper-cased, as both callers do. The two
// spellings count as one service.
bool isZiruzIruzTag(const QString &tag)
{
    return tag == "ZIRUZIRUZ"_L1 || tag == "YOUTUBE"_L1;
}

// A kind without a case here is treated as `other` when the rows are chosen.
MoreSheetSource interceptorKindOf(ContentProviderKind kind)
{
    switch (kind) {
    case ContentProviderKind::Music:
        return MoreSheetSource::musicLibrary;
    case ContentProviderKind::Tidal:
        return MoreSheetSource::tidal;
    case ContentProviderKind::Qobuz:
        return MoreSheetSource::qobuz;
    case ContentProviderKind::Kugou:
        return MoreSheetSource::kugou;
    case ContentProviderKind::Bugs:
        return MoreSheetSource::bugs;
    default:
        return MoreSheetSource::other;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Static, with everything taken by value: the arguments live in the coroutine's own frame, so a
// suspended action does not depend on the row callback that started it. A tap that arrives after
// the sheet was destroyed does nothing.
QCoro::Task<> ContentMoreSheet::runEntry(
    QPointer<ContentMoreSheet> sheet, MoreAction action, MoreSheetOpening opening)
{
    if (sheet)
        co_await sheet->handle(action, std::move(opening));
}

ContentItem ContentMoreSheet::shareSubject(
    const ContentItem &item, const std::optional<ContentItem> &detailHeader)
{
    ContentItem subject = item;
    if (detailHeader) {
        // The page counts as the item's own on equal ids or on equal client keys. An empty key is
        // no match, or else two items that both lack one would pass for the same.
        const QString key = memberText(item.raw, "clientKey");
        const bool same = detailHeader->id == item.id
            || (!key.isEmpty() && memberText(detailHeader->raw, "clientKey") == key);
        const QString headerImage = detailHeader->imageUrl.value_or(QString()).trimmed();
        if (same && headerImage.startsWith("http"_L1))
            subject.imageUrl = headerImage;
    }
    // Asked last, of the subject that may already carry the header's picture, so a thumbnail found
    // here wins over both earlier pictures.
    const QString thumbnail = orvia_share::thumbnail(subject);
    if (!thumbnail.isEmpty())
        subject.imageUrl = thumbnail;
    return subject;
}

ContentMoreSheet::ContentMoreSheet(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{ }

ContentMoreSheet::~ContentMoreSheet() = default;

void ContentMoreSheet::dismissOpenSheet()
{
    m_in.popup.dismiss();
}

// Brings the player's play type into the form of an upper-cased provider id, so that
// currentlyPlayingMatch can compare the two. "youtube" gives "ZIRUZIRUZ", "bugs_mv" gives "BUGS",
// and "qobuz" just becomes "QOBUZ".
QString ContentMoreSheet::normalizedPlayType(const QString &playType)
{
    const QString type = upper(playType);
    if (isZiruzIruzTag(type))
        return u"ZIRUZIRUZ"_s;
    if (type == "TIDAL_VIDEO"_L1)
        return u"TIDAL"_s;
    if (type == "BUGS_VIDEO"_L1 || type == "BUGS_MV"_L1)
        return u"BUGS"_s;
    return type;
}

QString ContentMoreSheet::moreSheetSubtitle(const ContentItem &item)
{
    if (MoreActionRules::isTrackOrVideo(item)) {
        // "type" is read only when the item has no "source"; a source that is there decides the
        // tag, even with empty text.
        const Json *source = presentMember(item.raw, "source");
        const QString tag = upper(source ? valueText(source) : memberText(item.raw, "type"));
        if (isZiruzIruzTag(tag) || item.kind == ContentItemKind::video) {
            // The channel name comes first, then the item's subtitle.
            const QString channel
                = memberText(ZiruzIruzDto::queueItem(item.raw), "channelName").trimmed();
            if (!channel.isEmpty())
                return channel;
            const QString subtitle = item.subtitle.trimmed();
            // A subtitle that only repeats the owner is dropped: with ownerName "Ana" and subtitle
            // " Ana ", both trim to "Ana" and the header gets an empty line.
            if (!subtitle.isEmpty() && subtitle != memberText(item.raw, "ownerName").trimmed())
                return subtitle;
            return {};
        }
        return item.subtitle;
    }
    if (item.kind == ContentItemKind::playlist) {
        const QString owner = memberText(item.raw, "ownerName");
        return owner.isEmpty() ? item.subtitle : owner;
    }
    return item.subtitle;
}

bool ContentMoreSheet::headerHidesTrailing(const ContentItem &item, const QString &providerId,
    ContentProviderKind kind, bool isVideoSource)
{
    // Only the provider id is compared without regard to case; the item's own contentType and type
    // must match exactly.
    const QString provider = upper(providerId);
    const QString contentType = memberText(item.raw, "contentType");
    const QString type = memberText(item.raw, "type");
    // One true condition is enough to hide the control. An artist from provider "music" is hidden
    // by the first, while an album from it is hidden only if a later condition holds.
    return (item.kind == ContentItemKind::artist && provider == "MUSIC"_L1) || isVideoSource
        || (item.kind == ContentItemKind::video && provider == "BUGS"_L1)
        || contentType == "extMusic"_L1 || contentType == "networkMusic"_L1
        || isTrueMember(item.raw, "tailored") || type == "weekly"_L1 || type == "feed"_L1
        || isZiruzIruzForeignPlaylist(item) || kind == ContentProviderKind::FolderFile
        || kind == ContentProviderKind::DlnaFile;
}

// Wants the same track id and the same service, since ids of different services can coincide.
// Playback of id "42" with play type "TIDAL_VIDEO" matches item "42" under provider "tidal",
// because both sides become "TIDAL".
std::optional<PlaybackState> ContentMoreSheet::currentlyPlayingMatch(
    const ContentItem &item, const QString &providerId) const
{
    if (!m_in.readings)
        return std::nullopt;
    std::optional<PlaybackState> now = m_in.readings->playback();
    // The empty id is refused before the comparison; otherwise an item without an id would match a
    // player that reports no track.
    if (!now || now->trackId.isEmpty() || now->trackId != item.id
        || normalizedPlayType(now->playType) != upper(providerId))
        return std::nullopt;
    return now;
}

// The caller owns the returned control; null means that the header shows none.
std::unique_ptr<QObject> ContentMoreSheet::trailingFor(const ContentItem &item,
    const ContentProvider &provider, const std::optional<PlaybackState> &playback,
    bool isVideoSource) const
{
    const QString providerId = provider.id();
    if (!m_in.favorites || headerHidesTrailing(item, providerId, provider.kind(), isVideoSource))
        return nullptr;
    // Tested before the rating type, so a playlist that takes a like gets the like button and
    // never the heart.
    if (m_in.favorites->isOrviaPlaylistLikeTarget(item))
        return m_in.favorites->likeButtonFor(item);
    // Ratings know the video service as "YOUTUBE", the reverse of the naming in
    // normalizedPlayType. Other ids pass on with their case unchanged.
    const QString ratingProvider = upper(providerId) == "ZIRUZIRUZ"_L1 ? u"YOUTUBE"_s : providerId;
    const QString mediaType = ratingMediaTypeFor(item, ratingProvider);
    if (mediaType.isEmpty())
        return nullptr;
    // The player's own heart stands beside the track in the player; the sheet's heart is the
    // list form either way, its star read from the cloud.
    Q_UNUSED(playback);
    return m_in.favorites->heartFor(item, mediaType, &provider.source());
}

// Fixes the acting source in advance: with actionsProvider set, actingProvider and playingProvider
// both return it, so the sheet acts and plays through one source. A value the caller put in
// actionsProvider or isNowPlaying is overwritten.
QCoro::Task<> ContentMoreSheet::showNowPlayingMoreSheet(
    NavigationContext context, ContentItem item, QString source, MoreSheetRequest request)
{
    std::optional<ContentProvider> provider = contentProviderForSource(m_in.sources, source);
    // A playing source that cannot be resolved falls back to "UNITED"; if that fails too, nothing
    // opens.
    if (!provider)
        provider = contentProviderForSource(m_in.sources, u"UNITED"_s);
    if (!provider || !m_in.actionServices)
        co_return;
    request.actionsProvider = std::move(provider);
    request.isNowPlaying = true;
    co_await showContentMoreSheet(std::move(context), std::move(item), std::move(request));
}

void ContentMoreSheet::showForFace(const ContentItemFace &face, QPointF anchor, int pageKey)
{
    // An id or a title alone is enough to open the sheet; a face with neither is ignored.
    if (face.item.id.isEmpty() && face.item.title.isEmpty())
        return;
    NavigationContext context = m_router ? m_router->contextOf(pageKey) : NavigationContext{};
    // Detached because the caller does not wait for the sheet. The request carries only the
    // anchor, with no screen source to fall back on, so nothing opens when the item's own source
    // cannot be resolved.
    detach(showContentMoreSheet(std::move(context), face.item, MoreSheetRequest{.anchor = anchor}),
        u"moreSheet.show"_s);
}

// The arguments are taken by value because they must last in the coroutine's frame through the
// playability test and for as long as the popup is open.
QCoro::Task<> ContentMoreSheet::showContentMoreSheet(
    NavigationContext context, ContentItem item, MoreSheetRequest request)
{
    // Taken before the first suspension, while `this` is certainly alive; the check after the
    // playability test and the row callbacks rely on it.
    QPointer self(this);
    // 1. The source that acts, 2. the source that plays.
    const std::optional<ContentProvider> actions = actingProvider(item, request);
    if (!actions)
        co_return;
    const ContentProvider play = playingProvider(item, request, *actions);
    // 3. and 4.
    ContentRepository &interceptor = actions->source();
    // Looked up once, before the rows are chosen: the facts need to know whether they exist, and
    // the opening keeps the same results for the go-to actions.
    const std::optional<ContentItem> relatedAlbum = interceptor.relatedAlbum(item);
    const std::optional<ContentItem> relatedArtist = interceptor.relatedArtist(item);
    const std::optional<QString> channelId
        = request.showSubscribeInfo ? MoreActionRules::channelIdFor(item) : std::nullopt;

    // 5. The decision's inputs.
    MoreSheetFacts facts
        = sheetFacts(request, *actions, play, relatedAlbum, relatedArtist.has_value());
    // The test runs only when the item and facts call for it; otherwise trackPlayable keeps the
    // `true` set by sheetFacts. The sheet or the page may vanish during the wait, hence the check
    // before going on.
    if (m_in.trackPlayable && needsTrackPlayabilityTest(item, facts)) {
        const bool playable = co_await m_in.trackPlayable(item);
        if (!self || !context.isMounted())
            co_return;
        facts.trackPlayable = playable;
    }
    // 6.
    const QList<MoreAction> chosen = moreSheetActions(item, facts);
    if (chosen.isEmpty())
        co_return;
    // 7. and 8.
    const std::optional<PlaybackState> playback
        = request.playback ? request.playback : currentlyPlayingMatch(item, facts.providerId);
    const ItemMoreActionFlags flags = itemMoreActionFlags(item, facts);
    // This frame keeps ownership and lends the popup a raw pointer, so the control must last until
    // the popup call has finished. Declared after `actions`, it is also destroyed before the
    // provider it was made with.
    const std::unique_ptr<QObject> trailing
        = trailingFor(item, *actions, playback, flags.isVideoSource);
    // Holds copies instead of references, because the picked action runs later and may suspend
    // again.
    MoreSheetOpening opening{.context = context,
        .item = item,
        .actions = actions,
        .play = play,
        .relatedAlbum = relatedAlbum,
        .relatedArtist = relatedArtist,
        .channelId = channelId,
        .index = request.index,
        .siblings = request.siblings,
        .parentPlaylist = resolveMoreSheetParentPlaylist(facts),
        .onGoAlbum = request.onGoAlbum,
        .onGoArtist = request.onGoArtist,
        .detailHeader = request.detailHeader,
        .detailPictures = request.detailPictures,
        .patchDetailMeta = request.patchDetailMeta};
    QList<MoreSheetEntry> entries;
    entries.reserve(chosen.size());
    for (const MoreAction action : chosen) {
        // Each row captures its own copy of the opening, so moving parts out of one while its
        // action runs leaves the other rows intact.
        entries.append(MoreSheetEntry{.iconAsset = moreActionIconAsset(action),
            .label = moreActionLabelKey(action),
            .onTap = [self, action, opening] { return runEntry(self, action, opening); }});
    }
    // 9. The temporaries go when this returns (10), after the picked action.
    co_await m_in.popup.showActionMoreSheet(
        std::move(entries), item.title, request.anchor, moreSheetSubtitle(item), trailing.get());
}

std::optional<ContentProvider> ContentMoreSheet::actingProvider(
    const ContentItem &item, const MoreSheetRequest &request) const
{
    // The given one, else the item's own source unless the screen's is the same.
    if (request.actionsProvider)
        return request.actionsProvider;
    const std::optional<ContentProvider> own
        = contentProviderForSource(m_in.sources, memberText(item.raw, "source"));
    // The screen's provider is preferred when it stands for the same service: ids "tidal" and
    // "TIDAL" are equal here. It is also the fallback when the item's source is unknown or there
    // are no action services, and may then itself be none.
    if (!own || !m_in.actionServices
        || (request.screenProvider && upper(request.screenProvider->id()) == upper(own->id())))
        return request.screenProvider;
    return own;
}

// Chooses the source for playback, which can differ from the acting one. A Tidal track on the
// "ORVIA_HOME" screen acts through Tidal, but plays through the screen's home provider.
ContentProvider ContentMoreSheet::playingProvider(
    const ContentItem &item, const MoreSheetRequest &request, const ContentProvider &actions) const
{
    // Must come first: a source fixed by the caller, or an item marked as related to a home
    // channel, is never redirected to the home provider.
    if (request.actionsProvider || isTrueMember(item.raw, "orviaHomeChannelRelated"))
        return actions;
    if (request.screenProvider && upper(request.screenProvider->id()) == "ORVIA_HOME"_L1)
        return *request.screenProvider;
    // With no screen source at all, a member queue item plays through the home source, provided
    // that one is configured.
    if (!request.screenProvider && m_in.sources.orviaHome && m_in.actionServices
        && MoreActionRules::isOrviaMemberQueueItem(item))
        return orviaHomeContentProvider(*m_in.sources.orviaHome);
    return actions;
}

// Gathers the choice's inputs in one value, with no waiting. Without readings the accounts stay at
// their defaults: signed out, no service user ids, API version 0.
MoreSheetFacts ContentMoreSheet::sheetFacts(const MoreSheetRequest &request,
    const ContentProvider &actions, const ContentProvider &play,
    const std::optional<ContentItem> &relatedAlbum, bool hasRelatedArtist) const
{
    const MoreSheetAccounts accounts
        = m_in.readings ? m_in.readings->accounts() : MoreSheetAccounts{};
    MoreSheetFacts facts{.providerId = actions.id(),
        .playProviderId = play.id(),
        .interceptor = interceptorKindOf(actions.kind()),
        .supportsShare = actions.supportsShare(),
        .ownsPlaylist = {},
        .isNowPlaying = request.isNowPlaying,
        .playbackPlayType
        = request.playback ? std::optional<QString>(request.playback->playType) : std::nullopt,
        .index = request.index,
        .siblingCount
        = request.siblings ? std::optional<int>(int(request.siblings->size())) : std::nullopt,
        .relatedAlbum = relatedAlbum,
        .hasRelatedArtist = hasRelatedArtist,
        .hasAlbumOverride = request.hasAlbumOverride,
        .hasArtistOverride = request.hasArtistOverride,
        .showSubscribeInfo = request.showSubscribeInfo,
        .parentPlaylist = request.parentPlaylist,
        .detailHeader = request.detailHeader,
        .isSignedIn = accounts.isSignedIn,
        .orviaId = accounts.orviaId,
        .tidalUserId = accounts.tidalUserId,
        .qobuzUserId = accounts.qobuzUserId,
        .deviceApiVersion = accounts.deviceApiVersion,
        .trackPlayable = true,
        .isServiceLoggedIn = {}};
    if (m_in.loginGuard) {
        // The facts hold the guard weakly, since the function may be called after the guard is
        // gone; a vanished guard then counts as logged in. If the sheet never had a guard, the
        // function stays empty.
        facts.isServiceLoggedIn
            = [guard = QPointer<ServiceLoginGuard>(m_in.loginGuard)](
                  const QString &source) { return !guard || guard->isServiceLoggedIn(source); };
    }
    return facts;
}

QCoro::Task<> ContentMoreSheet::handle(MoreAction action, MoreSheetOpening opening)
{
    QPointer self(this);
    // Comes before the dispatch so that no playback action, including the radio ones run by
    // handlers, starts before the guard agrees. A refusal ends the action without a message from
    // here.
    if (isPlaybackMoreAction(action) && m_in.loginGuard) {
        const bool may = co_await m_in.loginGuard->guardServiceItemAction(
            QPointer<QObject>(opening.context.router.data()), opening.item);
        if (!self || !may)
            co_return;
    }
    // Checked for every action, guarded or not, since the page may have closed while the popup or
    // the guard was waiting.
    if (!opening.context.isMounted())
        co_return;
    switch (action) {
    case MoreAction::queueLast:
        co_await enqueue(std::move(opening), QueuePlayMode::lastAdd);
        co_return;
    case MoreAction::queueClean:
        co_await enqueue(std::move(opening), QueuePlayMode::replace);
        co_return;
    case MoreAction::queueDirect:
        co_await enqueue(std::move(opening), QueuePlayMode::directAdd);
        co_return;
    case MoreAction::queueNext:
        co_await enqueue(std::move(opening), QueuePlayMode::nextAdd);
        co_return;
    case MoreAction::playFromHere:
        co_await playFromHere(std::move(opening), QueueFromMode::play);
        co_return;
    case MoreAction::cleanFromHere:
        co_await playFromHere(std::move(opening), QueueFromMode::clean);
        co_return;
    case MoreAction::endFromHere:
        co_await playFromHere(std::move(opening), QueueFromMode::end);
        co_return;
    case MoreAction::share:
        co_await share(std::move(opening));
        co_return;
    case MoreAction::goAlbum:
    case MoreAction::goArtist: {
        const bool album = action == MoreAction::goAlbum;
        // A callback given by the caller replaces the navigation entirely, even when a related
        // item is known.
        if (const std::function<void()> &callback
            = album ? opening.onGoAlbum : opening.onGoArtist) {
            callback();
            co_return;
        }
        const std::optional<ContentItem> &target
            = album ? opening.relatedAlbum : opening.relatedArtist;
        // Without a related item, a navigator or an acting source, the tap has no effect.
        if (target && m_in.navigator && opening.actions)
            co_await m_in.navigator->navigateToDetail(
                opening.context, *target, upper(opening.actions->id()));
        co_return;
    }
    default:
        break;
    }
    // Actions without a case above are looked up here. An entry holding an empty function is
    // treated like a missing one, because calling it would throw std::bad_function_call.
    const auto handler = m_in.handlers.constFind(action);
    if (handler == m_in.handlers.cend() || !*handler) {
        Logging::d(u"[more] no handler for "_s + moreActionName(action));
        co_return;
    }
    co_await (*handler)(std::move(opening));
}

// A refused queue request shows its toast through the play commands.
QCoro::Task<> ContentMoreSheet::enqueue(MoreSheetOpening opening, QueuePlayMode mode)
{
    if (!opening.play || !m_in.actionServices)
        co_return;
    // Copied so that isShown can keep its own context and report whether the page is still mounted
    // while tracks are being collected.
    const NavigationContext context = opening.context;
    TrackProgressHost host{.dialogs = m_in.progressDialogs,
        .suppression = m_in.progressSuppression,
        .clock = &m_in.clock,
        .isShown = [context] { return context.isMounted(); }};
    co_await enqueueWithTrackProgress(
        host, *m_in.actionServices, *opening.play, opening.item, mode);
}

QCoro::Task<> ContentMoreSheet::playFromHere(MoreSheetOpening opening, QueueFromMode mode)
{
    // Playing from a row needs both the list and the item's position in it; an opening made
    // without them does nothing.
    if (!opening.play || !opening.siblings || !opening.index || !m_in.actionServices)
        co_return;
    std::optional<ContentItem> playlist;
    if (opening.parentPlaylist.playlist)
        playlist = opening.parentPlaylist.playlist;
    co_await m_in.actionServices->playFrom(
        *opening.play, *opening.siblings, *opening.index, mode, std::move(playlist));
}

QCoro::Task<> ContentMoreSheet::share(MoreSheetOpening opening)
{
    if (!opening.actions)
        co_return;
    QPointer self(this);
    const NavigationContext context = opening.context;
    const ContentItem shared = shareSubject(opening.item, opening.detailHeader);
    // Declared outside the try so that a thrown error leaves it empty and then takes the same path
    // as a source that returned no link.
    std::optional<QString> link;
    try {
        link = co_await PlayCommands::share(*opening.actions, shared);
    } catch (const std::exception &error) {
        Logging::caught(u"[share] more.share failed"_s, error);
    }
    if (!self)
        co_return;
    Logging::d(u"[share] more.share result="_s + link.value_or(u"<null>"_s));
    if (!link || link->isEmpty()) {
        // The page may have closed during the request; the failure toast is then left out.
        if (context.isMounted())
            toast(u"no_link_info"_s);
        co_return;
    }
    if (!context.isMounted())
        co_return;
    // Waits the 350 ms of ShareCopyDelay before copying. The sheet and the page are checked again
    // afterwards, so leaving within that time keeps the link off the clipboard.
    co_await m_in.clock.delay(ShareCopyDelay);
    if (!self || !context.isMounted())
        co_return;
    // Only the link the source answered goes on the clipboard.
    if (!m_in.clipboard || !m_in.clipboard->copyText(*link)) {
        Logging::w(u"shareItem failed: the clipboard refused the link"_s);
        // A missing or failing clipboard shows the user the same message as a missing link; only
        // the log tells them apart.
        toast(u"no_link_info"_s);
        co_return;
    }
    toast(u"copy_to_clipboard_success"_s);
}

void ContentMoreSheet::toast(const QString &key) const
{
    if (m_in.toasts)
        m_in.toasts->showKey(key);
}

} // namespace orvia

#include "moc_content_more_sheet.cpp"
