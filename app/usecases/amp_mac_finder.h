#pragma once

#include "core/lifetime.h"
#include "repositories/amp_repository.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class AmpNetworkCrypto;
class DeviceDiscovery;

// How an amplifier is known again after it moved to another address: by the MAC it reports.
// Reads that MAC from the amplifier's full state and walks an amplifier search until one of
// the same model reports the wanted MAC. Nothing here stores anything; the amplifier use case
// decides what to remember and link. Holds its repository and cipher by reference: both must
// outlive it.
class AmpMacFinder
{
public:
    // `crypto` opens the amplifier's enciphered network block; null: only its plain MAC is read.
    AmpMacFinder(const AmpRepository &repository, const AmpNetworkCrypto *crypto);

    // The MAC as the amplifier reports it (its enciphered network block first), trimmed; none
    // when it cannot be asked or names none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> reportedMac(QString ampIp);
    // The first amplifier of a search (`timeout` long, on `streamer`'s subnet first when it is
    // named) of `amp`'s model, at another address than `amp`'s, whose MAC normalizes to `mac`:
    // its address and its MAC as it reports it. A found device without a model is asked too.
    [[nodiscard]] QCoro::Task<std::optional<AmpConnectData>> search(AmpConnectData amp, QString mac,
        QString streamer, std::chrono::milliseconds timeout, DeviceDiscovery &discovery);

    // Lower case, hexadecimal digits only.
    [[nodiscard]] static QString normalizeMac(const QString &mac);

private:
    const AmpRepository &m_repository;
    const AmpNetworkCrypto *m_crypto = nullptr;
    Lifetime m_lifetime;
};

} // namespace orvia
