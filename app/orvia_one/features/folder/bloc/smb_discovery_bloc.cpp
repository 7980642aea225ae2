#include "orvia_one/features/folder/bloc/smb_discovery_bloc.h"

namespace orvia {

SmbDiscoveryBloc::SmbDiscoveryBloc(SmbShares &smb, QObject *parent)
    : Bloc(SmbDiscoveryState{}, parent), m_smb(smb)
{
    on<SmbDiscoveryStarted>(&SmbDiscoveryBloc::onStarted, restartable());
}

SmbDiscoveryBloc::~SmbDiscoveryBloc()
{
    stopSearch();
}

void SmbDiscoveryBloc::close()
{
    stopSearch();
    BlocBase::close();
}

void SmbDiscoveryBloc::stopSearch()
{
    if (const auto search = std::exchange(m_search, {}))
        search->cancel();
    if (const auto ended = std::exchange(m_searchEnded, std::nullopt))
        ended->safeComplete();
}

QCoro::Task<ResultValue<bool>> SmbDiscoveryBloc::blocToFetch()
{
    SmbDiscoveryReply reply;
    add(SmbDiscoveryStarted{.reply = reply});
    return reply.future();
}

QCoro::Task<> SmbDiscoveryBloc::onStarted(SmbDiscoveryStarted event, Emitter emit)
{
    // The restart has already stopped the emitter of the search before; its hosts go too.
    stopSearch();
    emit(SmbDiscoveryState{.scanning = true});
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));

    const Completer<void> ended;
    m_searchEnded = ended;
    m_search = m_smb.discoverDevices();
    m_search->listen(
        [this, emit](const SmbDiscoveredDevice &host) {
            if (emit.isDone())
                return;
            QList<SmbDiscoveredDevice> hosts = state().hosts;
            const auto same = std::find_if(hosts.begin(), hosts.end(),
                [&host](const SmbDiscoveredDevice &known) { return known.ip == host.ip; });
            if (same != hosts.end())
                *same = host;
            else
                hosts.append(host);
            emit(SmbDiscoveryState{.hosts = std::move(hosts), .scanning = true});
        },
        [ended] { ended.safeComplete(); });
    co_await ended.future();
    if (emit.isDone())
        co_return;
    m_search.reset();
    m_searchEnded.reset();
    emit(SmbDiscoveryState{.hosts = state().hosts, .scanning = false});
}

} // namespace orvia

#include "moc_smb_discovery_bloc.cpp"
