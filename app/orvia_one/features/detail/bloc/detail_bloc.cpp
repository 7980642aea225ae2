#include "orvia_one/features/detail/bloc/detail_bloc.h"

#include "core/artist_image_override_store.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/list_view_store.h"
#include "core/logging.h"
#include "orvia_one/core/events/app_events.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The toast a failed reply shows: its key; empty on success and for an ignored request.
QString failureKeyOf(const ResultValue<bool> &result)
{
    return result.error ? result.error->message : QString();
}

QCoro::Task<QString> failureToast(QCoro::Task<ResultValue<bool>> reply)
{
    try {
        const ResultValue<bool> result = co_await std::move(reply);
        co_return failureKeyOf(result);
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
}

QCoro::Task<QString> favoriteToast(QCoro::Task<ResultValue<bool>> reply, int star)
{
    try {
        const ResultValue<bool> result = co_await std::move(reply);
        if (result.error)
            co_return QString(result.error->message);
        if (!result.data)
            co_return QString();
        co_return star > 0 ? u"success_add_to_favorite"_s : u"success_remove_favorite"_s;
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
}

QCoro::Task<std::optional<int>> readStar(
    FavoriteRatings *ratings, ContentItem item, QString mediaType)
{
    try {
        QCoro::Task<int> reading = ratings->getStar(std::move(item), std::move(mediaType));
        co_return clampFavoriteStar(co_await std::move(reading));
    } catch (const std::exception &error) {
        Logging::d(u"[detail] star read failed: "_s + Logging::describe(error));
    }
    co_return std::nullopt;
}

bool isTrueFlag(const Json &raw, std::string_view key)
{
    const Json *flag = presentMember(raw, key);
    return flag && flag->is_boolean() && flag->get<bool>();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailBloc::DetailBloc(const DetailServices &services, Page page, QObject *parent)
    : Bloc(DetailState{}, parent)
    , m_services(services)
    , m_page(std::move(page))
    , m_providerId(m_page.providerId.isEmpty() ? m_page.provider.id().toUpper()
                                               : m_page.providerId.toUpper())
    , m_ratingMediaType(m_page.ratingMediaType.isEmpty()
              ? detailRatingMediaType(m_page.routeItem, m_providerId)
              : m_page.ratingMediaType)
    , m_source(m_page.classicCatalogue ? DetailSourceKind::ClassicCatalogue
                                       : detailSourceKindOf(m_page.provider.kind()))
    , m_load(std::make_shared<Load>())
    , m_stars(std::make_shared<StarSteps>())
{
    on(&DetailBloc::onLoading);
    on(&DetailBloc::onFetch);
    on(&DetailBloc::onPlay);
    on(&DetailBloc::onFavoriteToggled);
    on(&DetailBloc::onSortToggled);
    on(&DetailBloc::onAlbumTrackSortChanged);
    on(&DetailBloc::onKugouAlgorithmToggled);
    on(&DetailBloc::onKugouArtistSortChanged);
    on(&DetailBloc::onVideoViewModeToggled);
    on(&DetailBloc::onFavoriteExternalSync);
    on(&DetailBloc::onPlaylistLikeExternalSync);
    on(&DetailBloc::onHeaderPatched);
    on(&DetailBloc::onAlbumArtReplaced);
    on(&DetailBloc::onMetaPatched);
    on(&DetailBloc::onPlaylistMetaApplied);
    on(&DetailBloc::onLoadAllRemaining);
    on(&DetailBloc::onLoadMore);
    on(&DetailBloc::onFillArtistModules);
    on(&DetailBloc::onFillExtraModules);
    // The state is built here, not in the base's constructor: it reads the page and services.
    add(DetailLoadingEvent{});
    subscribe();
}

DetailBloc::~DetailBloc() = default;

void DetailBloc::close()
{
    m_subscriptions.clear();
    m_deviceChanged.cancel();
    const QList<Completer<QList<ContentItem>>> waiting = std::exchange(m_doneWaiters, {});
    for (const auto &waiter : waiting)
        waiter.safeComplete(state().items);
    Bloc::close();
}

QString DetailBloc::detailRatingMediaType(const ContentItem &item, const QString &providerId)
{
    const QString provider = providerId.toUpper();
    if (QString type = ratingMediaTypeFor(item, provider); !type.isEmpty())
        return type;
    return provider == u"ZIRUZIRUZ"_s ? u"YOUTUBE"_s : provider;
}

DetailState DetailBloc::initialState() const
{
    const ContentItem &route = m_page.routeItem;
    DetailState initial;
    initial.header = route;
    initial.coverPending = detailDefersPlaylistCover(route, m_source);
    initial.artistImageUrl = heldArtistImage(route);
    initial.favoriteSupported = favoriteSupportedFor(route);
    initial.sortAscending = m_services.listView && m_services.listView->trackSortToggle();
    initial.videoListMode = m_services.listView && m_services.listView->detailVideoListMode();
    return initial;
}

bool DetailBloc::usesScrollPaging() const
{
    return detailUsesScrollPaging(state().header, m_source, m_providerId);
}

void DetailBloc::subscribe()
{
    EventController *events = m_services.events;
    if (!events)
        return;
    m_subscriptions.push_back(events->subscribe<ContentFavoriteChangedEvent>(
        this, [this](const ContentFavoriteChangedEvent &event) {
            add(DetailFavoriteExternalSync{.service = event.mediaType,
                .itemId = event.itemId,
                .star = event.star,
                .item = event.item});
        }));
    m_subscriptions.push_back(events->subscribe<PlaylistLikeChangedEvent>(
        this, [this](const PlaylistLikeChangedEvent &event) {
            add(DetailPlaylistLikeExternalSync{.playlistId = event.playlistId,
                .liked = event.thumbup,
                .likeCount = event.likeCount});
        }));
    m_deviceChanged = subscribeDeviceChanged(
        *events, [self = QPointer(this)](const DeviceChangedEvent &) { return refetch(self); });
    m_subscriptions.push_back(
        events->subscribe<AlbumArtReplacedEvent>(this, [this](const AlbumArtReplacedEvent &event) {
            add(DetailAlbumArtReplaced{.oldImageId = event.oldArt,
                .newImageId = event.newArt,
                .oldImagePath = event.oldArtPath,
                .newImagePath = event.newArtPath});
        }));
    m_subscriptions.push_back(events->subscribe<PlaylistEditedEvent>(
        this, [this](const PlaylistEditedEvent &event) { onPlaylistEdited(event); }));
}

QCoro::Task<> DetailBloc::refetch(QPointer<DetailBloc> self)
{
    if (self)
        self->add(DetailFetchEvent{});
    co_return;
}

DetailBloc::LoadRef DetailBloc::beginLoad()
{
    m_load = std::make_shared<Load>();
    return m_load;
}

bool DetailBloc::isLive(const DetailBloc *self, const Emitter &emitter, const LoadRef &load)
{
    return !emitter.isDone() && load == self->m_load;
}

void DetailBloc::onStateChanged(const DetailState &previous)
{
    if (state().items != previous.items)
        m_rows.setItems(state().items);
    if (state().done && !m_doneWaiters.isEmpty()) {
        const QList<Completer<QList<ContentItem>>> waiting = std::exchange(m_doneWaiters, {});
        for (const auto &waiter : waiting)
            waiter.safeComplete(state().items);
    }
}

// Requests.

QCoro::Task<ResultValue<bool>> DetailBloc::answered(const Completer<ResultValue<bool>> &reply) const
{
    // A closed holder takes no event: its requests are ignored, not abandoned.
    if (isClosed())
        reply.safeComplete(ResultValue<bool>{});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> DetailBloc::fetch()
{
    const Completer<ResultValue<bool>> reply;
    add(DetailFetchEvent{.reply = reply});
    return answered(reply);
}

QCoro::Task<ResultValue<bool>> DetailBloc::reload()
{
    add(DetailLoadingEvent{});
    return fetch();
}

QCoro::Task<ResultValue<bool>> DetailBloc::loadMore()
{
    const Completer<ResultValue<bool>> reply;
    add(DetailLoadMoreEvent{.reply = reply});
    return answered(reply);
}

QCoro::Task<ResultValue<bool>> DetailBloc::toggleFavorite()
{
    const Completer<ResultValue<bool>> reply;
    add(DetailFavoriteToggled{.reply = reply});
    return answered(reply);
}

QCoro::Task<ResultValue<bool>> DetailBloc::play(
    ContentItem item, QueuePlayMode mode, bool shuffle, PlayProgress onProgress)
{
    const Completer<ResultValue<bool>> reply;
    add(DetailPlayRequested{.item = std::move(item),
        .shuffle = shuffle,
        .mode = mode,
        .onProgress = std::move(onProgress),
        .reply = reply});
    return answered(reply);
}

QCoro::Task<QList<ContentItem>> DetailBloc::loadAllRemaining()
{
    const Completer<QList<ContentItem>> reply;
    add(DetailLoadAllRemainingEvent{.reply = reply});
    if (isClosed())
        reply.safeComplete(state().items);
    return reply.future();
}

QCoro::QmlTask DetailBloc::blocToFetch()
{
    return failureToast(reload());
}

QCoro::QmlTask DetailBloc::blocToLoadMore()
{
    return failureToast(loadMore());
}

QCoro::QmlTask DetailBloc::blocToToggleFavorite()
{
    QCoro::Task<ResultValue<bool>> reply = toggleFavorite();
    // The step shows its star at once: the toast names the star it went to.
    return favoriteToast(std::move(reply), state().favoriteStar);
}

void DetailBloc::blocToToggleSort()
{
    add(DetailSortToggled{});
}

void DetailBloc::blocToToggleKugouAlgorithm()
{
    add(DetailKugouAlgorithmToggled{});
}

void DetailBloc::blocToToggleVideoViewMode()
{
    add(DetailVideoViewModeToggled{});
}

void DetailBloc::blocToChangeAlbumTrackSort(int sort)
{
    if (sort < int(MusicAlbumTrackSort::track) || sort > int(MusicAlbumTrackSort::plays))
        return;
    add(DetailAlbumTrackSortChanged{.sort = MusicAlbumTrackSort(sort)});
}

void DetailBloc::blocToChangeKugouArtistSort(int trackSort, int albumSort)
{
    add(DetailKugouArtistSortChanged{.trackSort = trackSort, .albumSort = albumSort});
}

// Loading, fetch and play.

void DetailBloc::onLoading(DetailLoadingEvent, Emitter emitter)
{
    beginLoad();
    emitter(initialState());
}

QCoro::Task<> DetailBloc::onFetch(DetailFetchEvent event, Emitter emitter)
{
    const LoadRef load = beginLoad();
    std::optional<ErrorValue> failure;
    try {
        const ContentItem start = state().header;
        std::optional<QCoro::Task<std::optional<int>>> star;
        if (favoriteSupportedFor(start)) {
            emitter(state().copyWith({.favoriteSupported = true}));
            star = startStarRead(start);
        }
        const bool radio = detailIsRadioPage(start);
        if (start.kind == ContentItemKind::artist && !radio
            && m_source != DetailSourceKind::ClassicCatalogue) {
            co_await loadArtist(start, load, emitter);
        } else if (start.kind == ContentItemKind::category && m_source == DetailSourceKind::Kugou) {
            co_await loadKugouCategory(start, load, emitter);
        } else {
            failure = co_await loadContainer(start, load, emitter);
        }
        if (star && isLive(this, emitter, load)) {
            const std::optional<int> read = co_await std::move(*star);
            if (read && isLive(this, emitter, load) && *read != state().favoriteStar)
                emitter(state().copyWith({.favoriteStar = *read}));
        }
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] load failed"_s, error);
        failure = ErrorValue::fromException(error);
    }
    // The cover is never held back after a load, failed or not.
    if (!emitter.isDone())
        revealCover(load, emitter);
    if (failure)
        safeComplete(event.reply, ResultValue<bool>::fromError(*failure));
    else
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> DetailBloc::onPlay(DetailPlayRequested event, Emitter)
{
    ContentRepository &source = repository();
    try {
        if (auto *progress = source.as<ProgressPlayable>(); progress && event.onProgress) {
            QCoro::Task<> playing = progress->playWithProgress(
                event.item, event.mode, event.onProgress, event.shuffle);
            co_await std::move(playing);
        } else {
            QCoro::Task<> playing = source.play(event.item, event.mode, event.shuffle);
            co_await std::move(playing);
        }
    } catch (const std::exception &error) {
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
        co_return;
    }
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

void DetailBloc::onVideoViewModeToggled(DetailVideoViewModeToggled, Emitter emitter)
{
    const bool listMode = !state().videoListMode;
    emitter(state().copyWith({.videoListMode = listMode}));
    if (m_services.listView)
        detach(m_services.listView->setDetailVideoListMode(listMode), u"detail.videoListMode"_s);
}

// Stars.

bool DetailBloc::favoriteSupportedFor(const ContentItem &item) const
{
    const FavoriteRatings *ratings = m_services.ratings;
    return ratings && ratings->supports(item.kind) && ratings->available()
        && !isTrueFlag(item.raw, "tailored") && memberText(item.raw, "type") != u"weekly"_s;
}

std::optional<QCoro::Task<std::optional<int>>> DetailBloc::startStarRead(
    const ContentItem &item) const
{
    if (!m_services.ratings)
        return std::nullopt;
    return readStar(m_services.ratings, item, m_ratingMediaType);
}

QCoro::Task<> DetailBloc::onFavoriteToggled(DetailFavoriteToggled event, Emitter emitter)
{
    if (!state().favoriteSupported || !m_services.ratings) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // What the step needs once it waited: the page may be gone by then, the write still goes.
    FavoriteRatings *ratings = m_services.ratings;
    EventController *events = m_services.events;
    ContentRepository *source = &repository();
    const std::shared_ptr<StarSteps> steps = m_stars;
    const ContentItem header = state().header;
    const QString mediaType = m_ratingMediaType;
    const int shown = state().favoriteStar;
    const int next = nextFavoriteStar(shown);
    if (steps->pending == 0)
        steps->confirmed = shown;
    ++steps->pending;
    const std::optional<Completer<>> before = steps->last;
    const Completer<> mine;
    steps->last = mine;
    emitter(state().copyWith({.favoriteStar = next}));

    if (before) {
        try {
            co_await before->future();
        } catch (const std::exception &) {
            // An earlier step that could not finish leaves the order to this one.
        }
    }
    std::optional<ErrorValue> failure;
    bool synced = true;
    try {
        QCoro::Task<bool> writing
            = applyFavoriteToggle(header, mediaType, next, steps->confirmed, *ratings, source);
        synced = co_await std::move(writing);
    } catch (const std::exception &error) {
        failure = ErrorValue::fromException(error);
    }
    if (failure) {
        ratings->cacheStar(header, mediaType, steps->confirmed);
        // Only the star this step put up goes back: a later tap or another screen moved on.
        if (!emitter.isDone() && state().favoriteStar == next)
            emitter(state().copyWith({.favoriteStar = steps->confirmed}));
    } else {
        steps->confirmed = next;
        if (events)
            notifyContentFavoriteChanged(*events, header, mediaType, next, synced);
    }
    --steps->pending;
    mine.complete();
    if (failure)
        safeComplete(event.reply, ResultValue<bool>::fromError(*failure));
    else
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

void DetailBloc::onFavoriteExternalSync(DetailFavoriteExternalSync event, Emitter emitter)
{
    if (!sameFavoriteTarget(state().header, event.itemId, event.item, true))
        return;
    const int star = clampFavoriteStar(event.star);
    if (star != state().favoriteStar)
        emitter(state().copyWith({.favoriteStar = star}));
}

// Artist pictures held from earlier pages.

QString DetailBloc::artistSourceOf(const ContentItem &item) const
{
    const QString source = memberText(item.raw, "source");
    return source.isEmpty() ? m_providerId : source;
}

std::optional<QString> DetailBloc::heldArtistImage(const ContentItem &item) const
{
    if (item.kind != ContentItemKind::artist || detailIsRadioPage(item))
        return std::nullopt;
    const QString image = item.imageUrl.value_or(QString()).trimmed();
    if (ArtistImageOverrideStore::isUsableUrl(image))
        return image;
    if (!m_services.artistImages)
        return std::nullopt;
    return m_services.artistImages->get(item.id, artistSourceOf(item));
}

} // namespace orvia

#include "moc_detail_bloc.cpp"
