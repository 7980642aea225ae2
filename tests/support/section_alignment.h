#pragma once

#include "child_items.h"
#include "text_layout_check.h"

#include <QQuickItem>
#include <QStringList>

#include <functional>

namespace orvia::test {

// Where a page's sections line up, as a user sees them in the scene: `title` where the painted
// words of its section titles ("sectionTitle") begin, the leftmost of them; for each body part
// measured, where the leftmost of its visible items begins and where its right end lies (a band
// that scrolls sideways ends where its view ends, anything else where its rightmost item does).
struct SectionEdges
{
    qreal pageLeft = 0;
    qreal pageRight = 0;
    qreal title = -1;
    qreal left = -1;
    qreal right = -1;
};

// The visible items under `root` (itself included) that `match` takes, in tree order.
inline QList<QQuickItem *> visibleItemsWhere(
    QQuickItem *root, const std::function<bool(const QQuickItem *)> &match)
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        if (match(item))
            found.append(item);
        for (QQuickItem *child : childItemsOf(item))
            walk(child);
    };
    walk(root);
    return found;
}

// The edges of the items named `part` (the chips, a card's cover) against the section titles of
// `page`, measured as SectionEdges says.
inline SectionEdges sectionEdgesOf(QQuickItem *page, const QString &part)
{
    SectionEdges edges;
    edges.pageLeft = page->mapToScene(QPointF(0, 0)).x();
    edges.pageRight = page->mapToScene(QPointF(page->width(), 0)).x();
    const auto named = [](const QString &name) {
        return [name](const QQuickItem *item) { return item->objectName() == name; };
    };
    for (QQuickItem *title : visibleItemsWhere(page, named(QStringLiteral("sectionTitle")))) {
        const qreal left = title->mapRectToScene(paintedWordsRect(title)).left();
        edges.title = edges.title < 0 ? left : std::min(edges.title, left);
    }
    for (QQuickItem *item : visibleItemsWhere(page, named(part))) {
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QQuickItem *band = item->parentItem();
        while (band
            && !(band->inherits("QQuickFlickable")
                && band->property("contentWidth").toReal() > band->width() + 0.5))
            band = band->parentItem();
        const qreal right = band ? band->mapToScene(QPointF(band->width(), 0)).x() : box.right();
        edges.left = edges.left < 0 ? box.left() : std::min(edges.left, box.left());
        edges.right = std::max(edges.right, right);
    }
    return edges;
}

// What is out of line in `edges`: the part beginning elsewhere than the titles, or running
// closer to the page's right edge than the titles are to its left edge (a part that scrolls
// sideways may end there); "" when it lines up.
inline QString sectionEdgesFault(const SectionEdges &edges)
{
    constexpr qreal Pixel = 0.5;
    if (edges.title < 0 || edges.left < 0)
        return QStringLiteral("nothing to measure (title at %1, part at %2)")
            .arg(edges.title)
            .arg(edges.left);
    const qreal inset = edges.title - edges.pageLeft;
    if (qAbs(edges.left - edges.title) > Pixel)
        return QStringLiteral("begins at %1, %2 from the page's edge; the titles at %3")
            .arg(edges.left)
            .arg(edges.left - edges.pageLeft)
            .arg(inset);
    if (edges.right > edges.pageRight - inset + Pixel)
        return QStringLiteral("ends at %1, %2 from the page's right edge (at least %3)")
            .arg(edges.right)
            .arg(edges.pageRight - edges.right)
            .arg(inset);
    return {};
}

} // namespace orvia::test
