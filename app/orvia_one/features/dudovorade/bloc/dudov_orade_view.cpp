/*
 * Turns the holder's state into rows and flags for QML and runs the user's actions on single apps
 * or on all of them. Each state change passes through refresh(). An action copies the app and the
 * Parts it needs, asks for confirmation where required, sends its event, waits for the streamer
 * and then fetches again. The pane can be destroyed at any co_await, so the helpers of an action
 * are static and work on Parts, whose QPointers are tested again after each suspension.
 */
#include "orvia_one/features/dudovorade/bloc/dudov_orade_view.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_row_model.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QLocale>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// `text` with the number of apps in place of its "%1"; a text without one stays as it is.
QString withCount(const QString &text, qsizetype count)
{
    // QString::arg logs a warning when the text has no place marker, hence the test.
    return text.contains(u"%1"_s) ? text.arg(count) : text;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DudovOradeView::DudovOradeView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_rows(std::make_unique<DudovOradeRowModel>())
{
    // The model has no parent and belongs to m_rows; the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(m_rows.get(), QQmlEngine::CppOwnership);
    // Connected before the first event is added, so that no state change of the first fetch is
    // missed.
    connect(m_inputs.bloc.get(), &BlocBase::stateChanged, this, &DudovOradeView::refresh);
    // Coming back to the app fetches quietly, without the loading state that the first fetch asks
    // for.
    if (m_inputs.events) {
        m_resumed = m_inputs.events->subscribe<AppResumedEvent>(
            this, [this](const AppResumedEvent &) { blocToFetch(); });
    }
    // Fills the rows from the holder's starting state, as no signal announces that one.
    refresh();
    m_inputs.bloc->add(DudovOradeFetchEvent{.showLoading = true});
}

DudovOradeView::~DudovOradeView()
{
    m_inputs.bloc->close();
}

bool DudovOradeView::isLoading() const
{
    return bloc().state().status == DudovOradeStatus::loading;
}

bool DudovOradeView::hasFailed() const
{
    // An error with apps still in the state is no failure of the pane: the known rows stay usable.
    return bloc().state().status == DudovOradeStatus::error && bloc().state().apps.isEmpty();
}

bool DudovOradeView::isEmpty() const
{
    // Only a finished load can be empty; an empty list while loading or after an error is reported
    // by the other flags.
    return bloc().state().status == DudovOradeStatus::loaded && bloc().state().apps.isEmpty();
}

bool DudovOradeView::canUpdateAll() const
{
    return !bloc().state().updatableApps().isEmpty();
}

// Rebuilds the full row list on each state change and leaves it to the keyed model to match old
// and new rows by package name. The signal follows the rows, so QML reads the flags when the model
// is already up to date.
void DudovOradeView::refresh()
{
    const DudovOradeState &state = bloc().state();
    QList<DudovOradeRow> rows;
    for (const DudovOradeApp &app : state.apps)
        rows.append(DudovOradeRow::of(app, state.processing.contains(app.packageName)));
    m_rows->show(rows);
    Q_EMIT changed();
}

std::optional<DudovOradeApp> DudovOradeView::appOf(const QString &packageName) const
{
    // Returns a copy, because a pointer into the state could dangle once an action suspends and
    // the holder moves on.
    if (const DudovOradeApp *app = findDudovOradeApp(bloc().state(), packageName))
        return *app;
    return std::nullopt;
}

// Must be called before an action's first co_await, while `this` is certain to exist; afterwards
// the action uses only the result.
DudovOradeView::Parts DudovOradeView::parts()
{
    return {.view = this,
        .bloc = m_inputs.bloc.get(),
        .clock = &m_inputs.clock,
        .events = m_inputs.events,
        .dialogs = m_inputs.dialogs,
        .waiting = m_inputs.waiting,
        .toasts = m_inputs.toasts,
        .refreshDeviceMenu = m_inputs.refreshDeviceMenu};
}

void DudovOradeView::blocToFetch()
{
    bloc().add(DudovOradeFetchEvent{});
}

QmlCall DudovOradeView::blocToRefresh()
{
    return refreshNow();
}

// Completes when the fetch has replied, whether it succeeded or failed, so a pull-to-refresh
// always gets its end on a reply. Nothing after the co_await touches `this`.
QCoro::Task<> DudovOradeView::refreshNow()
{
    const DudovOradeReply reply;
    bloc().add(DudovOradeFetchEvent{.completer = reply});
    try {
        co_await reply.future();
    } catch (const std::exception &) {
        // The pane judges by what it shows next.
    }
}

QCoro::Task<bool> DudovOradeView::confirm(Parts parts, QString title, QString message)
{
    // No dialog service means no question, and without a yes the action does not run.
    if (!parts.dialogs)
        co_return false;
    QCoro::Task<std::optional<bool>> asking = parts.dialogs->showOrviaDialog({.title = title,
        .message = message,
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // An answer without a value counts as a no, and a yes no longer counts when the pane has gone
    // in the meantime.
    co_return answer.value_or(false) && parts.view;
}

// Builds a wait that a store notification ends, as `notificationEnds` keeps its default of true;
// updateAllNow switches that off. The fetch holds the pane weakly, so polls that come after its
// end do nothing.
DudovOradeStoreWait DudovOradeView::waitOf(const Parts &parts,
    std::function<bool(const DudovOradeState &)> ended, std::chrono::milliseconds timeout)
{
    return {.events = parts.events,
        .clock = parts.clock,
        .bloc = parts.bloc,
        .ended = std::move(ended),
        .fetch =
            [view = parts.view] {
                if (view)
                    view->blocToFetch();
            },
        .timeout = timeout};
}

QCoro::Task<> DudovOradeView::syncServicesMenu(Parts parts)
{
    if (!parts.refreshDeviceMenu)
        co_return;
    // A failed menu read is logged and goes no further, so the caller still reaches its own fetch.
    try {
        co_await parts.refreshDeviceMenu();
    } catch (const std::exception &error) {
        Logging::w(u"dudovOrade.menuRefresh"_s, Logging::describe(error));
    }
}

// The event and toastOnFailure share one reply. The caller does not wait for it: the action goes
// straight on to its store wait, and a refusal shows up only as a toast.
template<typename Event>
void DudovOradeView::send(const Parts &parts, Event event)
{
    if (!parts.bloc)
        return;
    const DudovOradeReply reply;
    event.completer = reply;
    parts.bloc->add(std::move(event));
    detach(toastOnFailure(reply, parts.toasts), u"dudovOrade.refused"_s);
}

QCoro::Task<> DudovOradeView::toastOnFailure(DudovOradeReply reply, QPointer<ToastBloc> toasts)
{
    bool refused = false;
    try {
        co_await reply.future();
    } catch (const std::exception &) {
        refused = true;
    }
    // The row keeps its state; the wait ends as it would.
    if (refused && toasts)
        toasts->showKey(u"error_try_again"_s);
}

void DudovOradeView::installOrUpdate(const QString &packageName)
{
    // The coroutine takes the name by value, because the caller's reference may end at its first
    // suspension.
    detach(installOrUpdateNow(packageName), u"dudovOrade.install"_s);
}

void DudovOradeView::uninstall(const QString &packageName)
{
    detach(uninstallNow(packageName), u"dudovOrade.uninstall"_s);
}

void DudovOradeView::deleteData(const QString &packageName)
{
    detach(deleteDataNow(packageName), u"dudovOrade.deleteData"_s);
}

void DudovOradeView::updateAll()
{
    detach(updateAllNow(), u"dudovOrade.updateAll"_s);
}

QCoro::Task<> DudovOradeView::installOrUpdateNow(QString packageName)
{
    const std::optional<DudovOradeApp> found = appOf(packageName);
    if (!found)
        co_return;
    const DudovOradeApp app = *found;
    const Parts p = parts();
    const bool wasInstalled = app.isInstalled();
    // Only an update asks first; a new install starts at once.
    if (wasInstalled) {
        const bool confirmed = co_await confirm(p, app.displayName(), qtTrId("update_message"));
        if (!confirmed)
            co_return;
    }
    if (p.waiting)
        p.waiting->show();
    send(p, DudovOradeInstallEvent{.app = app});
    // The version to compare with, taken from the copy made before the request was sent.
    const std::optional<QString> before = app.installedVersion;
    DudovOradeStoreWait wait = waitOf(
        p,
        [packageName, wasInstalled, before](const DudovOradeState &state) {
            const DudovOradeApp *now = findDudovOradeApp(state, packageName);
            if (!now || !now->isInstalled())
                return false;
            return !wasInstalled || now->installedVersion != before;
        },
        DudovOradeStoreWait::InstallTimeout);
    co_await awaitDudovOradeStore(std::move(wait));
    // The overlay does not belong to the pane, so it is hidden before the pane is tested; else it
    // would cover the window until its auto-hide.
    if (p.waiting)
        p.waiting->hide();
    if (!p.view)
        co_return;
    co_await syncServicesMenu(p);
    // Tested again, since the pane may also have gone during the menu read.
    if (!p.view)
        co_return;
    p.view->blocToFetch();
    // Reads the menus a second time, 1.5 s later. The pane is the timer's context and keeps its
    // handle.
    p.view->m_menuResync = p.clock->singleShot(MenuResync, p.view, [p] {
        if (p.view)
            detach(syncServicesMenu(p), u"dudovOrade.menuRefresh"_s);
    });
}

QCoro::Task<> DudovOradeView::uninstallNow(QString packageName)
{
    const std::optional<DudovOradeApp> found = appOf(packageName);
    if (!found)
        co_return;
    const DudovOradeApp app = *found;
    const Parts p = parts();
    const bool confirmed
        = co_await confirm(p, app.displayName(), qtTrId("app_market_uninstall_message"));
    if (!confirmed)
        co_return;
    send(p, DudovOradeUninstallEvent{.app = app});
    DudovOradeStoreWait wait = waitOf(
        p,
        [packageName](const DudovOradeState &state) {
            const DudovOradeApp *now = findDudovOradeApp(state, packageName);
            // An app that has left the list counts as uninstalled, while in an install's test a
            // missing app means not done yet.
            return !now || !now->isInstalled();
        },
        DudovOradeStoreWait::UninstallTimeout);
    co_await awaitDudovOradeStore(std::move(wait));
    if (!p.view)
        co_return;
    // The callback lives in the pane's inputs, so it is reached through `p.view`, just tested, and
    // not through `this`.
    if (packageName == QLatin1StringView(RerovovePremiumPackage)
        && p.view->m_inputs.rerovovePremiumUninstalled)
        p.view->m_inputs.rerovovePremiumUninstalled();
    co_await syncServicesMenu(p);
    if (p.view)
        p.view->blocToFetch();
}

QCoro::Task<> DudovOradeView::deleteDataNow(QString packageName)
{
    const std::optional<DudovOradeApp> found = appOf(packageName);
    if (!found)
        co_return;
    const DudovOradeApp app = *found;
    const Parts p = parts();
    const bool confirmed
        = co_await confirm(p, app.displayName(), qtTrId("app_market_delete_data_message"));
    if (!confirmed)
        co_return;
    send(p, DudovOradeDeleteDataEvent{.app = app});
    // Only a notification or the time-out ends it.
    DudovOradeStoreWait wait = waitOf(
        p, [](const DudovOradeState &) { return false; }, DudovOradeStoreWait::DeleteDataTimeout);
    co_await awaitDudovOradeStore(std::move(wait));
    if (p.view)
        p.view->blocToFetch();
}

QCoro::Task<> DudovOradeView::updateAllNow()
{
    // A copy from before the question: it gives the dialog its names and count, and the wait its
    // old versions.
    const QList<DudovOradeApp> apps = bloc().state().updatableApps();
    if (apps.isEmpty())
        co_return;
    const Parts p = parts();
    if (!p.dialogs)
        co_return;
    QStringList names;
    for (const DudovOradeApp &app : apps)
        names.append(app.displayName());
    QCoro::Task<std::optional<bool>> asking
        = p.dialogs->showOrviaDialog({.title = qtTrId("version_title"),
            .content = QUrl(QString::fromLatin1(UpdateAllContentFile)),
            .contentProperties
            = {{u"message"_s, withCount(qtTrId("multi_update_content"), apps.size())},
                {u"names"_s, names}},
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    if (!answer.value_or(false) || !p.view)
        co_return;
    if (p.waiting)
        p.waiting->show();
    send(p, DudovOradeUpdateAllEvent{});
    DudovOradeStoreWait wait = waitOf(
        p,
        [apps](const DudovOradeState &state) {
            // Every app of the copy must show another version than before. With three apps and two
            // updated, the third returns false and the wait goes on; so does an app missing from
            // the state.
            for (const DudovOradeApp &app : apps) {
                const DudovOradeApp *now = findDudovOradeApp(state, app.packageName);
                if (!now || now->installedVersion == app.installedVersion)
                    return false;
            }
            return true;
        },
        DudovOradeStoreWait::UpdateAllTimeout);
    // A notification about one app must not end the wait for the others, so here it only triggers
    // a fetch. The wait may last 180 s, longer than the overlay's 90 s.
    wait.notificationEnds = false;
    co_await awaitDudovOradeStore(std::move(wait));
    if (p.waiting)
        p.waiting->hide();
    if (p.view)
        p.view->blocToFetch();
}

QVariantMap DudovOradeView::detailContent(const DudovOradeApp &app, const QString &language)
{
    return {{u"description"_s, app.description(language)},
        {u"currentVersion"_s, u"Ver "_s + app.installedVersion.value_or(u"-"_s)},
        {u"newVersion"_s, u"Ver "_s + app.storeVersionLabel()}};
}

void DudovOradeView::showDetail(const QString &packageName)
{
    const std::optional<DudovOradeApp> app = appOf(packageName);
    if (!app || !m_inputs.dialogs)
        return;
    // Korean gets "ko"; any other language of the default locale falls back to "en".
    const QString language = QLocale().language() == QLocale::Korean ? u"ko"_s : u"en"_s;
    detach(m_inputs.dialogs->showOrviaDialog({.title = app->displayName(),
               .content = QUrl(QString::fromLatin1(DetailContentFile)),
               .contentProperties = detailContent(*app, language),
               .confirmText = qtTrId("confirm")}),
        u"dudovOrade.detail"_s);
}

} // namespace orvia

#include "moc_dudov_orade_view.cpp"
