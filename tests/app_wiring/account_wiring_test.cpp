#include "account_state/account_state_rig.h"
#include "app_wiring/member_cloud_rig.h"
#include "core/completer.h"
#include "core/device_connection_store.h"
#include "core/env.h"
#include "core/shell_layout_store.h"
#include "data/stores/orvia_user_store.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "startup/startup_rig.h"
#include "test_registry.h"
#include "usecases/member_device_use_cases.h"
#include "usecases/member_use_cases.h"
#include "usecases/orvia_rating_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace member_cloud_rig;

// The member's account as the composition root wires it into the running app.
class AccountWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRootRestoresTheStoredMemberAtOnce()
    {
        WiredRig w;
        QVERIFY(w.started);
        w.streamer.state().asleep = true;
        QVERIFY(w.run(Holder::Mina));
        QVERIFY(w.auth().isAuthenticated());
        QCOMPARE(w.auth().email(), w.mina->email);
        const QStringList order = w.root().registrations();
        QCOMPARE(order.indexOf(u"AuthUseCases"_s), order.indexOf(u"BusyController"_s) + 1);
        QCOMPARE(order.indexOf(u"AuthBloc"_s), order.indexOf(u"AuthUseCases"_s) + 1);
    }

    // The account sync reads the streamer's member into the sign-in state.
    void theAccountSyncReadsTheStreamersMember_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("onStreamer");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QList<OrviaUserAuthChange>>("changes");

        QTest::addRow("another member on the streamer")
            << int(Holder::Joon) << int(Holder::Mina) << u"mina@example.invalid"_s
            << QList<OrviaUserAuthChange>{OrviaUserAuthChange::accountSwitched};
        QTest::addRow("nobody on the streamer")
            << int(Holder::Mina) << int(Holder::Nobody) << QString()
            << QList<OrviaUserAuthChange>{OrviaUserAuthChange::logout};
        QTest::addRow("the same member")
            << int(Holder::Mina) << int(Holder::Mina) << u"mina@example.invalid"_s
            << QList<OrviaUserAuthChange>{};
    }

    void theAccountSyncReadsTheStreamersMember()
    {
        QFETCH(int, stored);
        QFETCH(int, onStreamer);
        QFETCH(QString, email);
        QFETCH(QList<OrviaUserAuthChange>, changes);

        WiredRig w;
        QVERIFY(w.started);
        w.streamerHolds(Holder(onStreamer));
        QVERIFY(w.run(Holder(stored)));
        QVERIFY(w.requestAccountSync());
        QVERIFY(w.streamer.lastRequestTo(u"/get_orvia_user_info"_s));
        QCOMPARE(w.auth().email(), email);
        QCOMPARE(w.storedEmail(), email);
        QCOMPARE(w.changes, changes);
    }

    // A member who turns signed in re-reads the streamer's menu once; a new picture of the same
    // member does not.
    void signingInReReadsTheStreamersMenu()
    {
        WiredRig w;
        QVERIFY(w.started);
        w.streamerHolds(Holder::Mina);
        QVERIFY(w.run(Holder::Mina));
        QVERIFY(w.requestAccountSync());

        w.events().publish(ServiceSessionExpiredEvent{.service = u"ORVIA"_s});
        QVERIFY(w.until([&] { return !w.auth().isAuthenticated(); }));
        // The logout told the streamer to forget Mina; it holds her again.
        w.streamerHolds(Holder::Mina);
        const int before = w.menuReads();
        QVERIFY(w.requestAccountSync());
        QVERIFY(w.until([&] { return w.auth().isAuthenticated(); }));
        QVERIFY(w.until([&] { return w.menuReads() == before + 1; }));

        w.mina->profileImage = u"https://images.invalid/new.jpg"_s;
        w.auth().add(AuthRestoreEvent{});
        QVERIFY(w.until([&] { return !w.auth().profileImage().isEmpty(); }));
        QCOMPARE(w.menuReads(), before + 1);
    }

    // The streamer's home menu becomes the side navigation: read once the streamer is
    // connected, and taken as it comes with the streamer's word that the menu changed.
    void theStreamersMenuMakesTheTabs()
    {
        WiredRig w;
        QVERIFY(w.started);
        const auto menuOf = [](const QList<std::pair<const char *, int>> &entries) {
            QList<Json> menu;
            for (const auto &[code, status] : entries)
                menu.append(Json{{"menu", code}, {"status", status}, {"order", menu.size()}});
            return menu;
        };
        w.streamer.state().homeMenu = menuOf({{"MUSIC", 1}, {"TIDAL", 1}, {"QOBUZ", 1}});
        QVERIFY(w.run(Holder::Nobody));
        OrviaPreferences &prefs = w.rig.prefs.prefs();
        QVERIFY(w.until([&] { return w.menuReads() >= 1; }));
        QVERIFY(w.until([&] {
            return ShellLayoutStore(prefs).bottomTabServices()
                == QStringList{u"music"_s, u"tidal"_s, u"qobuz"_s};
        }));
        ServicesBloc &services = w.root().servicesBloc();
        QCOMPARE(services.enabledDeviceMenus(), (QStringList{u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s}));
        QCOMPARE(services.visibleServiceNames(), (QStringList{u"tidal"_s, u"qobuz"_s}));

        // The menu in the message wins over the one the streamer would answer now.
        Json body{{"messageType", "home_menu_change"}};
        body["data"] = menuOf({{"MUSIC", 1}, {"TIDAL", 0}, {"QOBUZ", 1}});
        w.root().deviceNoti().onMessage(DeviceNotiMessage{.path = u"/device_state_noti"_s,
            .remoteIp = w.streamer.address().toString(),
            .messageType = u"home_menu_change"_s,
            .payload = body});
        QVERIFY(w.until([&] {
            return ShellLayoutStore(prefs).bottomTabServices()
                == QStringList{u"music"_s, u"qobuz"_s};
        }));
        QCOMPARE(services.visibleServiceNames(), QStringList{u"qobuz"_s});
    }

    // Switching to another streamer forgets the previous streamer's member without a
    // broadcast, until the new streamer is read.
    void aSwitchToAnotherStreamerDropsTheMember()
    {
        // The streamer switched to outlives the app's run, so no request to it is cut off
        // halfway by the end of the test.
        FakeStreamer other;
        WiredRig w;
        QVERIFY(w.started);
        w.streamer.state().asleep = true;
        QVERIFY(w.run(Holder::Mina));
        QVERIFY(other.start());
        other.state().deviceId = u"NEW2"_s;

        auto switching = w.root().deviceSelectDone().run(DeviceSwitchRequest{
            .ip = other.address().toString(), .deviceId = u"NEW2"_s, .useHttps = false});
        QVERIFY(w.until([&] { return !w.auth().isAuthenticated(); }));
        QVERIFY(!w.stored());
        QVERIFY(w.changes.isEmpty());
        QVERIFY(std::holds_alternative<AuthUnauthenticatedState>(w.auth().state()));
        // The switch runs to its end before the app's run does.
        QVERIFY(w.until([&] { return switching.isReady(); }));
    }

    // The member's own use cases take the token of the sign-in state: with the member signed
    // in they reach the cloud with it; once signed out they send nothing.
    void theMemberUseCasesFollowTheSignIn()
    {
        WiredRig w;
        QVERIFY(w.started);
        w.streamerHolds(Holder::Mina);
        w.streamer.state().asleep = true;
        QVERIFY(w.run(Holder::Mina));
        QVERIFY(w.auth().isAuthenticated());

        const std::optional<Member> member
            = QCoro::waitFor(w.root().memberUseCases().fetchProfile(w.mina->id));
        QVERIFY(member);
        QCOMPARE(member->name, w.mina->name);
        const TestHttpRequest sent = w.cloud.lastRequest().value_or(TestHttpRequest{});
        QCOMPARE(sent.header("Authorization"), "Bearer " + w.mina->token.toUtf8());

        w.events().publish(ServiceSessionExpiredEvent{.service = u"ORVIA"_s});
        QVERIFY(w.until([&] { return !w.auth().isAuthenticated(); }));
        const qsizetype before = w.cloud.requests().size();
        QVERIFY(!QCoro::waitFor(w.root().memberUseCases().deleteAccount()));
        QVERIFY(!QCoro::waitFor(w.root().memberDeviceUseCases().fetchMemberDevices()));
        QCOMPARE(w.cloud.requests().size(), before);
    }

    // The star ratings read the signed-in member (token and id) and the connected streamer.
    void theRatingsFollowTheMemberAndTheStreamer()
    {
        WiredRig w;
        QVERIFY(w.started);
        w.streamerHolds(Holder::Mina);
        w.streamer.state().asleep = true;
        Json own = Json::object();
        own["id"] = 7;
        own["isOrvia"] = true;
        own["ownerId"] = w.mina->id;
        own["type"] = "MUSIC";
        own["tracks"] = Json::array();
        w.cloud.playlists().push_back(own);
        QVERIFY(w.run(Holder::Mina));
        OrviaRatingUseCases &ratings = w.root().ratingUseCases();
        QVERIFY(ratings.available());

        const ContentItem track{.kind = ContentItemKind::track, .id = u"9"_s};
        QCOMPARE(QCoro::waitFor(ratings.getStar(track, u"MUSIC"_s)), 0);
        const TestHttpRequest read = w.cloud.lastRequest().value_or(TestHttpRequest{});
        QCOMPARE(read.target, "/v1/member/rating/TRACK");
        QCOMPARE(read.header("Authorization"), "Bearer " + w.mina->token.toUtf8());
        const QString deviceId = w.root().connection().deviceId.value_or(QString());
        QVERIFY(!deviceId.isEmpty());
        QCOMPARE(toJsonText(read.json().value_or(Json())["contents"][0]["macAddress"]),
            toJsonText(Json(deviceId)));

        // The member's own playlist is written on itself, which needs the member's id.
        ContentItem playlist{.kind = ContentItemKind::playlist, .id = u"7"_s};
        playlist.raw["isOrvia"] = true;
        playlist.raw["ownerId"] = w.mina->id;
        QCoro::waitFor(ratings.setStar(playlist, u"MUSIC"_s, 2));
        QCOMPARE(toJsonText(w.cloud.playlists().front()["star"]), u"2"_s);

        w.events().publish(ServiceSessionExpiredEvent{.service = u"ORVIA"_s});
        QVERIFY(w.until([&] { return !w.auth().isAuthenticated(); }));
        QVERIFY(!ratings.available());
    }

    void anExpiredAccountSessionSignsOut_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("signsOut");
        QTest::addRow("the account's") << u"ORVIA"_s << true;
        QTest::addRow("a streaming service's") << u"QOBUZ"_s << false;
    }

    void anExpiredAccountSessionSignsOut()
    {
        QFETCH(QString, service);
        QFETCH(bool, signsOut);

        WiredRig w;
        QVERIFY(w.started);
        w.streamerHolds(Holder::Mina);
        w.streamer.state().asleep = true;
        QVERIFY(w.run(Holder::Mina));
        w.events().publish(ServiceSessionExpiredEvent{.service = service});
        if (signsOut) {
            QVERIFY(w.until([&] { return !w.auth().isAuthenticated(); }));
            QCOMPARE(w.changes, QList<OrviaUserAuthChange>{OrviaUserAuthChange::logout});
            QVERIFY(!w.stored());
            QVERIFY(w.until(
                [&] { return w.streamer.lastRequestTo(u"/set_orvia_user_info"_s).has_value(); }));
        } else {
            w.rig.clock.settle();
            QVERIFY(w.auth().isAuthenticated());
            QVERIFY(w.changes.isEmpty());
        }
    }
};

ORVIA_TEST(AccountWiringTest)

} // namespace orvia::test

#include "account_wiring_test.moc"
