#include "fake_clock.h"
#include "orvia_one/app/detail_wiring.h"
#include "orvia_one/shared/content/my_playlist_covers.h"
#include "test_registry.h"

#include "core/lenient_json.h"
#include "sources/content_repository.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A service whose playlist already names its new cover; it writes down what it is asked for.
class ReloadingService final : public ContentRepository
{
public:
    QCoro::Task<ContentItem> albumDetail(ContentItem album) override
    {
        asked.append(album);
        album.imageUrl = u"https://resources.invalid/images/new/640x640.jpg"_s;
        co_return album;
    }

    QList<ContentItem> asked;
};

QCoro::Task<bool> downloads(QString)
{
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The editor's cover watches as the root makes them: they reload the edited playlist through
// its service and hand it on marked as the member's own.
class DetailWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theWatchesReloadThroughTheService_data()
    {
        QTest::addColumn<bool>("qobuz");
        QTest::addRow("Tidal") << false;
        QTest::addRow("Qobuz") << true;
    }
    void theWatchesReloadThroughTheService()
    {
        QFETCH(bool, qobuz);
        FakeClock clock;
        const MyPlaylistCoverWatcher watcher(clock, &downloads);
        ReloadingService service;
        const PlaylistEditServices::CoverWatch watch
            = qobuz ? qobuzCoverWatch(watcher, service) : tidalCoverWatch(watcher, service);
        QList<ContentItem> reported;
        const ContentItem saved{
            .kind = ContentItemKind::playlist, .id = u"p1"_s, .title = u"Mine"_s};
        watch(saved, u"https://resources.invalid/images/old/640x640.jpg"_s,
            [&reported](ContentItem item) { reported.append(std::move(item)); });
        clock.settle();
        QCOMPARE(service.asked.size(), 1);
        QCOMPARE(service.asked.first().id, u"p1"_s);
        QCOMPARE(service.asked.first().raw.contains("_qobuzCoverWatch"), qobuz);
        QCOMPARE(reported.size(), 1);
        const Json &raw = reported.first().raw;
        QVERIFY(raw.value(qobuz ? "_qobuzMyPlaylist" : "_tidalMyPlaylist", false));
    }
};

} // namespace orvia::test

using orvia::test::DetailWiringTest;
ORVIA_TEST(DetailWiringTest)

#include "detail_wiring_test.moc"
