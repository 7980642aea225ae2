#pragma once

#include "core/clock.h"
#include "orvia_one/app_state/analytics/orvia_screen_view.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class TabIndexBloc;
class UrlRouter;

// Turns navigation into screen views: one per user action, none repeated. Views of one group
// that follow each other within 400 ms are merged (the more specific one is kept); a view of
// another group flushes the pending one at once; a flushed view equal to the last flushed one
// is dropped.
//
// A flushed view goes to the sink only when one is connected and the user has agreed to usage
// reports; until then it goes nowhere (nothing is stored, logged or sent). The app connects
// no sink. Views carry route names only, never addresses or credentials (see
// OrviaScreenView::fromPath).
//
// One per app object, which attaches it to its router and detaches it when it goes.
class OrviaAnalytics : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Debounce{400};

    using Sink = std::function<void(const OrviaScreenView &)>;

    struct Inputs
    {
        // Must outlive the tracker.
        Clock &clock;
        // Completes after the window's next frame. Empty: the clock's next turn.
        std::function<QCoro::Task<>()> waitFrame = {};
    };

    explicit OrviaAnalytics(Inputs inputs, QObject *parent = nullptr);
    ~OrviaAnalytics() override;

    // Completes at once: there is no reporting back end to set up.
    QCoro::Task<> start();

    // Follows `router`'s location from the next frame on, reporting the location after the
    // frame that follows each change. Attaching the attached router again does nothing;
    // another one replaces it (as detach() then attach()).
    void attach(UrlRouter *router);
    // Stops following and forgets the pending view and the last flushed one.
    void detach();
    [[nodiscard]] UrlRouter *router() const;

    void report(OrviaScreenView view);
    // Reports the view of the attached router's current path, when it has one.
    void logCurrent();
    // Flushes the pending view now.
    void flush();

    [[nodiscard]] const std::optional<OrviaScreenView> &pending() const { return m_pending; }

    // Where flushed views go, and whether the user agreed to usage reports: both are needed.
    void setSink(Sink sink) { m_sink = std::move(sink); }
    void setReportingAllowed(bool allowed) { m_reportingAllowed = allowed; }
    [[nodiscard]] bool isReportingAllowed() const { return m_reportingAllowed; }

private:
    Q_DISABLE_COPY_MOVE(OrviaAnalytics)

    QCoro::Task<> reportAfterFrame(QPointer<UrlRouter> router);
    QCoro::Task<> nextFrame();

    Inputs m_inputs;
    QPointer<UrlRouter> m_router;
    QMetaObject::Connection m_routerConnection;
    std::optional<OrviaScreenView> m_pending;
    std::optional<QString> m_lastKey;
    TimerHandle m_debounce;
    Sink m_sink;
    bool m_reportingAllowed = false;
};

// Reports the inner tabs of a streaming-service screen as views "<service>/<tab>": when the
// screen becomes visible again, and on every tab change while it is visible. Lives with its
// screen.
class ServiceScreenAnalytics : public QObject
{
    Q_OBJECT

public:
    // `service`: "tidal", "qobuz", "bugs" or "apple_music". `tracker` must outlive this.
    ServiceScreenAnalytics(OrviaAnalytics &tracker, QString service, QObject *parent = nullptr);
    ~ServiceScreenAnalytics() override;

    // Follows `tabs` (instead of a tab holder followed before); `names` name its tabs by index.
    void attach(TabIndexBloc *tabs, QStringList names);
    void onVisible(bool visible);
    // Stops following the tabs.
    void dispose();

private:
    Q_DISABLE_COPY_MOVE(ServiceScreenAnalytics)

    void reportTab();

    OrviaAnalytics &m_tracker;
    QString m_service;
    QPointer<TabIndexBloc> m_tabs;
    QMetaObject::Connection m_tabConnection;
    QStringList m_names;
    bool m_visible = false;
};

} // namespace orvia
