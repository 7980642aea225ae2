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

// What the five service screens are made of. The getters are read when a screen is made, so
// the parts the app object makes after the screens' pages (the feeds) can come later; a null
// one leaves its part out.
struct ServiceScreenParts
{
    AppDependencies *root = nullptr;
    CurrentServiceTracker *tracker = nullptr;
    ServiceAuthSync *authSync = nullptr;
    OrviaAnalytics *analytics = nullptr;
    std::function<QCoro::Task<>()> frameWait;
    std::function<ServiceFeedPrefetchers *()> prefetchers;
    std::function<ServiceFeedViews *()> feedViews;
    ServiceAuthScreens *authScreens = nullptr;
    ServiceSettingScreens *settingScreens = nullptr;
    std::function<KugouTabScreens *()> kugouTabScreens;
    // The busy overlay over a sign-in's loading and a feed tab's first load.
    std::shared_ptr<const DeviceRefreshRunner> busy = {};
    Clock *clock = nullptr;
};

[[nodiscard]] std::unique_ptr<ServiceScreens> makeServiceScreens(ServiceScreenParts parts);

} // namespace orvia
