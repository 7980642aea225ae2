#pragma once

#include "models/discovered_device.h"
#include "orvia_one/app_state/connection/connection_bloc.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class HttpClient;
class VerifiedHttpsDevices;

// What makeDeviceInfoLookup reads; each is called on every lookup, never kept.
struct DeviceInfoLookupSources
{
    // The streamer answering at an address (DeviceDiscovery::fetchDevice); may be empty.
    std::function<QCoro::Task<std::optional<DiscoveredDevice>>(QString address)> fetchDevice = {};
    // The app's client (the root's OrviaHttpDio::client()); empty or null: no token is asked.
    std::function<std::shared_ptr<HttpClient>()> client = {};
    // The streamers verified over HTTPS before (the one the discovery has); null: none known.
    // Must outlive the lookup.
    VerifiedHttpsDevices *httpsDevices = nullptr;
};

// The ConnectionBloc's device-info lookup: asks the discovery who answers at the address, then
// asks the streamer at that same address for its device token, over https and http in turn
// (the discovered scheme first). Never throws; std::nullopt when neither the discovery found a
// device nor a token came back.
//
// Three rules keep the token honest: it is only ever asked of the address being connected (a
// discovered record naming another address is not used); an https attempt whose certificate
// did not verify ends the search instead of falling back to plain http; and a streamer that
// has answered over verified https once (`httpsDevices`, which every https answer updates) is
// never asked over plain http again, at its address or under its id, whatever became of its
// https: the lookup then answers only that the streamer speaks https (useHttps true), so a
// connection that was told plain http goes back to https.
[[nodiscard]] DeviceInfoLookup makeDeviceInfoLookup(DeviceInfoLookupSources sources);

} // namespace orvia
