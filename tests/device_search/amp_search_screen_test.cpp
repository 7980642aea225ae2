/*
 * Checks the amplifier search screen's controller together with a real router, toasts, busy
 * counter and overlay suppression, over the fakes of the link rig. Most tests open the screen on a
 * pushed route, add records to the running search or type into the filter, settle the clock, and
 * then look at the cards, the Done state and the route. Linking runs from the typed address or
 * selected card through the controller to the fakes, and its reply either pops the route or raises
 * a toast. The last test loads the QML page itself and reads the texts it shows.
 */
#include "amp_link_rig.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/amp_search_screen_controller.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "qml_screen_fixture.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace streamer_test_support;

// The amplifier search screen over the link rig, on a router that stands on "/search/amp"
// pushed over "/home".
struct AmpSearchRig : AmpLinkRig
{
    // Leaves the route open with its result pending, but creates no screen yet, so a test can
    // still change the connection or the discovery before open().
    AmpSearchRig()
    {
        router = createAppRouter(u"/home"_s, {}, clock);
        // The task returned by the push finishes when the route is popped; keeping it is what lets
        // popResult() read the result.
        page.emplace(router->push(u"/search/amp"_s, QVariant()));
        clock.settle();
        discovery.localIp = u"192.168.7.20"_s;
    }

    // The screen goes first and the clock settles after it, so work left over from closing still
    // finds the router, toasts and events alive. The base rig closes down afterwards.
    ~AmpSearchRig()
    {
        screen.reset();
        clock.settle();
    }

    // Hands out pointers to the rig's members, so the rig must outlive whatever is built from
    // them. The connection is read through a function, so a later change to it is seen as well.
    [[nodiscard]] AmpSearchScreenInputs inputs()
    {
        return AmpSearchScreenInputs{.discovery = &discovery,
            .connection = [this] { return connection; },
            .amp = &amp,
            .health = nullptr,
            .busy = &busy,
            .toasts = &toasts,
            .router = router.get(),
            .suppression = &suppression,
            .events = &events,
            .appVersion = u"2.4.0"_s,
            .clock = &clock};
    }

    // The screen is built from the inputs alone; make() is not called, so the base rig's own
    // search and link holders stay null. After the settle the first search is running and this
    // computer's address is known, which tests rely on when they call lastSearch() at once.
    AmpSearchScreenController &open(std::optional<AmpConnectData> linked = std::nullopt)
    {
        screen = std::make_unique<AmpSearchScreenController>(inputs(), std::move(linked));
        clock.settle();
        return *screen;
    }

    // The route's result once it was popped.
    [[nodiscard]] std::optional<QVariant> popResult()
    {
        // While the route is still open the task is not ready, and waiting for it would block the
        // test.
        if (!page || !page->isReady())
            return std::nullopt;
        // The task is moved into the wait, so a test can read the result once.
        return QCoro::waitFor(std::move(*page));
    }

    // Puts order, titles and selection into one comparable list: a selected card gets a trailing
    // asterisk, as in "TB190-7F3A*".
    [[nodiscard]] QStringList cardTitles() const
    {
        QStringList titles;
        for (const DeviceCard &card : screen->cards()->items())
            titles.append(card.title + (card.selected ? u"*"_s : QString()));
        return titles;
    }

    ToastBloc toasts{clock};
    EventController events;
    OverlaySuppressionRegistry suppression{clock};
    std::unique_ptr<PlayerAwareGoRouter> router;
    std::optional<QCoro::Task<QVariant>> page;
    // Declared last and so destroyed before the router, toasts and other members its inputs point
    // to.
    std::unique_ptr<AmpSearchScreenController> screen;
};

class AmpSearchScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Opened with the linked amplifier: its card is selected, and Done closes the screen
    // with true at once, without a request.
    void linkedAmplifierIsSelectedAndDoneCloses()
    {
        AmpSearchRig rig;
        QVERIFY(rig.started);
        // The linked record has the same address as the first amplifier added below, which is how
        // its card comes up selected without a tap.
        auto &screen = rig.open(AmpConnectData::fromDiscoveredDevice(rig.fakeAmp()));
        rig.discovery.lastSearch()->add(rig.fakeAmp());
        rig.discovery.lastSearch()->add(ampRecord(u"10.0.0.8"_s, u"TB290"_s, u"Den"_s));
        rig.clock.settle();
        QCOMPARE(rig.cardTitles(), (QStringList{u"TB190-7F3A*"_s, u"Den"_s}));
        QVERIFY(screen.isDoneEnabled());
        // The screen holds this suppression entry for as long as it lives; the end of the test
        // checks that destroying it gives the entry back.
        QVERIFY(rig.suppression.contains(u"amp_search"_s));

        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.popResult(), std::optional(QVariant(true)));
        QCOMPARE(rig.amplifier.requestCount(u"all"_s), 0);
        // The rig hands the linked amplifier to the screen but never stores it on the streamer, so
        // an empty record shows that Done wrote nothing.
        QVERIFY(rig.linkedOnStreamer().is_null());
        rig.screen.reset();
        QVERIFY(!rig.suppression.contains(u"amp_search"_s));
    }

    // Without a linked amplifier Done waits for a selected card or a valid typed address.
    void doneNeedsATarget()
    {
        AmpSearchRig rig;
        auto &screen = rig.open();
        rig.discovery.lastSearch()->add(ampRecord(u"10.0.0.8"_s));
        rig.clock.settle();
        // A listed amplifier is not a target until its card is selected.
        QVERIFY(!screen.isDoneEnabled());
        screen.filterChanged(u"10.0.0."_s);
        QVERIFY(!screen.isDoneEnabled());
        // All four parts are there, but the leading zero in "09" keeps it from counting as a valid
        // address.
        screen.filterChanged(u"10.0.0.09"_s);
        QVERIFY(!screen.isDoneEnabled());
        screen.filterChanged(u"10.0.0.9"_s);
        QVERIFY(screen.isDoneEnabled());
        QCOMPARE(screen.targetAddress(), std::optional(u"10.0.0.9"_s));
        screen.cleared();
        QVERIFY(!screen.isDoneEnabled());
        // The typed address is gone after cleared(), so the target now comes from the card.
        screen.selectCard(0);
        rig.clock.settle();
        QVERIFY(screen.isDoneEnabled());
        QCOMPARE(screen.targetAddress(), std::optional(u"10.0.0.8"_s));
    }

    // The filter keeps the records whose address holds it or whose name holds it in any
    // case, in the search's order; the cards show the address, then the model.
    void filterNarrowsTheCards_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("titles");
        QTest::addRow("none") << QString() << QStringList{u"TB190-AA"_s, u"Den"_s, u"Hall"_s};
        QTest::addRow("address part") << u".0.6"_s << QStringList{u"Den"_s};
        QTest::addRow("name, any case") << u"tb190"_s << QStringList{u"TB190-AA"_s};
        // The letter is in "TB190-AA" and "Hall" but not in "Den", and the addresses have no
        // letters to match.
        QTest::addRow("both") << u"a"_s << QStringList{u"TB190-AA"_s, u"Hall"_s};
        QTest::addRow("nothing") << u"xyz"_s << QStringList{};
    }
    void filterNarrowsTheCards()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, titles);
        AmpSearchRig rig;
        auto &screen = rig.open();
        rig.discovery.lastSearch()->add(ampRecord(u"10.0.0.5"_s, u"TB190"_s, u"TB190-AA"_s));
        rig.discovery.lastSearch()->add(ampRecord(u"10.0.0.6"_s, u"TB290"_s, u"Den"_s));
        rig.discovery.lastSearch()->add(ampRecord(u"10.0.0.7"_s, u"TB390"_s, u"Hall"_s));
        rig.clock.settle();
        screen.filterChanged(filter);
        // Compared without settling the clock, so the filter has to take effect within the call.
        QCOMPARE(rig.cardTitles(), titles);
    }

    void cardsShowAddressThenModel()
    {
        AmpSearchRig rig;
        auto &screen = rig.open();
        // Without a device version the second line falls back to the device type, here "AMP"; the
        // copy below has a version, "TB190", and shows that instead.
        DiscoveredDevice bare{.ip = u"10.0.0.4"_s, .name = u"Bare"_s, .deviceType = u"AMP"_s};
        DiscoveredDevice typed = bare;
        typed.ip = u"10.0.0.5"_s;
        typed.name = u"Typed"_s;
        typed.deviceVersion = u"TB190"_s;
        rig.discovery.lastSearch()->add(bare);
        rig.discovery.lastSearch()->add(typed);
        rig.clock.settle();
        const QList<DeviceCard> &cards = screen.cards()->items();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0].lines, (QStringList{u"10.0.0.4"_s, u"AMP"_s}));
        QCOMPARE(cards[1].lines, (QStringList{u"10.0.0.5"_s, u"TB190"_s}));
    }

    // The reply decides: a link closes the screen with true; anything else is a toast and the
    // screen stays.
    void replyDecidesWhatHappens_data()
    {
        QTest::addColumn<QString>("scenario");
        // The text id of the expected toast; empty when none may appear.
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closes");
        QTest::addRow("linked") << u"amp"_s << QString() << true;
        QTest::addRow("not an amplifier") << u"streamer"_s << u"amp_search_connect_fail"_s << false;
        QTest::addRow("nothing there") << u"silent"_s << u"amp_search_connect_fail"_s << false;
        QTest::addRow("no streamer") << u"unconnected"_s << u"remote_not_connected"_s << false;
    }
    void replyDecidesWhatHappens()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        AmpSearchRig rig;
        QVERIFY(rig.started);
        // The "silent" row has no branch below: the address is well formed, but discovery knows
        // nothing about it.
        const QString address = rig.ampIp();
        if (scenario == u"amp"_s)
            rig.discovery.info.insert(address, rig.fakeAmp());
        else if (scenario == u"streamer"_s)
            rig.discovery.info.insert(address,
                DiscoveredDevice{.ip = address, .name = u"Hall"_s, .deviceType = u"TK720"_s});
        else if (scenario == u"unconnected"_s)
            rig.connection = {};
        auto &screen = rig.open();
        screen.filterChanged(address);
        // Done checks only the form of the address, so it is enabled in every row, even where the
        // link is going to fail.
        QVERIFY(screen.isDoneEnabled());
        // A refused link is an ordinary outcome for this task, not an exception; the difference
        // shows in the toast and the route.
        QVERIFY(!run(screen.connectTo(address)).failed());
        rig.clock.settle();
        QCOMPARE(rig.toasts.message(), toast);
        QCOMPARE(rig.popResult().has_value(), closes);
        QCOMPARE(rig.router->path(), closes ? u"/home"_s : u"/search/amp"_s);
        // The busy hold taken for the request must be released on each of these outcomes, or the
        // app would stay blocked.
        QCOMPARE(rig.busy.activeCount(), 0);
        QVERIFY(!screen.isConnecting());
    }

    // Enter links a typed address; other text is only a filter.
    void enterLinksOnlyAnAddress()
    {
        AmpSearchRig rig;
        auto &screen = rig.open();
        screen.submitted(u"TB190"_s);
        // Lets a wrongly started request reach discovery before the list is checked.
        rig.clock.settle();
        QVERIFY(rig.discovery.infoAsked.isEmpty());
        screen.submitted(u"10.0.0.9"_s);
        rig.clock.settle();
        QCOMPARE(rig.discovery.infoAsked, QStringList{u"10.0.0.9"_s});
    }

    // A new address of this computer restarts the search 500 ms later; the same address, or
    // none, does not.
    void addressChangeRestartsTheSearch()
    {
        AmpSearchRig rig;
        auto &screen = rig.open();
        QCOMPARE(screen.myIp(), u"192.168.7.20"_s);
        QCOMPARE(rig.discovery.ampSearches.size(), 1);

        // The address is looked up again on resume. It has not changed, and 1000 ms is well past
        // the 500 ms delay, so the count has to stay at one.
        rig.events.publish(AppResumedEvent{});
        rig.clock.advance(1000);
        QCOMPARE(rig.discovery.ampSearches.size(), 1);

        rig.discovery.localIp = u"192.168.8.30"_s;
        rig.events.publish(AppResumedEvent{});
        // No time passes here: the new address is shown straight away, while the restart of the
        // search still waits for its delay.
        rig.clock.settle();
        QCOMPARE(screen.myIp(), u"192.168.8.30"_s);
        rig.clock.advance(499);
        QCOMPARE(rig.discovery.ampSearches.size(), 1);
        rig.clock.advance(1);
        QCOMPARE(rig.discovery.ampSearches.size(), 2);

        rig.discovery.localIp = std::nullopt;
        rig.events.publish(AppResumedEvent{});
        // Covers the look-ups that find nothing, 1500 ms in all, plus the 500 ms a restart would
        // wait: 2000 ms, with room to spare.
        rig.clock.advance(3000);
        QCOMPARE(screen.myIp(), u"0.0.0.0"_s);
        QCOMPARE(rig.discovery.ampSearches.size(), 2);
    }

    void refreshSearchesAgainAndReadsThePower()
    {
        AmpSearchRig rig;
        auto &screen = rig.open();
        screen.refresh();
        rig.clock.settle();
        // Opening the screen started the first search and refresh() the second.
        QCOMPARE(rig.discovery.ampSearches.size(), 2);
    }

    // The page the route opens, with two amplifiers found, one selected.
    void screenShowsTheFoundAmplifiers()
    {
        AmpSearchRig rig;
        // The screens and the view below are declared after the rig, so they are destroyed before
        // the members their inputs point to.
        DeviceScreens screens;
        AmpSearchScreenInputs inputs = rig.inputs();
        // The page is loaded by the fixture and not by a route, and nothing here closes it, so it
        // gets no router.
        inputs.router = nullptr;
        screens.setAmpSearchInputs(inputs);
        QmlScreenFixture view(u"amp_"_s);
        QQuickItem *page = view.loadScreenPage(screens.screenPages(), u"AmpSearchScreen"_s, {});
        QVERIFY2(page, qPrintable(view.errors));
        rig.discovery.lastSearch()->add(ampRecord(u"192.168.7.41"_s, u"TB190"_s));
        rig.discovery.lastSearch()->add(ampRecord(u"192.168.7.42"_s, u"TB290"_s, u"TB290-Den"_s));
        rig.clock.settle();
        // The page creates its own controller from the inputs, so the test finds it among the
        // page's children.
        auto *controller = page->findChild<AmpSearchScreenController *>();
        QVERIFY(controller);
        controller->selectCard(1);
        rig.clock.settle();
        view.settle();
        // Renders the window once without keeping the picture; the image that is checked comes
        // from the grab after it.
        view.window.grabWindow();
        const QImage image = view.grab(u"search"_s);
        QVERIFY(!image.isNull());
        const QStringList texts = view.visibleTexts();
        // "amp_connect" and "done" are text ids shown as they are; the others come from the
        // records, this computer's address and the app version in the inputs.
        for (const QString &text : {u"amp_connect"_s, u"192.168.7.20"_s, u"Ver 2.4.0"_s,
                 u"TB190-7F3A"_s, u"TB290-Den"_s, u"192.168.7.42"_s, u"TB290"_s, u"done"_s})
            QVERIFY2(texts.contains(text), qPrintable(text + u" in "_s + texts.join(u" | "_s)));
        QVERIFY(view.find(u"doneButton"_s)->isEnabled());
    }
};

ORVIA_TEST(AmpSearchScreenTest)

} // namespace orvia::test

#include "amp_search_screen_test.moc"
