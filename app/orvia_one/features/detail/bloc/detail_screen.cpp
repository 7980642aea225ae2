/*
 * Builds and connects the objects behind one open detail page, and makes such pages for the
 * router. Events go into the bloc, its state changes come back as signals, and the screen turns
 * them into section lists, a like button and a synced header for QML. Actions that wait on a
 * dialog, a sheet or a toggle run as coroutines and check afterwards that the page is still there.
 * The helper objects refer to the bloc and to each other, so they are built from the bloc outward
 * and destroyed the other way round. DetailScreens finds the route of a page and creates its
 * screen from the route's arguments.
 */
#include "orvia_one/features/detail/bloc/detail_screen.h"

#include "core/detach.h"
#include "models/orvia_user.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/detail/bloc/detail_bloc.h"
#include "orvia_one/features/detail/bloc/detail_bloc_hooks.h"
#include "orvia_one/features/detail/bloc/detail_cover_image.h"
#include "orvia_one/features/detail/bloc/detail_header_view.h"
#include "orvia_one/features/detail/bloc/detail_header_view_rules.h"
#include "orvia_one/features/detail/bloc/detail_items_model.h"
#include "orvia_one/features/detail/bloc/detail_screen_support.h"
#include "orvia_one/features/detail/bloc/detail_view_base.h"
#include "orvia_one/features/detail/bloc/kugou_artist_filter.h"
#include "orvia_one/features/detail/sync/playlist_sync_host.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/auth/kugou_page_reports.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"
#include "sources/music/music_album_track_sort.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// One opening of the sheet from a page, over the page's provider.
QCoro::Task<> showPageMore(QPointer<ContentMoreSheet> sheet, ContentProvider provider,
    const PlayCommands *actions, NavigationContext context, ContentItem item,
    MoreSheetRequest request)
{
    if (actions)
        request.screenProvider = std::move(provider);
    // QCoro starts a task at once, so this call runs before showMore returns and the sheet it
    // tested is still there. The arguments are taken by value and moved on, so the sheet does not
    // depend on the page's own copies while it is open.
    co_await sheet->showContentMoreSheet(std::move(context), std::move(item), std::move(request));
}

} // namespace ORVIA_UNIT
} // namespace

// The order matters: the views need the bloc, the section models need to exist before
// updateSections can fill them, and the listeners are connected before the first events go in, so
// they hear the state changes those events cause.
DetailScreen::DetailScreen(const DetailScreenServices &services, ContentItem item,
    ContentProvider provider, std::function<NavigationContext()> context, bool classicCatalogue,
    QObject *parent)
    : QObject(parent), m_services(services), m_classicCatalogue(classicCatalogue)
{
    m_bloc = new DetailBloc(services.detail,
        DetailBloc::Page{.provider = provider,
            .routeItem = std::move(item),
            .classicCatalogue = classicCatalogue},
        this);
    QQmlEngine::setObjectOwnership(m_bloc, QQmlEngine::CppOwnership);
    buildViews(provider, context);
    if (services.sync) {
        m_sync = std::make_unique<PlaylistSyncHost>(*services.sync, playlistSyncPageOf(*m_bloc));
        connect(m_base.get(), &DetailViewBase::stateChanged, this, &DetailScreen::followSyncHeader);
    }
    m_about = std::make_unique<ContentModuleListModel>();
    m_related = std::make_unique<ContentModuleListModel>();
    m_artist = std::make_unique<ContentModuleListModel>();
    // These models have no parent and belong to a unique_ptr. Without explicit C++ ownership, an
    // engine that receives one from an invokable method could collect it, and it would then be
    // deleted twice.
    for (ContentModuleListModel *model : {m_about.get(), m_related.get(), m_artist.get()})
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    connect(m_bloc, &DetailBloc::stateChanged, this, &DetailScreen::updateSections);
    if (services.favorites)
        connect(m_base.get(), &DetailViewBase::stateChanged, this, &DetailScreen::followLikeButton);
    followSignIns();
    m_context = context;
    if (services.events)
        followEvents(*services.events);

    m_bloc->add(DetailLoadingEvent{});
    m_bloc->add(DetailFetchEvent{});
    // Once the page is shown, with the header it opened with.
    QMetaObject::invokeMethod(this, &DetailScreen::reportKugouDetail, Qt::QueuedConnection);
}

// Each object is built on the ones before it: the play page on the bloc, the view page on both,
// the paths on the play page, the base on the view page and paths, the header on the bloc and
// base. The services are read from the members, so those have to be set first.
void DetailScreen::buildViews(
    const ContentProvider &provider, const std::function<NavigationContext()> &context)
{
    const DetailScreenServices &services = m_services;
    const QString providerId = provider.id().toUpper();
    auto *rows = new DetailBlocPlayPage(*m_bloc);
    auto *view = new DetailBlocViewPage(*m_bloc, *rows);
    TrackProgressHost progress = services.progress;
    // Guarded because the progress host may be asked after the page has gone; it then hears that
    // the page is not shown.
    progress.isShown = [self = QPointer(this)] { return !self.isNull(); };
    m_paths = std::make_unique<DetailPlayPaths>(*rows,
        DetailPlayPaths::Inputs{.provider = provider,
            .actions = *services.actions,
            .sources = services.sources,
            .signInGuard = services.signInGuard,
            .progress = std::move(progress)});
    const bool musicLibrary = provider.kind() == ContentProviderKind::Music;
    MultiAlbumTrackCompare compare;
    if (musicLibrary) {
        // Reads the sort order from the state at each comparison, so a changed order applies
        // without building the view again. Once the bloc is gone all tracks compare equal.
        compare = [bloc = m_bloc](const ContentItem &a, const ContentItem &b) {
            return bloc ? compareMusicAlbumTracks(a, b, bloc->state().albumTrackSort) : 0;
        };
    }
    std::function<bool(const ContentItem &)> likeTarget;
    if (MemberProfiles *profiles = services.profiles) {
        // The member id is asked for at each call and not captured, so the answer follows a change
        // of member while the page is open. Without profiles the function stays empty.
        likeTarget = [profiles](const ContentItem &header) {
            return isOrviaPlaylistLikeTarget(header, profiles->memberId());
        };
    }
    m_base = std::make_unique<DetailViewBase>(DetailViewBase::Inputs{.page = *view,
        .paths = *m_paths,
        .musicLibrary = musicLibrary,
        .classicCatalogue = m_classicCatalogue,
        .trackCompare = std::move(compare),
        .likeTarget = std::move(likeTarget),
        .signInGuard = services.signInGuard,
        .context = context});
    QQmlEngine::setObjectOwnership(m_base.get(), QQmlEngine::CppOwnership);
    m_header = std::make_unique<DetailHeaderView>(*m_bloc, *m_base,
        DetailHeaderView::Inputs{.providerId = providerId,
            .musicLibrary = musicLibrary,
            .profiles = services.profiles,
            .dialogs = services.dialogs,
            .navigator = services.navigator,
            .context = context});
    QQmlEngine::setObjectOwnership(m_header.get(), QQmlEngine::CppOwnership);
}

void DetailScreen::followEvents(EventController &events)
{
    m_accountChanges = events.subscribe<OrviaUserAuthChangedEvent>(
        this, [this](const OrviaUserAuthChangedEvent &event) {
            // A login leaves the page open; every other kind of change goes on to the test whether
            // this page depends on the account.
            if (event.change != OrviaUserAuthChange::login)
                leaveForAccountChange();
        });
    // Every page of the library reloads while it is open, shown or covered.
    m_mediaTabRefresh = std::make_unique<MediaTabRefresh>(MediaTabRefresh::Inputs{.events = events,
        .isActive = [this] { return !m_context || m_context().isMounted(); },
        .placement = [] { return MediaTabRefresh::Placement::Topmost; },
        .onMediaTabRefresh
        = [this](
              bool, bool) { detach(m_base->onMediaTabRefresh(), u"detail.mediaTabRefresh"_s); }});
}

void DetailScreen::reportKugouDetail()
{
    // Runs from the event loop after the constructor has returned, so the bloc is tested again
    // here. The kind check keeps other providers' pages out of these reports.
    if (m_kugouReported || !m_bloc || !m_services.kugouReports
        || m_paths->provider().kind() != ContentProviderKind::Kugou)
        return;
    const QString page = kugouDetailPageName(m_bloc->state().header.kind);
    if (page.isEmpty())
        return;
    // Set only when a report is really sent: a header kind without a page name leaves the flag
    // clear, and a later call could still report.
    m_kugouReported = true;
    m_services.kugouReports->reportPageClick(page);
}

void DetailScreen::leaveForAccountChange()
{
    // Every classic catalogue page is the signed-in member's.
    if (!m_bloc || !m_context
        || !(m_classicCatalogue
            || detailIsOrviaAccountDependent(m_bloc->state().header,
                m_paths->provider().kind() == ContentProviderKind::OrviaHome)))
        return;
    // Asked for at this moment, since the page may have been taken off the stack already; popping
    // then would close some other page.
    const NavigationContext context = m_context();
    if (!context.isMounted())
        return;
    // At most one of the two pops. The page's own navigator comes first and the router is used
    // only when that one is missing or has nothing to pop.
    if (context.navigator && context.navigator->canPop())
        context.navigator->pop();
    else if (context.router && context.router->canPop())
        context.router->pop();
}

DetailScreen::~DetailScreen()
{
    // The sync host and the view read the holder: they go before it.
    m_mediaTabRefresh.reset();
    m_likeButton.reset();
    m_kugouFilter.reset();
    m_sync.reset();
    m_header.reset();
    m_base.reset();
    m_paths.reset();
    // The bloc is a child object, so ~QObject would delete it only after the screen's members were
    // gone. Closing and deleting it here ends it while they still exist.
    if (m_bloc) {
        m_bloc->close();
        delete m_bloc.data();
    }
}

DetailBloc *DetailScreen::bloc() const
{
    return m_bloc.data();
}

void DetailScreen::followSyncHeader()
{
    // Runs at every change of the view, but the header is handed on only while the page shows
    // playlist sync.
    if (m_sync && m_bloc && m_base->showsPlaylistSync())
        m_sync->setHeader(m_bloc->state().header);
}

void DetailScreen::followLikeButton()
{
    // The button exists only while the heart is a playlist like. When that ends it is dropped, and
    // the signal goes out only if there was one, so QML is not told of a change that did not
    // happen.
    if (!m_bloc || !m_services.favorites
        || m_base->heart() != DetailViewBase::Heart::PlaylistLike) {
        if (m_likeButton) {
            m_likeButton.reset();
            Q_EMIT likeButtonChanged();
        }
        return;
    }
    const ContentItem &header = m_bloc->state().header;
    if (m_likeButton) {
        // The same button is kept and given the new header, so QML's reference stays valid. The
        // comparison avoids configuring it again at every state change that leaves the header
        // alone.
        if (!(m_likeButton->item() == header))
            m_likeButton->configure(header);
        return;
    }
    m_likeButton = m_services.favorites->likeButtonFor(header);
    // No button is a valid answer: nothing is announced, and the next state change asks again.
    if (!m_likeButton)
        return;
    QQmlEngine::setObjectOwnership(m_likeButton.get(), QQmlEngine::CppOwnership);
    Q_EMIT likeButtonChanged();
}

void DetailScreen::updateSections()
{
    if (!m_bloc)
        return;
    const DetailState &state = m_bloc->state();
    // Setting the models again for unchanged modules is skipped, but the signal still goes out,
    // because showsCategoryEmpty also depends on whether the state is done.
    if (state.extraModules == m_lastExtra && state.artistModules == m_lastArtistModules) {
        Q_EMIT sectionsChanged();
        return;
    }
    m_lastExtra = state.extraModules;
    m_lastArtistModules = state.artistModules;
    const QString providerId = m_paths->provider().id().toUpper();
    // Yields exactly one module for each one it is given, in the same order. storedSection relies
    // on this: position 2 on screen is also position 2 in the stored list.
    const auto shown = [&providerId](const QList<ContentModule> &modules) {
        QList<ContentModule> list;
        for (const ContentModule &module : modules)
            list.append(releaseDescMusicArtistAlbums(module, providerId));
        return list;
    };
    // An artist page's about text stands under its header like an album's.
    QList<ContentModule> about = detailAboutModules(state.extraModules);
    about.append(detailAboutModules(state.artistModules));
    m_about->setModules(about);
    // The untransformed modules are kept beside the shown ones, so a tap or "view all" passes on
    // the module as the state holds it.
    m_storedRelated = detailRelatedModules(state.extraModules);
    m_related->setModules(shown(m_storedRelated));
    m_storedArtist = detailRelatedModules(state.artistModules);
    m_artist->setModules(shown(m_storedArtist));
    Q_EMIT sectionsChanged();
}

QString DetailScreen::sectionSource() const
{
    return m_bloc ? detailPageSource(m_bloc->state().header, m_paths->provider().id()) : QString();
}

bool DetailScreen::showsCategoryEmpty() const
{
    if (!m_bloc)
        return false;
    const DetailState &state = m_bloc->state();
    // Waits for done, so a category that is still loading is not taken for an empty one.
    return m_header->isKugouCategory() && state.done && state.artistModules.isEmpty();
}

std::optional<ContentModule> DetailScreen::storedSection(bool artist, int position) const
{
    const QList<ContentModule> &stored = artist ? m_storedArtist : m_storedRelated;
    // Positions come from QML and may be out of date after the lists changed; one outside the list
    // gives no module instead of reading past its end.
    if (position < 0 || position >= stored.size())
        return std::nullopt;
    return stored.at(position);
}

QCoro::QmlTask DetailScreen::blocToTapSectionItem(bool artist, int position, const QVariant &item)
{
    const std::optional<ContentModule> module = storedSection(artist, position);
    // A section that is no longer there does not swallow the tap: the item goes on with an invalid
    // QVariant in place of its module.
    if (!module)
        return m_base->blocToTapSectionItem(QVariant(), item);
    return m_base->blocToTapSectionItem(QVariant::fromValue(*module), item);
}

void DetailScreen::blocToOpenSectionViewAll(bool artist, int position)
{
    if (const std::optional<ContentModule> module = storedSection(artist, position))
        m_base->openViewAll(*module);
}

void DetailScreen::blocToShowRowMore(int row, QPointF globalPosition)
{
    // The tap brings the row's index and its sibling rows along, so the sheet knows the item's
    // place in the list. A row without a tap opens nothing.
    if (std::optional<DetailItemsModel::Tap> tap = m_base->items()->tapAt(row))
        showMore(std::move(tap->item), globalPosition, tap->index, std::move(tap->siblings));
}

void DetailScreen::blocToShowHeaderMore(QPointF globalPosition)
{
    // The header is no row of a list, so it has neither index nor siblings.
    if (m_bloc)
        showMore(m_bloc->state().header, globalPosition, std::nullopt, std::nullopt);
}

void DetailScreen::blocToShowSectionMore(
    const QVariant &item, const QVariant &module, int position, QPointF globalPosition)
{
    // Both values come from QML as untyped variants. Without this test a wrong type would turn
    // into a default-made item or module and go on as if it were real.
    if (!item.canConvert<ContentItem>() || !module.canConvert<ContentModule>())
        return;
    ContentSectionPlace place = contentSectionPlace(module.value<ContentModule>(), position);
    showMore(item.value<ContentItem>(), globalPosition, place.index, std::move(place.siblings));
}

void DetailScreen::showMore(ContentItem item, QPointF anchor, std::optional<int> index,
    std::optional<QList<ContentItem>> siblings)
{
    const QPointer<ContentMoreSheet> sheet(m_services.moreSheet);
    // Either an id or a title is enough to open the sheet; only an item with neither is refused.
    if (!sheet || !m_bloc || !m_context || (item.id.isEmpty() && item.title.isEmpty()))
        return;
    // The header names the parent playlist (and whether it is the member's own cloud one).
    const QPointer<DetailBloc> page(m_bloc);
    MoreSheetRequest request{.anchor = anchor,
        .index = index,
        .siblings = std::move(siblings),
        .detailHeader = m_bloc->state().header,
        .detailPictures =
            [page] {
                // Collected when the sheet asks, so rows loaded after it opened are included. A
                // missing picture adds an empty string and keeps the positions aligned: the header
                // is at 0 and row n at n + 1.
                QStringList pictures;
                if (!page)
                    return pictures;
                pictures.append(page->state().header.imageUrl.value_or(QString()));
                for (const ContentItem &row : page->state().items)
                    pictures.append(row.imageUrl.value_or(QString()));
                return pictures;
            },
        .patchDetailMeta =
            [page](ContentItem edited, music_meta_info::MetaInfoEdit edit) {
                // The edit goes to the bloc as an event, like every other change of the page's
                // state, and is dropped when the page has closed in the meantime.
                if (page)
                    page->add(DetailMetaPatched{.edited = std::move(edited),
                        .album = edit.album,
                        .artist = edit.artist,
                        .title = edit.title,
                        .genre = edit.genre,
                        .composer = edit.composer});
            }};
    detach(ORVIA_UNIT::showPageMore(sheet, m_paths->provider(), m_services.actions, m_context(),
               std::move(item), std::move(request)),
        u"detail.more"_s);
}

void DetailScreen::blocToOpenKugouArtistFilter()
{
    // One filter at a time: a second call while it is open leaves the first one and its choices
    // alone.
    if (!m_bloc || m_kugouFilter)
        return;
    const DetailState &state = m_bloc->state();
    // Starts from the sorts now in the state, so the filter opens on the current choice.
    m_kugouFilter = std::make_unique<KugouArtistFilter>(
        state.kugouArtistTrackSort, state.kugouArtistAlbumSort);
    QQmlEngine::setObjectOwnership(m_kugouFilter.get(), QQmlEngine::CppOwnership);
    connect(m_kugouFilter.get(), &KugouArtistFilter::applied, this,
        [this](int trackSort, int albumSort) {
            if (m_bloc)
                m_bloc->blocToChangeKugouArtistSort(trackSort, albumSort);
            closeKugouFilter();
        });
    connect(m_kugouFilter.get(), &KugouArtistFilter::left, this, &DetailScreen::closeKugouFilter);
    Q_EMIT kugouFilterChanged();
}

void DetailScreen::closeKugouFilter()
{
    // The filter's QML goes first; the filter itself once its signal has returned.
    KugouArtistFilter *filter = m_kugouFilter.release();
    // The release above has already emptied the member, so QML reading it on this signal finds no
    // filter and lets go of it. deleteLater is needed because this runs inside a signal of the
    // filter itself, and deleting it at once would destroy the sender while it is still emitting.
    Q_EMIT kugouFilterChanged();
    if (filter)
        filter->deleteLater();
}

QCoro::Task<> DetailScreen::tapHeart()
{
    // The page may be closed while the toggle is under way, so the members are touched after the
    // wait only if this pointer still holds.
    QPointer self(this);
    QCoro::Task<QString> toggling = m_base->toggleFavoriteWithToast();
    const QString toast = co_await std::move(toggling);
    // An empty text means there is nothing to tell. Otherwise it is a translation id, not the
    // words to show, and is looked up just below.
    if (self && !toast.isEmpty() && m_services.toasts)
        m_services.toasts->show(
            qtTrId(toast.toUtf8().constData()), toast::ToastPosition::Bottom, 3000);
}

QCoro::QmlTask DetailScreen::blocToTapHeart()
{
    return tapHeart();
}

void DetailScreen::followSignIns()
{
    // Takes a first reading of every source, including those without a notifier, so that
    // m_signedIn has the same indexes as the list of sources. The handler below finds its entry by
    // that index.
    m_signedIn.clear();
    for (const DetailSignInSource &source : m_services.signIns)
        m_signedIn.push_back(source.read ? source.read() : DetailSignIn{});
    for (qsizetype i = 0; i < m_services.signIns.size(); ++i) {
        const DetailSignInSource &source = m_services.signIns.at(i);
        if (!source.notifier)
            continue;
        connect(source.notifier, &BlocBase::stateChanged, this, [this, i] {
            const DetailSignInSource &changed = m_services.signIns.at(i);
            // The last reading is what makes a before and after possible, since the signal carries
            // no old value. It is replaced before the view is told, so a further change during
            // that call compares with the new reading.
            const DetailSignIn before = m_signedIn.at(std::size_t(i));
            const DetailSignIn after = changed.read ? changed.read() : DetailSignIn{};
            m_signedIn.at(std::size_t(i)) = after;
            m_base->serviceSignInChanged(changed.code, before, after);
        });
    }
}

QCoro::Task<> DetailScreen::openAlbumTrackSort()
{
    QPointer self(this);
    if (!m_services.dialogs || !m_bloc)
        co_return;
    const ContentItem header = m_bloc->state().header;
    const QList<MusicAlbumTrackSort> options = musicAlbumTrackSortOptionsFor(header);
    // The state may hold an order this album does not offer; the picker then starts on the album's
    // default, so the marked entry is always taken from what fits the header.
    const MusicAlbumTrackSort current = options.contains(m_bloc->state().albumTrackSort)
        ? m_bloc->state().albumTrackSort
        : musicAlbumTrackSortDefaultFor(header);
    QList<VuruzIridoPickerOption<MusicAlbumTrackSort>> choices;
    for (const MusicAlbumTrackSort option : options)
        choices.append({option, qtTrId(musicAlbumTrackSortLabelKey(option).toUtf8().constData())});
    QCoro::Task<std::optional<MusicAlbumTrackSort>> picking
        = m_services.dialogs->showVuruzIridoPickerDialog(
            qtTrId("cancel"), qtTrId("apply"), current, choices, qtTrId("music_file_sort_type"));
    const std::optional<MusicAlbumTrackSort> choice = co_await std::move(picking);
    // No choice means the dialog ended without one, and the order stays as it is. The page and
    // bloc are tested again because both may have gone while it was open.
    if (!self || !choice || !m_bloc)
        co_return;
    // The window is reset before the new order goes in, so the re-sorted rows are not met by a
    // window left over from the old order.
    m_base->resetWindow();
    m_bloc->blocToChangeAlbumTrackSort(int(*choice));
}

QCoro::QmlTask DetailScreen::blocToOpenAlbumTrackSort()
{
    return openAlbumTrackSort();
}

DetailScreens::DetailScreens(QObject *parent) : QObject(parent)
{ }

DetailScreens::~DetailScreens() = default;

void DetailScreens::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
}

QHash<QString, UrlRouter::ScreenPage> DetailScreens::screenPages()
{
    // The QML page receives this object as a plain pointer in its properties, so DetailScreens has
    // to outlive the pages opened from here.
    return {{u"DetailScreen"_s,
        {u"qrc:/Orvia/Features/Detail/DetailPage.qml"_s,
            {{u"detailScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

DetailScreen *DetailScreens::createScreen(QObject *page, int pageKey)
{
    PlayerAwareGoRouter *router = m_inputs.router;
    PageStackNavigator *navigator = router ? router->navigatorOf(pageKey) : nullptr;
    if (!navigator)
        return nullptr;
    for (const RoutePage &routePage : navigator->pages()) {
        if (routePage.key != pageKey)
            continue;
        const QVariantMap &arguments = routePage.screen.arguments;
        // A route without these arguments gives an invalid variant and an empty key;
        // createScreenFor then refuses the item and returns null.
        return createScreenFor(page, arguments.value(u"item"_s),
            arguments.value(u"provider"_s).toString(),
            [router = QPointer<PlayerAwareGoRouter>(router), pageKey] {
                // Looked up at each call, not stored, so the screen sees the context as it is now.
                // Once the router is gone it gets an empty one.
                return router ? router->contextOf(pageKey) : NavigationContext{};
            });
    }
    return nullptr;
}

DetailScreen *DetailScreens::createScreenFor(QObject *page, const QVariant &item,
    const QString &providerKey, std::function<NavigationContext()> context)
{
    // Requires exactly a ContentItem, without conversion. Actions are required too, because
    // buildViews dereferences them without a test.
    if (item.metaType() != QMetaType::fromType<ContentItem>() || !m_inputs.services.actions)
        return nullptr;
    const bool classic = isClassicCatalogueKey(providerKey);
    // The classic catalogue uses the provider set up in the services, as its key does not go
    // through the general lookup. Either way there may be none, and then no screen is made.
    std::optional<ContentProvider> provider = classic
        ? m_inputs.services.classicCatalogue
        : contentProviderForKey(m_inputs.services.sources, providerKey);
    if (!provider)
        return nullptr;
    // The page is the parent, so the screen is destroyed together with it. The ownership set below
    // keeps the QML engine from collecting it earlier.
    auto *screen = new DetailScreen(m_inputs.services, item.value<ContentItem>(),
        std::move(*provider), std::move(context), classic, page);
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

} // namespace orvia

#include "moc_detail_screen.cpp"
