/*
 * Drives the search screen's controller, and in several tests its QML view, with scripted
 * discovery results on a hand-moved clock, then checks the card list model by itself. SearchRig
 * stands in for the app: it hands the controller its fakes, records what the controller asks for
 * and owns all of it for the length of one test. A test sets up the rig, calls `make()`, feeds
 * streamers through `discovery.last()`, acts on the controller and moves or settles the clock
 * before it compares. Work queued by an action may not have run until that settle, so the order
 * matters. ModelSignalLog and `cardsFrom` let the model tests state both lists and expected
 * signals as short text.
 */
#include "accessibility_walk.h"
#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "fake_device_discovery.h"
#include "health/scripted_health_inputs.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_connectivity_source.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/device_search/bloc/device_search_bloc.h"
#include "orvia_one/features/device_search/bloc/device_search_screen_controller.h"
#include "orvia_one/features/device_search/bloc/device_search_support.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "screen_fixture.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Statically linked QML plugins have to be named in the program, otherwise the linker may drop
// them and the screen's imports fail when the view loads.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_DeviceSearchPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace search_screen_test_detail {

// The device is noted before the wait and the connection is written after it. While a gate is
// held, `switched` therefore already has the entry but `connection` still shows the old device.
// The gate and the device are taken by value, so the coroutine's frame keeps its own copies across
// the suspension; the two pointers must outlive it.
QCoro::Task<> recordSwitch(QList<DiscoveredDevice> *switched, DeviceConnection *connection,
    std::optional<Completer<>> gate, DiscoveredDevice device)
{
    switched->append(device);
    if (gate)
        co_await gate->future();
    *connection = DeviceConnection{.ip = device.ip, .deviceId = device.deviceID};
    co_return;
}

// The model's signals in order, as text: "insert 1", "remove 0", "move 2 to 0",
// "change 1 selected", "reset", "count".
struct ModelSignalLog
{
    // The connections use `guard` as their context, so they end with the log and the model may
    // outlive it. The lambdas hold `this`, so the log has to stay where it was built.
    explicit ModelSignalLog(QAbstractItemModel *model)
    {
        // A single row gives "1", a span gives "1-2" for first 1 and last 2. Two inserts of one
        // row each and one insert of two rows thus read differently in the log.
        const auto row = [](int first, int last) {
            return first == last ? QString::number(first) : u"%1-%2"_s.arg(first).arg(last);
        };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &guard,
            [this, row](const QModelIndex &, int first, int last) {
                entries.append(u"insert "_s + row(first, last));
            });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &guard,
            [this, row](const QModelIndex &, int first, int last) {
                entries.append(u"remove "_s + row(first, last));
            });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, &guard,
            [this, row](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                // `to` is Qt's destination row, counted before the move: the rows land in front of
                // it. Moving row 2 of "a b c" to the top logs "move 2 to 0".
                entries.append(u"move %1 to %2"_s.arg(row(first, last)).arg(to));
            });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &guard,
            [this, model, row](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                const QList<int> &roles) {
                QStringList names;
                // Names keep the order in which the model lists its roles, so an expected
                // "title,selected" also fixes that order. A change sent with no roles leaves the
                // text ending in a space.
                for (int role : roles)
                    names.append(QString::fromUtf8(model->roleNames().value(role)));
                entries.append(u"change %1 %2"_s.arg(
                    row(topLeft.row(), bottomRight.row()), names.join(u","_s)));
            });
        QObject::connect(
            model, &QAbstractItemModel::modelReset, &guard, [this] { entries.append(u"reset"_s); });
        // `countChanged` belongs to this model class and not to the Qt base, so a log on another
        // model has no "count" entries.
        if (auto *cards = qobject_cast<DeviceCardListModel *>(model)) {
            QObject::connect(cards, &DeviceCardListModel::countChanged, &guard,
                [this] { entries.append(u"count"_s); });
        }
    }

    // Taking the entries also empties the log, so each comparison covers just the signals since
    // the one before.
    QStringList take() { return std::exchange(entries, {}); }

    QObject guard;
    QStringList entries;
};

// Cards from words: "b" is the card with id and title "b", "b:Bee" titled "Bee", "b*" selected.
QList<DeviceCard> cardsFrom(const QString &words)
{
    QList<DeviceCard> cards;
    // Empty parts are skipped, so an empty string gives an empty list, which the "emptied" row
    // relies on. `word` is a copy because it is shortened below.
    for (QString word : words.split(u' ', Qt::SkipEmptyParts)) {
        // The star has to go before the word is cut at the colon, or it would end up in the title.
        // "b:Bee*" becomes "b:Bee" with selected set, then id "b" and title "Bee".
        const bool selected = word.endsWith(u'*');
        if (selected)
            word.chop(1);
        const QString id = word.section(u':', 0, 0);
        const QString title = word.contains(u':') ? word.section(u':', 1) : id;
        // The line of text is the id, not the title. A card with a new title therefore differs in
        // its title alone, and the expected role lists stay short.
        cards.append(DeviceCard{.id = id, .title = title, .lines = {id}, .selected = selected});
    }
    return cards;
}

// Lays the window out as its next frame does: a grid places the rows inserted into its
// model when it is polished, not at once.
void layOut(QmlScreenFixture &view)
{
    view.settle();
    // Grabbing renders a frame, and that brings the polish with it; the picture itself is not
    // used.
    view.window.grabWindow();
}

} // namespace search_screen_test_detail

namespace sstd = search_screen_test_detail;

// A search screen's controller over a fake discovery, a health monitor that never polls and a
// router standing on "/search" (over "/home", or as the first page). The rig is the app's
// support: its `current` connection, the switches it records, the resets it counts and its
// `recentId`.
struct SearchRig final : DeviceSearchSupport
{
    // `localIp`: this computer's address as the health monitor finds it ("" for none).
    explicit SearchRig(bool searchFirst = false, QString localIp = u"192.168.7.20"_s)
        : healthLocalIp(std::move(localIp))
    {
        // Read at each call, so the health monitor sees a switch or a test's own change of
        // `current` without being told.
        healthLink.current = [this] { return current; };
        healthDiscovery.localAddressOf
            = [this](std::optional<QString>) { return answer(healthLocalIp); };
        health = std::make_unique<DeviceHealthBloc>(
            DeviceHealthBloc::Inputs{.discovery = &healthDiscovery,
                .connection = &healthLink,
                .requester = std::make_shared<DeviceHealthRequester>(nullptr, clock),
                .connectivity = &connectivity,
                .clock = clock});
        // The first settle lets the work begun by the constructor run before the stop event is
        // queued. The second has the stop handled before the router is built.
        clock.settle();
        health->add(DeviceHealthStopEvent{});
        clock.settle();
        router = createAppRouter(searchFirst ? u"/search"_s : u"/home"_s, {}, clock);
        // The pushed page's result task is held in `searchPage` so that it lives on while the page
        // is open. With the search as first page there is no push and the member stays empty.
        if (!searchFirst)
            searchPage.emplace(router->push(u"/search"_s));
        clock.settle();
        // Discovery has its own idea of this computer's address, apart from `healthLocalIp`. It is
        // set here whatever the constructor was given, so a test without any address must clear
        // this one as well.
        discovery.localIp = u"192.168.7.20"_s;
    }

    ~SearchRig()
    {
        // The search's wait ends from the event loop once its screen is gone.
        controller.reset();
        // Settled while the clock, the discovery and the router still exist, since members are
        // destroyed only after this body ends.
        clock.settle();
    }

    // The address comes by value, so the coroutine's frame owns the text. It is a plain static
    // function rather than a coroutine lambda, whose captures would be lost if the lambda went
    // away first.
    static QCoro::Task<std::optional<QString>> answer(QString address) { co_return address; }

    // Kept apart from the constructor so that a test can first set `recentId`, `current` or the
    // discovery's address and have the controller start with them. A second call replaces the
    // controller and leaves the earlier reference dangling. After the settle, `discovery.last()`
    // is the stream of the search just begun.
    DeviceSearchScreenController &make()
    {
        controller = std::make_unique<DeviceSearchScreenController>(
            DeviceSearchScreenInputs{.discovery = &discovery,
                .support = this,
                .health = health.get(),
                .busy = &busy,
                .toasts = &toasts,
                .router = router.get(),
                .events = &events,
                .appVersion = u"2.4.0"_s,
                .clock = &clock});
        clock.settle();
        return *controller;
    }

    [[nodiscard]] DeviceConnection connection() const override { return current; }
    QCoro::Task<> switchDevice(DiscoveredDevice device) override
    {
        // The gate is copied at this call, so it must be set before the switch starts; setting it
        // later does not hold a switch already under way. Completing the rig's own gate releases
        // the waiting copy.
        return search_screen_test_detail::recordSwitch(
            &switched, &current, switchGate, std::move(device));
    }
    // Only counted: the router does not move, so tests check `resets` for this and `path()` for a
    // plain way back.
    void resetToHome() override { resets++; }
    [[nodiscard]] QString recentDeviceId() const override { return recentId; }
    // No address is ever given, so what these tests show about the recent streamer rests on its id
    // alone.
    [[nodiscard]] QString recentDeviceIp() const override { return QString(); }

    FakeClock clock;
    QString healthLocalIp;
    EventController events;
    FakeDeviceDiscovery discovery;
    DeviceConnectivitySource connectivity;
    DeviceConnection current;
    ScriptedHealthDiscovery healthDiscovery;
    ScriptedHealthConnection healthLink;
    std::unique_ptr<DeviceHealthBloc> health;
    BusyController busy{clock};
    ToastBloc toasts{clock};
    std::unique_ptr<PlayerAwareGoRouter> router;
    std::optional<QCoro::Task<QVariant>> searchPage;
    QList<DiscoveredDevice> switched;
    // When set, a switch lasts until it is completed.
    std::optional<Completer<>> switchGate;
    QString recentId;
    int resets = 0;
    std::unique_ptr<DeviceSearchScreenController> controller;
};

class DeviceSearchScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each change of the text starts the 800 ms wait again. The first text comes at 0 and the
    // second at 500, so nothing is asked at 1299 and the second address alone is asked at 1300.
    void typedAddressIsProbedOnceAfterTheDebounce()
    {
        SearchRig rig;
        auto &screen = rig.make();
        screen.filterChanged(u"192.168.1.2"_s);
        rig.clock.advance(500);
        screen.filterChanged(u"192.168.1.20"_s);
        rig.clock.advance(799);
        QVERIFY(rig.discovery.fetched.isEmpty());
        rig.clock.advance(1);
        QCOMPARE(rig.discovery.fetched, QStringList{u"192.168.1.20"_s});
        // A trailing space leaves the address the same, so no second probe follows even after a
        // full second.
        screen.filterChanged(u"192.168.1.20 "_s);
        rig.clock.advance(1000);
        QCOMPARE(rig.discovery.fetched.size(), 1);
        // Clearing forgets the probed address: the same text typed again is asked again after its
        // 800 ms, which makes two.
        screen.cleared();
        screen.filterChanged(u"192.168.1.20"_s);
        rig.clock.advance(800);
        QCOMPARE(rig.discovery.fetched.size(), 2);
    }

    void invalidAddressIsNotProbedAndDoneSaysNotFound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addRow("leading zero") << u"192.168.01.2"_s;
        QTest::addRow("out of range") << u"256.1.1.1"_s;
    }

    void invalidAddressIsNotProbedAndDoneSaysNotFound()
    {
        QFETCH(QString, typed);
        SearchRig rig;
        auto &screen = rig.make();
        screen.filterChanged(typed);
        rig.clock.advance(1000);
        QVERIFY(rig.discovery.fetched.isEmpty());
        // Done is enabled although the address is invalid, so that pressing it can give the
        // message. Words that are not an address leave it disabled, as the filter test shows.
        QVERIFY(screen.isDoneEnabled());
        // Submitting the field stays silent for such text; the message comes from `done()`.
        screen.submitted(typed);
        rig.clock.settle();
        QCOMPARE(rig.toasts.message(), QString());
        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.toasts.message(), qtTrId("device_search_ip_not_found"));
        QVERIFY(rig.switched.isEmpty());
    }

    void recentStreamerComesFirstAndWordsFilterByName()
    {
        SearchRig rig;
        // Written unlike the discovered "CC33" on purpose: the match ignores case and the dash.
        // Kitchen, reported last, moves to the front while Hall and Den keep the order they
        // arrived in.
        rig.recentId = u"cc-33"_s;
        auto &screen = rig.make();
        const auto stream = rig.discovery.last();
        stream->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"AA11"_s));
        stream->add(streamer(u"10.0.0.6"_s, u"Den"_s, u"BB22"_s));
        stream->add(streamer(u"10.0.0.7"_s, u"Kitchen"_s, u"CC33"_s, u"TK720"_s));
        QStringList titles;
        for (const DeviceCard &card : screen.cards()->items())
            titles.append(card.title);
        QCOMPARE(titles, (QStringList{u"Kitchen"_s, u"Hall"_s, u"Den"_s}));
        // Upper case still finds "Den". One card left is not the same as a card selected, so Done
        // stays disabled, and a word is never probed as an address.
        screen.filterChanged(u"DEN"_s);
        QCOMPARE(screen.cards()->count(), 1);
        QVERIFY(!screen.isDoneEnabled());
        rig.clock.advance(1000);
        QVERIFY(rig.discovery.fetched.isEmpty());
    }

    void doneConnectsTheSelectedCardWithoutAskingAgain()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"AA11"_s));
        screen.selectCard(0);
        rig.clock.settle();
        QVERIFY(screen.isDoneEnabled());
        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.switched.size(), 1);
        QCOMPARE(rig.switched.first().ip, u"10.0.0.5"_s);
        // The card already carries its address, so connecting needs no further question to the
        // discovery.
        QVERIFY(rig.discovery.fetched.isEmpty());
        QCOMPARE(rig.resets, 1);
        QVERIFY(!screen.isConnecting());
    }

    void doneOnTheConnectedStreamerLeavesTheSearch()
    {
        SearchRig rig;
        // Set before `make()`, so the search starts with this streamer connected. The discovered
        // id differs in case alone and still counts as the same device.
        rig.current = DeviceConnection{.ip = u"10.0.0.5"_s, .deviceId = u"AA11"_s};
        auto &screen = rig.make();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"aa11"_s));
        QCOMPARE(rig.router->path(), u"/search"_s);
        // No card has been selected by hand. Done finds that the streamer is the connected one, so
        // it goes back to the page below and makes no switch.
        screen.done();
        rig.clock.settle();
        QVERIFY(rig.switched.isEmpty());
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    // Back leaves the search for the page under it, but never empties the stack nor leaves a
    // connect halfway.
    void backReturnsToThePageBelowOnly()
    {
        SearchRig rig;
        auto &screen = rig.make();
        // The gate holds the switch open, which keeps the screen connecting while back is pressed.
        // Back is ignored until the gate is completed, and works afterwards.
        rig.switchGate.emplace();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"aa11"_s));
        screen.selectCard(0);
        screen.done();
        rig.clock.settle();
        QVERIFY(screen.isConnecting());
        screen.backRequested();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/search"_s);
        rig.switchGate->complete();
        rig.clock.settle();
        QVERIFY(!screen.isConnecting());
        screen.backRequested();
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/home"_s);

        // Here the search is the first page, so back has nothing to return to and the route stays.
        SearchRig start(true);
        auto &first = start.make();
        first.backRequested();
        start.clock.settle();
        QCOMPARE(start.router->path(), u"/search"_s);
        start.searchPage.emplace(start.router->push(u"/search?edit=true"_s));
        start.clock.settle();
        first.backRequested();
        start.clock.settle();
        // Both pages share the path "/search", so the whole location is compared: the query
        // "?edit=true" has to be gone for the upper page to have been left.
        QCOMPARE(start.router->location(), u"/search"_s);
    }

    void addressChangeRestartsTheSearchHalfASecondLater()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.clock.settle();
        QCOMPARE(screen.myIp(), u"192.168.7.20"_s);
        // Counted after the start, so that the checks below measure just the searches the new
        // address brings.
        const qsizetype searches = rig.discovery.streams.size();

        // Changing the value alone tells the controller nothing; the resume event makes it read
        // the address again. The shown address follows at once, the new search 500 ms later: none
        // at 499, one more at 500.
        rig.discovery.localIp = u"10.1.1.7"_s;
        rig.events.publish(AppResumedEvent{});
        rig.clock.settle();
        QCOMPARE(screen.myIp(), u"10.1.1.7"_s);
        rig.clock.advance(499);
        QCOMPARE(rig.discovery.streams.size(), searches);
        rig.clock.advance(1);
        QCOMPARE(rig.discovery.streams.size(), searches + 1);

        // The same address again starts nothing.
        rig.events.publish(AppResumedEvent{});
        // Twice the delay is waited, so a search started by the repeated event would have shown
        // up.
        rig.clock.advance(1000);
        QCOMPARE(rig.discovery.streams.size(), searches + 1);
    }

    void connectWithoutALanAddressFailsAfterAPause()
    {
        SearchRig rig(false, QString());
        // Both sources of an address are now empty, the health monitor's through the constructor
        // and the discovery's here.
        rig.discovery.localIp.reset();
        auto &screen = rig.make();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Hall"_s, u"AA11"_s));
        screen.selectCard(0);
        rig.clock.settle();
        screen.done();
        rig.clock.settle();
        // The failure is held back for 700 ms, during which the screen shows itself connecting. At
        // 699 there is no message yet; at 700 it appears and connecting ends, with no switch and
        // no change of page.
        QVERIFY(screen.isConnecting());
        rig.clock.advance(699);
        QCOMPARE(rig.toasts.message(), QString());
        rig.clock.advance(1);
        QCOMPARE(rig.toasts.message(), qtTrId("device_connect_fail"));
        QVERIFY(!screen.isConnecting());
        QVERIFY(rig.switched.isEmpty());
        QCOMPARE(rig.router->path(), u"/search"_s);
    }

    void accessPointCardConnectsThroughItsDeviceId()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.discovery.byId.insert(u"AA11"_s, streamer(u"10.0.0.9"_s, u"Hall"_s, u"AA11"_s));
        rig.discovery.answers.insert(u"10.0.0.9"_s, streamer(u"10.0.0.9"_s, u"Hall"_s, u"AA11"_s));
        rig.discovery.last()->add(streamer(u"0.0.0.0"_s, u"Setup"_s, u"AA11"_s));
        rig.discovery.last()->add(streamer(u"0.0.0.0"_s, u"Lost"_s, u"DD44"_s));
        screen.selectCard(0);
        rig.clock.settle();
        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.switched.size(), 1);
        QCOMPARE(rig.switched.first().ip, u"10.0.0.9"_s);

        // DD44 has no entry by id, so the lookup ends without an address. The count of switches
        // stays at the one from the first card.
        screen.selectCard(1);
        rig.clock.settle();
        screen.done();
        rig.clock.settle();
        QCOMPARE(rig.switched.size(), 1);
        QCOMPARE(rig.toasts.message(), qtTrId("device_search_ip_not_found"));
    }

    void unsupportedModelNeverReachesTheSwitch()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.discovery.answers.insert(
            u"10.0.0.8"_s, streamer(u"10.0.0.8"_s, u"Old"_s, u"EE55"_s, u"TK550"_s));
        screen.filterChanged(u"10.0.0.8"_s);
        // Done is pressed without waiting out the debounce. The same steps with a streamer of the
        // default model do reach the switch in the connecting barrier test, so here it is the
        // model TK550 that stops it.
        screen.done();
        rig.clock.settle();
        QVERIFY(rig.switched.isEmpty());
    }

    void showsCardsAndTheComputersAddress()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.current = DeviceConnection{.ip = u"10.0.0.6"_s, .deviceId = u"BB22"_s};
        const auto stream = rig.discovery.last();
        stream->add(streamer(u"10.0.0.5"_s, u"Living Room"_s, u"AA11"_s));
        stream->add(streamer(u"10.0.0.6"_s, u"Studio"_s, u"BB22"_s, u"TK2000"_s));
        screen.selectCard(1);
        rig.clock.settle();

        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceSearchScreen.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        const QStringList texts = view.visibleTexts();
        QVERIFY2(texts.contains(u"192.168.7.20"_s), qPrintable(texts.join(u", "_s)));
        QVERIFY(texts.contains(u"Living Room"_s));
        QVERIFY(texts.contains(u"Orvia OS 3.1"_s));
        QVERIFY(texts.contains(u"Ver 2.4.0"_s));
        const QImage image = view.grab(u"search"_s);
        QVERIFY(!image.isNull());
        // Each card draws its model's picture (an unknown model the generic one), never an
        // empty box.
        QQuickItem *picture = view.find(u"cardPicture"_s);
        QVERIFY(picture);
        QCOMPARE(picture->property("picturePath").toString(),
            u"assets/images/svg/device_generic_on.svg"_s);
        QQuickItem *drawn = view.find(u"devicePicture"_s);
        QVERIFY(drawn && !drawn->childItems().isEmpty());
        // Checks the image's load status and not just its path, so a missing or unreadable picture
        // fails here too.
        QCOMPARE(drawn->childItems().first()->property("status").toInt(), 1 /* Image.Ready */);
        // One row of cards: the panel at its least height; a second row makes it grow.
        QQuickItem *panel = view.find(u"searchPanel"_s);
        QCOMPARE(panel->height(), 389.0);
        // Two cards fit in the first row, so the third opens a second one and the panel must grow
        // by more than 150.
        stream->add(streamer(u"10.0.0.7"_s, u"Kitchen"_s, u"CC33"_s, u"TK720"_s));
        sstd::layOut(view);
        QVERIFY2(panel->height() > 389.0 + 150, qPrintable(QString::number(panel->height())));
        view.grab(u"search_two_rows"_s);
        stream->add(streamer(u"10.0.0.8"_s, u"Hall"_s, u"DD44"_s));
        stream->add(streamer(u"10.0.0.9"_s, u"Den"_s, u"EE55"_s));
        stream->add(streamer(u"10.0.0.10"_s, u"Loft"_s, u"FF66"_s));
        // Seven cards at two a row need four rows. With more than 150 for each row after the
        // first, that would ask for over 389 + 3 * 150 = 839, more than the window has, so the
        // height stops at 652.
        stream->add(streamer(u"10.0.0.11"_s, u"Attic"_s, u"AB77"_s));
        sstd::layOut(view);
        // The window is 700 high: the panel keeps a gap of 24 above and below.
        QCOMPARE(panel->height(), 700.0 - 48);

        // No card matches, yet the stream is still open, so the view says it is scanning. Only
        // closing the stream turns that into the empty message.
        screen.filterChanged(u"nothing matches"_s);
        view.settle();
        QVERIFY(view.visibleTexts().contains(qtTrId("device_search_scanning")));
        stream->close();
        rig.clock.settle();
        view.settle();
        QVERIFY(view.visibleTexts().contains(qtTrId("device_search_empty")));
        view.grab(u"search_empty"_s);
        // The Wi-Fi error picture from the resources.
        QQuickItem *icon = view.find(u"wifiErrorIcon"_s);
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->childItems().first()->property("status").toInt(), 1 /* Image.Ready */);

        // Escape, even from inside the field, is the screen's back.
        view.window.requestActivate();
        // The field gets the focus first, so the key passes through the text input before it can
        // reach the screen.
        view.find(u"searchField"_s)->forceActiveFocus();
        QTest::keyClick(&view.window, Qt::Key_Escape);
        rig.clock.settle();
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    // A found streamer is picked without a mouse: the card is a button a screen reader names by
    // its texts, Tab reaches it (its ring drawn) and Space picks it.
    void aCardIsPickedWithTheKeyboardAndNamedForAReader()
    {
        SearchRig rig;
        auto &screen = rig.make();
        rig.discovery.last()->add(streamer(u"10.0.0.5"_s, u"Living Room"_s, u"AA11"_s));
        rig.clock.settle();
        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceSearchScreen.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        QQuickItem *title = view.find(u"cardTitle"_s);
        QVERIFY(title && title->parentItem());
        // The card is two levels above its title in the QML. Wrapping the title in another item
        // there would make this point at the wrong one.
        QQuickItem *card = title->parentItem()->parentItem();
        // Turned on by hand, since a test run has no screen reader to do it.
        QAccessible::setActive(true);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(card);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Button);
        QVERIFY2(node->text(QAccessible::Name).startsWith(u"Living Room, "_s),
            qPrintable(node->text(QAccessible::Name)));
        // Checkable, so a reader can tell a picked card from one that is not; the same state is
        // read again after Space.
        QVERIFY(node->state().checkable && !node->state().checked);
        QVERIFY(!screen.isDoneEnabled());

        view.window.requestActivate();
        QVERIFY(card->activeFocusOnTab());
        // The Tab reason matters: focus given by other means need not count as keyboard focus, and
        // then no ring would be drawn.
        card->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(focusIsDrawn(card));
        QTest::keyClick(&view.window, Qt::Key_Space);
        rig.clock.settle();
        view.settle();
        QVERIFY(screen.isDoneEnabled());
        QVERIFY(QAccessible::queryAccessibleInterface(card)->state().checked);
    }

    // Typing into the field and new reports keep the cards still shown: the grid moves and
    // updates them in place instead of building every card again.
    void typingKeepsTheCardsThatStillMatch()
    {
        SearchRig rig;
        auto &screen = rig.make();
        const auto stream = rig.discovery.last();
        stream->add(streamer(u"10.0.0.5"_s, u"Living Room"_s, u"AA11"_s));
        stream->add(streamer(u"10.0.0.6"_s, u"Studio"_s, u"BB22"_s));
        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceSearchScreen.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        // QPointer turns null when its item is destroyed. A card built anew therefore cannot pass
        // for the old one, even if it lands at the same memory address.
        const auto titleOf = [&view](const QString &text) {
            return QPointer<QQuickItem>(view.findWhere([&text](QQuickItem *item) {
                return item->objectName() == u"cardTitle"_s && item->property("text") == text;
            }));
        };
        const QPointer<QQuickItem> studio = titleOf(u"Studio"_s);
        QVERIFY(studio);
        QAbstractItemModelTester tester(
            screen.cards(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Made after the view has loaded and the first two cards are in, so it records just what
        // typing and later reports cause.
        sstd::ModelSignalLog log(screen.cards());

        screen.filterChanged(u"S"_s);
        sstd::layOut(view);
        // "S" is in Studio but not in Living Room, so row 0 goes and Studio moves up without being
        // rebuilt.
        QCOMPARE(log.take(), (QStringList{u"remove 0"_s, u"count"_s}));
        // A keystroke that keeps the same cards says nothing to the grid.
        screen.filterChanged(u"St"_s);
        sstd::layOut(view);
        QCOMPARE(log.take(), QStringList());
        QVERIFY(!titleOf(u"Living Room"_s));
        QCOMPARE(titleOf(u"Studio"_s), studio);
        // Stage matches the "St" still in the field, so it joins at row 1. Studio is at row 0 and
        // is the one selected, which gives the insert, the count and then the change in that
        // order.
        stream->add(streamer(u"10.0.0.7"_s, u"Stage"_s, u"CC33"_s));
        screen.selectCard(0);
        rig.clock.settle();
        sstd::layOut(view);
        QVERIFY(titleOf(u"Stage"_s));
        QCOMPARE(titleOf(u"Studio"_s), studio);
        QVERIFY(view.find(u"selectedBadge"_s)->isVisible());
        QCOMPARE(log.take(), (QStringList{u"insert 1"_s, u"count"_s, u"change 0 selected"_s}));
    }

    // A streamer that answered with a certificate the app does not trust is named in place of
    // "No streamers found" once the search ends; it is never listed as a card to connect to.
    void untrustedStreamerIsNamedInsteadOfNoneFound()
    {
        SearchRig rig;
        auto &screen = rig.make();
        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceSearchScreen.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        const auto stream = rig.discovery.last();
        // The report alone changes nothing on screen while the search runs; the notice waits for
        // the stream to close.
        stream->addUntrusted(u"10.0.0.5"_s);
        view.settle();
        QVERIFY(view.visibleTexts().contains(qtTrId("device_search_scanning")));
        stream->close();
        rig.clock.settle();
        view.settle();
        const QString notice = qtTrId("device_search_untrusted_certificate").arg(u"10.0.0.5"_s);
        const QStringList texts = view.visibleTexts();
        QVERIFY2(texts.contains(notice), qPrintable(texts.join(u" | "_s)));
        QVERIFY(!texts.contains(qtTrId("device_search_empty")));
        QCOMPARE(screen.cards()->count(), 0);
        QVERIFY(!screen.isDoneEnabled());
        view.grab(u"search_untrusted_certificate"_s);
    }

    // A page over the search (the device error page, which lets it stay painted) hides its
    // spinner from sight: the spinner stops turning instead of redrawing the window unseen.
    void theSpinnerTurnsOnlyWhileNotCovered_data()
    {
        QTest::addColumn<bool>("covered");
        QTest::newRow("shown") << false;
        QTest::newRow("covered") << true;
    }

    void theSpinnerTurnsOnlyWhileNotCovered()
    {
        QFETCH(bool, covered);
        SearchRig rig;
        auto &screen = rig.make();
        QVERIFY(screen.isScanning());
        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceSearchScreen.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)},
                         {u"covered"_s, covered}}),
            qPrintable(view.errors));
        view.settle();
        // Counts every running animation of that name under the root, so a second spinner left
        // turning would also show as a wrong number.
        const auto turning = [&view] {
            int running = 0;
            for (QObject *turn : view.root->findChildren<QObject *>(u"loadingTurn"_s))
                running += turn->property("running").toBool() ? 1 : 0;
            return running;
        };
        QCOMPARE(turning(), covered ? 0 : 1);
        // Flipped after loading, so both rows test the change as well as the starting value. The
        // count is read with no settle between, so the animation has to follow the property at
        // once.
        view.root->setProperty("covered", !covered);
        QCOMPARE(turning(), covered ? 1 : 0);
    }

    void connectingBarrierCoversTheScreenWhileTheSwitchRuns()
    {
        SearchRig rig;
        // Holds the switch open so that the barrier can be seen and grabbed; completing it below
        // ends the connecting state with one switch made.
        rig.switchGate.emplace();
        rig.discovery.answers.insert(u"10.0.0.9"_s, streamer(u"10.0.0.9"_s, u"Loft"_s, u"FF66"_s));
        auto &screen = rig.make();
        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/DeviceSearchScreen.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        screen.filterChanged(u"10.0.0.9"_s);
        screen.done();
        rig.clock.settle();
        QVERIFY(screen.isConnecting());
        QVERIFY(!screen.isDoneEnabled());
        view.settle();
        QVERIFY(view.find(u"connectingBarrier"_s)->isVisible());
        view.grab(u"connecting"_s);
        rig.switchGate->complete();
        rig.clock.settle();
        QVERIFY(!screen.isConnecting());
        QCOMPARE(rig.switched.size(), 1);
    }
};

// The grid's model follows a new list of cards row by row, by the cards' ids, and never resets.
class DeviceCardListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheListByIdWithoutReset_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("expected");
        // Row signals come first and "count" last, once for each new list whose size differs from
        // the old.
        QTest::addRow("card added")
            << u"a b"_s << u"a c b"_s << QStringList{u"insert 1"_s, u"count"_s};
        QTest::addRow("card removed")
            << u"a b c"_s << u"a c"_s << QStringList{u"remove 1"_s, u"count"_s};
        // The size is the same, so there is no "count", and one move does it: c goes in front of
        // a.
        QTest::addRow("card moved") << u"a b c"_s << u"c a b"_s << QStringList{u"move 2 to 0"_s};
        QTest::addRow("changed in place")
            << u"a b c"_s << u"a b:Bee* c"_s << QStringList{u"change 1 title,selected"_s};
        // An equal list gives no signal at all, not even an empty change.
        QTest::addRow("unchanged") << u"a b* c"_s << u"a b* c"_s << QStringList{};
        // From "a b c d" the cards not wanted go from the end, c at row 2 and then b at row 1,
        // leaving "a d". Then d moves from 1 to 0, is marked selected there, and e is inserted at
        // 2. The size went from 4 to 3, so "count" comes once.
        QTest::addRow("all at once") << u"a b c d"_s << u"d* a e"_s
                                     << QStringList{u"remove 2"_s, u"remove 1"_s, u"move 1 to 0"_s,
                                            u"change 0 selected"_s, u"insert 2"_s, u"count"_s};
        // Removing from the last row down keeps the numbers of the rows still to go valid.
        QTest::addRow("emptied") << u"a b"_s << u""_s
                                 << QStringList{u"remove 1"_s, u"remove 0"_s, u"count"_s};
    }

    void followsTheListByIdWithoutReset()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, expected);
        DeviceCardListModel model;
        // Attached while the model is empty, so the first fill is checked for consistent signals
        // too, although the log starts only after it.
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setItems(sstd::cardsFrom(before));
        sstd::ModelSignalLog log(&model);
        model.setItems(sstd::cardsFrom(after));
        QCOMPARE(log.take(), expected);
        // The signals alone could be right while the stored cards are wrong, so the contents are
        // compared as well.
        QCOMPARE(model.items(), sstd::cardsFrom(after));
        QCOMPARE(model.count(), model.rowCount());
    }

    void rolesCarryTheCardsTexts()
    {
        DeviceCardListModel model;
        model.setItems({DeviceCard{.id = u"10.0.0.5"_s,
            .title = u"Hall"_s,
            .lines = {u"TK2000"_s, u"10.0.0.5"_s},
            .selected = true,
            .deviceType = u"TK2000"_s}});
        const QModelIndex row = model.index(0);
        QCOMPARE(model.data(row, DeviceCardListModel::TitleRole).toString(), u"Hall"_s);
        QCOMPARE(model.data(row, DeviceCardListModel::LinesRole).toStringList(),
            (QStringList{u"TK2000"_s, u"10.0.0.5"_s}));
        QCOMPARE(model.data(row, DeviceCardListModel::SelectedRole).toBool(), true);
        QCOMPARE(model.data(row, DeviceCardListModel::DeviceTypeRole).toString(), u"TK2000"_s);
        // The model answers its own roles only; the standard display role gives an invalid value.
        QVERIFY(!model.data(row, Qt::DisplayRole).isValid());
        // With one card, `index(1)` is itself an invalid index, and data for it has to come back
        // empty rather than read past the end.
        QVERIFY(!model.data(model.index(1), DeviceCardListModel::TitleRole).isValid());
        // QML delegates bind by this name, so changing it breaks them without a compile error
        // here.
        QCOMPARE(model.roleNames().value(DeviceCardListModel::DeviceTypeRole), "deviceType");
    }
};

} // namespace orvia::test

using orvia::test::DeviceCardListModelTest;
using orvia::test::DeviceSearchScreenTest;
// The bare class names work because of the using declarations above. The moc include has to follow
// the classes, since they use Q_OBJECT inside a .cpp.
ORVIA_TEST(DeviceSearchScreenTest)
ORVIA_TEST(DeviceCardListModelTest)
#include "device_search_screen_test.moc"
