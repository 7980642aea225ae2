#include "orvia_one/router/stack_view_follower.h"

#include "orvia_one/router/route_builders.h"

#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/url_router.h"

#include "core/logging.h"

#include <QJSEngine>
#include <QJSValue>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QStringList routeArgumentsGivenTo(const QVariantMap &screenPageProperties)
{
    // "extra": the route extra of the VuruzIrido list pages; "args": the in/out option pages'
    // records; and whatever route arguments the page lists as its own.
    QStringList given{QString::fromLatin1(route_builders::ContentAllRouteArgument),
        QStringLiteral("extra"), QStringLiteral("args")};
    given
        += screenPageProperties.value(QString::fromLatin1(ScreenRouteArgumentsKey)).toStringList();
    return given;
}

StackViewFollower *StackViewFollower::follow(
    QObject *stackView, PageStackNavigator *navigator, UrlRouter *router, const QUrl &pageFolder)
{
    auto *item = qobject_cast<QQuickItem *>(stackView);
    if (!item || !navigator || !qjsEngine(item)) {
        Logging::w(u"[router] cannot follow a page stack without a QML StackView"_s);
        return nullptr;
    }
    auto *follower = new StackViewFollower(item, navigator, router, pageFolder);
    // QML receives it from a call; it stays the StackView's child all the same.
    QQmlEngine::setObjectOwnership(follower, QQmlEngine::CppOwnership);
    follower->sync();
    return follower;
}

StackViewFollower::StackViewFollower(
    QQuickItem *stackView, PageStackNavigator *navigator, UrlRouter *router, QUrl pageFolder)
    : QObject(stackView)
    , m_stackView(stackView)
    , m_navigator(navigator)
    , m_router(router)
    , m_pageFolder(std::move(pageFolder))
{
    connect(navigator, &PageStackNavigator::pagesChanged, this, &StackViewFollower::sync);
    // A page that lets the one below show (the remote control) fades in; at the end of the
    // fade StackView hides the page below, which must stay painted.
    QQmlProperty(stackView, u"busy"_s).connectNotifySignal(this, SLOT(keepUnderlaysPainted()));
}

QList<int> StackViewFollower::shownKeys() const
{
    QList<int> keys;
    for (const Shown &shown : m_shown)
        keys.append(shown.key);
    return keys;
}

void StackViewFollower::sync()
{
    if (!m_stackView || !m_navigator)
        return;
    const QList<RoutePage> pages = m_navigator->pages();

    qsizetype common = 0;
    while (common < m_shown.size() && common < pages.size()
        && m_shown[common].key == pages[common].key && m_shown[common].item) {
        ++common;
    }
    if (common == m_shown.size() && common == pages.size())
        return;

    const int immediate = operation("Immediate");
    if (common < m_shown.size()) {
        if (common == pages.size() && common > 0) {
            // Only pops: the leaving top page plays its reverse transition.
            const int reverseMs = m_shown.last().reverseMs;
            setDurations(0, reverseMs, m_shown.last().eased);
            popTo(m_shown[common - 1].item, reverseMs > 0 ? operation("PopTransition") : immediate);
            m_shown.resize(common);
            keepUnderlaysPainted();
            return;
        }
        if (common == 0 && !pages.isEmpty()) {
            // Nothing in common: the first new page replaces the whole stack.
            const RoutePage &first = pages.first();
            setDurations(
                first.transition.forwardMs, first.transition.forwardMs, first.transition.eased);
            const bool animate = pages.size() == 1 && first.transition.forwardMs > 0;
            QQuickItem *item
                = replaceAllWith(first, animate ? operation("ReplaceTransition") : immediate);
            m_shown = {{first.key, first.transition.opaque, first.transition.reverseMs, item,
                first.transition.eased}};
            common = 1;
        } else if (common == 0) {
            clear();
            m_shown.clear();
        } else {
            popTo(m_shown[common - 1].item, immediate);
            m_shown.resize(common);
        }
    }

    for (qsizetype i = common; i < pages.size(); ++i) {
        const RoutePage &page = pages[i];
        const bool last = i == pages.size() - 1;
        const bool animate = last && !m_shown.isEmpty() && page.transition.forwardMs > 0;
        setDurations(page.transition.forwardMs, page.transition.forwardMs, page.transition.eased);
        QQuickItem *item = pushPage(page, animate ? operation("PushTransition") : immediate);
        m_shown.append({page.key, page.transition.opaque, page.transition.reverseMs, item,
            page.transition.eased});
    }
    keepUnderlaysPainted();
}

QQuickItem *StackViewFollower::pushPage(const RoutePage &page, int operation)
{
    const QJSValue result
        = call("push", {QJSValue(componentFor(page)), propertiesFor(page), QJSValue(operation)});
    return qobject_cast<QQuickItem *>(result.toQObject());
}

QQuickItem *StackViewFollower::replaceAllWith(const RoutePage &page, int operation)
{
    const QJSValue result = call("replace",
        {QJSValue(QJSValue::NullValue), QJSValue(componentFor(page)), propertiesFor(page),
            QJSValue(operation)});
    return qobject_cast<QQuickItem *>(result.toQObject());
}

void StackViewFollower::popTo(QQuickItem *item, int operation)
{
    QJSEngine *engine = qjsEngine(m_stackView);
    call("pop", {engine->toScriptValue(static_cast<QObject *>(item)), QJSValue(operation)});
}

void StackViewFollower::clear()
{
    call("clear", {QJSValue(operation("Immediate"))});
}

// A page that is not opaque (the device error page) lets the page below show through, so
// every item under a run of such pages stays visible and every other item under the top is
// hidden. The item just below the top is StackView's own while a push plays; it is only ever
// made visible here.
//
// A page that declares `property bool covered` learns whether another page lies over it, so
// that what it animates can stop while it is painted but not seen.
void StackViewFollower::keepUnderlaysPainted()
{
    bool seeThrough = !m_shown.isEmpty() && !m_shown.last().opaque;
    for (qsizetype i = m_shown.size() - 2; i >= 0; --i) {
        const Shown &shown = m_shown[i];
        if (shown.item && (seeThrough || i < m_shown.size() - 2))
            shown.item->setVisible(seeThrough);
        seeThrough = seeThrough && !shown.opaque;
    }
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        QQuickItem *item = m_shown[i].item;
        if (item && item->metaObject()->indexOfProperty("covered") >= 0)
            item->setProperty("covered", i < m_shown.size() - 1);
    }
}

void StackViewFollower::setDurations(int enterMs, int exitMs, bool eased)
{
    m_stackView->setProperty("enterMs", enterMs);
    m_stackView->setProperty("exitMs", exitMs);
    m_stackView->setProperty("eased", eased);
}

QString StackViewFollower::componentFor(const RoutePage &page) const
{
    if (!page.component.isEmpty() && page.kind != PageKind::ShellContent)
        return page.component.toString();
    QString file;
    if (page.kind == PageKind::Shell) {
        // The app's desktop frame when it has one, else the bare branch stacks.
        file = m_router ? m_router->screenPage(QString::fromLatin1(UrlRouter::ShellScreenName)).file
                        : QString();
        if (file.isEmpty())
            file = u"BranchStacks.qml"_s;
    } else if (page.kind == PageKind::NotFound)
        file = u"NotFoundPage.qml"_s;
    else if (page.isEmptyBox())
        file = u"EmptyBoxPage.qml"_s;
    // The remote control floats over the page it was opened from, in a frame of the router's
    // that holds the screen and takes it away again.
    else if (page.kind == PageKind::RemoteControlOverlay)
        file = u"RemoteControlOverlayPage.qml"_s;
    // The account pages and the service sign-in pages lie in the shell's content area, in a
    // frame of the router's with its own back arrow.
    else if (page.kind == PageKind::ShellContent)
        file = u"ShellContentPage.qml"_s;
    else
        return screenFileFor(page);
    return m_pageFolder.resolved(QUrl(file)).toString();
}

QString StackViewFollower::screenFileFor(const RoutePage &page) const
{
    QString file = m_router ? m_router->screenPage(page.screen.screen).file : QString();
    if (file.isEmpty())
        file = u"PlaceholderPage.qml"_s;
    return m_pageFolder.resolved(QUrl(file)).toString();
}

QVariantMap StackViewFollower::screenPropertiesFor(const RoutePage &page) const
{
    QVariantMap properties;
    if (m_router)
        properties = m_router->screenPage(page.screen.screen).properties;
    properties.insert({{u"screen"_s, page.screen.screen}, {u"route"_s, page.route},
        {u"location"_s, page.state.location}, {u"parametersText"_s, page.parametersText()},
        {u"pageKey"_s, page.key}});
    // A typed route value goes to its page whole, as a required property. A screen not built
    // yet stands in as the placeholder page, which shows the route's text and takes no value.
    const bool builtScreen = m_router && !m_router->screenPage(page.screen.screen).file.isEmpty();
    const QStringList passed = routeArgumentsGivenTo(properties);
    properties.remove(QString::fromLatin1(ScreenRouteArgumentsKey));
    for (const QString &typed : passed) {
        if (const auto found = page.screen.arguments.constFind(typed);
            builtScreen && found != page.screen.arguments.cend())
            properties.insert(typed, *found);
    }
    return properties;
}

QJSValue StackViewFollower::propertiesFor(const RoutePage &page) const
{
    QJSEngine *engine = qjsEngine(m_stackView);
    QVariantMap properties;
    // A plain page's component is someone else's: it gets exactly the properties it was
    // pushed with. The router's own pages also learn their page key.
    if (page.kind == PageKind::Plain)
        return engine->toScriptValue(page.screen.arguments);
    if (page.kind == PageKind::Shell) {
        if (m_router)
            properties
                = m_router->screenPage(QString::fromLatin1(UrlRouter::ShellScreenName)).properties;
        properties.insert({{u"router"_s, QVariant::fromValue<QObject *>(m_router.data())},
            {u"pageFolder"_s, m_pageFolder}});
    } else if (page.kind == PageKind::NotFound) {
        properties = {{u"router"_s, QVariant::fromValue<QObject *>(m_router.data())},
            {u"location"_s, page.state.location}};
    } else if (page.kind == PageKind::RemoteControlOverlay || page.kind == PageKind::ShellContent) {
        // A framed page pushed with its own component gets exactly the properties it was
        // pushed with, as a plain page does.
        const bool own = !page.component.isEmpty();
        properties = {{u"router"_s, QVariant::fromValue<QObject *>(m_router.data())},
            {u"screen"_s, page.screen.screen},
            {u"screenSource"_s, own ? page.component.toString() : screenFileFor(page)},
            {u"screenProperties"_s, own ? page.screen.arguments : screenPropertiesFor(page)}};
    } else if (!page.isEmptyBox()) {
        properties = screenPropertiesFor(page);
    }
    properties.insert(u"pageKey"_s, page.key);
    return engine->toScriptValue(properties);
}

int StackViewFollower::operation(const char *name) const
{
    const QMetaObject *meta = m_stackView->metaObject();
    const int index = meta->indexOfEnumerator("Operation");
    if (index < 0)
        return 0;
    return meta->enumerator(index).keyToValue(name);
}

QJSValue StackViewFollower::call(const char *method, const QList<QJSValue> &arguments)
{
    QJSEngine *engine = qjsEngine(m_stackView);
    QJSValue view = engine->toScriptValue(static_cast<QObject *>(m_stackView.data()));
    const QJSValue result
        = view.property(QString::fromLatin1(method)).callWithInstance(view, arguments);
    if (result.isError())
        Logging::w(u"[router] StackView.%1 failed: %2"_s.arg(
            QString::fromLatin1(method), result.toString()));
    return result;
}

} // namespace orvia

#include "moc_stack_view_follower.cpp"
