/*
 * Keeps the favourite-folder chips, the page paths and the selected path in step with the
 * streamer's favourites. Bus events and the manager dialog lead to load(), which replaces the
 * favourites, drops a selection that is gone, rebuilds the chips and then announces them. The
 * empty path stands for the all chip throughout.
 */
#include "orvia_one/shared/folder/favorite_folder_bar.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/folder/favorite_folder_model.h"
#include "sources/folder/streamer_storage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The first sync() puts the all chip up before any favourites have been read; reload() then
// fetches them in the background.
FavoriteFolderBar::FavoriteFolderBar(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_chips(new FavoriteFolderModel(this))
{
    // The bar may be made before the app's translations are in.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    sync();
    if (m_in.events) {
        m_subscriptions.push_back(m_in.events->subscribe<FavoriteFolderChangedEvent>(
            this, [this](const FavoriteFolderChangedEvent &) { reload(); }));
        m_subscriptions.push_back(m_in.events->subscribe<DeviceChangedEvent>(
            this, [this](const DeviceChangedEvent &) { reload(); }));
        m_subscriptions.push_back(m_in.events->subscribe<MediaTabRefreshRequestedEvent>(
            this, [this](const MediaTabRefreshRequestedEvent &) {
                if (!m_in.visible || m_in.visible())
                    reload();
            }));
    }
    reload();
}

FavoriteFolderBar::~FavoriteFolderBar() = default;

bool FavoriteFolderBar::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees the events of other objects too, so both the
    // receiver and the type are checked. The event is passed on, not consumed.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        sync();
    return QObject::eventFilter(watched, event);
}

QStringList FavoriteFolderBar::pagePaths() const
{
    QStringList paths{QString()};
    for (const NetworkFolderEntry &favorite : m_favorites)
        paths.append(favorite.path);
    return paths;
}

// With favourites /a and /b the page paths are the empty one, /a, /b: /b gives 2, and an unknown
// path gives -1 from indexOf and so 0, the all page.
int FavoriteFolderBar::pageIndexOf(const QString &path) const
{
    const qsizetype index = pagePaths().indexOf(path);
    return index < 0 ? 0 : int(index);
}

void FavoriteFolderBar::sync()
{
    QList<FavoriteFolderRow> rows{{.path = QString(),
        .label = qtTrId(m_in.allLabelKey.toUtf8().constData()),
        .selected = m_selected.isEmpty()}};
    for (const NetworkFolderEntry &favorite : m_favorites) {
        if (favorite.path.isEmpty())
            continue;
        rows.append({.path = favorite.path,
            .label = favorite.name,
            .selected = m_selected == favorite.path});
    }
    m_chips->show(rows);
}

void FavoriteFolderBar::select(const QString &path)
{
    if (m_selected == path)
        return;
    m_selected = path;
    sync();
    Q_EMIT selectedPathChanged();
}

// Expects m_favorites to hold the new list already. With /b selected and only /a left, the
// selection goes back to the empty path and selectedPathChanged is emitted.
void FavoriteFolderBar::dropStaleSelection()
{
    if (m_selected.isEmpty())
        return;
    for (const NetworkFolderEntry &favorite : m_favorites) {
        if (favorite.path == m_selected)
            return;
    }
    select(QString());
}

void FavoriteFolderBar::reload()
{
    detach(load(), u"favoriteFolderBar.load"_s);
}

QCoro::Task<> FavoriteFolderBar::load()
{
    QPointer self(this);
    try {
        auto reading = m_in.folders.listFavoriteFolders();
        QList<NetworkFolderEntry> favorites = co_await std::move(reading);
        // The bar may be destroyed while the streamer answers, so no member is touched before this
        // check.
        if (!self)
            co_return;
        // Favourites without a path would take the all chip's place.
        favorites.removeIf(
            [](const NetworkFolderEntry &favorite) { return favorite.path.isEmpty(); });
        m_favorites = std::move(favorites);
        dropStaleSelection();
        sync();
        Q_EMIT chipsChanged();
    } catch (const std::exception &error) {
        Logging::d(u"[folder] favourite bar load failed: "_s + Logging::describe(error));
    }
}

QCoro::Task<> FavoriteFolderBar::runManage()
{
    QPointer self(this);
    auto managing = showFavoriteFolderManageDialog({.folders = m_in.folders,
        .events = m_in.events,
        .dialogs = m_in.dialogs,
        .toasts = m_in.toasts});
    const std::optional<bool> changed = co_await std::move(managing);
    // An empty answer and false both differ from true, so the favourites are read again only after
    // a deletion.
    if (!self || changed != true)
        co_return;
    auto loading = load();
    co_await std::move(loading);
}

QCoro::QmlTask FavoriteFolderBar::manage()
{
    // The lambda captures nothing and takes the task as a parameter: the parameter moves into the
    // coroutine frame, while captures would die with the temporary lambda.
    return [](QCoro::Task<> task) -> QCoro::Task<QString> {
        co_await std::move(task);
        co_return QString();
    }(runManage());
}

} // namespace orvia

#include "moc_favorite_folder_bar.cpp"
