#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/discovered_device.h"
#include "orvia_one/features/device_search/bloc/device_card_list_model.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia {

class DeviceDiscovery;
class DeviceStream;

// What a search screen shows: the merged result in order of first report, whether a
// discovery runs, the selected record (by address and by device id), and the hosts of the run
// that answered HTTPS with a certificate the app does not trust (in order of report, none that
// a record also lists).
struct DeviceSearchState
{
    QList<DiscoveredDevice> devices = {};
    bool scanning = false;
    std::optional<QString> selectedIp = {};
    std::optional<QString> selectedDeviceId = {};
    QStringList untrustedHosts = {};

    // Which card is marked: by normalised device id when both sides have one, else by the
    // trimmed address (never by "0.0.0.0"), else none.
    [[nodiscard]] bool isDeviceSelected(const DiscoveredDevice &device) const;
    // The records a search field's text narrows the list to, in the list's order: those whose
    // address holds the text, or whose name holds it whatever the case; all for an empty text.
    [[nodiscard]] QList<DiscoveredDevice> devicesMatching(const QString &filter) const;
    // The card of a record: keyed by DeviceSearchBloc::mapKey, titled with its name, marked
    // when selected; `lines` are the screen's own.
    [[nodiscard]] DeviceCard cardOf(const DiscoveredDevice &device, QStringList lines) const;

    friend bool operator==(const DeviceSearchState &, const DeviceSearchState &) = default;
};

using DeviceSearchCountReply = Completer<ResultValue<int>>;
using DeviceSearchFlagReply = Completer<ResultValue<bool>>;

// Starts a new discovery run; a newer start supersedes the running one. The reply holds the
// number of records when the run came to its end, and is empty when it was superseded or the
// holder closed.
struct DeviceSearchStartEvent
{
    std::optional<DeviceSearchCountReply> completer = {};
};

// Selects the record with that address and device id; absent values clear the selection.
struct DeviceSearchSelectEvent
{
    std::optional<DeviceSearchFlagReply> completer = {};
    std::optional<QString> ip = {};
    std::optional<QString> deviceId = {};
};

// Asks one typed address whether it is a device of this search's kind. The reply is true on
// a hit (the record is merged and selected) and empty otherwise.
struct DeviceSearchProbeIpEvent
{
    QString ip = {};
    std::optional<DeviceSearchFlagReply> completer = {};
};

// The state holder of one search screen (streamers, or amplifiers in `ampMode`). It runs one
// discovery at a time, merges what it reports into one list keyed by address (by device id for
// a streamer in its own access-point mode, "0.0.0.0"), and keeps the user's selection. It
// never connects.
//
// Made by its screen and closed with it; the screen adds one DeviceSearchStartEvent right
// after construction. `discovery` must outlive the holder.
class DeviceSearchBloc : public ORVIA_BLOC(DeviceSearchState)
{
    Q_OBJECT

public:
    DeviceSearchBloc(DeviceDiscovery *discovery, std::optional<QString> selectedIp,
        bool ampMode = false, std::optional<QString> initialSelectedDeviceId = std::nullopt,
        QObject *parent = nullptr);
    ~DeviceSearchBloc() override;

    // Also ends the running discovery at once.
    void close() override;

    [[nodiscard]] bool isAmpMode() const { return m_ampMode; }

    // The screens' requests; they complete with the event's reply.
    QCoro::Task<ResultValue<int>> blocToStartSearch();
    QCoro::Task<ResultValue<bool>> blocToSelectSearch(
        std::optional<QString> deviceId, std::optional<QString> ip);
    QCoro::Task<ResultValue<bool>> blocToProbeSearchIp(QString ip);

    // Whether this search takes the record at all (streamers: not an amplifier and with an
    // address; amplifiers: type "AMP" exactly or a model containing "TB").
    [[nodiscard]] bool acceptDevice(const DiscoveredDevice &device) const;
    // The merge key: the trimmed address, or "softap:" + the normalised id for a record at
    // "0.0.0.0" that has one.
    [[nodiscard]] static QString mapKey(const DiscoveredDevice &device);

private:
    Q_DISABLE_COPY_MOVE(DeviceSearchBloc)

    QCoro::Task<> onStart(DeviceSearchStartEvent event, Emitter emitter);
    void onSelect(DeviceSearchSelectEvent event, Emitter emitter);
    QCoro::Task<> onProbeIp(DeviceSearchProbeIpEvent event, Emitter emitter);

    [[nodiscard]] bool startAborted(int generation, const Emitter &emitter) const;
    void mergeDiscoveredDevice(const DiscoveredDevice &device, bool probed = false);
    [[nodiscard]] DeviceSearchState buildSearchState(bool scanning = true) const;
    void removeKey(const QString &key);
    void stopRunningStream();
    void noteUntrustedHost(const QString &host);

    DeviceDiscovery *m_discovery;
    const bool m_ampMode;
    // Insertion-ordered: the keys in order and the records by key.
    QStringList m_order;
    QHash<QString, DiscoveredDevice> m_devices;
    QSet<QString> m_probedKeys;
    // Of the running (or last) discovery.
    QStringList m_untrustedHosts;
    int m_generation = 0;
    // The stream of the running start and the wait that ends with it, so that close() can end
    // the run instead of leaving it suspended until the discovery window ends.
    std::weak_ptr<DeviceStream> m_runningStream;
    std::optional<Completer<>> m_runningDone;
};

} // namespace orvia
