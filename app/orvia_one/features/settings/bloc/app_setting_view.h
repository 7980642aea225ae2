#pragma once

#include "core/cover_grid_store.h"
#include "resource/app_locale.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;

namespace orvia {

class AppSettingBloc;
class DialogService;
class EventController;
class OrviaMediaController;
class OrviaPreferences;

// The native name of `locale`'s language once mapped onto a supported one ("한국어",
// "繁體中文"); unsupported locales read as their language's row or English.
[[nodiscard]] QString languageNameFor(const AppLocale &locale);
// "music_cover_size_large" or "music_cover_size_small", and its translation.
[[nodiscard]] QString musicCoverSizeKey(MusicCoverSize size);
[[nodiscard]] QString musicCoverSizeLabel(MusicCoverSize size);

// What the cover-size dialog works on until it is confirmed: the size, and the columns of
// small covers, always within 4..10.
class MusicCoverSizePicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app settings pane")

    Q_PROPERTY(bool small READ isSmall NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY changed)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY changed)

public:
    static constexpr int MinColumns = 4;
    static constexpr int MaxColumns = 10;

    MusicCoverSizePicker(MusicCoverSize size, int savedColumns, QObject *parent = nullptr);

    [[nodiscard]] static int clampColumns(int columns);

    [[nodiscard]] MusicCoverSize size() const { return m_size; }
    [[nodiscard]] bool isSmall() const { return m_size == MusicCoverSize::Small; }
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] bool canDecrease() const { return m_columns > MinColumns; }
    [[nodiscard]] bool canIncrease() const { return m_columns < MaxColumns; }

    Q_INVOKABLE void selectSmall(bool small);
    // One column fewer or more; nothing at the ends.
    Q_INVOKABLE void step(int delta);

    struct Result
    {
        MusicCoverSize size = MusicCoverSize::Large;
        std::optional<int> smallColumns = {};
        friend bool operator==(const Result &, const Result &) = default;
    };
    // The confirmed choice: the columns only for small covers.
    [[nodiscard]] Result result() const;

Q_SIGNALS:
    void changed();

private:
    MusicCoverSize m_size;
    int m_columns;
};

// The app settings pane's controller over its own AppSettingBloc: the rows' values, the
// toggles, the language picker (saved, then the running window retranslated) and the cover
// size dialog. Lives with the pane.
class AppSettingView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    Q_PROPERTY(QString languageName READ languageName NOTIFY changed)
    Q_PROPERTY(QString coverSizeLabel READ coverSizeLabel NOTIFY changed)
    // Its translation key, which the pane translates so that a new language reaches it.
    Q_PROPERTY(QString coverSizeKey READ coverSizeKey NOTIFY changed)
    Q_PROPERTY(bool currentPlayTrackShow READ currentPlayTrackShow NOTIFY changed)
    Q_PROPERTY(bool autoDeviceWake READ autoDeviceWake NOTIFY changed)
    Q_PROPERTY(bool lockScreenPlaybackControl READ lockScreenPlaybackControl NOTIFY changed)
    Q_PROPERTY(bool minimizeHome READ minimizeHome NOTIFY changed)
    Q_PROPERTY(bool minimizeLibrary READ minimizeLibrary NOTIFY changed)

public:
    struct Inputs
    {
        // Must outlive the view.
        OrviaPreferences &preferences;
        EventController &events;
        OrviaMediaController *mediaController = nullptr;
        // Null: the pickers do not open.
        DialogService *dialogs = nullptr;
        // The engine whose screens a new language retranslates; null: none is.
        QQmlEngine *engine = nullptr;
    };

    explicit AppSettingView(Inputs inputs, QObject *parent = nullptr);
    ~AppSettingView() override;

    [[nodiscard]] AppSettingBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QString languageName() const;
    [[nodiscard]] QString coverSizeLabel() const;
    [[nodiscard]] QString coverSizeKey() const;
    [[nodiscard]] bool currentPlayTrackShow() const;
    [[nodiscard]] bool autoDeviceWake() const;
    [[nodiscard]] bool lockScreenPlaybackControl() const;
    [[nodiscard]] bool minimizeHome() const;
    [[nodiscard]] bool minimizeLibrary() const;

    Q_INVOKABLE void blocToToggleMinimizeLibrary();
    Q_INVOKABLE void blocToToggleMinimizeHome();
    Q_INVOKABLE void blocToToggleLockScreenPlaybackControl();
    Q_INVOKABLE void blocToToggleAutoDeviceWake();
    Q_INVOKABLE void blocToToggleCurrentPlayTrackShow();
    void blocToChangeMusicCoverSize(MusicCoverSizePicker::Result result);

    Q_INVOKABLE void pickLanguage();
    Q_INVOKABLE void pickMusicCoverSize();
    // The two flows, for whoever waits for them.
    QCoro::Task<> languageFlow();
    QCoro::Task<> coverSizeFlow();
    // Saves `locale` and switches the running window to it.
    QCoro::Task<> applyLanguage(AppLocale locale);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(AppSettingView)

    Inputs m_inputs;
    AppSettingBloc *m_bloc;
};

} // namespace orvia
