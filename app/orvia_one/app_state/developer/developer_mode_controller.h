#pragma once

#include "core/developer_settings_store.h"
#include "orvia_one/app_state/developer/developer_password.h"
#include "services/network_log/network_log_detail_mode.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

class NetworkLog;
class OrviaPreferences;

// The hidden developer switch and the network-log settings it shows: whether developer mode
// is unlocked, whether the network log records, and how much it records. All three survive
// restarts in the preferences ("settings.developerModeUnlocked", "settings.networkLogEnabled",
// "settings.networkLogDetailMode"); the network log is kept in step with the last two.
//
// One per process, made by the start-up, which calls load() without waiting for it. Screens
// read it before load() has ended see the defaults (locked, not recording, basic) and are
// redrawn on the next change only.
class DeveloperModeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the start-up")

    Q_PROPERTY(bool unlocked READ isUnlocked NOTIFY changed)
    Q_PROPERTY(bool logEnabled READ isLogEnabled NOTIFY changed)
    // The stored number of the detail mode (1 to 4); its label is "network_log_mode_" + it.
    Q_PROPERTY(int logDetailMode READ logDetailModeValue NOTIFY changed)

public:
    // `preferences` and `log` must outlive the controller.
    DeveloperModeController(OrviaPreferences &preferences, NetworkLog &log,
        DeveloperPassword password, QObject *parent = nullptr);
    ~DeveloperModeController() override;

    [[nodiscard]] bool isUnlocked() const { return m_unlocked; }
    [[nodiscard]] bool isLogEnabled() const { return m_logEnabled; }
    [[nodiscard]] NetworkLogDetailMode logDetailMode() const { return m_logDetailMode; }
    [[nodiscard]] int logDetailModeValue() const { return int(m_logDetailMode); }

    // Opens the preference store (when not yet open), reads the three settings and hands the
    // two log settings to the network log. Raises no changed(). Passes on a failure to open.
    QCoro::Task<> load();

    // Each sets its field at once, saves it, then raises changed(). A save that does not
    // persist throws PreferencesWriteError after the field was changed.
    QCoro::Task<> unlock();
    // Also switches the network log off (and saves that), before changed().
    QCoro::Task<> lock();
    QCoro::Task<> setLogEnabled(bool enabled);
    QCoro::Task<> setLogDetailMode(NetworkLogDetailMode mode);

    // True exactly when `text` is the developer password the build was configured with.
    [[nodiscard]] bool verifyPassword(const QString &text) const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(DeveloperModeController)

    // Opened before the first read.
    OrviaPreferences &m_preferences;
    DeveloperSettingsStore m_settings;
    NetworkLog &m_log;
    DeveloperPassword m_password;
    bool m_unlocked = false;
    bool m_logEnabled = false;
    NetworkLogDetailMode m_logDetailMode = NetworkLogDetailMode::Basic;
};

} // namespace orvia
