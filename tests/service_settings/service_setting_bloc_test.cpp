/*
 * Drives the bloc behind one service's settings pane against a scripted streamer, a temporary
 * preference store and a fake clock. A test scripts `streamer`, then either sends the start event,
 * which reads the streamer's settings into the state, or begins one of the bloc's requests and
 * looks at its answer, the state, the stored mode and the counted calls. Mode and quality writes
 * are taken back on refusal; a sync is followed by reading its state once a second. The last tests
 * check the service profiles and the account lines without a bloc.
 */
#include "captured_log.h"
#include "co_test.h"
#include "fake_clock.h"
#include "fake_service_setting_calls.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include "core/app_error.h"
#include "core/service_sync_store.h"
#include "models/apple_music_user.h"
#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "models/tidal_user.h"
#include "orvia_one/features/service_settings/bloc/service_setting_account.h"
#include "orvia_one/features/service_settings/bloc/service_setting_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

TidalSyncState running(int done = 1, int total = 10)
{
    return {
        .syncType = u"PLAYLIST"_s, .syncingName = u"TIDAL"_s, .curPos = done, .totalPos = total};
}

TidalSyncState idle()
{
    return ServiceSettingState::idleSync();
}

// The fake offers a subscription for Tidal alone and a sound quality for Qobuz alone. It gets a
// plain pointer to the script, which the rig owns, so a test can change answers while the bloc
// runs.
std::unique_ptr<ServiceSettingCalls> callsOf(SettingScript *s, SettingService service)
{
    return std::make_unique<FakeServiceSettingCalls>(s,
        ServiceSettingCalls::Extras{.subscription = service == SettingService::Tidal,
            .soundQuality = service == SettingService::Qobuz});
}

struct SettingRig
{
    explicit SettingRig(SettingService service = SettingService::Tidal, bool remembered = false)
    {
        // Written before the bloc is built, as the bloc takes its first sync mode from the store
        // during construction; a later write would not be in its starting state.
        if (remembered)
            QCoro::waitFor(
                store.setSyncMode(ServiceSettingProfile::of(service).preferenceWord, true));
        bloc = std::make_unique<ServiceSettingBloc>(
            ServiceSettingProfile::of(service), callsOf(&streamer, service), store, clock);
    }

    void start()
    {
        bloc->add(ServiceSettingStarted{});
        clock.settle();
    }

    // Starts `task` and lets it run as far as it goes without the clock moving.
    std::shared_ptr<std::optional<ResultValue<>>> begin(QCoro::Task<ResultValue<>> task)
    {
        // The optional is empty until the request ends, so has_value() tells a running request
        // from one that ended, even one that ended with an empty result.
        auto answer = std::make_shared<std::optional<ResultValue<>>>();
        keeping.push_back(keepAnswer(std::move(task), answer));
        clock.settle();
        return answer;
    }

    [[nodiscard]] bool remembered() const { return store.syncMode(bloc->profile().preferenceWord); }

    FakeClock clock;
    TempPreferences preferences;
    // The order matters: the store is built from the preferences, and the bloc goes before the
    // script, the store and the clock it uses. `keeping` comes last, so the request tasks go
    // before the bloc.
    ServiceSyncStore store{preferences.prefs()};
    SettingScript streamer;
    std::unique_ptr<ServiceSettingBloc> bloc;
    std::vector<QCoro::Task<>> keeping;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ServiceSettingBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsFromTheRememberedMode()
    {
        SettingRig rig(SettingService::Bugs, true);
        // No start event was sent, so this is the state as constructed: the saved mode, still
        // loading, with nothing syncing.
        QVERIFY(rig.bloc->state().syncMode);
        QCOMPARE(rig.bloc->state().status, ServiceSettingState::Status::Loading);
        QCOMPARE(rig.bloc->state().sync, idle());
    }

    void startedTakesTheStreamersModeQualityAndSync()
    {
        SettingRig rig(SettingService::Qobuz);
        rig.streamer.mode = true;
        rig.streamer.quality = 2;
        rig.streamer.states = {running(3, 9)};
        rig.start();
        const ServiceSettingState &state = rig.bloc->state();
        QCOMPARE(state.status, ServiceSettingState::Status::Loaded);
        QVERIFY(state.syncMode);
        QVERIFY(rig.remembered());
        QCOMPARE(state.soundQuality, 2);
        QCOMPARE(rig.bloc->soundQualityLabel(), u"CD - 16-bit / 44.1 kHz"_s);
        QCOMPARE(state.sync, running(3, 9));
        QVERIFY(rig.bloc->isStreamerSyncing());
    }

    // No streamer: the remembered mode and the idle sync stay, and nothing is written. Each
    // unread setting is one warning, never an error.
    void startedWithoutAStreamerKeepsWhatItKnew()
    {
        SettingRig rig(SettingService::Qobuz, true);
        // An empty optional makes that read fail. The saved mode is true, so a failed read taken
        // for `false` would show in both the state and the store. The quality stays at 0, which
        // has a label of its own.
        rig.streamer.mode.reset();
        rig.streamer.quality.reset();
        rig.streamer.states = {std::nullopt};
        const CapturedLog log;
        rig.start();
        QCOMPARE(log.count(u"[orvia.E]"_s), 0);
        for (const QString &setting : {u"syncMode"_s, u"soundQuality"_s, u"syncState"_s})
            QCOMPARE(log.count(u"[orvia.W] serviceSetting: "_s + setting + u" not read"_s), 1);
        QCOMPARE(rig.bloc->state().status, ServiceSettingState::Status::Loaded);
        QVERIFY(rig.bloc->state().syncMode);
        QVERIFY(rig.remembered());
        QCOMPARE(rig.bloc->state().soundQuality, 0);
        QCOMPARE(rig.bloc->soundQualityLabel(), u"24-Bit Hi-Res / up to 192 kHz"_s);
        QCOMPARE(rig.bloc->state().sync, idle());
    }

    void tidalMarksAFailedSubscriptionRead()
    {
        SettingRig rig(SettingService::Tidal);
        // The subscription is the read that turns the status to Error; the settings that could not
        // be read in the test above left it at Loaded.
        rig.streamer.subscription.reset();
        rig.start();
        QCOMPARE(rig.bloc->state().status, ServiceSettingState::Status::Error);
        QVERIFY(!rig.bloc->state().subscription);
    }

    void aModeWriteAnswersTrueAndIsRemembered()
    {
        SettingRig rig(SettingService::Tidal);
        const auto answer = rig.begin(rig.bloc->blocToToggleSyncMode(true));
        QVERIFY(answer->has_value());
        QCOMPARE(answer->value(), ResultValue<>::fromSuccess(true));
        QVERIFY(rig.bloc->state().syncMode);
        QVERIFY(rig.remembered());
        QCOMPARE(rig.streamer.modesSent, QList<bool>{true});
    }

    // The streamer kept its mode: the pane and the preference go back, and the reply carries
    // the error for the toast.
    void aRefusedModeWriteRestoresThePreviousMode_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addRow("turning on") << false;
        QTest::addRow("turning off") << true;
    }
    void aRefusedModeWriteRestoresThePreviousMode()
    {
        QFETCH(bool, before);
        SettingRig rig(SettingService::Bugs, before);
        rig.streamer.modeWriteFails = true;
        QSignalSpy changes(rig.bloc.get(), &BlocBase::stateChanged);
        // The change goes out as !before and fails, so state and store must both end at `before`.
        // Checking both directions rules out a rollback that simply sets false.
        const auto answer = rig.begin(rig.bloc->blocToToggleSyncMode(!before));
        QVERIFY(answer->has_value());
        QVERIFY(answer->value().error);
        QCOMPARE(answer->value().error->message, u"no_connected_device"_s);
        QCOMPARE(rig.bloc->state().syncMode, before);
        QCOMPARE(rig.remembered(), before);
        QCOMPARE(changes.count(), 2); // the new mode at once, then the old one back
        // The mode is back at its old value, so the same change can be refused again; toastKeyOf()
        // takes the request and gives the error's message as the key to show.
        auto key = ServiceSettingBloc::toastKeyOf(rig.bloc->blocToToggleSyncMode(!before));
        QCOMPARE(QCoro::waitFor(std::move(key)), u"no_connected_device"_s);
    }

    // A sync that never ends is followed once a second for 300 reads, then given up.
    void syncNowFollowsTheStreamerForThreeHundredReads()
    {
        SettingRig rig;
        // The script goes on repeating its last state, so this one entry stands for a sync without
        // end.
        rig.streamer.states = {running()};
        const auto answer = rig.begin(rig.bloc->blocToSync(true));
        QCOMPARE(rig.streamer.starts, 1);
        QCOMPARE(rig.streamer.stateReads, 1);
        QVERIFY(rig.bloc->isSyncing());
        QVERIFY(rig.bloc->isBusy());
        rig.clock.advance(999);
        QCOMPARE(rig.streamer.stateReads, 1);
        rig.clock.advance(1);
        QCOMPARE(rig.streamer.stateReads, 2);
        // Read n comes at n - 1 seconds: 1 s + 297 s gives read 299 with the request still open,
        // and one more second gives read 300, which ends it. Giving up still answers success and
        // clears isSyncing().
        rig.clock.advance(297'000);
        QCOMPARE(rig.streamer.stateReads, 299);
        QVERIFY(!answer->has_value());
        rig.clock.advance(1000);
        QCOMPARE(rig.streamer.stateReads, 300);
        QVERIFY(answer->has_value());
        QCOMPARE(answer->value(), ResultValue<>::fromSuccess(true));
        QVERIFY(!rig.bloc->isSyncing());
        rig.clock.advance(10'000);
        QCOMPARE(rig.streamer.stateReads, 300);
    }

    // Right after a start the streamer may still report nothing running: only a later idle
    // report ends the polling. Following a running sync ends at the first idle one.
    void anIdleFirstReadEndsOnlyAFollow_data()
    {
        QTest::addColumn<bool>("startApp");
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("starts");
        // The states are idle, running, idle. Started here, the first idle is passed over, and the
        // request ends at the third read, 2 s in; a follow ends at read 1 and starts nothing.
        QTest::addRow("started here") << true << 3 << 1;
        QTest::addRow("following") << false << 1 << 0;
    }
    void anIdleFirstReadEndsOnlyAFollow()
    {
        QFETCH(bool, startApp);
        SettingRig rig;
        rig.streamer.states = {idle(), running(5, 10), idle()};
        const auto answer = rig.begin(rig.bloc->blocToSync(startApp));
        rig.clock.advance(5000);
        QTEST(rig.streamer.stateReads, "reads");
        QTEST(rig.streamer.starts, "starts");
        QCOMPARE(answer->value(), ResultValue<>::fromSuccess(true));
        QVERIFY(!rig.bloc->isSyncing());
        QCOMPARE(rig.bloc->state().sync, idle());
    }

    void aSecondSyncWhileOneRunsAnswersEmpty()
    {
        SettingRig rig;
        rig.streamer.states = {running(), running(2), idle()};
        const auto first = rig.begin(rig.bloc->blocToSync(true));
        const auto second = rig.begin(rig.bloc->blocToSync(true));
        QVERIFY(second->has_value());
        // Neither data nor an error: the caller can tell a request that was turned away from one
        // that succeeded or failed. The first request isn't disturbed and ends with the idle
        // report at 2 s.
        QCOMPARE(second->value(), ResultValue<>{});
        QCOMPARE(rig.streamer.starts, 1);
        rig.clock.advance(3000);
        QCOMPARE(first->value(), ResultValue<>::fromSuccess(true));
    }

    // A failed start or read ends the request and tells why.
    void aFailedStartOrReadAnswersTheError_data()
    {
        QTest::addColumn<bool>("startFails");
        QTest::addColumn<int>("readsBeforeFailing");
        QTest::addColumn<int>("reads");
        QTest::addRow("start refused") << true << 0 << 0;
        QTest::addRow("first read fails") << false << 0 << 1;
        QTest::addRow("third read fails") << false << 2 << 3;
    }
    void aFailedStartOrReadAnswersTheError()
    {
        QFETCH(bool, startFails);
        QFETCH(int, readsBeforeFailing);
        SettingRig rig;
        rig.streamer.startFails = startFails;
        // Makes that many running reports and then a failing one. With 2, reads 1 and 2 succeed
        // and read 3 fails; with a refused start no read is made, as the start comes first.
        rig.streamer.states = QList<std::optional<TidalSyncState>>(readsBeforeFailing, running());
        rig.streamer.states.append(std::nullopt);
        const auto answer = rig.begin(rig.bloc->blocToSync(true));
        rig.clock.advance(10'000);
        QTEST(rig.streamer.stateReads, "reads");
        QVERIFY(answer->has_value());
        QVERIFY(answer->value().error);
        QCOMPARE(answer->value().error->message, u"network_error"_s);
        QVERIFY(!rig.bloc->isSyncing());
    }

    // The pane went while the sync was followed: no more reads, no last state.
    void closingStopsTheFollowBeforeItsNextRead()
    {
        SettingRig rig;
        rig.streamer.states = {running()};
        rig.begin(rig.bloc->blocToSync(true));
        rig.clock.advance(2000);
        QCOMPARE(rig.streamer.stateReads, 3);
        rig.bloc->close();
        rig.clock.advance(5000);
        QCOMPARE(rig.streamer.stateReads, 3);
        // No state goes out after close(), so the flag keeps the value it had while the sync was
        // followed.
        QVERIFY(rig.bloc->isSyncing());
    }

    void aRefusedQualityPutsThePreviousOneBack_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("answeredTrue");
        QTest::addRow("accepted") << false << 3 << true;
        QTest::addRow("refused") << true << 1 << false;
    }
    void aRefusedQualityPutsThePreviousOneBack()
    {
        QFETCH(bool, fails);
        SettingRig rig(SettingService::Qobuz);
        rig.streamer.quality = 1;
        rig.start();
        rig.streamer.qualityWriteFails = fails;
        // The choice goes from 1 to 3, and a refusal brings 1 back. Unlike a refused mode write
        // the answer carries no error, just no true, and the old quality is not sent to the
        // streamer again: one call with 3 is what it sees.
        const auto answer = rig.begin(rig.bloc->blocToSelectSoundQuality(3));
        QTEST(rig.bloc->soundQuality(), "shown");
        QTEST(answer->value().data.value_or(false), "answeredTrue");
        QVERIFY(!answer->value().error);
        QCOMPARE(rig.streamer.qualitiesSent, QList<int>{3});
    }

    void aQualityOutsideTheTableHasNoLabel()
    {
        SettingRig rig(SettingService::Qobuz);
        // The streamer's number is kept as it came, even without a matching entry in the table;
        // the label is what stays empty.
        rig.streamer.quality = 7;
        rig.start();
        QCOMPARE(rig.bloc->soundQuality(), 7);
        QCOMPARE(rig.bloc->soundQualityLabel(), QString());
    }

    void profilesDifferAsTheServicesDo()
    {
        QCOMPARE(ServiceSettingProfile::of(SettingService::Bugs).logoutMessageKey,
            u"tidal_logout_confirm"_s);
        QVERIFY(!ServiceSettingProfile::of(SettingService::AppleMusic).offersSyncNow);
        QCOMPARE(
            ServiceSettingProfile::of(SettingService::AppleMusic).preferenceWord, u"appleMusic"_s);
        QCOMPARE(ServiceSettingProfile::of(SettingService::Qobuz).syncType, u"QOBUZ"_s);
    }

    void accountLines_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subline");
        // The time after the T is cut from the Tidal date, and a date without a plan type gives no
        // line at all. An account without a name shows the service's own, such as TIDAL or BUGS,
        // while Qobuz shows the e-mail.
        QTest::addRow("tidal with plan") << u"tidal"_s << u"ann"_s << u"HIFI 2027-03-01"_s;
        QTest::addRow("tidal, plan without type") << u"tidal-untyped"_s << u"TIDAL"_s << QString();
        QTest::addRow("qobuz e-mail") << u"qobuz"_s << u"a@b.example"_s << QString();
        QTest::addRow("bugs product") << u"bugs"_s << u"BUGS"_s << u"Premium 2026.12.31"_s;
        QTest::addRow("apple music") << u"apple"_s << u"Apple Music"_s << QString();
    }
    void accountLines()
    {
        QFETCH(QString, service);
        ServiceSettingState state;
        ServiceSettingAccount account;
        if (service == "tidal"_L1) {
            state.subscription
                = TidalSubscription{.type = u"HIFI"_s, .validUntil = u"2027-03-01T00:00:00"_s};
            account = settingAccountOf(TidalUser{.userName = u"ann"_s}, state);
        } else if (service == "tidal-untyped"_L1) {
            state.subscription = TidalSubscription{.validUntil = u"2027-03-01"_s};
            account = settingAccountOf(TidalUser{}, state);
        } else if (service == "qobuz"_L1) {
            QobuzUser user;
            user.email = u"a@b.example"_s;
            account = settingAccountOf(user, state);
        } else if (service == "bugs"_L1) {
            BugsUser user;
            user.productName = u"Premium"_s;
            user.productDisplayEndDt = u"2026.12.31"_s;
            account = settingAccountOf(user, state);
        } else {
            // Also taken by a service word that matches none of the above, so a new row needs its
            // own branch.
            account = settingAccountOf(AppleMusicUser{}, state);
        }
        QTEST(account.name, "name");
        QTEST(account.subline, "subline");
    }
};

ORVIA_TEST(ServiceSettingBlocTest)

} // namespace orvia::test

#include "service_setting_bloc_test.moc"
