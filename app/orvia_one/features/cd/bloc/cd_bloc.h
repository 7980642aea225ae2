#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "orvia_one/shared/cd/abstract_cd_bloc.h"
#include "orvia_one/shared/cd/cd_state.h"
#include "ui_kit/qml_call.h"
#include "usecases/cd_drive.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;

// Every reply answers ResultValue(true) when the request went through, the empty result when
// it failed or was not sent.
using CdReply = Completer<ResultValue<bool>>;

// Reads the disc; `refresh` shows the refreshing flag while it runs.
struct CdFetchEvent
{
    std::optional<CdReply> completer = {};
    bool refresh = false;
};

// Plays the track in row `index` of the disc.
struct CdTrackPlayed
{
    int index = 0;
    std::optional<CdReply> completer = {};
};

struct CdEjected
{
    std::optional<CdReply> completer = {};
};

// The streamer reported the playing track.
struct CdPlayPositionUpdated
{
    int position = 0;
};

// The disc in the streamer's CD drive, for one CD view and as long as it lives: reads the
// track list, plays a track, ejects, and follows the streamer's position notifications.
//
// Events run as they arrive and may overlap; each emits when its own request ends. Without a
// connected streamer a fetch shows `Disconnected`, play and eject send nothing. A failed read
// keeps the disc shown and reports an error; a failed play changes nothing; an eject clears
// the disc at once, whatever the streamer answers. Nothing is logged or shown here.
class CdBloc : public AbstractCdBloc
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view that hosts it")

    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString artist READ artist NOTIFY stateChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY stateChanged)
    Q_PROPERTY(QString recordingLabel READ recordingLabel NOTIFY stateChanged)
    Q_PROPERTY(int trackCount READ trackCount NOTIFY stateChanged)
    // -1 while the streamer has named no playing row.
    Q_PROPERTY(int playPosition READ playPosition NOTIFY stateChanged)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(bool initialLoading READ isInitialLoading NOTIFY stateChanged)

public:
    enum class Status { Loading, Loaded, Error, Disconnected };
    Q_ENUM(Status)

    struct Inputs
    {
        // The drive's service and the events must outlive the holder.
        CdDrive drive;
        EventController &events;
        // The control API base of the connected streamer, read on every request; absent or
        // empty while none is connected.
        std::function<std::optional<QString>()> controlBase;
        // Keeps the busy overlay up while a play request runs (blocToPlay); null: none.
        BusyController *busy = nullptr;
    };

    explicit CdBloc(Inputs inputs, QObject *parent = nullptr);
    ~CdBloc() override;

    // Ends the notification and device-change subscriptions, then the holder.
    void close() override;

    [[nodiscard]] QCoro::Task<ResultValue<bool>> fetch(bool refresh);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> play(int index);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> eject();

    [[nodiscard]] Status status() const { return Status(int(state().status)); }
    [[nodiscard]] QString title() const { return state().title.value_or(QString()); }
    [[nodiscard]] QString artist() const { return state().artist.value_or(QString()); }
    [[nodiscard]] QString imageUrl() const { return state().imageUrl.value_or(QString()); }
    [[nodiscard]] QString recordingLabel() const
    {
        return state().recordingLabel.value_or(QString());
    }
    [[nodiscard]] int trackCount() const { return int(state().tracks.size()); }
    [[nodiscard]] int playPosition() const { return state().playPosition.value_or(-1); }
    [[nodiscard]] bool isRefreshing() const { return state().refreshing; }
    [[nodiscard]] bool isInitialLoading() const { return state().isInitialLoading(); }

    // The views' requests; each answers true when the request went through.
    Q_INVOKABLE orvia::QmlCall blocToFetch();
    Q_INVOKABLE orvia::QmlCall blocToRefresh();
    // Runs under the busy overlay until the play request has ended.
    Q_INVOKABLE QCoro::QmlTask blocToPlay(int index);

private:
    Q_DISABLE_COPY_MOVE(CdBloc)

    [[nodiscard]] std::optional<QString> connectedBase() const;
    void onDeviceNoti(const Json &body);

    QCoro::Task<> onFetch(CdFetchEvent event, Emitter emitter);
    QCoro::Task<> onTrackPlayed(CdTrackPlayed event, Emitter emitter);
    QCoro::Task<> onEjected(CdEjected event, Emitter emitter);
    void onPlayPositionUpdated(CdPlayPositionUpdated event, Emitter emitter);

    Inputs m_inputs;
    EventSubscription m_notiSubscription;
    EventSubscription m_deviceChangedSubscription;
};

} // namespace orvia
