#include "core/preference_keys.h"
#include "core/rerovove_session_store.h"
#include "fakes/fake_rerovove.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "qml_screen_fixture.h"
#include "rerovove_app_rig.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "web_engine_run.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The services' own hosts but the classical-music service's, at `origin`.
ServiceOrigins originsWith(const QString &origin)
{
    ServiceOrigins origins;
    origins.rerovove = origin;
    return origins;
}

// The running app with the classical-music service's pages at `service`: its origin in the
// app's environment, its CA trusted beside the streamer's; the streamer has the premium app.
// `saved` is the web session a previous run kept.
struct PageApp
{
    PageApp(const QString &prefix, FakeRerovove &service, const TestCa &ca,
        const std::optional<QString> &saved = std::nullopt)
        : env(BuildType::Production, QString(), originsWith(service.origin()))
        , shown(
              prefix,
              [](FakeStreamerState &state) {
                  ShownApp::withMenu({u"MUSIC"_s, u"DOVARUDE_VOZEZAV"_s, u"SETTING"_s})(state);
                  state.rerovoveInstalled = true;
              },
              [this, &ca, saved](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
                  steps.bootstrap.env = &env;
                  steps.loadSecurityContext
                      = [roots = QList<QSslCertificate>{ca.certificate(), streamer.caCertificate()},
                            root = streamer.caCertificate()] {
                            return member_cloud_rig::trustOf(roots, root);
                        };
                  if (saved) {
                      QCoro::waitFor(steps.bootstrap.preferences->setString(
                          PreferenceKeys::RerovoveSession, *saved));
                  }
              })
    {
        shown.screen->engine.addImportPath(QStringLiteral(ORVIA_APP_QML_FOLDER));
    }

    // Waits in real time, the app's clock running along, until `done`.
    bool until(
        const std::function<bool()> &done, std::chrono::milliseconds limit = scaledBudget(30s))
    {
        return shown.rig.settleUntil(
            [&] {
                shown.rig.clock.advance(50);
                QmlScreenFixture::settle();
                return done();
            },
            limit);
    }
    // The text of the page's element `id`; empty while the page has none.
    QString text(const char *id)
    {
        return rerovove_app::runInPage(shown,
            u"(function () { var e = document.getElementById('%1'); return e ? e.textContent : ''; })()"_s
                .arg(QLatin1StringView(id)))
            .toString();
    }
    void click(const char *id)
    {
        (void)rerovove_app::runInPage(
            shown, u"document.getElementById('%1').click()"_s.arg(QLatin1StringView(id)));
    }
    // The page is up on `heading` once the screen shows it.
    bool shows(const QString &heading)
    {
        return until([&] {
            RerovoveScreen *screen = rerovove_app::shownScreen(shown);
            return screen && screen->phase() == RerovoveScreen::Phase::Page && screen->host()
                && screen->host()->isReady() && text("heading") == heading;
        });
    }
    void pressBack()
    {
        QVERIFY(clickFoundWhenStill(
            shown.screen->window,
            [this] {
                const QList<QQuickItem *> found = shown.visibleNamed(u"backButton"_s);
                return found.isEmpty() ? nullptr : found.first();
            },
            [this](const auto &condition) { return shown.rig.settleUntil(condition); }));
    }

    const Env env;
    ShownApp shown;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The classical-music web app in the running app, through its page in the web engine.
class RerovovePageWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // From the hub's entry the premium page signs in and plays on the streamer; in its own
    // branch the header's back arrow steps back in the page before it leaves it; the next run
    // of the app finds the page still signed in.
    void thePremiumPagePlaysStepsBackAndStaysSignedIn()
    {
        const TestCa &ca = webEngineCa();
        FakeRerovove service(&ca);
        QVERIFY(service.start());
        std::optional<QString> saved;
        {
            PageApp app(u"wired_rerovove_page_"_s, service, ca);
            QVERIFY(app.shown.started);
            QVERIFY(rerovove_app::openPremiumFromTheHub(app.shown));
            QVERIFY(app.shows(u"Rerovove Premium"_s));
            // The page asked for the streamer's configuration and contents as it loaded, and
            // got the streamer's answers.
            QVERIFY(app.until([&] {
                return app.text("pushed").contains(u"SetOrviaConfig"_s)
                    && app.text("pushed").contains(u"SetContents"_s);
            }));
            QCOMPARE(app.text("member"), u"Not signed in"_s);
            app.click("sign-in");
            QCOMPARE(app.text("member"), u"Signed in"_s);
            QCOMPARE(app.text("cookie"), u"Cookie kept"_s);
            QVERIFY(app.until([&] {
                const std::optional<RerovoveSession> kept
                    = app.shown.root().rerovoveSessionStore().storedSession();
                return kept && !kept->jwappAuth.isEmpty();
            }));

            app.click("play-all");
            QVERIFY(app.until([&] {
                return !app.shown.streamer.requestsTo(u"/dovarude_vozezav_music_set_queue"_s)
                            .isEmpty();
            }));
            const Json queue = app.shown.streamer.requestsTo(u"/dovarude_vozezav_music_set_queue"_s)
                                   .first()
                                   .json()
                                   .value_or(Json());
            QCOMPARE(queue.value("playType", 0), 16);
            QCOMPARE(queue.value("currentPosition", -1), 1);
            QCOMPARE(queue.value("tracks", Json::array()).size(), std::size_t(2));
            app.shown.screen->grab(u"premium_page"_s);

            // The hub's copy sits on the hub's stack: back closes it.
            app.pressBack();
            QVERIFY(app.until([&] { return app.shown.router().location() == u"/services"_s; }));

            // In the web app's own branch, back goes through the page's history first.
            app.shown.router().go(u"/dovarude_vozezav"_s);
            QVERIFY(app.shows(u"Rerovove Premium"_s));
            app.click("browse-link");
            QVERIFY(app.shows(u"Browse"_s));
            app.shown.screen->grab(u"premium_browse"_s);
            app.pressBack();
            QVERIFY(app.shows(u"Rerovove Premium"_s));
            QCOMPARE(app.shown.router().location(), u"/dovarude_vozezav"_s);
            // What a new process of the app starts from: no cookie and no local storage in the
            // web engine (which this test's process keeps for the next view), the saved
            // session only. Taking them away reports nothing to the app.
            (void)rerovove_app::runInPage(app.shown,
                u"document.cookie = 'sym-auth=; path=/; Secure; max-age=0'; localStorage.clear(); show();"_s);
            QCOMPARE(
                app.text("member") + u", "_s + app.text("cookie"), u"Not signed in, No cookie"_s);
            app.pressBack();
            QVERIFY(
                app.until([&] { return app.shown.router().location() != u"/dovarude_vozezav"_s; }));
            saved = app.shown.rig.prefs->getString(PreferenceKeys::RerovoveSession);
        }
        QVERIFY(saved && !saved->isEmpty());

        PageApp next(u"wired_rerovove_page_next_"_s, service, ca, saved);
        QVERIFY(next.shown.started);
        next.shown.router().go(u"/dovarude_vozezav"_s);
        QVERIFY(next.shows(u"Rerovove Premium"_s));
        // Signed in again from what was saved: the auth entry restored before the page's
        // script, the cookie planted before the first load.
        QVERIFY(next.until([&] { return next.text("member") == u"Signed in"_s; }));
        QCOMPARE(next.text("cookie"), u"Cookie kept"_s);
    }

    // The free page, which nothing in the app links yet: opened by its route, a watch click
    // of a signed-in member plays the media on the streamer.
    void theFreePagePlaysOnTheStreamer()
    {
        const TestCa &ca = webEngineCa();
        FakeRerovove service(&ca);
        QVERIFY(service.start());
        PageApp app(u"wired_rerovove_free_"_s, service, ca);
        QVERIFY(app.shown.started);
        app.shown.router().go(u"/rerovove"_s);
        QVERIFY(app.shows(u"Rerovove"_s));
        app.click("sign-in");
        app.click("watch-0");
        QVERIFY(app.until([&] {
            return !app.shown.streamer.requestsTo(u"/ruzadev_music_set_queue"_s).isEmpty();
        }));
        QVERIFY(!service.host()
                     .requestsTo(u"/v2/media/"_s + QLatin1StringView(FakeRerovove::FreeMedia))
                     .isEmpty());
        app.shown.screen->grab(u"free_page"_s);
    }
    // The premium page's download folder is the storage the user picked in the app's picker:
    // none is chosen when it opens, and a confirm before a pick says so and keeps it open.
    void theDownloadFolderIsTheStorageThePickerChose()
    {
        const TestCa &ca = webEngineCa();
        FakeRerovove service(&ca);
        QVERIFY(service.start());
        PageApp app(u"wired_rerovove_folder_"_s, service, ca);
        QVERIFY(app.shown.started);
        // The folder tab's storage rows, as the streamer lists them beside its shares.
        app.shown.streamer.state().networkShares
            = {Json{{"name", "usb1"}, {"path", "/storage/usb1"}, {"ip", ""}, {"isServer", false}},
                Json{{"name", "usb2"}, {"path", "/storage/usb2"}, {"ip", ""}, {"isServer", false}}};
        app.shown.router().go(u"/dovarude_vozezav"_s);
        QVERIFY(app.shows(u"Rerovove Premium"_s));
        RerovoveScreen *screen = rerovove_app::shownScreen(app.shown);
        QVERIFY(screen);
        auto *dialogs = qobject_cast<DialogService *>(
            app.shown.app->rootProperties().value(u"dialogService"_s).value<QObject *>());
        QVERIFY(dialogs);
        screen->handleMessage(u"{\"type\":\"UsbPathSetting\",\"data\":{}}"_s);
        QVERIFY(app.until([&] { return dialogs->topDialog() != nullptr; }));
        OrviaDialogRequest *picker = dialogs->topDialog();
        const qsizetype second = picker->optionLabels().indexOf(u"usb2"_s);
        QVERIFY2(second >= 0, qPrintable(picker->optionLabels().join(u", "_s)));
        QCOMPARE(picker->selectedIndex(), -1);
        const int toasts = app.shown.app->toastBloc().sequence();
        picker->confirm();
        QVERIFY(app.until([&] { return app.shown.app->toastBloc().sequence() > toasts; }));
        QCOMPARE(app.shown.app->toastBloc().state().message,
            qtTrId("rerovove_usb_path_select_required"));
        QCOMPARE(dialogs->topDialog(), picker);
        picker->select(int(second));
        picker->confirm();
        QVERIFY(
            app.until([&] { return !app.shown.streamer.state().rerovoveDownloadPath.isEmpty(); }));
        QCOMPARE(app.shown.streamer.state().rerovoveDownloadPath, u"/storage/usb2/Rerovove"_s);
    }
};

namespace {
namespace ORVIA_UNIT {

// Registered for its own run only: the area's other run has no web engine (and a class that
// skips itself there would end the run's later classes with it).
[[maybe_unused]] const bool s_registered = isWebEngineRun()
    && (registeredTests().push_back({"RerovovePageWiringTest",
            [] { return std::unique_ptr<QObject>(new RerovovePageWiringTest); }}),
        true);

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::test

#include "rerovove_page_wiring_test.moc"
