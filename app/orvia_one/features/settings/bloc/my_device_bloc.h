#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "models/member.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace orvia {

class Clock;
class DeviceNameUseCases;
class MemberDeviceUseCases;
class OrviaPreferences;

struct MyDeviceState
{
    bool isLoading = false;
    QList<MemberDeviceItem> memberDevices = {};
    QList<MemberRcItem> rcDevices = {};
    QString orviaName = {};
    QString spotifyName = {};

    struct Patch
    {
        std::optional<bool> isLoading = {};
        std::optional<QList<MemberDeviceItem>> memberDevices = {};
        std::optional<QList<MemberRcItem>> rcDevices = {};
        std::optional<QString> orviaName = {};
        std::optional<QString> spotifyName = {};
    };
    [[nodiscard]] MyDeviceState copyWith(const Patch &p) const;
    // Every change is a new state: the screen redraws on each, as the cloud's lists carry no
    // equality of their own.
    friend bool operator==(const MyDeviceState &, const MyDeviceState &) { return false; }
};

struct MyDeviceLoadEvent
{
};
struct MyDeviceChangeDeviceNameEvent
{
    QString name = {};
    Completer<bool> completer = {};
};
struct MyDeviceChangeSpotifyNameEvent
{
    QString name = {};
    Completer<bool> completer = {};
};
struct MyDeviceUnregisterDeviceEvent
{
    QString orviaId = {};
    Completer<bool> completer = {};
};
struct MyDeviceUnregisterRcEvent
{
    qint64 id = 0;
    Completer<bool> completer = {};
};

// The member's registered streamers and remote-control apps from the maker's cloud, the
// connected streamer's own name and its Spotify Connect name; renames and unregistrations.
// Events run side by side. Without a signed-in member (or when the session has expired) the
// lists load empty and unregistering answers false.
class MyDeviceBloc : public ORVIA_BLOC(MyDeviceState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // All must outlive the holder.
        MemberDeviceUseCases &memberDevices;
        DeviceNameUseCases &deviceName;
        Clock &clock;
        // Null: a rename does not touch the saved connection.
        OrviaPreferences *preferences = nullptr;
        QString orviaName = {};
    };

    // The Spotify Connect name is read this many times, 2 s apart, until it is not empty.
    static constexpr int SpotifyNameReads = 11;

    explicit MyDeviceBloc(Inputs inputs, QObject *parent = nullptr);
    ~MyDeviceBloc() override;

private:
    Q_DISABLE_COPY_MOVE(MyDeviceBloc)

    QCoro::Task<> onLoad(MyDeviceLoadEvent event, Emitter emitter);
    QCoro::Task<> onChangeDeviceName(MyDeviceChangeDeviceNameEvent event, Emitter emitter);
    QCoro::Task<> onChangeSpotifyName(MyDeviceChangeSpotifyNameEvent event, Emitter emitter);
    QCoro::Task<> onUnregisterDevice(MyDeviceUnregisterDeviceEvent event, Emitter emitter);
    QCoro::Task<> onUnregisterRc(MyDeviceUnregisterRcEvent event, Emitter emitter);

    QCoro::Task<> loadSpotifyNameWithRetry(Emitter emitter);
    QCoro::Task<> refreshOrviaName(Emitter emitter);
    QCoro::Task<> saveConnectionName(QString name);

    Inputs m_inputs;
};

} // namespace orvia
