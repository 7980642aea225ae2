/*
 * Derives account device ids from tokens and ties an overlay suppression to an object's lifetime.
 */
#include "orvia_one/features/auth/bloc/auth_screen_parts.h"

namespace orvia {

// "abcdef1234" gives "abcdef"; exactly four characters give nothing.
std::optional<QString> accountDeviceIdOf(const QString &deviceToken)
{
    if (deviceToken.size() <= 4)
        return std::nullopt;
    return deviceToken.left(deviceToken.size() - 4);
}

SuppressionKey::SuppressionKey(OverlaySuppressionRegistry *registry, QString key)
    : m_registry(registry), m_key(std::move(key))
{
    if (m_registry)
        m_registry->add(m_key);
}

SuppressionKey::~SuppressionKey()
{
    // Null once the registry has been deleted.
    if (m_registry)
        m_registry->remove(m_key);
}

} // namespace orvia
