#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class QJSValue;
class QQuickItem;

namespace orvia {

class PageStackNavigator;
class UrlRouter;
struct RoutePage;

// A built screen's page may take some of its route's own arguments (what the route's builder
// made) as properties of the same names: its screen page's properties name them under this
// key (a list of texts), which the page itself is not given.
inline constexpr auto ScreenRouteArgumentsKey = "routeArguments";

// The route arguments a built screen's page is given as properties of the same names, from
// its screen page's properties: the typed route values any page may take and the names listed
// under ScreenRouteArgumentsKey. Any other argument reaches the page only through its route
// page (UrlRouter::navigatorOf and the page's key).
[[nodiscard]] QStringList routeArgumentsGivenTo(const QVariantMap &screenPageProperties);

// Keeps a QML StackView in step with one page stack: pushes, pops and replaces its items so
// they match the stack's pages, with each page's own transition. QML only lays the StackView
// out; which page shows, in which order and how it enters is decided here.
//
// The StackView may declare `property int enterMs` and `property int exitMs`: they are set
// to the next operation's durations before it runs, for its transitions to bind to.
class StackViewFollower : public QObject
{
    Q_OBJECT

public:
    // Starts following; nullptr when `stackView` is not a QML item. The follower is a child of
    // the StackView.
    static StackViewFollower *follow(QObject *stackView, PageStackNavigator *navigator,
        UrlRouter *router, const QUrl &pageFolder);

    // Page keys of the items the StackView shows, bottom first.
    [[nodiscard]] QList<int> shownKeys() const;

private Q_SLOTS:
    // Also run when a transition ends: StackView hides the page under a pushed one then.
    void keepUnderlaysPainted();

private:
    StackViewFollower(
        QQuickItem *stackView, PageStackNavigator *navigator, UrlRouter *router, QUrl pageFolder);

    struct Shown
    {
        int key = 0;
        bool opaque = true;
        int reverseMs = 0;
        QPointer<QQuickItem> item;
        bool eased = false;
    };

    void sync();
    QQuickItem *pushPage(const RoutePage &page, int operation);
    QQuickItem *replaceAllWith(const RoutePage &page, int operation);
    void popTo(QQuickItem *item, int operation);
    void clear();
    // `eased`: the fade eases out on the way in and in on the way out, else it is linear.
    void setDurations(int enterMs, int exitMs, bool eased = false);
    [[nodiscard]] QString componentFor(const RoutePage &page) const;
    // The file of a routed screen's own page: its built page, else the placeholder.
    [[nodiscard]] QString screenFileFor(const RoutePage &page) const;
    // What a routed screen's page is created with.
    [[nodiscard]] QVariantMap screenPropertiesFor(const RoutePage &page) const;
    [[nodiscard]] QJSValue propertiesFor(const RoutePage &page) const;
    [[nodiscard]] int operation(const char *name) const;
    QJSValue call(const char *method, const QList<QJSValue> &arguments);

    QPointer<QQuickItem> m_stackView;
    QPointer<PageStackNavigator> m_navigator;
    QPointer<UrlRouter> m_router;
    QUrl m_pageFolder;
    QList<Shown> m_shown;
};

} // namespace orvia
