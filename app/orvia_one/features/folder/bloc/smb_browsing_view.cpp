#include "orvia_one/features/folder/bloc/smb_browsing_view.h"

#include "core/detach.h"
#include "core/error_value.h"
#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/folder/bloc/add_network_folder_dialog.h"
#include "orvia_one/features/folder/bloc/folder_play.h"
#include "orvia_one/features/folder/bloc/folder_view.h"
#include "orvia_one/features/folder/bloc/smb_bloc.h"
#include "orvia_one/features/folder/bloc/smb_entry_model.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/file_content_providers.h"
#include "orvia_one/shared/folder/folder_thumbs.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "sources/folder/file_content_repositories.h"
#include "sources/folder/smb_shares.h"
#include "sources/folder/streamer_storage.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

SmbBrowsingView::SmbBrowsingView(Inputs inputs, QObject *parent)
    : NetworkBrowserView(inputs.page, parent)
    , m_in(std::move(inputs))
    , m_bloc(new SmbBloc(m_in.smb, m_in.extensions, this))
    , m_entries(new SmbEntryModel([this](const FolderEntry &entry, int row,
                                      int fileIndex) { return buildRow(entry, row, fileIndex); },
          this))
    , m_thumbs(new FolderThumbResolver(
          {.folders = m_in.folders, .clock = m_in.clock, .isVideo = isVideo()}, this))
{
    connect(m_bloc, &BlocBase::stateChanged, this, &SmbBrowsingView::onBlocState);
    connect(m_thumbs, &FolderThumbResolver::thumbChanged, m_entries, &SmbEntryModel::refreshThumb);
    m_thumbs->listen();
    if (page().player)
        connect(page().player, &AbstractPlayerBloc::playbackChanged, m_entries,
            &SmbEntryModel::refreshBuilt);
    m_bloc->add(SmbConnectRequested{m_in.share});
}

SmbBrowsingView::~SmbBrowsingView()
{
    m_thumbs->dispose();
    m_bloc->close();
}

// The other mode shows other covers first: their probes run again, skipping what is known.
void SmbBrowsingView::onViewModeChanged()
{
    if (isBrowsing())
        m_thumbs->onEntriesChanged(shownThumbKeyed(m_bloc->state().entries));
}

bool SmbBrowsingView::isBrowsing() const
{
    return m_bloc->state().isBrowsing();
}

bool SmbBrowsingView::isLoading() const
{
    return !isBrowsing() || m_bloc->state().loading;
}

bool SmbBrowsingView::isFailed() const
{
    return m_bloc->state().failed;
}

int SmbBrowsingView::depth() const
{
    return m_bloc->state().depth();
}

QString SmbBrowsingView::displayPath() const
{
    return m_bloc->state().displayPath;
}

QStringList SmbBrowsingView::crumbs() const
{
    QStringList names;
    for (const FolderEntry &entry : m_bloc->state().stack)
        names.append(entry.name);
    return names;
}

SmbLevel SmbBrowsingView::filtered() const
{
    const QString query = searchText().trimmed().toLower();
    const SmbLevel &all = m_bloc->state().entries;
    if (query.isEmpty())
        return all;
    return all.where([&](qsizetype i) { return all.name(i).toLower().contains(query); });
}

QList<FolderEntry> SmbBrowsingView::filteredFiles() const
{
    const QList<FolderEntry> levels = pathStack();
    QList<FolderEntry> files;
    for (const FolderEntry &entry : filtered()) {
        if (!entry.isDir)
            files.append(queueForm(entry, m_in.smb.cifsPathFor(entry, levels)));
    }
    return files;
}

bool SmbBrowsingView::showPlayRow() const
{
    if (isLoading())
        return false;
    const SmbLevel shown = filtered();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!shown.isDir(i))
            return true;
    }
    return false;
}

QString SmbBrowsingView::emptyKey() const
{
    if (!isBrowsing() || isLoading())
        return {};
    if (!isFailed() && m_entries->count() > 0)
        return {};
    return !isFailed() && !searchText().trimmed().isEmpty() ? u"content_search_empty"_s
                                                            : u"list_empty"_s;
}

QString SmbBrowsingView::cutNote() const
{
    if (!isBrowsing() || isLoading() || isFailed())
        return {};
    return FolderView::cutNoteOf(m_entries->count(), m_filteredCount);
}

QList<FolderEntry> SmbBrowsingView::pathStack() const
{
    QList<FolderEntry> stack;
    QString path;
    for (const QString &name : m_in.share.path.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + name;
        stack.append(FolderEntry{.path = path, .uiPath = path, .name = name, .isDir = true});
    }
    stack.append(m_bloc->state().stack);
    return stack;
}

FolderEntry SmbBrowsingView::thumbKeyed(const FolderEntry &entry, const QString &cifs)
{
    if (cifs.isEmpty())
        return entry;
    FolderEntry keyed = entry;
    keyed.path = cifs;
    return keyed;
}

QList<FolderEntry> SmbBrowsingView::shownThumbKeyed(const SmbLevel &entries) const
{
    const QList<FolderEntry> levels = pathStack();
    const qsizetype shown = std::min(entries.size(), MaxShownEntries);
    QList<FolderEntry> keyed;
    keyed.reserve(shown);
    // The resolver reads an entry's path and kind alone, and the resolver keeps the list a
    // while (its batches hold it): ten thousand whole entries, with their names, extensions
    // and records, would be held with it.
    for (qsizetype i = 0; i < shown; ++i) {
        const bool isDir = entries.isDir(i);
        QString cifs = m_in.smb.cifsPathFor(
            FolderEntry{.name = entries.name(i), .isDir = isDir, .raw = Json()}, levels);
        keyed.append(FolderEntry{.path = cifs.isEmpty() ? entries.at(i).path : std::move(cifs),
            .isDir = isDir,
            .raw = Json()});
    }
    return keyed;
}

FolderEntry SmbBrowsingView::queueForm(const FolderEntry &entry, const QString &cifs) const
{
    FolderEntry queued = m_thumbs->entryForQueue(thumbKeyed(entry, cifs));
    queued.path = entry.path;
    return queued;
}

bool SmbBrowsingView::isCurrentFile(
    const FolderEntry &file, const PlaybackState &playback, const QList<FolderEntry> &stack) const
{
    return isCurrentFile(file, m_in.smb.cifsPathFor(file, stack), playback,
        stack.isEmpty() ? QString() : stack.last().path);
}

bool SmbBrowsingView::isCurrentFile(const FolderEntry &file, const QString &cifs,
    const PlaybackState &playback, const QString &folder) const
{
    if (PlaybackState::isOutsideQueueType(playback.playType))
        return false;
    const bool video = playback.playType.trimmed().toUpper() == u"VIDEO"_s;
    const QStringList candidates
        = video ? StreamerStorage::videoPlaybackPaths(playback) : QStringList{playback.path};
    for (const QString &candidate : candidates) {
        if (!candidate.trimmed().isEmpty()
            && StreamerStorage::isSmbFilePlaying(cifs, file.name, candidate, folder))
            return true;
    }
    return video && StreamerStorage::videoTitlesMatch(file.name, playback.title);
}

SmbEntryRow SmbBrowsingView::buildRow(const FolderEntry &entry, int row, int fileIndex) const
{
    const QString cifs = m_in.smb.cifsPathFor(entry, m_levels);
    const FolderEntry keyed = thumbKeyed(entry, cifs);
    SmbEntryRow built{
        .key = cifs.isEmpty() ? entry.path + u'|' + entry.name + u'|' + QString::number(row) : cifs,
        .entry = entry,
        .fileIndex = fileIndex,
        .thumbnail = m_thumbs->resolveThumb(keyed).value_or(QString()),
        .thumbKey = keyed.path};
    if (!entry.isDir) {
        const PlaybackState now = playback();
        built.current = isCurrentFile(
            entry, cifs, now, m_levels.isEmpty() ? QString() : m_levels.last().path);
        built.playing = built.current && now.isPlaying;
    }
    return built;
}

// Only the first MaxShownEntries rows are shown, and each is built when it is first asked for:
// the work per row (its CIFS path, cover and playing mark) is what a level of a hundred
// thousand files would otherwise hold the window for.
void SmbBrowsingView::syncRows()
{
    const SmbLevel shown = filtered();
    const QList<FolderEntry> levels = pathStack();
    const bool sameLevel = levels == m_levels;
    m_levels = levels;
    m_filteredCount = shown.size();
    m_entries->show(shown, std::min(shown.size(), MaxShownEntries), sameLevel);
}

void SmbBrowsingView::onBlocState()
{
    const SmbState &state = m_bloc->state();
    const QString last = state.stack.isEmpty() ? QString() : state.stack.last().path;
    const bool levelChanged = state.isBrowsing()
        && (m_seenDepth < 0 || m_seenDepth != state.depth() || last != m_seenLast
            || (!state.entries.isSharedWith(m_seenEntries) && state.entries != m_seenEntries)
            || state.loading != m_seenLoading || state.failed != m_seenFailed);
    m_seenDepth = state.depth();
    m_seenLast = last;
    m_seenEntries = state.entries;
    m_seenLoading = state.loading;
    m_seenFailed = state.failed;
    if (levelChanged) {
        if (state.failed) {
            const bool refused = state.error && state.error->message.contains(u"login_fail"_s);
            toast(refused ? u"login_fail"_s : u"load_failed"_s);
        }
        if (m_lastLevelPath && *m_lastLevelPath != last) {
            m_thumbs->resetThumbs();
            dropSearch();
        }
        m_lastLevelPath = last;
        if (!state.loading) {
            m_thumbs->onEntriesChanged(shownThumbKeyed(state.entries));
            restoreLevelScroll(state.depth());
        }
    }
    // The page may be left only at the share's own level; below it a back goes up a level.
    blockLeaving(isBrowsing() && !state.stack.isEmpty());
    syncRows();
    Q_EMIT stateChanged();
}

void SmbBrowsingView::crumbTapped(int index)
{
    m_bloc->add(SmbBreadcrumbTapped{index});
}

bool SmbBrowsingView::backWithinShare()
{
    if (!isBrowsing() || m_bloc->state().stack.isEmpty())
        return false;
    m_bloc->add(SmbBackRequested{});
    return true;
}

void SmbBrowsingView::tap(int row)
{
    if (row < 0 || row >= m_entries->count())
        return;
    const SmbEntryRow &entry = m_entries->rowAt(row);
    if (entry.entry.isDir) {
        enterLevelScroll();
        m_bloc->add(SmbFolderOpened{entry.entry});
        return;
    }
    detach(runFileTap(entry.fileIndex), u"smbBrowser.playFrom"_s);
}

QCoro::Task<> SmbBrowsingView::runFileTap(int fileIndex)
{
    const QList<FolderEntry> files = filteredFiles();
    if (fileIndex < 0 || fileIndex >= files.size())
        co_return;
    const int type = playType();
    auto playing = m_in.smb.playFrom(files, fileIndex, isVideo(), type, playsTappedFileAlone(type));
    co_await reportPlay(std::move(playing), u"smbBrowser.playFrom"_s);
}

QCoro::Task<> SmbBrowsingView::runPlayAll(bool shuffle)
{
    const QList<FolderEntry> files = filteredFiles();
    if (files.isEmpty())
        co_return;
    auto playing = runFolderPlayAll(page().play, &m_in.smb, files, isVideo(), shuffle, playType());
    co_await reportPlay(std::move(playing), u"smbBrowser.playAll"_s);
}

QCoro::QmlTask SmbBrowsingView::playAll(bool shuffle)
{
    return answered(runPlayAll(shuffle));
}

QCoro::Task<> SmbBrowsingView::runAddShare(int row)
{
    if (row < 0 || row >= m_entries->count() || !m_in.dialogs)
        co_return;
    const FolderEntry folder = m_entries->rowAt(row).entry;
    if (!folder.isDir)
        co_return;
    const SmbLogin login = m_in.smb.currentLogin();
    const NetworkShareLogin initial{.id = login.user,
        .password = login.password,
        .url = m_in.smb.browseAddShareUrl(folder, pathStack())};
    QPointer self(this);
    auto asking = showAddNetworkFolderDialog(*m_in.dialogs, initial);
    const std::optional<NetworkShareLogin> answer = co_await std::move(asking);
    if (!self || !answer)
        co_return;
    try {
        auto adding = m_in.folders.addNetworkShare(answer->id, answer->password, answer->url);
        co_await std::move(adding);
        if (self && m_in.events)
            m_in.events->publish(NetworkShareListChangedEvent{});
    } catch (const std::exception &error) {
        Logging::caught(u"smbBrowser.addShare"_s, error);
        const QString key = ErrorValue::fromException(error).message;
        if (self)
            toast(key == u"smb_folder_check"_s ? key : u"load_failed"_s);
    }
}

QCoro::QmlTask SmbBrowsingView::addShare(int row)
{
    return answered(runAddShare(row));
}

void SmbBrowsingView::showMore(int row, QPointF globalPosition)
{
    if (!page().moreSheet || row < 0 || row >= m_entries->count())
        return;
    const int index = m_entries->rowAt(row).fileIndex;
    const QList<FolderEntry> files = filteredFiles();
    if (index < 0 || index >= files.size())
        return;
    QList<ContentItem> items;
    for (const FolderEntry &file : files)
        items.append(smbFileContentItem(m_in.smb, file, isVideo()));
    MoreSheetRequest request{.anchor = globalPosition,
        .actionsProvider = smbFileContentProvider(m_in.smb, isVideo()),
        .index = index,
        .siblings = items};
    detach(page().moreSheet->showContentMoreSheet({}, items.at(index), std::move(request)),
        u"smbBrowser.more"_s);
}

QmlCall SmbBrowsingView::pullToRefresh()
{
    return [](QCoro::Task<ResultValue<bool>> refreshing) -> QCoro::Task<QString> {
        co_await std::move(refreshing);
        co_return QString();
    }(m_bloc->blocToFetch());
}

} // namespace orvia

#include "moc_smb_browsing_view.cpp"
