/*
 * Answers, for an item, what flag the nearest marked item at or above it carries. Each attached
 * object caches its answer in m_within, and follow() both rebuilds the connections that can change
 * it and recomputes it.
 */
#include "orvia_one/router/pc_shell_content_scope.h"

#include <QtQml/qqml.h>

namespace orvia {

PcShellContentScope::PcShellContentScope(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    follow();
}

PcShellContentScope *PcShellContentScope::qmlAttachedProperties(QObject *object)
{
    return new PcShellContentScope(object);
}

void PcShellContentScope::setFlag(bool flag)
{
    const bool wasMarked = m_marked;
    // The first write marks the item even when it writes the default false. An inner item can so
    // cancel a frame's true flag for what lies under it.
    m_marked = true;
    if (flag == m_flag && wasMarked)
        return;
    m_flag = flag;
    Q_EMIT flagChanged();
    follow();
}

PcShellContentScope *PcShellContentScope::markOf(const QQuickItem *item)
{
    // Passing false looks up an existing scope without creating one, so walking the tree attaches
    // nothing to the items passed.
    auto *scope = qobject_cast<PcShellContentScope *>(
        qmlAttachedPropertiesObject<PcShellContentScope>(item, false));
    return scope && scope->m_marked ? scope : nullptr;
}

bool PcShellContentScope::isWithin(const QQuickItem *item)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (const PcShellContentScope *mark = markOf(up))
            return mark->m_flag;
    }
    return false;
}

bool PcShellContentScope::isWithin() const
{
    return m_within;
}

// Watches every item from this one up to the nearest mark: a new parent anywhere on the way, or
// a change of that mark's flag, may change the answer.
void PcShellContentScope::follow()
{
    // All connections are dropped first, because after a move the old ancestors no longer matter.
    for (const QMetaObject::Connection &connection : std::as_const(m_watched))
        disconnect(connection);
    m_watched.clear();
    for (QQuickItem *up = m_item; up; up = up->parentItem()) {
        m_watched.append(
            connect(up, &QQuickItem::parentChanged, this, &PcShellContentScope::follow));
        if (PcShellContentScope *mark = markOf(up)) {
            // This object's own flag needs no connection, as setFlag() calls follow() itself.
            if (mark != this)
                m_watched.append(connect(
                    mark, &PcShellContentScope::flagChanged, this, &PcShellContentScope::follow));
            break;
        }
    }
    const bool within = isWithin(m_item);
    if (within != m_within) {
        m_within = within;
        Q_EMIT isWithinChanged();
    }
}

} // namespace orvia

#include "moc_pc_shell_content_scope.cpp"
