#pragma once

#include <QCoroTask>

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>

namespace orvia {

// The selected tab of a tabbed feed screen, published to its pages. `changing` is true while
// a switch animation runs; changed() fires at its start and end and on each index change.
class FeedTabController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    Q_PROPERTY(bool changing READ isChanging WRITE setChanging NOTIFY changed)

public:
    explicit FeedTabController(QObject *parent = nullptr);
    ~FeedTabController() override;

    int index() const { return m_index; }
    void setIndex(int index);
    bool isChanging() const { return m_changing; }
    void setChanging(bool changing);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(FeedTabController)

    int m_index = 0;
    bool m_changing = false;
};

// Refreshes a feed page that lives on while its tab is not shown: once each time the user
// arrives on its tab, and (for the pages that ask for it) when the streamer changes while its
// tab is selected. What refreshing means is the page's hook.
//
// The host forwards the streamer changes of the event bus to deviceChanged() and hands the
// tab controller of the screen above it, when it finds one, to updateFeedTabController().
class FeedTabRefresh : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        int feedTabIndex = 0;
        bool refreshOnDeviceChange = false;
        std::function<QCoro::Task<>(bool fromDeviceChanged)> onFeedTabRefresh = {};
        // Runs a refresh under the busy indicator, also while a device-error overlay is up.
        std::function<void(std::function<QCoro::Task<>()> refresh)> runDeviceRefresh = {};
    };

    explicit FeedTabRefresh(Hooks hooks, QObject *parent = nullptr);
    ~FeedTabRefresh() override;

    // Binds the page to `found`; none keeps the current binding. A page bound while its tab is
    // selected counts as already current: binding never refreshes by itself.
    void updateFeedTabController(FeedTabController *found);
    // No controller bound, or its selected index is this page's.
    [[nodiscard]] bool isCurrentFeedTab() const;
    // A streamer change. `fromSyncOrHealth`: reported by the start-up account sync or the
    // health monitor rather than by a device switch.
    void deviceChanged(bool sameDevice, bool fromSyncOrHealth);
    // Tab changes and streamer changes no longer reach the page.
    void dispose();

private:
    Q_DISABLE_COPY_MOVE(FeedTabRefresh)

    void tabSettled();
    void refresh(bool fromDeviceChanged);

    Hooks m_hooks;
    QPointer<FeedTabController> m_controller;
    QMetaObject::Connection m_settleConnection;
    bool m_wasCurrentFeedTab = false;
    bool m_disposed = false;
};

} // namespace orvia
