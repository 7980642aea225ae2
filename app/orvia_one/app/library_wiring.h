/*
 * Declares the steps that fill the root's parts; their order matters, as the network and video
 * steps dereference the storage made by buildFolders, and the video step also needs the mount
 * roots made by buildMusicLibrary.
 */
#pragma once

#include "orvia_one/app/app_dependencies.h"

namespace orvia {

class NetworkInterfaceSource;
struct RootSources;

// Built by the composition root, in AppDependencies::bootstrap.
void buildFeedCache(AppDependencies::Parts &p, const RootSources &in);
void buildMusicLibrary(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);
void buildFolders(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);
void buildNetworkFolders(AppDependencies::Parts &p, const RootSources &in,
    SmbNativeBrowser::Call smbListing, const NetworkInterfaceSource &lan);
void buildVideoLibrary(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection);

} // namespace orvia
