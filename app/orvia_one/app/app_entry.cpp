#include "orvia_one/app/app_entry.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/logging.h"
#include "core/redaction.h"
#include "core/service_locator.h"
#include "engine/engine_entry.h"
#include "engine/launch_splash.h"
#include "engine/method_channel.h"
#include "engine/window_system.h"
#include "orvia_one/app/app_start_up.h"
#include "orvia_one/app/app_window_host.h"
#include "orvia_one/app/first_page_warm_up.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/app_state/update/app_update_status_controller.h"
#include "orvia_one/features/shell/bloc/desktop_help_window.h"
#include "orvia_one/router/window_frame_wait.h"
#include "orvia_one/shared/shell/pc_window_channel.h"
#include "resource/app_text_style.h"
#include "resource/app_theme.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "ui_kit/app_clock.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/theme.h"

#include <QCoreApplication>
#include <QCoroQml>
#include <QDBusConnection>
#include <QImageReader>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThreadPool>

#include <future>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds FirstFrameWait{2'000};

// The runner's launch splash shows the app's first frame before the app has loaded; the two
// must not differ.
static_assert(app_colors::Black == engine::LaunchBackground);

// The running window and the image pipeline that draws its pictures, either of which may go
// before the composition root that holds this.
class EngineWindowHost final : public AppWindowHost
{
public:
    EngineWindowHost(QQuickWindow *window, OrviaImagePipeline *images)
        : m_window(window), m_images(images)
    { }

    QCoro::Task<> nextFrame() override { return awaitWindowFrame(m_window, &Clock::instance()); }
    void evictAlbumArt(const QString &url) override
    {
        if (m_images)
            m_images->evictAlbumArt(url);
    }
    void clearImageMemory() override
    {
        if (m_images)
            m_images->evictMemory(true);
    }

private:
    QPointer<QQuickWindow> m_window;
    QPointer<OrviaImagePipeline> m_images;
};

// Everything the app made for its run. It goes with the QML engine, after the window and its
// items, in the order of endAppRun().
class AppRun : public QObject, private AppStartUpHost
{
public:
    AppRun(engine::EngineContext &context, QObject *parent) : QObject(parent), m_context(context)
    {
        // The process's registry, which the QML boundary reads: named here and nowhere else
        // in the root, which hands it on.
        m_parts.locator = &locator();
        m_parts.http = &m_http;
    }

    ~AppRun() override { endAppRun(m_parts); }

    bool start()
    {
        // The app's page and the types it uses load on the QML engine's loader thread while the
        // start-up below runs; startUi() makes the page from them.
        m_pagePreload = std::make_unique<QQmlComponent>(
            m_context.qmlEngine(), QUrl(QString(MainPageUrl)), QQmlComponent::Asynchronous);
        // The app's fonts are added on a thread of their own while the start-up goes on, and
        // are in before any text is laid out (fontsAdded()).
        m_fontsAdded = std::async(std::launch::async,
            [folder = m_context.assetsPath() + u"/fonts"_s] { AppTextStyle::addFonts(folder); });
        BootstrapOptions bootstrap;
        bootstrap.locator = m_parts.locator;
        bootstrap.http = &m_http;
        bootstrap.networkLog = &m_networkLog;
        // The splash shows translated texts: the system's language until the stored choice
        // is read.
        installAppTranslations(
            m_context.qmlEngine(), L10n::fromDevice(AppLocale::fromQLocale(QLocale::system())));
        startImages();
        bootstrap.window = std::make_shared<EngineWindowHost>(m_context.window(), m_images.get());
        m_parts.startUp = std::make_unique<AppStartUp>(AppStartUp::Steps{
            .assetsPath = m_context.assetsPath(),
            .bootstrap = std::move(bootstrap),
            .messenger = &m_context.messenger(),
            .host = this,
        });
        // What a frame shows where no item draws is the splash's own background.
        m_context.window()->setColor(Theme::background());
        // The runner keeps its own splash over the window until the first page is drawn
        // whole, or until a failed start-up has its error to show on this one. Where the window
        // system stacks windows as asked, this one is not seen before then, and is made only
        // for that error; elsewhere the window may come up over the runner's splash, and shows
        // this one from its first frame.
        if (!engine::windowSystemTakesWindowRequests() && !showSplash())
            return false;
        windowChannel().invokeMethod(u"holdUntilFirstPage"_s);
        connect(m_parts.startUp.get(), &AppStartUp::changed, this, [this] {
            if (!m_parts.startUp->hasFailed())
                return;
            if (!m_splash)
                showSplash();
            reportFirstPage();
        });
        startAfterFirstFrame();
        return true;
    }

private:
    static constexpr QLatin1StringView MainPageUrl{"qrc:/Orvia/App/Main.qml"};

    // Waits for the app's fonts, then makes the text styles' family resolve to them: before
    // the first text is laid out.
    void fontsAdded()
    {
        if (!m_fontsAdded.valid())
            return;
        m_fontsAdded.get();
        AppTextStyle::substituteFamily();
    }

    bool showSplash()
    {
        fontsAdded();
        m_splash = createItem(u"qrc:/Orvia/App/LaunchSplash.qml"_s,
            {{u"startUp"_s, QVariant::fromValue<QObject *>(m_parts.startUp.get())}});
        return m_splash;
    }

    engine::MethodChannel windowChannel() const
    {
        return engine::MethodChannel(
            m_context.messenger(), QString::fromLatin1(PcWindowChannel::ChannelName));
    }

    void reportFirstPage()
    {
        if (m_firstPageReported)
            return;
        m_firstPageReported = true;
        windowChannel().invokeMethod(u"firstPageDrawn"_s);
    }

    // The image pipeline before any picture shows: its limits, its health check, and every
    // QML error seen by its health logic (a corrupt cache or a process out of file handles
    // shows up as errors anywhere in image loading).
    void startImages()
    {
        // The image format plugins load on a worker while the start-up runs: the first picture
        // read would load every one of them with its libraries, and the first page reads its
        // small pictures on the GUI thread.
        QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
        m_images = std::make_unique<OrviaImagePipeline>(
            Clock::instance(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        m_images->health().configure();
        m_images->health().ensureHealth();
        // Also where a fast-scroll thumb holds back the pictures of rows that only flash by.
        m_images->install(*m_context.qmlEngine());
        connect(m_context.qmlEngine(), &QQmlEngine::warnings, m_images.get(),
            [images = m_images.get()](const QList<QQmlError> &warnings) {
                for (const QQmlError &warning : warnings)
                    images->health().reportFailure(warning.toString());
            });
    }

    // The start-up's first steps hold the event loop for a while (reading the system's TLS
    // roots among them), and the window can only take its first frame between them: they
    // start once the splash's first frame has been taken (handed to the renderer), so that
    // frame is not held back behind them. A window that draws nothing (started minimised)
    // does not hold the start-up back for long.
    void startAfterFirstFrame()
    {
        const auto run = [this, startUp = QPointer<AppStartUp>(m_parts.startUp.get())] {
            // What the start-up makes may lay out text.
            fontsAdded();
            // run() starts once; the later of the two calls does nothing.
            if (startUp)
                detach(startUp->run(), u"startup.run"_s);
        };
        connect(m_context.window(), &QQuickWindow::afterSynchronizing, this, run,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        m_firstFrameWait = Clock::instance().singleShot(FirstFrameWait, this, run);
    }

    void applyLocale(AppLocale locale) override
    {
        switchAppLanguage(m_context.qmlEngine(), locale);
    }
    void exit(int code) override { QCoreApplication::exit(code); }
    void evictImageCache() override { m_images->evictMemory(true); }
    void reportError(const QString &error) override { m_images->health().reportFailure(error); }

    void startUi(std::shared_ptr<AppDependencies> dependencies) override
    {
        QQuickWindow *window = m_context.window();
        // Pictures over https trust what the HTTP client trusts (a root the user gave the app
        // among them) once the client has read its roots, for its first TLS request; until
        // then the platform's, which are the same but for the streamer's roots, and a picture
        // over https from a streamer comes after the client's first request to it. Read at the
        // start, the system's some hundred roots held the first page back by a tenth of its
        // time and took 4.5 MiB that a start without TLS never needs.
        dependencies->trust().whenRead(
            m_images.get(), [images = m_images.get()](const QSslConfiguration &configuration) {
                images->loader().setTlsConfiguration(configuration);
            });
        // Back in the foreground: a cache reset that did not finish is done now.
        const StartupSingletons &singletons = m_parts.startUp->singletons();
        m_imagesResumed = singletons.events->subscribe<AppResumedEvent>(
            m_images.get(), [images = m_images.get()](const AppResumedEvent &) {
                images->health().ensureHealth();
            });
        // The keyboard-help window, handed to the home page's help button; it outlives
        // the app object, which goes first in the destructor.
        m_helpWindow = std::make_unique<DesktopHelpWindow>(
            DesktopHelpWindow::Inputs{.engine = m_context.qmlEngine(),
                .windowCreated = [context = &m_context](
                                     QQuickWindow *help) { context->secondaryWindowCreated(help); },
                .positionBesideMain
                = [channel = &m_windowChannel] { return channel->positionHelpBesideMain(); }});
        m_parts.app = std::make_unique<OrviaOneLiteApp>(OrviaOneLiteApp::Inputs{
            .dependencies = dependencies.get(),
            .events = singletons.events,
            .suppression = singletons.suppression,
            .errorOverlayTracker = singletons.errorOverlays,
            .deviceUiNoti = singletons.uiNoti,
            .appUpdate = singletons.appUpdate,
            .connectivity = nullptr,
            .window = window,
            .clock = nullptr,
            .messenger = &m_context.messenger(),
            .windowChannel = &m_windowChannel,
            .mediaControlsBus = QDBusConnection::sessionBus(),
            .accountSync = singletons.accountSync,
            .helpWindow = m_helpWindow.get(),
            .developerMode = m_parts.startUp->developerMode(),
            .networkLog = &m_networkLog,
        });
        // What the screens need travels down from here: the root's required properties, and
        // the pages', which the router creates them with. Made from the types loaded since the
        // start (a load still under way is finished here first), which the page holds from now.
        QQuickItem *root = createItem(QString(MainPageUrl), m_parts.app->rootProperties());
        m_pagePreload.reset();
        if (!root)
            throw std::runtime_error(m_lastError.toStdString());
        // Once the first page is drawn whole, what the first screens opened would load on their
        // first showing is loaded while the app idles. A child of the window, which goes before
        // the engine whose compiled types it holds.
        m_firstPage = new FirstPageWarmUp(
            *window, *root, *m_context.qmlEngine(), Clock::instance(),
            [this] { reportFirstPage(); }, window);
        // The splash goes once the app's first frame is on screen, so the window never shows
        // an empty frame between the two.
        QPointer<QQuickItem> splash(m_splash);
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [splash] {
                if (splash)
                    splash->deleteLater();
            },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        window->update();
    }

    // Creates `url` in the window's content item with `properties`; null (and m_lastError)
    // when it cannot be created.
    QQuickItem *createItem(const QString &url, const QVariantMap &properties)
    {
        QQmlEngine *engine = m_context.qmlEngine();
        QQuickWindow *window = m_context.window();
        QQmlComponent component(engine, QUrl(url));
        QObject *object = component.beginCreate(engine->rootContext());
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            m_lastError = component.errorString();
            Logging::w(LogArea::App, url + u" could not be created: "_s + m_lastError);
            delete object;
            return nullptr;
        }
        component.setInitialProperties(item, properties);
        // Parent and owner before the bindings run, so the item fills the window from the
        // start and goes with it.
        item->setParent(window->contentItem());
        item->setParentItem(window->contentItem());
        component.completeCreate();
        if (component.isError()) {
            m_lastError = component.errorString();
            Logging::w(LogArea::App, url + u" could not be created: "_s + m_lastError);
            delete item;
            return nullptr;
        }
        return item;
    }

    engine::EngineContext &m_context;
    // The run's HTTP client and the log of its exchanges, first so that they go last: the
    // client must outlive every part that sends through it, and the log the client.
    NetworkLog m_networkLog;
    OrviaHttpDio m_http;
    // The app's end of "orvia/window": the app object's shell listens on it and the help
    // window asks over it, so it outlives both.
    PcWindowChannel m_windowChannel;
    std::unique_ptr<OrviaImagePipeline> m_images;
    EventSubscription m_imagesResumed;
    AppRunParts m_parts;
    std::unique_ptr<DesktopHelpWindow> m_helpWindow;
    std::future<void> m_fontsAdded;
    std::unique_ptr<QQmlComponent> m_pagePreload;
    QPointer<QQuickItem> m_splash;
    QPointer<FirstPageWarmUp> m_firstPage;
    bool m_firstPageReported = false;
    TimerHandle m_firstFrameWait;
    QString m_lastError;
};

} // namespace ORVIA_UNIT
} // namespace

void endAppRun(AppRunParts &parts)
{
    // First the requests in flight are cancelled, while everything their callers go back to
    // is still there: a cancelled request resumes its caller at once, and a caller may read
    // the parts that made it (the preferences, the device it asked). Runs to its end at once;
    // no event loop turns after the run.
    if (parts.http)
        detach(parts.http->resetNetworkClients(), u"app.end.network"_s);
    parts.app.reset();
    parts.startUp.reset();
    if (parts.locator)
        parts.locator->reset();
    // Last: whatever the parts sent while they went, and the connections the client kept.
    if (parts.http)
        detach(parts.http->resetNetworkClients(), u"app.end.network"_s);
}

int runOrviaOneApp(engine::EngineContext &context)
{
    // Before anything logs: no line may carry a secret.
    installLogRedaction();
    QQmlEngine *engine = context.qmlEngine();
    // The app's QML modules are compiled into its resources.
    engine->addImportPath(u"qrc:/"_s);
    // The kit draws its controls on the Basic style's, as the files that name a style do; the
    // platform's default (Fusion on Linux) brought a second style, its plugins and its
    // controls' files, for the few controls the kit leaves as they come.
    QQuickStyle::setStyle(u"Basic"_s);
    // Screens await the state holders' replies (QmlTask.then).
    QCoro::Qml::registerTypes();
    // The clock of the controllers QML makes (a list's thumb, a marquee, a tap debounce).
    AppClock::install(*engine, Clock::instance());
    auto *run = new ORVIA_UNIT::AppRun(context, engine);
    if (!run->start()) {
        delete run;
        return 1;
    }
    return 0;
}

} // namespace orvia
