/*
 * Asks a registered handler whether the equaliser page may be left, and pops that page's routes
 * from a navigator. One handler is held at a time, and confirm lets one question run at a time.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/route_page.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

HwEqLeaveGuard::HwEqLeaveGuard(QObject *parent) : QObject(parent)
{ }

HwEqLeaveGuard::~HwEqLeaveGuard() = default;

int HwEqLeaveGuard::registerHandler(Handler handler)
{
    m_handler = std::move(handler);
    m_handlerId = ++m_lastId;
    return m_handlerId;
}

void HwEqLeaveGuard::unregisterHandler(int id)
{
    // A newer registration has replaced the id, so a late call from the previous owner cannot
    // remove the new handler.
    if (id != m_handlerId || !m_handler)
        return;
    m_handler = {};
    m_handlerId = 0;
}

QCoro::Task<bool> HwEqLeaveGuard::confirm()
{
    if (!m_handler)
        co_return true;
    // A second request during an open question is refused, not queued.
    if (m_confirming)
        co_return false;
    // The guard may be destroyed during the co_await, so m_confirming is reset only through this
    // pointer.
    QPointer self(this);
    m_confirming = true;
    // A copy: the view may unregister (and so destroy the guard's copy) while it is asked.
    const Handler handler = m_handler;
    bool answer = false;
    try {
        QCoro::Task<bool> asking = handler();
        answer = co_await std::move(asking);
    } catch (...) {
        logCaught(u"hwEq.leaveGuard"_s, std::current_exception());
        // A handler that throws counts as a refusal to leave.
        answer = false;
    }
    if (self)
        self->m_confirming = false;
    co_return answer;
}

bool HwEqLeaveGuard::isRoute(const RoutePage &page)
{
    const QString &name = page.pageName;
    if (name.isEmpty())
        return false;
    return name == u"/setting/hw_equalizer"_s || name.contains(u"hw_equalizer"_s);
}

void HwEqLeaveGuard::popFrom(PageStackNavigator *navigator)
{
    if (!navigator)
        return;
    while (navigator->canPop()) {
        const RoutePage *top = navigator->top();
        // A failed pop ends the loop, which would otherwise meet the same top page forever.
        if (!top || !isRoute(*top) || !navigator->pop())
            return;
    }
}

} // namespace orvia

#include "moc_hw_eq_leave_guard.cpp"
