#pragma once

#include "core/bloc.h"
#include "core/completer.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class Clock;
class DialogService;
class RemoteControlUseCases;
class StreamingSettingUseCases;
class UrlRouter;
struct StreamingControlInfo;

// The streamer's network receivers, in the order the pane lists them.
enum class StreamingSettingItem { dlna, airplay, qobuzConnect, spotify };

struct StreamingSettingState
{
    bool isLoading = true;
    bool dlna = false;
    bool airplay = false;
    bool qobuzConnect = false;
    bool spotify = false;

    [[nodiscard]] bool isOn(StreamingSettingItem item) const;
    friend bool operator==(const StreamingSettingState &, const StreamingSettingState &) = default;
};

struct StreamingSettingLoadEvent
{
};
struct StreamingSettingToggleEvent
{
    StreamingSettingItem item = StreamingSettingItem::dlna;
    Completer<bool> completer = {};
};

// The receivers' switches: a toggle asks the streamer to start or stop the receiver, waits
// 1 s and reads the states back; a switch shows only what the streamer then reports.
class StreamingSettingBloc : public ORVIA_BLOC(StreamingSettingState)
{
    Q_OBJECT

public:
    // All must outlive the holder.
    StreamingSettingBloc(StreamingSettingUseCases &interceptor,
        RemoteControlUseCases &remoteControl, Clock &clock, QObject *parent = nullptr);
    ~StreamingSettingBloc() override;

private:
    Q_DISABLE_COPY_MOVE(StreamingSettingBloc)

    QCoro::Task<> onLoad(StreamingSettingLoadEvent event, Emitter emitter);
    QCoro::Task<> onToggle(StreamingSettingToggleEvent event, Emitter emitter);
    QCoro::Task<> request(StreamingSettingItem item, bool enable);

    StreamingSettingUseCases &m_interceptor;
    RemoteControlUseCases &m_remoteControl;
    Clock &m_clock;
};

// The receivers pane's controller over its own StreamingSettingBloc (a child, loading at
// once), and the Spotify Connect page's link.
class StreamingSettingView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool dlnaOn READ dlnaOn NOTIFY changed)
    Q_PROPERTY(bool airplayOn READ airplayOn NOTIFY changed)
    Q_PROPERTY(bool qobuzConnectOn READ qobuzConnectOn NOTIFY changed)
    Q_PROPERTY(bool spotifyOn READ spotifyOn NOTIFY changed)

public:
    // The receivers as QML names them (StreamingSettingItem).
    enum Receiver { Dlna, Airplay, QobuzConnect, Spotify };
    Q_ENUM(Receiver)

    struct Inputs
    {
        StreamingSettingBloc *bloc; // taken over
        DialogService *dialogs = nullptr;
        UrlRouter *router = nullptr;
    };

    explicit StreamingSettingView(Inputs inputs, QObject *parent = nullptr);
    ~StreamingSettingView() override;

    [[nodiscard]] StreamingSettingBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool dlnaOn() const;
    [[nodiscard]] bool airplayOn() const;
    [[nodiscard]] bool qobuzConnectOn() const;
    [[nodiscard]] bool spotifyOn() const;

    QCoro::Task<bool> blocToToggle(StreamingSettingItem item);
    // A receiver's row: its question, then the toggle.
    Q_INVOKABLE void tapReceiver(int receiver);
    Q_INVOKABLE void openSpotifyLink();
    QCoro::Task<> toggleFlow(StreamingSettingItem item);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(StreamingSettingView)

    Inputs m_inputs;
    StreamingSettingBloc *m_bloc;
};

// The Spotify Connect page's one button: the public page about Spotify Connect, outside.
class SpotifyLinkView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its page")

public:
    SpotifyLinkView(
        QUrl page, std::function<bool(const QUrl &)> openExternally, QObject *parent = nullptr);

    Q_INVOKABLE void openMore() const;

private:
    QUrl m_page;
    std::function<bool(const QUrl &)> m_openExternally;
};

} // namespace orvia
