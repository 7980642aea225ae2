#pragma once

#include "models/folder_entry.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>

#include <functional>
#include <optional>

namespace orvia {

class DialogService;
class EventController;
class FavoriteFolderModel;
class StreamerStorage;
class OrviaDialogRequest;
class ToastBloc;

// Tells every favourite-folder view to reload: one FavoriteFolderChangedEvent on the bus.
void notifyFavoriteFoldersChanged(EventController &events);

// The favourite-folder manager: the streamer's favourites read once when it opens, a
// selection of their paths, select all or none, and the deletion of the selection after a
// confirmation. A failed read leaves the list empty; a failed deletion shows nothing and
// keeps the list and the selection.
class FavoriteFolderManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showFavoriteFolderManageDialog")

    Q_PROPERTY(orvia::FavoriteFolderModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)
    Q_PROPERTY(bool hasFavorites READ hasFavorites NOTIFY changed)

public:
    struct Inputs
    {
        StreamerStorage &folders;
        EventController *events = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        // Closes the manager with true (favourites were deleted).
        std::function<void()> closeDeleted = {};
    };

    explicit FavoriteFolderManager(Inputs inputs, QObject *parent = nullptr);
    ~FavoriteFolderManager() override;

    [[nodiscard]] FavoriteFolderModel *rows() const { return m_rows; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasFavorites() const { return !m_favorites.isEmpty(); }
    // Every favourite is selected (and there is one): the button offers "select_non".
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] QSet<QString> selection() const { return m_selection; }

    QCoro::Task<> load();
    void setCloseDeleted(std::function<void()> close) { m_in.closeDeleted = std::move(close); }
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE QCoro::QmlTask remove();
    QCoro::Task<> runRemove();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(FavoriteFolderManager)

    void sync();
    QCoro::Task<QString> answered(QCoro::Task<> task);

    Inputs m_in;
    FavoriteFolderModel *m_rows = nullptr;
    QList<NetworkFolderEntry> m_favorites;
    QSet<QString> m_selection;
    bool m_loading = true;
};

// Shows the manager as a dialog; true when favourites were deleted, none when it was closed
// otherwise.
[[nodiscard]] QCoro::Task<std::optional<bool>> showFavoriteFolderManageDialog(
    FavoriteFolderManager::Inputs inputs);

} // namespace orvia
