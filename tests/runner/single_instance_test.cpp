/*
 * Runs the first instance and its rivals inside one process, each test in its own temporary
 * runtime folder. The instance serves connections on the test thread's event loop, so blocking
 * hand-offs run on a second thread while this one waits on signals. The wire form is tested apart
 * from the sockets, by feeding encoded and damaged bytes to HandOffReader; the later tests then
 * use half-sent messages to reach the limits on connections, time and size.
 */
#include "runner/platform/single_instance.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using runner::encodeHandOff;
using runner::HandOffLimits;
using runner::HandOffReader;
using runner::SingleInstance;

// Where a test uses a temporary folder, it declares the folder before the instance, so that the
// instance is destroyed first and its lock and socket paths stay valid until then.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

    // Hands `arguments` over from another thread (the hand-off blocks, and this thread's
    // event loop must run for the first instance to answer); true when it was taken.
    static bool handOffWhileServing(
        const QString &directory, const QList<QByteArray> &arguments, SingleInstance &first)
    {
        // Set up before the thread starts, so the signal cannot be missed. Each call has its own
        // spy, so the first entry belongs to this hand-off.
        QSignalSpy taken(&first, &SingleInstance::handedOver);
        bool delivered = false;
        std::thread second(
            [&] { delivered = SingleInstance::handOff(directory, arguments, 10000); });
        const bool signalled = taken.wait(scaledMs(10000));
        // `delivered` is written by the other thread and may be read only after the join, which
        // also keeps the captured references valid for as long as that thread uses them.
        second.join();
        // The order of the conditions matters: without a signal the spy is empty, and first() may
        // not be called on it.
        return signalled && delivered
            && taken.first().first().value<QList<QByteArray>>() == arguments;
    }

private Q_SLOTS:
    void aSecondStartFindsTheFirst()
    {
        QTemporaryDir directory;
        SingleInstance first(directory.path());
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QVERIFY(QFile::exists(first.lockFilePath()));

        SingleInstance second(directory.path());
        QCOMPARE(second.acquire(), SingleInstance::Start::AlreadyRunning);

        first.release();
        QVERIFY(!QFile::exists(first.lockFilePath()));
        QVERIFY(!QFile::exists(first.socketPath()));
        // The same object that was told AlreadyRunning may try again and becomes the first, so a
        // refused acquire leaves it usable.
        QCOMPARE(second.acquire(), SingleInstance::Start::First);
    }

    void failsWithoutAUsableRuntimeFolder_data()
    {
        QTest::addColumn<QString>("directory");
        // An empty path and a missing folder both have to end in Failed, which is distinct from
        // AlreadyRunning.
        QTest::addRow("none") << QString();
        QTest::addRow("missing") << u"/nonexistent/orvia-runtime"_s;
    }

    void failsWithoutAUsableRuntimeFolder()
    {
        QFETCH(QString, directory);
        SingleInstance instance(directory);
        QCOMPARE(instance.acquire(), SingleInstance::Start::Failed);
    }

    void handsTheArgumentsToTheFirst()
    {
        QTemporaryDir directory;
        SingleInstance first(directory.path());
        QCOMPARE(first.acquire(), SingleInstance::Start::First);

        // The space must not split an argument, and the empty one at the end must not be dropped.
        QVERIFY(handOffWhileServing(
            directory.path(), {"orviaone://play?id=1"_ba, "two words"_ba, QByteArray()}, first));
        // A start without arguments is still a hand-off: the signal comes, with an empty list.
        QVERIFY(handOffWhileServing(directory.path(), {}, first));
    }

    void takesOverASocketLeftBehind()
    {
        QTemporaryDir directory;
        {
            // A plain file at the socket's path, with no lock held, is enough to block a new
            // socket there. The hand-off below proves that the instance really listens at that
            // path, not just that acquire succeeded.
            QFile leftover(SingleInstance::socketPathIn(directory.path()));
            QVERIFY(leftover.open(QIODevice::WriteOnly));
        }
        SingleInstance first(directory.path());
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QVERIFY(handOffWhileServing(directory.path(), {"orviaone://x"_ba}, first));
    }

    void handOffWithoutAFirstFails()
    {
        QTemporaryDir directory;
        QVERIFY(!SingleInstance::handOff(directory.path(), {"orviaone://x"_ba}, 300));
    }

    void dropsWhatIsNoHandOff()
    {
        QTemporaryDir directory;
        SingleInstance first(directory.path());
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QSignalSpy taken(&first, &SingleInstance::handedOver);

        QLocalSocket stranger;
        QSignalSpy closed(&stranger, &QLocalSocket::disconnected);
        stranger.connectToServer(first.socketPath());
        QVERIFY(stranger.waitForConnected(scaledMs(5000)));
        // The first four bytes, "GET ", are not the tag, so the connection is closed without a
        // signal.
        stranger.write("GET / HTTP/1.1\r\n\r\n");
        QVERIFY(closed.wait(scaledMs(10000)));
        QCOMPARE(taken.count(), 0);
    }

    void readsTheWireForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("cap"); // the message cap; 0: the standard one
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("malformed");

        // 19 bytes: tag 4, count 4, then 4 + 2 for "ab" and 4 + 1 for "c".
        const QByteArray whole = encodeHandOff({"ab"_ba, "c"_ba});
        QTest::addRow("whole message") << whole << 0 << true << false;
        QTest::addRow("no arguments") << encodeHandOff({}) << 0 << true << false;
        QTest::addRow("empty arguments")
            << encodeHandOff({QByteArray(), QByteArray()}) << 0 << true << false;
        QTest::addRow("half of it") << whole.left(whole.size() - 1) << 0 << false << false;
        QTest::addRow("only the tag") << whole.left(4) << 0 << false << false;
        QTest::addRow("wrong tag") << "XXXX"_ba + whole.mid(4) << 0 << false << true;
        // Four bytes are enough to refuse; the reader must not wait for the rest.
        QTest::addRow("wrong tag, alone") << "XXXX"_ba << 0 << false << true;
        QTest::addRow("bytes after the message") << whole + "z"_ba << 0 << false << true;
        // Read with the most significant byte first, the count is 65536, and it is refused before
        // a single argument follows.
        QTest::addRow("too many arguments")
            << whole.left(4) + QByteArray("\x00\x01\x00\x00", 4) << 0 << false << true;
        QTest::addRow("an argument too long")
            << whole.left(4) + QByteArray("\x00\x00\x00\x01\x7f\x00\x00\x00", 8) << 0 << false
            << true;
        // encodeHandOff({"ab"}) is 14 bytes: tag, count, length, "ab".
        QTest::addRow("a message at the cap") << encodeHandOff({"ab"_ba}) << 14 << true << false;
        QTest::addRow("a message past the cap") << encodeHandOff({"abc"_ba}) << 14 << false << true;
        // The 12 bytes hold tag, count and the length 3. Since 12 + 3 = 15 is more than 14, the
        // length alone condemns the message.
        QTest::addRow("a length past the cap, its bytes still to come")
            << encodeHandOff({"abc"_ba}).left(12) << 14 << false << true;
        QTest::addRow("past the standard cap")
            << encodeHandOff({QByteArray(HandOffLimits().maximumMessageBytes, 'a')}).left(12) << 0
            << false << true;
    }

    // However the bytes are split into reads, the reader ends the same way.
    void readsTheWireForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, cap);
        QFETCH(bool, complete);
        QFETCH(bool, malformed);
        const auto expected = complete ? HandOffReader::Progress::Complete
            : malformed                ? HandOffReader::Progress::Malformed
                                       : HandOffReader::Progress::NeedMore;
        const qsizetype maximum = cap > 0 ? cap : HandOffLimits().maximumMessageBytes;

        // Both ends are included, so one of the two reads may be empty; 19 bytes give 20 splits. A
        // state reached in the first read is tested too: with "z" after a whole message, a split
        // at 19 first completes the message and must still end as malformed.
        for (qsizetype split = 0; split <= bytes.size(); ++split) {
            HandOffReader reader(maximum);
            reader.append(QByteArrayView(bytes).first(split));
            QCOMPARE(reader.append(QByteArrayView(bytes).sliced(split)), expected);
            // Encoding the arguments again has to give the same bytes, which checks their number,
            // order and content at once.
            if (complete)
                QCOMPARE(encodeHandOff(reader.arguments()), bytes);
        }
        HandOffReader byteByByte(maximum);
        for (const char byte : bytes)
            byteByByte.append(QByteArrayView(&byte, 1));
        QCOMPARE(byteByByte.progress(), expected);
    }

    // A writer of the same user cannot hold more than a few connections, nor hold one for
    // long, nor make one keep more than a message's worth of bytes.
    void closesConnectionsPastTheCap()
    {
        QTemporaryDir directory;
        SingleInstance first(directory.path());
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QSignalSpy taken(&first, &SingleInstance::handedOver);
        const int cap = HandOffLimits().maximumPendingConnections;
        const QByteArray message = encodeHandOff({"orviaone://x"_ba});

        std::vector<std::unique_ptr<QLocalSocket>> held;
        // Six bytes are the tag and half of the count: not malformed, only unfinished, so each
        // connection keeps its place.
        for (int i = 0; i < cap; ++i)
            held.push_back(unfinishedHandOff(first, message.left(6)));
        const auto extra = unfinishedHandOff(first, message.left(6));
        // The spy comes in time although the socket is already connected, because the instance can
        // turn it away only once this thread's event loop runs.
        QSignalSpy closed(extra.get(), &QLocalSocket::disconnected);
        QVERIFY(closed.wait(scaledMs(5000)));

        // The ones within the cap were kept: each is taken once it is whole.
        for (const auto &socket : held) {
            socket->write(message.mid(6));
            QVERIFY(socket->waitForBytesWritten(scaledMs(5000)));
            // The instance answers a whole message with the byte 1. The macro keeps the event loop
            // running meanwhile, without which no answer could come.
            QTRY_VERIFY_WITH_TIMEOUT(socket->bytesAvailable() > 0, scaledMs(5000));
            QCOMPARE(socket->read(1), "\x01"_ba);
        }
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), cap, scaledMs(5000));
        // Their places are free again.
        QVERIFY(handOffWhileServing(directory.path(), {"orviaone://y"_ba}, first));
    }

    // A start that finds every place taken keeps trying, and gets through once one frees.
    void aTurnedAwayHandOffGetsThroughOnceAPlaceFrees()
    {
        QTemporaryDir directory;
        SingleInstance first(directory.path(), {.maximumPendingConnections = 1});
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        QSignalSpy taken(&first, &SingleInstance::handedOver);
        // Takes the only place there is, before the second thread starts.
        const auto held = unfinishedHandOff(first, encodeHandOff({"orviaone://x"_ba}).left(6));

        bool delivered = false;
        std::thread second([&] {
            delivered = SingleInstance::handOff(directory.path(), {"orviaone://y"_ba}, 10000);
        });
        // Runs the event loop, so the hand-off has time to be turned away while the place is held.
        QTest::qWait(500);
        QCOMPARE(taken.count(), 0);
        held->abort();
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, scaledMs(10000));
        second.join();
        QVERIFY(delivered);
        // The held connection never finished its message, so the one signal must carry the other's
        // argument.
        QCOMPARE(taken.first().first().value<QList<QByteArray>>(), QList{"orviaone://y"_ba});
    }

    void closesAHandOffNotWholeInTime()
    {
        QTemporaryDir directory;
        SingleInstance first(directory.path(), {.pendingTime = std::chrono::milliseconds(300)});
        QCOMPARE(first.acquire(), SingleInstance::Start::First);

        // Ten bytes end in the middle of the first length. Nothing in them is wrong, so the time
        // limit is what has to close the connection.
        const auto slow = unfinishedHandOff(first, encodeHandOff({"orviaone://x"_ba}).left(10));
        QSignalSpy closed(slow.get(), &QLocalSocket::disconnected);
        QVERIFY(closed.wait(scaledMs(5000)));
        // One that is whole in time is still taken.
        QVERIFY(handOffWhileServing(directory.path(), {"orviaone://x"_ba}, first));
    }

    void closesAMessagePastTheCap()
    {
        QTemporaryDir directory;
        SingleInstance first(directory.path());
        QCOMPARE(first.acquire(), SingleInstance::Start::First);

        // An argument of 2 MiB is announced: refused on its length, before its bytes come.
        const QByteArray announced = encodeHandOff({QByteArray(2 * 1024 * 1024, 'a')}).left(12);
        // The 12 bytes announce 2097152 more, which are never sent.
        const auto big = unfinishedHandOff(first, announced);
        QSignalSpy closed(big.get(), &QLocalSocket::disconnected);
        QVERIFY(closed.wait(scaledMs(5000)));
    }

private:
    // A connection to `first` that has sent `bytes` of a hand-off and waits.
    static std::unique_ptr<QLocalSocket> unfinishedHandOff(
        const SingleInstance &first, const QByteArray &bytes)
    {
        // The caller owns the socket and must hold on to it, since destroying it would end the
        // connection.
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(first.socketPath());
        // QVERIFY cannot be used here, as it returns without a value; a failed connection shows in
        // the caller's own checks.
        if (!socket->waitForConnected(scaledMs(5000)))
            qWarning("cannot connect to the first instance");
        socket->write(bytes);
        // Pushes the bytes out at once instead of leaving them to the event loop.
        socket->flush();
        return socket;
    }
};

} // namespace orvia::test

using orvia::test::SingleInstanceTest;
ORVIA_TEST(SingleInstanceTest)
#include "single_instance_test.moc"
