/*
 * Asks for the cover of a folder and checks both the answer and the requests that led to it. A
 * probe sends HEAD requests for four usual file names to the image port and reads the streamer's
 * listing when none of them succeeds, while a share skips the image port. The outcome is cached
 * per folder, and probes of one folder that overlap share their requests. The last tests turn to
 * embedded art, asked for over UDP, and to the video pages that show these covers.
 */
#include "co_test.h"
#include "core/lenient_json.h"
#include "folder_rig.h"
#include "models/content_module.h"
#include "sources/music/usb_mount_roots.h"
#include "sources/video/video_library.h"
#include "sources/video/video_source.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace folder_covers_detail {

using namespace streamer_test_support;
using OptText = std::optional<QString>;

// The HEAD requests of one probe, in the order they are expected. The folder is given unencoded,
// so "Green Room" keeps its plain blank here although the cover's address has %20. The probe sends
// all four even if the first name exists, which lets a test compare the whole list.
QStringList heads(const QString &folder)
{
    QStringList asked;
    for (const char *name : {"folder.jpg", "cover.jpg", "album.jpg", "front.jpg"})
        asked.append(u"HEAD "_s + folder + u'/' + QString::fromLatin1(name));
    return asked;
}

} // namespace folder_covers_detail

using namespace folder_covers_detail;

// Folder covers on the fake streamer's image port and through its listing.
class FolderCoversTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foldersAnswerTheirCover_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("cover"); // encoded path on the image port, empty for none
        QTest::addColumn<bool>("listed"); // the listing was asked
        // The folders go in under /storage and the covers are expected under /mnt/media_rw, so
        // each row with a cover checks that mapping as well. The listing is expected only in the
        // two rows where none of the four names exists.
        const QString albums = u"/storage/usb2/Albums"_s;
        QTest::addRow("folder.jpg, the folder in the storage form, a blank encoded")
            << albums + u"/Green Room"_s << u"/mnt/media_rw/usb2/Albums/Green%20Room/folder.jpg"_s
            << false;
        QTest::addRow("cover.jpg beats front.jpg")
            << albums + u"/Red"_s << u"/mnt/media_rw/usb2/Albums/Red/cover.jpg"_s << false;
        // The HEAD requests name lower-case .jpg files only, so this picture can be found through
        // the listing alone.
        QTest::addRow("no usual name: the listing's upper-case FOLDER.PNG")
            << albums + u"/Blue"_s << u"/mnt/media_rw/usb2/Albums/Blue/FOLDER.PNG"_s << true;
        QTest::addRow("no picture at all") << albums + u"/Plain"_s << QString() << true;
    }
    // Qt Test runs this once for each row above, each time with a new rig and so with an empty
    // cache.
    void foldersAnswerTheirCover()
    {
        QFETCH(QString, folder);
        QFETCH(QString, cover);
        FolderRig rig;
        QVERIFY(rig.rig.started);
        const auto found = run(rig.folders.probeFolderCover(folder));
        QVERIFY2(found.value, qPrintable(errorText(found)));
        // A folder without a cover answers with an empty optional, turned into an empty text here
        // to match the column.
        QCOMPARE(
            found.value->value_or(QString()), cover.isEmpty() ? QString() : rig.imageUrl(cover));
        // For "/storage/usb2/Albums/Red" the last segment "Red" gives
        // "/mnt/media_rw/usb2/Albums/Red". Taking one segment is enough because every row lies
        // directly under Albums.
        const QString mount = u"/mnt/media_rw/usb2/Albums/"_s + folder.section(u'/', -1);
        QCOMPARE(rig.imageRequests(), heads(mount));
        const auto listing = rig.rig.fake.lastRequestTo(u"/external_usb"_s);
        // QTEST compares with the row's column by its name, so this one is not fetched above.
        QTEST(listing.has_value(), "listed");
        if (listing) {
            const Json body = listing->json().value_or(Json());
            // The listing gets the folder as the caller wrote it, not in the mount form used on
            // the image port, and is limited to picture types.
            QCOMPARE(memberText(body["music"][0], "path"), folder);
            QCOMPARE_JSON(
                body["mediaSrcType"], (Json::array({"jpeg", "jpg", "png", "gif", "webp"})));
        }

        // Answered from the cache, a miss as well: nothing more is asked.
        rig.rig.fake.clearRequests();
        const auto again = run(rig.folders.probeFolderCover(folder));
        QCOMPARE(*again.value, *found.value);
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    void coverBeatsFrontWhateverAnswersFirst()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        // front.jpg answers at once, cover.jpg only after it.
        auto cover = std::make_shared<std::shared_ptr<TestHttpExchange>>();
        // The handler stores the exchange without answering, so this one request stays open until
        // the test responds. The shared slot is what the handler and the test both reach it
        // through.
        rig.rig.fake.route(streamer_port::LocalArt, "HEAD",
            u"/mnt/media_rw/usb2/Albums/Red/cover.jpg"_s,
            [cover](const std::shared_ptr<TestHttpExchange> &exchange) { *cover = exchange; });
        auto answer = std::make_shared<std::optional<OptText>>();
        // The probe runs beside the test and leaves its result in the shared slot. Running it to
        // its end here would block, as it cannot finish while cover.jpg is held back.
        [[maybe_unused]] auto probe
            = keepAnswer(rig.folders.probeFolderCover(u"/storage/usb2/Albums/Red"_s), answer);
        QVERIFY(waitUntil([&] { return rig.imageRequests().size() == 4 && *cover; },
            scaledBudget(std::chrono::seconds(5))));
        // All four names have been asked and front.jpg exists, but the probe must not settle for
        // it while a preferred name is still open.
        QVERIFY(!answer->has_value());
        (*cover)->respond(200);
        QVERIFY(
            waitUntil([&] { return answer->has_value(); }, scaledBudget(std::chrono::seconds(5))));
        QCOMPARE(**answer, OptText(rig.imageUrl(u"/mnt/media_rw/usb2/Albums/Red/cover.jpg"_s)));
    }

    void concurrentProbesOfAFolderShareOne()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        auto first = std::make_shared<std::optional<OptText>>();
        auto second = std::make_shared<std::optional<OptText>>();
        [[maybe_unused]] auto a
            = keepAnswer(rig.folders.probeFolderCover(u"/storage/usb2/Albums/Blue"_s), first);
        // Nothing waits between the two calls, so the second probe starts while the first is still
        // open.
        [[maybe_unused]] auto b
            = keepAnswer(rig.folders.probeFolderCover(u"/storage/usb2/Albums/Blue"_s), second);
        QVERIFY(waitUntil([&] { return first->has_value() && second->has_value(); },
            scaledBudget(std::chrono::seconds(5))));
        QCOMPARE(**first, **second);
        QVERIFY(**first);
        // Blue has none of the usual names, so both stages run and can be counted: four HEAD
        // requests and one listing, where two separate probes would make eight and two.
        QCOMPARE(rig.imageRequests().size(), 4);
        QCOMPARE(rig.rig.fake.requestsTo(u"/external_usb"_s).size(), 1);
    }

    void aShareSkipsTheImagePort()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        const QString share = u"/mnt/media_rw/cifs/192.168.0.30/Music"_s;
        const auto found = run(rig.folders.probeFolderCover(share));
        QVERIFY(found.value);
        // The share's path is in the mount form already and comes back unchanged, with the file
        // name added.
        QCOMPARE(*found.value, OptText(rig.imageUrl(share + u"/cover.jpg"_s)));
        QVERIFY(rig.imageRequests().isEmpty());
    }

    void failedHeadsFallBackToTheListing()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        // With the image port answering 500 no HEAD can succeed. A failure counts like a missing
        // file and leads on to the listing, not to an error for the caller.
        rig.rig.fake.server(streamer_port::LocalArt)
            .setFallback(
                [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(500); });
        const auto found = run(rig.folders.probeFolderCover(u"/storage/usb2/Albums/Red"_s));
        QVERIFY(found.value);
        // The listing names cover.jpg last of the two cover-named files.
        QCOMPARE(*found.value, OptText(rig.imageUrl(u"/mnt/media_rw/usb2/Albums/Red/cover.jpg"_s)));
        // One request per name: a failed one is not repeated.
        QCOMPARE(rig.imageRequests().size(), 4);
    }

    void nothingIsAskedWithoutAStreamerOrAFolder_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("folder");
        QTest::addRow("no streamer") << false << u"/storage/usb2/Albums/Red"_s;
        QTest::addRow("a blank folder") << true << u"  "_s;
        // %2E%2E is ".." in percent-encoding, so the rule has to hold for the decoded path; a
        // search for literal dots would miss this row.
        QTest::addRow("a folder stepping up") << true << u"/storage/usb2/%2E%2E/Albums"_s;
    }
    void nothingIsAskedWithoutAStreamerOrAFolder()
    {
        QFETCH(bool, connected);
        QFETCH(QString, folder);
        FolderRig rig;
        QVERIFY(rig.rig.started);
        if (!connected)
            rig.connection = {};
        const auto found = run(rig.folders.probeFolderCover(folder));
        QVERIFY(found.value);
        // Having nothing to ask is no error: the probe completes, and its answer is an empty
        // optional.
        QVERIFY(!*found.value);
        QVERIFY(rig.rig.fake.requests().isEmpty());
        // Nothing was cached: once connected the folder is probed.
        if (!connected) {
            rig.connection = DeviceConnection{.ip = rig.rig.fake.host()};
            // A miss cached while disconnected would be answered here without asking, and the
            // folder would stay without its cover.
            QVERIFY(run(rig.folders.probeFolderCover(folder)).value->has_value());
        }
    }

    void embeddedArtIsAskedOfTheConnectedStreamer()
    {
        FolderRig rig;
        rig.folders.requestUsbEmbeddedArt(u"/storage/usb1/a.flac"_s);
        rig.folders.requestUsbEmbeddedArt(u"  "_s);
        // Two calls, one request: the blank path was dropped.
        QCOMPARE(rig.udp.requests.size(), 1);
        QCOMPARE(rig.udp.requests.first(),
            std::make_pair(rig.rig.fake.host(), u"/storage/usb1/a.flac"_s));
        QCOMPARE(&rig.folders.embeddedArtMessages(), static_cast<OrviaThumbUdp *>(&rig.udp));
        // Only a lower bound, so further listen calls do not break the test.
        QVERIFY(rig.udp.listens >= 2);
        // Without a connection there is no host to send to, so the count stays at one.
        rig.connection = {};
        rig.folders.requestUsbEmbeddedArt(u"/storage/usb1/a.flac"_s);
        QCOMPARE(rig.udp.requests.size(), 1);
    }

    void theVideoLibraryTakesTheFoldersCover()
    {
        FolderRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.state() = FakeStreamerState::withLibrary();
        // The library and the mount roots are declared before the source that receives them, so
        // they are destroyed after it. The connection is passed as a callback and read from the
        // rig at each call.
        VideoLibrary videos{rig.repository, [&rig] { return rig.connection; }};
        UsbMountRoots mountRoots{Clock::instance(), rig.rig.services.orviaMusic};
        VideoSource content{rig.busy, [&rig] { return rig.connection; }, rig.folders, videos,
            VideoSource::Services{.music = rig.rig.services.orviaMusic,
                .newpipe = rig.rig.services.newpipe,
                .player = rig.player,
                .mountRoots = mountRoots,
                .clock = rig.seekClock}};
        // Both items are expected to show this one picture, the cover of the folder and not one of
        // their own.
        const QString cover = rig.imageUrl(u"/mnt/media_rw/usb1/Video/folder.jpg"_s);
        // The second pass asks for the same page again, to show that the covers then come without
        // a new request.
        for (int shown = 0; shown < 2; ++shown) {
            const auto page
                = run(content.viewAllPage(ContentViewAll{.path = u"video_albums"_s}, 50, 0));
            QVERIFY2(page.value, qPrintable(errorText(page)));
            QCOMPARE(page.value->items.size(), 2);
            for (const ContentItem &item : page.value->items)
                QCOMPARE(item.imageUrl, OptText(cover));
        }
        // One probe for the folder, none when the grid is shown again.
        QCOMPARE(rig.imageRequests(), heads(u"/mnt/media_rw/usb1/Video"_s));
    }
};

} // namespace orvia::test

using orvia::test::FolderCoversTest;
ORVIA_TEST(FolderCoversTest)
#include "folder_covers_test.moc"
