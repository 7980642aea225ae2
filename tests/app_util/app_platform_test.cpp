/*
 * Checks the app's helpers at the edge of the platform: the certificate roots for the streamer,
 * the message of a refused playlist search, sharing a text, and picking and shrinking an image.
 * The sharing and picking tests put small coroutines in place of the system's sheet and file
 * dialog; these record each request in a shared list that the test reads afterwards. Files are
 * written to temporary folders, and coroutines are run to their end with QCoro::waitFor.
 */
#include "captured_log.h"
#include "orvia_one/app_state/util/app_security_context.h"
#include "orvia_one/app_state/util/legacy_gallery_pick.h"
#include "orvia_one/app_state/util/orvia_share.h"
#include "orvia_one/app_state/util/playlist_search_rate_limit.h"

#include "fake_clock.h"
#include "fakes/test_ca.h"
#include "services/http/http_response.h"
#include "test_registry.h"

#include <QClipboard>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace app_platform_test_detail {

// Packs an answered HTTP failure the way the code under test receives it, as an exception_ptr,
// without a throw. The body is handed over as parsed JSON, so a row may also pass a list.
std::exception_ptr failureAnswered(int status, const Json &body)
{
    HttpResponse response;
    response.statusCode = status;
    response.data = ResponseBody::fromJson(body);
    return std::make_exception_ptr(
        HttpFailure(RequestOptions{}, HttpFailureKind::BadResponse, u"refused"_s, response));
}

// Returns an empty path when saving fails, which callers can test for. The codec is named
// explicitly because a file name such as "picked" has no suffix from which Qt could derive one.
QString writeImage(const QString &folder, const QString &name, QSize size, QImage::Format format,
    const char *codec)
{
    QImage image(size, format);
    image.fill(Qt::darkCyan);
    const QString path = QDir(folder).filePath(name);
    return image.save(path, codec) ? path : QString();
}

// Plays the file dialog: records the request and answers with `path`, where an empty path stands
// for a cancelled dialog. Parameters are taken by value since a coroutine copies them into its
// frame; references could outlive what they refer to. For the same reason this is a function and
// not a coroutine lambda, whose captures stay in the lambda object.
QCoro::Task<QString> chooseFile(
    QString path, std::shared_ptr<QList<ImageFileRequest>> asked, ImageFileRequest request)
{
    asked->append(request);
    co_return path;
}

// Plays the share sheet and records what it was given. It takes its parameters by value, as
// chooseFile does.
QCoro::Task<> recordShare(std::shared_ptr<QList<ShareRequest>> shared, ShareRequest request)
{
    shared->append(request);
    co_return;
}

} // namespace app_platform_test_detail

class AppPlatformTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trustsTheStreamerRootOfTheAssetFolder()
    {
        const TestCa streamerRoot(u"Streamer Root CA"_s);
        QTemporaryDir app;
        const QString assets = app.filePath(u"assets"_s);
        // QFile creates the file but not the folders above it, so the certs folder has to exist
        // before the open.
        QVERIFY(QDir().mkpath(assets + u"/certs"_s));
        QCOMPARE(streamerRootCaPath(assets), assets + u"/certs/rootCA.crt"_s);
        QFile file(streamerRootCaPath(assets));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(streamerRoot.certificate().toPem());
        // Closing writes out the buffered certificate before the loader opens the same file.
        file.close();

        const DeviceSecurityContext loaded = QCoro::waitFor(loadAppDeviceSecurityContext(assets));
        QCOMPARE(loaded.streamerRoots(), QList<QSslCertificate>{streamerRoot.certificate()});
        // The streamer's root comes in addition to the system's roots, not in their place, so each
        // system root must still be in the list.
        const QList<QSslCertificate> trusted = loaded.configuration().caCertificates();
        QVERIFY(trusted.contains(streamerRoot.certificate()));
        for (const QSslCertificate &root : QSslConfiguration::systemCaCertificates())
            QVERIFY(trusted.contains(root));
    }

    // A missing certificate file is not an error for the caller: the context comes back with no
    // streamer root and as many certificates as the system has, and one log line tells of the
    // failed load. The log capture has to exist before the load starts.
    void withoutTheAssetTrustsTheSystemRootsOnly()
    {
        QTemporaryDir app;
        CapturedLog log;
        const DeviceSecurityContext loaded
            = QCoro::waitFor(loadAppDeviceSecurityContext(app.filePath(u"assets"_s)));
        QVERIFY(loaded.streamerRoots().isEmpty());
        QCOMPARE(loaded.configuration().caCertificates().size(),
            QSslConfiguration::systemCaCertificates().size());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(u"rootCA 로드 실패: "_s));
    }

    void readsTheRateLimitMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message"); // empty: none
        // A message is read only when the status is 429, the code is 429.1, as text or as number,
        // and the message is more than spaces; the spaces around it are cut off. Each later row
        // breaks one of these conditions and expects none.
        QTest::newRow("text code")
            << 429 << uR"({"code":"429.1","message":" Slow down "})"_s << u"Slow down"_s;
        QTest::newRow("number code") << 429 << uR"({"code":429.1,"message":"Wait"})"_s << u"Wait"_s;
        QTest::newRow("other code")
            << 429 << uR"({"code":"429.2","message":"Wait"})"_s << QString();
        QTest::newRow("blank message")
            << 429 << uR"({"code":"429.1","message":"  "})"_s << QString();
        QTest::newRow("no message") << 429 << uR"({"code":"429.1"})"_s << QString();
        QTest::newRow("other status")
            << 500 << uR"({"code":"429.1","message":"Wait"})"_s << QString();
        QTest::newRow("body not a map") << 429 << uR"(["429.1"])"_s << QString();
    }

    void readsTheRateLimitMessage()
    {
        using namespace app_platform_test_detail;
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, message);
        const auto read = playlistSearchRateLimitMessage(failureAnswered(status, *parseJson(body)));
        // An empty column stands for std::nullopt, so a result holding an empty text would fail
        // the row.
        QCOMPARE(read, message.isEmpty() ? std::nullopt : std::optional(message));
    }

    void otherErrorsHaveNoRateLimitMessage()
    {
        // Three inputs without a usable answer: a null exception_ptr, an exception of another type
        // whose text merely contains the code, and a connection failure that carries no response.
        QCOMPARE(playlistSearchRateLimitMessage(nullptr), std::nullopt);
        QCOMPARE(
            playlistSearchRateLimitMessage(std::make_exception_ptr(std::runtime_error("429.1"))),
            std::nullopt);
        QCOMPARE(playlistSearchRateLimitMessage(std::make_exception_ptr(HttpFailure(
                     RequestOptions{}, HttpFailureKind::ConnectionError, u"offline"_s))),
            std::nullopt);
    }

    void sharesTheOutgoingLinkWithSubjectAndOrigin()
    {
        using namespace app_platform_test_detail;
        auto shared = std::make_shared<QList<ShareRequest>>();
        // The lambda captures the shared_ptr by value, so the list lives as long as the sheet that
        // appends to it. The formatter adds a visible suffix, which shows that the link passed
        // through it.
        const OrviaShare share{.sheet
            = [shared](ShareRequest request) { return recordShare(shared, std::move(request)); },
            .formatter = [](const QString &link) { return link + u"?shared"_s; }};

        // A text of spaces only never reaches the sheet, so the request further down is the first
        // in the list.
        QCoro::waitFor(orviaShare(nullptr, u"   "_s, share));
        QVERIFY(shared->isEmpty());

        // The spaces are trimmed before the formatter runs; in the other order the trailing space
        // would end up between the link and its suffix.
        QCoro::waitFor(orviaShare(nullptr, u"  https://orvia.example/t/5 "_s, share));
        QCOMPARE(shared->size(), 1);
        const ShareRequest &request = shared->first();
        QCOMPARE(request.text, u"https://orvia.example/t/5?shared"_s);
        QCOMPARE(request.subject, u"[Orvia One Lite]"_s);
        // With a null first argument the origin is a 48 by 48 square in the middle of the primary
        // screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(request.origin.size(), QSize(48, 48));
        QCOMPARE(request.origin.center(), screen.center());
    }

    // Without an OrviaShare argument the text goes to the clipboard, exactly as given.
    void defaultSheetCopiesTheText()
    {
        QCoro::waitFor(orviaShare(nullptr, u"report text"_s));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"report text"_s);
    }

    void keepsSmallImagesAndShrinksLargeOnes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QSize>("result");
        QTest::addColumn<QByteArray>("resultCodec");
        QTest::newRow("small png")
            << QSize(1000, 800) << int(QImage::Format_ARGB32) << QByteArray("PNG") << true
            << QSize(1000, 800) << QByteArray("png");
        // The limit of 2048 is inclusive: an image with both sides at 2048 comes back as it is.
        QTest::newRow("exactly 2048")
            << QSize(2048, 2048) << int(QImage::Format_RGB32) << QByteArray("JPEG") << true
            << QSize(2048, 2048) << QByteArray("jpeg");
        // The longer side is brought to 2048 and the other follows: 4000 to 2048 is a factor of
        // 0.512, and 3000 × 0.512 = 1536. In the tall row below, 4096 is halved and so is the
        // width, from 1000 to 500.
        QTest::newRow("large jpeg")
            << QSize(4000, 3000) << int(QImage::Format_RGB32) << QByteArray("JPEG") << false
            << QSize(2048, 1536) << QByteArray("jpeg");
        QTest::newRow("tall png with alpha")
            << QSize(1000, 4096) << int(QImage::Format_ARGB32) << QByteArray("PNG") << false
            << QSize(500, 2048) << QByteArray("png");
    }

    void keepsSmallImagesAndShrinksLargeOnes()
    {
        using namespace app_platform_test_detail;
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(QByteArray, codec);
        QFETCH(bool, kept);
        QFETCH(QSize, result);
        QFETCH(QByteArray, resultCodec);
        QTemporaryDir pictures;
        QTemporaryDir temp;
        const QString picked = writeImage(
            pictures.path(), u"picked"_s, size, QImage::Format(format), codec.constData());
        QVERIFY(!picked.isEmpty());

        // The number passed here becomes part of the output's name, so the expected path can be
        // spelled out in full.
        const QString out
            = LegacyGalleryPick::shrinkPickedImage(picked, 1'700'000'000'000'123, temp.path());
        if (kept) {
            // A kept image is not copied: the very path that was picked comes back.
            QCOMPARE(out, picked);
        } else {
            const QString suffix = resultCodec == "png" ? u".png"_s : u".jpg"_s;
            QCOMPARE(out, QDir(temp.path()).filePath(u"orvia_pick_1700000000000123"_s + suffix));
        }
        // Format and size are read from the file itself, so a correct name alone does not pass.
        QImageReader reader(out);
        QCOMPARE(reader.format(), resultCodec);
        QCOMPARE(reader.size(), result);
    }

    void aGifBecomesAStillImage()
    {
        QTemporaryDir temp;
        // A 1 × 1 GIF without transparency.
        static const char gifBytes[]
            = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00"
              "\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
        const QString gif = temp.filePath(u"dot.gif"_s);
        QFile file(gif);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given explicitly since the data holds zero bytes, at which a plain C
        // string would end. The subtraction leaves out the zero that closes the literal.
        file.write(gifBytes, sizeof(gifBytes) - 1);
        file.close();
        // GIF support is a Qt image plugin that an installation may lack.
        if (!QImageReader(gif).canRead())
            QSKIP("no GIF reader");

        // One pixel is far below the size limit, yet the GIF is converted all the same. Either
        // output format is accepted, hence the comparison up to the dot only.
        const QString out = LegacyGalleryPick::shrinkPickedImage(gif, 42, temp.path());
        QVERIFY(out.startsWith(QDir(temp.path()).filePath(u"orvia_pick_42."_s)));
        QImageReader still(out);
        QVERIFY(still.format() == "png" || still.format() == "jpeg");
        QCOMPARE(still.size(), QSize(1, 1));
    }

    void unreadableFilesComeBackUnchanged()
    {
        QTemporaryDir temp;
        const QString notAnImage = temp.filePath(u"notes.png"_s);
        QFile file(notAnImage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text, not a picture");
        file.close();
        QCOMPARE(LegacyGalleryPick::shrinkPickedImage(notAnImage, 1, temp.path()), notAnImage);
        // Nothing but the input is in the folder: a failed conversion leaves no partial output
        // behind.
        QCOMPARE(QDir(temp.path()).entryList(QDir::Files), QStringList{u"notes.png"_s});
        const QString missing = temp.filePath(u"missing.jpg"_s);
        // A path with no file behind it is handed back in the same way, so a returned path does
        // not prove that the file exists.
        QCOMPARE(LegacyGalleryPick::shrinkPickedImage(missing, 1, temp.path()), missing);
    }

    void picksThroughTheInstalledDialog()
    {
        using namespace app_platform_test_detail;
        FakeClock clock;
        QTemporaryDir pictures;
        const QString small = writeImage(
            pictures.path(), u"small.png"_s, QSize(64, 64), QImage::Format_ARGB32, "PNG");
        auto asked = std::make_shared<QList<ImageFileRequest>>();

        // An empty chooser means there is no dialog to ask, which gives the same result as a
        // cancelled one.
        QCOMPARE(QCoro::waitFor(LegacyGalleryPick::pickOne(&clock, {})), std::nullopt);

        const LegacyGalleryPick::FileChooser cancels = [asked](ImageFileRequest request) {
            return chooseFile(QString(), asked, std::move(request));
        };
        QCOMPARE(QCoro::waitFor(LegacyGalleryPick::pickOne(&clock, cancels)), std::nullopt);

        const LegacyGalleryPick::FileChooser picksSmall = [asked, small](ImageFileRequest request) {
            return chooseFile(small, asked, std::move(request));
        };
        QCOMPARE(
            QCoro::waitFor(LegacyGalleryPick::pickOne(&clock, picksSmall)), std::optional(small));
        // Two requests for three picks: the first had no chooser that could record one.
        QCOMPARE(asked->size(), 2);
        QCOMPARE(asked->first().typeGroup, u"Images"_s);
        QCOMPARE(asked->first().extensions,
            (QStringList{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"gif"_s}));
    }
};

} // namespace orvia::test

using orvia::test::AppPlatformTest;
ORVIA_TEST(AppPlatformTest)
#include "app_platform_test.moc"
