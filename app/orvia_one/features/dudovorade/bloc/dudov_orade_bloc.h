#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/device_connection.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_app.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class DudovOradeUseCases;
class EventController;

// The list of the store's last kept load, for every store pane of the process: it is what a
// new pane shows at once, but only for the streamer it came from. Made once by the root.
struct DudovOradeCache
{
    QList<DudovOradeApp> apps;
    // The address of the streamer the list came from; absent before the first load.
    std::optional<QString> address;
};

enum class DudovOradeStatus { loading, loaded, error };

// A new value on every change: `serial` moves with each copy, so every emission reaches the
// listeners, also one whose list is the same.
struct DudovOradeState
{
    DudovOradeStatus status = DudovOradeStatus::loading;
    QList<DudovOradeApp> apps;
    // Package names whose request is in flight.
    QSet<QString> processing;
    quint64 serial = 0;

    struct Patch
    {
        std::optional<DudovOradeStatus> status = {};
        std::optional<QList<DudovOradeApp>> apps = {};
        std::optional<QSet<QString>> processing = {};
    };
    [[nodiscard]] DudovOradeState copyWith(const Patch &p) const
    {
        DudovOradeState next = *this;
        if (p.status)
            next.status = *p.status;
        if (p.apps)
            next.apps = *p.apps;
        if (p.processing)
            next.processing = *p.processing;
        ++next.serial;
        return next;
    }

    // The installed apps the store has a newer version of, in list order.
    [[nodiscard]] QList<DudovOradeApp> updatableApps() const;

    friend bool operator==(const DudovOradeState &, const DudovOradeState &) = default;
};

using DudovOradeReply = Completer<void>;

struct DudovOradeFetchEvent
{
    bool showLoading = false;
    std::optional<DudovOradeReply> completer = {};
};
struct DudovOradeInstallEvent
{
    DudovOradeApp app;
    DudovOradeReply completer = {};
};
struct DudovOradeUninstallEvent
{
    DudovOradeApp app;
    DudovOradeReply completer = {};
};
struct DudovOradeDeleteDataEvent
{
    DudovOradeApp app;
    DudovOradeReply completer = {};
};
struct DudovOradeUpdateAllEvent
{
    DudovOradeReply completer = {};
};

// The store pane's data: the catalogue of the connected streamer merged with the apps it has
// installed, and the install, uninstall, clear-data and update-all requests, each sent once;
// the pane waits for the streamer itself. Fetches again when the connected streamer changes.
// Every handler runs at once, beside those still running.
class DudovOradeBloc : public ORVIA_BLOC(DudovOradeState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // The connected streamer, an empty connection without one; read at every request.
        std::function<DeviceConnection()> connection;
        // All must outlive the holder.
        DudovOradeUseCases &interceptor;
        DudovOradeCache &cache;
        // Null: no fetch on a change of streamer.
        EventController *events = nullptr;
    };

    explicit DudovOradeBloc(Inputs inputs, QObject *parent = nullptr);
    ~DudovOradeBloc() override;

    void close() override;

private:
    Q_DISABLE_COPY_MOVE(DudovOradeBloc)

    struct Loaded
    {
        QList<DudovOradeApp> apps = {};
        qsizetype installedCount = 0;
    };

    QCoro::Task<> onFetch(DudovOradeFetchEvent event, Emitter emitter);
    QCoro::Task<> onInstall(DudovOradeInstallEvent event, Emitter emitter);
    QCoro::Task<> onUninstall(DudovOradeUninstallEvent event, Emitter emitter);
    QCoro::Task<> onDeleteData(DudovOradeDeleteDataEvent event, Emitter emitter);
    QCoro::Task<> onUpdateAll(DudovOradeUpdateAllEvent event, Emitter emitter);

    QCoro::Task<> fetch(DudovOradeFetchEvent event, Emitter emitter);
    QCoro::Task<> runAction(
        DudovOradeApp app, int code, DudovOradeReply completer, Emitter emitter);
    QCoro::Task<Loaded> loadApps(DeviceConnection connection);
    [[nodiscard]] DeviceConnection connection() const;
    void keep(const QList<DudovOradeApp> &apps, const QString &address);

    Inputs m_inputs;
    DeviceRefreshSubscription m_deviceChanged;
};

} // namespace orvia
