#pragma once

#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/route_table.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orvia {

class NavigatorObserver;
class RouterBackSupport;
class ShellBranchNavObserver;
class ShellBranchNavTick;

// The router: locations, the root page stack and one page stack per shell branch. QML
// StackViews follow the stacks (followNavigator); screens navigate through the calls below.
//
// The model, which the shell and the overlays rely on:
// - The root stack holds the shell (at most once) and the pages outside the shell above it.
//   The current location is its top page, or, when the shell is on top, the top page of the
//   shown branch.
// - go() replaces: a location in branch b makes the root stack the shell alone and branch b's
//   stack that one page; a location outside the shell makes the root stack that page alone.
//   Other branches keep their stacks.
// - push() adds: a page outside the shell goes on the root stack; a page of branch b shows
//   branch b and goes on its stack (a branch never shown before first gets its root page).
//   A branch page pushed while pages lie above the shell goes under them. A page pushed from
//   another branch remembers it: the back step (back(), goBack()) that takes that page away
//   shows that branch again, so back returns to where the user came from (the hub's menu
//   editor). pop() stays on the page's own branch. A page that other branches open too
//   (RouteDefinition::onShownBranch: the cloud view-all list, the search) instead goes on
//   the shown branch's stack, and that branch stays shown.
// - goBranch() shows a branch as it was left, taking every page above the shell away.
// - A location that no route matches shows the router's not-found page on the root stack.
class UrlRouter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once by the app")

    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(QString path READ path NOTIFY changed)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY changed)
    Q_PROPERTY(bool shellShown READ isShellShown NOTIFY changed)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(QVariantMap currentPage READ currentPageForQml NOTIFY changed)
    Q_PROPERTY(orvia::PageStackNavigator *rootNavigator READ rootNavigator CONSTANT)
    Q_PROPERTY(QList<QObject *> branchNavigators READ branchNavigatorsForQml CONSTANT)

public:
    // Routes the initial location at once. `observers` watch the root page stack; each branch
    // stack gets a ShellBranchNavObserver. The router does not own the observers.
    UrlRouter(RouteTable table, const QString &initialLocation,
        QList<NavigatorObserver *> observers, QObject *parent = nullptr);
    ~UrlRouter() override;

    [[nodiscard]] const RouteTable &routeTable() const { return m_table; }

    [[nodiscard]] QString location() const;
    // The current location's path, without its query.
    [[nodiscard]] QString path() const;
    [[nodiscard]] const RoutePage &currentPage() const;
    // The branch the shell shows (or showed last, while the shell is off the root stack).
    [[nodiscard]] int currentBranch() const { return m_currentBranch; }
    [[nodiscard]] bool isShellShown() const;
    [[nodiscard]] bool canPop() const;

    [[nodiscard]] PageStackNavigator *rootNavigator() const { return m_root; }
    // Moves once for every change of any branch's page stack.
    [[nodiscard]] const ShellBranchNavTick &branchNavTick() const { return *m_branchNavTick; }
    // Branch `index`'s page stack; nullptr outside 0..16.
    [[nodiscard]] PageStackNavigator *branchNavigator(int index) const;
    // The page stack that holds page `pageKey`; nullptr when none does.
    [[nodiscard]] PageStackNavigator *navigatorOf(int pageKey) const;

    // Navigates to `location`, replacing the current stack as described above.
    Q_INVOKABLE virtual void go(const QString &location, const QVariant &extra = {});
    // Pushes `location` with `extra`; completes with the value the page is popped with.
    virtual QCoro::Task<QVariant> push(QString location, QVariant extra = {});
    // push() for QML: `router.pushLocation("/setting/inout").then(result => …)`.
    QCoro::QmlTask pushLocation(const QString &location, const QVariant &extra = {});
    // Pops the top page with `result`; nothing when only one page is left.
    Q_INVOKABLE void pop(const QVariant &result = {});
    // Shows branch `index` with its stack as it was left, or at its root location (through go)
    // when `initialLocation` is set or the branch was never shown. Ignores indexes outside 0..16.
    void goBranch(int index, bool initialLocation = false);

    // The shell's back step, for the header arrow and Ctrl+Left: pops the shown branch's stack
    // politely when it can pop; on the branches whose root shows web pages lets the page go
    // back; else, on any branch but home, returns to home once the leave guard agrees. On
    // home's root it does nothing.
    Q_INVOKABLE void back();
    QCoro::Task<> goBack();
    // Whether back() has something to do: the header arrow's state.
    [[nodiscard]] bool canGoBack() const;

    // What back() asks other parts of the app; null (the default): no web page to go back in,
    // leaving is always allowed, and home is shown with goBranch(0). The router does not own
    // the support: set null before the support goes.
    void setBackSupport(RouterBackSupport *support) { m_backSupport = support; }

    // While blocked, page `pageKey` refuses polite pops (a page that guards its leaving).
    void setPopBlocked(int pageKey, bool blocked);

    // A built screen's page: its QML file (beside the router's own pages) and what the page is
    // created with besides its route, the app-wide objects it declares as required properties.
    struct ScreenPage
    {
        QString file;
        QVariantMap properties;
    };
    // The screen-page name of the shell's own page (the desktop frame around the branch stacks);
    // without one the shell page is the bare branch stacks.
    static constexpr auto ShellScreenName = "MainShell";
    // The page of each built screen, by the screen name its route gives. A screen without one
    // shows as a placeholder page named after it.
    void setScreenPages(QHash<QString, ScreenPage> pages) { m_screenPages = std::move(pages); }
    [[nodiscard]] ScreenPage screenPage(const QString &screen) const
    {
        return m_screenPages.value(screen);
    }

    // Makes the QML StackView `stackView` follow page stack `navigatorIndex` (-1: root). Pages
    // are created from the QML files in `pageFolder` (PlaceholderPage.qml, EmptyBoxPage.qml,
    // NotFoundPage.qml, BranchStacks.qml for the shell) or from a plain page's own component.
    // The follower is a child of `stackView` and goes with it.
    Q_INVOKABLE QObject *followNavigator(
        QObject *stackView, int navigatorIndex, const QUrl &pageFolder);

    // The page `location` with `extra` would show, built as go() and push() build it but put
    // on no stack: a new key, the matched route's screen, or the not-found page. For pushing
    // straight onto a chosen branch's stack.
    [[nodiscard]] RoutePage buildPage(const QString &location, const QVariant &extra) const;

    // Groups changes: signals wait until the outermost batch ends, so listeners never see a
    // half-made navigation (the shell gone but the branch not yet set).
    class Batch
    {
    public:
        explicit Batch(UrlRouter *router);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        UrlRouter *m_router;
    };

Q_SIGNALS:
    // Any property above changed: the location, the shown branch, whether it can pop.
    void changed();

protected:
    std::shared_ptr<NavigationCompletion> pushNow(const QString &location, const QVariant &extra);

private:
    RoutePage shellPageOrNew() const;
    void setCurrentBranch(int index);
    // After the back step took `popped` off a branch stack: the branch it was pushed from, if
    // it names one.
    void returnFrom(int popped);
    void flush();
    [[nodiscard]] QVariantMap currentPageForQml() const;
    [[nodiscard]] QList<QObject *> branchNavigatorsForQml() const;

    Q_DISABLE_COPY_MOVE(UrlRouter)

    RouteTable m_table;
    PageStackNavigator *m_root = nullptr;
    ShellBranchNavTick *m_branchNavTick = nullptr;
    QList<PageStackNavigator *> m_branches;
    std::vector<std::unique_ptr<ShellBranchNavObserver>> m_branchObservers;
    int m_currentBranch = 0;
    int m_batchDepth = 0;
    RouterBackSupport *m_backSupport = nullptr;
    QHash<QString, ScreenPage> m_screenPages;
    // Page key → the branch that was shown when the page was pushed onto another branch.
    QHash<int, int> m_returnBranches;

    struct Published
    {
        int pageKey = 0;
        int branch = 0;
        bool shellShown = false;
        bool canPop = false;
        bool canGoBack = false;
        friend bool operator==(const Published &, const Published &) = default;
    };
    Published m_published;
};

} // namespace orvia
