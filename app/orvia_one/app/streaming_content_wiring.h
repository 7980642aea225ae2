#pragma once

#include "orvia_one/app/app_dependencies.h"

namespace orvia {

class Clock;
struct ContentItem;
struct ContentPage;
struct RootSources;

// The tracks of a cloud feed entry of type "TRACK", read with the member's cloud token; the
// streaming sources and the music library read their feed entries with it.
std::function<QCoro::Task<ContentPage>(ContentItem)> cloudFeedTracks(
    const AppDependencies::Parts &p);

// Built by the composition root, in AppDependencies::bootstrap.
void buildKugouContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection);
void buildAppleMusicContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection);
void buildTidalContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection);
void buildBugsContent(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);
void buildQobuzContent(
    AppDependencies::Parts &p, Clock &clock, const std::function<DeviceConnection()> &connection);

} // namespace orvia
