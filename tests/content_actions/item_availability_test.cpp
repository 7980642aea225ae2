#include "card_items.h"
#include "fake_clock.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/shared/content/cards/item_availability.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

ContentItem track(const QByteArray &raw, const QString &id = u"t"_s)
{
    return cardItem(ContentItemKind::track, raw, id);
}

// The services that mark the item unavailable, in test order.
QString unavailableBy(const ContentItem &item)
{
    QStringList by;
    if (contentItemIsQobuzUnavailable(item))
        by << u"qobuz"_s;
    if (contentItemIsAppleMusicUnavailable(item))
        by << u"apple"_s;
    if (contentItemIsTidalUnavailable(item))
        by << u"tidal"_s;
    if (contentItemIsBugsUnavailable(item))
        by << u"bugs"_s;
    return by.join(u' ');
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ItemAvailabilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void availabilityPerService_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("unavailable");

        const int track = int(ContentItemKind::track);
        const int video = int(ContentItemKind::video);
        const int album = int(ContentItemKind::album);
        QTest::addRow("Qobuz not streamable but sampleable")
            << track << "{'source':'QOBUZ','streamable':false,'sampleable':true}"_ba << u""_s;
        QTest::addRow("Qobuz neither")
            << track << "{'source':'QOBUZ','streamable':false,'sampleable':false}"_ba << u"qobuz"_s;
        QTest::addRow("Qobuz only streamable null")
            << track << "{'source':'QOBUZ','streamable':null}"_ba << u"qobuz"_s;
        QTest::addRow("Qobuz in the data map")
            << track << "{'source':'qobuz','data':{'streamable':false}}"_ba << u"qobuz"_s;
        QTest::addRow("Qobuz without either key") << track << "{'source':'QOBUZ'}"_ba << u""_s;
        QTest::addRow("a Qobuz album is never unavailable here")
            << album << "{'source':'QOBUZ','streamable':false}"_ba << u""_s;
        QTest::addRow("Tidal with a cloud key is always available")
            << track << "{'source':'TIDAL','clientKey':'c1','streamReady':false}"_ba << u""_s;
        QTest::addRow("Tidal not ready in its data map")
            << track << "{'source':'TIDAL','data':{'streamReady':false}}"_ba << u"tidal"_s;
        QTest::addRow("Tidal ready, but its item map is not")
            << track << "{'source':'TIDAL','streamReady':true,'item':{'streamReady':null}}"_ba
            << u"tidal"_s;
        QTest::addRow("Tidal video not ready")
            << video << "{'source':'TIDAL','streamReady':'false'}"_ba << u"tidal"_s;
        QTest::addRow("Tidal ready everywhere")
            << track << "{'source':'TIDAL','streamReady':true,'item':{'streamReady':true}}"_ba
            << u""_s;
        QTest::addRow("Tidal without streamReady") << track << "{'source':'TIDAL'}"_ba << u""_s;
        QTest::addRow("Apple Music song with play parameters")
            << track << "{'source':'APPLE_MUSIC','attributes':{'playParams':{'id':'1'}}}"_ba
            << u""_s;
        QTest::addRow("Apple Music song without play parameters")
            << track << "{'source':'APPLE_MUSIC','attributes':{'name':'x'}}"_ba << u"apple"_s;
        QTest::addRow("Apple Music record stored as JSON text")
            << track
            << QByteArray(
                   "{\"source\":\"APPLE_MUSIC\","
                   "\"data\":\"{\\\"attributes\\\":{\\\"playParams\\\":{\\\"id\\\":\\\"9\\\"}}}\"}")
            << u""_s;
        QTest::addRow("Apple Music play parameters one level down")
            << track
            << "{'source':'APPLE_MUSIC','data':{'type':'songs','data':{'attributes':{'playParams':{}}}}}"_ba
            << u""_s;
        QTest::addRow("Apple Music member-stored track")
            << track << "{'source':'APPLE_MUSIC','clientKey':'c'}"_ba << u""_s;
        QTest::addRow("an Apple Music album is never unavailable here")
            << album << "{'source':'APPLE_MUSIC'}"_ba << u""_s;
        QTest::addRow("an Apple Music music video without play parameters")
            << video << "{'source':'APPLE_MUSIC','type':'music-videos'}"_ba << u"apple"_s;
        QTest::addRow("Bugs without streaming rights")
            << track << "{'source':'BUGS','rights':{'streaming':{'service_yn':false}}}"_ba
            << u"bugs"_s;
        QTest::addRow("Bugs rights in the data map")
            << video << "{'source':'BUGS','data':{'rights':{'streaming':{'service_yn':'N'}}}}"_ba
            << u"bugs"_s;
        QTest::addRow("Bugs without service_yn")
            << track << "{'source':'BUGS','rights':{'streaming':{}}}"_ba << u""_s;
        QTest::addRow("Bugs with streaming rights")
            << track << "{'source':'BUGS','rights':{'streaming':{'service_yn':true}}}"_ba << u""_s;
        QTest::addRow("a library track is judged by the streamer")
            << track << "{'source':'MUSIC','streamable':false}"_ba << u""_s;
    }
    void availabilityPerService()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, unavailable);
        const ContentItem item = cardItem(ContentItemKind(kind), raw);
        QCOMPARE(unavailableBy(item), unavailable);
        QCOMPARE(contentItemIsStreamingUnavailable(item), !unavailable.isEmpty());
        QCOMPARE(contentItemIsUnplayableForQueue(item), !unavailable.isEmpty());
    }

    void memberStoredTracks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("stored");
        QTest::addRow("a cloud Tidal track")
            << int(ContentItemKind::track) << "{'clientKey':'c','type':'tidal'}"_ba << true;
        QTest::addRow("the source when no type")
            << int(ContentItemKind::video) << "{'clientKey':'c','source':'YOUTUBE'}"_ba << true;
        QTest::addRow("a blank key")
            << int(ContentItemKind::track) << "{'clientKey':'  ','type':'TIDAL'}"_ba << false;
        QTest::addRow("an unknown type")
            << int(ContentItemKind::track) << "{'clientKey':'c','type':'SPOTIFY'}"_ba << false;
        QTest::addRow("an album") << int(ContentItemKind::album)
                                  << "{'clientKey':'c','type':'TIDAL'}"_ba << false;
    }
    void memberStoredTracks()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(bool, stored);
        QCOMPARE(contentItemIsOrviaMemberStoredTrack(cardItem(ContentItemKind(kind), raw)), stored);
    }

    // Library items left out by their own mark or by the streamer's verdict.
    void playableForQueueHonoursTheStreamer()
    {
        const ContentItem marked = track("{'source':'MUSIC','_isPlayable':false}"_ba, u"m"_s);
        const ContentItem judged = track("{'source':'MUSIC','#fii':'f1'}"_ba, u"j"_s);
        const ContentItem fine = track("{'source':'MUSIC','_isPlayable':true}"_ba, u"f"_s);
        const ContentItem album = cardItem(ContentItemKind::album, "{'source':'MUSIC'}"_ba, u"a"_s);
        const PlayabilityVerdict verdict = [](const ContentItem &item) -> std::optional<bool> {
            if (item.id == u"j"_s)
                return false;
            if (item.id == u"f"_s)
                return false; // the record's own mark wins
            return std::nullopt;
        };
        QList<QString> ids;
        for (const ContentItem &item :
            contentItemsPlayableForQueue({marked, judged, fine, album}, verdict))
            ids.append(item.id);
        QCOMPARE(ids, (QList<QString>{u"f"_s, u"a"_s}));
        QCOMPARE(contentItemsPlayableForQueue({marked, judged, fine, album}).size(), 3);
    }

    void playAllSkipsUnplayable_data()
    {
        QTest::addColumn<QList<QByteArray>>("raws"); // "album:" marks an album
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("toast");

        const QByteArray locked = "{'source':'BUGS','rights':{'streaming':{'service_yn':false}}}";
        const QByteArray open = "{'source':'BUGS'}";
        QTest::addRow("only unavailable tracks: the toast, nothing played") << QList<QByteArray>{
            locked, locked} << false << QStringList{} << u"track_not_playable"_s;
        QTest::addRow("albums only are played")
            << QList<QByteArray>{"album:" + open, "album:" + locked} << true
            << QStringList{u"playAll 2"_s} << u""_s;
        QTest::addRow("some unavailable tracks: the rest") << QList<QByteArray>{locked, open,
            open} << true << QStringList{u"playAll 2"_s} << u""_s;
        QTest::addRow("nothing at all is handed on")
            << QList<QByteArray>{} << true << QStringList{u"playAll 0"_s} << u""_s;
        QTest::addRow("a library track the streamer judged unplayable is left out")
            << QList<QByteArray>{"{'source':'MUSIC','#fii':'f1'}", open} << true
            << QStringList{u"playAll 1"_s} << u""_s;
    }
    // The play commands' play-all, with the streamer's verdicts that the commands were given.
    void playAllSkipsUnplayable()
    {
        QFETCH(QList<QByteArray>, raws);
        FakeClock clock;
        ToastBloc toasts(clock);
        FakeContentSource source(u"bugs"_s);
        const PlayCommands services(
            {.toasts = &toasts, .verdicts = [](const ContentItem &item) -> std::optional<bool> {
                 if (item.raw.contains("#fii"))
                     return false;
                 return std::nullopt;
             }});
        QList<ContentItem> items;
        for (const QByteArray &raw : raws) {
            items.append(raw.startsWith("album:") ? cardItem(ContentItemKind::album, raw.mid(6))
                                                  : cardItem(ContentItemKind::track, raw));
        }
        const PlayOutcome played
            = QCoro::waitFor(services.playAll(bugsContentProvider(source), items));
        clock.settle();
        QFETCH(bool, result);
        QCOMPARE(played.sent, result);
        QCOMPARE(played.refusal, result ? QString() : u"track_not_playable"_s);
        QFETCH(QStringList, calls);
        QCOMPARE(source.calls, calls);
        QFETCH(QString, toast);
        QCOMPARE(toasts.message(), toast);
    }

    // A device-library video is named a video; every other item, and a whole list, music.
    void messagesNameTheType()
    {
        AppTranslator translator;
        translator.load(AppLocale(u"en"_s, u"US"_s));
        QCoreApplication::installTranslator(&translator);
        const QString video
            = trackNotPlayableMessage(cardItem(ContentItemKind::video, "{'source':'video'}"_ba));
        const QString tidalVideo
            = trackNotPlayableMessage(cardItem(ContentItemKind::video, "{'source':'TIDAL'}"_ba));
        const QString libraryTrack
            = trackNotPlayableMessage(cardItem(ContentItemKind::track, "{'source':'VIDEO'}"_ba));
        const QString all = allTracksNotPlayableMessage();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(video, u"This Video cannot be played."_s);
        QCOMPARE(tidalVideo, u"This Music cannot be played."_s);
        QCOMPARE(libraryTrack, u"This Music cannot be played."_s);
        QCOMPARE(all, u"This Music cannot be played."_s);
    }
};

ORVIA_TEST(ItemAvailabilityTest)

} // namespace orvia::test
#include "item_availability_test.moc"
