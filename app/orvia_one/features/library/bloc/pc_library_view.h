#pragma once

#include "core/event_controller.h"
#include "orvia_one/features/library/bloc/library_bloc.h"
#include "orvia_one/features/library/bloc/library_tile_list_model.h"
#include "ui_kit/qml_call.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orvia {

class BusyController;
class LibraryFolders;
struct LibraryHomeSection;
class TabRefresh;
class ToastBloc;

// What the library screen's page asks of the screens around it: the minimised-library setting,
// the shell's shown branch, and where its taps lead.
class LibraryTabHost
{
public:
    virtual ~LibraryTabHost() = default;

    [[nodiscard]] virtual bool minimizeLibrary() const = 0;
    // The shell's current branch: with the bus, selecting the library branch reloads.
    [[nodiscard]] virtual int currentBranch() const = 0;
    virtual void openSection(const LibraryHomeSection &section) = 0;
    virtual void openFolder(const LibraryFolder &folder) = 0;
    virtual void openFolderOrder() = 0;
    virtual void addFolder() = 0;

protected:
    LibraryTabHost() = default;
};

// The desktop library screen's page: its LibraryBloc (made with it, loading at once, closed
// with it), the grid's tiles (the six sections, then the folders unless the minimised-library
// setting is on), the header buttons and the taps. It reloads the folders when a screen
// changed them (LibraryFoldersChangedEvent) and when the user selects the library branch
// again; a change of streamer is the holder's own. A failed reload says "load_failed".
class PcLibraryViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LibraryScreens for the library page")

    Q_PROPERTY(orvia::LibraryBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::LibraryTileListModel *tiles READ tiles CONSTANT)
    // The minimised-library setting: only the sections, no header buttons.
    Q_PROPERTY(bool minimized READ isMinimized NOTIFY minimizedChanged)
    // The first page is on its way and no folder is shown yet.
    Q_PROPERTY(bool loadingFirst READ isLoadingFirst NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(int folderCount READ folderCount NOTIFY stateChanged)

public:
    struct Inputs
    {
        // Must outlive the controller.
        const LibraryFolders &folders;
        EventController *events = nullptr;
        BusyController *busy = nullptr;
        ToastBloc *toasts = nullptr;
        // Taken over; null: the full library, no branch reloads, and taps that open nothing.
        std::unique_ptr<LibraryTabHost> host = {};
    };

    explicit PcLibraryViewController(Inputs inputs, QObject *parent = nullptr);
    ~PcLibraryViewController() override;

    [[nodiscard]] LibraryBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] LibraryTileListModel *tiles() { return &m_tiles; }
    [[nodiscard]] bool isMinimized() const { return m_minimized; }
    [[nodiscard]] bool isLoadingFirst() const;
    [[nodiscard]] bool hasMore() const { return !m_bloc->state().hasReachedMax; }
    [[nodiscard]] bool isLoadingMore() const { return m_bloc->state().loadingMore; }
    [[nodiscard]] int folderCount() const;

    // Pull to refresh; the answer (true on success) comes once the list is in.
    Q_INVOKABLE orvia::QmlCall refresh();
    // The grid's end was reached.
    Q_INVOKABLE void loadMore();
    // A tap on tile `index` (0 to 5: the sections, then the folders).
    Q_INVOKABLE void openTile(int index);
    Q_INVOKABLE void openFolderOrder();
    Q_INVOKABLE void addFolder();

Q_SIGNALS:
    void minimizedChanged();
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(PcLibraryViewController)

    void stateArrived();
    void minimizeSettingChanged();
    void updateTiles();
    QCoro::Task<> loadMoreAndReport();

    Inputs m_in;
    std::unique_ptr<LibraryBloc> m_bloc;
    LibraryTileListModel m_tiles;
    bool m_minimized = false;
    LibraryStatus m_status = LibraryStatus::loading;
    EventSubscription m_minimizedSubscription;
    EventSubscription m_foldersSubscription;
    TabRefresh *m_tabRefresh = nullptr;
};

} // namespace orvia
