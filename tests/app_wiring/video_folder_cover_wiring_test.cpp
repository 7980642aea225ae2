#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "shown_app.h"
#include "shown_video_tabs.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The HEAD requests the streamer's image port received.
QStringList coverProbes(const FakeStreamer &streamer)
{
    QStringList asked;
    for (const FakeStreamerRequest &request : streamer.requests()) {
        if (request.port == streamer_port::LocalArt && request.request.method == "HEAD")
            asked.append(request.request.path);
    }
    return asked;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// In the running app the folder use case is the video library's folder-cover probe: videos
// without artwork show the picture of their folder, probed once per folder.
class VideoFolderCoverWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void videosWithoutArtShowTheirFoldersPicture()
    {
        ShownApp shown(u"app_video_folder_cover_"_s);
        QVERIFY(shown.started);
        VideoTabsScreen *tabs = shownVideoTabs(shown);
        QVERIFY(tabs);
        ContentAllBloc *albums = tabs->albums()->bloc();
        const QString cover
            = u"http://"_s + shown.streamer.host() + u":8080/mnt/media_rw/usb1/Video/folder.jpg"_s;
        for (const ContentItem &item : albums->state().items)
            QCOMPARE(item.imageUrl, std::optional<QString>(cover));
        const QString folder = u"/mnt/media_rw/usb1/Video/"_s;
        const QStringList oneProbe{folder + u"folder.jpg"_s, folder + u"cover.jpg"_s,
            folder + u"album.jpg"_s, folder + u"front.jpg"_s};
        QStringList probes = coverProbes(shown.streamer);
        probes.sort();
        QStringList expected = oneProbe;
        expected.sort();
        QCOMPARE(probes, expected);
        shown.screen->settle();
        shown.screen->grab(u"albums"_s);

        // Listed again, the grid asks the cache: no more probes.
        const auto listed = [&] { return shown.streamer.requestsTo(u"/v1/video_albums"_s).size(); };
        const auto before = listed();
        [[maybe_unused]] const QmlCall refreshing = albums->blocToRefresh();
        QVERIFY(shown.rig.settleUntil([&] { return listed() > before && albums->isLoaded(); }));
        shown.screen->settle();
        for (const ContentItem &item : albums->state().items)
            QCOMPARE(item.imageUrl, std::optional<QString>(cover));
        QCOMPARE(coverProbes(shown.streamer).size(), 4);
    }
};

ORVIA_TEST(VideoFolderCoverWiringTest)

} // namespace orvia::test

#include "video_folder_cover_wiring_test.moc"
