/*
 * Ties one media-library page to its state holder. State flows one way: a change in the bloc runs
 * syncRows, which rebuilds the row model, and then stateChanged tells QML. Actions that alter
 * something on the streamer go through changeThenRefetch, which awaits the request and then loads
 * the rows again. The asynchronous calls from QML are wrapped by answered(), so a std::exception
 * ends in the log. The view can be destroyed while a coroutine waits, so code that touches its
 * members after a wait checks a QPointer first.
 */
#include "orvia_one/features/media_library/bloc/media_library_view.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/media_library/bloc/media_library_bloc.h"
#include "orvia_one/features/media_library/bloc/media_library_row_model.h"
#include "orvia_one/router/url_router.h"
#include "sources/folder/streamer_storage.h"
#include "sources/media_library/media_library_folders.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The position in the array is the interval value a source carries in automaticRescanTime: 2 reads
// as "rescan_12h". Reordering the keys would mislabel the rows.
constexpr std::array<const char *, 4> IntervalKeys{
    "rescan_not_used", "rescan_8h", "rescan_12h", "rescan_24h"};

QString countText(const std::optional<int> &count)
{
    return QString::number(count.value_or(0));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MediaLibraryView::MediaLibraryView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_bloc(new MediaLibraryBloc({.interceptor = m_in.interceptor, .events = m_in.events}, this))
    , m_rows(new MediaLibraryRowModel(this))
{
    // The rows are rebuilt before the signal goes out, so a QML handler of stateChanged finds a
    // model that matches the new state.
    connect(m_bloc, &BlocBase::stateChanged, this, [this] {
        syncRows();
        Q_EMIT stateChanged();
    });
    // Added after the connection, so that the state changes it causes reach syncRows.
    m_bloc->add(MediaLibraryRequested{.showLoading = true});
    if (m_in.events) {
        // isActive reads m_shown at the moment it is asked, so hiding the page needs no extra call
        // here. The two flags of the callback are ignored: whatever they say, the rows are
        // refetched.
        m_mediaTabRefresh = new MediaTabRefresh(
            {.events = *m_in.events,
                .isActive = [this] { return m_shown; },
                .placement = [] { return MediaTabRefresh::Placement::Topmost; },
                .onMediaTabRefresh = [this](bool, bool) { onMediaTabRefresh(); }},
            this);
    }
}

MediaLibraryView::~MediaLibraryView()
{
    // The refresh object is deleted by hand because its callbacks read members of this view. Left
    // to the child cleanup in ~QObject, it would outlive those members for a moment.
    m_poll.cancel();
    delete m_mediaTabRefresh;
    m_mediaTabRefresh = nullptr;
    m_bloc->close();
}

bool MediaLibraryView::isLoading() const
{
    return m_bloc->state().loading;
}

QStringList MediaLibraryView::intervalLabels() const
{
    QStringList labels;
    for (int value = 0; value < int(IntervalKeys.size()); ++value)
        labels.append(autoScanLabel(value));
    return labels;
}

void MediaLibraryView::setShown(bool shown)
{
    // A repeated value leaves the running poll alone; without this check each repeated true would
    // restart its 5000 ms interval.
    if (m_shown == shown)
        return;
    m_shown = shown;
    // The page polls only while it is shown: a tab left behind, or a branch the user went
    // away from, asks the streamer nothing.
    if (m_shown)
        m_poll = m_in.clock.periodic(
            PollInterval, this, [this] { m_bloc->add(MediaLibraryPolled{}); });
    else
        m_poll.cancel();
    Q_EMIT shownChanged();
}

QString MediaLibraryView::resolveNetworkRoute() const
{
    // A route from the inputs wins, such as "/setting/medialibrary/network" for the settings page.
    // The media type counts only when that route is empty, and everything but the exact text
    // "VIDEO" leads to the music route.
    if (!m_in.networkRoute.isEmpty())
        return m_in.networkRoute;
    return m_in.mediaType == u"VIDEO"_s ? u"/video/medialibrary/network"_s
                                        : u"/music/medialibrary/network"_s;
}

QString MediaLibraryView::autoScanLabel(int value)
{
    // Values outside 0 to 3, such as -1 or 7, use index 0; at() would throw on them.
    const bool known = value >= 0 && value < int(IntervalKeys.size());
    return qtTrId(IntervalKeys.at(known ? std::size_t(value) : 0));
}

QString MediaLibraryView::statusText(const MediaLibrarySource &row)
{
    // The first state that holds decides the text, so running goes before deleting and deleting
    // before finished.
    const char *key = row.isRunning() ? "db_scan_progress"
        : row.isDeleting()            ? "db_deleting"
        : row.isFinished()            ? "db_scan_finish"
                                      : nullptr;
    if (!key)
        return {};
    if (row.isDeleting())
        return qtTrId(key);
    // The count word follows the number of files.
    const int total = row.audios.value_or(0) + row.videos.value_or(0);
    // The total picks the plural form and the two counts fill the places. With 3 audio files and
    // no video count, the total is 3 and the texts are "3" and "0".
    return qtTrId(key, total).arg(countText(row.audios), countText(row.videos));
}

void MediaLibraryView::syncRows()
{
    const MediaLibraryState &state = m_bloc->state();
    QList<MediaLibraryRowView> rows;
    rows.reserve(state.rows.size());
    for (int i = 0; i < int(state.rows.size()); ++i) {
        const MediaLibrarySource &source = state.rows.at(i);
        // The newline keeps path and name apart in the key: "a/b" with "c" and "a/" with "bc"
        // would otherwise give the same one.
        rows.append(MediaLibraryRowView{.key = source.path + u'\n' + source.name,
            .displayPath = StreamerStorage::displayUserPath(source.path),
            .statusText = statusText(source),
            .spinning = source.isSpinning(),
            .showsInterval = source.isServer && source.isFinished(),
            .intervalLabel = autoScanLabel(source.automaticRescanTime),
            .dropdownOpen = state.openDropdown == i});
    }
    m_rows->setRows(std::move(rows));
}

std::optional<MediaLibrarySource> MediaLibraryView::rowAt(int row) const
{
    // The index comes from outside and the list can shrink with a poll, so it is checked against
    // the current state. The result is a copy, which stays usable across waits while the state is
    // replaced.
    const QList<MediaLibrarySource> &rows = m_bloc->state().rows;
    if (row < 0 || row >= rows.size())
        return std::nullopt;
    return rows.at(row);
}

void MediaLibraryView::failed(const std::exception &error)
{
    // The error's own text goes to the log only; the user sees the same toast whatever failed.
    Logging::w(u"[mediaLibrary] action failed"_s, QString::fromUtf8(error.what()));
    if (m_in.toasts)
        m_in.toasts->showKey(u"load_failed"_s);
}

QCoro::Task<QString> MediaLibraryView::answered(QCoro::Task<> task)
{
    // QML's then() has no error path: the action's own failures are its toasts.
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        Logging::w(u"[mediaLibrary] unexpected failure"_s, QString::fromUtf8(error.what()));
    }
    co_return QString();
}

QCoro::Task<> MediaLibraryView::refetch()
{
    auto fetching = m_bloc->blocToFetch();
    co_await std::move(fetching);
}

void MediaLibraryView::onMediaTabRefresh()
{
    detach(refetch(), u"mediaLibrary.mediaTabRefresh"_s);
}

QmlCall MediaLibraryView::pullToRefresh()
{
    return answered(refetch());
}

QCoro::Task<std::optional<bool>> MediaLibraryView::confirm(QString title, QString message)
{
    // Without a dialog service the answer is nothing. Callers go on only when it equals true, so
    // an action that needs consent does not run unasked.
    if (!m_in.dialogs)
        co_return std::nullopt;
    auto asking = m_in.dialogs->showOrviaDialog({.title = std::move(title),
        .message = std::move(message),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")});
    co_return co_await std::move(asking);
}

QCoro::Task<> MediaLibraryView::runShowOptions(int row)
{
    const std::optional<MediaLibrarySource> source = rowAt(row);
    if (!source || !m_in.dialogs)
        co_return;
    // The source was copied before the dialog opens, so the action hits the row the user chose
    // even if a poll reorders the list meanwhile.
    QPointer self(this);
    // Missing counts are taken as 0. A source with no files yet is offered "storage_add", one with
    // files "storage_re_add"; both mean the same scan.
    const int count = source->audios.value_or(0) + source->videos.value_or(0);
    QList<VuruzIridoPickerOption<QString>> options{{u"delete"_s, qtTrId("storage_delete")},
        {u"scan"_s, qtTrId(count < 1 ? "storage_add" : "storage_re_add")}};
    auto picking = m_in.dialogs->showVuruzIridoPickerDialog(qtTrId("cancel"), qtTrId("confirm"),
        u"scan"_s, std::move(options), StreamerStorage::displayUserPath(source->path));
    const std::optional<QString> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    if (*picked == u"delete"_s) {
        auto deleting = deleteSource(*source);
        co_await std::move(deleting);
    } else {
        auto scanning = rescan(*source);
        co_await std::move(scanning);
    }
}

QCoro::QmlTask MediaLibraryView::showOptions(int row)
{
    return answered(runShowOptions(row));
}

QCoro::Task<> MediaLibraryView::changeThenRefetch(
    QCoro::Task<> change, bool libraryChanged, std::optional<std::chrono::milliseconds> delay)
{
    QPointer self(this);
    // The try covers the refetch as well as the change, so a reload that fails after a successful
    // change also shows the toast.
    try {
        co_await std::move(change);
        if (!self)
            co_return;
        if (libraryChanged && m_in.refreshAfterDbChange)
            m_in.refreshAfterDbChange(delay);
        auto fetching = refetch();
        co_await std::move(fetching);
    } catch (const std::exception &error) {
        // failed() uses members of the view, so an error that arrives after its end is dropped
        // here.
        if (self)
            failed(error);
    }
}

QCoro::Task<> MediaLibraryView::rescan(MediaLibrarySource row)
{
    auto changing = changeThenRefetch(m_in.interceptor.rescan(std::move(row)), true, std::nullopt);
    co_await std::move(changing);
}

QCoro::Task<> MediaLibraryView::deleteSource(MediaLibrarySource row)
{
    QPointer self(this);
    auto asking = confirm(qtTrId("notice"), qtTrId("delete_content"));
    const std::optional<bool> answer = co_await std::move(asking);
    // Both a refusal (false) and no answer (nothing) differ from true and end the action.
    if (!self || answer != true)
        co_return;
    auto changing
        = changeThenRefetch(m_in.interceptor.deleteSource(std::move(row)), true, std::nullopt);
    co_await std::move(changing);
}

void MediaLibraryView::toggleDropdown(int row)
{
    m_bloc->blocToToggleDropdown(row);
}

QCoro::Task<> MediaLibraryView::runSelectAutoScan(int row, int value)
{
    m_bloc->blocToToggleDropdown(std::nullopt);
    // The request takes the whole list with the index of the changed row, so list and index must
    // come from the same state. The copy holds them together if a poll replaces the state during
    // the wait.
    const QList<MediaLibrarySource> rows = m_bloc->state().rows;
    // An interval leaves the library's content as it was, hence false: the caches stay, and only
    // this page loads its rows again.
    auto changing
        = changeThenRefetch(m_in.interceptor.setAutoScan(rows, row, value), false, std::nullopt);
    co_await std::move(changing);
}

QCoro::QmlTask MediaLibraryView::selectAutoScan(int row, int value)
{
    return answered(runSelectAutoScan(row, value));
}

QCoro::Task<> MediaLibraryView::runAutoScanTip()
{
    if (!m_in.dialogs)
        co_return;
    auto showing = m_in.dialogs->showOrviaDialog({.title = qtTrId("notice"),
        .message = qtTrId("automatic_rescan_interval_tip_content"),
        .confirmText = qtTrId("confirm")});
    co_await std::move(showing);
}

QCoro::QmlTask MediaLibraryView::showAutoScanTip()
{
    return answered(runAutoScanTip());
}

QCoro::Task<> MediaLibraryView::runDbInit()
{
    QPointer self(this);
    auto asking = confirm(qtTrId("db_init"), qtTrId("media_lib_main"));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true)
        co_return;
    // The 2000 ms delay goes to the refresh of the media tabs only; this page's own refetch starts
    // as soon as the request is done.
    auto changing = changeThenRefetch(m_in.interceptor.dbInit(), true, DbInitRefreshDelay);
    co_await std::move(changing);
}

QCoro::QmlTask MediaLibraryView::dbInit()
{
    return answered(runDbInit());
}

QCoro::Task<> MediaLibraryView::runAddDelete()
{
    if (!m_in.router)
        co_return;
    QPointer self(this);
    auto pushing = m_in.router->push(resolveNetworkRoute());
    co_await std::move(pushing);
    if (!self)
        co_return;
    // The refetch comes after the wait on the pushed page, so folders changed there show up in the
    // rows.
    auto fetching = refetch();
    co_await std::move(fetching);
}

QCoro::QmlTask MediaLibraryView::addDelete()
{
    return answered(runAddDelete());
}

} // namespace orvia

#include "moc_media_library_view.cpp"
