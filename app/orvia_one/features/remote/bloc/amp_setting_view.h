#pragma once

#include "core/clock.h"
#include "orvia_one/features/remote/bloc/amp_setting_bloc.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class AmpUseCases;
class DialogService;
class OrviaDialogRequest;
class RemoteAmpBloc;
class ToastBloc;
class UrlRouter;

// What the amplifier settings and status screens are made with, given once by the composition
// root; all must outlive the screens.
struct AmpSettingScreenInputs
{
    // Required: a settings state holder for the amplifier linked now.
    std::function<std::unique_ptr<AmpSettingBloc>()> makeBloc = {};
    // Required: the app-wide amplifier state (its link, the max output).
    RemoteAmpBloc *remoteAmp = nullptr;
    // Required by the status screen.
    AmpUseCases *amp = nullptr;
    Clock *clock = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    UrlRouter *router = nullptr;
};

// Rows of keys and values as the key-value list draws them; an absent or empty value shows
// "N/A".
class AmpKeyValueModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the amplifier settings")

public:
    enum Role { KeyRole = Qt::UserRole + 1, ValueRole, BoxedRole };
    struct Row
    {
        QString key;
        std::optional<QString> value;
    };

    explicit AmpKeyValueModel(QList<Row> rows, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

// The choice a dialog holds until it closes: a single value (-1 none), or the auto power-off's
// on and hours. Nothing is sent before confirm.
class AmpSettingChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the amplifier settings")

    Q_PROPERTY(int selected READ selected WRITE select NOTIFY changed)
    Q_PROPERTY(bool on READ isOn NOTIFY changed)
    Q_PROPERTY(int hours READ hours NOTIFY changed)
    // Hours and " Hour" while on, "OFF" while off.
    Q_PROPERTY(QString hoursText READ hoursText NOTIFY changed)

public:
    static constexpr int MinHours = 1;
    static constexpr int MaxHours = 24;

    explicit AmpSettingChoice(QObject *parent = nullptr);
    // The auto power-off dialog's values from the amplifier's "apoperiod".
    static AmpSettingChoice *forAutoShutdown(std::optional<qint64> period, QObject *parent);

    [[nodiscard]] int selected() const { return m_selected; }
    void select(int value);
    [[nodiscard]] bool isOn() const { return m_on; }
    [[nodiscard]] int hours() const { return m_hours; }
    [[nodiscard]] QString hoursText() const;
    // What confirming the auto power-off sends: the hours when on, else 0.
    [[nodiscard]] int autoShutdownValue() const { return m_on ? m_hours : 0; }

    Q_INVOKABLE void turnOn();
    Q_INVOKABLE void turnOff();
    Q_INVOKABLE void stepHours(int step);

Q_SIGNALS:
    void changed();

private:
    int m_selected = -1;
    bool m_on = false;
    int m_hours = MinHours;
};

// The firmware update's progress: 0.5 every 200 ms on the clock up to 100, then `finished`
// 2 s later. Its timers go with it, so a dialog closed early leaves none running.
class AmpUpdateProgress : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the amplifier settings")

    // 0..100.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    static constexpr std::chrono::milliseconds Tick{200};
    static constexpr std::chrono::milliseconds CloseDelay{2000};
    static constexpr double Step = 0.5;

    AmpUpdateProgress(Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] bool isTicking() const { return m_tick.isActive(); }

Q_SIGNALS:
    void progressChanged();
    void finished();

private:
    void advance();

    Clock &m_clock;
    double m_progress = 0;
    TimerHandle m_tick;
    TimerHandle m_close;
};

// The amplifier settings ("/remote/amp_setting") of the amplifier linked when it opens: one
// settings state holder per opening, fetched at once and closed with the page. The rows show
// what the amplifier last reported; a change goes out only on a dialog's confirm, and a
// refused one or an amplifier that stops answering shows "amp_setting_fail" and leaves the row
// as it was.
class AmpSettingView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made per page by RemoteScreens")

    // The loading indicator: still loading and nothing read yet.
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The rows: read, and the amplifier not gone.
    Q_PROPERTY(bool connected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool isTb190 READ isTb190 CONSTANT)
    Q_PROPERTY(QString model READ model CONSTANT)
    Q_PROPERTY(QString fwVersionText READ fwVersionText NOTIFY changed)
    Q_PROPERTY(QString addressText READ addressText NOTIFY changed)
    Q_PROPERTY(int volSpeed READ volSpeed NOTIFY changed)
    Q_PROPERTY(QString powerModeText READ powerModeText NOTIFY changed)
    Q_PROPERTY(QString pureLockText READ pureLockText NOTIFY changed)
    Q_PROPERTY(QString apoText READ apoText NOTIFY changed)
    Q_PROPERTY(QString funcModeText READ funcModeText NOTIFY changed)
    Q_PROPERTY(bool hasFirmwareUpdate READ hasFirmwareUpdate NOTIFY changed)
    Q_PROPERTY(int maxOutput READ maxOutput NOTIFY maxOutputChanged)
    Q_PROPERTY(int minDb READ minDb CONSTANT)
    Q_PROPERTY(int maxDb READ maxDb CONSTANT)

public:
    AmpSettingView(const AmpSettingScreenInputs &inputs, QObject *parent = nullptr);
    ~AmpSettingView() override;

    [[nodiscard]] AmpSettingBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] bool isTb190() const;
    [[nodiscard]] QString model() const { return m_model; }
    [[nodiscard]] QString fwVersionText() const;
    // The address the amplifier reports, else the one it was opened with.
    [[nodiscard]] QString addressText() const;
    [[nodiscard]] int volSpeed() const;
    [[nodiscard]] QString powerModeText() const;
    [[nodiscard]] QString pureLockText() const;
    [[nodiscard]] QString apoText() const;
    [[nodiscard]] QString funcModeText() const;
    [[nodiscard]] bool hasFirmwareUpdate() const;
    [[nodiscard]] int maxOutput() const;
    [[nodiscard]] int minDb() const;
    [[nodiscard]] int maxDb() const;

    // The first frame: the max output read fresh from the streamer.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void close();
    Q_INVOKABLE void openFirmwareDetails();
    Q_INVOKABLE void openNetworkDetails();
    Q_INVOKABLE void openCurrentStatus();
    Q_INVOKABLE void openFuncMode();
    Q_INVOKABLE void openPureLock();
    Q_INVOKABLE void openPowerMode();
    Q_INVOKABLE void openPowerModeHelp();
    Q_INVOKABLE void openAutoShutdown();
    Q_INVOKABLE void setVolSpeed(int value);
    Q_INVOKABLE void setMaxOutput(int index);
    Q_INVOKABLE void updateFirmware();

    // The rows of the two details dialogs.
    [[nodiscard]] QList<AmpKeyValueModel::Row> firmwareRows() const;
    [[nodiscard]] QList<AmpKeyValueModel::Row> networkRows() const;

Q_SIGNALS:
    void changed();
    void maxOutputChanged();

private:
    Q_DISABLE_COPY_MOVE(AmpSettingView)

    [[nodiscard]] const std::optional<AmpAllData> &all() const;
    void openDetails(const char *titleKey, QList<AmpKeyValueModel::Row> rows);
    QCoro::Task<> pick(const char *titleKey, std::optional<qint64> current,
        QList<std::pair<int, QString>> options, int which);
    QCoro::Task<> askPowerMode();
    QCoro::Task<> askAutoShutdown();
    QCoro::Task<> runFirmwareUpdate();
    QCoro::Task<> send(int which, int value);
    void toastFailure() const;

    AmpSettingScreenInputs m_inputs;
    std::unique_ptr<AmpSettingBloc> m_bloc;
    QString m_ip;
    QString m_model;
};

} // namespace orvia
