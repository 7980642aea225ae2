#include "fakes/test_ca.h"
#include "image_rig.h"
#include "process_memory.h"
#include "stepped_animation_driver.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "ui_kit/orvia_image_disk_cache.h"
#include "ui_kit/qml_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <QThreadPool>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using Look = OrviaNetworkImageController::Look;

namespace image_loader_detail {

// Network access that counts the parts of answers that reach the app: an arrival has been
// handed to the loader, which listens after this.
class WatchedNetworkAccess : public QNetworkAccessManager
{
public:
    int arrivals = 0;
    int finished = 0;

protected:
    QNetworkReply *createRequest(
        Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        connect(reply, &QNetworkReply::readyRead, this, [this] { ++arrivals; });
        connect(reply, &QNetworkReply::finished, this, [this] { ++finished; });
        return reply;
    }
};

} // namespace image_loader_detail

using namespace image_loader_detail;

class ImageLoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Controls waiting for one picture share its one download; those whose decode widths
    // fall into the same step of 32 share one decoded copy.
    void followersShareOneDownload()
    {
        ImageRig rig;
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(600)));
        const QString url = rig.server.url(u"/a.jpg"_s);
        auto first = rig.control(url, 230);
        auto second = rig.control(url, 250);
        auto large = rig.control(url, 400);
        QCOMPARE(first->look(), Look::Skeleton);
        QVERIFY(ImageRig::waitFor(*first, Look::Ready));
        QVERIFY(ImageRig::waitFor(*second, Look::Ready));
        QVERIFY(ImageRig::waitFor(*large, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 1);
        QCOMPARE(first->effectiveDecodeWidth(), 256);
        QCOMPARE(second->effectiveDecodeWidth(), 256);
        QCOMPARE(large->effectiveDecodeWidth(), 416);
        QCOMPARE(rig.pipeline.memory().count(), 2);
        QCOMPARE(rig.pipeline.memory()
                     .find(OrviaImageMemoryCache::entryKey(first->cacheKey(), 256))
                     .width(),
            256);
    }

    void unusableUrlsStartNoLoad_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addRow("empty") << QString();
        QTest::addRow("null") << u"null"_s;
        QTest::addRow("not loadable") << u"ftp://127.0.0.1/a.jpg"_s;
        QTest::addRow("a file on this computer") << u"file://localhost/etc/passwd"_s;
        QTest::addRow("inline data") << u"data:image/png;base64,AAAA"_s;
        QTest::addRow("blob") << u"blob:https://a.example/1"_s;
    }
    void unusableUrlsStartNoLoad()
    {
        QFETCH(QString, url);
        ImageRig rig;
        auto control = rig.control(url);
        QCOMPARE(control->look(), Look::Placeholder);
        QCOMPARE(rig.pipeline.loader().downloadCount(), 0);
    }

    // Whatever reaches the loader itself, it reads no file named by an address: only the disk
    // cache's own files, by the path the cache gave.
    void loaderFetchesNetworkAddressesOnly()
    {
        ImageRig rig;
        const QString picture = rig.folder.filePath(u"red.jpg"_s);
        {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(testJpeg(64));
        }
        for (const QString &url :
            {QUrl::fromLocalFile(picture).toString(), u"file://localhost"_s + picture}) {
            std::optional<OrviaImageResult> result;
            QObject context;
            rig.pipeline.loader().load({.url = url, .cacheKey = url}, &context,
                [&result](const OrviaImageResult &done) { result = done; });
            QTRY_VERIFY(result.has_value());
            QVERIFY2(result->entry.isEmpty(), qPrintable(url));
            QCOMPARE(result->error, u"image address is not http(s)"_s);
        }
        QCOMPARE(rig.pipeline.loader().downloadCount(), 0);
    }

    // The streamer's art port is no way to another host: a redirect there is refused (and
    // nothing is asked of that host), one to another picture of the same host is followed.
    void coverRedirectsStayOnTheirHost_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::addRow("to another host") << true;
        QTest::addRow("on the same host") << false;
    }

    void coverRedirectsStayOnTheirHost()
    {
        QFETCH(bool, elsewhere);
        ImageRig rig;
        TestHttpServer other;
        QVERIFY(other.listen());
        other.route("GET", u"/stolen.jpg"_s, TestHttpServer::reply(200, testJpeg(64)));
        rig.server.route("GET", u"/moved.jpg"_s, TestHttpServer::reply(200, testJpeg(64)));
        const QString target
            = elsewhere ? other.url(u"/stolen.jpg"_s) : rig.server.url(u"/moved.jpg"_s);
        rig.server.route("GET", u"/art.jpg"_s,
            TestHttpServer::raw("HTTP/1.1 302 Found\r\nLocation: " + target.toUtf8()
                + "\r\nContent-Length: 0\r\n\r\n"));

        auto control = rig.control(rig.server.url(u"/art.jpg"_s));
        QVERIFY(ImageRig::waitFor(*control, elsewhere ? Look::Placeholder : Look::Ready));
        QCOMPARE(other.requestCount(), 0);
        QCOMPARE(rig.server.requestCount(), elsewhere ? 1 : 2);
    }

    // A body past the cap ends the download, whether the server says so up front or sends
    // without end at loopback speed, and memory stays within the cap's reach.
    void oversizeBodiesEndTheDownload_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addRow("endless, no length")
            << "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nConnection: close\r\n\r\n"_ba;
        QTest::addRow("endless, chunked") << "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                                             "Transfer-Encoding: chunked\r\n\r\n"_ba;
        QTest::addRow("announced past the cap") << "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                                                   "Content-Length: 209715200\r\n\r\n"_ba;
    }
    void oversizeBodiesEndTheDownload()
    {
        QFETCH(QByteArray, head);
        ImageRig rig;
        rig.server.route("GET", u"/huge.jpg"_s, TestHttpServer::endless(head));
        const qint64 before = residentBytes();
        auto control = rig.control(rig.server.url(u"/huge.jpg"_s));
        QVERIFY(waitUntil([&] { return control->look() == Look::Placeholder; }, scaledBudget(30s)));
        QVERIFY(rig.pipeline.tables().isKnownMiss(control->cacheKey()));
        QCOMPARE(rig.server.requestCount(), 1);
        QCOMPARE_LT(residentBytes() - before, 4 * OrviaImageLoader::MaximumImageBytes);
    }

    // A picture that fails for good is a known miss: later controls show the placeholder at
    // once and ask nobody.
    // A picture over https is trusted by the roots the loader was given (the app's own, which
    // may hold a root of the user's), and not by the platform's alone.
    void httpsPicturesTrustTheGivenRoots_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addRow("the app's roots") << true;
        QTest::addRow("the platform's roots") << false;
    }

    void httpsPicturesTrustTheGivenRoots()
    {
        QFETCH(bool, given);
        const TestCa ca;
        ImageRig rig;
        const TestCertificate leaf = ca.issue(u"pictures"_s, {}, {rig.server.address()});
        rig.server.setTls(leaf.certificate, leaf.key, leaf.chain);
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(300)));
        if (given) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setCaCertificates({ca.certificate()});
            rig.pipeline.loader().setTlsConfiguration(tls);
        }
        const QString url = rig.server.url(u"/a.jpg"_s);
        QVERIFY(url.startsWith(u"https://"_s));
        auto picture = rig.control(url);
        QVERIFY(ImageRig::waitFor(*picture, given ? Look::Ready : Look::Placeholder));
        QCOMPARE(rig.server.requestCount(), given ? 1 : 0);
    }

    void missingPictureBecomesAKnownMiss()
    {
        ImageRig rig;
        const QString url = rig.server.url(u"/missing.jpg"_s);
        auto first = rig.control(url);
        QVERIFY(ImageRig::waitFor(*first, Look::Placeholder));
        QVERIFY(rig.pipeline.tables().isKnownMiss(first->cacheKey()));
        auto later = rig.control(url);
        QCOMPARE(later->look(), Look::Placeholder);
        QCOMPARE(rig.server.requestCount(), 1);
    }

    void transientErrorsAreRetriedOnce_data()
    {
        QTest::addColumn<int>("breaks");
        QTest::addColumn<int>("look");
        QTest::addRow("breaks once, then loads") << 1 << int(Look::Ready);
        QTest::addRow("breaks twice") << 2 << int(Look::Placeholder);
    }
    void transientErrorsAreRetriedOnce()
    {
        QFETCH(int, breaks);
        QFETCH(int, look);
        ImageRig rig;
        const QByteArray jpeg = testJpeg(300);
        int served = 0;
        rig.server.route("GET", u"/a.jpg"_s,
            [&served, breaks, jpeg](const std::shared_ptr<TestHttpExchange> &exchange) {
                if (served++ < breaks)
                    TestHttpServer::breakMidAnswer()(exchange);
                else
                    exchange->respond(200, jpeg);
            });
        auto control = rig.control(rig.server.url(u"/a.jpg"_s));
        QVERIFY(ImageRig::waitFor(*control, Look(look)));
        QCOMPARE(rig.server.requestCount(), 2);
    }

    // A server that sends part of a picture and then nothing fails the load after 15 s of
    // silence; the one retry meets the same fate and the placeholder stays.
    void stalledBodyTimesOut()
    {
        WatchedNetworkAccess network;
        ImageRig rig;
        rig.server.route("GET", u"/slow.jpg"_s,
            TestHttpServer::raw(
                "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n\xff\xd8"_ba, false));
        rig.pipeline.loader().setNetworkAccess(&network);
        auto control = rig.control(rig.server.url(u"/slow.jpg"_s));
        // The silence counts from the part that came last.
        QVERIFY(waitUntil([&network] { return network.arrivals == 1; }));
        rig.clock.advance(OrviaImageLoader::StallTimeout - 1ms);
        QCOMPARE(control->look(), Look::Skeleton);
        rig.clock.advance(1ms);
        QVERIFY(rig.server.waitForRequests(2));
        QVERIFY(waitUntil([&network] { return network.arrivals == 2; }));
        rig.clock.advance(OrviaImageLoader::StallTimeout);
        QCOMPARE(control->look(), Look::Placeholder);
        QVERIFY(rig.pipeline.tables().isKnownMiss(control->cacheKey()));
    }

    // Out of file handles, the control tries again with a growing wait (400 ms, doubling,
    // at most 10 s) and recovers by itself once handles are free again.
    void fileHandleErrorsBackOff()
    {
        ImageRig rig;
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(200)));
        FailingNetworkAccess network;
        network.failure = u"Too many open files"_s;
        rig.pipeline.loader().setNetworkAccess(&network);
        auto control = rig.control(rig.server.url(u"/a.jpg"_s));
        rig.clock.settle();
        QCOMPARE(network.requests, 1);
        QCOMPARE(control->look(), Look::Placeholder);

        const QList<int> waits{400, 800, 1600, 3200, 6400, 10000, 10000};
        for (const int wait : waits) {
            const int before = network.requests;
            rig.clock.advance(wait - 1);
            QCOMPARE(network.requests, before);
            rig.clock.advance(1);
            QCOMPARE(network.requests, before + 1);
        }
        QVERIFY(!rig.pipeline.tables().isKnownMiss(control->cacheKey()));

        network.failure.clear();
        rig.clock.advance(10'000);
        QVERIFY(ImageRig::waitFor(*control, Look::Ready));
    }

    // A damaged file in the disk cache is dropped and the picture fetched again.
    void corruptDiskEntryIsRefetched()
    {
        ImageRig rig(true);
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(600)));
        const QString url = rig.server.url(u"/a.jpg"_s);
        auto first = rig.control(url);
        QVERIFY(ImageRig::waitFor(*first, Look::Ready));
        const std::optional<QString> path = rig.pipeline.tables().diskPath(first->cacheKey());
        QVERIFY(path && QFile::exists(*path));
        QFile file(*path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture");
        file.close();
        rig.pipeline.memory().clear();

        auto second = rig.control(url);
        QVERIFY(ImageRig::waitFor(*second, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!orviaDecodeImage(file.readAll(), 128).image.isNull());
    }

    // The disk keeps a copy no larger than the control's bounds.
    void diskKeepsAScaledCopy()
    {
        ImageRig rig(true);
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(600)));
        auto control = rig.control(rig.server.url(u"/a.jpg"_s));
        QVERIFY(ImageRig::waitFor(*control, Look::Ready));
        QFile file(*rig.pipeline.tables().diskPath(control->cacheKey()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(orviaDecodeImage(file.readAll(), 4000).image.width(), 160);
    }

    // A picture is decoded within its width and, when a height is given, within that too:
    // its shape kept, never enlarged. A tall picture fitted into a square is drawn the
    // square's height, so decoding it at the square's width alone would make it three times
    // taller than it shows.
    void decodesWithinBothSides_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("decoded");
        QTest::addRow("tall, width only") << QSize(300, 900) << 200 << 0 << QSize(200, 600);
        QTest::addRow("tall, in a square") << QSize(300, 900) << 200 << 200 << QSize(66, 200);
        QTest::addRow("wide, in a square") << QSize(900, 300) << 200 << 200 << QSize(200, 66);
        QTest::addRow("within the box") << QSize(100, 150) << 200 << 200 << QSize(100, 150);
    }
    void decodesWithinBothSides()
    {
        QFETCH(QSize, picture);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, decoded);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(image.save(&buffer, "JPG", 85));
        const OrviaDecodedImage result = orviaDecodeImage(bytes, width, height);
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.image.size(), decoded);
    }

    // After the streamer replaced an album art, controls showing it ask again with the new
    // revision; controls of other pictures do nothing.
    void albumArtRevisionReloads()
    {
        ImageRig rig;
        rig.server.route(
            "GET", u"/v1/albumarts/7/a.jpg"_s, TestHttpServer::reply(200, testJpeg(300)));
        rig.server.route("GET", u"/b.jpg"_s, TestHttpServer::reply(200, testJpeg(300)));
        const QString art = rig.server.url(u"/v1/albumarts/7/a.jpg"_s);
        auto artControl = rig.control(art);
        auto other = rig.control(rig.server.url(u"/b.jpg"_s));
        QVERIFY(ImageRig::waitFor(*artControl, Look::Ready));
        QVERIFY(ImageRig::waitFor(*other, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 2);

        rig.pipeline.evictAlbumArt(art);
        QVERIFY(artControl->cacheKey().endsWith(u"#b1"_s));
        QVERIFY(rig.server.waitForRequests(3));
        QCOMPARE(rig.server.requests().last().query.queryItemValue(u"_rb"_s), u"1"_s);
        QVERIFY(ImageRig::waitFor(*artControl, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 3);
    }

    void stableControlKeepsItsLastPicture_data()
    {
        QTest::addColumn<bool>("stable");
        QTest::addColumn<int>("look");
        QTest::addRow("stable") << true << int(Look::Ready);
        QTest::addRow("not stable") << false << int(Look::Placeholder);
    }
    void stableControlKeepsItsLastPicture()
    {
        QFETCH(bool, stable);
        QFETCH(int, look);
        ImageRig rig;
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(200)));
        auto control = std::make_unique<OrviaNetworkImageController>();
        control->setStable(stable);
        control->setBoxWidth(100);
        control->setUrl(rig.server.url(u"/a.jpg"_s));
        control->setPipeline(&rig.pipeline);
        QVERIFY(ImageRig::waitFor(*control, Look::Ready));
        control->setUrl(QString());
        QCOMPARE(control->look(), Look(look));
    }

    // While a list is dragged through quickly, pictures never shown wait; pictures shown
    // before are not held back.
    void scrollDeferHoldsBackNewPictures()
    {
        ImageRig rig;
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(200)));
        rig.server.route("GET", u"/b.jpg"_s, TestHttpServer::reply(200, testJpeg(200)));
        auto seen = rig.control(rig.server.url(u"/a.jpg"_s));
        QVERIFY(ImageRig::waitFor(*seen, Look::Ready));
        rig.pipeline.memory().clear();

        rig.pipeline.setScrollDefer(true);
        auto fresh = rig.control(rig.server.url(u"/b.jpg"_s));
        auto again = rig.control(rig.server.url(u"/a.jpg"_s));
        QCOMPARE(fresh->look(), Look::Skeleton);
        QVERIFY(ImageRig::waitFor(*again, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 2);

        rig.pipeline.setScrollDefer(false);
        QVERIFY(ImageRig::waitFor(*fresh, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 3);
    }

    // A list flung faster than a window length a second holds back the pictures it never
    // showed, so rows that only pass by start no download; they load as it slows down.
    // Pictures shown before are never held back.
    void aFastFlingHoldsBackNewPictures()
    {
        ImageRig rig;
        for (const QString &path : {u"/a.jpg"_s, u"/b.jpg"_s})
            rig.server.route("GET", path, TestHttpServer::reply(200, testJpeg(200)));
        auto seen = rig.control(rig.server.url(u"/a.jpg"_s));
        QVERIFY(ImageRig::waitFor(*seen, Look::Ready));
        rig.pipeline.memory().clear();

        // Installed once the window is there: the first window's render loop installs a
        // driver of its own.
        SteppedAnimationDriver driver;
        QmlFixture fixture;
        driver.install();
        const auto uninstall = qScopeGuard([&driver] { driver.uninstall(); });
        QQuickItem *list = longList(fixture);
        QVERIFY(list);
        // A row on screen when the list is flung; then one comes into view mid-fling.
        auto shownBefore = rowControl(rig, fixture.find(u"row1"_s), u"/a.jpg"_s);
        QVERIFY(fling(list, driver, rig.clock));
        QVERIFY(!shownBefore->isDeferred());
        // Made between two frames, when the list has not moved yet since the last one.
        rig.clock.advance(8);
        auto passing = rowControl(rig, fixture.find(u"row0"_s), u"/b.jpg"_s);
        QCOMPARE(passing->look(), Look::Skeleton);
        QVERIFY(passing->isDeferred());
        QVERIFY(ImageRig::waitFor(*shownBefore, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 2);

        // The fling slows down: the held-back row loads once it no longer moves too fast.
        const qreal limit = fixture.window().width();
        qreal speed = limit * 10;
        for (int frame = 0; frame < 1000 && passing->isDeferred(); ++frame) {
            QVERIFY2(speed > limit, qPrintable(u"held back at %1 px/s"_s.arg(speed)));
            speed = nextFrame(list, driver, rig.clock);
        }
        QVERIFY(!passing->isDeferred());
        QVERIFY2(speed <= limit, qPrintable(u"loaded at %1 px/s"_s.arg(speed)));
        QVERIFY(ImageRig::waitFor(*passing, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 3);
    }

    // Held back, a row looks again on each of the nine next frames, without waiting for the
    // list to move: one whose picture another row loaded meanwhile shows it at the next frame.
    // After nine frames it waits for the list's next move.
    void aHeldBackRowLooksAgainOnNineFrames_data()
    {
        QTest::addColumn<int>("framesBefore");
        QTest::addColumn<bool>("loadsAtTheFrame");
        QTest::addRow("the next frame") << 0 << true;
        QTest::addRow("the ninth frame") << 8 << true;
        QTest::addRow("after nine frames") << 9 << false;
    }
    void aHeldBackRowLooksAgainOnNineFrames()
    {
        QFETCH(int, framesBefore);
        QFETCH(bool, loadsAtTheFrame);
        ImageRig rig;
        rig.server.route("GET", u"/c.jpg"_s, TestHttpServer::reply(200, testJpeg(200)));
        // Installed once the window is there: the first window's render loop installs a
        // driver of its own.
        SteppedAnimationDriver driver;
        QmlFixture fixture;
        driver.install();
        const auto uninstall = qScopeGuard([&driver] { driver.uninstall(); });
        QQuickItem *list = longList(fixture);
        QVERIFY(list);
        // A row on screen when the list is flung, without a picture.
        auto shown = rowControl(rig, fixture.find(u"row1"_s), {});
        QVERIFY(fling(list, driver, rig.clock));
        auto row = rowControl(rig, fixture.find(u"row0"_s), u"/c.jpg"_s);
        QVERIFY(row->isDeferred());
        for (int frame = 0; frame < framesBefore; ++frame)
            Q_EMIT fixture.window().afterAnimating();
        QVERIFY(row->isDeferred());
        rig.pipeline.tables().rememberLoaded(row->cacheKey());
        QVERIFY(row->isDeferred());
        Q_EMIT fixture.window().afterAnimating();
        QCOMPARE(!row->isDeferred(), loadsAtTheFrame);
        if (!loadsAtTheFrame) {
            // The list's next move lets it look again.
            (void)nextFrame(list, driver, rig.clock);
            QVERIFY(!row->isDeferred());
        }
        QVERIFY(ImageRig::waitFor(*row, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 1);
    }

    // A picture inside a pager of a list's row (a Flickable in a Flickable): the pager
    // stands still while the list is flung, and the row's picture waits all the same.
    void aPagerInAFlungListHoldsBackItsPictures()
    {
        ImageRig rig;
        rig.server.route("GET", u"/p.jpg"_s, TestHttpServer::reply(200, testJpeg(200)));
        SteppedAnimationDriver driver;
        QmlFixture fixture;
        driver.install();
        const auto uninstall = qScopeGuard([&driver] { driver.uninstall(); });
        QQuickItem *list = fixture.load(R"(
import QtQuick
Flickable {
    width: 200
    height: 200
    contentHeight: 100000
    Column {
        Item { objectName: "row0"; width: 200; height: 100 }
        Flickable {
            width: 200
            height: 100
            contentWidth: 1000
            Item { objectName: "page0"; width: 200; height: 100 }
        }
    }
}
)",
            {200, 200});
        QVERIFY(list);
        // A row on screen when the list is flung, without a picture.
        auto shown = rowControl(rig, fixture.find(u"row0"_s), {});
        QVERIFY(fling(list, driver, rig.clock));
        rig.clock.advance(8);
        auto page = rowControl(rig, fixture.find(u"page0"_s), u"/p.jpg"_s);
        QVERIFY(page->isDeferred());
        QCOMPARE(page->look(), Look::Skeleton);
        // The list comes to rest: the picture loads.
        for (int frame = 0; frame < 1000 && page->isDeferred(); ++frame)
            (void)nextFrame(list, driver, rig.clock);
        QVERIFY(ImageRig::waitFor(*page, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 1);
    }

    // A list's new row is made before it is put into the window: its picture waits until it
    // is there, then loads unless the list flies.
    void aControlOutsideTheWindowWaitsForIt()
    {
        ImageRig rig;
        rig.server.route("GET", u"/w.jpg"_s, TestHttpServer::reply(200, testJpeg(200)));
        QmlFixture fixture;
        QQuickItem *list = longList(fixture);
        QVERIFY(list);
        QQuickItem row;
        row.setSize({200, 100});
        auto control = rowControl(rig, &row, u"/w.jpg"_s);
        QVERIFY(control->isDeferred());
        QCOMPARE(control->look(), Look::Skeleton);
        rig.clock.advance(100);
        QCOMPARE(rig.server.requestCount(), 0);
        row.setParentItem(fixture.find(u"row0"_s));
        QVERIFY(!control->isDeferred());
        QVERIFY(ImageRig::waitFor(*control, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 1);
        row.setParentItem(nullptr);
    }

    // With the downloads all taken, a picture still queued whose askers all went (their rows
    // scrolled away) is never fetched; one asked for again later loads as any other.
    void aQueuedPictureNobodyWaitsForIsNotFetched()
    {
        ImageRig rig;
        rig.pipeline.loader().setConcurrentFetches(1);
        rig.server.route("GET", u"/held.jpg"_s, TestHttpServer::hold());
        for (const QString &path : {u"/gone.jpg"_s, u"/kept.jpg"_s})
            rig.server.route("GET", path, TestHttpServer::reply(200, testJpeg(200)));
        auto held = rig.control(rig.server.url(u"/held.jpg"_s));
        QVERIFY(rig.server.waitForRequests(1));
        auto gone = rig.control(rig.server.url(u"/gone.jpg"_s));
        auto kept = rig.control(rig.server.url(u"/kept.jpg"_s));
        gone.reset();
        rig.server.pending().value(0)->respond(200, testJpeg(200));
        QVERIFY(ImageRig::waitFor(*held, Look::Ready));
        QVERIFY(ImageRig::waitFor(*kept, Look::Ready));
        QStringList paths;
        for (const TestHttpRequest &request : rig.server.requests())
            paths.append(request.path);
        QCOMPARE(paths, (QStringList{u"/held.jpg"_s, u"/kept.jpg"_s}));
        auto again = rig.control(rig.server.url(u"/gone.jpg"_s));
        QVERIFY(ImageRig::waitFor(*again, Look::Ready));
        QCOMPARE(rig.server.requestCount(), 3);
    }

    // A download keeps its slot until its picture is decoded, so downloads never run ahead of
    // the decoders with downloaded pictures piling up in memory: while every worker is busy,
    // the next download waits for the first picture's decode, even one that fails. A download
    // that fails gives its slot back at once.
    void aDownloadHoldsItsSlotUntilDecoded_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("nextStartsAtOnce");
        QTest::addColumn<int>("firstLook");
        QTest::addRow("decodes") << 200 << testJpeg(600) << false << int(Look::Ready);
        QTest::addRow("does not decode")
            << 200 << QByteArray("not a picture") << false << int(Look::Placeholder);
        QTest::addRow("is missing") << 404 << QByteArray() << true << int(Look::Placeholder);
    }
    void aDownloadHoldsItsSlotUntilDecoded()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, nextStartsAtOnce);
        QFETCH(int, firstLook);
        WatchedNetworkAccess network;
        ImageRig rig;
        rig.pipeline.loader().setNetworkAccess(&network);
        rig.pipeline.loader().setConcurrentFetches(1);
        rig.server.route("GET", u"/first.jpg"_s, TestHttpServer::reply(status, body));
        rig.server.route("GET", u"/second.jpg"_s, TestHttpServer::reply(200, testJpeg(200)));
        // Every worker waits at the gate: no decode runs until it opens. The gate is shared
        // with the waits: on a loaded machine one may start only after the test has ended.
        QThreadPool &workers = *QThreadPool::globalInstance();
        const int busy = workers.maxThreadCount();
        const auto gate = std::make_shared<QSemaphore>();
        for (int i = 0; i < busy; ++i)
            workers.start([gate] { gate->acquire(); });
        auto open = qScopeGuard([gate, busy] { gate->release(busy); });

        auto first = rig.control(rig.server.url(u"/first.jpg"_s));
        auto second = rig.control(rig.server.url(u"/second.jpg"_s));
        QTRY_VERIFY(network.finished >= 1);
        QCOMPARE(rig.pipeline.loader().downloadCount(), nextStartsAtOnce ? 2 : 1);
        open.dismiss();
        gate->release(busy);
        QVERIFY(ImageRig::waitFor(*second, Look::Ready));
        QCOMPARE(first->look(), Look(firstLook));
        QCOMPARE(rig.pipeline.loader().downloadCount(), 2);
    }

private:
    // A long list in a 200 x 200 window.
    static QQuickItem *longList(QmlFixture &fixture)
    {
        return fixture.load(R"(
import QtQuick
Flickable {
    width: 200
    height: 200
    contentHeight: 100000
    Column {
        Item { objectName: "row0"; width: 200; height: 100 }
        Item { objectName: "row1"; width: 200; height: 100 }
    }
}
)",
            {200, 200});
    }

    // Flings `list`: it moves far faster than a window length (200 px) a second, and stays
    // at that speed until the next frame.
    static bool fling(QQuickItem *list, SteppedAnimationDriver &driver, FakeClock &clock)
    {
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -2400));
        (void)nextFrame(list, driver, clock);
        const qreal speed = nextFrame(list, driver, clock);
        if (speed <= 1000)
            qWarning("the list was not flung: %f px/s", speed);
        return speed > 1000;
    }

    // One frame of 16 ms, in animation time and on the app's clock; the list's speed over it.
    static qreal nextFrame(QQuickItem *list, SteppedAnimationDriver &driver, FakeClock &clock)
    {
        const qreal before = list->property("contentY").toReal();
        clock.advance(16);
        driver.step(16);
        return std::abs(list->property("contentY").toReal() - before) * 1000 / 16;
    }

    static std::unique_ptr<OrviaNetworkImageController> rowControl(
        ImageRig &rig, QQuickItem *row, const QString &path)
    {
        auto control = std::make_unique<OrviaNetworkImageController>();
        control->setBoxWidth(100);
        control->setBoxHeight(100);
        control->setItem(row);
        control->setUrl(path.isEmpty() ? QString() : rig.server.url(path));
        control->setPipeline(&rig.pipeline);
        return control;
    }
};

ORVIA_TEST(ImageLoaderTest)

} // namespace orvia::test

#include "image_loader_test.moc"
