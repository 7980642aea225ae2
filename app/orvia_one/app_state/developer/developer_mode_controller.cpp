/*
 * Holds the developer settings in memory, applies the log ones to the network log and stores them
 * in the preferences. load() has to run first to bring the stored values in. The setters change
 * memory and the log at once, then await the write, and emit changed() after it succeeded. A
 * failed write reaches the caller as an exception.
 */
#include "orvia_one/app_state/developer/developer_mode_controller.h"

#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "services/network_log/network_log.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Turns a write's false into a PreferencesWriteError, so the setters need no check of their own;
// `what` names the setting in it.
QCoro::Task<> persisted(QCoro::Task<bool> write, QString what)
{
    const bool saved = co_await std::move(write);
    if (!saved)
        throw PreferencesWriteError(what);
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::persisted;

DeveloperModeController::DeveloperModeController(
    OrviaPreferences &preferences, NetworkLog &log, DeveloperPassword password, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_settings(preferences)
    , m_log(log)
    , m_password(std::move(password))
{ }

DeveloperModeController::~DeveloperModeController() = default;

QCoro::Task<> DeveloperModeController::load()
{
    QPointer self(this);
    // The getters below read the stored values, so the preferences must be initialised before
    // them.
    co_await m_preferences.init();
    if (!self)
        co_return;
    m_unlocked = m_settings.developerModeUnlocked();
    m_logEnabled = m_settings.networkLogEnabled();
    m_logDetailMode = networkLogDetailModeFromValue(m_settings.networkLogDetailMode());
    m_log.setEnabled(m_logEnabled);
    m_log.setDetailMode(m_logDetailMode);
}

QCoro::Task<> DeveloperModeController::unlock()
{
    QPointer self(this);
    m_unlocked = true;
    co_await persisted(m_settings.setDeveloperModeUnlocked(true), u"developer mode"_s);
    if (self)
        Q_EMIT changed();
}

QCoro::Task<> DeveloperModeController::lock()
{
    QPointer self(this);
    m_unlocked = false;
    co_await persisted(m_settings.setDeveloperModeUnlocked(false), u"developer mode"_s);
    if (!self)
        co_return;
    // Locking also stops the network log. The changed() emitted in there announces both changes,
    // which is why lock() emits none itself.
    co_await setLogEnabled(false);
}

QCoro::Task<> DeveloperModeController::setLogEnabled(bool enabled)
{
    QPointer self(this);
    m_logEnabled = enabled;
    // The log follows at once, without waiting for the write.
    m_log.setEnabled(enabled);
    co_await persisted(m_settings.setNetworkLogEnabled(enabled), u"network log"_s);
    if (self)
        Q_EMIT changed();
}

QCoro::Task<> DeveloperModeController::setLogDetailMode(NetworkLogDetailMode mode)
{
    QPointer self(this);
    m_logDetailMode = mode;
    m_log.setDetailMode(mode);
    // Stored as the enumerator's number and turned back by networkLogDetailModeFromValue in
    // load(); renumbering the enumerators would change the meaning of values already saved.
    co_await persisted(m_settings.setNetworkLogDetailMode(int(mode)), u"network log mode"_s);
    if (self)
        Q_EMIT changed();
}

bool DeveloperModeController::verifyPassword(const QString &text) const
{
    return m_password.accepts(text);
}

} // namespace orvia

#include "moc_developer_mode_controller.cpp"
