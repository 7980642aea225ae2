#pragma once

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_version.h"
#include "orvia_one/app/memory_pressure_channel.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "orvia_one/app/startup_registrations.h"
#include "orvia_one/app_state/display/form_factor.h"
#include "orvia_one/app_state/display/orientation_lock.h"
#include "orvia_one/app_state/display/orvia_display_channel.h"
#include "resource/app_locale.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvia::engine {
class Messenger;
} // namespace orvia::engine

namespace orvia {

class DeveloperModeController;

// What the start-up asks of the app's entry, which holds the QML engine and the image pipeline.
class AppStartUpHost
{
public:
    virtual ~AppStartUpHost() = default;

    // Loads the translations of the start language once it is known.
    virtual void applyLocale(AppLocale locale) = 0;
    // Starts the UI over the finished composition root (the app object and its QML). May
    // throw; the start-up then fails as for any other step.
    virtual void startUi(std::shared_ptr<AppDependencies> dependencies) = 0;
    // Ends the program with an exit code.
    virtual void exit(int code) = 0;
    // The runner's "evictImageCache": empties the decoded pictures.
    virtual void evictImageCache() = 0;
    // Sees the text of every error the start-up catches (the image cache's health reads it).
    virtual void reportError(const QString &error) = 0;
};

// The app's start-up after the launch splash is on screen: the client identity and the app
// version, the app-wide singletons, the network-log folder, the composition root, and then the
// UI. QML's launch splash reads its state: a start-up that fails stays on the splash with a
// readable error and a way to quit (exit code 1), never on a blank splash for ever.
class AppStartUp : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    struct Steps
    {
        // Default: AppDependencies::loadDeviceSecurityContext of the assets folder.
        std::function<QCoro::Task<DeviceSecurityContext>()> loadSecurityContext = {};
        QString assetsPath = {};
        // Default: installedPackageInfo().
        std::function<PackageInfo()> packageInfo = {};
        OrviaClientIdentity::ComputerNameReader computerName = {};
        BootstrapOptions bootstrap = {};
        // Default: NetworkLog::defaultLogDirectory().
        QString networkLogFolder = {};
        // The runner's channels; none in tests.
        engine::Messenger *messenger = nullptr;
        // Must outlive the start-up and the runner's channels. Null: no translations, no UI,
        // nothing evicted or reported, and the exit is QCoreApplication::exit.
        AppStartUpHost *host = nullptr;
    };

    explicit AppStartUp(Steps steps, QObject *parent = nullptr);
    ~AppStartUp() override;

    // Runs the start-up once; never throws (a failure ends in failed()).
    QCoro::Task<> run();

    [[nodiscard]] bool hasFailed() const { return m_failed; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] const std::shared_ptr<AppDependencies> &dependencies() const
    {
        return m_dependencies;
    }
    // The developer switch and the network-log settings, loading since the start-up ran; null
    // before.
    [[nodiscard]] DeveloperModeController *developerMode() const { return m_developerMode.get(); }
    // The singletons the start-up registered itself, oldest first.
    [[nodiscard]] const QStringList &registrations() const { return m_registrations; }
    // The same singletons by type; all null before the start-up ran.
    [[nodiscard]] const StartupSingletons &singletons() const { return m_singletons; }

    // Leaves the program after a failed start-up, with exit code 1.
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void changed();
    // The UI has been started.
    void started();

private:
    void registerForBootstrap(const PackageInfo &package);
    Q_DISABLE_COPY_MOVE(AppStartUp)

    void fail(const QString &reason);

    Steps m_steps;
    MemoryPressureChannel m_memoryPressure;
    // The display's form factor, decided once before the first screen; the runner has no
    // display channel, so it falls back on the window's size.
    OrviaDisplayChannel m_displayChannel;
    FormFactor m_formFactor{m_displayChannel};
    OrientationLock m_orientationLock{m_formFactor};
    std::shared_ptr<AppDependencies> m_dependencies;
    std::unique_ptr<DeveloperModeController> m_developerMode;
    QStringList m_registrations;
    StartupSingletons m_singletons;
    QString m_errorText;
    bool m_failed = false;
    bool m_ran = false;
};

} // namespace orvia
