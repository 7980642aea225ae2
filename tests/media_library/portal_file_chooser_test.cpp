/*
 * Drives the desktop portal's file dialog end to end on a private D-Bus daemon, then the tag
 * editor's use of a chosen file. PortalBus starts the daemon, opens two connections to it and
 * exports FakeFileChooserPortal on one of them; the PortalFileChooser under test talks through the
 * other. A call to OpenFile returns a request path at once, and the answer follows as a Response
 * signal on that path. The editor tests need no bus, because they supply a chooser that returns a
 * fixed path.
 */
#include "captured_log.h"
#include "fake_clock.h"
#include "orvia_one/app_state/util/portal_file_chooser.h"
#include "orvia_one/features/media_library/bloc/music_meta_info_view.h"
#include "real_time_wait.h"
#include "required_tool.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"

#include <QBuffer>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The desktop portal's file chooser as a test stands it up on a bus of its own: it records
// each OpenFile call and answers on the request object with the code and addresses set.
class FakeFileChooserPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    explicit FakeFileChooserPortal(QDBusConnection bus) : m_bus(std::move(bus)) { }

    // code and uris are read when the queued answer is sent, so a test has to set both before it
    // starts the chooser.
    uint code = 0;
    QStringList uris;
    QString title;
    QVariantMap options;
    QString filterSignature;
    int calls = 0;

public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString &parentWindow, const QString &dialogTitle,
        const QVariantMap &given, const QDBusMessage &message)
    {
        Q_UNUSED(parentWindow);
        ++calls;
        title = dialogTitle;
        options = given;
        // The nested filter list arrives as a QDBusArgument that is not unpacked yet, so its D-Bus
        // signature can be recorded without declaring matching C++ types.
        filterSignature = given.value(u"filters"_s).value<QDBusArgument>().currentSignature();
        // The request path is built from the caller's bus name and token, which lets a caller work
        // it out in advance. A sender ":1.5" with token "abc" gives a path ending in "/1_5/abc":
        // the colon is cut off and the dot becomes an underscore.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString handle = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/'
            + given.value(u"handle_token"_s).toString();
        // Queued, so the signal leaves only after this slot has returned and control is back in
        // the event loop. Sent directly, it would go out before the method's own reply.
        QMetaObject::invokeMethod(
            this,
            [this, handle] {
                QDBusMessage response = QDBusMessage::createSignal(
                    handle, u"org.freedesktop.portal.Request"_s, u"Response"_s);
                response << code << QVariantMap{{u"uris"_s, uris}};
                m_bus.send(response);
            },
            Qt::QueuedConnection);
        return QDBusObjectPath(handle);
    }

private:
    QDBusConnection m_bus;
};

namespace {
namespace ORVIA_UNIT {

using namespace streamer_test_support;

// A private message bus with the fake portal on it, and a second connection for the chooser.
struct PortalBus
{
    // Every early return leaves started false, which tests must check before they touch portal or
    // the connections, as these may still be null.
    PortalBus()
    {
        const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
        if (daemon.isEmpty())
            return;
        // With nofork the daemon stays this object's child process, so terminating the process
        // later really ends the bus. Its address is printed to standard output, where waitForLine
        // picks it up.
        process.start(daemon, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        if (!process.waitForStarted(scaledMs(5000)) || !waitForLine())
            return;
        portalBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, u"fake-portal"_s));
        chooserBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, u"chooser"_s));
        if (!portalBus->isConnected() || !chooserBus->isConnected())
            return;
        portal = std::make_unique<FakeFileChooserPortal>(*portalBus);
        // The object is registered before the service name, so whoever sees the name on the bus
        // finds the object already there.
        started = portalBus->registerObject(QString::fromLatin1(PortalFileChooser::ObjectPath),
                      portal.get(), QDBusConnection::ExportAllSlots)
            && portalBus->registerService(QString::fromLatin1(PortalFileChooser::Service));
    }

    ~PortalBus()
    {
        // A connection closes only when its last copy is gone, and the portal holds one, so it
        // goes first. Both names must be free again because the next table row opens connections
        // under the same names to a new daemon, which is stopped last.
        portal.reset();
        chooserBus.reset();
        portalBus.reset();
        QDBusConnection::disconnectFromBus(u"chooser"_s);
        QDBusConnection::disconnectFromBus(u"fake-portal"_s);
        process.terminate();
        process.waitForFinished(5000);
    }

    bool waitForLine()
    {
        // Reads in slices of 20 ms until a whole line is there, since a partial read could cut the
        // address short. The line break is trimmed off afterwards.
        const bool read = waitForFake([this] {
            process.waitForReadyRead(20);
            return process.canReadLine();
        });
        address = QString::fromUtf8(process.readLine()).trimmed();
        return read && !address.isEmpty();
    }

    QProcess process;
    QString address;
    std::unique_ptr<QDBusConnection> portalBus;
    std::unique_ptr<QDBusConnection> chooserBus;
    std::unique_ptr<FakeFileChooserPortal> portal;
    bool started = false;
};

// The path is taken by value, so the coroutine owns its copy and does not depend on the caller's
// string.
QCoro::Task<QString> chosenPath(QString path)
{
    co_return path;
}

QString pngFile(const QTemporaryDir &folder, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    const QString path = folder.filePath(u"cover.png"_s);
    image.save(path, "PNG");
    return path;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Picking a local picture: the desktop portal's dialog, and the tag editor's artwork from it.
class PortalFileChooserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersThePickedLocalFile_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<QString>("path");
        // The address is decoded on the way to a path: "%20" comes back as a space.
        QTest::addRow("a file picked") << 0u << QStringList{u"file:///home/kim/cover%20art.png"_s}
                                       << u"/home/kim/cover art.png"_s;
        // An address is supplied here on purpose: with code 1 it must be ignored, so the code
        // decides and not the presence of a file.
        QTest::addRow("cancelled") << 1u << QStringList{u"file:///tmp/a.jpg"_s} << QString();
        QTest::addRow("ended otherwise") << 2u << QStringList() << QString();
        QTest::addRow("not a local file")
            << 0u << QStringList{u"https://example.invalid/a.jpg"_s} << QString();
        QTest::addRow("no file named") << 0u << QStringList() << QString();
    }
    void answersThePickedLocalFile()
    {
        QFETCH(uint, code);
        QFETCH(QStringList, uris);
        PortalBus bus;
        // This comes before the check of started, so a machine without dbus-daemon is reported as
        // lacking the tool and not as a failed bus.
        if (QStandardPaths::findExecutable(u"dbus-daemon"_s).isEmpty())
            ORVIA_REQUIRE_TOOL(u"dbus-daemon is needed for a private message bus"_s);
        QVERIFY(bus.started);
        bus.portal->code = code;
        bus.portal->uris = uris;
        PortalFileChooser chooser(*bus.chooserBus);

        const auto picked = run(chooser.asFileChooser()(ImageFileRequest{}));
        QVERIFY(picked.value);
        QTEST(*picked.value, "path");
        QCOMPARE(bus.portal->calls, 1);
        QCOMPARE(bus.portal->title, u"Images"_s);
        QCOMPARE(bus.portal->options.value(u"multiple"_s).toBool(), false);
        // Reads as an array of filters, each a name with an array of pairs, and each pair an
        // unsigned number and a string.
        QCOMPARE(bus.portal->filterSignature, u"a(sa(us))"_s);
    }

    void withoutAPortalNothingIsPicked()
    {
        PortalBus bus;
        if (QStandardPaths::findExecutable(u"dbus-daemon"_s).isEmpty())
            ORVIA_REQUIRE_TOOL(u"dbus-daemon is needed for a private message bus"_s);
        QVERIFY(bus.started);
        // Only the name is given up; the daemon and both connections keep running. The chooser
        // therefore meets a working bus on which nobody owns the portal's name.
        bus.portalBus->unregisterService(QString::fromLatin1(PortalFileChooser::Service));
        PortalFileChooser chooser(*bus.chooserBus);
        CapturedLog log;
        const auto picked = run(chooser.chooseFile(ImageFileRequest{}));
        QVERIFY(picked.value);
        // The missing portal ends like a cancelled dialog, with an empty path, and differs only in
        // the single log line checked below.
        QVERIFY(picked.value->isEmpty());
        QCOMPARE(log.count(u"refused the file dialog"_s), 1);
    }

    // The editor's "gallery" source: the chosen file's bytes become the artwork; a cancel or a
    // file that cannot be read changes nothing.
    void theEditorTakesThePickedFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("taken");
        QTest::addRow("a picture file") << u"cover.png"_s << true;
        QTest::addRow("cancelled") << QString() << false;
        QTest::addRow("a file that is gone") << u"gone.png"_s << false;
    }
    void theEditorTakesThePickedFile()
    {
        QFETCH(QString, chosen);
        QTemporaryDir folder;
        const QString picture = pngFile(folder, {64, 48});
        FakeClock clock;
        // An empty name stays an empty path. Joined to the folder it would name the folder itself
        // and no longer stand for a cancelled dialog.
        const QString path = chosen.isEmpty() ? QString() : folder.filePath(chosen);
        const LegacyGalleryPick::FileChooser chooser
            = [path](ImageFileRequest) { return chosenPath(path); };
        MusicMetaInfoView view(
            ContentItem{.kind = ContentItemKind::album, .title = u"Blue"_s, .raw = Json::object()},
            {.pickFile
                = [&clock, chooser] { return LegacyGalleryPick::pickOne(&clock, chooser); }});
        view.toggleEditOrSave();

        // In all three rows the task has to end without failure; only pickedImage tells whether
        // the file was taken.
        QVERIFY(!run(view.pickImageFile()).failed());
        QTEST(view.bloc()->state().pickedImage.has_value(), "taken");
        if (view.bloc()->state().pickedImage) {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The picked file is kept byte for byte as it lies on disk, a PNG here, with no
            // conversion.
            QCOMPARE(*view.bloc()->state().pickedImage, file.readAll());
        }
    }
};

} // namespace orvia::test

using orvia::test::PortalFileChooserTest;
ORVIA_TEST(PortalFileChooserTest)
#include "portal_file_chooser_test.moc"
