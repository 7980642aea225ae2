/*
 * Drives the dialog in which favourites are selected and deleted. showFavoriteFolderManageDialog
 * makes the manager, shows it, starts its load() and waits for the dialog to end. The selection is
 * a set of paths, not rows, and changes to it go through sync(), which rebuilds the rows and emits
 * changed(). A successful runRemove() tells the event bus first and then closes the dialog through
 * the closeDeleted callback.
 */
#include "orvia_one/shared/folder/favorite_folder_manager.h"

#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/folder/favorite_folder_model.h"
#include "sources/folder/streamer_storage.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void notifyFavoriteFoldersChanged(EventController &events)
{
    events.publish(FavoriteFolderChangedEvent{});
}

FavoriteFolderManager::FavoriteFolderManager(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_rows(new FavoriteFolderModel(this))
{ }

FavoriteFolderManager::~FavoriteFolderManager() = default;

// Comparing sizes is enough because the selection holds listed paths only: load() trims it and the
// toggles insert from the list. An empty list counts as not all selected.
bool FavoriteFolderManager::allSelected() const
{
    return !m_favorites.isEmpty() && m_selection.size() == m_favorites.size();
}

void FavoriteFolderManager::sync()
{
    QList<FavoriteFolderRow> rows;
    for (const NetworkFolderEntry &favorite : m_favorites) {
        rows.append({.path = favorite.path,
            .label = favorite.name,
            .detail = StreamerStorage::displayUserPath(favorite.path),
            .selected = m_selection.contains(favorite.path)});
    }
    m_rows->show(rows);
    Q_EMIT changed();
}

QCoro::Task<> FavoriteFolderManager::load()
{
    QPointer self(this);
    m_loading = true;
    Q_EMIT changed();
    try {
        auto reading = m_in.folders.listFavoriteFolders();
        QList<NetworkFolderEntry> favorites = co_await std::move(reading);
        if (!self)
            co_return;
        m_favorites = std::move(favorites);
        QSet<QString> listed;
        for (const NetworkFolderEntry &favorite : m_favorites)
            listed.insert(favorite.path);
        // Paths that are no longer listed leave the selection: /a and /b selected with /b and /c
        // listed leaves /b.
        m_selection.intersect(listed);
    } catch (const std::exception &error) {
        Logging::d(u"[folder] favourites read failed: "_s + Logging::describe(error));
        // The failure path goes on to the lines below, which touch members, so it needs the same
        // check as the good path.
        if (!self)
            co_return;
    }
    m_loading = false;
    sync();
}

// `row` indexes m_favorites, whose order the shown rows share; a row out of range is ignored.
void FavoriteFolderManager::toggle(int row)
{
    if (row < 0 || row >= m_favorites.size())
        return;
    const QString path = m_favorites.at(row).path;
    if (!m_selection.remove(path))
        m_selection.insert(path);
    sync();
}

void FavoriteFolderManager::toggleAll()
{
    if (m_favorites.isEmpty())
        return;
    // A partial selection is completed first: 1 of 3 becomes 3 of 3, and the next call clears it.
    if (m_selection.size() == m_favorites.size()) {
        m_selection.clear();
    } else {
        m_selection.clear();
        for (const NetworkFolderEntry &favorite : m_favorites)
            m_selection.insert(favorite.path);
    }
    sync();
}

QCoro::Task<> FavoriteFolderManager::runRemove()
{
    if (m_selection.isEmpty()) {
        if (m_in.toasts)
            m_in.toasts->showKey(u"select_item_fav_album"_s);
        co_return;
    }
    if (!m_in.dialogs)
        co_return;
    QPointer self(this);
    auto asking = m_in.dialogs->showOrviaDialog({.message = qtTrId("delete_content"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true)
        co_return;
    // Collected after the answer, from the list and selection as they are now, since both may
    // change while the question is open.
    QList<NetworkFolderEntry> chosen;
    for (const NetworkFolderEntry &favorite : m_favorites) {
        if (m_selection.contains(favorite.path))
            chosen.append(favorite);
    }
    // The other screens hear of the change even when this manager went meanwhile.
    EventController *const events = m_in.events;
    try {
        auto removing = m_in.folders.removeFavoriteFolders(chosen);
        co_await std::move(removing);
        if (events)
            notifyFavoriteFoldersChanged(*events);
        // Reached only when the deletion did not throw; after a failure the dialog stays open with
        // its selection.
        if (self && m_in.closeDeleted)
            m_in.closeDeleted();
    } catch (const std::exception &error) {
        Logging::d(u"[folder] favourites delete failed: "_s + Logging::describe(error));
    }
}

// Gives the QML side a task with a value, finished once the removal has ended.
QCoro::Task<QString> FavoriteFolderManager::answered(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QString();
}

QCoro::QmlTask FavoriteFolderManager::remove()
{
    return answered(runRemove());
}

QCoro::Task<std::optional<bool>> showFavoriteFolderManageDialog(
    FavoriteFolderManager::Inputs inputs)
{
    DialogService *dialogs = inputs.dialogs;
    if (!dialogs)
        co_return std::nullopt;
    // The closing dialog may still read the manager: it goes with the next turn of the loop.
    const std::unique_ptr<FavoriteFolderManager, void (*)(FavoriteFolderManager *)> owned(
        new FavoriteFolderManager(inputs),
        [](FavoriteFolderManager *manager) { manager->deleteLater(); });
    FavoriteFolderManager &manager = *owned;
    OrviaDialogOptions options{
        .content = QUrl(u"qrc:/Orvia/Shared/FavoriteFolderManageScreen.qml"_s),
        .contentProperties = {{u"manager"_s, QVariant::fromValue<QObject *>(&manager)}}};
    auto showing = dialogs->showOrviaDialog(std::move(options));
    // Read right after showing, while the manager's own dialog is on top. Later the delete
    // question may lie above it, and confirming that one would leave the manager open.
    OrviaDialogRequest *request = dialogs->topDialog();
    QPointer<OrviaDialogRequest> shown(request);
    manager.setCloseDeleted([shown] {
        if (shown)
            shown->confirm();
    });
    // Started but not awaited yet, so the dialog is up while the favourites are being read.
    auto loading = manager.load();
    const std::optional<bool> answer = co_await std::move(showing);
    // Awaited even when the dialog closed early, so that `owned` lets go of the manager only after
    // its load has ended.
    co_await std::move(loading);
    // Passes on true alone; a false answer becomes empty, the same as a dialog that was dismissed.
    co_return answer == std::optional<bool>(true) ? std::optional<bool>(true) : std::nullopt;
}

} // namespace orvia

#include "moc_favorite_folder_manager.cpp"
