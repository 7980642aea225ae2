/*
 * Runs one USB browser page on top of a FolderBloc, which holds the stack of levels and the loaded
 * entries. Taps, crumbs, back and paging add events to the bloc; its new state comes back through
 * onBlocState, which sets the router's pop block, lets onFolderState handle search, pictures,
 * scroll position and the next page, and then rebuilds the rows in showEntries. Player changes
 * skip that path and update the playing marks alone. Playing, favourites and the item sheet are
 * coroutines that may outlive the view, so they check a QPointer before touching it after a wait.
 */
#include "orvia_one/features/folder/bloc/folder_usb_view.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "models/playback_state.h"
#include "orvia_one/features/folder/bloc/folder_entry_model.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/file_content_providers.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "orvia_one/shared/folder/favorite_folder_manager.h"
#include "orvia_one/shared/folder/folder_history_scroll.h"
#include "orvia_one/shared/folder/folder_thumbs.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/player/cd_play_gate.h"
#include "sources/folder/file_content_repositories.h"
#include "sources/folder/streamer_storage.h"
#include "sources/music/music_library.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// An answer needs an explicit yes and both texts non-empty after trimming. A dismissed dialog (no
// value) counts like a cancel (false). A name of " Jazz " is kept as "Jazz", one of spaces alone
// gives no answer.
std::optional<FavoriteFolderAnswer> favoriteFolderAnswer(
    std::optional<bool> confirmed, const QString &name, const QString &path)
{
    const QString trimmedName = name.trimmed();
    const QString trimmedPath = path.trimmed();
    if (confirmed != true || trimmedName.isEmpty() || trimmedPath.isEmpty())
        return std::nullopt;
    return FavoriteFolderAnswer{.name = trimmedName, .path = trimmedPath};
}

QCoro::Task<std::optional<FavoriteFolderAnswer>> showAddFavoriteFolderDialog(
    DialogService &dialogs, QString name, QString path)
{
    // The closing dialog may still read the form: it goes with the next turn of the loop.
    const std::unique_ptr<FavoriteFolderForm, void (*)(FavoriteFolderForm *)> owned(
        new FavoriteFolderForm, [](FavoriteFolderForm *form) { form->deleteLater(); });
    FavoriteFolderForm &form = *owned;
    // The form starts with the folder's own name and path, and is read again once the dialog has
    // answered, so edits made in the dialog are what is returned.
    form.name = name;
    form.path = path;
    OrviaDialogOptions options{.title = qtTrId("music_play_add_to_favoirte"),
        .content = QUrl(u"qrc:/Orvia/Features/Folder/AddFavoriteFolderContent.qml"_s),
        .contentProperties = {{u"form"_s, QVariant::fromValue<QObject *>(&form)}},
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    auto showing = dialogs.showOrviaDialog(std::move(options));
    const std::optional<bool> answer = co_await std::move(showing);
    co_return favoriteFolderAnswer(answer, form.name, form.path);
}

QString favoriteCheckPath(const QString &path)
{
    // A query path "a/Jazz" becomes "a/Jazz/", and one that already ends in a slash is unchanged.
    // An empty path stays empty instead of turning into "/".
    QString check = StreamerStorage::albumFavQueryPath(path);
    if (!check.isEmpty() && !check.endsWith(u'/'))
        check.append(u'/');
    return check;
}

// Answers from the returned items, not from the total. No library means false; an exception from
// getAlbums passes on to the awaiting caller.
QCoro::Task<bool> musicFolderHasAlbums(MusicLibrary *music, QString checkPath)
{
    if (!music)
        co_return false;
    auto asking = music->getAlbums(std::move(checkPath), u"path"_s, 1);
    const MusicListWithTotal<MusicAlbum> albums = co_await std::move(asking);
    co_return !albums.items.isEmpty();
}

// The root and the two media flags are computed from m_in, so m_in has to be declared before them
// in the class. The media type is compared in upper case, so "video" and "VIDEO" count alike.
FolderUsbBrowsingView::FolderUsbBrowsingView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_root(rootEntry(m_in.root))
    , m_isVideo(m_in.mediaType.toUpper() == u"VIDEO"_s)
    , m_musicOrVideo(m_isVideo || m_in.mediaType.toUpper() == u"MUSIC"_s)
{
    FolderView::Inputs &services = m_in.services;
    m_bloc = new FolderBloc({.folders = services.folders,
                                .extensions = m_in.extensions,
                                .mediaType = m_in.mediaType.toUpper(),
                                .events = services.events},
        this);
    m_thumbs = new FolderThumbResolver(
        {.folders = services.folders, .clock = services.clock, .isVideo = m_isVideo}, this);
    m_entries = new FolderEntryModel(this);
    m_scroll = new FlickableScrollPosition(this);
    m_history = std::make_unique<FolderHistoryScroll>(*m_scroll);

    connect(m_bloc, &BlocBase::stateChanged, this, &FolderUsbBrowsingView::onBlocState);
    // A picture found late refreshes the rows of its path alone, without rebuilding the list.
    connect(m_thumbs, &FolderThumbResolver::thumbChanged, this, [this](const QString &path) {
        m_entries->refreshThumbnail(path, [this](const FolderEntry &entry) {
            return m_thumbs->resolveThumb(entry).value_or(QString());
        });
    });
    if (services.viewMode) {
        connect(services.viewMode, &BlocBase::stateChanged, this, [this] {
            Q_EMIT listModeChanged();
            // The entries have not changed, so onFolderState would skip them; they are handed to
            // the picture resolver again here because the mode did.
            if (m_bloc->state().isBrowsing())
                m_thumbs->onEntriesChanged(m_bloc->state().entryList());
        });
    }
    if (services.player)
        connect(services.player, &AbstractPlayerBloc::playbackChanged, this,
            &FolderUsbBrowsingView::markPlaying);
    m_thumbs->listen();
    if (services.router && m_in.pageKey > 0) {
        if (PageStackNavigator *navigator = services.router->navigatorOf(m_in.pageKey)) {
            // The other half of the pop block set in onBlocState: a pop refused while the browser
            // is below its root becomes one step up. The signal serves every page of the
            // navigator, hence the key check.
            connect(navigator, &PageStackNavigator::popRefused, this, [this](int pageKey) {
                if (pageKey == m_in.pageKey)
                    back();
            });
        }
    }
    // Comes last, so that the models exist and the handlers are connected before the bloc answers
    // with its first state.
    m_bloc->add(FolderRootOpened{.source = FolderRootSource::usb, .root = m_root});
}

FolderUsbBrowsingView::~FolderUsbBrowsingView()
{
    // The resolver and the bloc are children of this view, and QObject deletes children after this
    // body has run, so both can still be called here.
    m_disposed = true;
    m_thumbs->dispose();
    m_bloc->close();
}

FolderEntry FolderUsbBrowsingView::rootEntry(const NetworkFolderEntry &root)
{
    QString name = root.name;
    // Removes the Unicode replacement character, which stands for bytes that could not be decoded.
    // The fallback record below keeps the name as it came.
    name.remove(QChar(0xFFFD));
    // The plain path serves as the display path unless the raw record has a "uiPath" that is a
    // string; another JSON type is ignored.
    QString uiPath = root.path;
    const Json record = root.raw.json();
    if (record.is_object()) {
        const auto found = record.find("uiPath");
        if (found != record.end() && found->is_string())
            uiPath = QString::fromStdString(found->get<std::string>());
    }
    // A non-empty record is kept whole. An empty one, or one that is no object, is replaced by a
    // minimal folder record from the root's name and path.
    Json raw = record.is_object() && !record.empty()
        ? record
        : Json{{"name", root.name.toStdString()}, {"path", root.path.toStdString()},
            {"isDir", true}, {"isFile", false}, {"isServer", false}};
    return FolderEntry{
        .path = root.path, .uiPath = uiPath, .name = name, .isDir = true, .raw = std::move(raw)};
}

bool FolderUsbBrowsingView::isFileCurrent(const FolderEntry &entry, const PlaybackState &playback)
{
    if (PlaybackState::isOutsideQueueType(playback.playType))
        return false;
    // Case and outer spaces do not matter: " none " is read as NONE and marks no file.
    const QString type = playback.playType.trimmed().toUpper();
    if (type.isEmpty() || type == u"NONE"_s)
        return false;
    // Video may be current without a track in the playback state; other types may not.
    if (!playback.hasTrack() && type != u"VIDEO"_s)
        return false;
    return StreamerStorage::isUsbEntryPlaying(entry, playback);
}

// Keeps folders and files whose name contains the query, whatever the case, in their old order: "
// JAZ " keeps "Jazz 1.flac". A blank query keeps everything.
QList<FolderEntry> FolderUsbBrowsingView::filtered(
    const QList<FolderEntry> &entries, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return entries;
    QList<FolderEntry> kept;
    for (const FolderEntry &entry : entries) {
        if (entry.name.toLower().contains(needle))
            kept.append(entry);
    }
    return kept;
}

const FolderState &FolderUsbBrowsingView::state() const
{
    return m_bloc->state();
}

QString FolderUsbBrowsingView::title() const
{
    const FolderState &s = state();
    // Until the bloc is browsing, or while its stack is empty, the root's name serves as the
    // title.
    return s.isBrowsing() && !s.pathStack.isEmpty() ? s.pathStack.constLast().name : m_root.name;
}

QStringList FolderUsbBrowsingView::crumbs() const
{
    QStringList names;
    const QList<FolderEntry> &stack = state().pathStack;
    // Starts at 1 because the root has no crumb: the stack USB, Music, Jazz gives Music and Jazz.
    // crumbTapped adds the 1 back.
    for (qsizetype at = 1; at < stack.size(); ++at)
        names.append(stack.at(at).name);
    return names;
}

bool FolderUsbBrowsingView::isBrowsing() const
{
    return state().isBrowsing();
}

bool FolderUsbBrowsingView::isLoading() const
{
    return state().isBrowsing() && state().loading;
}

bool FolderUsbBrowsingView::isLoadingMore() const
{
    return state().loadingMore;
}

QString FolderUsbBrowsingView::emptyKey() const
{
    const FolderState &s = state();
    if (!s.isBrowsing() || s.loading)
        return {};
    // Tested before the row count, so a failed level gives its key even if rows are still shown.
    if (s.failed)
        return u"list_empty"_s;
    if (m_entries->count() > 0)
        return {};
    // Tells an empty folder from a search without hits; a query of spaces counts as no search, as
    // in filtered.
    return m_searchText.trimmed().isEmpty() ? u"list_empty"_s : u"content_search_empty"_s;
}

void FolderUsbBrowsingView::setSearchText(const QString &text)
{
    // Unchanged text ends here, so clearing an empty search rebuilds nothing. A new text filters
    // the entries already loaded and sends no request.
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    showEntries();
}

void FolderUsbBrowsingView::clearSearch()
{
    setSearchText(QString());
}

bool FolderUsbBrowsingView::isListMode() const
{
    return m_in.services.viewMode && m_in.services.viewMode->isListMode();
}

void FolderUsbBrowsingView::toggleViewMode()
{
    if (m_in.services.viewMode)
        m_in.services.viewMode->blocToToggleViewMode();
}

void FolderUsbBrowsingView::onBlocState()
{
    const FolderState &next = state();
    // Stores the new state and hands back the one handled before it, which the comparison below
    // needs.
    const FolderState old = std::exchange(m_shown, next);
    // True for the first browsing state and for a change of depth, path, entries, loading flags or
    // failure. Other state changes skip onFolderState but still refresh the rows.
    const bool pass = next.isBrowsing()
        && (!old.isBrowsing() || old.pathStack.size() != next.pathStack.size()
            || (!old.pathStack.isEmpty() && !next.pathStack.isEmpty() && old.path() != next.path())
            || !old.sameEntriesAs(next) || old.loading != next.loading
            || old.loadingMore != next.loadingMore || old.failed != next.failed);
    // Below the root the router must not drop the whole page, so its pop is blocked from a second
    // level on. A stack of one frees it again.
    if (m_in.services.router && m_in.pageKey > 0)
        m_in.services.router->setPopBlocked(m_in.pageKey, next.pathStack.size() > 1);
    if (pass)
        onFolderState(next);
    // Runs after onFolderState, so the rows are built with the search already cleared and the
    // pictures reset when the level has changed.
    showEntries();
    Q_EMIT stateChanged();
}

void FolderUsbBrowsingView::onFolderState(const FolderState &s)
{
    const QString path = s.path();
    // The first state has no earlier path and resets nothing. A later move to another path drops
    // the search, the pictures and the pending page request, which belong to the level left.
    if (m_lastPath && *m_lastPath != path) {
        clearSearch();
        m_thumbs->resetThumbs();
        m_loadMorePending = false;
    }
    m_lastPath = path;
    // Entries, scroll position and paging wait for the state that ends the loading; the path is
    // already recorded, so the reset above runs once per move.
    if (s.loading)
        return;
    if (s.entries != m_lastEntries) {
        m_lastEntries = s.entries;
        m_thumbs->onEntriesChanged(s.entryList());
    }
    // The root is depth 0 and a stack of USB and Music is depth 1. If an offset was remembered for
    // this depth, the list jumps back to it.
    const int depth = s.pathStack.isEmpty() ? 0 : int(s.pathStack.size()) - 1;
    if (const std::optional<double> offset = m_history->takeBack(depth)) {
        QPointer self(this);
        m_history->jump([self] { return self && self->mounted(); }, *offset);
    }
    // The page has arrived or its load has ended without one; either way the next request may go
    // out.
    if (!s.loadingMore)
        m_loadMorePending = false;
    // Checks again in the next frame, when the list can have laid out the new rows. A level too
    // short to scroll thus goes on loading page by page until it fills the view or has no more.
    if (s.hasMore && !s.loadingMore) {
        QPointer self(this);
        m_scroll->onNextFrame([self] {
            if (self && self->mounted())
                self->onEndReached();
        });
    }
}

void FolderUsbBrowsingView::showEntries()
{
    m_entries->show(filtered(state().entryList(), m_searchText), [this](const FolderEntry &entry) {
        return m_thumbs->resolveThumb(entry).value_or(QString());
    });
    // Rows that are new to the list carry no mark yet, so the marks are worked out again after
    // each rebuild.
    markPlaying();
    Q_EMIT shownChanged();
}

void FolderUsbBrowsingView::markPlaying()
{
    // With no player, or one not loaded, a default playback state is used in place of a real one.
    AbstractPlayerBloc *player = m_in.services.player;
    const PlaybackState playback
        = player && player->isLoaded() ? player->state().playback : PlaybackState{};
    m_entries->markPlaying([&playback](const FolderEntry &entry) {
        const bool current = isFileCurrent(entry, playback);
        // The pair is current, then playing: a paused current file gives true and false.
        return std::pair{current, current && playback.isPlaying};
    });
}

void FolderUsbBrowsingView::onEndReached()
{
    if (!mounted() || m_loadMorePending)
        return;
    const FolderState &s = state();
    if (!s.isBrowsing() || !s.hasMore || s.loadingMore || s.loading)
        return;
    if (!m_scroll->attached())
        return;
    const double extent = m_scroll->maxExtent();
    // An extent of 0 means the content fits, so the next page is asked for at once. Otherwise
    // scrolling must have passed nine tenths: with an extent of 1000, from an offset of 900.
    if (extent > 0 && m_scroll->offset() < 0.9 * extent)
        return;
    // Set before the event is added, so a second call cannot ask for the same page before the
    // bloc's state shows loadingMore. onFolderState clears it.
    m_loadMorePending = true;
    m_bloc->add(FolderLoadMoreRequested{});
}

int FolderUsbBrowsingView::columns(qreal windowWidth) const
{
    // At least one column, even for a width that yields none.
    return std::max(1, musicGridColumns(windowWidth, CoverSettings{}));
}

void FolderUsbBrowsingView::tap(int row)
{
    if (row < 0 || row >= m_entries->count())
        return;
    const FolderEntryRow &tapped = m_entries->rows().at(row);
    if (tapped.entry.isDir) {
        openFolder(tapped.entry);
        return;
    }
    // The index counts files, not rows: with one folder ahead of two files, row 2 is file 1. The
    // list holds the files shown, so an active search narrows what can be queued.
    detach(runFileTap(m_entries->files(), tapped.fileIndex), u"folder.usb.fileTap"_s);
}

void FolderUsbBrowsingView::openFolder(const FolderEntry &entry)
{
    // Must come before the jump to the top, or the offset remembered for the way back would be 0.
    m_history->remember();
    QPointer self(this);
    m_history->jump([self] { return self && self->mounted(); }, 0);
    m_bloc->add(FolderOpened{.entry = entry});
}

void FolderUsbBrowsingView::crumbTapped(int index)
{
    // Crumb 0 is the first level below the root, which is depth 1.
    m_bloc->add(FolderBreadcrumbTapped{.depth = index + 1});
}

void FolderUsbBrowsingView::back()
{
    // Goes up one level while there is one; at the root it pops the page, which onBlocState has
    // unblocked by then.
    if (state().pathStack.size() > 1) {
        m_bloc->add(FolderBackRequested{});
        return;
    }
    if (m_in.services.router)
        m_in.services.router->pop();
}

// The files shown, in order, each in the form entryForQueue gives it, so positions match the rows'
// file indexes.
QList<FolderEntry> FolderUsbBrowsingView::queueFiles() const
{
    QList<FolderEntry> files;
    for (const FolderEntry &file : m_entries->files())
        files.append(m_thumbs->entryForQueue(file));
    return files;
}

QCoro::Task<> FolderUsbBrowsingView::runFileTap(QList<FolderEntry> files, int index)
{
    QList<FolderEntry> queue;
    for (const FolderEntry &file : files)
        queue.append(m_thumbs->entryForQueue(file));
    // Without a setting the type is 15, which plays the tapped file alone. Types 17 to 19 play on
    // through the list, so 18 makes single false.
    const int playType = m_in.services.musicPlayType ? m_in.services.musicPlayType() : 15;
    const bool single = playType < 17 || playType > 19;
    QPointer self(this);
    try {
        auto playing = m_in.services.folders.playFrom(queue, index, m_isVideo, playType, single);
        co_await std::move(playing);
    } catch (...) {
        // The view may have gone while the play was starting, so it is checked before the message
        // is shown.
        if (self && self->mounted())
            toast(u"load_failed"_s);
    }
}

// Gives a play without a result the bool that a play step must return. A failure leaves as an
// exception, not as false.
QCoro::Task<bool> FolderUsbBrowsingView::playStep(QCoro::Task<> play)
{
    co_await std::move(play);
    co_return true;
}

QCoro::Task<> FolderUsbBrowsingView::runPlayAll(bool shuffle)
{
    const bool searching = !m_searchText.trimmed().isEmpty();
    const QString folder = state().path();
    StreamerStorage &folders = m_in.services.folders;
    // Both branches just prepare the play; nothing starts until the action is called below, by the
    // CD gate or directly.
    std::function<QCoro::Task<bool>()> action;
    // Music without a search is played by folder path. Video, a search or an empty path needs the
    // explicit list of files shown, which covers the entries loaded so far.
    if (!m_isVideo && !searching && !folder.isEmpty()) {
        action = [this, &folders, folder, shuffle] {
            return playStep(folders.playFolderAll(folder, shuffle));
        };
    } else {
        const QList<FolderEntry> files = queueFiles();
        if (files.isEmpty()) {
            toast(u"list_empty"_s);
            co_return;
        }
        action = [this, &folders, files, shuffle] {
            return playStep(folders.playAllFiles(files, m_isVideo, shuffle));
        };
    }
    try {
        if (m_in.services.cdGate) {
            auto stepping = m_in.services.cdGate->runPlayStep(std::move(action));
            co_await std::move(stepping);
        } else {
            auto playing = action();
            co_await std::move(playing);
        }
    } catch (...) {
        // A failed play shows nothing.
    }
}

QCoro::Task<> FolderUsbBrowsingView::runAddFavorite(FolderEntry entry)
{
    DialogService *dialogs = m_in.services.dialogs;
    if (!m_in.services.folderHasAlbums || !dialogs)
        co_return;
    QPointer self(this);
    bool hasAlbums = false;
    try {
        auto asking = m_in.services.folderHasAlbums(favoriteCheckPath(entry.path));
        hasAlbums = co_await std::move(asking);
    } catch (...) {
        co_return;
    }
    // The pointer is tested first, since mounted() may not be called on a deleted view.
    if (!self || !mounted())
        co_return;
    // A folder in which no albums were found is refused with a message before the dialog opens.
    if (!hasAlbums) {
        toast(u"album_fav_not_db"_s);
        co_return;
    }
    auto showing = showAddFavoriteFolderDialog(*dialogs, entry.name, entry.path);
    const std::optional<FavoriteFolderAnswer> answer = co_await std::move(showing);
    if (!answer || !self || !mounted())
        co_return;
    try {
        auto adding = m_in.services.folders.addFavoriteFolder(answer->name, answer->path);
        co_await std::move(adding);
    } catch (...) {
        // Refused: said so, rather than closing as if it were added.
        if (self && self->mounted())
            toast(u"load_failed"_s);
        co_return;
    }
    // Reached after a successful add alone. The view must still exist, because the event
    // controller is read from its inputs.
    if (self && m_in.services.events)
        notifyFavoriteFoldersChanged(*m_in.services.events);
}

QCoro::Task<> FolderUsbBrowsingView::runOpenMore(int row, QPointF anchor)
{
    ContentMoreSheet *sheet = m_in.services.moreSheet;
    if (!sheet || !m_musicOrVideo || row < 0 || row >= m_entries->count())
        co_return;
    const int index = m_entries->rows().at(row).fileIndex;
    const QList<FolderEntry> files = queueFiles();
    // A folder row has file index -1 and ends here, as does an index beyond the files.
    if (index < 0 || index >= files.size())
        co_return;
    QList<ContentItem> items;
    for (const FolderEntry &file : files)
        items.append(folderFileContentItem(file, m_isVideo));
    // Another kind of router, or none, gives null and the sheet gets a default context.
    auto *router = qobject_cast<PlayerAwareGoRouter *>(m_in.services.router);
    NavigationContext context = router ? router->contextOf(m_in.pageKey) : NavigationContext{};
    auto showing = sheet->showContentMoreSheet(std::move(context), items.at(index),
        MoreSheetRequest{.anchor = anchor,
            .actionsProvider = folderFileContentProvider(m_in.services.folders, m_isVideo),
            .index = index,
            .siblings = items});
    co_await std::move(showing);
}

QCoro::QmlTask FolderUsbBrowsingView::playAll(bool shuffle)
{
    return answered(runPlayAll(shuffle));
}

QmlCall FolderUsbBrowsingView::refresh()
{
    return answered(runRefresh());
}

QCoro::QmlTask FolderUsbBrowsingView::openMore(int row, qreal x, qreal y)
{
    return answered(runOpenMore(row, QPointF(x, y)));
}

QCoro::QmlTask FolderUsbBrowsingView::addFavorite(int row)
{
    // A row that is out of range or no folder still returns a task, one that does nothing, so the
    // QML caller can wait on it in every case.
    if (row < 0 || row >= m_entries->count() || !m_entries->rows().at(row).entry.isDir)
        return answered(runRefresh(false));
    // The coroutine takes the entry by value, so the rows may change while the dialog is open.
    return answered(runAddFavorite(m_entries->rows().at(row).entry));
}

QCoro::Task<> FolderUsbBrowsingView::runRefresh(bool fetch)
{
    if (!fetch)
        co_return;
    // A failed refresh keeps the level shown.
    auto fetching = m_bloc->blocToFetch();
    co_await std::move(fetching);
}

// Lets QML wait on a task that has no result by ending it with an empty string. An exception from
// the task is passed on.
QCoro::Task<QString> FolderUsbBrowsingView::answered(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QString();
}

void FolderUsbBrowsingView::toast(const QString &key)
{
    if (m_in.services.toasts)
        m_in.services.toasts->showKey(key);
}

} // namespace orvia

#include "moc_folder_usb_view.cpp"
