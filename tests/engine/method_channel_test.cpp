#include "engine/channel_hub.h"
#include "engine/channel_test_support.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QPoint>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using engine::ChannelHub;
using engine::MethodCall;
using engine::MethodReply;
using engine::MethodResponder;

class MethodChannelTest : public QObject
{
    Q_OBJECT

    // An answer to "getSmb2" on "orvia/smb", and the thread its reply handler ran on.
    struct NotedAnswer
    {
        QThread *thread = nullptr;
        std::optional<MethodReply> reply;
    };
    static void callSmb(engine::Messenger &messenger, NotedAnswer &noted)
    {
        messenger.invokeMethod(
            u"orvia/smb"_s, {u"getSmb2"_s, {}}, [&noted](const MethodReply &reply) {
                noted.thread = QThread::currentThread();
                noted.reply = reply;
            });
    }

private Q_SLOTS:
    void carriesOnlyCodecValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("carried");

        QTest::addRow("null") << QVariant() << true;
        QTest::addRow("nullptr") << QVariant::fromValue(nullptr) << true;
        QTest::addRow("bool, int, int64, double")
            << QVariant(QVariantList{true, 7, qint64(1) << 40, 2.5}) << true;
        QTest::addRow("text and bytes") << QVariant(QVariantList{u"ä"_s, "\x01\x02"_ba}) << true;
        QTest::addRow("nested map")
            << QVariant(QVariantMap{{u"a"_s, QVariantList{QVariantMap{}}}}) << true;
        QTest::addRow("point") << QVariant(QPoint(1, 2)) << false;
        QTest::addRow("point inside a map")
            << QVariant(QVariantMap{{u"a"_s, QVariantList{QPoint(1, 2)}}}) << false;
        QTest::addRow("object") << QVariant::fromValue(static_cast<QObject *>(this)) << false;
        QTest::addRow("string list") << QVariant(QStringList{u"a"_s}) << true;
    }

    void carriesOnlyCodecValues()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, carried);
        QCOMPARE(engine::isMethodCodecValue(value), carried);
    }

    void answersTheCaller_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<MethodReply>("expected");

        const QVariantMap value{{u"id"_s, 42}, {u"tags"_s, QVariantList{u"a"_s, 1.5}}};
        QTest::addRow("success") << u"success"_s << MethodReply::success(value);
        QTest::addRow("success without value") << u"empty"_s << MethodReply::success();
        QTest::addRow("a string list arrives as a list")
            << u"texts"_s << MethodReply::success(QVariantList{u"a"_s, u"b"_s});
        QTest::addRow("error") << u"error"_s
                               << MethodReply::error(u"E_BUSY"_s, u"busy"_s, QVariant(value));
        QTest::addRow("not implemented by the handler")
            << u"other"_s << MethodReply::notImplemented();
        QTest::addRow("a value the codec cannot carry")
            << u"point"_s
            << MethodReply::error(
                   u"invalid_value"_s, u"The answer holds a value the channel cannot carry"_s);
        QTest::addRow("details the codec cannot carry")
            << u"badDetails"_s
            << MethodReply::error(u"invalid_value"_s,
                   u"The error details hold a value the channel cannot carry"_s);
        QTest::addRow("a throwing handler")
            << u"throw"_s << MethodReply::error(u"handler_failed"_s, u"broken"_s);
    }

    void answersTheCaller()
    {
        QFETCH(QString, method);
        QFETCH(MethodReply, expected);

        ChannelHub hub;
        const QVariantMap value{{u"id"_s, 42}, {u"tags"_s, QVariantList{u"a"_s, 1.5}}};
        hub.runnerEnd().setMethodCallHandler(
            u"orvia/test"_s, [value](const MethodCall &call, const MethodResponder &responder) {
                if (call.method == u"success"_s)
                    responder.success(value);
                else if (call.method == u"empty"_s)
                    responder.success();
                else if (call.method == u"texts"_s)
                    responder.success(QStringList{u"a"_s, u"b"_s});
                else if (call.method == u"error"_s)
                    responder.error(u"E_BUSY"_s, u"busy"_s, value);
                else if (call.method == u"point"_s)
                    responder.success(QPoint(1, 2));
                else if (call.method == u"badDetails"_s)
                    responder.error(u"E"_s, {}, QPoint(1, 2));
                else if (call.method == u"throw"_s)
                    throw std::runtime_error("broken");
                else
                    responder.notImplemented();
            });

        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/test"_s, method), expected);
    }

    void unhandledChannelsAnswerNotImplemented()
    {
        ChannelHub hub;
        hub.appEnd().setMethodCallHandler(
            u"orvia/test"_s, [](const MethodCall &, const MethodResponder &r) { r.success(1); });

        // A handler on the same end does not answer that end's own calls.
        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/test"_s, u"x"_s), MethodReply::notImplemented());
        QCOMPARE(
            callAndWait(hub.runnerEnd(), u"orvia/other"_s, u"x"_s), MethodReply::notImplemented());

        hub.appEnd().setMethodCallHandler(u"orvia/test"_s, {});
        QCOMPARE(
            callAndWait(hub.runnerEnd(), u"orvia/test"_s, u"x"_s), MethodReply::notImplemented());
    }

    void rejectsArgumentsTheCodecCannotCarry()
    {
        ChannelHub hub;
        int calls = 0;
        hub.runnerEnd().setMethodCallHandler(
            u"orvia/test"_s, [&calls](const MethodCall &, const MethodResponder &r) {
                ++calls;
                r.success();
            });

        const auto reply = callAndWait(hub.appEnd(), u"orvia/test"_s, u"x"_s, QPoint(3, 4));
        QCOMPARE(reply.errorCode, u"invalid_value"_s);
        QCOMPARE(calls, 0);
    }

    void deliversLaterAndInOrder()
    {
        ChannelHub hub;
        QStringList received;
        hub.appEnd().setMethodCallHandler(
            u"orvia/window"_s, [&received](const MethodCall &call, const MethodResponder &) {
                received.append(call.method + u':' + call.arguments.toString());
            });

        engine::MethodChannel channel(hub.runnerEnd(), u"orvia/window"_s);
        channel.invokeMethod(u"linkDragEntered"_s);
        channel.invokeMethod(u"linkDragExited"_s);
        channel.invokeMethod(u"linkDrop"_s, u"https://example.com"_s);
        QVERIFY(received.isEmpty());

        drainPostedEvents();
        const QStringList expected{
            u"linkDragEntered:"_s, u"linkDragExited:"_s, u"linkDrop:https://example.com"_s};
        QCOMPARE(received, expected);
    }

    void answersFromAnotherThreadArriveOnTheHubThread()
    {
        ChannelHub hub;
        std::thread worker;
        hub.runnerEnd().setMethodCallHandler(
            u"orvia/smb"_s, [&worker](const MethodCall &, const MethodResponder &responder) {
                worker = std::thread([responder] { responder.success(u"listed"_s); });
            });

        NotedAnswer answer;
        callSmb(hub.appEnd(), answer);
        drainPostedEvents();
        QVERIFY(worker.joinable());
        worker.join();
        drainPostedEvents();

        QCOMPARE(answer.reply, MethodReply::success(u"listed"_s));
        QCOMPARE(answer.thread, QThread::currentThread());
    }

    // A listing of thousands of maps is checked off the hub's thread; it still arrives whole
    // on the hub's thread, string lists turned into lists, and one value the codec cannot
    // carry anywhere in it still refuses it.
    void largeAnswersArriveCheckedOnTheHubThread_data()
    {
        QTest::addColumn<QVariant>("last");
        QTest::addColumn<bool>("carried");

        QTest::addRow("maps") << QVariant(QVariantMap{{u"name"_s, u"z.flac"_s}}) << true;
        QTest::addRow("a string list inside")
            << QVariant(QVariantMap{{u"tags"_s, QStringList{u"a"_s}}}) << true;
        QTest::addRow("a point deep inside")
            << QVariant(QVariantMap{{u"at"_s, QVariantList{QPoint(1, 2)}}}) << false;
    }
    void largeAnswersArriveCheckedOnTheHubThread()
    {
        QFETCH(QVariant, last);
        QFETCH(bool, carried);

        QVariantList listing;
        for (int i = 0; i < 5'000; ++i)
            listing.append(QVariantMap{{u"name"_s, u"%1.flac"_s.arg(i)}, {u"type"_s, u"File"_s}});
        listing.append(last);
        ChannelHub hub;
        hub.runnerEnd().setMethodCallHandler(
            u"orvia/smb"_s, [listing](const MethodCall &, const MethodResponder &responder) {
                responder.success(listing);
            });
        NotedAnswer answer;
        callSmb(hub.appEnd(), answer);
        QVERIFY(waitForFake([&] { return answer.reply.has_value(); }));
        QCOMPARE(answer.thread, QThread::currentThread());
        if (!carried) {
            QCOMPARE(answer.reply->errorCode, u"invalid_value"_s);
            return;
        }
        QVERIFY(answer.reply->isSuccess());
        const QVariantList got = answer.reply->value.toList();
        QCOMPARE(got.size(), listing.size());
        QCOMPARE(got.at(4'999).toMap().value(u"name"_s), u"4999.flac"_s);
        const QVariant tags = got.last().toMap().value(u"tags"_s);
        if (tags.isValid())
            QCOMPARE(tags.typeId(), QMetaType::QVariantList);
    }

    // A stop while a large answer is checked drops it; its reply handler is never run and
    // goes on the hub's thread, not on the worker, where its end would wake its caller.
    void aStopWhileALargeAnswerIsCheckedDropsItOnTheHubThread()
    {
        QVariantList listing;
        for (int i = 0; i < 5'000; ++i)
            listing.append(QVariantMap{{u"name"_s, u"%1.flac"_s.arg(i)}});
        ChannelHub hub;
        hub.runnerEnd().setMethodCallHandler(
            u"orvia/smb"_s, [listing](const MethodCall &, const MethodResponder &responder) {
                responder.success(listing);
            });
        // Notes the thread that frees the last copy of the handler.
        struct Probe
        {
            std::atomic<QThread *> *freedOn;
            ~Probe() { *freedOn = QThread::currentThread(); }
        };
        std::atomic<QThread *> freedOn = nullptr;
        bool answered = false;
        // Every worker is kept busy until the hub has stopped, so the check is still to come
        // at the stop however fast the machine runs it.
        QThreadPool &workers = *QThreadPool::globalInstance();
        const int threads = workers.maxThreadCount();
        QSemaphore started;
        QSemaphore release;
        for (int i = 0; i < threads; ++i) {
            workers.start([&started, &release] {
                started.release();
                release.acquire();
            });
        }
        const bool allBusy = started.tryAcquire(threads, scaledMs(5000));
        {
            const auto probe = std::make_shared<Probe>(Probe{&freedOn});
            hub.appEnd().invokeMethod(u"orvia/smb"_s, {u"getSmb2"_s, {}},
                [probe, &answered](const MethodReply &) { answered = true; });
        }
        freedOn = nullptr; // the probe's temporary went
        drainPostedEvents();
        const bool heldForTheCheck = freedOn.load() == nullptr;
        hub.stop();
        release.release(threads);
        workers.waitForDone();
        drainPostedEvents();
        QVERIFY(allBusy);
        QVERIFY(heldForTheCheck);
        QVERIFY(!answered);
        QCOMPARE(freedOn.load(), QThread::currentThread());
    }

    void answersOnceAndNothingAfterStop()
    {
        ChannelHub hub;
        std::optional<MethodResponder> kept;
        hub.runnerEnd().setMethodCallHandler(
            u"orvia/test"_s, [&kept](const MethodCall &call, const MethodResponder &responder) {
                if (call.method == u"twice"_s) {
                    responder.success(1);
                    responder.error(u"E"_s);
                } else {
                    kept = responder;
                }
            });

        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/test"_s, u"twice"_s), MethodReply::success(1));

        int answers = 0;
        hub.appEnd().invokeMethod(
            u"orvia/test"_s, {u"later"_s, {}}, [&answers](const MethodReply &) { ++answers; });
        drainPostedEvents();
        QVERIFY(kept);
        hub.stop();
        kept->success();
        hub.appEnd().invokeMethod(
            u"orvia/test"_s, {u"afterStop"_s, {}}, [&answers](const MethodReply &) { ++answers; });
        drainPostedEvents();
        QCOMPARE(answers, 0);
    }

    void answersAlreadyPostedAreDroppedAtStop()
    {
        ChannelHub hub;
        hub.runnerEnd().setMethodCallHandler(
            u"orvia/test"_s, [](const MethodCall &, const MethodResponder &r) { r.success(); });
        int answers = 0;
        hub.appEnd().invokeMethod(
            u"orvia/test"_s, {u"x"_s, {}}, [&answers](const MethodReply &) { ++answers; });
        hub.stop();
        drainPostedEvents();
        QCOMPARE(answers, 0);
    }
};

} // namespace orvia::test

using orvia::test::MethodChannelTest;
ORVIA_TEST(MethodChannelTest)
#include "method_channel_test.moc"
