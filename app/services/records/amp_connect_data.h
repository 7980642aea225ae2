#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace orvia {

struct DiscoveredDevice;

// The amplifier linked to the current streamer, as the streamer's amp-link calls and the
// "device.ampConnect" preference carry it. A record whose isTbAmp() is false stands for no
// linked amplifier. Compared over all fields, in order.
struct AmpConnectData
{
    QString ip = {}; // empty: nothing linked
    QString model = {}; // as the amplifier reports it, "TB190"
    QString name = {};
    // Its scale depends on the model; 0 when unknown.
    qint64 maxOutputValue = 0;
    bool isPowerLink = false;
    qint64 input = 0;
    QString mac = {}; // empty when unknown

    // A record only for a linked amplifier of the maker: an address and a model that holds
    // "TB" in any letter case; nothing otherwise. Numbers are read leniently (text, rounded
    // reals); "isPowerLink" counts only as the JSON boolean true.
    [[nodiscard]] static std::optional<AmpConnectData> fromJson(const Json &map);
    // A reply that may wrap the record in an object under "data"; anything but an object gives
    // nothing.
    [[nodiscard]] static std::optional<AmpConnectData> fromResponse(const Json &value);
    // An amplifier the LAN search found: its model code travels as the device version.
    [[nodiscard]] static AmpConnectData fromDiscoveredDevice(const DiscoveredDevice &device);

    // "ip", "model", "name", "max_output_value", "isPowerLink", "input" and, only when it is
    // known, "mac", in that order.
    [[nodiscard]] Json toJson() const;
    // {"data": toJson()}: the body of the streamer's link call.
    [[nodiscard]] Json toRequestBody() const;

    [[nodiscard]] bool isTbAmp() const;

    struct Patch
    {
        std::optional<QString> ip = {};
        std::optional<qint64> maxOutputValue = {};
        std::optional<qint64> input = {};
        std::optional<QString> mac = {};
    };

    // The model, the name and the power-link flag are always kept.
    [[nodiscard]] AmpConnectData copyWith(const Patch &p) const;

    friend bool operator==(const AmpConnectData &, const AmpConnectData &) = default;
};

} // namespace orvia
