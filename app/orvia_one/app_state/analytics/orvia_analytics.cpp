#include "orvia_one/app_state/analytics/orvia_analytics.h"

#include "core/detach.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/router/url_router.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaAnalytics::OrviaAnalytics(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

OrviaAnalytics::~OrviaAnalytics()
{
    QObject::disconnect(m_routerConnection);
}

QCoro::Task<> OrviaAnalytics::start()
{
    co_return;
}

void OrviaAnalytics::attach(UrlRouter *router)
{
    if (router && router == m_router)
        return;
    detach();
    if (!router)
        return;
    m_router = router;
    m_routerConnection = connect(router, &UrlRouter::changed, this,
        [this, router] { orvia::detach(reportAfterFrame(router), u"analytics.route"_s); });
    orvia::detach(reportAfterFrame(router), u"analytics.route"_s);
}

UrlRouter *OrviaAnalytics::router() const
{
    return m_router;
}

void OrviaAnalytics::detach()
{
    QObject::disconnect(m_routerConnection);
    m_routerConnection = {};
    m_debounce.cancel();
    m_pending.reset();
    m_router = nullptr;
    m_lastKey.reset();
}

void OrviaAnalytics::report(OrviaScreenView view)
{
    if (m_pending) {
        if (m_pending->group == view.group)
            view = preferAnalyticsScreen(*m_pending, view);
        else
            flush();
    }
    m_pending = std::move(view);
    m_debounce = m_inputs.clock.singleShot(Debounce, this, [this] { flush(); });
}

void OrviaAnalytics::logCurrent()
{
    if (!m_router)
        return;
    if (std::optional<OrviaScreenView> view = OrviaScreenView::fromPath(m_router->path()))
        report(std::move(*view));
}

void OrviaAnalytics::flush()
{
    m_debounce.cancel();
    if (!m_pending)
        return;
    const OrviaScreenView view = *m_pending;
    m_pending.reset();
    const QString key = view.key();
    if (m_lastKey == key)
        return;
    m_lastKey = key;
    if (m_reportingAllowed && m_sink)
        m_sink(view);
}

QCoro::Task<> OrviaAnalytics::reportAfterFrame(QPointer<UrlRouter> router)
{
    QPointer self(this);
    co_await nextFrame();
    if (!self || !router || m_router != router)
        co_return;
    logCurrent();
}

QCoro::Task<> OrviaAnalytics::nextFrame()
{
    if (m_inputs.waitFrame)
        return m_inputs.waitFrame();
    return m_inputs.clock.delay(std::chrono::milliseconds(0));
}

ServiceScreenAnalytics::ServiceScreenAnalytics(
    OrviaAnalytics &tracker, QString service, QObject *parent)
    : QObject(parent), m_tracker(tracker), m_service(std::move(service))
{ }

ServiceScreenAnalytics::~ServiceScreenAnalytics()
{
    dispose();
}

void ServiceScreenAnalytics::attach(TabIndexBloc *tabs, QStringList names)
{
    dispose();
    m_tabs = tabs;
    m_names = std::move(names);
    if (tabs) {
        m_tabConnection = connect(tabs, &BlocBase::stateChanged, this, [this] {
            if (m_visible)
                reportTab();
        });
    }
}

void ServiceScreenAnalytics::onVisible(bool visible)
{
    const bool appeared = visible && !m_visible;
    m_visible = visible;
    if (appeared)
        reportTab();
}

void ServiceScreenAnalytics::dispose()
{
    QObject::disconnect(m_tabConnection);
    m_tabConnection = {};
    m_tabs = nullptr;
}

void ServiceScreenAnalytics::reportTab()
{
    if (!m_tabs)
        return;
    const int index = m_tabs->index();
    if (index < 0 || index >= m_names.size())
        return;
    const QString tab = m_names.at(index);
    m_tracker.report(OrviaScreenView{
        .name = m_service + u'/' + tab, .section = m_service + u'_' + tab, .group = m_service});
}

} // namespace orvia

#include "moc_orvia_analytics.cpp"
