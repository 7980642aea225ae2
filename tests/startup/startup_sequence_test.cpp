/*
 * Drives AppStartUp with the rig's steps and checks what it leaves behind: the order of
 * registrations, the request headers, the HTTP client's interceptors, the connection state and,
 * when something fails, the error text and the exit code. The failing cases change a step, the
 * locator or the rig's start of the UI before run(), then read the outcome from the start-up
 * object, its signals and what the rig recorded as host. Two tests load the launch splash over
 * that same object, one without running it and one across a failing run. The start-up is kept in
 * the rig, whose stop() takes it down while the clock still exists.
 */
#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "core/orvia_preferences.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_version.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "qml_screen_fixture.h"
#include "services/http/orvia_dio_device_concurrency_interceptor.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/interceptors/orvia_dio_answer_guards.h"
#include "services/interceptors/token_refresh_interceptor.h"
#include "startup_rig.h"
#include "test_registry.h"

#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <stdexcept>

// A statically linked QML module is found at run time only if its plugin class is referenced
// somewhere, and this line is that reference for the test binary.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace startup_sequence_detail {

// Every app-wide singleton in the order the start-up and the composition root register them;
// what exists of them today must come in this order.
const QStringList StartUpOrder{u"EventController"_s, u"DeviceSessionController"_s,
    u"DeviceAccountSyncStatus"_s, u"DeviceErrorOverlayTracker"_s, u"OverlaySuppressionRegistry"_s,
    u"CdPlayBlockPresenter"_s, u"CurrentServiceTracker"_s, u"CurrentBranchTracker"_s,
    u"DeviceUiNotiController"_s, u"AppUpdateStatusController"_s};
// StartUpOrder is held against the start-up's own registrations(), this list against those of the
// dependencies it built. A new singleton has to be added at its place in the right list, or the
// comparison fails on the unknown name.
const QStringList RootOrder{u"DeviceLocationHistoryStore"_s, u"ConnectionBloc"_s,
    u"BusyController"_s, u"AuthUseCases"_s, u"AuthBloc"_s, u"LocalPlaybackEngine"_s,
    u"PlayerUseCases"_s, u"PlayerBloc"_s, u"VolumeHardwareController"_s, u"MusicPlayTypeUseCases"_s,
    u"OrviaMediaController"_s, u"QueueUseCases"_s, u"AmpUseCases"_s, u"OrviaHomeSource"_s};

// Walks the expected order, not the registered one, so the result has each known name at most once
// and in its proper place. Comparing it with the input therefore catches a wrong order, a repeated
// name and a name missing from the list: registered {C, A} against order {A, B, C} gives {A, C},
// which differs. A name that was not registered is skipped without complaint, here B.
QStringList inOrderOf(const QStringList &order, const QStringList &registered)
{
    QStringList present;
    for (const QString &name : order) {
        if (registered.contains(name))
            present.append(name);
    }
    return present;
}

QCoro::Task<DeviceSecurityContext> failingTrust()
{
    throw std::runtime_error("should never be awaited");
    // Never reached, but a co_return is what makes this function a coroutine. The exception is
    // then kept in the task and comes out where the task is awaited; without this line the call
    // itself would throw.
    co_return DeviceSecurityContext();
}

} // namespace startup_sequence_detail

using namespace startup_sequence_detail;

class StartupSequenceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registersSingletonsInTheirOrder()
    {
        StartupRig rig;
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));

        const QStringList early = startUp.registrations();
        QCOMPARE(early, inOrderOf(StartUpOrder, early));
        // The set drops repeats, so the sizes agree only when no name was registered twice.
        QCOMPARE(early.size(), QSet<QString>(early.cbegin(), early.cend()).size());
        QCOMPARE(
            early.mid(0, 2), (QStringList{u"EventController"_s, u"DeviceSessionController"_s}));
        // inOrderOf() lets absent names pass, so those that have to exist are asked for one by
        // one, here and for the root below.
        for (const QString &built : {u"DeviceErrorOverlayTracker"_s,
                 u"OverlaySuppressionRegistry"_s, u"DeviceUiNotiController"_s})
            QVERIFY2(early.contains(built), qPrintable(built));

        const QStringList root = startUp.dependencies()->registrations();
        QCOMPARE(root, inOrderOf(RootOrder, root));
        for (const QString &built : {u"DeviceLocationHistoryStore"_s, u"ConnectionBloc"_s,
                 u"BusyController"_s, u"AuthUseCases"_s, u"AuthBloc"_s, u"LocalPlaybackEngine"_s,
                 u"PlayerUseCases"_s, u"PlayerBloc"_s, u"AmpUseCases"_s})
            QVERIFY2(root.contains(built), qPrintable(built));

        QVERIFY(rig.serviceLocator.isRegistered<EventController>());
        QVERIFY(rig.serviceLocator.isRegistered<DeviceSessionController>());
        // The rig's preferences are new and hold no saved streamer, and the session generation is
        // still at its first value after such a start.
        QCOMPARE(rig.serviceLocator.get<DeviceSessionController>().generation(), 0);
        // Addresses are compared, not contents: the locator and the dependencies must hand out the
        // same object, or two parts of the app would each work on their own copy of the state.
        QCOMPARE(
            &rig.serviceLocator.get<BusyController>(), &startUp.dependencies()->busyController());
        QCOMPARE(
            &rig.serviceLocator.get<ConnectionBloc>(), &startUp.dependencies()->connectionBloc());
        // No onStartUi is set in this test, so the rig noted the pointer it was given, which must
        // be the very root the start-up keeps.
        QCOMPARE(rig.uiStartedWith, startUp.dependencies().get());
    }

    // What the start-up leaves behind for everyone else: the version in the request headers,
    // the streamer's view of this client, the opened preferences, the HTTP client with the
    // app's interceptor after its own six, and the saved streamer being loaded.
    void leavesTheProcessReady()
    {
        StartupRig rig;
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));

        const AppDependencies &root = *startUp.dependencies();
        // The rig's package says 3.0.12.1081, of which the first three parts are shown. The same
        // cut version has to reach the request header.
        QCOMPARE(root.appVersion(), u"3.0.12"_s);
        QCOMPARE(rig.http.requestHeader().appVersion(), u"3.0.12"_s);
        QCOMPARE(OrviaClientIdentity::connectVerOf(root.appVersion()), u"3.0.12"_s);
        // The rig's computer name has two blanks on either side, which must be gone here.
        QCOMPARE(root.clientIdentity().clientName, u"studio-pc"_s);
        QCOMPARE(root.clientIdentity().clientKind, 4);

        QVERIFY(rig.prefs->isInitialised());
        QVERIFY(rig.http.isInitialised());
        QVERIFY(rig.http.securityContext().has_value());
        const auto interceptors = rig.http.client()->interceptors();
        // The token refresh sits ahead of the per-streamer gate, the answer guards after it.
        const auto indexOf = [&interceptors](auto *probe) {
            using Wanted = std::remove_pointer_t<decltype(probe)>;
            // The null pointer passed as probe only carries the wanted type and is never
            // dereferenced. The first interceptor that casts to that type gives the index, and -1
            // stands for none.
            for (qsizetype i = 0; i < interceptors.size(); ++i) {
                if (dynamic_cast<Wanted *>(interceptors.at(i).get()))
                    return i;
            }
            return qsizetype(-1);
        };
        // The count is exact, so adding or removing an interceptor anywhere in the chain shows up
        // here and the positions below have to be thought through again.
        QCOMPARE(interceptors.size(), 11);
        const qsizetype gate
            = indexOf(static_cast<OrviaDioDeviceConcurrencyInterceptor *>(nullptr));
        // This has to come before the comparisons: with the gate missing its index would be -1,
        // and the guards below would pass at whatever position they were found.
        QVERIFY(gate >= 0);
        QCOMPARE(indexOf(static_cast<TokenRefreshInterceptor *>(nullptr)), gate - 1);
        QVERIFY(indexOf(static_cast<OrviaDioCdPlayInterceptor *>(nullptr)) > gate);
        QVERIFY(indexOf(static_cast<OrviaDioSleepInterceptor *>(nullptr)) > gate);
        QVERIFY(indexOf(static_cast<OrviaDioCertificateWatch *>(nullptr)) > gate);

        ConnectionBloc &connection = startUp.dependencies()->connectionBloc();
        // Loading has finished although nothing was saved: the state is the loaded one, yet there
        // is no connection.
        QVERIFY(std::holds_alternative<DeviceConnectionLoadedState>(connection.state()));
        QVERIFY(!startUp.dependencies()->connection().isConnected());
    }

    // The rows fail at different places: while the preferences are opened, while singletons are
    // registered, and in the host's startUi().
    void failingStartUpShowsWhyAndQuits_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addRow("preference folder cannot be made") << u"preferences"_s;
        QTest::addRow("singletons already registered") << u"registered"_s;
        QTest::addRow("screen tree cannot be built") << u"ui"_s;
    }

    // A failing step must not leave the launch splash up for ever with nothing on it: the
    // start-up ends failed, with the reason as text (which the app's entry sees too) and a
    // quit that exits with 1.
    void failingStartUpShowsWhyAndQuits()
    {
        QFETCH(QString, failure);
        StartupRig rig;
        AppStartUp::Steps steps = rig.steps();
        QTemporaryDir blocked;
        std::unique_ptr<OrviaPreferences> unopenable;
        bool uiStarted = false;
        if (failure == u"preferences"_s) {
            // A file where the folder should be: the folder cannot be created.
            QFile blocker(blocked.filePath(u"file"_s));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            // The folder's path runs through the plain file made above, so no directory can be
            // created there. The secrets go to a path of their own that is not blocked.
            unopenable = std::make_unique<OrviaPreferences>(OrviaPreferences::Options{
                .folder = blocked.filePath(u"file/settings"_s),
                .secretStore = std::make_shared<SecretStore>(SecretStore::Options{
                    .folder = blocked.filePath(u"secrets"_s),
                    .backend = SecretStore::Backend::EncryptedFile,
                    .clock = &rig.clock,
                }),
            });
            steps.bootstrap.preferences = unopenable.get();
            rig.onStartUi = [&uiStarted](std::shared_ptr<AppDependencies>) { uiStarted = true; };
        } else if (failure == u"registered"_s) {
            // EventController is the first name the start-up registers, so occupying its place
            // beforehand collides with the earliest registration.
            rig.serviceLocator.registerSingleton(std::make_unique<EventController>());
            steps.loadSecurityContext = &failingTrust;
        } else {
            // The exception leaves the host's startUi(), when the dependencies are already built.
            // Its text names the QML file, which the error text must still contain below.
            rig.onStartUi = [](std::shared_ptr<AppDependencies>) {
                throw std::runtime_error("qrc:/Orvia/App/Main.qml: Type ShellView unavailable");
            };
        }
        // The rig's, so that what the start-up built is stopped with the rig.
        rig.startUp = std::make_unique<AppStartUp>(std::move(steps));
        AppStartUp &startUp = *rig.startUp;
        // Both spies exist before run(), so no signal of the run can be missed.
        QSignalSpy changes(&startUp, &AppStartUp::changed);
        QSignalSpy started(&startUp, &AppStartUp::started);
        QCoro::waitFor(startUp.run());

        QVERIFY(startUp.hasFailed());
        QVERIFY(!startUp.errorText().trimmed().isEmpty());
        // One change signal for the whole run, the one to the failed state, and no started signal
        // beside it.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(started.count(), 0);
        QVERIFY(!uiStarted);
        if (failure == u"ui"_s)
            QVERIFY(startUp.errorText().contains(u"Main.qml"_s));
        // The host is told exactly once, and with the same text the user sees.
        QCOMPARE(rig.reportedErrors, QStringList{startUp.errorText()});
        QVERIFY(!rig.log.lines().filter(u"zone uncaught"_s).isEmpty());

        // Failing does not end the app by itself, as the user has to be able to read the reason
        // first. The exit code appears only with quit().
        QVERIFY(!rig.exitCode);
        startUp.quit();
        QCOMPARE(rig.exitCode, std::optional<int>(1));
    }

    // The launch splash's first frame is already the picture the device-checking splash
    // starts with, not an empty window.
    void splashShowsTheLogoWhileStarting()
    {
        StartupRig rig;
        // The start-up is created but never run, so the splash shows the state before any step.
        rig.startUp = std::make_unique<AppStartUp>(rig.steps());
        QmlScreenFixture view(u"startup_"_s);
        QVERIFY2(view.load(u"LaunchSplash.qml"_s, splashProperties(*rig.startUp), {900, 800}),
            qPrintable(view.errors));

        QQuickItem *logo = view.find(u"launchLogo"_s);
        QVERIFY(logo && logo->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&view.window));
        const QImage frame = view.grab(u"splash"_s);
        // The logo's rectangle in scene coordinates is used as a pixel area of the grabbed frame,
        // which presumes one pixel for each scene unit.
        const QRect logoArea = logo->mapRectToScene(logo->boundingRect()).toRect();
        QVERIFY(logoArea.contains(frame.rect().center()));
        // An item can be visible and have a size while its picture failed to load. An area of a
        // single colour gives that away.
        QVERIFY2(!isOneColour(frame.copy(logoArea)), "the splash shows no logo");
    }

    void splashShowsTheFailure()
    {
        StartupRig rig;
        AppStartUp::Steps steps = rig.steps();
        // This works although the steps were taken earlier: they hold the rig as host, and the rig
        // looks at onStartUi only when startUi() is called.
        rig.onStartUi = [](std::shared_ptr<AppDependencies>) {
            throw std::runtime_error("The app's screens could not be loaded.");
        };
        rig.startUp = std::make_unique<AppStartUp>(std::move(steps));
        AppStartUp &startUp = *rig.startUp;
        QmlScreenFixture view(u"startup_"_s);
        QVERIFY2(view.load(u"LaunchSplash.qml"_s, splashProperties(startUp), {900, 800}),
            qPrintable(view.errors));

        QQuickItem *error = view.find(u"startUpError"_s);
        QQuickItem *quit = view.find(u"startUpQuit"_s);
        QQuickItem *logo = view.find(u"launchLogo"_s);
        QVERIFY(error && quit && logo);
        QVERIFY(!quit->isVisible());

        // The view was loaded before the run, so the new text and the swapped visibility also show
        // that the splash follows the start-up's changes.
        QCoro::waitFor(startUp.run());
        QCOMPARE(error->property("text").toString(), u"The app's screens could not be loaded."_s);
        QVERIFY(quit->isVisible());
        QVERIFY(!logo->isVisible());
        view.grab(u"splash_failed"_s);

        // Emits the button's signal directly, without a mouse event, so neither focus nor position
        // plays a part.
        QMetaObject::invokeMethod(quit, "clicked");
        QCOMPARE(rig.exitCode, std::optional<int>(1));
    }

private:
    static QVariantMap splashProperties(AppStartUp &startUp)
    {
        // QML reaches the start-up through its meta-object, hence the plain QObject pointer. The
        // start-up has to outlive the view that is given this map.
        return {{u"startUp"_s, QVariant::fromValue<QObject *>(&startUp)}};
    }

    // Compares each pixel with the top left one and stops at the first difference.
    static bool isOneColour(const QImage &image)
    {
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != first)
                    return false;
            }
        }
        return true;
    }
};

ORVIA_TEST(StartupSequenceTest)

} // namespace orvia::test

#include "startup_sequence_test.moc"
