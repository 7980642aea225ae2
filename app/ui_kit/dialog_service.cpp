/*
 * Opens dialogs, lists them in a model for the view and lets callers await the answers as
 * coroutines. Every request is made by open(), which prepares it and then lists it. When it emits
 * finished(), the service takes it off the list and schedules its deletion, while the waiting
 * caller reads the result from an Outcome shared with the request. Anything else the caller needs
 * is copied out in a finished() handler, before the request goes.
 */
#include "ui_kit/dialog_service.h"

namespace orvia {

int OpenDialogModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_requests.size());
}

QVariant OpenDialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_requests.size() || role != RequestRole)
        return {};
    return QVariant::fromValue(m_requests.at(index.row()));
}

QHash<int, QByteArray> OpenDialogModel::roleNames() const
{
    return {{RequestRole, "request"}};
}

void OpenDialogModel::append(OrviaDialogRequest *request)
{
    const int row = int(m_requests.size());
    // The list may change only between the begin and end calls, or attached views lose track of
    // the rows.
    beginInsertRows({}, row, row);
    m_requests.append(request);
    endInsertRows();
}

bool OpenDialogModel::remove(OrviaDialogRequest *request)
{
    const int row = int(m_requests.indexOf(request));
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_requests.remove(row);
    endRemoveRows();
    return true;
}

DialogService::DialogService(QObject *parent) : QObject(parent)
{ }

DialogService::~DialogService()
{
    // A copy, because a request that finishes is taken out of the model's own list by remove()
    // while this loop still runs.
    const QList<OrviaDialogRequest *> open = m_dialogs.requests();
    for (OrviaDialogRequest *request : open)
        request->close(std::nullopt);
}

OrviaDialogRequest *DialogService::topDialog() const
{
    // append() adds at the end, so the last entry is the dialog opened most recently.
    const QList<OrviaDialogRequest *> &open = m_dialogs.requests();
    return open.isEmpty() ? nullptr : open.last();
}

OrviaDialogRequest *DialogService::open(OrviaDialogRequest::Kind kind, OrviaDialogOptions options,
    const std::function<void(OrviaDialogRequest *)> &prepare)
{
    auto *request = new OrviaDialogRequest(kind, std::move(options), this);
    // Runs before the request is listed, so the view first meets it with its rows or progress
    // already set.
    if (prepare)
        prepare(request);
    connect(request, &OrviaDialogRequest::finished, this, [this, request] { remove(request); });
    m_dialogs.append(request);
    Q_EMIT dialogsChanged();
    return request;
}

void DialogService::remove(OrviaDialogRequest *request)
{
    if (m_dialogs.remove(request))
        Q_EMIT dialogsChanged();
    // Waiters resume from the finished() emission; the object goes once they have read it.
    request->deleteLater();
}

namespace {
namespace ORVIA_UNIT {
// Suspends a coroutine until the outcome has a result. The outcome holds a single waiter, so only
// one coroutine may wait on it at a time.
struct OutcomeAwaiter
{
    OrviaDialogRequest::Outcome *outcome;

    // A dialog that was answered before the await began does not suspend the caller at all.
    bool await_ready() const noexcept { return outcome->result.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { outcome->waiter = waiter; }
    int await_resume() const noexcept { return *outcome->result; }
};
} // namespace ORVIA_UNIT
} // namespace

// The shared pointer is taken by value and lives in the coroutine's frame, so the bare pointer in
// the awaiter stays valid after the request is deleted.
QCoro::Task<int> DialogService::resultOf(std::shared_ptr<OrviaDialogRequest::Outcome> outcome)
{
    co_return co_await ORVIA_UNIT::OutcomeAwaiter{outcome.get()};
}

QCoro::Task<std::optional<bool>> DialogService::showOrviaDialog(OrviaDialogOptions options)
{
    OrviaDialogRequest *request = open(OrviaDialogRequest::Kind::Standard, std::move(options));
    const int result = co_await resultOf(request->outcome());
    // 1 is true, 0 is false, and a negative result means closed without an answer. The request is
    // not touched after the await, as it may be gone by then.
    co_return result < 0 ? std::nullopt : std::optional<bool>(result == 1);
}

OrviaDialogRequest *DialogService::openPicker(QString cancelText, QString confirmText,
    QString title, QStringList labels, int initialIndex, bool focusInitialSelection)
{
    return open(OrviaDialogRequest::Kind::Picker,
        {.title = std::move(title),
            .confirmText = std::move(confirmText),
            .cancelText = std::move(cancelText)},
        [&](OrviaDialogRequest *picker) {
            // Capturing by reference is fine here because open() calls this before it returns.
            picker->setOptions(std::move(labels), initialIndex, focusInitialSelection);
        });
}

QCoro::Task<std::optional<int>> DialogService::pickedRow(OrviaDialogRequest *picker)
{
    // The request is deleted once closed; its answer is read from it before that.
    auto picked = std::make_shared<int>(-1);
    // This handler runs after the service's own, connected in open(); the request is still there
    // because remove() only schedules its deletion.
    connect(picker, &OrviaDialogRequest::finished, picker,
        [picker, picked] { *picked = picker->hasPicked() ? picker->selectedIndex() : -1; });
    const int result = co_await resultOf(picker->outcome());
    // Nothing means the picker was not confirmed; -1 means it was confirmed without a pick.
    if (result != 1)
        co_return std::nullopt;
    co_return *picked;
}

QCoro::Task<std::optional<int>> DialogService::showPicker(QString cancelText, QString confirmText,
    QString title, QStringList labels, int initialIndex, bool focusInitialSelection)
{
    return pickedRow(openPicker(std::move(cancelText), std::move(confirmText), std::move(title),
        std::move(labels), initialIndex, focusInitialSelection));
}

QCoro::Task<std::optional<int>> DialogService::showChoiceDialog(QString title, QString message,
    QStringList labels, QString confirmText, QString cancelText, std::function<void()> unchosen)
{
    // The confirm check reads the request it belongs to, made just below.
    auto made = std::make_shared<QPointer<OrviaDialogRequest>>();
    std::function<bool()> onConfirm;
    if (unchosen) {
        onConfirm = [made, unchosen = std::move(unchosen)] {
            if (*made && (*made)->hasPicked())
                return true;
            unchosen();
            return false;
        };
    }
    // Without a check the first row is preselected, so confirming at once has an answer; with one,
    // no row is, and the user has to pick. Decided here, before onConfirm is moved into the
    // options.
    const int initialIndex = onConfirm ? -1 : 0;
    OrviaDialogRequest *request = open(OrviaDialogRequest::Kind::Picker,
        {.title = std::move(title),
            .message = std::move(message),
            .confirmText = std::move(confirmText),
            .cancelText = std::move(cancelText),
            .onConfirm = std::move(onConfirm)},
        [&](OrviaDialogRequest *picker) {
            picker->setOptions(std::move(labels), initialIndex, false);
        });
    *made = request;
    // The request is deleted once closed; its answer is read from it before that.
    auto chosen = std::make_shared<int>(-1);
    connect(request, &OrviaDialogRequest::finished, request, [request, chosen] {
        // The default index 0 may point past the list: with no labels 0 < 0 fails, -1 is stored,
        // and the caller gets nothing even on confirm.
        const int index = request->selectedIndex();
        *chosen = index < request->optionLabels().size() ? index : -1;
    });
    const int result = co_await resultOf(request->outcome());
    if (result != 1 || *chosen < 0)
        co_return std::nullopt;
    co_return *chosen;
}

OrviaDialogRequest *DialogService::openBusyDialog(const QString &title, const QString &message)
{
    // A tap on the barrier does not dismiss it; the caller keeps the returned request to close it
    // when the work ends, and must not use it after that.
    return open(OrviaDialogRequest::Kind::Standard,
        {.title = title,
            .content = QUrl(QStringLiteral("qrc:/Ui/Kit/BusyDialogBody.qml")),
            .contentProperties = {{QStringLiteral("message"), message}},
            .barrierDismissible = false});
}

OrviaDialogRequest *DialogService::openGetTrackDialog(int total, int loaded)
{
    // The arguments swap places: total 200 and loaded 50 become setProgress(50, 200).
    return open(OrviaDialogRequest::Kind::GetTrack, {.title = qtTrId("track_count_check")},
        [&](OrviaDialogRequest *request) { request->setProgress(loaded, total); });
}

OrviaDialogRequest *DialogService::openSyncProgressDialog(const QString &title,
    const QString &confirmText, const QString &statusText, const QString &headerText, int done,
    int total)
{
    // The texts go in together with the first numbers, so the dialog is complete when it is
    // listed.
    return open(OrviaDialogRequest::Kind::SyncProgress,
        {.title = title, .confirmText = confirmText}, [&](OrviaDialogRequest *request) {
            request->setProgress(done, total, statusText, headerText);
        });
}

} // namespace orvia

#include "moc_dialog_service.cpp"
