#pragma once

#include "core/event_controller.h"
#include "core/result_value.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_state.h"
#include "orvia_one/shared/radio/radio_view_controller_base.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class DialogService;
class GridColumns;
class OrviaAuthIdentity;
class ToastBloc;
class UrlRouter;
class VuruzIridoBloc;
class VuruzIridoChannelListModel;
class VuruzIridoExploreListModel;
class VuruzIridoSectionListModel;

// What the VuruzIrido screen's QML binds to and calls: the state of its VuruzIridoBloc, the
// visible home sections with their lists, the explore tiles, the member's channels (as the my
// tab's grid and as the edit list), and the screen's senders. Tabs are 0 home, 1 explore,
// 2 my; every tab switch reloads, and so do a sign-in and a radio favourite changed anywhere
// but in the player. A refused play, favourite change or delete shows a failure toast.
class VuruzIridoViewController : public QObject, protected RadioViewControllerBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by VuruzIridoScreens for each VuruzIrido page")

    Q_PROPERTY(bool initialLoading READ initialLoading NOTIFY stateChanged)
    // The page's load failed before any section came: the home tab says so with a retry.
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool showMyActions READ showMyActions NOTIFY stateChanged)
    // Whether the channel editor can be opened (add and modify are offered).
    Q_PROPERTY(bool canEditChannels READ canEditChannels CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY stateChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY stateChanged)
    Q_PROPERTY(bool myChannelsHasMore READ myChannelsHasMore NOTIFY stateChanged)
    Q_PROPERTY(bool myChannelsLoadingMore READ myChannelsLoadingMore NOTIFY stateChanged)
    // The own channels could not be read (and none are shown): the my tab says so, with a Retry.
    Q_PROPERTY(bool myChannelsFailed READ myChannelsFailed NOTIFY stateChanged)
    Q_PROPERTY(orvia::VuruzIridoSectionListModel *sections READ sections CONSTANT)
    Q_PROPERTY(orvia::VuruzIridoExploreListModel *exploreTiles READ exploreTiles CONSTANT)
    Q_PROPERTY(orvia::VuruzIridoChannelListModel *myChannels READ myChannels CONSTANT)
    Q_PROPERTY(orvia::VuruzIridoChannelListModel *editChannels READ editChannels CONSTANT)

public:
    // Opens the channel editor over this screen's holder: `editing` absent for a new channel.
    using OpenChannelEditor = std::function<void(
        QObject *page, VuruzIridoBloc &bloc, std::optional<RadioChannel> editing)>;

    // What every page's controller is made with.
    struct Services
    {
        EventController *events = nullptr;
        // Each may be null: no toasts, dialogs, busy overlay, routes or sign-in then.
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        BusyController *busy = nullptr;
        UrlRouter *router = nullptr;
        OrviaAuthIdentity *identity = nullptr;
        GridColumns *gridColumns = nullptr;
        // Empty: add and modify are not offered.
        OpenChannelEditor openChannelEditor = {};
    };

    struct Inputs
    {
        // The page's holder, owned by this controller; its first fetch is already added.
        std::unique_ptr<VuruzIridoBloc> bloc;
        Services services;
    };

    explicit VuruzIridoViewController(Inputs inputs, QObject *parent = nullptr);
    // Closes the holder.
    ~VuruzIridoViewController() override;

    [[nodiscard]] VuruzIridoBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] const VuruzIridoState &state() const;

    [[nodiscard]] bool initialLoading() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] int currentTab() const { return m_currentTab; }
    [[nodiscard]] bool signedIn() const;
    [[nodiscard]] bool showMyActions() const;
    [[nodiscard]] bool canEditChannels() const;
    [[nodiscard]] bool editing() const;
    [[nodiscard]] bool hasSelection() const;
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] bool myChannelsHasMore() const;
    [[nodiscard]] bool myChannelsFailed() const;
    [[nodiscard]] bool myChannelsLoadingMore() const;
    [[nodiscard]] VuruzIridoSectionListModel *sections() const { return m_sections.get(); }
    [[nodiscard]] VuruzIridoExploreListModel *exploreTiles() const { return m_explore.get(); }
    [[nodiscard]] VuruzIridoChannelListModel *myChannels() const { return m_myChannels.get(); }
    [[nodiscard]] VuruzIridoChannelListModel *editChannels() const { return m_editChannels.get(); }

    // The tab bar: the user chose tab `index`.
    Q_INVOKABLE void chooseTab(int index);
    // Grid columns and cells for a page `width` wide.
    Q_INVOKABLE int exploreColumns(qreal width) const;
    Q_INVOKABLE int myColumns(qreal width) const;
    Q_INVOKABLE qreal myItemWidth(qreal width) const;

    // The senders.
    Q_INVOKABLE orvia::QmlCall blocToFetch(bool isFirstLoad = false);
    // Plays the whole section `key` from `index`, under the busy overlay.
    Q_INVOKABLE QCoro::QmlTask blocToPlay(const QString &key, int index);
    Q_INVOKABLE QCoro::QmlTask blocToToggleFavorite(const QString &key, int index);
    // The same for the member's own channels.
    Q_INVOKABLE QCoro::QmlTask blocToPlayMine(int index);
    Q_INVOKABLE QCoro::QmlTask blocToToggleMyFavorite(int index);
    // The next own page; one that fails ends the list there and says so in a toast.
    Q_INVOKABLE QCoro::QmlTask blocToLoadMoreMyChannels();
    Q_INVOKABLE void blocToSetEditMode(bool editing);
    Q_INVOKABLE void blocToToggleSelection(int row);
    // Does nothing without own channels.
    Q_INVOKABLE void blocToToggleSelectAll();

    // The my tab's edit action: "list_empty" without own channels, else edit mode.
    Q_INVOKABLE void requestEditMode();
    // The my tab's add action.
    Q_INVOKABLE void openAddChannel(QObject *page);
    // The edit view's modify: the editor for the one selected channel, else a toast.
    Q_INVOKABLE void modifySelected(QObject *page);
    // The edit view's delete: asks first, then deletes the selected channels.
    Q_INVOKABLE QCoro::QmlTask deleteSelectedAfterConfirm();
    // An explore tile, a section's view-all and the sign-in prompt's button.
    Q_INVOKABLE void openExploreTile(int row);
    Q_INVOKABLE void openViewAll(const QString &key, const QString &title);
    Q_INVOKABLE void openLogin();

Q_SIGNALS:
    void stateChanged();
    void currentTabChanged();
    void signedInChanged();

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoViewController)

    void onState();
    void onMemberChanged();
    void push(const QString &location, const QVariant &extra) const;
    QCoro::Task<bool> playList(QList<RadioChannel> channels, int index);
    QCoro::Task<bool> toggle(QList<RadioChannel> channels, int index);
    QCoro::Task<bool> loadMoreMine();

    std::unique_ptr<VuruzIridoBloc> m_bloc;
    Services m_in;
    std::unique_ptr<VuruzIridoSectionListModel> m_sections;
    std::unique_ptr<VuruzIridoExploreListModel> m_explore;
    std::unique_ptr<VuruzIridoChannelListModel> m_myChannels;
    std::unique_ptr<VuruzIridoChannelListModel> m_editChannels;
    // One channel list per section key, made once.
    QHash<QString, VuruzIridoChannelListModel *> m_sectionChannels;
    std::vector<std::unique_ptr<VuruzIridoChannelListModel>> m_ownedLists;
    // The identity may go before the page at the app's end.
    QPointer<OrviaAuthIdentity> m_identity;
    int m_currentTab = 0;
    bool m_wasSignedIn = false;
    EventSubscription m_favoriteSubscription;
};

} // namespace orvia
