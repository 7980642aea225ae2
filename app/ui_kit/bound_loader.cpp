/*
 * Makes an item from a component in the component's own creation context and keeps the two sizes
 * in step. Changes to the component or to `active` go through reload(), which drops the old item
 * and makes a new one if both allow it. fitItem() passes explicit sizes down to the item,
 * followItem() passes the item's size up as the implicit size.
 */
#include "ui_kit/bound_loader.h"

#include <QQmlContext>
#include <QQmlInfo>

namespace orvia {

BoundLoader::BoundLoader(QQuickItem *parent) : QQuickItem(parent)
{
    // As Loader: the item's focus is kept within.
    setFlag(ItemIsFocusScope);
}

BoundLoader::~BoundLoader() = default;

void BoundLoader::setSourceComponent(QQmlComponent *component)
{
    if (m_component == component)
        return;
    m_component = component;
    Q_EMIT sourceComponentChanged();
    reload();
}

void BoundLoader::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    reload();
}

void BoundLoader::componentComplete()
{
    QQuickItem::componentComplete();
    reload();
}

void BoundLoader::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        fitItem();
}

void BoundLoader::reload()
{
    // Properties are set one by one while QML builds the loader; waiting for componentComplete()
    // makes the item once, with all of them in place.
    if (!isComponentComplete())
        return;
    drop();
    if (m_active && m_component)
        make();
}

void BoundLoader::make()
{
    QQmlContext *context = m_component->creationContext();
    if (!context || !context->isValid()) {
        // The file that declared the component is going away.
        return;
    }
    if (!m_component->isReady()) {
        qmlWarning(this) << "the component is not ready: " << m_component->errorString();
        return;
    }
    QObject *object = m_component->beginCreate(context);
    if (!object) {
        qmlWarning(this) << m_component->errorString();
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qmlWarning(this) << "the component must make an Item";
        // A creation that was begun is completed even for an object about to be deleted.
        m_component->completeCreate();
        delete object;
        return;
    }
    // Keeps the JavaScript garbage collector from deleting the item; drop() decides when it goes.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(this);
    item->setParentItem(this);
    m_item = item;
    // Sized before completion, so the item's Component.onCompleted already sees its explicit size.
    fitItem();
    m_component->completeCreate();
    if (m_item != item)
        return; // The item's completion dropped it again.
    for (auto change : {&QQuickItem::widthChanged, &QQuickItem::heightChanged,
             &QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged})
        connect(item, change, this, &BoundLoader::followItem);
    followItem();
    Q_EMIT itemChanged();
    Q_EMIT loaded();
}

void BoundLoader::drop()
{
    if (!m_item)
        return;
    QQuickItem *item = m_item;
    // Cleared before the item is touched, so code run by the changes below finds no current item.
    m_item = nullptr;
    disconnect(item, nullptr, this, nullptr);
    // Out of the scene now; deleted once the event that dropped it (perhaps its own) is done.
    item->setParentItem(nullptr);
    item->setVisible(false);
    item->deleteLater();
    Q_EMIT itemChanged();
}

void BoundLoader::fitItem()
{
    if (!m_item)
        return;
    if (widthValid())
        m_item->setWidth(width());
    if (heightValid())
        m_item->setHeight(height());
    followItem();
}

void BoundLoader::followItem()
{
    if (!m_item || m_fitting)
        return;
    // setImplicitSize() can resize this loader, which leads through geometryChange() and fitItem()
    // back here; the flag stops that round.
    m_fitting = true;
    setImplicitSize(widthValid() ? m_item->implicitWidth() : m_item->width(),
        heightValid() ? m_item->implicitHeight() : m_item->height());
    m_fitting = false;
}

} // namespace orvia

#include "moc_bound_loader.cpp"
