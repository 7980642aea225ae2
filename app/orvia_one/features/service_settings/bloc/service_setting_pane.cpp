/*
 * Runs one service's settings pane by handing reads and commands to its state holder and to the
 * callbacks in its inputs. The constructor queues the first load, and later state changes of
 * either holder come out as one changed() signal, on which the QML properties are read again.
 * Commands from QML start detached coroutines that may outlive the pane, so the flows hold guarded
 * pointers and check them after each wait. The free functions at the top are the steps "sync now"
 * is put together from, and the progress dialog lives between openProgress() and closeProgress().
 */
#include "orvia_one/features/service_settings/bloc/service_setting_pane.h"

#include "core/completer.h"
#include "core/detach.h"
#include "core/error_value.h"
#include "orvia_one/features/service_settings/bloc/service_setting_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/service_sync.h"
#include "ui_kit/sync_state_dialog.h"
#include "ui_kit/toast_bloc.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<bool> askToSync(QPointer<DialogService> dialogs, QString message)
{
    // Without a dialog service nobody can agree, so the answer is no and the sync does not go
    // ahead.
    if (!dialogs)
        co_return false;
    auto question = dialogs->showOrviaDialog({.title = qtTrId("tidal_setting_sync"),
        .message = std::move(message),
        .confirmText = qtTrId("tidal_sync_confirm"),
        .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(question);
    // A dialog closed without a choice yields no value and counts as a refusal.
    co_return answer.value_or(false);
}

// The holder's sync request; an answered error goes on as the flow's failure.
QCoro::Task<> syncOrThrow(QPointer<ServiceSettingBloc> bloc, bool startApp)
{
    if (!bloc)
        co_return;
    auto request = bloc->blocToSync(startApp);
    const ResultValue<> result = co_await std::move(request);
    // The error arrives as a value but is thrown here, so that it leaves the flow by the same road
    // as other exceptions and reaches the catch in runSyncNow().
    if (result.error)
        std::rethrow_exception(result.error->toException());
}

// Completes once the holder no longer counts a sync as running, or is gone.
QCoro::Task<> untilIdle(QPointer<ServiceSettingBloc> bloc)
{
    // An idle holder may not change state again, so waiting for its next signal could last
    // forever.
    if (!bloc || !bloc->isBusy())
        co_return;
    const Completer<> idle;
    // Lives in the coroutine's frame and is the receiver of both connections, so they are cut when
    // the wait ends.
    QObject context;
    QObject::connect(bloc.data(), &BlocBase::stateChanged, &context, [bloc, idle] {
        if (!bloc || !bloc->isBusy())
            idle.safeComplete();
    });
    // A destroyed holder sends no further stateChanged; without this second way out the wait would
    // never finish.
    QObject::connect(bloc.data(), &QObject::destroyed, &context, [idle] { idle.safeComplete(); });
    co_await idle.future();
}

QCoro::Task<TidalSyncState> streamerSyncState(QPointer<ServiceSettingBloc> bloc, QString type)
{
    // There is no state to return for a lost holder, so the flow is ended by an exception instead
    // of by an empty answer.
    if (!bloc)
        throw std::runtime_error("the settings pane is gone");
    auto read = bloc->fetchSyncState(std::move(type));
    co_return co_await std::move(read);
}

QCoro::Task<> toastOfReply(QCoro::Task<ResultValue<>> reply, QPointer<ToastBloc> toasts)
{
    auto key = ServiceSettingBloc::toastKeyOf(std::move(reply));
    const QString text = co_await std::move(key);
    // An empty key means there is nothing to tell. The toast holder is tested only after the wait,
    // since it may have gone meanwhile.
    if (!text.isEmpty() && toasts)
        toasts->showKey(text);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceSettingPane::ServiceSettingPane(ServiceSettingPaneInputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_bloc(m_inputs.bloc)
{
    // From here the pane owns the holder, which is deleted with the pane's other children after
    // the destructor body has run and so can still be used there.
    m_bloc->setParent(this);
    connect(m_bloc, &BlocBase::stateChanged, this, &ServiceSettingPane::changed);
    if (auto *holder = qobject_cast<BlocBase *>(m_inputs.signIn.holder))
        connect(holder, &BlocBase::stateChanged, this, &ServiceSettingPane::followSignIn);
    // Remembered before the first load, so that a later signal of the sign-in holder with the same
    // token does not load the pane a second time.
    if (m_inputs.signIn.userToken)
        m_userToken = m_inputs.signIn.userToken();
    m_bloc->add(ServiceSettingStarted{});
}

ServiceSettingPane::~ServiceSettingPane()
{
    // The dialog goes first because it listens to the holder and reads its state; the holder is
    // closed after that.
    closeProgress();
    m_bloc->close();
}

void ServiceSettingPane::followSignIn()
{
    if (m_inputs.signIn.userToken) {
        const QString token = m_inputs.signIn.userToken();
        // Only a token that is neither empty nor the remembered one reloads. Going from "a" to
        // empty and back to "a" loads nothing, while "a" to "b" loads once. An empty token leaves
        // the remembered one in place.
        if (!token.isEmpty() && token != m_userToken) {
            m_userToken = token;
            m_bloc->add(ServiceSettingStarted{});
        }
    }
    // Sent even when no reload is due, because the account shown can change without a new token.
    Q_EMIT changed();
}

std::optional<ServiceSettingAccount> ServiceSettingPane::account() const
{
    if (!m_inputs.signIn.account)
        return std::nullopt;
    // Worked out afresh on each call and not cached, so the getters built on it agree with the
    // holder's present state.
    return m_inputs.signIn.account(m_bloc->state());
}

bool ServiceSettingPane::isSignedIn() const
{
    return account().has_value();
}

QString ServiceSettingPane::accountName() const
{
    const auto shown = account();
    return shown ? shown->name : QString();
}

QString ServiceSettingPane::subline() const
{
    const auto shown = account();
    return shown ? shown->subline : QString();
}

QString ServiceSettingPane::serviceLabel() const
{
    return m_bloc->profile().label;
}

QString ServiceSettingPane::logoutMessageKey() const
{
    return m_bloc->profile().logoutMessageKey;
}

QString ServiceSettingPane::loginRequiredKey() const
{
    return m_bloc->profile().loginRequiredKey;
}

bool ServiceSettingPane::showSyncNow() const
{
    // Both are needed: a service that offers the action, and sync mode switched on at the moment.
    return m_bloc->profile().offersSyncNow && m_bloc->syncMode();
}

bool ServiceSettingPane::showQualityRow() const
{
    return m_bloc->profile().service == SettingService::Qobuz;
}

bool ServiceSettingPane::showDownloadRow() const
{
    if (!showQualityRow() || !m_inputs.context)
        return false;
    const std::optional<int> version = m_inputs.context->apiVersion();
    // Version 2 or an unknown version hides the row, version 3 shows it.
    return version && *version >= 3;
}

void ServiceSettingPane::logout()
{
    if (m_inputs.signIn.logout)
        m_inputs.signIn.logout(
            m_inputs.context ? m_inputs.context->controlApiBase().value_or(QString()) : QString());
}

void ServiceSettingPane::toggleSyncMode(bool value)
{
    detach(toastOfReply(m_bloc->blocToToggleSyncMode(value), QPointer(m_inputs.toasts)),
        u"serviceSetting.toggleSyncMode"_s);
}

void ServiceSettingPane::syncNow()
{
    detach(runSyncNow(), u"serviceSetting.syncNow"_s);
}

QCoro::Task<> ServiceSettingPane::runSyncNow()
{
    // The hooks and the code after the wait may run when the pane is gone, so they go through
    // these guarded pointers and not through `this` alone.
    QPointer self(this);
    QPointer<ServiceSettingBloc> bloc(m_bloc);
    // A copy in the coroutine's frame, so its label and sync type stay readable after the holder
    // has been deleted.
    const ServiceSettingProfile profile = m_bloc->profile();
    ServiceSettingContext *context = m_inputs.context;
    ServiceSyncNowHooks hooks{
        .hasMemberLogin = [context] { return context && context->hasMemberLogin(); },
        .fetchState = [bloc](QString type) { return streamerSyncState(bloc, std::move(type)); },
        .pageShown = [self] { return !self.isNull(); },
        .toast =
            [self](QString key) {
                if (self)
                    self->toast(key);
            },
        .confirm = [dialogs = QPointer(m_inputs.dialogs)](
                       QString message) { return askToSync(dialogs, std::move(message)); },
        .isBusy = [bloc] { return bloc && bloc->isBusy(); },
        .start = [bloc](bool startApp) { return syncOrThrow(bloc, startApp); },
        .waitIdle = [bloc] { return untilIdle(bloc); },
        .openProgress =
            [self] {
                if (self)
                    self->openProgress();
            },
        .closeProgress =
            [self] {
                if (self)
                    self->closeProgress();
            }};
    // Carries the message out of the catch block, so the toast is shown after the exception has
    // been dealt with and only if the pane still exists.
    std::optional<QString> failure;
    try {
        auto flow = confirmServiceSyncNow(std::move(hooks), profile.label, profile.syncType);
        co_await std::move(flow);
    } catch (const std::exception &error) {
        failure = ErrorValue::fromException(error).message;
    }
    if (failure && self)
        toast(*failure);
}

void ServiceSettingPane::toast(const QString &key) const
{
    if (m_inputs.toasts && !key.isEmpty())
        m_inputs.toasts->showKey(key);
}

void ServiceSettingPane::openProgress()
{
    // At most one progress dialog is open; a second request while it exists changes nothing.
    if (!m_inputs.dialogs || m_progress)
        return;
    QPointer<ServiceSettingBloc> bloc(m_bloc);
    m_progress = new SyncStateDialog(
        *m_inputs.dialogs, static_cast<BlocBase *>(m_bloc), &BlocBase::stateChanged,
        [bloc] {
            // The dialog may ask once more after the holder has gone and then gets an empty
            // progress.
            if (!bloc)
                return SyncProgress{};
            const TidalSyncState &sync = bloc->state().sync;
            return SyncProgress{sync.syncType, sync.curPos, sync.totalPos};
        },
        this);
}

void ServiceSettingPane::closeProgress()
{
    if (!m_progress)
        return;
    // Closes the request without an answer before its owner is deleted.
    if (OrviaDialogRequest *request = m_progress->request())
        request->close(std::nullopt);
    // Reads the guarded pointer again, so a dialog already destroyed by the close is a harmless
    // delete of null. Afterwards the pointer is null and openProgress() can make a new dialog.
    delete m_progress.data();
}

void ServiceSettingPane::chooseSoundQuality()
{
    detach(runSoundQualityDialog(), u"serviceSetting.soundQuality"_s);
}

QCoro::Task<> ServiceSettingPane::runSoundQualityDialog()
{
    if (!m_inputs.dialogs)
        co_return;
    QPointer self(this);
    // The value when the dialog opens, kept to tell a real change from a confirmed but unchanged
    // choice.
    const int opened = m_bloc->soundQuality();
    QList<VuruzIridoPickerOption<int>> options;
    const QStringList labels = ServiceSettingBloc::soundQualityLabels();
    // The option's value is its position in the label list, so the first label stands for quality
    // 0 and the third for 2. Reordering the labels would change what is sent.
    for (int value = 0; value < labels.size(); ++value)
        options.append({value, labels.at(value)});
    auto dialog = m_inputs.dialogs->showVuruzIridoPickerDialog<int>(qtTrId("cancel"),
        qtTrId("confirm"), opened, std::move(options), qtTrId("qobuz_setting_streaming"));
    const std::optional<int> chosen = co_await std::move(dialog);
    // The pane is tested first because the holder is reached through it below. A dismissed dialog
    // or the quality already set sends nothing.
    if (!self || !chosen || *chosen == opened)
        co_return;
    detach(m_bloc->blocToSelectSoundQuality(*chosen), u"serviceSetting.selectSoundQuality"_s);
}

void ServiceSettingPane::openDownloads()
{
    if (m_inputs.context)
        m_inputs.context->openDownloads();
}

} // namespace orvia

#include "moc_service_setting_pane.cpp"
