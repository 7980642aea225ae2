#include "core/service_locator.h"

#include "core/demangle.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ServiceLocator::ServiceLocator() = default;

ServiceLocator::~ServiceLocator()
{
    reset();
}

void ServiceLocator::add(const std::type_info &type, void *instance, std::shared_ptr<void> owned)
{
    const QString name = demangledTypeName(type);
    if (!instance)
        throw ServiceLocatorError(
            (u"[locator] "_s + name + u" registered as null"_s).toStdString());
    const std::type_index key(type);
    if (m_entries.contains(key)) {
        throw ServiceLocatorError(
            (u"[locator] "_s + name + u" is already registered"_s).toStdString());
    }
    m_entries.emplace(key, Entry{instance, std::move(owned)});
    m_order.push_back(key);
}

void *ServiceLocator::find(const std::type_info &type) const
{
    const auto found = m_entries.find(std::type_index(type));
    if (found == m_entries.end()) {
        throw ServiceLocatorError((u"[locator] "_s + demangledTypeName(type)
            + u" is not registered; register it before the first use"_s)
                                      .toStdString());
    }
    return found->second.instance;
}

void ServiceLocator::reset()
{
    // Newest first: a later singleton may use an earlier one while it is destroyed.
    auto order = std::move(m_order);
    auto entries = std::move(m_entries);
    m_order.clear();
    m_entries.clear();
    for (auto key = order.rbegin(); key != order.rend(); ++key)
        entries.at(*key).owned.reset();
}

ServiceLocator &locator()
{
    // Process-wide: the registry exists only for the QML boundary, where engine-made objects
    // have no constructor to take what they need.
    static ServiceLocator instance;
    return instance;
}

} // namespace orvia
