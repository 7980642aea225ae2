/*
 * Drives the radio cloud's pages in the running app against a fake cloud and a fake streamer that
 * share one fixture. The first test goes from a menu entry through the home sections to a playing
 * channel and a full list; the second goes from the list of countries to one country's regions and
 * stations. Sign-in has to come before any page is opened, and cloud data that a test replaces is
 * set before that. Results are read from the pages' controllers, the player's state and the
 * requests the fakes recorded.
 */
#include "core/detach.h"
#include "core/env.h"
#include "core/event_controller.h"
#include "demo_data.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer_radio.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_models.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_views.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screen_rules.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_view_controller.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The running app on a streamer whose menu holds the radio cloud, over the fake cloud, whose
// member is signed in once `signIn` is.
struct RadioCloudApp
{
    // The initialisers run in the order the members are declared: the cloud is started before the
    // account is added and before `env` takes its origin, and the app comes last because its two
    // callbacks use the cloud and `env`.
    explicit RadioCloudApp(const QString &prefix)
        : cloud(&ca)
        , started(cloud.start())
        , mina(cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s))
        , env(BuildType::Production, cloud.origin())
        , shown(
              prefix,
              [](FakeStreamerState &state) {
                  // The default menu is dropped, so the entries are exactly these three with
                  // orders 0, 1 and 2; the radio cloud gets order 1.
                  state.homeMenu.clear();
                  int order = 0;
                  for (const char *entry : {"MUSIC", "ORVIA_RADIO", "SETTING"})
                      state.homeMenu.append(
                          Json{{"menu", entry}, {"status", 1}, {"order", order++}});
              },
              [this](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
                  // Only the address is handed over, so `env` has to outlive the app; being
                  // declared before `shown`, it is destroyed after it.
                  steps.bootstrap.env = &env;
                  // The certificates are captured by value, so the step does not depend on the
                  // streamer reference when it runs later. Both the cloud's and the streamer's are
                  // in the list, while the single root is the streamer's.
                  steps.loadSecurityContext = [roots = QList<QSslCertificate>{cloud.caCertificate(),
                                                   streamer.caCertificate()},
                                                  root = streamer.caCertificate()] {
                      return member_cloud_rig::trustOf(roots, root);
                  };
              })
    { }

    // Blocks until the login has completed. It returns false without trying when the cloud or the
    // app did not start, so a test that checks the result needs no separate check of either.
    [[nodiscard]] bool signIn()
    {
        return started && shown.started
            && QCoro::waitFor(shown.root().authBloc().blocToLogin(mina.email, u"pw-Mina-1"_s)).data;
    }

    TestCa ca;
    FakeCloud cloud;
    // The constructor's initialiser replaces this default with the result of starting the cloud.
    bool started = false;
    const FakeCloud::Account &mina;
    const Env env;
    ShownApp shown;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The radio cloud in the running app: with the fake cloud's member signed in, the side
// navigation's VuruzIrido entry, clicked as a user clicks it, opens "/vuruzirido" with the
// cloud's five sections, and a channel's play reaches the streamer, which the player shows.
class VuruzIridoWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSideNavigationOpensTheRadioCloudAndPlaysAChannel()
    {
        RadioCloudApp app(u"vuruz_irido_wiring_"_s);
        QVERIFY(app.signIn());
        FakeCloud &cloud = app.cloud;
        ShownApp &shown = app.shown;

        // The event carries its menu as one JSON value, so the streamer's list of entries is
        // copied into an array.
        Json menu = Json::array();
        for (const Json &entry : std::as_const(shown.streamer.state().homeMenu))
            menu.push_back(entry);
        shown.rig.serviceLocator.get<EventController>().publish(
            HomeAccountSyncRequestedEvent{.sameDevice = true, .prefetchedMenu = menu});
        QQuickItem *window = shown.screen->window.contentItem();
        // The predicate returns false even for a match, so the search goes on through the whole
        // tree and collects each visible entry instead of ending at the first.
        const auto entries = [&] {
            QList<QQuickItem *> found;
            QmlScreenFixture::findIn(window, [&](QQuickItem *item) {
                if (item->objectName() == u"sideNavItem"_s && item->isVisible())
                    found.append(item);
                return false;
            });
            return found;
        };
        // Three is the number of entries the fixture put in the menu.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return entries().size() >= 3;
        }));
        // The entries, clicked as a user clicks them, until one opens the radio cloud.
        for (qsizetype i = 0; i < entries().size(); ++i) {
            // The entries are looked up again in each round, because a click may rebuild the
            // navigation and leave earlier pointers dangling.
            QQuickItem *entry = entries().at(i);
            // The click goes to the middle in window coordinates: an entry 200 wide and 40 high is
            // hit at its own (100, 20).
            const QPointF centre = entry->mapToScene(QPointF(entry->width(), entry->height()) / 2);
            QTest::mouseClick(&shown.screen->window, Qt::LeftButton, {}, centre.toPoint());
            // The result is left unchecked on purpose: this wait only lets some page open, and the
            // location below decides whether it is the right one.
            shown.rig.settleUntil([&] {
                QmlScreenFixture::settle();
                return !shown.router().currentPage().screen.screen.isEmpty();
            });
            if (shown.router().location().startsWith(u"/vuruzirido"_s))
                break;
        }
        QQuickItem *page = shown.shownPage(u"VuruzIridoScreen"_s, "vuruzIridoScreens");
        QVERIFY(page);
        // Cuts off a query before comparing: "/vuruzirido?a=1" gives "/vuruzirido".
        QCOMPARE(shown.router().location().section(u'?', 0, 0), u"/vuruzirido"_s);
        auto *controller = page->property("controller").value<VuruzIridoViewController *>();
        QVERIFY(controller);
        QVERIFY(shown.rig.settleUntil([&] {
            return controller->state().status == VuruzIridoStatus::loaded
                && controller->sections()->count() == 5;
        }));
        for (const char *path : {"/radio/v2/recommend", "/radio/v2/my/recent",
                 "/radio/v2/my/favorite", "/radio/v2/popular", "/radio/v2/channel"})
            QVERIFY2(!cloud.requestsTo(QString::fromLatin1(path)).isEmpty(), path);
        QmlScreenFixture::settle();
        shown.screen->grab(u"home"_s);

        // The task is kept but not awaited; the waits below watch the streamer and the player for
        // its effect instead.
        QCoro::QmlTask playing = controller->blocToPlay(u"recommend"_s, 1);
        static_cast<void>(playing);
        QVERIFY(
            shown.rig.settleUntil([&] { return shown.streamer.radio().cloudPlayedPosition == 1; }));
        // The streamer received the whole section as its queue, not just the channel that was
        // picked.
        QCOMPARE(shown.streamer.radio().cloudPlayed.size(),
            controller->state().section(u"recommend"_s).size());
        // The clock moves on by 100 per poll, so work timed by it can bring the streamer's new
        // title into the player's state.
        QVERIFY(shown.rig.settleUntil([&] {
            shown.rig.clock.advance(100);
            return shown.root().playerBloc().state().playback.title == u"Jazz Harbour"_s;
        }));
        shown.screen->grab(u"playing"_s);

        // The editor is offered, and a section's view-all opens its full list.
        QVERIFY(controller->canEditChannels());
        controller->openViewAll(u"popular"_s, u"Popular"_s);
        QQuickItem *all = nullptr;
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            all = shown.shownPage(u"VuruzIridoAllScreen"_s, "vuruzIridoScreens");
            return all != nullptr;
        }));
        auto *list = all->property("controller").value<VuruzIridoAllViewController *>();
        QVERIFY(list);
        QVERIFY(shown.rig.settleUntil([&] { return !list->initialLoading(); }));
        QVERIFY(!list->supportsSort());
        QVERIFY(!cloud.requestsTo(u"/radio/v2/popular"_s).isEmpty());
    }

    // The demo's regions: the explore list of countries, and a country that opens its page
    // with regions of its own and the stations.
    void theDemosCountriesOpenWithRegionsOfTheirOwn()
    {
        RadioCloudApp app(u"vuruz_irido_demo_"_s);
        const std::optional<Json> demo = demoData("demo_cloud.json"_L1);
        QVERIFY(demo);
        // Replaced before sign-in and before the page opens, so the first read of the categories
        // already gets the demo's.
        app.cloud.radioCategories() = demo->at("radio").at("categories");
        QVERIFY(app.signIn());
        ShownApp &shown = app.shown;
        // The push is detached rather than awaited, and the wait below finds the page once it is
        // shown.
        detach(shown.router().push(u"/vuruzirido/category"_s,
                   VuruzIridoCategoryExtra{.kind = u"region"_s, .title = u"Country"_s}.toVariant()),
            u"test.countries"_s);
        QQuickItem *page = nullptr;
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            page = shown.shownPage(u"VuruzIridoCategoryScreen"_s, "vuruzIridoScreens");
            return page != nullptr;
        }));
        auto *countries = page->property("controller").value<VuruzIridoCategoryViewController *>();
        QVERIFY(countries);
        QVERIFY(shown.rig.settleUntil([&] { return !countries->initialLoading(); }));
        // This also guarantees that row 0, opened next, exists.
        QVERIFY(countries->rows()->count() >= 2);
        shown.screen->grab(u"countries"_s);

        countries->open(0);
        // `page` is overwritten in each poll, so it is null until the country's page is shown and
        // never still points at the list of countries.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            page = shown.shownPage(u"VuruzIridoCountryDetailScreen"_s, "vuruzIridoScreens");
            return page != nullptr;
        }));
        QCOMPARE(shown.router().location().section(u'?', 0, 0), u"/vuruzirido/country"_s);
        auto *country = page->property("controller").value<VuruzIridoCountryViewController *>();
        QVERIFY(country);
        // Both conditions are needed: the end of loading alone would also accept a country without
        // stations.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return !country->initialLoading() && country->channels()->count() > 0;
        }));
        // Regions of its own, not the list of countries again.
        QVERIFY(country->regions()->count() >= 2);
        // The model can be filled before its rows are drawn, so the picture waits for a visible
        // row.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return !shown.visibleNamed(u"vuruzIridoRegionRow"_s).isEmpty();
        }));
        shown.screen->grab(u"country"_s);
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoWiringTest;
ORVIA_TEST(VuruzIridoWiringTest)

#include "vuruz_irido_wiring_test.moc"
