#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>
#include <variant>

namespace orvia {

// The streamer the app talks to. Every device request starts from one of the bases below and
// appends a path that begins with "/"; no base ends with "/".
//
// All fields are optional. The empty record (every field absent) means "no streamer".
struct DeviceConnection
{
    // As discovered or entered: an IPv4 dotted quad, an IPv6 address (bare, bracketed, with or
    // without a "%zone" suffix) or a host name, possibly with blanks around it.
    std::optional<QString> ip = {};
    std::optional<QString> orviaToken = {};
    std::optional<QString> name = {};
    std::optional<QString> type = {};
    std::optional<QString> version = {};
    std::optional<QString> deviceId = {};
    // Absent counts as true.
    std::optional<bool> useHttps = {};
    // Selects the state-polling base; absent counts as 0.
    std::optional<int> apiVersion = {};

    static constexpr int ControlPort = 9283;
    static constexpr int MusicDatabasePort = 8000;
    static constexpr int QueueFilePort = 9285;
    static constexpr int StatePollingPort = 9300;
    static constexpr int LegacyStatePollingPort = 9999;

    struct Patch
    {
        std::optional<QString> ip = {};
        std::optional<QString> orviaToken = {};
        std::optional<QString> name = {};
        std::optional<QString> type = {};
        std::optional<QString> version = {};
        std::optional<QString> deviceId = {};
        std::optional<bool> useHttps = {};
        std::optional<int> apiVersion = {};
    };

    // Sets the given fields and copies the others; a field cannot be cleared this way.
    [[nodiscard]] DeviceConnection copyWith(const Patch &patch) const;

    // True when `ip` is present and not blank after trimming.
    [[nodiscard]] bool isConnected() const;

    // Each base is absent when the record is not connected.
    // https (or http when `useHttps` is false), port 9283.
    [[nodiscard]] std::optional<QString> controlApiBase() const;
    // Always plain http on the control port: callers use it as a fallback address.
    [[nodiscard]] std::optional<QString> playApiBase() const;
    // The music database, http on port 8000.
    [[nodiscard]] std::optional<QString> musicApiBase() const;
    // The queue file server, http on port 9285.
    [[nodiscard]] std::optional<QString> queueFileBase() const;
    // apiVersion ≥ 9: http on 9300; exactly 8: http on 9999; otherwise controlApiBase().
    [[nodiscard]] std::optional<QString> statePollingApiBase() const;

    // The trimmed address is "0.0.0.0", which stands for a streamer in its own access-point
    // mode.
    [[nodiscard]] bool isSoftApHost() const;
    [[nodiscard]] bool isOnSoftApLan() const;
    [[nodiscard]] std::optional<QString> displayIp() const;

    // Whether `address` lies on an access-point or tethering network.
    [[nodiscard]] static bool isSoftApLanIp(const std::optional<QString> &address);
    // The address as shown to the user: trimmed; absent stays absent.
    [[nodiscard]] static std::optional<QString> softApDisplayIp(
        const std::optional<QString> &address);

    // The host part every base uses: trimmed, an IPv6 zone suffix dropped, a bare IPv6 address
    // put in brackets. Never carries a port.
    [[nodiscard]] static QString normalizeHost(const QString &address);

    friend bool operator==(const DeviceConnection &, const DeviceConnection &) = default;
};

size_t qHash(const DeviceConnection &connection, size_t seed = 0) noexcept;

// Where playback runs: on the streamer, or on this computer.
enum class PlaybackTarget { RemoteDevice, LocalPhone };

// What the connection state holder publishes. Before anything was loaded it holds the initial
// state; readers take the connection only from a loaded state.
struct DeviceConnectionInitialState
{
    friend bool operator==(
        const DeviceConnectionInitialState &, const DeviceConnectionInitialState &)
        = default;
};

struct DeviceConnectionLoadedState
{
    DeviceConnection connection;
    PlaybackTarget target = PlaybackTarget::RemoteDevice;

    friend bool operator==(const DeviceConnectionLoadedState &, const DeviceConnectionLoadedState &)
        = default;
};

using DeviceConnectionState
    = std::variant<DeviceConnectionInitialState, DeviceConnectionLoadedState>;

// The connection of a loaded state, or std::nullopt in any other state.
[[nodiscard]] std::optional<DeviceConnection> loadedConnection(const DeviceConnectionState &state);

} // namespace orvia
