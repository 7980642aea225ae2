#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class CurrentServiceTracker;
class DeviceRefreshRunner;
class KugouTabScreens;
class OrviaAnalytics;
class ServiceAuthScreens;
class ServiceAuthSync;
struct ServiceFeedPrefetchers;
class ServiceFeedViews;
class ServiceScreens;
class ServiceSettingScreens;

// The parts of the service screens that the services branch makes after the screens' pages
// (the feed tabs, Kugou's tabs): asked when a screen is made, each null until it exists.
class ServiceScreenLateParts
{
public:
    virtual ~ServiceScreenLateParts() = default;

    [[nodiscard]] virtual ServiceFeedPrefetchers *prefetchers() const = 0;
    [[nodiscard]] virtual ServiceFeedViews *feedViews() const = 0;
    [[nodiscard]] virtual KugouTabScreens *kugouTabScreens() const = 0;
};

// What the five service screens are made of; a null part leaves it out.
struct ServiceScreenParts
{
    AppDependencies *root = nullptr;
    CurrentServiceTracker *tracker = nullptr;
    ServiceAuthSync *authSync = nullptr;
    OrviaAnalytics *analytics = nullptr;
    std::function<QCoro::Task<>()> frameWait;
    // Must outlive the screens.
    const ServiceScreenLateParts *late = nullptr;
    ServiceAuthScreens *authScreens = nullptr;
    ServiceSettingScreens *settingScreens = nullptr;
    // The busy overlay over a sign-in's loading and a feed tab's first load.
    std::shared_ptr<const DeviceRefreshRunner> busy = {};
    Clock *clock = nullptr;
};

[[nodiscard]] std::unique_ptr<ServiceScreens> makeServiceScreens(ServiceScreenParts parts);

} // namespace orvia
