/*
 * Caches the registry's answer and signals only when that answer flips. Both the registry
 * constructor and setRegistry() go through follow(), which moves the subscription and then calls
 * reread() to compare the new answer with the cached one.
 */
#include "orvia_one/app_state/overlay/hidden_while_suppressed.h"

#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

namespace orvia {

HiddenWhileSuppressed::HiddenWhileSuppressed(QObject *parent) : QObject(parent)
{ }

HiddenWhileSuppressed::HiddenWhileSuppressed(OverlaySuppressionRegistry *registry, QObject *parent)
    : QObject(parent)
{
    follow(registry);
}

HiddenWhileSuppressed::~HiddenWhileSuppressed() = default;

OverlaySuppressionRegistry *HiddenWhileSuppressed::registry() const
{
    return m_registry;
}

void HiddenWhileSuppressed::setRegistry(OverlaySuppressionRegistry *registry)
{
    if (registry == m_registry)
        return;
    follow(registry);
    Q_EMIT registryChanged();
}

void HiddenWhileSuppressed::follow(OverlaySuppressionRegistry *registry)
{
    // Without this, the previous registry would keep triggering reread().
    disconnect(m_connection);
    m_registry = registry;
    if (m_registry) {
        m_connection = connect(
            m_registry, &OverlaySuppressionRegistry::changed, this, &HiddenWhileSuppressed::reread);
    }
    // A newly set registry may already hold the key and would stay silent until its next change.
    reread();
}

void HiddenWhileSuppressed::reread()
{
    const bool hidden = m_registry && m_registry->hidesGlobalOverlays();
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    Q_EMIT hiddenChanged();
}

} // namespace orvia

#include "moc_hidden_while_suppressed.cpp"
