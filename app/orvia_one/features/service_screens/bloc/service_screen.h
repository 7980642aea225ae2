#pragma once

#include "core/completer.h"
#include "orvia_one/features/service_screens/bloc/service_screen_table.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("ui_kit/feed_tab_refresh.h")

namespace orvia {

class BlocBase;
class Clock;
class CurrentServiceTracker;
class DeviceRefreshRunner;
class FeedTabController;
class OrviaAnalytics;
class ServiceAuthSync;
class ServiceScreenAnalytics;
class ServiceScreenAuthSync;
class TabIndexBloc;

// Where a service's sign-in state holder stands; the loading, initial and signed-out states
// all count as not signed in.
enum class ServiceSignInPhase { initial, loading, signedIn, signedOut };

// A page another feature draws: its file and the properties it is made with.
struct ServicePageSlot
{
    QUrl source = {};
    QVariantMap properties = {};
};

class ServiceScreen;

// What a service screen asks of the app: where the service's sign-in stands, the prefetch of
// its tabs, Kugou's page-click reports, and the pages it shows. The composition root
// implements it once per service.
class ServiceScreenSupport
{
public:
    virtual ~ServiceScreenSupport() = default;

    [[nodiscard]] virtual ServiceSignInPhase phase() const = 0;
    // Asks the service's prefetcher for these feed kinds; started kinds are skipped there.
    virtual void prefetch(const QList<int> &kinds) = 0;
    // Kugou: sends a page-click report; never fails. The default sends none.
    virtual void reportPageClick(const QString &pageName);
    // The page of tab `tabIndex`, owned by `owner` (the page's item); none: no page.
    [[nodiscard]] virtual std::optional<ServicePageSlot> page(
        ServiceScreen &screen, int tabIndex, QObject *owner)
        = 0;
    // The signed-out view; none: no view.
    [[nodiscard]] virtual std::optional<ServicePageSlot> signedOutView(QObject *owner) = 0;

protected:
    ServiceScreenSupport() = default;
};

// What a service screen uses of the app; every pointer must outlive the screen, and a null one
// or an empty function leaves its part out.
struct ServiceScreenWiring
{
    // The sign-in state holder (null: the sign-in stays initial), and the rest of the app.
    BlocBase *signIn = nullptr;
    std::unique_ptr<ServiceScreenSupport> support = {};
    CurrentServiceTracker *tracker = nullptr;
    OrviaAnalytics *analytics = nullptr;
    // The re-read of the streamer's session in the services hub's mode.
    ServiceAuthSync *authSync = nullptr;
    // Completes once the next frame is on screen; empty: what waits for the frame runs at once.
    // Handed on as it is to the session re-read and the busy overlay.
    std::function<QCoro::Task<>()> frameWait = {};
    // Holds the busy overlay up while the sign-in loads; null: the loading shows nothing.
    std::shared_ptr<const DeviceRefreshRunner> busy = {};
    // Times the animated tab switch; null: a tapped tab settles at once.
    Clock *clock = nullptr;
};

// The state of one streaming service's root screen: the tab table, the switch between the
// signed-out view and the tabs, and the tabs' reports. The page makes one (ServiceScreens::
// createScreen) and tells it when it is shown or hidden; the screen marks its service current
// while it lives.
class ServiceScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ServiceScreens")

    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY signedInChanged)
    Q_PROPERTY(orvia::FeedTabController *tabs READ tabs CONSTANT)
    Q_PROPERTY(QStringList tabLabelKeys READ tabLabelKeys CONSTANT)
    Q_PROPERTY(int tabCount READ tabCount CONSTANT)
    Q_PROPERTY(QString signedOutTitleKey READ signedOutTitleKey CONSTANT)

public:
    ServiceScreen(const ServiceScreenTable &table, ServiceScreenWiring wiring, int pageKey,
        QObject *parent = nullptr);
    ~ServiceScreen() override;

    [[nodiscard]] const ServiceScreenTable &table() const { return m_table; }
    [[nodiscard]] int pageKey() const { return m_pageKey; }
    [[nodiscard]] bool isSignedIn() const { return m_phase == ServiceSignInPhase::signedIn; }
    [[nodiscard]] FeedTabController *tabs() const { return m_tabs; }
    [[nodiscard]] QStringList tabLabelKeys() const;
    [[nodiscard]] int tabCount() const { return static_cast<int>(m_table.tabs.size()); }
    [[nodiscard]] QString signedOutTitleKey() const { return m_table.signedOutTitleKey; }
    // Kugou: the tab last reported as a page click, -1 while none is.
    [[nodiscard]] int lastReportedTab() const { return m_lastReportedTab; }

    // A tap on a tab of the tab bar animates to it; the selected one does nothing.
    Q_INVOKABLE void blocToSelectTab(int index);
    // How long an animated tab switch takes.
    [[nodiscard]] static std::chrono::milliseconds tabSwitchDuration();
    // The page shows or hides the screen (its branch is hidden or shown again); the first call
    // is the one right after the start.
    Q_INVOKABLE void setShown(bool shown);
    // The page of tab `index` (source, properties), owned by `owner`.
    Q_INVOKABLE QVariantMap pageOf(int index, QObject *owner);
    Q_INVOKABLE QVariantMap signedOutViewOf(QObject *owner);

Q_SIGNALS:
    void signedInChanged();

private:
    Q_DISABLE_COPY_MOVE(ServiceScreen)

    void onSignInChanged();
    void onTabsChanged();
    void reportVisibleTab(bool force);
    void reportAfterFrame();
    static QCoro::Task<> reportAfterFrameTask(QPointer<ServiceScreen> self);
    void loadingBegan();
    void loadingEnded();
    static QCoro::Task<> settleTabSwitch(QPointer<ServiceScreen> self, quint64 generation);

    const ServiceScreenTable &m_table;
    ServiceScreenWiring m_wiring;
    const int m_pageKey;
    ServiceSignInPhase m_phase = ServiceSignInPhase::initial;
    FeedTabController *m_tabs = nullptr;
    int m_settledIndex = 0;
    // The settled tab, which the analytics helper follows.
    TabIndexBloc *m_settledTab = nullptr;
    ServiceScreenAnalytics *m_analytics = nullptr;
    ServiceScreenAuthSync *m_authSync = nullptr;
    // Cleared while the screen is removed when the app goes first.
    QPointer<CurrentServiceTracker> m_tracker;
    int m_lastReportedTab = -1;
    bool m_forcedReportPending = false;
    bool m_shown = false;
    // Answered when the sign-in leaves its loading state; set while it loads.
    std::optional<Completer<>> m_loading;
    // Counts tab switches, so that only the newest one settles the tab control.
    quint64 m_switchGeneration = 0;
};

// Makes the service screens for their pages, from what the composition root gave it once.
class ServiceScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    using WiringOf = std::function<ServiceScreenWiring(ServiceScreenKind)>;

    explicit ServiceScreens(WiringOf wiring, QObject *parent = nullptr);
    ~ServiceScreens() override;

    // The screen of `service` ("tidal", "qobuz", "apple_music", "bugs", "kugou") for the page
    // `page` of the route page `pageKey`, a child of the page; null for another service.
    Q_INVOKABLE orvia::ServiceScreen *createScreen(
        QObject *page, const QString &service, int pageKey);

    // The pages of TidalScreen, QobuzScreen, AppleMusicScreen, BugsScreen and KugouScreen.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

private:
    Q_DISABLE_COPY_MOVE(ServiceScreens)

    WiringOf m_wiring;
};

} // namespace orvia
