#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/discovered_device.h"
#include "sources/folder/smb_shares.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace orvia {

// The SMB hosts found by the running search, in the order found, one per address.
struct SmbDiscoveryState
{
    QList<SmbDiscoveredDevice> hosts = {};
    bool scanning = false;

    friend bool operator==(const SmbDiscoveryState &, const SmbDiscoveryState &) = default;
};

using SmbDiscoveryReply = Completer<ResultValue<bool>>;

struct SmbDiscoveryStarted
{
    // Completed with true as soon as the search has started.
    std::optional<SmbDiscoveryReply> reply = {};
};

// The state holder of the SMB host list: each start drops the running search and its hosts
// and begins a new one (SmbShares::discoverDevices, at most 180 s). A host found again
// (same address) replaces its row in place, so a better name found later updates it.
class SmbDiscoveryBloc : public ORVIA_BLOC(SmbDiscoveryState)
{
    Q_OBJECT

public:
    // `smb` must outlive the holder.
    explicit SmbDiscoveryBloc(SmbShares &smb, QObject *parent = nullptr);
    ~SmbDiscoveryBloc() override;

    // Ends the running search, then the holder.
    void close() override;

    // Restarts the search; answers true once it has started.
    QCoro::Task<ResultValue<bool>> blocToFetch();

private:
    Q_DISABLE_COPY_MOVE(SmbDiscoveryBloc)

    QCoro::Task<> onStarted(SmbDiscoveryStarted event, Emitter emit);
    void stopSearch();

    SmbShares &m_smb;
    std::shared_ptr<SmbDeviceStream> m_search;
    // Ends the wait of the running search's handler: its search ended or was dropped.
    std::optional<Completer<void>> m_searchEnded;
};

} // namespace orvia
