/*
 * Checks the pane of registered streamers and remote apps at three levels: the free functions that
 * match and name a member device, the bloc that loads and changes the lists, and the QML page over
 * both. The lists come from the fake cloud and the names from the fake streamer, so a test
 * prepares these two first, then loads, then waits for the state it expects. Answers travel over
 * real sockets while delays run on the rig's fake clock, which is why waiting and advancing the
 * clock are separate steps. The data functions give the rows, and a test that needs a rig builds a
 * new one in its body, so no state passes from one row to the next.
 */
#include "models/member.h"
#include "orvia_one/features/settings/bloc/my_device_bloc.h"
#include "orvia_one/features/settings/bloc/my_device_match.h"
#include "orvia_one/features/settings/bloc/my_device_view.h"
#include "pane_rig.h"
#include "test_registry.h"
#include "text_layout_check.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace device_panes;

namespace my_device_test_detail {

// A streamer as the fake cloud lists it for a member, with the model and the id under the keys the
// cloud's JSON uses.
Json device(const char *product, const char *orviaId)
{
    return Json{{"productName", product}, {"orviaId", orviaId}};
}

// A remote app as the fake cloud lists it. Both times are passed through as text, so an empty
// `used` stays in the JSON as an empty string rather than a missing key.
Json remote(qint64 id, const char *name, const char *type, const char *registered, const char *used)
{
    return Json{{"rcDeviceId", id}, {"deviceName", name}, {"deviceType", type},
        {"registDatetime", registered}, {"lastUsedDatetime", used}};
}

// The connected streamer (short id AB12CD) among another streamer, with two remote apps.
void seed(FakeCloud &cloud, bool connectedRegistered)
{
    // The arrays are replaced, not added to, so the counts are known: two streamers when the
    // connected one is registered, otherwise one, and two remotes in both cases.
    cloud.memberDevices() = Json::array();
    if (connectedRegistered)
        cloud.memberDevices().push_back(device("TK720", "ORVIAAB12CD77"));
    // Its short id ZZ98XY differs from the AB12CD in the rig's connection, so this one has to end
    // up as a card of its own and not as the connected streamer.
    cloud.memberDevices().push_back(device("TK330T", "ORVIAZZ98XY01"));
    cloud.memberRemotes() = Json::array(
        {remote(41, "Mina's phone", "iPhone", "2025-11-02T09:00:00", "2026-01-10T09:00:00"),
            remote(42, "Office PC", "Windows PC", "2025-10-01T08:30:00", "")});
}

// Adds a bloc over the use cases of PaneRig, without a page. The bloc is a member of the derived
// struct, so it is destroyed before the base's use cases, clock and preferences that it was given.
struct MyDeviceRig : PaneRig
{
    std::unique_ptr<MyDeviceBloc> bloc;

    MyDeviceBloc &made()
    {
        // The name given here is the one the bloc starts with. A test that wants to see the
        // streamer's own name must therefore set a different one on the fake streamer.
        bloc = std::make_unique<MyDeviceBloc>(MyDeviceBloc::Inputs{.memberDevices = members,
            .deviceName = names,
            .clock = clock,
            .preferences = &prefs.prefs(),
            .orviaName = u"Living Room"_s});
        return *bloc;
    }
    MyDeviceBloc &loaded()
    {
        // Lists and names arrive separately, so the wait needs both an ended load and at least one
        // name request at the streamer. The answer to that request may still be on its way when
        // this returns.
        made().add(MyDeviceLoadEvent{});
        settleUntil([this] { return !bloc->state().isLoading && countTo(u"/device_name"_s) > 0; });
        return *bloc;
    }
    template<typename Event>
    bool ask(Event event)
    {
        // Needs a bloc, so made() or loaded() comes first. The completer is put into the event
        // before the event is moved away; the bloc answers through that copy, and the local one
        // gives the future that is awaited here.
        const Completer<bool> reply;
        event.completer = reply;
        bloc->add(std::move(event));
        return await(reply.future());
    }
};

} // namespace my_device_test_detail

using namespace my_device_test_detail;

// QTest runs a slot once for each row of the function with the same name and the ending _data. A
// failed check returns from the slot, which ends that row alone.
class MyDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which member device is the connected streamer, by its device id and its token.
    void matchesTheConnectedStreamer_data()
    {
        QTest::addColumn<QString>("orviaId");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("matches");

        // The bare AB12CD has to match ORVIAAB12CD, so the ORVIA prefix does not count in the
        // comparison.
        QTest::addRow("device id without the prefix")
            << u"ORVIAAB12CD"_s << u"AB12CD"_s << QString() << true;
        // Two differences at once: the case of the device id, and the 99 that follows the six
        // characters in the member id.
        QTest::addRow("device id with the prefix, lower case")
            << u"ORVIAAB12CD99"_s << u"orviaab12cd"_s << QString() << true;
        QTest::addRow("token begins with the member id")
            << u"ORVIAAB12CD"_s << QString() << u"ORVIAAB12CDtoken"_s << true;
        // XAB12CD is no beginning of the token, so the previous rule does not apply. The six
        // characters after ORVIA in the token are AB12CD, and the member id ends with them.
        QTest::addRow("orviaId ends with the token's six")
            << u"XAB12CD"_s << QString() << u"ORVIAAB12CDtoken"_s << true;
        QTest::addRow("another streamer")
            << u"ORVIAZZ98XY"_s << u"AB12CD"_s << u"ORVIAAB12CDtoken"_s << false;
        // Both texts are equal and it is still no match: after ORVIA the token has just the two
        // characters AB, fewer than the six the comparison needs.
        QTest::addRow("short token, no device id")
            << u"ORVIAAB"_s << QString() << u"ORVIAAB"_s << false;
        QTest::addRow("short orviaId, other device")
            << u"ORVIA1"_s << u"AB12CD"_s << QString() << false;
        // With neither a device id nor a token the answer is no, so a connection that knows
        // nothing of itself claims no card.
        QTest::addRow("nothing to compare") << u"ORVIAAB12CD"_s << QString() << QString() << false;
    }

    void matchesTheConnectedStreamer()
    {
        QFETCH(QString, orviaId);
        QFETCH(QString, deviceId);
        QFETCH(QString, token);
        QFETCH(bool, matches);
        // An empty column leaves its field as a new connection has it, so these rows test an
        // absent id or token and not one set to empty text.
        DeviceConnection connection{.ip = u"10.0.0.2"_s};
        if (!deviceId.isEmpty())
            connection.deviceId = deviceId;
        if (!token.isEmpty())
            connection.orviaToken = token;
        // The product is the same in all rows and the connection has no type set, so the ids and
        // the token alone decide the result.
        QCOMPARE(isCurrentMemberDevice({.productName = u"TK720"_s, .orviaId = orviaId}, connection),
            matches);
    }

    void registeredCardsShowTheirModelAndId_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("orviaId");
        QTest::addColumn<QString>("shortId");
        // The name shown and the picture are chosen separately. TK330T takes both from TK310,
        // while TK311A below keeps its own name and borrows the picture of TK310. The short id is
        // the six characters after ORVIA: ORVIAZZ98XY01 gives ZZ98XY.
        QTest::addRow("TK330T") << u"TK330T"_s << u"TK310"_s << u"TK310"_s << u"ORVIAZZ98XY01"_s
                                << u"ZZ98XY"_s;
        // After the prefix QQ11 has four characters, too few for a short id, so the whole id is
        // shown.
        QTest::addRow("TK311A") << u"TK311A"_s << u"TK311A"_s << u"TK310"_s << u"ORVIAQQ11"_s
                                << u"ORVIAQQ11"_s;
        QTest::addRow("TK450A") << u"TK450A"_s << u"TK450"_s << u"TK450"_s << u"ORVIA123456"_s
                                << u"123456"_s;
    }

    void registeredCardsShowTheirModelAndId()
    {
        QFETCH(QString, product);
        QFETCH(QString, shown);
        QFETCH(QString, image);
        QFETCH(QString, orviaId);
        QFETCH(QString, shortId);
        QCOMPARE(memberDisplayProductName(product), shown);
        QCOMPARE(memberProductImageType(product), image);
        // The same id is passed twice, so the row with the four characters expects the whole id
        // whichever argument it is taken from.
        QCOMPARE(memberShortIdOf(orviaId, orviaId), shortId);
    }

    // The lists arrive, then the names; a member the cloud no longer knows ends with empty
    // lists instead of a turning spinner.
    void loadsTheListsAndNames_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("devices");
        QTest::addRow("signed in") << true << 2;
        QTest::addRow("expired session") << false << 0;
    }

    void loadsTheListsAndNames()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, devices);
        MyDeviceRig rig;
        QVERIFY(rig.started);
        seed(rig.cloud, true);
        // The use cases read the token when they call the cloud, so it has to change before the
        // load starts.
        if (!signedIn)
            rig.token = u"not-a-member"_s;
        // The bloc starts with Living Room, so seeing Den proves that the name was read from the
        // streamer.
        rig.streamer.state().deviceName = u"Den"_s;
        MyDeviceBloc &bloc = rig.loaded();
        // loaded() waits for the name request and not for its answer, so the names themselves are
        // awaited here. They come from the streamer and not from the cloud, and so arrive in the
        // row with the expired session too.
        QVERIFY(rig.settleUntil([&] {
            return !bloc.state().spotifyName.isEmpty() && rig.countTo(u"/device_name"_s) > 0
                && bloc.state().orviaName == u"Den"_s;
        }));
        QVERIFY(!bloc.state().isLoading);
        QCOMPARE(bloc.state().memberDevices.size(), devices);
        QCOMPARE(bloc.state().rcDevices.size(), signedIn ? 2 : 0);
        QCOMPARE(bloc.state().orviaName, u"Den"_s);
        QCOMPARE(bloc.state().spotifyName, u"Living Room Connect"_s);
    }

    // An empty Spotify Connect name is asked for 11 times, 2 s apart, and then no more.
    void asksForTheSpotifyNameElevenTimes()
    {
        MyDeviceRig rig;
        QVERIFY(rig.started);
        // Cleared before the load, otherwise the first read would find a name and there would be
        // nothing to repeat.
        rig.control.state().spotifyName.clear();
        rig.loaded();
        // Each read answers over a real socket while its time-out runs on the fake clock: time
        // moves in 2 s steps, a step may come before the answer, so some steps see no read.
        int steps = 0;
        for (; steps < 40 && rig.countTo(u"/spotify.name.get"_s) < 11; ++steps) {
            QTest::qWait(30);
            rig.settle();
            // At most one read may belong to a step: one before the clock has moved, two after the
            // first 2 s, and so on. Reads that did not wait for their interval would break this.
            QVERIFY(rig.countTo(u"/spotify.name.get"_s) <= steps + 1);
            rig.clock.advance(2s);
        }
        QVERIFY(rig.settleUntil([&] { return rig.countTo(u"/spotify.name.get"_s) == 11; }));
        // Eleven reads have ten pauses between them, so the clock must have moved at least 10
        // times 2 s.
        QVERIFY(steps >= 10);
        // Room for five more intervals. The real wait after it gives a twelfth request time to
        // reach the fake streamer, where it would be counted.
        rig.clock.advance(10s);
        QTest::qWait(100);
        rig.settle();
        QCOMPARE(rig.countTo(u"/spotify.name.get"_s), 11);
        QVERIFY(rig.bloc->state().spotifyName.isEmpty());
    }

    // The saved streamer takes the new name only when a saved connection with an address
    // exists; without a streamer nothing is renamed.
    void renameKeepsTheSavedConnection_data()
    {
        QTest::addColumn<bool>("savedWithAddress");
        QTest::addRow("saved streamer") << true;
        QTest::addRow("nothing saved") << false;
    }

    void renameKeepsTheSavedConnection()
    {
        QFETCH(bool, savedWithAddress);
        MyDeviceRig rig;
        QVERIFY(rig.started);
        // Works on the same preferences as the bloc, so load() below sees what the bloc has
        // written.
        const DeviceConnectionStore store(rig.prefs.prefs());
        if (savedWithAddress)
            QCoro::waitFor(store.save(rig.connection));
        rig.loaded();
        QVERIFY(rig.ask(MyDeviceChangeDeviceNameEvent{.name = u"Kitchen"_s}));
        QCOMPARE(rig.streamer.state().deviceName, u"Kitchen"_s);
        QCOMPARE(rig.bloc->state().orviaName, u"Kitchen"_s);
        // With nothing saved before, the rename must not leave an entry behind: the name stays
        // absent and the store still reports no connection.
        QCOMPARE(store.load().name, savedWithAddress ? std::optional(u"Kitchen"_s) : std::nullopt);
        QCOMPARE(store.load().isConnected(), savedWithAddress);

        QVERIFY(rig.ask(MyDeviceChangeSpotifyNameEvent{.name = u"Kitchen Connect"_s}));
        QCOMPARE(rig.control.state().spotifyName, u"Kitchen Connect"_s);

        // The use cases fetch the connection through a getter at the time of the call, so clearing
        // the rig's field is enough to take the streamer away. The refused rename leaves Kitchen
        // in the state.
        rig.connection = {};
        QVERIFY(!rig.ask(MyDeviceChangeDeviceNameEvent{.name = u"Hall"_s}));
        QCOMPARE(rig.bloc->state().orviaName, u"Kitchen"_s);
    }

    // An unregistration refreshes the lists from the cloud; signed out it answers false.
    void unregisterRefreshesTheLists()
    {
        MyDeviceRig rig;
        QVERIFY(rig.started);
        seed(rig.cloud, true);
        rig.loaded();
        // Starts from two streamers and two remotes. Each successful removal leaves one, and the
        // remote that remains is checked by its id, so that removing the wrong one would show.
        QVERIFY(rig.ask(MyDeviceUnregisterDeviceEvent{.orviaId = u"ORVIAZZ98XY01"_s}));
        QCOMPARE(rig.bloc->state().memberDevices.size(), 1);
        QVERIFY(rig.ask(MyDeviceUnregisterRcEvent{.id = 41}));
        QCOMPARE(rig.bloc->state().rcDevices.size(), 1);
        QCOMPARE(rig.bloc->state().rcDevices.first().id, 42);

        // Signing out affects the request and not what was already loaded: the remote 42 stays in
        // the list.
        rig.token.reset();
        QVERIFY(!rig.ask(MyDeviceUnregisterRcEvent{.id = 42}));
        QCOMPARE(rig.bloc->state().rcDevices.size(), 1);
    }

    // The pane: the connected streamer first (registered or not), the other streamer's card
    // and the two remote apps; the rename goes through both dialogs to the streamer.
    void paneShowsTheStreamers_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addRow("registered") << true;
        QTest::addRow("not registered") << false;
    }

    void paneShowsTheStreamers()
    {
        QFETCH(bool, registered);
        PaneRig rig;
        QVERIFY(rig.started);
        seed(rig.cloud, registered);
        QQuickItem *page = rig.open(u"MyDeviceScreen"_s);
        QVERIFY(page);
        auto *view = page->property("view").value<MyDeviceView *>();
        QVERIFY(view);
        // Set up before the load is awaited, so that the changes the load makes to the model are
        // checked for consistency as well.
        QAbstractItemModelTester cardsTester(view->cards());
        QVERIFY(rig.settleUntil([&] { return !view->spotifyName().isEmpty(); }));
        QmlScreenFixture::settle();
        QCOMPARE(view->registered(), registered);
        QCOMPARE(rig.shown(u"notRegisteredNotice"_s) != nullptr, !registered);
        QCOMPARE(rig.shown(u"removeConnectedDevice"_s) != nullptr, registered);
        // The connected streamer is missing among these cards in both rows. What remains is the
        // TK330T, under its display name TK310.
        QCOMPARE(rig.texts(u"registeredDeviceName"_s), QStringList{u"TK310"_s});
        QCOMPARE(rig.texts(u"registeredDeviceId"_s), QStringList{u"Device ID : ZZ98XY"_s});
        QCOMPARE(rig.texts(u"rcDeviceName"_s), (QStringList{u"Mina's phone"_s, u"Office PC"_s}));
        // Row 1 is the Office PC, registered at 2025-10-01T08:30:00; the role gives the day
        // without the time.
        QCOMPARE(view->remotes()
                     ->data(view->remotes()->index(1), RegisteredRcModel::RegisteredDayRole)
                     .toString(),
            u"2025-10-01"_s);
        // The Office PC came with an empty last-used time, and the line must still say something.
        // value(1) gives an empty text when the row is missing, so that fails here too.
        QVERIFY(!rig.texts(u"rcUsedText"_s).value(1).isEmpty());
        rig.grab(registered ? u"my_device_registered"_s : u"my_device_unregistered"_s);

        // A blank name only toasts; a confirmed one reaches the streamer and shows.
        rig.click(rig.shown(u"changeDeviceNameButton"_s));
        QVERIFY(rig.answerDialog(true));
        QCOMPARE(rig.toasts.state().message, qtTrId("device_name_input_blank"));
        QCOMPARE(rig.countTo(u"/orvia.name.set"_s), 0);
        rig.click(rig.shown(u"changeDeviceNameButton"_s));
        QQuickItem *field = rig.shown(u"nameInputField"_s);
        QVERIFY(field);
        // The blanks around the name are there on purpose: the streamer must receive Kitchen
        // without them.
        field->setProperty("text", u"  Kitchen "_s);
        // The first answer confirms the typed name, the second the question that follows.
        // answerDialog settles in between, which lets the second dialog become the top one.
        QVERIFY(rig.answerDialog(true));
        QVERIFY(rig.answerDialog(true));
        QVERIFY(rig.settleUntil([&] { return view->orviaName() == u"Kitchen"_s; }));
        QCOMPARE(rig.streamer.state().deviceName, u"Kitchen"_s);
        QmlScreenFixture::settle();
        QCOMPARE(rig.texts(u"connectedDeviceName"_s), QStringList{u"Kitchen"_s});
    }

    // The pane in the settings of a window of the sizes a user has: the connected streamer's
    // card within the pane, the notice over its picture whole, every text clear of the others.
    void paneFitsAtUserSizes_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QSize>("window");
        for (const UserWindowSize &size : UserWindowSizes) {
            QTest::addRow("registered %s", size.name) << true << size.window;
            QTest::addRow("not registered %s", size.name) << false << size.window;
        }
    }
    void paneFitsAtUserSizes()
    {
        QFETCH(bool, registered);
        QFETCH(QSize, window);
        PaneRig rig;
        QVERIFY(rig.started);
        seed(rig.cloud, registered);
        // The page lies in the rectangle the settings give a pane in a window of this size, not in
        // the whole window.
        QQuickItem *page = rig.open(u"MyDeviceScreen"_s, window, {}, settingsPaneRect(window));
        QVERIFY(page);
        auto *view = page->property("view").value<MyDeviceView *>();
        QVERIFY(view);
        QVERIFY(rig.settleUntil([&] { return !view->spotifyName().isEmpty(); }));
        QmlScreenFixture::settle();
        // Taken before the checks, since a failed check returns and would leave no picture to look
        // at.
        rig.grab(u"my_device_%1_%2x%3"_s.arg(registered ? u"registered"_s : u"unregistered"_s)
                     .arg(window.width())
                     .arg(window.height()));
        const QQuickItem *card = rig.shown(u"connectedDeviceCard"_s);
        QVERIFY(card);
        // The pane's rectangle is in window coordinates, so the card's own rectangle is mapped to
        // the scene before the two are compared.
        const QRectF cardRect = card->mapRectToScene(card->boundingRect());
        QVERIFY2(QRectF(settingsPaneRect(window)).contains(cardRect),
            qPrintable(u"card at %1..%2"_s.arg(cardRect.left()).arg(cardRect.right())));
        const QStringList faults
            = textLayoutFaultsInEnglish(rig.fixture.engine, rig.fixture.window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

} // namespace orvia::test

using orvia::test::MyDeviceTest;
// The macro stands outside the namespace, hence the using declaration above it. Q_OBJECT is used
// in a .cpp here, so the generated .moc has to be included after the class.
ORVIA_TEST(MyDeviceTest)
#include "my_device_test.moc"
