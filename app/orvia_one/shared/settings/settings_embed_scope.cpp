/*
 * Tells an item whether a SettingsEmbedScope is among its visual ancestors. The attached object
 * works this out through of() when it is created and again when its item's parent changes, and
 * signals only a changed answer.
 */
#include "orvia_one/shared/settings/settings_embed_scope.h"

namespace orvia {

SettingsEmbedScope::SettingsEmbedScope(QQuickItem *parent) : QQuickItem(parent)
{ }

SettingsEmbedScope::~SettingsEmbedScope() = default;

bool SettingsEmbedScope::of(const QQuickItem *item)
{
    // Follows parentItem(), the visual parent, not the QObject parent. A null item skips the loop
    // and gives false.
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (qobject_cast<const SettingsEmbedScope *>(up))
            return true;
    }
    return false;
}

SettingsEmbedScopeAttached *SettingsEmbedScope::qmlAttachedProperties(QObject *object)
{
    // The attachee becomes the QObject parent, which deletes the attached object with it.
    return new SettingsEmbedScopeAttached(object);
}

// For an attachee that is not a QQuickItem, m_item is null and `inside` stays false.
SettingsEmbedScopeAttached::SettingsEmbedScopeAttached(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    // A page made by a loader or a stack view gets its parent after it was created.
    if (m_item)
        connect(m_item, &QQuickItem::parentChanged, this, &SettingsEmbedScopeAttached::settle);
    settle();
}

void SettingsEmbedScopeAttached::settle()
{
    const bool inside = SettingsEmbedScope::of(m_item);
    if (inside == m_inside)
        return;
    m_inside = inside;
    Q_EMIT insideChanged();
}

} // namespace orvia

#include "moc_settings_embed_scope.cpp"
