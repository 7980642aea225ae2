#include "runner/platform/single_instance.h"
#include "test_registry.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using runner::SingleInstance;

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    // Hands `arguments` over from another thread (the hand-off blocks, and this thread's
    // event loop must run for the first instance to answer); true when it was taken.
    static bool handOffWhileServing(
        const QString &directory, const QList<QByteArray> &arguments, SingleInstance &first)
    {
        QSignalSpy taken(&first, &SingleInstance::handedOver);
        bool delivered = false;
        std::thread second(
            [&] { delivered = SingleInstance::handOff(directory, arguments, 10000); });
        const bool signalled = taken.wait(10000);
        second.join();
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
        QCOMPARE(second.acquire(), SingleInstance::Start::First);
    }

    void failsWithoutAUsableRuntimeFolder_data()
    {
        QTest::addColumn<QString>("directory");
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

        QVERIFY(handOffWhileServing(
            directory.path(), {"orviaone://play?id=1"_ba, "two words"_ba, QByteArray()}, first));
        QVERIFY(handOffWhileServing(directory.path(), {}, first));
    }

    void takesOverASocketLeftBehind()
    {
        QTemporaryDir directory;
        {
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
        QVERIFY(!SingleInstance::handOff(directory.path(), {"orviaone://x"_ba}, 2000));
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
        QVERIFY(stranger.waitForConnected(5000));
        stranger.write("GET / HTTP/1.1\r\n\r\n");
        QVERIFY(closed.wait(10000));
        QCOMPARE(taken.count(), 0);
    }

    void readsTheWireForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("malformed");

        const QByteArray whole = SingleInstance::encodeHandOff({"ab"_ba, "c"_ba});
        QTest::addRow("whole message") << whole << true << false;
        QTest::addRow("no arguments") << SingleInstance::encodeHandOff({}) << true << false;
        QTest::addRow("half of it") << whole.left(whole.size() - 1) << false << false;
        QTest::addRow("only the tag") << whole.left(4) << false << false;
        QTest::addRow("wrong tag") << "XXXX"_ba + whole.mid(4) << false << true;
        QTest::addRow("bytes after the message") << whole + "z"_ba << false << true;
        QTest::addRow("too many arguments")
            << whole.left(4) + QByteArray("\x00\x01\x00\x00", 4) << false << true;
        QTest::addRow("an argument too long")
            << whole.left(4) + QByteArray("\x00\x00\x00\x01\x7f\x00\x00\x00", 8) << false << true;
    }

    void readsTheWireForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QFETCH(bool, malformed);

        bool isMalformed = false;
        const auto arguments = SingleInstance::decodeHandOff(bytes, &isMalformed);
        QCOMPARE(arguments.has_value(), complete);
        QCOMPARE(isMalformed, malformed);
    }
};

} // namespace orvia::test

using orvia::test::SingleInstanceTest;
ORVIA_TEST(SingleInstanceTest)
#include "single_instance_test.moc"
