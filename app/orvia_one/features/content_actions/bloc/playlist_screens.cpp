/*
 * Opens the playlist picker and the edit form as pages and tells the awaiting caller whether a
 * playlist was saved. Each opening stores its request under the new page's key and hands that key
 * to the page; the matching create method trades it for the page's controller. A choice in the
 * picker opens the edit form, and a true result from there closes the picker with true as well.
 * Owners can go during a wait, so a QPointer is checked before members are touched again.
 */
#include "orvia_one/features/content_actions/bloc/playlist_screens.h"

#include "core/detach.h"
#include "orvia_one/features/content_actions/bloc/playlist_edit_bloc.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_lifetime.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "ui_kit/flickable_range.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl PickerPage(u"qrc:/Orvia/Features/ContentActions/PlaylistPickerScreen.qml"_s);
const QUrl EditPage(u"qrc:/Orvia/Features/ContentActions/PlaylistEditScreen.qml"_s);

// The edit screen of a picker whose screens have gone: nothing was saved.
QCoro::Task<bool> notSaved()
{
    co_return false;
}

RoutePage pageFor(const char *name, const QUrl &component, PlaylistScreens *screens)
{
    RoutePage page = RoutePage::plain(QString::fromLatin1(name), component);
    page.pageName = page.screen.screen; // an account overlay: a sign-out closes it
    // Set before the arguments, which carry the key to the page as "request"; the same number
    // finds the stored request.
    page.key = nextRoutePageKey();
    page.screen.arguments
        = {{u"screens"_s, QVariant::fromValue<QObject *>(screens)}, {u"request"_s, page.key}};
    return page;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlaylistPickerViewController::PlaylistPickerViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_bloc(std::make_unique<PlaylistPickerBloc>(m_in.interceptor, m_in.busy))
{
    // The bloc has no QObject parent and belongs to a unique_ptr; this keeps QML's garbage
    // collector from deleting it too.
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    m_bloc->add(PlaylistPickerLoadMoreEvent{.initial = true});
}

PlaylistPickerViewController::~PlaylistPickerViewController()
{
    // The pause goes first, so that its callback cannot add an event to a closed bloc.
    m_queryPause.cancel();
    m_bloc->close();
}

void PlaylistPickerViewController::editQuery(const QString &text)
{
    m_query = text;
    Q_EMIT queryChanged();
    // The field shows the text at once, the search waits. The callback reads m_query when it
    // fires, so it sends the text as it is then.
    m_queryPause = m_in.clock.singleShot(QueryPause, this,
        [this] { m_bloc->add(PlaylistPickerQueryChangedEvent{.query = m_query}); });
}

void PlaylistPickerViewController::clearQuery()
{
    // Otherwise a pause still running would send the empty query a second time.
    m_queryPause.cancel();
    m_query.clear();
    Q_EMIT queryChanged();
    m_bloc->add(PlaylistPickerQueryChangedEvent{.query = QString()});
}

void PlaylistPickerViewController::scrolled(QQuickItem *grid)
{
    if (!grid)
        return;
    const FlickableRange range = verticalRangeOf(*grid);
    // The content may not begin at 0: with a minimum of -80, a position of 120 and a maximum of
    // 920, the offset is 200 of 1000.
    scrolled(range.pixels - range.minimum, range.maximum - range.minimum);
}

void PlaylistPickerViewController::scrolled(qreal offset, qreal maximumOffset)
{
    const PlaylistPickerState &state = m_bloc->state();
    // The bloc makes the same checks; made here too, they keep a long scroll from adding events
    // that would be refused.
    if (state.hasMore && !state.loadingMore && !state.loadingInitial
        && offset >= maximumOffset - LoadMoreDistance)
        m_bloc->add(PlaylistPickerLoadMoreEvent{.initial = false});
}

void PlaylistPickerViewController::choose(int cell)
{
    detach(openEditScreen(cell), u"playlistPicker.choose"_s);
}

QCoro::Task<> PlaylistPickerViewController::openEditScreen(int cell)
{
    // playlistAt gives nothing both for the create tile and for a cell outside the grid, so the
    // latter must be stopped here or it would open the form for a new playlist. With three visible
    // playlists the count is 4 and cells 0 to 3 pass.
    if (!m_in.openEdit || cell < 0 || cell > m_bloc->playlistsModel()->count() - 1)
        co_return;
    QPointer self(this);
    const std::optional<ContentItem> playlist = m_bloc->playlistAt(cell);
    // The source item goes along for a new playlist alone; an existing one gets just the tracks.
    PlaylistEditRequest request{.type = m_in.sourceType,
        .playlist = playlist,
        .tracksToAdd = m_in.tracksToAdd,
        .sourceItem = playlist ? std::nullopt : m_in.sourceItem};
    QCoro::Task<bool> editing = m_in.openEdit(std::move(request));
    const bool saved = co_await std::move(editing);
    // The picker may have been destroyed while the form was open, so self is tested before m_in is
    // read. Without a save the picker stays open for another choice.
    if (saved && self && m_in.close)
        m_in.close(true);
}

PlaylistScreens::PlaylistScreens(PlaylistScreensInputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{ }

PlaylistScreens::~PlaylistScreens() = default;

QCoro::Task<bool> PlaylistScreens::showPlaylistPickerScreen(NavigationContext context,
    QString sourceType, QList<ContentItem> tracksToAdd, std::optional<ContentItem> sourceItem)
{
    if (!m_in.playlists || !m_in.clock || !m_in.gridColumns)
        co_return false;
    if (refusedSignedOut())
        co_return false;
    QPointer self(this);
    RoutePage page = pageFor(PickerPageName, PickerPage, this);
    page.screen.arguments.insert(
        u"gridColumns"_s, QVariant::fromValue<QObject *>(m_in.gridColumns));
    const int key = page.key;
    // Stored before the push, so that the page finds its request when it calls createPickerView
    // with the key.
    m_pickers.insert(key,
        PickerRequest{.router = context.router,
            .sourceType = std::move(sourceType),
            .tracksToAdd = std::move(tracksToAdd),
            .sourceItem = std::move(sourceItem)});
    QCoro::Task<QVariant> shown = closePlayerOverlayThenPushShell(context, std::move(page));
    const QVariant result = co_await std::move(shown);
    if (!self)
        co_return false;
    // Does nothing when createPickerView has taken the entry already; it clears the entry of a
    // page that never asked for its controller.
    m_pickers.remove(key);
    // A page closed without a result gives an invalid QVariant, which reads as false.
    const bool saved = result.toBool();
    if (saved && m_in.edit.toasts)
        m_in.edit.toasts->show(qtTrId("success_add_to_playlist"));
    co_return saved;
}

QCoro::Task<bool> PlaylistScreens::showPlaylistEditScreen(
    NavigationContext context, PlaylistEditRequest request)
{
    if (!m_in.playlists)
        co_return false;
    // Worked out before the request is moved into m_edits below.
    const bool native = PlaylistEditBloc::nativeTidalEdit(request.playlist)
        || PlaylistEditBloc::nativeQobuzEdit(request.playlist);
    if (!native && refusedSignedOut())
        co_return false;
    QPointer self(this);
    RoutePage page = pageFor(EditPageName, EditPage, this);
    const int key = page.key;
    m_edits.insert(key, EditRequest{.router = context.router, .request = std::move(request)});
    QCoro::Task<QVariant> shown = pushShellPage(context, std::move(page));
    const QVariant result = co_await std::move(shown);
    if (!self)
        co_return false;
    m_edits.remove(key);
    co_return result.toBool();
}

bool PlaylistScreens::refusedSignedOut() const
{
    // The member's playlists live in the maker's cloud: nothing of the form can be saved
    // signed out, so the user is told before filling it in.
    if (!m_in.edit.signedIn || m_in.edit.signedIn())
        return false;
    // Without a toast holder the refusal still stands, it is just silent.
    if (m_in.edit.toasts)
        m_in.edit.toasts->show(qtTrId("login_required"));
    return true;
}

PlaylistEditViewController *PlaylistScreens::createEditView(QObject *page, int request)
{
    const auto found = m_edits.find(request);
    if (found == m_edits.end() || !m_in.playlists)
        return nullptr;
    // Moved out before the erase, which ends the entry's life. A request serves one controller: a
    // second call with the same key gets null.
    EditRequest edit = std::move(*found);
    m_edits.erase(found);
    // The controller keeps a reference to m_in.edit, not a copy, so these services must outlive
    // it. The page is its parent and deletes it.
    auto *controller
        = new PlaylistEditViewController(PlaylistEditBloc::Inputs{.interceptor = *m_in.playlists,
                                             .type = edit.request.type,
                                             .playlist = edit.request.playlist,
                                             .tracksToAdd = edit.request.tracksToAdd,
                                             .sourceItem = edit.request.sourceItem},
            m_in.edit, topPageCloser(edit.router, request), page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

PlaylistPickerViewController *PlaylistScreens::createPickerView(QObject *page, int request)
{
    const auto found = m_pickers.find(request);
    if (found == m_pickers.end() || !m_in.playlists || !m_in.clock)
        return nullptr;
    PickerRequest picker = std::move(*found);
    m_pickers.erase(found);
    QPointer<PlayerAwareGoRouter> router = picker.router;
    QPointer<PlaylistScreens> self(this);
    // A plain function that passes on a task, not a coroutine itself, so no suspended body depends
    // on the lambda's captures. The context is looked up when a cell is chosen, since the router
    // may have gone by then.
    auto openEdit = [self, router, request](PlaylistEditRequest edit) -> QCoro::Task<bool> {
        if (!self)
            return notSaved();
        NavigationContext context = router ? router->contextOf(request) : NavigationContext{};
        return self->showPlaylistEditScreen(std::move(context), std::move(edit));
    };
    auto *controller = new PlaylistPickerViewController(
        PlaylistPickerViewController::Inputs{.interceptor = *m_in.playlists,
            .busy = m_in.edit.busy,
            .clock = *m_in.clock,
            .sourceType = picker.sourceType,
            .tracksToAdd = picker.tracksToAdd,
            .sourceItem = picker.sourceItem,
            .openEdit = std::move(openEdit),
            .close = topPageCloser(router, request)},
        page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

} // namespace orvia

#include "moc_playlist_screens.cpp"
