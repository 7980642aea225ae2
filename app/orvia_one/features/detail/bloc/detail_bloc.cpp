/*
 * Runs one detail page by turning requests into events and handing each event to a handler here or
 * in one of the parts it owns. A request puts a completer in its event and returns that
 * completer's future, so the handler's answer reaches the caller through the reply and not through
 * the state. The parts share this object's state, page, services and current load; beginning a new
 * load marks the old one overtaken, which stops it publishing. The methods for QML wrap the same
 * requests and reduce their answers to toast keys.
 */
#include "orvia_one/features/detail/bloc/detail_bloc.h"

#include "core/detach.h"
#include "core/logging.h"
#include "models/list_view_store.h"
#include "orvia_one/features/detail/bloc/detail_artist_page.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/features/detail/bloc/detail_outside_changes.h"
#include "orvia_one/features/detail/bloc/detail_page_load.h"
#include "orvia_one/features/detail/bloc/detail_related_sections.h"
#include "orvia_one/features/detail/bloc/detail_row_pages.h"
#include "orvia_one/features/detail/bloc/detail_stars.h"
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

// An exception thrown while waiting becomes the returned text as well, so the QML side gets a
// string whichever way the request fails.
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
        // The error is tested before the data: a failure names its own key, and an ignored
        // request, with neither error nor data, shows no toast. After a success, star 2 gives the
        // add key and star 0 the remove key.
        if (result.error)
            co_return QString(result.error->message);
        if (!result.data)
            co_return QString();
        co_return star > 0 ? u"success_add_to_favorite"_s : u"success_remove_favorite"_s;
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The initialisers build on each other in the order the header declares the members: the provider
// id reads the page, and the rating media type reads the provider id. Moving those declarations
// would read members not yet built. The parts come last and receive a holder whose constructor
// body has not run.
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
    , m_stars(std::make_unique<DetailStars>(*this))
    , m_changes(std::make_unique<DetailOutsideChanges>(*this))
    , m_sections(std::make_unique<DetailRelatedSections>(*this))
    , m_artist(std::make_unique<DetailArtistPage>(*this))
    , m_rowPages(std::make_unique<DetailRowPages>(*this))
    , m_pageLoad(std::make_unique<DetailPageLoad>(*this))
{
    // Each handler is registered by its member pointer alone, its parameter naming the event it
    // takes. A new event needs a line here, with onPart when a part handles it.
    on(&DetailBloc::onLoading);
    onPart(*m_pageLoad, &DetailPageLoad::onFetch);
    on(&DetailBloc::onPlay);
    onPart(*m_stars, &DetailStars::onFavoriteToggled);
    onPart(*m_rowPages, &DetailRowPages::onSortToggled);
    onPart(*m_rowPages, &DetailRowPages::onAlbumTrackSortChanged);
    onPart(*m_rowPages, &DetailRowPages::onKugouAlgorithmToggled);
    onPart(*m_artist, &DetailArtistPage::onKugouArtistSortChanged);
    on(&DetailBloc::onVideoViewModeToggled);
    onPart(*m_stars, &DetailStars::onFavoriteExternalSync);
    onPart(*m_changes, &DetailOutsideChanges::onPlaylistLikeExternalSync);
    onPart(*m_changes, &DetailOutsideChanges::onHeaderPatched);
    onPart(*m_changes, &DetailOutsideChanges::onAlbumArtReplaced);
    onPart(*m_changes, &DetailOutsideChanges::onMetaPatched);
    onPart(*m_changes, &DetailOutsideChanges::onPlaylistMetaApplied);
    onPart(*m_rowPages, &DetailRowPages::onLoadAllRemaining);
    onPart(*m_rowPages, &DetailRowPages::onLoadMore);
    onPart(*m_sections, &DetailRelatedSections::onFillArtistModules);
    onPart(*m_sections, &DetailRelatedSections::onFillExtraModules);
    // The state is built here, not in the base's constructor: it reads the page and services.
    add(DetailLoadingEvent{});
    // Outside changes are let in only now, when their handlers are registered and the first
    // loading event has been added.
    m_changes->subscribe();
}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their full
// types to delete them.
DetailBloc::~DetailBloc() = default;

void DetailBloc::close()
{
    m_changes->unsubscribe();
    // Waiters are otherwise answered from a state that is done, which a closing page may never
    // reach; without this their callers could wait for good.
    m_rowPages->answerWaiters(state().items);
    Bloc::close();
}

QString DetailBloc::detailRatingMediaType(const ContentItem &item, const QString &providerId)
{
    // Upper-casing first lets any spelling match: when the item's rule gives nothing, "ziruziruz"
    // becomes "YOUTUBE" and "abc" becomes "ABC".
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
    initial.artistImageUrl = m_artist->heldArtistImage(route);
    initial.favoriteSupported = m_stars->favoriteSupportedFor(route);
    // With no list view store, both switches start as false.
    initial.sortAscending = m_services.listView && m_services.listView->trackSortToggle();
    initial.videoListMode = m_services.listView && m_services.listView->detailVideoListMode();
    return initial;
}

bool DetailBloc::usesScrollPaging() const
{
    // Decided from the header now shown, not the route item, so the answer can change once a load
    // or patch replaces the header.
    return detailUsesScrollPaging(state().header, m_source, m_providerId);
}

DetailBloc::LoadRef DetailBloc::beginLoad()
{
    // The flag is set on the old object before the pointer moves on. Runs still holding that
    // object see the flag, and their shared reference keeps it alive; the new load starts at
    // offset 0 with no ids seen.
    m_load->overtaken = true;
    m_load = std::make_shared<Load>();
    return m_load;
}

bool DetailBloc::isLive(const Emitter &emitter, const LoadRef &load)
{
    // A run passes the reference it started with. Passing the current m_load instead would test
    // the newest load and let an overtaken run publish.
    return !emitter.isDone() && !load->overtaken;
}

void DetailBloc::onStateChanged(const DetailState &previous)
{
    // Changes that leave the items alone, such as a new star, do not touch the row model. The
    // model is updated before waiters are answered, so whoever they wake finds the rows in place.
    if (state().items != previous.items)
        m_rows.setItems(state().items);
    if (state().done)
        m_rowPages->answerWaiters(state().items);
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
    // The loading event goes first: it overtakes running loads and resets the page, and the fetch
    // then fills the reset page.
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
    // A closed page answers with the rows it has, which may be only part of the list.
    if (isClosed())
        reply.safeComplete(state().items);
    return reply.future();
}

QCoro::QmlTask DetailBloc::blocToFetch()
{
    // Goes through reload, not fetch, so header patches are dropped and the page starts again from
    // its route item.
    return failureToast(reload());
}

QCoro::QmlTask DetailBloc::blocToLoadMore()
{
    return failureToast(loadMore());
}

QCoro::QmlTask DetailBloc::blocToToggleFavorite()
{
    // The star is passed on by value, so a second tap before the answer does not change this
    // toast. A step from 3 to 0 reports a removal.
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
    // Checked before the cast, and relies on track being the first enumerator and plays the last;
    // a value added after plays would be ignored until this bound moves.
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
    // Overtaking comes before the reset, so a load still running cannot put its rows onto the
    // emptied page.
    beginLoad();
    emitter(initialState());
}

QCoro::Task<> DetailBloc::onPlay(DetailPlayRequested event, Emitter)
{
    ContentRepository &source = repository();
    try {
        // The progress route needs both a source that offers it and a caller that passed a
        // callback; otherwise the plain play is used. Neither route emits a state, so the reply
        // alone tells the outcome.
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
        // Leaves here so that the success below does not answer the same reply a second time.
        co_return;
    }
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

void DetailBloc::onVideoViewModeToggled(DetailVideoViewModeToggled, Emitter emitter)
{
    const bool listMode = !state().videoListMode;
    // The view switches at once and the store is written without waiting. The stored value matters
    // later: initialState reads it, so without a store a reload goes back to false.
    emitter(state().copyWith({.videoListMode = listMode}));
    if (m_services.listView)
        detach(m_services.listView->setDetailVideoListMode(listMode), u"detail.videoListMode"_s);
}

} // namespace orvia

#include "moc_detail_bloc.cpp"
