/*
 * Ties closers and controller holders to the life of their pages: a closer looks its page up by
 * key at each call, and a holder is a child of its page, so it ends with it.
 */
#include "orvia_one/router/page_lifetime.h"

#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <utility>

namespace orvia {

std::function<void(bool)> topPageCloser(QPointer<PlayerAwareGoRouter> router, int pageKey)
{
    return [router, pageKey](bool result) {
        PageStackNavigator *navigator = router ? router->navigatorOf(pageKey) : nullptr;
        const RoutePage *top = navigator ? navigator->top() : nullptr;
        if (top && top->key == pageKey)
            navigator->pop(result);
    };
}

QObject *PageHolders::holderFor(QObject *page)
{
    // Read before take() drops the entry: only a page's first holder makes the destroyed
    // connection, so showing the page again adds no second one.
    const bool known = m_holders.contains(page);
    if (const QPointer<QObject> previous = m_holders.take(page))
        previous->deleteLater();
    auto *holder = new QObject(page);
    m_holders.insert(page, holder);
    if (!known)
        QObject::connect(
            page, &QObject::destroyed, &m_watch, [this, page] { m_holders.remove(page); });
    return holder;
}

void PageHolders::deleteHoldersLater()
{
    for (const QPointer<QObject> &holder : std::as_const(m_holders)) {
        if (holder)
            holder->deleteLater();
    }
}

} // namespace orvia
