#pragma once

#include "orvia_one/features/library/bloc/library_folder_order_bloc.h"
#include "orvia_one/features/library/bloc/library_folder_order_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class DialogService;
class EventController;
class ToastBloc;

// The folder order page ("/library/folder_order"): its LibraryFolderOrderBloc (made with it,
// loading at once, closed with it) and the rows. A drop moves a folder; once the cloud agreed
// every folder list is told (LibraryFoldersChangedEvent), a refused move has put the order back
// and says nothing. A delete asks first (the folder's name, "folder_delete_confirm"); once the
// cloud agreed the lists are told and "folder_delete_success" shows, a refused one reloads the
// list.
class LibraryFolderOrderViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LibraryScreens for the folder order page")

    Q_PROPERTY(orvia::LibraryFolderOrderListModel *folders READ folders CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY stateChanged)

public:
    struct Inputs
    {
        // Must outlive the controller.
        const LibraryFolders &folders;
        EventController *events = nullptr;
        ToastBloc *toasts = nullptr;
        // Asks before a delete; null: nothing is deleted.
        DialogService *dialogs = nullptr;
        // Closes the page; may be called once it is gone.
        std::function<void()> close = {};
    };

    explicit LibraryFolderOrderViewController(Inputs inputs, QObject *parent = nullptr);
    ~LibraryFolderOrderViewController() override;

    [[nodiscard]] LibraryFolderOrderBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] LibraryFolderOrderListModel *folders() { return &m_folders; }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isEmpty() const;

    // A row dragged from `from` and dropped at `to`.
    Q_INVOKABLE void move(int from, int to);
    // The delete button of row `row`.
    Q_INVOKABLE void confirmDelete(int row);
    // The "done" action.
    Q_INVOKABLE void done();

    QCoro::Task<> moveAndTell(int from, int to);
    QCoro::Task<> deleteAfterConfirm(int row);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(LibraryFolderOrderViewController)

    Inputs m_in;
    std::unique_ptr<LibraryFolderOrderBloc> m_bloc;
    LibraryFolderOrderListModel m_folders;
};

} // namespace orvia
