/*
 * Runs the library page around a LibraryBloc: the constructor subscribes to the app's events and
 * queues the first load, and each state change comes back through stateArrived(), which rebuilds
 * the tiles and notifies QML. Folder changes, the tab and refresh() reload through blocToFetch().
 * openTile() relies on the order updateTiles() lays down, sections before folders, to turn an
 * index back into its target. The minimised flag is kept here so that tiles, folder count and taps
 * agree.
 */
#include "orvia_one/features/library/bloc/pc_library_view.h"

#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/library/bloc/library_rules.h"
#include "orvia_one/router/shell_branches.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Reduces a reply to a plain bool; a result without data counts as false.
QCoro::Task<bool> fetched(QCoro::Task<ResultValue<bool>> reply)
{
    const ResultValue<bool> result = co_await std::move(reply);
    co_return result.data.value_or(false);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The later initialisers read `m_in`, not the moved-from `inputs`, whose host is null by then;
// this needs `m_in` to stay declared before them.
PcLibraryViewController::PcLibraryViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_bloc(std::make_unique<LibraryBloc>(LibraryBloc::Inputs{
          .interceptor = m_in.folders, .events = m_in.events, .busy = m_in.busy}))
    , m_minimized(m_in.host && m_in.host->minimizeLibrary())
{
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &PcLibraryViewController::stateArrived);
    // Shows the sections at once, before the first folders are in.
    updateTiles();
    if (m_in.events) {
        m_minimizedSubscription = m_in.events->subscribe<AppMinimizedChangedEvent>(
            this, [this](const AppMinimizedChangedEvent &) { minimizeSettingChanged(); });
        m_foldersSubscription = m_in.events->subscribe<LibraryFoldersChangedEvent>(
            this, [this](const LibraryFoldersChangedEvent &) {
                detach(m_bloc->blocToFetch(), u"library.fetch"_s);
            });
        if (m_in.host) {
            // The lambdas keep a raw host pointer and use the bloc, so this object must go before
            // both; the destructor sees to that.
            m_tabRefresh = new TabRefresh({.refreshTabIndex = ShellBranchIndex::Library},
                {.events = *m_in.events,
                    .currentBranch = [host = m_in.host.get()] { return host->currentBranch(); },
                    .onTabRefreshNeeded =
                        [this](TabRefresh::Flags flags) {
                            // A change of streamer is the holder's own reload.
                            if (!flags.fromDeviceChanged)
                                detach(m_bloc->blocToFetch(), u"library.fetch"_s);
                        }},
                this);
        }
    }
    m_bloc->add(LibraryLoadingEvent{});
    m_bloc->add(LibraryFetchEvent{});
}

PcLibraryViewController::~PcLibraryViewController()
{
    // Left to the QObject parent, it would be deleted only after `m_in` and `m_bloc` are
    // destroyed, with its callbacks still pointing at them.
    delete m_tabRefresh;
    m_bloc->close();
}

bool PcLibraryViewController::isLoadingFirst() const
{
    return m_bloc->state().status == LibraryStatus::loading && m_bloc->state().folders.isEmpty();
}

int PcLibraryViewController::folderCount() const
{
    return m_minimized ? 0 : int(m_bloc->state().folders.size());
}

void PcLibraryViewController::stateArrived()
{
    const LibraryStatus status = m_bloc->state().status;
    // Only the step into error shows the toast: error, error, loading, error shows it twice, as
    // `m_status` still holds the previous status here.
    if (status == LibraryStatus::error && m_status != LibraryStatus::error && m_in.toasts)
        m_in.toasts->showKey(u"load_failed"_s);
    m_status = status;
    updateTiles();
    Q_EMIT stateChanged();
}

void PcLibraryViewController::minimizeSettingChanged()
{
    const bool minimized = m_in.host && m_in.host->minimizeLibrary();
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    updateTiles();
    Q_EMIT minimizedChanged();
    // folderCount() depends on the minimised flag too, but its property is notified by this
    // signal.
    Q_EMIT stateChanged();
}

void PcLibraryViewController::updateTiles()
{
    QList<LibraryTile> tiles;
    for (const LibraryHomeSection &section : libraryHomeSections())
        tiles.append(LibraryTile::ofSection(section));
    if (!m_minimized) {
        QHash<QString, int> seen;
        for (const LibraryFolder &folder : m_bloc->state().folders) {
            LibraryTile tile = LibraryTile::ofFolder(folder);
            // Keys must be unique for the diff. Three folders with id 7 become "folder:7",
            // "folder:7#1" and "folder:7#2"; the count runs under the key without suffix.
            if (const int repeats = seen[tile.key]++; repeats > 0)
                tile.key += u'#' + QString::number(repeats);
            tiles.append(std::move(tile));
        }
    }
    m_tiles.setTiles(tiles);
}

QmlCall PcLibraryViewController::refresh()
{
    return fetched(m_bloc->blocToFetch());
}

void PcLibraryViewController::loadMore()
{
    detach(loadMoreAndReport(), u"library.loadMore"_s);
}

QCoro::Task<> PcLibraryViewController::loadMoreAndReport()
{
    // The page may close while the reply is on its way, so `self` is checked before any member is
    // touched.
    QPointer self(this);
    auto asking = m_bloc->blocToLoadMore();
    const ResultValue<bool> reply = co_await std::move(asking);
    if (self && reply.error && m_in.toasts)
        m_in.toasts->showKey(reply.error->message);
}

void PcLibraryViewController::openTile(int index)
{
    const QList<LibraryHomeSection> &sections = libraryHomeSections();
    if (index < 0)
        return;
    if (index < sections.size()) {
        if (m_in.host)
            m_in.host->openSection(sections.at(index));
        return;
    }
    const QList<LibraryFolder> &folders = m_bloc->state().folders;
    // With six sections, tile 8 is folder 2. The bloc keeps its folders while minimised, hence the
    // check of the flag as well as the range.
    const qsizetype folder = index - sections.size();
    if (m_minimized || folder >= folders.size())
        return;
    // A folder whose id is zero or negative opens nothing.
    if (folders.at(folder).id > 0 && m_in.host)
        m_in.host->openFolder(folders.at(folder));
}

void PcLibraryViewController::openFolderOrder()
{
    if (m_in.host)
        m_in.host->openFolderOrder();
}

void PcLibraryViewController::addFolder()
{
    if (m_in.host)
        m_in.host->addFolder();
}

} // namespace orvia

#include "moc_pc_library_view.cpp"
