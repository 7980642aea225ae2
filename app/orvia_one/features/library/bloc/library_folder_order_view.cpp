/*
 * Connects the order bloc to the page: each state change refills the rows and is then passed on as
 * stateChanged. Moves and deletes run as detached coroutines that wait for the dialog or the bloc,
 * and they test a QPointer to the controller after the wait because the page may be gone by then.
 */
#include "orvia_one/features/library/bloc/library_folder_order_view.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>
#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LibraryFolderOrderViewController::LibraryFolderOrderViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_bloc(std::make_unique<LibraryFolderOrderBloc>(m_in.folders))
{
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    // The rows are filled before the signal goes out, so a handler of stateChanged already finds
    // the new folders. The connection is made before the fetch is added, so the states of that
    // fetch reach it.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        m_folders.setFolders(m_bloc->state().folders);
        Q_EMIT stateChanged();
    });
    m_bloc->add(LibraryFolderOrderFetchEvent{});
}

LibraryFolderOrderViewController::~LibraryFolderOrderViewController()
{
    // Closed here because m_folders, which the state handler fills, is destroyed before m_bloc.
    m_bloc->close();
}

bool LibraryFolderOrderViewController::isLoading() const
{
    return m_bloc->state().status == LibraryFolderOrderStatus::loading;
}

bool LibraryFolderOrderViewController::isEmpty() const
{
    return !isLoading() && m_bloc->state().folders.isEmpty();
}

void LibraryFolderOrderViewController::move(int from, int to)
{
    if (from != to)
        detach(moveAndTell(from, to), u"libraryFolderOrder.move"_s);
}

QCoro::Task<> LibraryFolderOrderViewController::moveAndTell(int from, int to)
{
    QPointer self(this);
    EventController *events = m_in.events;
    auto moving = m_bloc->blocToMove(from, to);
    const ResultValue<bool> reply = co_await std::move(moving);
    if (self && !reply.error && reply.data && events)
        events->publish(LibraryFoldersChangedEvent{});
}

void LibraryFolderOrderViewController::confirmDelete(int row)
{
    detach(deleteAfterConfirm(row), u"libraryFolderOrder.delete"_s);
}

QCoro::Task<> LibraryFolderOrderViewController::deleteAfterConfirm(int row)
{
    const QList<LibraryFolder> &folders = m_bloc->state().folders;
    if (!m_in.dialogs || row < 0 || row >= folders.size())
        co_return;
    // A copy, because the state's list may be replaced while the dialog is open. The delete then
    // goes by this id and not by the row number, which may mean another folder by then.
    const LibraryFolder folder = folders.at(row);
    QPointer self(this);
    auto asking = m_in.dialogs->showOrviaDialog({.title = folder.name,
        .message = qtTrId("folder_delete_confirm"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // A dialog that ends without an answer gives nullopt, which counts as no.
    if (!self || answer != true)
        co_return;
    auto deleting = m_bloc->blocToDelete(folder.id);
    const ResultValue<bool> reply = co_await std::move(deleting);
    if (!self)
        co_return;
    if (reply.error) {
        detach(m_bloc->blocToFetch(), u"libraryFolderOrder.reload"_s);
        co_return;
    }
    if (!reply.data)
        co_return;
    if (m_in.events)
        m_in.events->publish(LibraryFoldersChangedEvent{});
    if (m_in.toasts)
        m_in.toasts->showKey(u"folder_delete_success"_s);
}

void LibraryFolderOrderViewController::done()
{
    if (m_in.close)
        m_in.close();
}

} // namespace orvia

#include "moc_library_folder_order_view.cpp"
