/*
 * Keeps one stack of pages, each in a slot with the completion its pusher waits on. Pushes, pops
 * and replaceAll work in the same order inside a UrlRouter::Batch: change m_slots, mark the
 * change, tell the observers, and complete the results of leaving pages last, so observers and
 * waiters find the stack already updated. markChanged() only sets a flag; pagesChanged goes out
 * when flushChange() runs, so several changes can share one signal.
 */
#include "orvia_one/router/page_stack_navigator.h"

#include "orvia_one/router/navigation_completion.h"
#include "orvia_one/router/navigator_observer.h"
#include "orvia_one/router/url_router.h"

#include <QSet>

namespace orvia {

PageStackNavigator::PageStackNavigator(int index, UrlRouter *router)
    : QObject(router), m_index(index), m_router(router)
{ }

PageStackNavigator::~PageStackNavigator()
{
    completeAll();
}

QList<RoutePage> PageStackNavigator::pages() const
{
    QList<RoutePage> pages;
    pages.reserve(m_slots.size());
    for (const Slot &slot : m_slots)
        pages.append(slot.page);
    return pages;
}

QVariantList PageStackNavigator::pagesForQml() const
{
    QVariantList pages;
    pages.reserve(m_slots.size());
    for (const Slot &slot : m_slots)
        pages.append(slot.page.toVariantMap());
    return pages;
}

// The pointer leads into m_slots, so it holds only until the stack next changes.
const RoutePage *PageStackNavigator::top() const
{
    return m_slots.isEmpty() ? nullptr : &m_slots.last().page;
}

bool PageStackNavigator::contains(int pageKey) const
{
    return page(pageKey) != nullptr;
}

const RoutePage *PageStackNavigator::page(int pageKey) const
{
    for (const Slot &slot : m_slots) {
        if (slot.page.key == pageKey)
            return &slot.page;
    }
    return nullptr;
}

QCoro::Task<QVariant> PageStackNavigator::push(RoutePage page)
{
    // QCoro tasks start at once, so the page is on the stack when push() returns; only the wait
    // for its result suspends.
    auto result = pushPage(std::move(page));
    QCoro::Task<QVariant> completed = NavigationCompletion::wait(std::move(result));
    co_return co_await std::move(completed);
}

std::shared_ptr<NavigationCompletion> PageStackNavigator::pushPage(RoutePage page)
{
    UrlRouter::Batch batch(m_router);
    if (page.key == 0)
        page.key = nextRoutePageKey();
    // A copy, not a reference into m_slots: the append below, or an observer that navigates, could
    // move the slots.
    const std::optional<RoutePage> previous
        = m_slots.isEmpty() ? std::nullopt : std::optional(m_slots.last().page);
    Slot slot{std::move(page), std::make_shared<NavigationCompletion>(), false};
    auto result = slot.result;
    m_slots.append(std::move(slot));
    markChanged();
    const RoutePage pushed = m_slots.last().page;
    for (NavigatorObserver *observer : std::as_const(m_observers))
        observer->didPush(pushed, previous ? &*previous : nullptr);
    return result;
}

bool PageStackNavigator::pop(const QVariant &result)
{
    if (!canPop())
        return false;
    UrlRouter::Batch batch(m_router);
    Slot popped = m_slots.takeLast();
    markChanged();
    // canPop() required two pages, so one is left to stand as the page below.
    const RoutePage below = m_slots.last().page;
    for (NavigatorObserver *observer : std::as_const(m_observers))
        observer->didPop(popped.page, &below);
    popped.result->complete(result);
    return true;
}

bool PageStackNavigator::maybePop(const QVariant &result)
{
    if (!canPop())
        return false;
    if (m_slots.last().popBlocked) {
        Q_EMIT popRefused(m_slots.last().page.key);
        return false;
    }
    return pop(result);
}

void PageStackNavigator::popToFirst()
{
    UrlRouter::Batch batch(m_router);
    // Uses pop(), so blocked pages go too, and each result completes without a value.
    while (pop())
        ;
}

void PageStackNavigator::setPopBlocked(int pageKey, bool blocked)
{
    for (Slot &slot : m_slots) {
        if (slot.page.key == pageKey)
            slot.popBlocked = blocked;
    }
}

void PageStackNavigator::addObserver(NavigatorObserver *observer)
{
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
}

// From keys 1, 2, 3 to 1, 4: slots 3 and 2 are taken out, slot 1 is kept, 4 gets a new slot, and
// observers hear didRemove for 3 and 2, then didPush for 4. From 5 alone to 6 alone they hear one
// didReplace. From 1, 2 to 1, 3 the final size is 2, so it reads as a remove and a push.
void PageStackNavigator::replaceAll(const QList<RoutePage> &pages)
{
    UrlRouter::Batch batch(m_router);
    QSet<int> kept;
    for (const RoutePage &page : pages)
        kept.insert(page.key);

    // Leaving pages go top first, as a user would see them go.
    QList<Slot> removed;
    // Walking down also keeps takeAt(i) from shifting slots that are still to be visited.
    for (qsizetype i = m_slots.size() - 1; i >= 0; --i) {
        if (kept.contains(m_slots[i].page.key))
            continue;
        removed.append(m_slots.takeAt(i));
        markChanged();
    }

    QList<Slot> next;
    next.reserve(pages.size());
    QList<RoutePage> added;
    for (const RoutePage &page : pages) {
        const auto existing = std::find_if(m_slots.begin(), m_slots.end(),
            [&](const Slot &slot) { return slot.page.key == page.key; });
        if (existing != m_slots.end()) {
            // The whole slot is carried over, so a page that stays keeps its popBlocked and its
            // completion; with a new completion its pusher would never be answered.
            next.append(*existing);
            continue;
        }
        next.append({page, std::make_shared<NavigationCompletion>(), false});
        added.append(page);
        markChanged();
    }
    m_slots = std::move(next);

    // A single page swapped for another is a replace; anything else reads as removes and
    // pushes.
    if (removed.size() == 1 && added.size() == 1 && m_slots.size() == 1) {
        for (NavigatorObserver *observer : std::as_const(m_observers))
            observer->didReplace(added.first(), removed.first().page);
    } else {
        for (const Slot &slot : std::as_const(removed)) {
            for (NavigatorObserver *observer : std::as_const(m_observers))
                observer->didRemove(slot.page, nullptr);
        }
        for (const RoutePage &page : std::as_const(added)) {
            for (NavigatorObserver *observer : std::as_const(m_observers))
                observer->didPush(page, nullptr);
        }
    }
    for (const Slot &slot : std::as_const(removed))
        slot.result->complete();
}

void PageStackNavigator::completeAll()
{
    // Emptied before the results complete, so whatever reacts to a completion finds none of these
    // pages on the stack. Observers are not told.
    const QList<Slot> leaving = std::exchange(m_slots, {});
    for (const Slot &slot : leaving)
        slot.result->complete();
}

void PageStackNavigator::markChanged()
{
    m_changed = true;
}

void PageStackNavigator::flushChange()
{
    // The flag is cleared before the signal, so a change made by a receiver is kept for the next
    // flush.
    if (!std::exchange(m_changed, false))
        return;
    Q_EMIT pagesChanged();
}

} // namespace orvia

#include "moc_page_stack_navigator.cpp"
