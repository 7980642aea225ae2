#pragma once

#include "orvia_one/router/route_definition.h"
#include "orvia_one/router/route_table.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "text_layout_check.h"
#include "ui_kit/control_theme.h"

#include <QColor>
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
        // The bar's title is there before anything loads: it is no content of the page.
        if (!draws(item) || item->objectName() == u"appBarTitle"_s)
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

// Where the title of a page's app bar begins and where the page's content under the bar
// begins, in the window: the leftmost painted words of the title's texts (not the item that
// holds them), and the leftmost painted words, picture or box (narrower than the page) below the
// bar. `title` is negative on a page without a
// bar, `content` on a page that shows nothing under it; `leading` whether the bar shows its back
// button.
struct TitleEdges
{
    qreal page = 0;
    qreal title = -1;
    qreal content = -1;
    bool leading = false;
};

// Whether `item` is a rectangle that paints: a fill or an outline a user sees (a chip, a row's
// box).
inline bool boxDraws(const QQuickItem *item)
{
    if (!item->inherits("QQuickRectangle"))
        return false;
    const QObject *border = item->property("border").value<QObject *>();
    return item->property("color").value<QColor>().alpha() > 0
        || (border && border->property("width").toReal() > 0
            && border->property("color").value<QColor>().alpha() > 0);
}

inline TitleEdges titleEdgesOf(QQuickItem *page)
{
    TitleEdges edges;
    edges.page = page->mapToScene(QPointF(0, 0)).x();
    QQuickItem *title = nullptr;
    QList<QQuickItem *> pending{page};
    while (!pending.isEmpty() && !title) {
        QQuickItem *item = pending.takeFirst();
        if (!draws(item))
            continue;
        if (item->objectName() == u"appBarTitle"_s)
            title = item;
        pending.append(item->childItems());
    }
    const QQuickItem *bar = title ? title->parentItem() : nullptr;
    while (bar && !bar->property("hasLeading").isValid())
        bar = bar->parentItem();
    if (!bar)
        return edges;
    edges.leading = bar->property("hasLeading").toBool();
    edges.title = title->mapToScene(QPointF(0, 0)).x();
    const qreal barBottom = bar->mapToScene(QPointF(0, bar->height())).y();
    const auto within = [](const QQuickItem *item, const QQuickItem *above) {
        for (; item; item = item->parentItem()) {
            if (item == above)
                return true;
        }
        return false;
    };
    bool titleText = false;
    pending = {page};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (!draws(item))
            continue;
        pending.append(item->childItems());
        qreal left = 0;
        // The title is its texts, each by its painted words inside its padding: the item around
        // them may begin further left than a user sees the title or a row begin.
        const bool text = item->inherits("QQuickText");
        if (!text && within(item, title))
            continue;
        if (text && !item->property("text").toString().trimmed().isEmpty())
            left = item->mapRectToScene(paintedWordsRect(item)).left();
        else if ((item->inherits("QQuickImage") && item->property("status").toInt() == 1)
            || (boxDraws(item) && item->width() < page->width() - 1))
            left = item->mapToScene(QPointF(0, 0)).x();
        else
            continue;
        if (within(item, title)) {
            edges.title = titleText ? std::min(edges.title, left) : left;
            titleText = true;
        } else if (!within(item, bar) && item->mapToScene(QPointF(0, 0)).y() >= barBottom - 1) {
            edges.content = edges.content < 0 ? left : std::min(edges.content, left);
        }
    }
    return edges;
}

// Whether the title of a bar without a back button begins where the page's rows do. The shell's
// content area already keeps the window's side gap and the rows their own side inset, which the
// title's spacing matches: a bar adds no gap of its own, so its title begins within that spacing
// of the page's edge, or else (a page whose rows keep a wider inset) where its content begins.
inline bool titleBeginsWithTheRows(const TitleEdges &edges)
{
    constexpr qreal Pixel = 1;
    return edges.title < 0 || edges.leading
        || edges.title - edges.page <= ControlTheme::appBarTitleSpacing() + Pixel
        || (edges.content >= 0 && qAbs(edges.title - edges.content) <= Pixel);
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
