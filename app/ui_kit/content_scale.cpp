/*
 * Shares one window's content zoom between the item that sets it and the objects that read it.
 * Each ContentScale finds the scope of its item's window, passes the scope's signal on as its own,
 * and moves to another scope when the item changes window. The scope reads the scale live from the
 * root item and keeps no copy.
 */
#include "ui_kit/content_scale.h"

namespace orvia {

ContentScaleScope::ContentScaleScope(QQuickWindow *window) : QObject(window)
{ }

ContentScaleScope *ContentScaleScope::of(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    // Direct children only: a deeper search could return the scope of another window nested under
    // this one.
    if (auto *scope = window->findChild<ContentScaleScope *>(QString(), Qt::FindDirectChildrenOnly))
        return scope;
    return new ContentScaleScope(window);
}

qreal ContentScaleScope::factor() const
{
    // A scale of 0 or below also counts as 1, so the factor is always positive.
    return m_root && m_root->scale() > 0 ? m_root->scale() : 1.0;
}

void ContentScaleScope::setRoot(QQuickItem *root)
{
    if (m_root == root)
        return;
    disconnect(m_scale);
    disconnect(m_gone);
    m_root = root;
    if (root) {
        m_scale = connect(root, &QQuickItem::scaleChanged, this, &ContentScaleScope::changed);
        m_gone = connect(root, &QObject::destroyed, this, [this] {
            m_root.clear();
            Q_EMIT changed();
        });
    }
    Q_EMIT changed();
}

void ContentScaleScope::clearRoot(const QQuickItem *root)
{
    // The comparison keeps an item that gives up the role from removing another that has since
    // taken it.
    if (m_root && m_root == root)
        setRoot(nullptr);
}

ContentScale::ContentScale(QObject *attachee)
    : QObject(attachee), m_attachee(attachee), m_self(qobject_cast<QQuickItem *>(attachee))
{
    // A pop-up is no item: it shows in the window of the item it is declared in. (Not its
    // `parent`, which may itself be bound to this object's layer.)
    QQuickItem *item = m_self;
    for (QObject *up = attachee->parent(); !item && up; up = up->parent())
        item = qobject_cast<QQuickItem *>(up);
    m_item = item;
    if (item) {
        connect(item, &QQuickItem::windowChanged, this, &ContentScale::followWindow);
        m_scope = ContentScaleScope::of(item->window());
        if (m_scope)
            m_scopeChanged
                = connect(m_scope, &ContentScaleScope::changed, this, &ContentScale::changed);
    }
}

ContentScale::~ContentScale()
{
    if (m_root && m_scope && m_self)
        m_scope->clearRoot(m_self);
}

ContentScale *ContentScale::qmlAttachedProperties(QObject *object)
{
    return new ContentScale(object);
}

void ContentScale::followWindow()
{
    ContentScaleScope *scope = ContentScaleScope::of(m_item ? m_item->window() : nullptr);
    if (scope == m_scope)
        return;
    QQuickItem *self = m_self;
    // Must run while m_scope is still the old scope, or the old window would keep this item as its
    // root.
    if (m_root && m_scope)
        m_scope->clearRoot(self);
    disconnect(m_scopeChanged);
    m_scope = scope;
    if (scope) {
        m_scopeChanged = connect(scope, &ContentScaleScope::changed, this, &ContentScale::changed);
        if (m_root && self)
            scope->setRoot(self);
    }
    Q_EMIT changed();
}

void ContentScale::setRoot(bool root)
{
    if (m_root == root)
        return;
    // Kept even without a window or scope; followWindow registers the item once it has one.
    m_root = root;
    QQuickItem *self = m_self;
    if (m_scope && self) {
        if (root)
            m_scope->setRoot(self);
        else
            m_scope->clearRoot(self);
    }
    Q_EMIT rootChanged();
}

qreal ContentScale::factor() const
{
    return m_scope ? m_scope->factor() : 1.0;
}

QQuickItem *ContentScale::layer() const
{
    if (m_scope && m_scope->root())
        return m_scope->root();
    QQuickWindow *window = m_item ? m_item->window() : nullptr;
    return window ? window->contentItem() : nullptr;
}

} // namespace orvia

#include "moc_content_scale.cpp"
