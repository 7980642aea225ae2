#include "core/detach.h"
#include "core/event_controller.h"
#include "fakes/fake_favorite_ratings.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

ContentItem itemOf(ContentItemKind kind, const QString &id, const char *raw)
{
    ContentItem item;
    item.kind = kind;
    item.id = id;
    item.raw = parseJson(QByteArray(raw)).value_or(Json::object());
    return item;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class FavoriteStarRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void starCycle_data()
    {
        QTest::addColumn<int>("star");
        QTest::addColumn<int>("clamped");
        QTest::addColumn<int>("next");

        QTest::addRow("below the range") << -1 << 0 << 1;
        QTest::addRow("not a favourite") << 0 << 0 << 1;
        QTest::addRow("one") << 1 << 1 << 2;
        QTest::addRow("two") << 2 << 2 << 3;
        QTest::addRow("three wraps to none") << 3 << 3 << 0;
        QTest::addRow("above the range") << 9 << 3 << 0;
    }
    void starCycle()
    {
        QFETCH(int, star);
        QFETCH(int, clamped);
        QFETCH(int, next);
        QCOMPARE(clampFavoriteStar(star), clamped);
        QCOMPARE(nextFavoriteStar(star), next);
    }

    void ratingMediaType_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("providerId"); // empty: none
        QTest::addColumn<QString>("mediaType");

        const int album = int(ContentItemKind::album);
        const int playlist = int(ContentItemKind::playlist);
        const int mix = int(ContentItemKind::mix);
        const int track = int(ContentItemKind::track);
        const int video = int(ContentItemKind::video);
        QTest::addRow("a tidal album")
            << album << R"({"source":"tidal"})"_ba << QString() << u"TIDAL"_s;
        QTest::addRow("the video service rates as youtube")
            << video << R"({"source":"ZIRUZIRUZ"})"_ba << QString() << u"YOUTUBE"_s;
        QTest::addRow("the cloud's item takes the provider")
            << album << R"({"source":"ORVIA"})"_ba << u"qobuz"_s << u"QOBUZ"_s;
        QTest::addRow("the cloud's item without a provider has none")
            << album << R"({"source":"ORVIA"})"_ba << QString() << QString();
        QTest::addRow("the cloud home's provider id names the cloud")
            << album << R"({"source":"ORVIA"})"_ba << u"orvia_home"_s << QString();
        QTest::addRow("no tag at all takes the provider")
            << track << R"({})"_ba << u"music"_s << u"MUSIC"_s;
        QTest::addRow("a playlist of type all is united")
            << playlist << R"({"type":"ALL"})"_ba << QString() << u"UNITED"_s;
        QTest::addRow("a united mix stays united whatever the provider")
            << mix << R"({"source":"UNITED"})"_ba << u"tidal"_s << u"UNITED"_s;
        QTest::addRow("an album of type all is no united playlist")
            << album << R"({"type":"ALL"})"_ba << QString() << u"ALL"_s;
        QTest::addRow("a kind word gives way to the wrapped record's source")
            << track << R"({"source":"TRACK","data":{"source":"TIDAL"}})"_ba << QString()
            << u"TIDAL"_s;
        QTest::addRow("the wrapped record's kind word does not replace it")
            << track << R"({"source":"TRACK","data":{"type":"TRACK"}})"_ba << QString()
            << u"TRACK"_s;
        QTest::addRow("a device video stays video")
            << video << R"({"type":"VIDEO"})"_ba << QString() << u"VIDEO"_s;
        QTest::addRow("a null source reads the next key")
            << album << R"({"source":null,"mediaType":"bugs"})"_ba << QString() << u"BUGS"_s;
        QTest::addRow("the entity type is read last")
            << album << R"({"EntityType":"apple_music"})"_ba << QString() << u"APPLE_MUSIC"_s;
        QTest::addRow("a named source ignores the wrapped record")
            << album << R"({"source":"QOBUZ","data":{"source":"TIDAL"}})"_ba << QString()
            << u"QOBUZ"_s;
    }
    void ratingMediaType()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, providerId);
        QFETCH(QString, mediaType);
        const ContentItem item = itemOf(ContentItemKind(kind), u"1"_s, raw.constData());
        const std::optional<QString> provider
            = providerId.isEmpty() ? std::nullopt : std::optional(providerId);
        QCOMPARE(ratingMediaTypeFor(item, provider), mediaType);
    }

    // The cloud always takes the new star; the source's own favourites only change when the
    // star crosses 0, and a failure there only marks the result.
    void applyingAStar_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("star");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("serviceFails");
        QTest::addColumn<QStringList>("serviceCalls");
        QTest::addColumn<bool>("synced");

        QTest::addRow("0 to 1 adds it")
            << 0 << 1 << true << false << QStringList{u"add 77"_s} << true;
        QTest::addRow("1 to 2 stays on the cloud")
            << 1 << 2 << true << false << QStringList{} << true;
        QTest::addRow("2 to 3 stays on the cloud")
            << 2 << 3 << true << false << QStringList{} << true;
        QTest::addRow("3 to 0 removes it")
            << 3 << 0 << true << false << QStringList{u"remove 77"_s} << true;
        QTest::addRow("a source without favourites is not told")
            << 0 << 1 << false << false << QStringList{} << true;
        QTest::addRow("the service refusing leaves it unsynced")
            << 0 << 1 << true << true << QStringList{u"add 77"_s} << false;
    }
    void applyingAStar()
    {
        QFETCH(int, previous);
        QFETCH(int, star);
        QFETCH(bool, supported);
        QFETCH(bool, serviceFails);
        QFETCH(QStringList, serviceCalls);
        QFETCH(bool, synced);
        FakeFavoriteRatings ratings;
        FakeContentRepository tidal;
        tidal.supported = supported;
        tidal.fail = serviceFails;
        const ContentItem album = itemOf(ContentItemKind::album, u"77"_s, R"({"source":"TIDAL"})");
        QCOMPARE(
            QCoro::waitFor(applyFavoriteToggle(album, u"TIDAL"_s, star, previous, ratings, &tidal)),
            synced);
        QCOMPARE(ratings.writes, QStringList{u"TIDAL|77=%1"_s.arg(star)});
        QCOMPARE(tidal.calls, serviceCalls);
    }

    void aFailedCloudWriteFailsAndTellsNoSource()
    {
        FakeFavoriteRatings ratings;
        ratings.failWrites = true;
        FakeContentRepository tidal;
        const ContentItem album = itemOf(ContentItemKind::album, u"77"_s, R"({"source":"TIDAL"})");
        // (QCoro's waitFor never returns from a task that throws: the failure is taken first.)
        const TaskFailure failure = QCoro::waitFor(
            failureOf(applyFavoriteToggle(album, u"TIDAL"_s, 1, 0, ratings, &tidal)));
        QVERIFY(failure.error);
        QVERIFY(tidal.calls.isEmpty());
        // Without a source only the cloud is written.
        ratings.failWrites = false;
        QVERIFY(QCoro::waitFor(applyFavoriteToggle(album, u"TIDAL"_s, 1, 0, ratings, nullptr)));
        QCOMPARE(ratings.cloud.value(u"TIDAL|77"_s), 1);
    }

    void removingAFavoriteAlwaysTellsTheSource()
    {
        FakeFavoriteRatings ratings;
        ratings.cloud.insert(u"TIDAL|77"_s, 2);
        FakeContentRepository tidal;
        const ContentItem album = itemOf(ContentItemKind::album, u"77"_s, R"({"source":"TIDAL"})");
        QVERIFY(QCoro::waitFor(removeFavorite(album, u"TIDAL"_s, ratings, &tidal)));
        QCOMPARE(ratings.cloud.value(u"TIDAL|77"_s), 0);
        QCOMPARE(tidal.calls, QStringList{u"remove 77"_s});
    }

    void announcingAStar()
    {
        EventController events;
        QList<ContentFavoriteChangedEvent> heard;
        const EventSubscription listening = events.subscribe<ContentFavoriteChangedEvent>(
            [&heard](const ContentFavoriteChangedEvent &event) { heard.append(event); });
        const ContentItem track = itemOf(ContentItemKind::track, u"9"_s, R"({"source":"QOBUZ"})");
        notifyContentFavoriteChanged(events, track, u"QOBUZ"_s, 2, false);
        QCoreApplication::processEvents();
        QCOMPARE(heard.size(), 1);
        const ContentFavoriteChangedEvent &event = heard.first();
        QCOMPARE(event.mediaType, u"QOBUZ"_s);
        QCOMPARE(event.itemId, u"9"_s);
        QCOMPARE(event.star, 2);
        QCOMPARE(event.kind, ContentItemKind::track);
        QCOMPARE(event.item, track);
        QVERIFY(!event.platformSynced);
    }

    void sameTarget_data()
    {
        QTest::addColumn<int>("mineKind");
        QTest::addColumn<QString>("mineId");
        QTest::addColumn<QByteArray>("mineRaw");
        QTest::addColumn<QString>("eventId");
        QTest::addColumn<int>("otherKind");
        QTest::addColumn<QString>("otherId");
        QTest::addColumn<QByteArray>("otherRaw");
        QTest::addColumn<bool>("listForm");
        QTest::addColumn<bool>("detailForm");

        const int album = int(ContentItemKind::album);
        const int playlist = int(ContentItemKind::playlist);
        QTest::addRow("the event's id is mine") << album << u"77"_s << "{}"_ba << u" 77 "_s << album
                                                << u"other"_s << "{}"_ba << true << true;
        QTest::addRow("the event's id is my client key")
            << album << u"77"_s << R"({"clientKey":"ck-1"})"_ba << u"ck-1"_s << album << u"other"_s
            << "{}"_ba << true << true;
        QTest::addRow("the event's item has my id") << album << u"77"_s << "{}"_ba << QString()
                                                    << album << u"77"_s << "{}"_ba << true << false;
        QTest::addRow("only the client key is shared")
            << album << u"77"_s << R"({"clientKey":"ck-1"})"_ba << u"88"_s << album << u"88"_s
            << R"({"clientKey":"ck-1"})"_ba << true << false;
        QTest::addRow("two items without an id") << album << QString() << "{}"_ba << QString()
                                                 << album << QString() << "{}"_ba << false << false;
        QTest::addRow("another item") << album << u"77"_s << "{}"_ba << u"88"_s << album << u"88"_s
                                      << "{}"_ba << false << false;
        QTest::addRow("qobuz playlists sharing the qobuz id")
            << playlist << u"a1"_s << R"({"source":"QOBUZ","qobuz_id":"555"})"_ba << u"b2"_s
            << playlist << u"b2"_s << R"({"source":"QOBUZ","qobuz_id":"555"})"_ba << true << true;
        QTest::addRow("qobuz playlists sharing a client key, detail form too")
            << playlist << u"a1"_s << R"({"type":"qobuz","clientKey":"ck-9"})"_ba << u"b2"_s
            << playlist << u"b2"_s << R"({"type":"qobuz","clientKey":"ck-9"})"_ba << true << true;
        QTest::addRow("the event's id is the qobuz id of mine")
            << playlist << u"a1"_s << R"({"source":"QOBUZ","qobuz_id":"555"})"_ba << u"555"_s
            << playlist << u"b2"_s << R"({"source":"QOBUZ"})"_ba << true << true;
        QTest::addRow("qobuz playlists sharing only 0 and null")
            << playlist << u"a1"_s << R"({"source":"QOBUZ","qobuz_id":"0","id":"null"})"_ba
            << u"b2"_s << playlist << u"b2"_s
            << R"({"source":"QOBUZ","qobuz_id":"0","id":"null"})"_ba << false << false;
        QTest::addRow("a qobuz id shared by albums counts for nothing")
            << album << u"a1"_s << R"({"source":"QOBUZ","qobuz_id":"555"})"_ba << u"b2"_s << album
            << u"b2"_s << R"({"source":"QOBUZ","qobuz_id":"555"})"_ba << false << false;
    }
    void sameTarget()
    {
        QFETCH(int, mineKind);
        QFETCH(QString, mineId);
        QFETCH(QByteArray, mineRaw);
        QFETCH(QString, eventId);
        QFETCH(int, otherKind);
        QFETCH(QString, otherId);
        QFETCH(QByteArray, otherRaw);
        QFETCH(bool, listForm);
        QFETCH(bool, detailForm);
        const ContentItem mine = itemOf(ContentItemKind(mineKind), mineId, mineRaw.constData());
        const ContentItem other = itemOf(ContentItemKind(otherKind), otherId, otherRaw.constData());
        QCOMPARE(sameFavoriteTarget(mine, eventId, other), listForm);
        QCOMPARE(sameFavoriteTarget(mine, eventId, other, true), detailForm);
    }
};

ORVIA_TEST(FavoriteStarRulesTest)

} // namespace orvia::test
#include "favorite_star_rules_test.moc"
