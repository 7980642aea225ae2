/*
 * Builds the list of folder sources from the bloc's state and turns a tap on a row into a route
 * push. Each bloc state change passes through syncRows, which rebuilds the row model, while
 * entryAt maps a row number back to the entry behind it; the two must agree on row order. Unless
 * the view is network-only, it also owns the favourites bar and its pager. Adding and deleting
 * shares run as coroutines that may outlive the view, so they watch it through a QPointer.
 */
#include "orvia_one/features/folder/bloc/folder_view.h"

#include "core/capped_text.h"
#include "core/detach.h"
#include "core/error_value.h"
#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/folder/bloc/add_network_folder_dialog.h"
#include "orvia_one/features/folder/bloc/folder_source_model.h"
#include "orvia_one/features/folder/bloc/network_folder_bloc.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/shared/folder/favorite_folder_pager.h"
#include "sources/folder/streamer_storage.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/list_cut_note.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Leading slashes off, then (for a favourite) one storage prefix, then trailing slashes off;
// lower-cased.
QString normalizedFolderPath(QString path, bool dropStoragePrefix)
{
    // Leading slashes go first, or the prefix test below would miss "/storage/...". For a
    // favourite, "/storage/ABCD/Music/" becomes "abcd/music".
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    if (dropStoragePrefix) {
        for (const QString &prefix : {u"storage/"_s, u"mnt/media_rw/"_s}) {
            // The prefix is matched before lower-casing, hence the case-insensitive test. The
            // break keeps it to one prefix, so a folder named "storage" further down survives.
            if (path.startsWith(prefix, Qt::CaseInsensitive)) {
                path.remove(0, prefix.size());
                break;
            }
        }
    }
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.toLower();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Any media type other than exactly "VIDEO" gets the music routes. The overrides replace the
// network and SMB routes whole, without the base in front.
FolderRoutes FolderRoutes::forMediaType(
    const QString &mediaType, const QString &networkOverride, const QString &smbOverride)
{
    const QString base = mediaType == u"VIDEO"_s ? u"/video/folder"_s : u"/music/folder"_s;
    return FolderRoutes{.usb = base + u"/usb"_s,
        .network = networkOverride.isEmpty() ? base + u"/network"_s : networkOverride,
        .dlna = base + u"/dlna"_s,
        .smb = smbOverride.isEmpty() ? base + u"/network/smb"_s : smbOverride};
}

FolderView::FolderView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_routes(FolderRoutes::forMediaType(m_in.mediaType, m_in.networkRoute, m_in.smbRoute))
    , m_bloc(new NetworkFolderBloc({.folders = m_in.folders, .events = m_in.events}, this))
    , m_sources(new FolderSourceModel(this))
{
    // The toast fires on entering the error state, not on each further change within it. Rows are
    // synced before stateChanged goes out, so its listeners find the model matching the new state.
    connect(m_bloc, &BlocBase::stateChanged, this, [this] {
        const bool error = m_bloc->state().isError();
        if (error && !m_wasError)
            toast(u"load_failed"_s);
        m_wasError = error;
        syncRows();
        Q_EMIT stateChanged();
    });
    // In network-only mode m_favorites stays null: selectedPath() is then empty and
    // setSelectedPath() does nothing.
    if (!m_in.networkOnly) {
        m_favorites = new FavoriteFolderBar({.folders = m_in.folders,
                                                .events = m_in.events,
                                                .dialogs = m_in.dialogs,
                                                .toasts = m_in.toasts,
                                                .allLabelKey = u"music_folder"_s,
                                                .visible = [this] { return m_shown; }},
            this);
        connect(m_favorites, &FavoriteFolderBar::selectedPathChanged, this,
            &FolderView::selectedPathChanged);
        m_pager = new FavoriteFolderPager(
            {.bar = *m_favorites, .clock = m_in.clock, .pages = m_in.favoritePages}, this);
    }
    // Shows the fixed rows at once, before the first request has been answered.
    syncRows();
    m_bloc->add(NetworkFolderRequested{});
    m_poll = m_in.clock.periodic(
        ScannerPollInterval, this, [this] { m_bloc->add(NetworkFolderScannerPolled{}); });
    if (m_in.events) {
        m_mediaTabRefresh = new MediaTabRefresh(
            {.events = *m_in.events,
                .isActive = [this] { return m_shown; },
                .placement = [] { return MediaTabRefresh::Placement::Topmost; },
                .onMediaTabRefresh = [this](bool, bool) { onMediaTabRefresh(); }},
            this);
    }
}

FolderView::~FolderView()
{
    // The poll and the refresh hook call back into this object, so both are stopped here. Left to
    // QObject's child cleanup, the hook would live on until after this class's members are
    // destroyed.
    m_poll.cancel();
    delete m_mediaTabRefresh;
    m_mediaTabRefresh = nullptr;
    m_bloc->close();
}

bool FolderView::isLoading() const
{
    return m_bloc->state().kind == NetworkFolderState::Kind::Loading;
}

QString FolderView::cutNote() const
{
    const NetworkFolderState &state = m_bloc->state();
    // With 3 USB devices, 5 shares and 4 omitted, the note is made for 8 shown of 12.
    const qsizetype kept = state.usbDevices.size() + state.shares.size();
    return cutNoteOf(kept, kept + state.omitted);
}

QString FolderView::cutNoteOf(qsizetype shown, qsizetype total)
{
    return listCutNote(shown, total);
}

QString FolderView::selectedPath() const
{
    return m_favorites ? m_favorites->selectedPath() : QString();
}

void FolderView::setSelectedPath(const QString &path)
{
    if (m_favorites)
        m_favorites->select(path);
}

void FolderView::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    // The favourites bar and the refresh hook read this flag through lambdas, so they see the new
    // value without being told.
    m_shown = shown;
    Q_EMIT shownChanged();
}

// Both paths are normalized, then the favourite is compared with each form the share's path may
// take. With ip "NAS" and path "/Music", the favourite "/mnt/media_rw/cifs/nas/Music/Rock" becomes
// "cifs/nas/music/rock" and lies under the candidate "cifs/nas/music".
bool FolderView::favoriteLiesInShare(const QString &favoritePath, const NetworkFolderEntry &share)
{
    if (favoritePath.isEmpty())
        return false;
    const QString favorite = normalizedFolderPath(favoritePath, true);
    const QString sharePath = normalizedFolderPath(share.path, false);
    if (sharePath.isEmpty())
        return false;
    QStringList candidates{sharePath};
    if (!share.ip.isEmpty()) {
        const QString joined = share.ip.toLower() + u'/' + sharePath;
        candidates << joined << u"media_rw/cifs/"_s + joined << u"cifs/"_s + joined;
    }
    for (const QString &candidate : candidates) {
        // The added slash keeps the match to whole folder names: "music2" does not lie in "music".
        if (favorite == candidate || favorite.startsWith(candidate + u'/'))
            return true;
    }
    return false;
}

QString FolderView::usbLabel(const QString &name)
{
    QString label = name;
    label.remove(QChar(0xFFFD));
    return label;
}

QString FolderView::scanText(const NetworkFolderEntry &share)
{
    // Both counts must be present; a present 0 still counts as known.
    if (!share.audios || !share.videos)
        return {};
    // The sum picks the plural form, the single counts fill the placeholders: 12 audios and 3
    // videos use the form for 15.
    return qtTrId("db_scan_finish", *share.audios + *share.videos)
        .arg(QString::number(*share.audios), QString::number(*share.videos));
}

// Row order is USB devices, network, DLNA (not in network-only mode), then shares. entryAt and its
// offset depend on it, so change them together. Keys are built from the full values, as labels may
// be capped and so coincide.
void FolderView::syncRows()
{
    const NetworkFolderState &state = m_bloc->state();
    QList<FolderSourceRow> rows;
    for (const NetworkFolderEntry &usb : state.usbDevices) {
        rows.append({.kind = FolderSourceRow::Kind::Usb,
            .key = u"usb\n"_s + usb.path + u'\n' + usb.name,
            .label = cappedText(usbLabel(usb.name))});
    }
    rows.append(
        {.kind = FolderSourceRow::Kind::Network, .key = u"network"_s, .label = qtTrId("network")});
    if (!m_in.networkOnly) {
        rows.append({.kind = FolderSourceRow::Kind::Dlna,
            .key = u"dlna"_s,
            .label = qtTrId("remote_dlna")});
    }
    for (const NetworkFolderEntry &share : state.shares) {
        rows.append({.kind = FolderSourceRow::Kind::Share,
            .key = u"share\n"_s + share.ip + u'\n' + share.path,
            .label = cappedText(share.smbDisplayPath()),
            .detail = scanText(share)});
    }
    m_sources->show(rows);
}

std::optional<NetworkFolderEntry> FolderView::entryAt(int row) const
{
    const NetworkFolderState &state = m_bloc->state();
    if (row < 0)
        return std::nullopt;
    if (row < state.usbDevices.size())
        return state.usbDevices.at(row);
    // Skips the USB rows and the one or two fixed rows. With 2 USB devices and the DLNA row,
    // shares start at row 4, so row 5 gives share 1; the fixed rows come out negative and yield
    // nothing.
    const int share = row - int(state.usbDevices.size()) - (m_in.networkOnly ? 1 : 2);
    if (share >= 0 && share < state.shares.size())
        return state.shares.at(share);
    return std::nullopt;
}

void FolderView::openSource(int row)
{
    if (!m_in.router || row < 0 || row >= m_sources->count())
        return;
    const FolderSourceRow &source = m_sources->rows().at(row);
    switch (source.kind) {
    case FolderSourceRow::Kind::Usb:
        if (const auto entry = entryAt(row))
            open(m_routes.usb, QVariant::fromValue(*entry));
        return;
    case FolderSourceRow::Kind::Network:
        open(m_routes.network, {});
        return;
    case FolderSourceRow::Kind::Dlna:
        open(m_routes.dlna, {});
        return;
    case FolderSourceRow::Kind::Share:
        if (const auto entry = entryAt(row))
            open(m_routes.smb, QVariant::fromValue(*entry));
        return;
    }
}

// The push is detached, so the caller doesn't wait for the opened page. The router must not be
// null; openSource checks that.
void FolderView::open(const QString &route, const QVariant &extra)
{
    detach(m_in.router->push(route, extra), u"folder.openSource"_s);
}

void FolderView::toast(const QString &key)
{
    if (m_in.toasts)
        m_in.toasts->showKey(key);
}

// Gives a task without a result the empty string as its answer; an exception from the task passes
// through to the awaiter.
QCoro::Task<QString> FolderView::answered(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QString();
}

QCoro::Task<> FolderView::refetch()
{
    // A failed reload shows itself: the error state's toast.
    auto fetching = m_bloc->blocToFetch();
    co_await std::move(fetching);
}

QmlCall FolderView::pullToRefresh()
{
    return answered(refetch());
}

void FolderView::onMediaTabRefresh()
{
    // While a favourite is selected, the source list is not reloaded.
    if (selectedPath().isEmpty())
        m_bloc->add(NetworkFolderRequested{});
}

QCoro::Task<> FolderView::runDeleteShare(int row)
{
    // The entry is copied out before the dialog opens. Polling may reorder the rows meanwhile, so
    // the row number must not be used again after the first await.
    const std::optional<NetworkFolderEntry> share = entryAt(row);
    if (!share || row >= m_sources->count()
        || m_sources->rows().at(row).kind != FolderSourceRow::Kind::Share || !m_in.dialogs)
        co_return;
    QPointer self(this);
    auto asking = m_in.dialogs->showOrviaDialog({.title = qtTrId("network"),
        .message = qtTrId("network_delete_content"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // The view may be gone once the dialog answers, so self is tested before any member is
    // touched. A dismissed dialog (no value) counts as a refusal, like false.
    if (!self || answer != true)
        co_return;
    try {
        auto deleting = m_in.folders.deleteNetworkShare(*share);
        co_await std::move(deleting);
        if (!self)
            co_return;
        // A selected favourite inside the deleted share is deselected before the reload.
        if (favoriteLiesInShare(selectedPath(), *share))
            setSelectedPath(QString());
        auto fetching = m_bloc->blocToFetch();
        co_await std::move(fetching);
    } catch (const std::exception &error) {
        Logging::d(u"[folder] share delete failed: "_s + Logging::describe(error));
        if (self)
            toast(u"load_failed"_s);
    }
}

QCoro::QmlTask FolderView::deleteShare(int row)
{
    return answered(runDeleteShare(row));
}

QCoro::Task<> FolderView::runAddShare()
{
    if (!m_in.dialogs)
        co_return;
    QPointer self(this);
    auto asking = showAddNetworkFolderDialog(*m_in.dialogs);
    const std::optional<NetworkShareLogin> login = co_await std::move(asking);
    if (!self || !login)
        co_return;
    try {
        auto adding = m_in.folders.addNetworkShare(login->id, login->password, login->url);
        co_await std::move(adding);
        // No fetch is started here; the change is announced on the event controller that the bloc
        // was also given.
        if (self && m_in.events)
            m_in.events->publish(NetworkShareListChangedEvent{});
    } catch (const std::exception &error) {
        // Just this one error key is shown as it is; any other message becomes the general failure
        // text, so raw error text never reaches the toast.
        const QString key = ErrorValue::fromException(error).message;
        if (self)
            toast(key == u"smb_folder_check"_s ? key : u"load_failed"_s);
    }
}

QCoro::QmlTask FolderView::addShare()
{
    return answered(runAddShare());
}

} // namespace orvia

#include "moc_folder_view.cpp"
