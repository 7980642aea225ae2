/*
 * Keeps at most one key registered by sending each change of key, registry or completeness through
 * apply(), which compares the wanted pair with the registered one and moves the registration only
 * when they differ. The registered pair is stored apart from the wanted one, because the setters
 * overwrite the latter before release() has to undo the former.
 */
#include "orvia_one/app_state/overlay/overlay_suppressor.h"

#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

namespace orvia {

OverlaySuppressor::OverlaySuppressor(QObject *parent) : QObject(parent)
{ }

OverlaySuppressor::OverlaySuppressor(
    OverlaySuppressionRegistry *registry, const QString &key, QObject *parent)
    : QObject(parent), m_key(key), m_registry(registry)
{
    apply();
}

OverlaySuppressor::~OverlaySuppressor()
{
    release();
}

void OverlaySuppressor::setKey(const QString &key)
{
    if (key == m_key)
        return;
    m_key = key;
    apply();
    Q_EMIT keyChanged();
}

OverlaySuppressionRegistry *OverlaySuppressor::registry() const
{
    return m_registry;
}

void OverlaySuppressor::setRegistry(OverlaySuppressionRegistry *registry)
{
    if (registry == m_registry)
        return;
    m_registry = registry;
    apply();
    Q_EMIT registryChanged();
}

void OverlaySuppressor::classBegin()
{
    // Properties are still being set: register once they all are.
    m_complete = false;
}

void OverlaySuppressor::componentComplete()
{
    m_complete = true;
    apply();
}

void OverlaySuppressor::apply()
{
    // Between classBegin() and componentComplete() the setters only store their values, so no
    // half-set pair is registered.
    if (!m_complete)
        return;
    // An empty key counts as no target, so clearing the key drops the registration.
    OverlaySuppressionRegistry *target = m_key.isEmpty() ? nullptr : registry();
    if (target == m_registeredIn && m_key == m_registeredKey)
        return;
    release();
    if (!target)
        return;
    target->add(m_key);
    m_registeredIn = target;
    m_registeredKey = m_key;
}

void OverlaySuppressor::release()
{
    if (m_registeredIn)
        m_registeredIn->remove(m_registeredKey);
    m_registeredIn.clear();
    m_registeredKey.clear();
}

} // namespace orvia

#include "moc_overlay_suppressor.cpp"
