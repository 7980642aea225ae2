#pragma once

#include <QString>

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace orvia {

// A lookup of a type the locator does not hold, or a second registration of one it does.
class ServiceLocatorError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The registry of the app-wide singletons, keyed by type, for code that has no other way to
// reach them. The composition root registers them once at start-up; they stay until the
// process ends (tests call reset()). Main thread only.
class ServiceLocator
{
public:
    ServiceLocator();
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator &) = delete;
    ServiceLocator &operator=(const ServiceLocator &) = delete;

    // Registers `instance` as the T; the caller keeps ownership and keeps it alive while it is
    // registered. Throws ServiceLocatorError for a null instance or when T is already registered.
    template<typename T>
    void registerSingleton(T *instance)
    {
        add(typeid(T), instance, nullptr);
    }

    // Registers `instance` as the T and owns it; reset() destroys it.
    template<typename T>
    void registerSingleton(std::unique_ptr<T> instance)
    {
        T *raw = instance.get();
        add(typeid(T), raw, std::shared_ptr<void>(std::move(instance)));
    }

    // The registered T. Throws ServiceLocatorError naming T when none is registered.
    template<typename T>
    [[nodiscard]] T &get() const
    {
        return *static_cast<T *>(find(typeid(T)));
    }

    template<typename T>
    [[nodiscard]] bool isRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(T)));
    }

    // Forgets every registration and destroys the owned instances, newest first.
    void reset();

private:
    struct Entry
    {
        void *instance = nullptr;
        std::shared_ptr<void> owned;
    };

    void add(const std::type_info &type, void *instance, std::shared_ptr<void> owned);
    [[nodiscard]] void *find(const std::type_info &type) const;

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_order;
};

// The app's one locator. The composition root resets it before the application object goes, so
// that owned singletons are not destroyed after Qt has shut down.
[[nodiscard]] ServiceLocator &locator();

} // namespace orvia
