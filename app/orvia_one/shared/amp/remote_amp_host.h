#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/amp/remote_amp_state.h"
#include "services/records/amp_connect_data.h"

#include <optional>

namespace orvia {

// A link to one of the maker's amplifiers; none or another maker's is no link.
[[nodiscard]] inline bool isTbAmp(const std::optional<AmpConnectData> &amp)
{
    return amp && amp->isTbAmp();
}

// What hands a handler's new states to RemoteAmpBloc.
using RemoteAmpEmitter = Bloc<RemoteAmpState>::Emitter;

// What the parts of RemoteAmpBloc (its link and loads, its volume sends) reach of the holder
// that publishes the state: that state, whether it is closed, and the two events they raise.
// RemoteAmpBloc is the only implementation; the parts live exactly as long as it does.
class RemoteAmpHost
{
public:
    [[nodiscard]] virtual const RemoteAmpState &shownState() const = 0;
    [[nodiscard]] virtual bool isHolderClosed() const = 0;
    // A load of the link, as an event of the holder.
    virtual void requestLoad() = 0;
    // A read-back of the amplifier's volume, as an event of the holder.
    virtual void requestVolumeSync() = 0;

protected:
    ~RemoteAmpHost() = default;
};

} // namespace orvia
