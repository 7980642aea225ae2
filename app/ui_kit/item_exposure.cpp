/*
 * Keeps one exposed flag up to date by listening to everything the answer depends on. A new item,
 * parent or window, or a change of watching, goes through rewire(), which drops the old
 * connections and makes new ones. Changes of geometry, opacity, clipping or visibility go straight
 * to update(), which asks isSeen() again and signals only when the answer differs.
 */
#include "ui_kit/item_exposure.h"

#include <QQuickWindow>
#include <QRectF>

namespace orvia {

ItemExposure::ItemExposure(QObject *parent) : QObject(parent)
{ }

ItemExposure::~ItemExposure()
{
    unwire();
}

void ItemExposure::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
    rewire();
}

void ItemExposure::setWatching(bool watching)
{
    if (m_watching == watching)
        return;
    m_watching = watching;
    Q_EMIT watchingChanged();
    rewire();
}

// Starts from the item's rectangle in scene coordinates and cuts it down by each clipping ancestor
// and then the window; what is left must have an area. A row at y 500 to 540 in a list at y 0 to
// 400 leaves nothing, so it is not seen, and neither is an item of zero width.
bool ItemExposure::isSeen(const QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    const QQuickWindow *window = item->window();
    if (!window || !window->isVisible() || window->visibility() == QWindow::Minimized
        || window->visibility() == QWindow::Hidden)
        return false;
    QRectF seen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem *above = item; above; above = above->parentItem()) {
        // isVisible() already reflects the ancestors, but opacity() is the item's own value, so it
        // is tested at each level.
        if (above->opacity() <= 0)
            return false;
        // The item's own clip cuts its children, not itself, so the item is skipped here.
        if (above != item && (above->clip() || above->inherits("QQuickFlickable")))
            seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
    }
    seen &= QRectF(0, 0, window->width(), window->height());
    return !seen.isEmpty();
}

void ItemExposure::unwire()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void ItemExposure::rewire()
{
    unwire();
    if (m_watching && m_item) {
        const auto follow = [this](QQuickItem *item) {
            m_connections << connect(item, &QQuickItem::visibleChanged, this, &ItemExposure::update)
                          << connect(item, &QQuickItem::opacityChanged, this, &ItemExposure::update)
                          << connect(item, &QQuickItem::xChanged, this, &ItemExposure::update)
                          << connect(item, &QQuickItem::yChanged, this, &ItemExposure::update)
                          << connect(item, &QQuickItem::widthChanged, this, &ItemExposure::update)
                          << connect(item, &QQuickItem::heightChanged, this, &ItemExposure::update)
                          << connect(item, &QQuickItem::clipChanged, this, &ItemExposure::update)
                          << connect(item, &QQuickItem::parentChanged, this, &ItemExposure::rewire);
        };
        // A Flickable scrolls by moving its content item, which is an ancestor of the rows, so
        // following x and y up the chain also catches scrolling.
        for (QQuickItem *above = m_item; above; above = above->parentItem())
            follow(above);
        m_connections << connect(m_item, &QQuickItem::windowChanged, this, &ItemExposure::rewire);
        if (QQuickWindow *window = m_item->window()) {
            m_connections << connect(
                window, &QWindow::visibilityChanged, this, &ItemExposure::update)
                          << connect(window, &QWindow::visibleChanged, this, &ItemExposure::update)
                          << connect(window, &QWindow::widthChanged, this, &ItemExposure::update)
                          << connect(window, &QWindow::heightChanged, this, &ItemExposure::update);
        }
    }
    // Also runs when nothing is followed, so that exposed falls to false once watching ends.
    update();
}

void ItemExposure::update()
{
    const bool exposed = m_watching && isSeen(m_item);
    if (exposed == m_exposed)
        return;
    m_exposed = exposed;
    Q_EMIT exposedChanged();
}

} // namespace orvia

#include "moc_item_exposure.cpp"
