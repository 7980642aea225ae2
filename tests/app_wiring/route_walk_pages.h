#pragma once

#include "orvia_one/router/route_definition.h"
#include "orvia_one/router/route_table.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"

#include <QQuickItem>
#include <QStringList>

// What the walks over the route table look at: the routes a user reaches in the run, the page
// the router shows, and what a page shows.
namespace orvia::test::route_walk {

using namespace Qt::Literals::StringLiterals;

// Whether `item` and every item above it draw: visible, not transparent, of some size.
inline bool draws(const QQuickItem *item)
{
    return item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

// What a page shows a user: the texts it draws (a text item's own words) and whether it draws a
// picture.
struct PageContent
{
    QStringList texts;
    bool picture = false;
};

inline PageContent contentOf(QQuickItem *page)
{
    PageContent content;
    QList<QQuickItem *> pending{page};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (!draws(item))
            continue;
        if (item->inherits("QQuickText") || item->inherits("QQuickTextInput")
            || item->inherits("QQuickTextEdit")) {
            const QString text = item->property("text").toString().trimmed();
            if (!text.isEmpty())
                content.texts.append(text);
        } else if (item->inherits("QQuickImage")
            && item->property("status").toInt() == 1 /* Image.Ready */) {
            content.picture = true;
        }
        pending.append(item->childItems());
    }
    return content;
}

// The page the router shows now, once its stack stands still; null when none does.
inline QQuickItem *shownPageOf(ShownApp &shown)
{
    const RoutePage &current = shown.router().currentPage();
    QQuickItem *page = nullptr;
    const bool found = shown.rig.settleUntil([&] {
        shown.rig.clock.advance(50);
        QmlScreenFixture::settle();
        page = shown.screen->findWhere([&](QQuickItem *item) {
            return item->property("pageKey").toInt() == current.key
                && item->property("screen").toString() == current.screen.screen
                && item->isVisible();
        });
        QQuickItem *stack = page ? page->parentItem() : nullptr;
        while (stack && !stack->inherits("QQuickStackView"))
            stack = stack->parentItem();
        return page && (!stack || !stack->property("busy").toBool());
    });
    return found ? page : nullptr;
}

// The routes a user reaches in this run: the service-hub copies open the same screens as the
// routes they copy, and the web pages run in the web engine's own run.
inline bool walked(const RouteDefinition &route)
{
    static const QStringList webScreens{u"RerovoveScreen"_s, u"ZiruzIruzWebScreen"_s};
    // The error page is the health gate's, shown with the error it reports; on a healthy
    // streamer it closes itself.
    if (route.kind == PageKind::Shell || route.kind == PageKind::DeviceError
        || route.path.startsWith(u"/services/"_s))
        return false;
    const ScreenBuild build = route.build ? route.build(parseLocation(route.path)) : ScreenBuild{};
    return !build.isEmptyBox() && !webScreens.contains(build.screen);
}

} // namespace orvia::test::route_walk
