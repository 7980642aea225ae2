#pragma once

#include "amplifier/amp_rig.h"
#include "core/busy_controller.h"
#include "core/detach.h"
#include "dio_services_rig.h"
#include "link_discovery.h"
#include "orvia_one/features/device_search/bloc/amp_connect_bloc.h"
#include "orvia_one/features/device_search/bloc/device_search_bloc.h"
#include "usecases/amp_use_cases.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace orvia::test {

// The amplifier link over a fake streamer and a fake amplifier, with a discovery the test
// drives: the amplifier use case as the composition root builds it, and the amplifier-mode
// search and link holders as the amplifier search screen makes them. One per test function.
struct AmpLinkRig : AmpRig
{
    AmpLinkRig() : connection(streamer.connection()) { }

    ~AmpLinkRig()
    {
        if (bloc)
            bloc->close();
        if (search)
            search->close();
        clock.settle();
    }

    void make(std::optional<AmpConnectData> linked = std::nullopt)
    {
        search = std::make_unique<DeviceSearchBloc>(
            &discovery, linked ? std::optional(linked->ip) : std::nullopt, true);
        detach(search->blocToStartSearch(), QStringLiteral("test.search"));
        bloc = std::make_unique<AmpConnectBloc>(
            AmpConnectBloc::Inputs{.connection = [this] { return connection; },
                .discovery = &discovery,
                .amp = &amp,
                .search = search.get(),
                .linkedAmp = std::move(linked),
                .clock = &clock});
    }

    // The linked record the fake streamer holds now ("ip", "model", "mac", …); null when none.
    [[nodiscard]] Json linkedOnStreamer() { return link().connectAmp; }

    // The amplifier as the fake reports it.
    [[nodiscard]] DiscoveredDevice fakeAmp() const { return ampRecord(ampIp()); }

    DeviceConnection connection;
    BusyController busy{clock};
    AmpUseCases amp{{.services = appDioServices(),
        .busy = busy,
        .preferences = streamer.preferences.prefs(),
        .clock = clock,
        .connection = [this] { return connection; }}};
    LinkDiscovery discovery;
    std::unique_ptr<DeviceSearchBloc> search;
    std::unique_ptr<AmpConnectBloc> bloc;
};

// Keeps what a task gave once it finished, without waiting for it.
template<class T>
struct Finished
{
    std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
    std::shared_ptr<bool> threw = std::make_shared<bool>(false);
};

template<class T>
QCoro::Task<> keepResult(QCoro::Task<T> task, Finished<T> into)
{
    try {
        *into.value = co_await std::move(task);
    } catch (...) {
        *into.threw = true;
    }
}

// Lets every answer already given reach its waiters (no time passes).
inline void deliverPosted()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

} // namespace orvia::test
