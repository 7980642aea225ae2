/*
 * Builds and connects everything one content list screen needs: the list's bloc, its view
 * controller, taps, search pause, artist viewport, sections and, for some sources, a genre filter.
 * The constructor creates them in order of dependence and then starts the first fetch. Later
 * changes of the filter's selection, of a service session or of a folder page lead back to the
 * bloc as a refresh or fetch, while the view's change signal rebuilds the sections and is passed
 * on. User actions enter through the blocTo methods, which start detached tasks or hand a task
 * back to QML.
 */
#include "orvia_one/features/content_list/bloc/content_all_screen_host.h"

#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"

#include "core/detach.h"
#include "models/list_view_store.h"
#include "orvia_one/features/content_list/bloc/content_all_artist_viewport.h"
#include "orvia_one/features/content_list/bloc/content_all_sections.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/features/content_list/bloc/content_search_debounce.h"
#include "orvia_one/shared/content_actions/library_folder_screen_opener.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_view_rules.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "ui_kit/toast_bloc.h"

#include <QSet>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString HomeMyPlaylistPrefix = u"home_my_playlist"_s;

// Stands in as the loader when there are no filter choices, so the filter always has one to call.
QCoro::Task<QList<QVariantMap>> noGenres()
{
    co_return QList<QVariantMap>();
}

// A folder's edit and add pages, each ending when it closed.
QCoro::Task<> editFolder(LibraryFolderScreenOpener *folders, NavigationContext context,
    ContentAllFolderInfo folder, QString title)
{
    // The page's answer is dropped: afterPage refreshes the list whether or not something was
    // saved.
    QCoro::Task<bool> editing = folders->showLibraryFolderEditScreen(
        std::move(context), folder.typeWord, folder.folderId, std::move(title));
    (void)co_await std::move(editing);
}

QCoro::Task<> addToFolder(
    LibraryFolderScreenOpener *folders, NavigationContext context, QString typeWord, int folderId)
{
    QCoro::Task<bool> adding
        = folders->pushLibraryFolderContentAdd(std::move(context), std::move(typeWord), folderId);
    (void)co_await std::move(adding);
}

// The service a home my-playlist path opens on: after "home_my_playlist", "|" and the text up
// to the first ":" ("home_my_playlist|TIDAL:…" is TIDAL); none without the "|".
std::optional<QString> homeMyPlaylistSeed(const QString &path)
{
    if (!path.startsWith(HomeMyPlaylistPrefix))
        return std::nullopt;
    // A path that merely goes on after the prefix, without "|", has no seed but still counts as a
    // home my-playlist path in setUpGenreFilter.
    const QString rest = path.mid(HomeMyPlaylistPrefix.size());
    if (!rest.startsWith(u'|'))
        return std::nullopt;
    const QString seed = rest.mid(1).section(u':', 0, 0);
    return seed;
}

// Waits for a folder page to close, then refreshes the list so that it shows what was changed
// there. The host may be destroyed while the page is open, hence the QPointer and the check after
// the wait.
QCoro::Task<> afterPage(QCoro::Task<> page, QPointer<ContentAllScreenHost> host)
{
    co_await std::move(page);
    if (!host)
        co_return;
    QCoro::Task<ResultValue<bool>> refreshing = host->bloc()->refresh();
    co_await std::move(refreshing);
}

} // namespace ORVIA_UNIT
} // namespace

// The parameters are moved into members first, so the body reads only the members. The bloc comes
// first because the view, taps and viewport hold references to it; all of them are children of the
// host.
ContentAllScreenHost::ContentAllScreenHost(ContentAllList route, ContentProvider provider,
    const ContentAllScreenServices &services, std::function<NavigationContext()> context,
    QObject *parent)
    : QObject(parent)
    , m_route(std::move(route))
    , m_provider(std::move(provider))
    , m_services(services)
    , m_context(std::move(context))
{
    const ContentAllSource &source = m_route.source;
    m_bloc = new ContentAllBloc({.repository = m_provider.source(),
                                    .source = source,
                                    .events = m_services.events,
                                    .listView = m_services.listView,
                                    .homeFallback = m_services.homeFallback,
                                    .firstPages = m_services.firstPages,
                                    .busy = m_services.busy,
                                    .rating = m_services.rating,
                                    .favoriteSources = m_services.favoriteSources,
                                    .playlistDeletion = m_services.playlistDeletion,
                                    .artistImages = m_services.artistImages,
                                    .artistImageFill = m_services.artistImageFill},
        this);
    m_view = new ContentAllViewController({.bloc = *m_bloc,
                                              .title = m_route.title,
                                              .showAppTypeFilter = m_route.showAppTypeFilter,
                                              .dialogs = m_services.dialogs},
        this);
    m_taps = new ContentAllTapController({.bloc = *m_bloc,
                                             .provider = m_provider,
                                             .view = m_view,
                                             .services = m_services.taps,
                                             .context = m_context},
        this);
    // The search runs after a pause, so the callback checks that the bloc still exists. The clock
    // is dereferenced here and must be set.
    m_search = new ContentSearchDebounce(
        *m_services.clock,
        [bloc = QPointer(m_bloc)](QString text) {
            if (bloc)
                bloc->blocToSearch(text);
        },
        this);
    m_artistViewport = new ContentAllArtistViewport(
        *m_bloc, *m_view, contentAllArtistFillViewportOnly(source), this);
    m_sections = new ContentAllSectionsModel(true, this);
    // Connected before the host's own signal: Qt calls slots in connection order, so whoever
    // reacts to changed() finds the sections already rebuilt.
    connect(
        m_view, &ContentAllViewController::changed, this, &ContentAllScreenHost::updateSections);
    connect(m_view, &ContentAllViewController::changed, this, &ContentAllScreenHost::changed);
    // Comes before the first fetch, because it may write the seeded selection that the list's
    // source reads when it loads.
    setUpGenreFilter();
    m_sessions = new ContentListSessionWatch(
        m_services.sessions, [this](const QString &code) { return watchesService(code); },
        [this] { reloadForSession(); }, this);

    // A constructor cannot wait, so the fetch runs detached and its result arrives through the
    // bloc's state.
    QCoro::Task<ResultValue<bool>> first = m_bloc->fetch(true);
    detach(std::move(first), u"contentList.fetch"_s);
    // Sets the sections once by hand; from here on they follow the view's change signal.
    updateSections();
}

ContentAllScreenHost::~ContentAllScreenHost()
{
    // The list's holders go before the services they were given; their late answers are
    // dropped.
    if (m_genreFilter)
        m_genreFilter->close();
    m_bloc->close();
}

// Makes the genre filter when the source shows one and there are preferences to keep its selection
// in. A Qobuz tag list filters by Qobuz genres; other lists filter by app types, under a key of
// their own when a home my-playlist path names a service. Otherwise no filter is made, which the
// destructor allows for.
void ContentAllScreenHost::setUpGenreFilter()
{
    const ContentAllSource &source = m_route.source;
    if (!contentAllShowsGenreFilter(source, m_route.showAppTypeFilter) || !m_services.preferences)
        return;
    GenreFilterBloc::Inputs inputs{.preferences = m_services.preferences,
        .events = m_services.events,
        .cache = m_services.genreFilterCache};
    if (contentAllIsQobuzTag(source)) {
        m_filterSetup = FilterSetup::QobuzTag;
        inputs.filterKey = u"qobuz"_s;
        if (ContentListFilterChoices *choices = m_services.filterChoices)
            inputs.loadGenres = [choices] { return choices->qobuzGenres(); };
        else
            inputs.loadGenres = ORVIA_UNIT::noGenres;
    } else {
        const QString path = source.viewAllKey();
        const bool homeMyPlaylist = path.startsWith(ORVIA_UNIT::HomeMyPlaylistPrefix);
        m_filterSetup = homeMyPlaylist ? FilterSetup::HomeMyPlaylist : FilterSetup::AppTypes;
        const std::optional<QString> seed = ORVIA_UNIT::homeMyPlaylistSeed(path);
        // "home_my_playlist|TIDAL:1" uses the key "homeMyPlaylist" and selects TIDAL; plain
        // "home_my_playlist" has no seed and shares "orviaHome" with the other app type lists,
        // leaving the selection saved there untouched.
        inputs.filterKey = homeMyPlaylist && seed ? u"homeMyPlaylist"_s : u"orviaHome"_s;
        if (seed) {
            // Written before the filter reads it back: the store answers with it at once, so
            // the filter opens on the seed's service.
            QCoro::Task<bool> writing = ListViewStore(*m_services.preferences)
                                            .setGenreFilterSelection(inputs.filterKey, *seed);
            detach(std::move(writing), u"contentList.genreSeed"_s);
        }
        HomeAppTypeSources sources;
        // Loading the app types can outlast the host; the QPointer lets the loader ask whether it
        // is still there without keeping it alive.
        sources.isMounted = [self = QPointer(this)] { return bool(self); };
        if (ContentListFilterChoices *choices = m_services.filterChoices) {
            sources.visibility
                = [choices](const QString &type) { return choices->appTypeVisibility(type); };
            sources.kugouReachable = [choices] { return choices->kugouReachable(); };
        }
        inputs.loadGenres = [sources] { return loadOrviaHomeAppTypes(sources); };
    }
    m_genreFilter = new GenreFilterBloc(std::move(inputs), this);
    // Listening starts before the load is requested, so no state change of that load is missed.
    followGenreFilter();
    m_genreFilter->add(GenreFilterLoadRequested{});
}

// The filter's saved selection is what the list's source reads when it loads, so a changed
// selection only needs a refresh: once the choices are known, and only of a loaded list.
void ContentAllScreenHost::followGenreFilter()
{
    m_lastGenreIds = m_genreFilter->state().selectedIds;
    m_genresKnown = !m_genreFilter->state().genres.isEmpty();
    connect(m_genreFilter, &BlocBase::stateChanged, this, [this] {
        const GenreFilterState &state = m_genreFilter->state();
        // Both remembered values are replaced on every state change, also when no refresh follows,
        // so the next change is compared with the latest state and not with an older one.
        const bool wasKnown = std::exchange(m_genresKnown, !state.genres.isEmpty());
        const QStringList before = std::exchange(m_lastGenreIds, state.selectedIds);
        // Compared as sets: going from [a, b] to [b, a] is no change and causes no refresh.
        const bool selectionChanged = QSet<QString>(before.cbegin(), before.cend())
            != QSet<QString>(state.selectedIds.cbegin(), state.selectedIds.cend());
        // The state that first brings the genres may also bring the restored selection. wasKnown
        // is still false then, so that does not reload the list.
        if (wasKnown && selectionChanged && m_bloc->isLoaded()) {
            QCoro::Task<ResultValue<bool>> refreshing = m_bloc->refresh();
            detach(std::move(refreshing), u"contentList.genreRefresh"_s);
        }
    });
}

// Reads the bloc's items at the time of the call, so the answer follows what the list holds now.
bool ContentAllScreenHost::watchesService(const QString &code) const
{
    return contentListWatchesService(code, m_provider.id(), m_bloc->state().items);
}

void ContentAllScreenHost::reloadForSession()
{
    // A list that shows items is refreshed; one that is empty or never loaded, perhaps for want of
    // a session, is fetched instead.
    if (m_bloc->isLoaded() && !m_bloc->state().items.isEmpty()) {
        QCoro::Task<ResultValue<bool>> refreshing = m_bloc->refresh();
        detach(std::move(refreshing), u"contentList.sessionRefresh"_s);
    } else {
        QCoro::Task<ResultValue<bool>> fetching = m_bloc->fetch();
        detach(std::move(fetching), u"contentList.sessionFetch"_s);
    }
}

void ContentAllScreenHost::updateSections()
{
    // Any other body gets an empty model, so no sections of an earlier body remain.
    if (m_view->bodyChoice().body != ContentAllBody::groupedSections) {
        m_sections->setModules({});
        return;
    }
    m_sections->setModules(
        contentAllGroupedModules(m_bloc->state().items.toList(), m_route.source, m_provider.id()));
}

// The sorts belong to the home my-playlist setup alone; for other lists the result is empty. Each
// map carries the suffix that blocToChangeHomeSort takes back as "value" and the translated text
// as "label".
QVariantList ContentAllScreenHost::homeSortOptions() const
{
    QVariantList options;
    if (m_filterSetup != FilterSetup::HomeMyPlaylist)
        return options;
    for (const FavoriteSortOption &option : favoriteSortOptions(true)) {
        options.append(QVariantMap{{u"value"_s, option.suffix},
            {u"label"_s, qtTrId(option.labelKey.toUtf8().constData())}});
    }
    return options;
}

QString ContentAllScreenHost::homeSortLabel() const
{
    if (m_filterSetup != FilterSetup::HomeMyPlaylist)
        return {};
    return qtTrId(
        favoriteSortLabelFor(m_bloc->state().favoriteSortSuffix, true).toUtf8().constData());
}

QString ContentAllScreenHost::homeSortSuffix() const
{
    return m_bloc->state().favoriteSortSuffix;
}

QString ContentAllScreenHost::title() const
{
    // A title that is no translation key is shown as it is.
    return m_route.title.isEmpty() ? QString() : qtTrId(m_route.title.toUtf8().constData());
}

bool ContentAllScreenHost::isFolderEditOffered() const
{
    return m_services.folders && contentAllFolderInfo(m_route.source).has_value();
}

bool ContentAllScreenHost::isFolderAddOffered() const
{
    return m_services.folders && contentAllFolderInfo(m_route.source).has_value();
}

bool ContentAllScreenHost::isInstantDelete() const
{
    return m_bloc->isFavoriteDeletable();
}

// The kind of the first item sets the layout for the whole list. Instant delete looks at the
// visible items and the other case at all loaded ones, so a filter in the view can change the
// first item only in the former. An empty list falls back to cards.
ContentAllScreenHost::DeleteLayout ContentAllScreenHost::deleteLayout() const
{
    const ContentItemList &items
        = isInstantDelete() ? m_view->visibleItems() : m_bloc->state().items;
    if (items.isEmpty())
        return DeleteLayout::Cards;
    switch (items.kindAt(0)) {
    case ContentItemKind::track:
        return DeleteLayout::Tracks;
    case ContentItemKind::video:
        return DeleteLayout::Videos;
    default:
        return DeleteLayout::Cards;
    }
}

// What a tap does depends on the body's mode: it acts on the item, or toggles its selection. In
// instant delete mode a tap does nothing; removal goes through blocToDeleteFavorite. A value that
// holds no item is ignored.
void ContentAllScreenHost::blocToTapItem(BodyMode mode, const QVariant &item)
{
    std::optional<ContentItem> tapped = contentAllItemOf(item);
    if (!tapped)
        return;
    switch (mode) {
    case BodyMode::Normal: {
        QCoro::Task<> tapping = m_taps->tap(std::move(*tapped));
        detach(std::move(tapping), u"contentList.tap"_s);
        break;
    }
    case BodyMode::Select:
        m_bloc->blocToToggleSelection(ContentAllBloc::selectionKey(*tapped));
        break;
    case BodyMode::InstantDelete:
        break;
    }
}

void ContentAllScreenHost::blocToShowMore(const QVariant &item, QPointF globalPosition)
{
    if (std::optional<ContentItem> shown = contentAllItemOf(item))
        detach(showMore(std::move(*shown), globalPosition), u"contentList.more"_s);
}

QCoro::Task<> ContentAllScreenHost::showMore(ContentItem item, QPointF globalPosition)
{
    // The sheet may be missing or already destroyed; in both cases nothing opens.
    const QPointer<ContentMoreSheet> sheet(m_services.moreSheet);
    if (!sheet)
        co_return;
    // The context is asked for at the moment of use, here and in the other actions, and not kept
    // from construction. Without a source for it an empty one is passed.
    const NavigationContext context = m_context ? m_context() : NavigationContext{};
    MoreSheetRequest request{.anchor = globalPosition};
    // The sheet learns this screen's provider only when the tap services include actions.
    if (m_services.taps.actions)
        request.screenProvider = m_provider;
    co_await sheet->showContentMoreSheet(context, std::move(item), std::move(request));
}

void ContentAllScreenHost::blocToChangeHomeSort(const QString &suffix)
{
    // The popover confirms an empty choice when it offers no sorts.
    if (!suffix.isEmpty())
        m_bloc->blocToChangeFavoriteSort(suffix);
}

QCoro::QmlTask ContentAllScreenHost::blocToDeleteFavorite(const QVariant &item)
{
    std::optional<ContentItem> deleted = contentAllItemOf(item);
    // QML still receives a task, one that is already finished, so the caller can treat both
    // outcomes alike.
    if (!deleted)
        return finishedTask();
    return deleteFavorite(std::move(*deleted));
}

// Deletes one favorite and reports the outcome as a toast. A call made while another deletion runs
// ends at once, so a quick second tap starts nothing.
QCoro::Task<> ContentAllScreenHost::deleteFavorite(ContentItem item)
{
    if (m_bloc->isDeleting())
        co_return;
    // The host may go away during the deletion. The toast bloc is therefore fetched from the
    // services beforehand, and self is tested first afterwards; a deletion that ends after the
    // host is gone shows no toast.
    QPointer self(this);
    ToastBloc *toasts = m_services.toasts;
    QCoro::Task<ResultValue<bool>> deleting = m_bloc->deleteFavoriteItem(std::move(item));
    ResultValue<bool> answer;
    try {
        answer = co_await std::move(deleting);
    } catch (const std::exception &) {
        // An exception ends the action quietly; failures that come back as a result get their
        // toast from the key below.
        co_return;
    }
    // An empty key means that this result calls for no message.
    const QString key = contentAllFavoriteDeleteToast(answer);
    if (self && toasts && !key.isEmpty())
        toasts->show(qtTrId(key.toUtf8().constData()), toast::ToastPosition::Bottom, 3000);
}

QCoro::QmlTask ContentAllScreenHost::blocToModifyFolder()
{
    return modifyFolder();
}

QCoro::QmlTask ContentAllScreenHost::blocToAddToFolder()
{
    return addToFolder();
}

// Opens the folder's edit page and refreshes the list once it has closed. The source is examined
// again here, since the method can be called without isFolderEditOffered having been asked; a list
// that is no folder ends at once.
QCoro::Task<> ContentAllScreenHost::modifyFolder()
{
    const std::optional<ContentAllFolderInfo> folder = contentAllFolderInfo(m_route.source);
    if (!folder || !m_services.folders)
        co_return;
    QCoro::Task<> page = ORVIA_UNIT::editFolder(
        m_services.folders, m_context ? m_context() : NavigationContext{}, *folder, m_route.title);
    QCoro::Task<> after = ORVIA_UNIT::afterPage(std::move(page), QPointer(this));
    co_await std::move(after);
}

QCoro::Task<> ContentAllScreenHost::addToFolder()
{
    const std::optional<ContentAllFolderInfo> folder = contentAllFolderInfo(m_route.source);
    if (!folder || !m_services.folders)
        co_return;
    // Unlike the edit page, the add page needs only the folder's type word and id, not the title.
    QCoro::Task<> page = ORVIA_UNIT::addToFolder(m_services.folders,
        m_context ? m_context() : NavigationContext{}, folder->typeWord, folder->folderId);
    QCoro::Task<> after = ORVIA_UNIT::afterPage(std::move(page), QPointer(this));
    co_await std::move(after);
}

void ContentAllScreenHost::blocToBack()
{
    // The view goes first and answers true when it has used the step back itself; only otherwise
    // does the page close.
    if (m_view->blocToBack())
        return;
    const NavigationContext context = m_context ? m_context() : NavigationContext{};
    // The navigator is tested first because the context may be the empty one, and a page that is
    // no longer mounted must not pop another.
    if (context.navigator && context.isMounted())
        context.navigator->maybePop();
}

} // namespace orvia

#include "moc_content_all_screen_host.cpp"
