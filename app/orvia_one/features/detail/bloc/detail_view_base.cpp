/*
 * Turns the page holder's facts into what the desktop view shows, and the view's taps and
 * scrolling into playing, navigation and fetches. Each pageChanged leads to refresh(), which takes
 * a new snapshot of the facts and refills the rows model; most getters answer from that snapshot,
 * so they are as fresh as the last refresh. Taps on rows and section items meet in onItemTap(),
 * which plays, opens a category or pushes a route. Scrolling drives two separate things: the
 * sticky bar, and the number of rows handed to the model.
 */
#include "orvia_one/features/detail/bloc/detail_view_base.h"

#include "core/detach.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DetailViewBase::DetailViewBase(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{
    connect(&m_in.page, &DetailPlayPage::pageChanged, this, &DetailViewBase::refresh);
    // The signal tells of later changes alone, so the first snapshot is taken by hand; until then
    // the getters would answer from default facts.
    refresh();
}

DetailViewBase::~DetailViewBase() = default;

QString DetailViewBase::providerId() const
{
    return m_in.paths.provider().id();
}

void DetailViewBase::refresh()
{
    const bool wasSticky = stickyShown();
    m_facts = m_in.page.viewFacts();
    const DetailPageView &page = m_facts.page;
    const int window = detailWindowCount(page.header, providerId(), page.items, m_visibleCount);
    const bool album = page.header.kind == ContentItemKind::album;
    // The model gets both the windowed rows and the full list. mid() stops at the list's end, so a
    // window of 100 over 30 items gives 30 rows.
    m_items.setInputs(
        {.rows = page.items.mid(0, window),
            .items = page.items,
            .showTrackNumber = albumTrackNumbers(page.header, providerId()),
            .listView = m_facts.videoListMode,
            .enableMultiAlbum = album && supportsMultiAlbum(providerId()),
            .providerId = providerId(),
            .trackCompare = m_in.musicLibrary ? m_in.trackCompare : MultiAlbumTrackCompare{}},
        true);
    // Emitted once the facts and the model are both renewed, so a listener that reads the getters
    // sees one consistent page.
    Q_EMIT stateChanged();
    if (stickyShown() != wasSticky)
        Q_EMIT stickyChanged();
}

DetailViewBase::Body DetailViewBase::body() const
{
    // The cast goes by number, so the enumerators of Body must keep the same values as those
    // detailBodyFor() returns. heart() relies on the same match for Heart.
    return Body(int(detailBodyFor(m_facts.page.header, providerId(), m_in.classicCatalogue)));
}

bool DetailViewBase::showsLoadingOverlay() const
{
    return detailShowsLoadingOverlay(m_facts.loading, m_facts.page);
}

bool DetailViewBase::showsListEmpty() const
{
    // An empty list counts as empty once every row is loaded without a failure; before that it may
    // just be loading.
    return m_facts.page.items.isEmpty() && m_facts.page.done && !m_facts.failed;
}

bool DetailViewBase::showsPlaylistSync() const
{
    return detailShowsPlaylistSync(m_facts.loaded, m_facts.page.header);
}

DetailViewBase::Heart DetailViewBase::heart() const
{
    const ContentItem &header = m_facts.page.header;
    // Without a `likeTarget` callback no header is a like target; calling an empty std::function
    // would throw.
    const bool likeTarget = m_in.likeTarget && m_in.likeTarget(header);
    return Heart(int(detailHeaderHeart(
        hideHeartFor(header, providerId()), likeTarget, m_facts.favoriteSupported)));
}

bool DetailViewBase::showsPlaylistSort() const
{
    return !m_facts.page.items.isEmpty()
        && showPlaylistSort(m_facts.page.header, providerId(), m_in.musicLibrary);
}

bool DetailViewBase::showsAlbumTrackSort() const
{
    return showAlbumTrackSort(
        m_facts.page.header, m_in.musicLibrary, !m_facts.page.items.isEmpty());
}

bool DetailViewBase::showsVideoListMode() const
{
    return isZiruzIruzPlaylist(m_facts.page.header);
}

bool DetailViewBase::showsKugouAlgorithmSort() const
{
    return showKugouAlgorithmSort(m_facts.page.header, providerId());
}

bool DetailViewBase::stickyShown() const
{
    return detailStickyShouldShow(m_lastOffset, m_width);
}

QString DetailViewBase::stickySubtitle() const
{
    return detailStickySubtitle(m_facts.page);
}

QString DetailViewBase::stickyImage() const
{
    return detailStickyImage(m_facts.page, m_facts.artistImageUrl).value_or(QString());
}

bool DetailViewBase::stickyRound() const
{
    return isDetailArtistPage(m_facts.page.header);
}

bool DetailViewBase::stickyPlayButtons() const
{
    return detailStickyPlayButtons(m_facts.page, m_facts.hasArtistModules);
}

bool DetailViewBase::stickyHasMore() const
{
    return !isVideoAlbumDetail(m_facts.page.header, providerId());
}

void DetailViewBase::scrolled(qreal offset, qreal width)
{
    // Compared before and after the new values are stored, so stickyChanged() comes when the bar
    // appears or goes, not with every scroll step.
    const bool before = stickyShown();
    m_lastOffset = offset;
    m_width = width;
    if (stickyShown() != before)
        Q_EMIT stickyChanged();
}

void DetailViewBase::listScrolled(qreal position, qreal maxExtent)
{
    const DetailPageView &page = m_facts.page;
    if (!detailWindowShouldGrow(
            page.header, providerId(), page.items, m_visibleCount, position, maxExtent))
        return;
    // The count may pass the number of items; refresh() cuts the rows anew and the cut ends at the
    // last item.
    m_visibleCount += DetailWindowStep;
    refresh();
}

void DetailViewBase::viewScrolled(qreal offset, qreal maxExtent, qreal width)
{
    scrolled(offset, width);
    listScrolled(offset, maxExtent);
}

void DetailViewBase::resetWindow()
{
    // A window still at its first step needs no refresh, which would refill the model for nothing.
    if (m_visibleCount == DetailWindowStep)
        return;
    m_visibleCount = DetailWindowStep;
    refresh();
}

void DetailViewBase::reloadForServiceSessionChange()
{
    // The window shrinks before the fetch, so the reloaded list starts from the first step instead
    // of the length scrolled to earlier. The fetch is detached, so the caller gets control back
    // without waiting for its end.
    m_visibleCount = DetailWindowStep;
    refresh();
    detach(quietly(m_in.page.fetch()), u"detail.reload"_s);
}

QCoro::Task<> DetailViewBase::onMediaTabRefresh()
{
    // Compared in upper case, so "music" matches too; for any other provider the task ends without
    // a fetch.
    if (providerId().toUpper() != u"MUSIC"_s)
        co_return;
    QCoro::Task<> loading = quietly(m_in.page.fetch());
    co_await std::move(loading);
}

void DetailViewBase::serviceSignInChanged(
    const QString &code, const DetailSignIn &before, const DetailSignIn &after)
{
    // Both must hold: this page depends on the service `code`, and its sign-in really differs.
    // Otherwise the rows and the scrolled window stay as they are.
    if (detailWatchesService(code, providerId(), &m_facts.page.header)
        && detailSignInChanged(code, before, after))
        reloadForServiceSessionChange();
}

void DetailViewBase::push(const QString &route, QVariant extra) const
{
    if (!m_in.context)
        return;
    // Asked for at each push, not kept, because a push can follow a sign-in check during which the
    // page was unmounted.
    const NavigationContext context = m_in.context();
    if (context.router && context.isMounted())
        detach(context.router->push(route, std::move(extra)), u"detail.open"_s);
}

QCoro::Task<> DetailViewBase::onItemTap(ContentItem item, std::optional<int> index,
    std::optional<QList<ContentItem>> siblings, DetailSiblingsOrigin origin)
{
    // The sign-in check may take long enough for the view to be destroyed, so `self` is tested
    // after it, before any member is touched. The play branch uses no member after its wait and
    // needs no such test.
    QPointer self(this);
    const DetailTapRoute route
        = detailTapRoute(item, providerId(), m_in.paths.provider().detailRoute());
    if (route.action == DetailTapRoute::Action::Play) {
        // The play paths check the sign-in themselves: checking here too would ask twice.
        QCoro::Task<bool> playing
            = m_in.paths.playTappedTrack(std::move(item), index, std::move(siblings), origin);
        co_await std::move(playing);
        co_return;
    }
    // Without a guard each tap goes through. The route was worked out beforehand, but nothing
    // opens until the guard allows it.
    if (m_in.signInGuard) {
        QCoro::Task<bool> checking = m_in.signInGuard(item, providerId());
        const bool allowed = co_await std::move(checking);
        if (!self || !allowed)
            co_return;
    }
    if (route.action == DetailTapRoute::Action::OpenCategory) {
        const ContentAllSource source{ContentAllViewAll{.viewAll = route.viewAll}};
        push(m_in.paths.provider().viewAllRoute(),
            viewAllRouteExtra(QVariant::fromValue(source), route.title));
        co_return;
    }
    push(route.route, QVariant::fromValue(route.item));
}

void DetailViewBase::blocToOpenDiscViewAll(int row)
{
    const std::optional<MultiAlbumDiscGroup> disc = m_items.discViewAllAt(row);
    if (!disc)
        return;
    // Hands over all the page's items, also those beyond the window, and names the tapped disc by
    // its title as the one to start on.
    const ContentAllSource source{ContentAllStatic{.items = m_facts.page.items,
        .musicAlbumSort = false,
        .multiDiscProviderId = providerId(),
        .initialDisc = disc->title}};
    push(m_in.paths.provider().viewAllRoute(),
        viewAllRouteExtra(QVariant::fromValue(source), m_facts.page.header.title));
}

void DetailViewBase::openViewAll(const ContentModule &module)
{
    ContentAllSource source = contentAllSectionSource(module);
    // Just a fixed list of items carries the album sort flag; for other kinds of source get_if()
    // gives null and the source goes on unchanged.
    if (auto *fixed = std::get_if<ContentAllStatic>(&source.kind))
        fixed->musicAlbumSort = detailViewAllSortsAsAlbums(module, providerId());
    push(m_in.paths.provider().viewAllRoute(),
        viewAllRouteExtra(QVariant::fromValue(source), contentAllSectionTitle(module)));
}

QCoro::Task<> DetailViewBase::onSectionItemTap(ContentModule module, ContentItem item)
{
    // The index must count in the very list passed as siblings, so both come from the re-sorted
    // preview. It is looked up before `item` is moved into the tap.
    const QList<ContentItem> preview
        = releaseDescMusicArtistAlbums(module, providerId()).previewItems();
    const std::optional<int> index = detailSectionTapIndex(preview, item);
    QCoro::Task<> tapping = onItemTap(std::move(item), index, preview, DetailSiblingsOrigin::Other);
    co_await std::move(tapping);
}

void DetailViewBase::blocToOpenViewAll(const ContentModule &module)
{
    openViewAll(module);
}

QCoro::QmlTask DetailViewBase::blocToTapSectionItem(const QVariant &module, const QVariant &item)
{
    // QML can pass any value here; one of another type ends the call, where value() would yield a
    // default item and tap that.
    if (!module.canConvert<ContentModule>() || !item.canConvert<ContentItem>())
        return finishedTask();
    return quietly(onSectionItemTap(module.value<ContentModule>(), item.value<ContentItem>()));
}

QCoro::QmlTask DetailViewBase::blocToFetch()
{
    return quietly(m_in.page.fetch());
}

QCoro::QmlTask DetailViewBase::blocToLoadMore()
{
    return quietly(m_in.page.loadMore());
}

QCoro::Task<QString> DetailViewBase::toggleFavoriteWithToast()
{
    QPointer self(this);
    // Worked out before the wait, because the facts may already hold the new star afterwards: the
    // toast would then name the star one step further on.
    const int next = nextFavoriteStar(m_facts.favoriteStar);
    bool done = false;
    try {
        QCoro::Task<bool> toggling = m_in.page.toggleFavorite();
        done = co_await std::move(toggling);
    } catch (const std::exception &) {
        done = false;
    }
    // A vanished view, a refused change and an exception all give an empty key, so no toast is
    // named for a change that did not go through.
    if (!self || !done)
        co_return QString();
    co_return detailFavoriteToastKey(next);
}

QCoro::QmlTask DetailViewBase::blocToToggleFavorite()
{
    return toggleFavoriteWithToast();
}

void DetailViewBase::blocToToggleSort()
{
    m_in.page.toggleSort();
}

void DetailViewBase::blocToToggleVideoViewMode()
{
    m_in.page.toggleVideoViewMode();
}

void DetailViewBase::blocToToggleKugouAlgorithm()
{
    m_in.page.toggleKugouAlgorithm();
}

QCoro::QmlTask DetailViewBase::blocToTapRow(int row)
{
    // A row with nothing to tap gives none, and the caller still gets a task it can await.
    const std::optional<DetailItemsModel::Tap> tap = m_items.tapAt(row);
    if (!tap)
        return finishedTask();
    // A plain row hands over the page's own rows; a grouped row its grouped order and a grid
    // cell the window, which are other lists than the page's.
    const DetailSiblingsOrigin origin = m_items.form() == DetailItemsModel::Form::Rows
        ? DetailSiblingsOrigin::PageRows
        : DetailSiblingsOrigin::Other;
    return quietly(onItemTap(tap->item, tap->index, tap->siblings, origin));
}

QCoro::Task<> DetailViewBase::playAllNow(bool shuffle)
{
    // A copy, since a refresh during the wait replaces the snapshot that a reference would point
    // into.
    const ContentItem header = m_facts.page.header;
    if (detailStickyPlayRoad(header, m_in.classicCatalogue) == DetailStickyPlayRoad::HeaderPlay) {
        QCoro::Task<bool> playing = m_in.paths.playAllFromHeader(shuffle);
        co_await std::move(playing);
        co_return;
    }
    QCoro::Task<bool> playing = m_in.paths.playAll(
        header, m_in.paths.tapQueueMode(), false, std::nullopt, PlayProgress{}, shuffle);
    co_await std::move(playing);
}

QCoro::QmlTask DetailViewBase::blocToPlayAll(bool shuffle)
{
    return quietly(playAllNow(shuffle));
}

} // namespace orvia

#include "moc_detail_view_base.cpp"
