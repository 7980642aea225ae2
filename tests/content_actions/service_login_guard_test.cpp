#include "core/completer.h"
#include "core/detach.h"
#include "core/json.h"
#include "fake_clock.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "test_registry.h"
#include "ui_kit/theme.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <chrono>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The toast's text with its service, so a test sees which label a toast names; every other key
// stays itself.
class ToastTexts : public QTranslator
{
public:
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        if (QByteArrayView(sourceText) == "service_account_status_error")
            return u"%1 is signed out"_s;
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// One service's sign-in as a holder would show it. A read from the streamer waits until the
// test answers it (or never, when it does not).
struct FakeLogin
{
    bool signedIn = false;
    bool linked = false;
    QStringList readBases;
    std::optional<Completer<>> pendingRead;

    // The read ends; the holder then shows `nowSignedIn`.
    void answerRead(bool nowSignedIn)
    {
        signedIn = nowSignedIn;
        if (pendingRead)
            pendingRead->safeComplete();
    }

    ServiceLoginGuard::ServiceLogin hooks()
    {
        return {
            .isSignedIn = [this] { return signedIn; },
            .hasLinkedAccount = [this] { return linked; },
            .loadFromDevice =
                [this](QString base) {
                    readBases.append(base);
                    pendingRead = Completer<>();
                    return pendingRead->future();
                },
        };
    }
};

struct GuardRig
{
    FakeClock clock;
    ToastBloc toasts{clock};
    DeviceAccountSyncStatus sync{clock};
    FakeLogin tidal, qobuz, bugs, appleMusic, kugou, orviaTube;
    bool connected = true;
    std::unique_ptr<ServiceLoginGuard> guard;

    explicit GuardRig(bool withSync = true)
    {
        guard = std::make_unique<ServiceLoginGuard>(ServiceLoginGuard::Inputs{
            .tidal = tidal.hooks(),
            .qobuz = qobuz.hooks(),
            .bugs = bugs.hooks(),
            .appleMusic = appleMusic.hooks(),
            .kugou = kugou.hooks(),
            .orviaTube = orviaTube.hooks(),
            .accountSync = withSync ? &sync : nullptr,
            .toasts = &toasts,
            .connection =
                [this] {
                    return connected ? DeviceConnection{.ip = u"127.0.0.1"_s} : DeviceConnection{};
                },
            .clock = &clock,
        });
    }

    // Reads still waiting end, so nothing is left suspended.
    ~GuardRig()
    {
        for (FakeLogin *login : {&tidal, &qobuz, &bugs, &appleMusic, &kugou, &orviaTube}) {
            if (login->pendingRead)
                login->pendingRead->safeComplete();
        }
        clock.settle();
    }

    // The start-up sync has run to its end.
    void finishSync() { sync.complete(sync.start()); }

    [[nodiscard]] int readCount() const
    {
        return int(tidal.readBases.size() + qobuz.readBases.size() + bugs.readBases.size()
            + appleMusic.readBases.size() + kugou.readBases.size() + orviaTube.readBases.size());
    }

    FakeLogin &loginOf(const QString &holder)
    {
        if (holder == "tidal"_L1)
            return tidal;
        if (holder == "qobuz"_L1)
            return qobuz;
        if (holder == "bugs"_L1)
            return bugs;
        if (holder == "appleMusic"_L1)
            return appleMusic;
        if (holder == "kugou"_L1)
            return kugou;
        return orviaTube;
    }
};

// The answer of a guard call once it has come.
using GuardAnswer = std::shared_ptr<std::optional<bool>>;

QCoro::Task<> keepAnswer(QCoro::Task<bool> task, GuardAnswer answer)
{
    const bool value = co_await std::move(task);
    *answer = value;
}

GuardAnswer start(QCoro::Task<bool> task)
{
    auto answer = std::make_shared<std::optional<bool>>();
    detach(keepAnswer(std::move(task), answer), u"test.guardAnswer"_s);
    return answer;
}

ContentItem itemOf(const char *raw)
{
    ContentItem item;
    item.kind = ContentItemKind::track;
    item.raw = parseJson(QByteArray(raw).replace('\'', '"')).value_or(Json::object());
    return item;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ServiceLoginGuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCoreApplication::installTranslator(&m_texts); }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&m_texts); }

    void gatedSource_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("source"); // empty: none

        QTest::addRow("the item's own source first")
            << "{'source':'tidal'}"_ba << u"qobuz"_s << u"TIDAL"_s;
        QTest::addRow("no source of its own: the provider's")
            << "{'source':'music'}"_ba << u"qobuz"_s << u"QOBUZ"_s;
        QTest::addRow("the provider's id trimmed and upper-cased")
            << "{}"_ba << u" bugs_mv "_s << u"BUGS_MV"_s;
        QTest::addRow("an unguarded provider") << "{}"_ba << u"MUSIC"_s << QString();
        QTest::addRow("no provider") << "{'type':'ALBUM'}"_ba << QString() << QString();
    }
    void gatedSource()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, provider);
        QFETCH(QString, source);
        QCOMPARE(resolveGatedServiceSource(itemOf(raw.constData()), provider).value_or(QString()),
            source);
    }

    // Items of the library, the files and the maker's cloud pass without a look at any sign-in
    // or at the sync, even while the sync runs.
    void unguardedSourcesPassAtOnce_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addRow("library") << u"MUSIC"_s;
        QTest::addRow("cloud") << u"ORVIA"_s;
        QTest::addRow("empty") << QString();
    }
    void unguardedSourcesPassAtOnce()
    {
        QFETCH(QString, source);
        GuardRig rig;
        rig.sync.start();
        const GuardAnswer answer = start(rig.guard->ensureServiceLoggedIn(nullptr, source));
        QCOMPARE(*answer, std::optional<bool>(true));
        QVERIFY(rig.guard->isServiceAuthenticated(source));
        QVERIFY(rig.guard->isServiceLoggedIn(source));
        QCOMPARE(rig.readCount(), 0);
    }

    // Each tag asks its own holder, and a signed-in holder lets it pass without a read.
    void signedInPassesAtOnce_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("holder");
        QTest::addRow("tidal") << u"tidal"_s << u"tidal"_s;
        QTest::addRow("tidal video") << u"TIDAL_VIDEO"_s << u"tidal"_s;
        QTest::addRow("qobuz") << u"QOBUZ"_s << u"qobuz"_s;
        QTest::addRow("bugs music video") << u"bugs_mv"_s << u"bugs"_s;
        QTest::addRow("apple music") << u"APPLE_MUSIC"_s << u"appleMusic"_s;
        QTest::addRow("kugou") << u"KUGOU"_s << u"kugou"_s;
        QTest::addRow("video service") << u"YOUTUBE"_s << u"orviaTube"_s;
    }
    void signedInPassesAtOnce()
    {
        QFETCH(QString, source);
        QFETCH(QString, holder);
        GuardRig rig;
        rig.finishSync();
        QVERIFY(!rig.guard->isServiceAuthenticated(source));
        rig.loginOf(holder).signedIn = true;
        QVERIFY(rig.guard->isServiceAuthenticated(source));
        const GuardAnswer answer = start(rig.guard->ensureServiceLoggedIn(nullptr, source));
        rig.clock.settle();
        QCOMPARE(*answer, std::optional<bool>(true));
        QCOMPARE(rig.readCount(), 0);
        QVERIFY(rig.toasts.message().isEmpty());
    }

    // Signed out: the service's holder reads the streamer again, and the read's answer decides;
    // still signed out, the toast names the service.
    void signedOutReadsTheStreamerAgain_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("readSignsIn");
        QTest::addColumn<QString>("toast"); // empty: none

        QTest::addRow("tidal signed in by the read")
            << u"TIDAL"_s << u"tidal"_s << true << QString();
        QTest::addRow("tidal still signed out")
            << u"TIDAL"_s << u"tidal"_s << false << u"TIDAL is signed out"_s;
        QTest::addRow("a bugs music video still signed out")
            << u"BUGS_MV"_s << u"bugs"_s << false << u"BUGS is signed out"_s;
        QTest::addRow("apple music signed in by the read")
            << u"APPLE_MUSIC"_s << u"appleMusic"_s << true << QString();
        QTest::addRow("apple music still signed out")
            << u"APPLE_MUSIC"_s << u"appleMusic"_s << false << u"APPLE_MUSIC is signed out"_s;
        QTest::addRow("the video service still signed out")
            << u"ZIRUZIRUZ"_s << u"orviaTube"_s << false << u"service_orvia_tube is signed out"_s;
    }
    void signedOutReadsTheStreamerAgain()
    {
        QFETCH(QString, source);
        QFETCH(QString, holder);
        QFETCH(bool, readSignsIn);
        QFETCH(QString, toast);
        GuardRig rig;
        rig.finishSync();
        FakeLogin &login = rig.loginOf(holder);
        const GuardAnswer answer = start(rig.guard->ensureServiceLoggedIn(nullptr, source));
        rig.clock.settle();
        QCOMPARE(login.readBases, QStringList{u"https://127.0.0.1:9283"_s});
        QCOMPARE(rig.readCount(), 1);
        QVERIFY(!answer->has_value());
        login.answerRead(readSignsIn);
        rig.clock.settle();
        QCOMPARE(*answer, std::optional<bool>(readSignsIn));
        QCOMPARE(rig.toasts.message(), toast);
        if (!toast.isEmpty()) {
            QCOMPARE(rig.toasts.state().backgroundColor, std::optional<QColor>(Theme::brand()));
            QCOMPARE(rig.toasts.state().textColor, std::optional<QColor>(Theme::white()));
            QCOMPARE(rig.toasts.state().durationMs, 3000);
        }
    }

    // A read that never answers is waited for 8 s, Apple Music's 4 s; then the toast.
    void aReadIsWaitedForABoundedTime_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("limitMs");
        QTest::addRow("tidal") << u"TIDAL"_s << 8000;
        QTest::addRow("kugou") << u"KUGOU"_s << 8000;
        QTest::addRow("apple music") << u"APPLE_MUSIC"_s << 4000;
    }
    void aReadIsWaitedForABoundedTime()
    {
        QFETCH(QString, source);
        QFETCH(int, limitMs);
        GuardRig rig;
        rig.finishSync();
        const GuardAnswer answer = start(rig.guard->ensureServiceLoggedIn(nullptr, source));
        rig.clock.advance(limitMs - 1);
        QVERIFY(!answer->has_value());
        rig.clock.advance(1);
        QCOMPARE(*answer, std::optional<bool>(false));
        QCOMPARE(
            rig.toasts.message(), serviceLabelKeyForSource(source).value() + " is signed out"_L1);
    }

    // The read the guard stopped waiting for goes on, and its answer counts for the next call.
    void aLateReadCountsForTheNextCall()
    {
        GuardRig rig;
        rig.finishSync();
        const GuardAnswer first = start(rig.guard->ensureServiceLoggedIn(nullptr, u"QOBUZ"_s));
        rig.clock.advance(8s);
        QCOMPARE(*first, std::optional<bool>(false));
        rig.qobuz.answerRead(true);
        const GuardAnswer second = start(rig.guard->ensureServiceLoggedIn(nullptr, u"QOBUZ"_s));
        rig.clock.settle();
        QCOMPARE(*second, std::optional<bool>(true));
        QCOMPARE(rig.qobuz.readBases.size(), 1);
    }

    // The start-up sync is waited for first: when it ends at 3 s with the service signed in
    // the guard passes then, without a read of its own.
    void waitsForTheStartUpSync_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("holder");
        QTest::addRow("tidal") << u"TIDAL"_s << u"tidal"_s;
        QTest::addRow("apple music") << u"APPLE_MUSIC"_s << u"appleMusic"_s;
    }
    void waitsForTheStartUpSync()
    {
        QFETCH(QString, source);
        QFETCH(QString, holder);
        GuardRig rig;
        const int run = rig.sync.start();
        const GuardAnswer answer = start(rig.guard->ensureServiceLoggedIn(nullptr, source));
        rig.clock.advance(2999ms);
        QVERIFY(!answer->has_value());
        rig.loginOf(holder).signedIn = true;
        rig.sync.complete(run);
        rig.clock.settle();
        QCOMPARE(*answer, std::optional<bool>(true));
        QCOMPARE(rig.readCount(), 0);
    }

    // A sync still reading the services' logins after 15 s: false, with neither a read nor a
    // toast, so the user can try again once it is done.
    void aSyncThatDoesNotEndAnswersFalseQuietly_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addRow("tidal") << u"TIDAL"_s;
        QTest::addRow("apple music") << u"APPLE_MUSIC"_s;
    }
    void aSyncThatDoesNotEndAnswersFalseQuietly()
    {
        QFETCH(QString, source);
        GuardRig rig;
        const int run = rig.sync.start();
        rig.sync.markOrviaReady(run);
        rig.sync.beginStreaming(run);
        const GuardAnswer answer = start(rig.guard->ensureServiceLoggedIn(nullptr, source));
        rig.clock.advance(14999ms);
        QVERIFY(!answer->has_value());
        rig.clock.advance(1ms);
        QCOMPARE(*answer, std::optional<bool>(false));
        QCOMPARE(rig.readCount(), 0);
        QVERIFY(rig.toasts.message().isEmpty());
    }

    // Without an account sync there is nothing to wait for.
    void withoutASyncNothingIsWaitedFor()
    {
        GuardRig rig(false);
        const GuardAnswer answer = start(rig.guard->ensureServiceLoggedIn(nullptr, u"KUGOU"_s));
        rig.clock.settle();
        QCOMPARE(rig.kugou.readBases.size(), 1);
        rig.kugou.answerRead(true);
        rig.clock.settle();
        QCOMPARE(*answer, std::optional<bool>(true));
    }

    // Without a streamer nothing is read; the state is checked once more and the toast shown.
    void withoutAStreamerNothingIsRead()
    {
        GuardRig rig;
        rig.finishSync();
        rig.connected = false;
        const GuardAnswer answer = start(rig.guard->ensureServiceLoggedIn(nullptr, u"TIDAL"_s));
        rig.clock.settle();
        QCOMPARE(*answer, std::optional<bool>(false));
        QCOMPARE(rig.readCount(), 0);
        QCOMPARE(rig.toasts.message(), u"TIDAL is signed out"_s);
    }

    // The screen that asked went away during the read: false, and no toast.
    void aScreenGoneDuringTheWaitAnswersFalse()
    {
        GuardRig rig;
        rig.finishSync();
        auto screen = std::make_unique<QObject>();
        const GuardAnswer answer
            = start(rig.guard->ensureServiceLoggedIn(screen.get(), u"TIDAL"_s));
        rig.clock.settle();
        screen.reset();
        rig.tidal.answerRead(true);
        rig.clock.settle();
        QCOMPARE(*answer, std::optional<bool>(false));
        QVERIFY(rig.toasts.message().isEmpty());
    }

    // An item whose record names no service, shown in a Qobuz list: guarded for Qobuz through
    // its provider, passing at once on its own.
    void anItemIsGuardedByItsListsService()
    {
        GuardRig rig;
        rig.finishSync();
        const ContentItem item = itemOf("{'source':'music','type':'ALBUM'}");
        const GuardAnswer own = start(rig.guard->guardServiceItemAction(nullptr, item));
        QCOMPARE(*own, std::optional<bool>(true));
        QCOMPARE(rig.readCount(), 0);

        const GuardAnswer listed
            = start(rig.guard->guardServiceItemOrProvider(nullptr, item, u"qobuz"_s));
        rig.clock.settle();
        QCOMPARE(rig.qobuz.readBases.size(), 1);
        rig.qobuz.answerRead(true);
        rig.clock.settle();
        QCOMPARE(*listed, std::optional<bool>(true));

        const GuardAnswer video
            = start(rig.guard->guardServiceItemAction(nullptr, itemOf("{'source':'tidal_video'}")));
        rig.clock.settle();
        QCOMPARE(rig.tidal.readBases.size(), 1);
        rig.tidal.answerRead(false);
        rig.clock.settle();
        QCOMPARE(*video, std::optional<bool>(false));
    }

    // A linked account kept locally counts for what the item sheet offers, not as signed in;
    // the video service's account counts only signed in.
    void aLinkedAccountCountsAsLoggedIn_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("loggedIn");
        QTest::addRow("qobuz") << u"QOBUZ"_s << u"qobuz"_s << true;
        QTest::addRow("bugs video") << u"BUGS_VIDEO"_s << u"bugs"_s << true;
        QTest::addRow("video service") << u"YOUTUBE"_s << u"orviaTube"_s << false;
    }
    void aLinkedAccountCountsAsLoggedIn()
    {
        QFETCH(QString, source);
        QFETCH(QString, holder);
        QFETCH(bool, loggedIn);
        GuardRig rig;
        QVERIFY(!rig.guard->isServiceLoggedIn(source));
        rig.loginOf(holder).linked = true;
        QCOMPARE(rig.guard->isServiceLoggedIn(source), loggedIn);
        QVERIFY(!rig.guard->isServiceAuthenticated(source));
    }

private:
    ToastTexts m_texts;
};

ORVIA_TEST(ServiceLoginGuardTest)

} // namespace orvia::test
#include "service_login_guard_test.moc"
