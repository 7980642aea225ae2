/*
 * Checks the listing of SMB shares and folders at two levels. SmbBrowseTest calls smbBrowse() and
 * its helpers directly, mostly with rows from a data function, and compares the result as lines of
 * text made by described(). SmbChannelTest sends method calls through a ChannelHub to an
 * SmbChannel and looks at the replies. Where the timing of the workers matters, it gives the
 * channel a browse function that blocks on a semaphore, so the order of events is fixed by the
 * test and not by chance.
 */
#include "engine/channel_hub.h"
#include "engine/channel_test_support.h"
#include "runner/platform/smb_browse.h"
#include "runner/smb_channel.h"
#include "samba_server.h"
#include "test_registry.h"

#include <QMutex>
#include <QSemaphore>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using engine::MethodReply;
using runner::SmbListing;
using runner::SmbRequest;

namespace {
namespace ORVIA_UNIT {

// One readable line per entry, sorted: "Albums/Directory", "a.flac/File/5", "music" (a share).
QStringList described(const SmbListing &listing)
{
    // A failed listing becomes a single line with its message, so one `expected` column can hold
    // either entries or an error such as "load_failed".
    if (!listing.ok)
        return {listing.message};
    QStringList lines;
    for (const QVariant &entry : listing.entries) {
        const QVariantMap map = entry.toMap();
        // An entry with the key "root" is a share and has its name under that key; a share "music"
        // of type "Directory" reads "music/Directory".
        if (map.contains(u"root"_s)) {
            lines.append(map.value(u"root"_s).toString() + u'/' + map.value(u"type"_s).toString());
            continue;
        }
        QString line = map.value(u"name"_s).toString() + u'/' + map.value(u"type"_s).toString();
        // Only files show their size. A folder's size depends on the file system, so no expected
        // line could state it.
        if (map.value(u"type"_s) == u"File"_s)
            line += u'/' + QString::number(map.value(u"size"_s).toLongLong());
        lines.append(line);
    }
    // The order is by character code, capitals before small letters: "Albums/Directory" comes
    // before "a.flac/File/5". Expected lists have to be written in this order, whatever order the
    // server used.
    lines.sort();
    return lines;
}

QByteArray closedLoopbackHost()
{
    // The system picks a port that is free, and the listener closes on return. A connection to the
    // address is then refused at once, which gives a host that fails without a name look-up or a
    // long wait.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return "127.0.0.1:" + QByteArray::number(probe.serverPort());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The rows share one server, because starting smbd for each would be slow and the tests only read
// from it. It lives from initTestCase() to cleanupTestCase(), and host() may be called only in
// between.
class SmbBrowseTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SambaServer> m_server;

    QByteArray host() const { return m_server->host().toUtf8(); }

private Q_SLOTS:
    void initTestCase() { m_server = std::make_unique<SambaServer>(); }
    void cleanupTestCase() { m_server.reset(); }

    void listsAgainstARealServer_data()
    {
        QTest::addColumn<QByteArray>("hostForm"); // "%h" stands for the server's host
        QTest::addColumn<QByteArray>("password"); // "%p" stands for the right password
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QStringList>("expected");

        const QStringList shares{u"empty/Directory"_s, u"music/Directory"_s};
        const QStringList musicTop{u"Albums/Directory"_s, u"a.flac/File/5"_s};
        QTest::addRow("shares") << "%h"_ba
                                << "%p"_ba
                                << "/"_ba
                                << "/"_ba << shares;
        QTest::addRow("shares, empty root") << "%h"_ba
                                            << "%p"_ba
                                            << ""_ba
                                            << ""_ba << shares;
        // As typed, the host is `\\%h\music`. The expected result is still the list of shares: the
        // part after the host is dropped and does not select a share, which only `root` does.
        QTest::addRow("shares, host typed as a share path") << "\\\\%h\\music"_ba
                                                            << "%p"_ba
                                                            << "/"_ba
                                                            << "/"_ba << shares;
        QTest::addRow("top of a share") << "%h"_ba
                                        << "%p"_ba
                                        << "music"_ba
                                        << "/"_ba << musicTop;
        QTest::addRow("top of a share, empty path") << "%h"_ba
                                                    << "%p"_ba
                                                    << "music"_ba
                                                    << ""_ba << musicTop;
        QTest::addRow("a sub-folder")
            << "%h"_ba
            << "%p"_ba
            << "music"_ba
            << "/Albums/Blue Train"_ba << QStringList{u"01.flac/File/1"_s};
        QTest::addRow("a sub-folder with backslashes")
            << "%h"_ba
            << "%p"_ba
            << "music"_ba
            << "\\Albums\\Blue Train"_ba << QStringList{u"01.flac/File/1"_s};
        QTest::addRow("empty share") << "%h"_ba
                                     << "%p"_ba
                                     << "empty"_ba
                                     << "/"_ba << QStringList{};
        QTest::addRow("missing share") << "%h"_ba
                                       << "%p"_ba
                                       << "nothing"_ba
                                       << "/"_ba << QStringList{u"load_failed"_s};
        QTest::addRow("missing folder") << "%h"_ba
                                        << "%p"_ba
                                        << "music"_ba
                                        << "/Nope"_ba << QStringList{u"load_failed"_s};
        // The same wrong password is reported in two ways, depending on what was asked for:
        // "login_fail" for the list of shares, "load_failed" for a folder inside a share.
        QTest::addRow("wrong password, shares") << "%h"_ba
                                                << "wrong"_ba
                                                << "/"_ba
                                                << "/"_ba << QStringList{u"login_fail"_s};
        QTest::addRow("wrong password, folder") << "%h"_ba
                                                << "wrong"_ba
                                                << "music"_ba
                                                << "/"_ba << QStringList{u"load_failed"_s};
        QTest::addRow("unknown host") << closedLoopbackHost() << "%p"_ba
                                      << "/"_ba
                                      << "/"_ba << QStringList{u"login_fail"_s};
        QTest::addRow("host with an underscore") << "my_nas"_ba
                                                 << "%p"_ba
                                                 << "/"_ba
                                                 << "/"_ba << QStringList{u"login_fail"_s};
    }

    void listsAgainstARealServer()
    {
        // This has to come before host() is used, since a server that did not start may have no
        // port. It is a macro because it must return from the test function itself.
        ORVIA_REQUIRE_SAMBA(*m_server);
        QFETCH(QByteArray, hostForm);
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, root);
        QFETCH(QByteArray, path);
        QFETCH(QStringList, expected);

        // "%h" is replaced inside the text, so `\\%h\music` keeps its surroundings and "my_nas"
        // stays as it is. "%p" counts only as the whole password; "wrong" is passed on unchanged.
        const SmbRequest request{.host = hostForm.replace("%h", host()),
            .username = SambaServer::userName().toUtf8(),
            .password = password == "%p" ? SambaServer::password().toUtf8() : password,
            .root = root,
            .path = path};
        QCOMPARE(described(runner::smbBrowse(request)), expected);
    }

    void refusesUnusableRequestsWithoutNetwork_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("username");

        QTest::addRow("no host") << ""_ba
                                 << "orvia"_ba;
        QTest::addRow("only backslashes") << "\\\\\\"_ba
                                          << "orvia"_ba;
        QTest::addRow("blank inside the host") << "my nas"_ba
                                               << "orvia"_ba;
        QTest::addRow("over 255 bytes") << QByteArray(256, 'a') << "orvia"_ba;
        QTest::addRow("no user") << "nas"_ba
                                 << ""_ba;
        QTest::addRow("user of blanks") << "nas"_ba
                                        << " \t "_ba;
    }

    void refusesUnusableRequestsWithoutNetwork()
    {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, username);
        // The password, root and path are usable in each row, so a refusal can come only from the
        // host or the user name.
        const SmbListing listing = runner::smbBrowse(
            {.host = host, .username = username, .password = "x", .root = "/", .path = "/"});
        QCOMPARE(described(listing), QStringList{u"login_fail"_s});
    }

    void cleansTheHost_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("cleaned");

        // Leading separators are skipped and the rest is cut at the next one: `\\nas\music`
        // becomes `nas`.
        QTest::addRow("server path") << "\\\\nas\\music"_ba
                                     << "nas"_ba;
        QTest::addRow("slash") << "nas/music/x"_ba
                               << "nas"_ba;
        QTest::addRow("blanks") << " \tnas \t"_ba
                                << "nas"_ba;
        // The colons inside the brackets belong to the address, so they must not be taken for the
        // start of a port.
        QTest::addRow("bracketed IPv6") << "[fe80::1]"_ba
                                        << "[fe80::1]"_ba;
    }

    void cleansTheHost()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, cleaned);
        QCOMPARE(runner::cleanSmbHost(typed), cleaned);
    }

    void addsEachDiskShareOnce()
    {
        // Of the five names two remain. "C$" is left out for its final "$", which marks an
        // administrative share, and the empty name is left out too. "Music" differs from "music"
        // only in case and SMB names ignore case, so the first spelling stays. "My Music" shows
        // that a blank in a name is accepted.
        QVariantList shares;
        for (const QString &name : {u"music"_s, u"C$"_s, u""_s, u"Music"_s, u"My Music"_s})
            runner::addSmbShare(shares, name);
        QCOMPARE(described({.ok = true, .entries = shares, .message = {}}),
            (QStringList{u"My Music/Directory"_s, u"music/Directory"_s}));
    }
};

class SmbChannelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheRequest_data()
    {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QByteArrayList>("expected"); // host, user, password, root, path

        // The texts become UTF-8 bytes, so "ü" turns into the two bytes c3 bc.
        QTest::addRow("all given")
            << QVariant(QVariantMap{{u"host"_s, u"nas"_s}, {u"username"_s, u"ü"_s},
                   {u"password"_s, u"p"_s}, {u"root"_s, u"music"_s}, {u"path"_s, u"/a"_s}})
            << QByteArrayList{"nas", "\xc3\xbc", "p", "music", "/a"};
        QTest::addRow("defaults") << QVariant(QVariantMap{})
                                  << QByteArrayList{"", "", "", "/", "/"};
        // A value of another type counts as missing and is not converted: 5 does not become the
        // host "5", and `true` leaves the root at its default "/".
        QTest::addRow("not texts")
            << QVariant(QVariantMap{{u"host"_s, 5}, {u"root"_s, true}, {u"path"_s, QVariant()}})
            << QByteArrayList{"", "", "", "/", "/"};
        // Without a map even the root and path stay empty, unlike the "defaults" row. The empty
        // host is what later makes smbBrowse() refuse such a request.
        QTest::addRow("not a map") << QVariant(u"nas"_s) << QByteArrayList{"", "", "", "", ""};
    }

    void readsTheRequest()
    {
        QFETCH(QVariant, arguments);
        QFETCH(QByteArrayList, expected);
        const SmbRequest request = runner::SmbChannel::requestFrom(arguments);
        QCOMPARE((QByteArrayList{
                     request.host, request.username, request.password, request.root, request.path}),
            expected);
    }

    void answersOtherMethodsNotImplemented()
    {
        engine::ChannelHub hub;
        runner::SmbChannel channel(hub.runnerEnd(), &runner::smbBrowse);
        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/smb"_s, u"getSmb"_s, QVariantMap{}),
            MethodReply::notImplemented());
    }

    void failsANonMapArgumentAsALoginFailure()
    {
        engine::ChannelHub hub;
        runner::SmbChannel channel(hub.runnerEnd(), &runner::smbBrowse);
        // The text "nas" is not a map, so the request has an empty host, and smbBrowse() answers
        // "login_fail". The channel has to pass that on as an error with the code "SMB_ERROR" and
        // the details `false`.
        const MethodReply expected = MethodReply::error(u"SMB_ERROR"_s, u"login_fail"_s, false);
        std::optional<MethodReply> answer;
        hub.appEnd().invokeMethod(u"orvia/smb"_s, {u"getSmb2"_s, u"nas"_s},
            [&answer](const MethodReply &reply) { answer = reply; });
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, expected);
        // QVariant can treat values of different number types as equal, for instance 0 and false,
        // so the type is checked on its own.
        QCOMPARE(answer->errorDetails.typeId(), QMetaType::Bool);
    }

    // The window thread only hands the call over: the answers come back on it, in the order
    // the workers finish.
    void browsesOnWorkersAndAnswersOnTheWindowThread()
    {
        QSemaphore slowMayEnd;
        QList<Qt::HANDLE> browsingThreads;
        // Guards browsingThreads, which both workers append to. The lists filled by the reply
        // callbacks need no lock, as those run on the window thread.
        QMutex mutex;
        engine::ChannelHub hub;
        runner::SmbChannel channel(hub.runnerEnd(), [&](const SmbRequest &request) {
            {
                const QMutexLocker lock(&mutex);
                browsingThreads.append(QThread::currentThreadId());
            }
            // "slow" is held here until the first answer has arrived. If the calls ran one after
            // the other, or on the window thread, "fast" would never get its turn and the test
            // could not finish. This makes the order fast, slow certain without any sleep.
            if (request.path == "slow")
                slowMayEnd.acquire();
            return SmbListing{.ok = true,
                .entries = {QVariantMap{{u"name"_s, QString::fromUtf8(request.path)}}},
                .message = {}};
        });
        QStringList order;
        QList<QThread *> answerThreads;
        for (const char *path : {"slow", "fast"}) {
            hub.appEnd().invokeMethod(u"orvia/smb"_s,
                {u"getSmb2"_s, QVariantMap{{u"path"_s, QString::fromLatin1(path)}}},
                [&](const MethodReply &reply) {
                    // The browse function returns the path as the name of its only entry, which
                    // tells here whose answer this is.
                    order.append(reply.value.toList().value(0).toMap().value(u"name"_s).toString());
                    answerThreads.append(QThread::currentThread());
                    if (order.size() == 1)
                        slowMayEnd.release();
                });
        }
        QTRY_COMPARE(order.size(), 2);
        QCOMPARE(order, (QStringList{u"fast"_s, u"slow"_s}));
        QCOMPARE(
            answerThreads, (QList<QThread *>{QThread::currentThread(), QThread::currentThread()}));
        QCOMPARE(browsingThreads.size(), 2);
        QVERIFY(!browsingThreads.contains(QThread::currentThreadId()));
        // "slow" still occupied its thread while "fast" was browsing, so the two ids must differ;
        // a pool could not have used one thread for both.
        QVERIFY(browsingThreads.at(0) != browsingThreads.at(1));
    }

    void aWorkerStillAnswersAfterTheChannelIsGone()
    {
        QSemaphore mayEnd;
        engine::ChannelHub hub;
        std::optional<MethodReply> answer;
        {
            runner::SmbChannel channel(hub.runnerEnd(), [&mayEnd](const SmbRequest &) {
                mayEnd.acquire();
                return SmbListing{.ok = true, .entries = {}, .message = {}};
            });
            hub.appEnd().invokeMethod(u"orvia/smb"_s, {u"getSmb2"_s, QVariantMap{}},
                [&answer](const MethodReply &reply) { answer = reply; });
            // Delivers the call to the channel while it still exists. Without this the scope could
            // end before a worker was given the request, and the test would check nothing about a
            // running worker.
            drainPostedEvents();
        }
        // Released only after the channel is gone. A destructor that waited for its workers would
        // therefore hang above, and the answer has to reach the app end without the channel
        // object.
        mayEnd.release();
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, MethodReply::success(QVariantList{}));
    }

    void listsARealServerThroughTheChannel()
    {
        SambaServer server;
        ORVIA_REQUIRE_SAMBA(server);
        engine::ChannelHub hub;
        runner::SmbChannel channel(hub.runnerEnd(), &runner::smbBrowse);
        std::optional<MethodReply> answer;
        const QVariantMap arguments{{u"host"_s, server.host()},
            {u"username"_s, SambaServer::userName()}, {u"password"_s, SambaServer::password()},
            {u"root"_s, u"music"_s}, {u"path"_s, u"/Albums"_s}};
        hub.appEnd().invokeMethod(u"orvia/smb"_s, {u"getSmb2"_s, arguments},
            [&answer](const MethodReply &reply) { answer = reply; });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 15000);
        // The size of a folder is not predictable, so it is copied from the answer. The comparison
        // still fixes the name, the type, the set of keys and the number of entries; the check
        // after it fixes the type of the size.
        const QVariantList expected{
            QVariantMap{{u"name"_s, u"Blue Train"_s}, {u"type"_s, u"Directory"_s},
                {u"size"_s, answer->value.toList().value(0).toMap().value(u"size"_s)}}};
        QCOMPARE(answer->value.toList(), expected);
        QCOMPARE(
            answer->value.toList().value(0).toMap().value(u"size"_s).typeId(), QMetaType::LongLong);
    }
};

} // namespace orvia::test

using orvia::test::SmbBrowseTest;
using orvia::test::SmbChannelTest;
ORVIA_TEST(SmbBrowseTest)
ORVIA_TEST(SmbChannelTest)
#include "smb_browse_test.moc"
