#pragma once

#include "orvia_one/router/route_page.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orvia {

class NavigationCompletion;
class NavigatorObserver;
class UrlRouter;

// One page stack: the root stack (the shell and the pages above it) or one shell branch's
// stack. The router owns them; screens reach a branch's stack by its index.
//
// A pushed page's result completes with the value it is popped with, or with no value when it
// leaves the stack any other way (a go, a branch reset, the router going away).
class PageStackNavigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the router")

    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(int depth READ depth NOTIFY pagesChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY pagesChanged)
    Q_PROPERTY(QVariantList pages READ pagesForQml NOTIFY pagesChanged)

public:
    // `index` is the branch index, -1 for the root stack.
    PageStackNavigator(int index, UrlRouter *router);
    ~PageStackNavigator() override;

    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] bool isRoot() const { return m_index < 0; }
    [[nodiscard]] int depth() const { return int(m_slots.size()); }
    // A branch stack is built once it holds a page; before that the branch was never shown.
    [[nodiscard]] bool isBuilt() const { return !m_slots.isEmpty(); }
    [[nodiscard]] bool canPop() const { return m_slots.size() > 1; }
    [[nodiscard]] QList<RoutePage> pages() const;
    [[nodiscard]] QVariantList pagesForQml() const;
    // The top page; nullptr when the stack is empty.
    [[nodiscard]] const RoutePage *top() const;
    [[nodiscard]] bool contains(int pageKey) const;
    [[nodiscard]] const RoutePage *page(int pageKey) const;

    // Pushes `page` (a key of 0 gets a new one) and completes with its result.
    QCoro::Task<QVariant> push(RoutePage page);
    // Pops the top page with `result`. Does nothing and answers false when only one page is
    // left: the first page of a stack never pops.
    Q_INVOKABLE bool pop(const QVariant &result = {});
    // The polite pop: like pop(), but the top page may refuse (setPopBlocked). Answers whether
    // a page was popped.
    Q_INVOKABLE bool maybePop(const QVariant &result = {});
    // Pops every page above the first.
    void popToFirst();

    // While blocked, a polite pop leaves the page where it is; pop() still pops it.
    void setPopBlocked(int pageKey, bool blocked);

    void addObserver(NavigatorObserver *observer);

Q_SIGNALS:
    void pagesChanged();
    // A polite pop found page `pageKey` on top and blocked: the page may leave its own way.
    void popRefused(int pageKey);

private:
    friend class UrlRouter;

    struct Slot
    {
        RoutePage page;
        std::shared_ptr<NavigationCompletion> result;
        bool popBlocked = false;
    };

    std::shared_ptr<NavigationCompletion> pushPage(RoutePage page);
    // Makes `pages` the whole stack. Pages already on it (same key) stay with their results;
    // the others leave without a value.
    void replaceAll(const QList<RoutePage> &pages);
    void completeAll();
    void markChanged();
    void flushChange();

    Q_DISABLE_COPY_MOVE(PageStackNavigator)

    int m_index;
    UrlRouter *m_router;
    QList<Slot> m_slots;
    QList<NavigatorObserver *> m_observers;
    bool m_changed = false;
};

} // namespace orvia
