#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace orvia {

// The amplifier's full state from its own "/api/v1/all", stored as the amplifier reports it.
// Every field is null when its key is absent, null or unreadable; fields are named after their
// keys. The clear network fields (addr, ssid, rssi, mac) are the fall-back of the enciphered
// `network_data` (see AmpNetworkCrypto). Compared over all fields, in order.
struct AmpAllData
{
    std::optional<qint64> state = {}; // "state", else "powerstate"; 1 is on
    std::optional<qint64> powermode = {};
    std::optional<qint64> errno_ = {}; // "errno" (the plain name is a macro of the C library)
    std::optional<qint64> volume = {};
    std::optional<qint64> volmin = {};
    std::optional<qint64> volmax = {};
    std::optional<qint64> mute = {};
    std::optional<qint64> input = {};
    std::optional<QString> fw_version = {};
    std::optional<QString> sdk_version = {};
    std::optional<QString> chip_cores = {};
    std::optional<QString> chip_revision = {};
    std::optional<QString> main_mcu_version = {};
    std::optional<QString> front_mcu_version = {};
    std::optional<QString> addr = {};
    std::optional<QString> ssid = {};
    std::optional<QString> rssi = {};
    std::optional<QString> mac = {};
    std::optional<QString> network_data = {}; // Base64 cipher text
    std::optional<QString> iv = {}; // Base64 initialisation vector of network_data
    std::optional<qint64> volspeed = {};
    std::optional<qint64> purelock = {};
    std::optional<qint64> apoperiod = {};
    std::optional<qint64> funcmode = {};
    std::optional<qint64> preamp = {};
    std::optional<qint64> tweeter = {};
    std::optional<qint64> phono = {};
    std::optional<qint64> phono_base = {};
    std::optional<qint64> phono_treble = {};
    std::optional<qint64> mmmc = {};
    std::optional<qint64> pure = {};
    std::optional<qint64> btl = {};
    std::optional<qint64> speaker = {};
    std::optional<qint64> dimmer = {};
    std::optional<qint64> subsonic = {};
    std::optional<qint64> attenuator = {};

    // Nothing when `value` is not an object. The amplifier answers flat or wrapped in "data":
    // the "data" object is read when the reply itself holds none of "state", "powerstate" and
    // "volume". Integers are read leniently (numeric text, rounded reals).
    [[nodiscard]] static std::optional<AmpAllData> fromResponse(const Json &value);

    friend bool operator==(const AmpAllData &, const AmpAllData &) = default;
};

} // namespace orvia
