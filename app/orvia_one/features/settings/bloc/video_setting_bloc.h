#pragma once

#include "core/bloc.h"
#include "core/completer.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class DialogService;
class ToastBloc;
class VideoSettingUseCases;

struct VideoSettingState
{
    bool isLoading = true;
    // The last read gave nothing (it failed, or no streamer answered): the pane says so
    // rather than showing a switch the streamer never reported.
    bool isFailed = false;
    bool isVLC = false;
    bool isInstallVlc = false;

    friend bool operator==(const VideoSettingState &, const VideoSettingState &) = default;
};

struct VideoSettingLoadEvent
{
};
struct VideoSettingSetVlcEvent
{
    bool isVlc = false;
    Completer<bool> completer = {};
};

// Whether the streamer plays video with VLC (when it has VLC): the switch moves at once and
// returns when the streamer refuses.
class VideoSettingBloc : public ORVIA_BLOC(VideoSettingState)
{
    Q_OBJECT

public:
    // `interceptor` must outlive the holder.
    explicit VideoSettingBloc(VideoSettingUseCases &interceptor, QObject *parent = nullptr);
    ~VideoSettingBloc() override;

private:
    Q_DISABLE_COPY_MOVE(VideoSettingBloc)

    QCoro::Task<> onLoad(VideoSettingLoadEvent event, Emitter emitter);
    QCoro::Task<> onSetVlc(VideoSettingSetVlcEvent event, Emitter emitter);

    VideoSettingUseCases &m_interceptor;
};

// The video pane's controller over its own VideoSettingBloc (a child, loading at once).
class VideoSettingView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    // On only while VLC is both installed and in use.
    Q_PROPERTY(bool vlcOn READ vlcOn NOTIFY changed)

public:
    struct Inputs
    {
        VideoSettingUseCases &interceptor; // must outlive the view
        // Either may be null: no confirmation (nothing changes), no toast.
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
    };

    explicit VideoSettingView(Inputs inputs, QObject *parent = nullptr);
    ~VideoSettingView() override;

    [[nodiscard]] VideoSettingBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] bool vlcOn() const;

    // Reads the setting again (the failed pane's Retry).
    Q_INVOKABLE void retry();

    QCoro::Task<bool> blocToSetVlc(bool isVlc);
    // The row: without VLC on the streamer only a toast; else the change after a question.
    Q_INVOKABLE void tapRow();
    QCoro::Task<> tapFlow();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(VideoSettingView)

    Inputs m_inputs;
    VideoSettingBloc *m_bloc;
};

} // namespace orvia
