/*
 * Takes the app from the launch splash to its running UI in one coroutine, run(). It loads the
 * form factor and start language, fills in the bootstrap options, awaits the composition root and
 * hands it to the host. An exception from any of these steps becomes a text that fail() publishes
 * for the splash. The object may be destroyed while a step is waiting, so members are touched
 * again only after a check that it still exists. The two adapters at the top turn the runner's
 * message channel into the callables the bootstrap options carry.
 */
#include "orvia_one/app/app_start_up.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "core/service_locator.h"
#include "data/discovery/local_network_ips.h"
#include "engine/method_channel.h"
#include "orvia_one/app/app_update_wiring.h"
#include "orvia_one/app/memory_pressure_channel.h"
#include "orvia_one/app/startup_registrations.h"
#include "orvia_one/app_state/developer/developer_mode_controller.h"
#include "orvia_one/app_state/display/app_language.h"
#include "orvia_one/app_state/display/form_factor.h"
#include "orvia_one/app_state/display/orientation_lock.h"
#include "services/network_log/network_log.h"

#include <QCoreApplication>
#include <QPointer>

#include <exception>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Its own type lets a caller tell a failed address call from other errors, while a catch of
// std::exception still gets the reason from what().
class LocalNetworkCallFailed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The list of this computer's addresses asked of the runner over its channel.
LocalNetworkIps::Channel localNetworkOver(engine::Messenger &messenger)
{
    engine::Messenger *target = &messenger;
    // This lambda is not a coroutine itself: it sends the call at once and returns the completer's
    // future. The copy of `reply` in the callback completes that same future, even after the
    // lambda has returned.
    return [target]() -> QCoro::Task<QVariant> {
        const Completer<QVariant> reply;
        target->invokeMethod(QString::fromLatin1(LocalNetworkIps::ChannelName),
            {QString::fromLatin1(LocalNetworkIps::MethodName), {}},
            [reply](const engine::MethodReply &answer) {
                // A future can be completed once only, so a second answer to the same call is
                // dropped.
                if (reply.isCompleted())
                    return;
                if (answer.isSuccess()) {
                    reply.complete(answer.value);
                    return;
                }
                // An answer that is neither success nor error is taken to mean that nobody listens
                // on the channel. An error with code "denied" gives the text "denied"; an
                // unhandled call gives "no handler for" and the channel's name.
                const QString why = answer.isError()
                    ? answer.errorCode
                    : u"no handler for "_s + QLatin1StringView(LocalNetworkIps::ChannelName);
                reply.completeError(
                    std::make_exception_ptr(LocalNetworkCallFailed(why.toStdString())));
            });
        return reply.future();
    };
}

// The runner's SMB listing ("getSmb2" on "orvia/smb"); the answer comes back on this thread.
SmbNativeBrowser::Call smbListingOver(engine::Messenger &messenger)
{
    engine::Messenger *target = &messenger;
    return [target](QVariantMap arguments, std::function<void(SmbChannelAnswer)> onAnswer) {
        // onAnswer is called for failures too, with ok false. An empty errorCode beside it means
        // the call was not answered with an error, as when it went unhandled.
        target->invokeMethod(u"orvia/smb"_s, {u"getSmb2"_s, arguments},
            [onAnswer = std::move(onAnswer)](const engine::MethodReply &reply) {
                onAnswer(SmbChannelAnswer{.ok = reply.isSuccess(),
                    .value = reply.value,
                    .errorCode = reply.isError() ? reply.errorCode : QString(),
                    .errorMessage = reply.errorMessage});
            });
    };
}

} // namespace ORVIA_UNIT
} // namespace

AppStartUp::AppStartUp(Steps steps, QObject *parent) : QObject(parent), m_steps(std::move(steps))
{ }

AppStartUp::~AppStartUp()
{
    // The runner's channel is not asked once the run that installed it is over, though the
    // root may live on with the UI.
    if (m_steps.messenger && m_dependencies)
        m_dependencies->localNetworkIps().setChannel({});
}

// What the root's bootstrap is handed beside the preferences: the app version, the runner's
// channels, the app-wide objects in the registry, the network log's folder and the developer
// switch. Throws when the registry or the network log was not handed in.
void AppStartUp::registerForBootstrap(const PackageInfo &package)
{
    m_steps.bootstrap.appVersion = displayAppVersion(package);

    if (m_steps.messenger) {
        std::function<void()> evict;
        // Without a host, evict stays an empty function, and that is what gets installed. With
        // one, the raw pointer is captured, so the host must outlive the channel.
        if (AppStartUpHost *host = m_steps.host)
            evict = [host] { host->evictImageCache(); };
        m_memoryPressure.install(*m_steps.messenger, std::move(evict));
        m_steps.bootstrap.localNetwork = ORVIA_UNIT::localNetworkOver(*m_steps.messenger);
        m_steps.bootstrap.smbListing = ORVIA_UNIT::smbListingOver(*m_steps.messenger);
    }

    // Checked before the dereference below. The exception ends up in run(), which shows its text
    // on the splash.
    if (!m_steps.bootstrap.locator)
        throw std::logic_error("start-up: no service registry handed in");
    ServiceLocator &serviceLocator = *m_steps.bootstrap.locator;
    StartupRegistrations registrations(serviceLocator);
    // run() uses the same fallback when it reads the start language, so both work on one
    // preference store.
    OrviaPreferences &preferences = m_steps.bootstrap.preferences ? *m_steps.bootstrap.preferences
                                                                  : OrviaPreferences::shared();
    m_singletons = registerStartupSingletons(registrations);
    // This follows the assignment above, which overwrites the whole struct, and comes before
    // names() is read, so that the list includes the update status.
    m_singletons.appUpdate = &registerAppUpdateStatus(registrations);
    m_registrations = registrations.names();

    if (!m_steps.bootstrap.networkLog)
        throw std::logic_error("start-up: no network log handed in");
    NetworkLog &networkLog = *m_steps.bootstrap.networkLog;
    networkLog.configureLogDirectory(m_steps.networkLogFolder.isEmpty()
            ? NetworkLog::defaultLogDirectory()
            : m_steps.networkLogFolder);
    m_developerMode = std::make_unique<DeveloperModeController>(
        preferences, networkLog, DeveloperPassword::fromBuild());
    // Not awaited: the start-up goes on while the settings load, so developerMode() can be
    // non-null before its values are in.
    detach(m_developerMode->load(), u"startup.developerMode"_s);
}

QCoro::Task<> AppStartUp::run()
{
    if (m_ran)
        co_return;
    // Set before the first wait, so a second call made while the first is suspended also returns
    // at once, without a signal.
    m_ran = true;
    QPointer self(this);
    QString failure;
    try {
        // Started now and awaited by the composition root, after the preference store opened.
        QCoro::Task<DeviceSecurityContext> securityContext = m_steps.loadSecurityContext
            ? m_steps.loadSecurityContext()
            : AppDependencies::loadDeviceSecurityContext(m_steps.assetsPath);

        // All started before the first is awaited.
        QCoro::Task<> formFactor = m_formFactor.ensureLoaded();
        QCoro::Task<AppLocale> startLocale = AppLanguage::prepareBeforeLocalization(
            m_steps.bootstrap.preferences ? m_steps.bootstrap.preferences
                                          : &OrviaPreferences::shared());
        const PackageInfo package
            = m_steps.packageInfo ? m_steps.packageInfo() : installedPackageInfo();
        m_steps.bootstrap.identity = OrviaClientIdentity::read(m_steps.computerName);
        co_await std::move(formFactor);
        const AppLocale locale = co_await std::move(startLocale);
        if (!self)
            co_return;
        if (m_steps.host)
            m_steps.host->applyLocale(locale);
        // The lock is built on m_formFactor, so it is applied only after the form factor has
        // loaded. The same holds for isTablet() below.
        co_await m_orientationLock.apply();
        if (!self)
            co_return;
        m_steps.bootstrap.tablet = m_formFactor.isTablet();

        // Must run before the bootstrap, which is passed the version and channels this call writes
        // into m_steps.bootstrap.
        registerForBootstrap(package);

        std::shared_ptr<AppDependencies> dependencies
            = co_await AppDependencies::bootstrap(std::move(securityContext), m_steps.bootstrap);
        if (!self)
            co_return;
        // Stored before the host gets its pointer, so dependencies() already answers while
        // startUi() runs. If startUi() throws, the root stays here although the start-up has
        // failed.
        m_dependencies = dependencies;
        if (m_steps.host)
            m_steps.host->startUi(std::move(dependencies));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        // An empty text means success further down, so an exception whose what() is "" needs a
        // substitute; otherwise started() would be emitted.
        if (failure.isEmpty())
            failure = u"Unknown error"_s;
    } catch (...) {
        failure = u"Unknown error"_s;
    }
    // Also covers a step that threw after this object was destroyed: fail() would write to its
    // members.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        fail(failure);
        co_return;
    }
    Q_EMIT started();
}

void AppStartUp::quit()
{
    if (m_steps.host)
        m_steps.host->exit(1);
    else
        QCoreApplication::exit(1);
}

void AppStartUp::fail(const QString &reason)
{
    Logging::w(u"zone uncaught"_s, reason);
    if (m_steps.host)
        m_steps.host->reportError(reason);
    // Both values are set before the signal, because the two properties share it and QML reads
    // them again as soon as it arrives.
    m_failed = true;
    m_errorText = reason;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_app_start_up.cpp"
