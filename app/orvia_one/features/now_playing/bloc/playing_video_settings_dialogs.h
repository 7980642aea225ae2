#pragma once

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class DialogService;
class OrviaDialogRequest;
class PlayingVideoVlcCubit;
class ToastBloc;
class VideoSettingUseCases;
struct VideoTrackListData;

// The dialogs behind the two VLC buttons of the player: the VLC option menu (subtitle and
// audio tracks, their delays, the subtitle encoding) and the display ratio. Every choice is
// sent to the streamer at once; a failed change shows nothing. One per player screen: when
// the screen (this object) goes while a dialog or an answer is pending, the rest is dropped.
class PlayingVideoSettingsDialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayerPanels for its screen")

public:
    struct Inputs
    {
        // All must outlive the object.
        DialogService &dialogs;
        ToastBloc &toasts;
        VideoSettingUseCases &settings;
        PlayingVideoVlcCubit &vlc;
        Clock &clock;
    };

    // The menu's rows, in their order; each is also the row's text key.
    [[nodiscard]] static QStringList menuKeys();

    explicit PlayingVideoSettingsDialogs(Inputs inputs, QObject *parent = nullptr);
    ~PlayingVideoSettingsDialogs() override;

    // A row of the open menu: closes it with that row's key.
    Q_INVOKABLE void chooseMenuRow(const QString &key);

    QCoro::Task<> showPlayingVideoSubtitleMenu();
    QCoro::Task<> showPlayingVideoRatioDialog();

private:
    Q_DISABLE_COPY_MOVE(PlayingVideoSettingsDialogs)

    using Fetch = std::function<QCoro::Task<std::optional<VideoTrackListData>>()>;
    using Apply = std::function<QCoro::Task<bool>(int)>;
    struct PickerTexts
    {
        const char *emptyKey = "";
        const char *titleKey = "";
        const char *confirmKey = "confirm";
        bool focusInitial = false;
    };

    QCoro::Task<> runMenuChoice(QString key);
    QCoro::Task<> pickTrackList(Fetch fetch, Apply apply, PickerTexts texts);
    QCoro::Task<> pickVlcSubEncoding();
    QCoro::Task<> showDelayDialog(bool isAudio);

    Inputs m_inputs;
    QPointer<OrviaDialogRequest> m_menu;
    QString m_menuChoice;
};

} // namespace orvia
