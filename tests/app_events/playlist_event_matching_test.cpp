/*
 * Tests the pure functions that decide whether a like or edit event concerns a given playlist, and
 * the one that merges an edited playlist into the one already held. A playlist can be known by its
 * own id or by the id or client key in its raw JSON, so the matching tables try each of these. The
 * merge tests compare the resulting fields and the raw JSON.
 */
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets the test tables store and fetch an optional item. The macro has to stand at global scope,
// hence the fully qualified name.
Q_DECLARE_METATYPE(std::optional<orvia::ContentItem>)

namespace orvia::test {

namespace playlist_matching_test_detail {

// Each playlist gets the title "Mine", which the merge tests rely on. `raw` must be valid JSON, as
// the parse result is dereferenced unchecked.
ContentItem playlist(const QString &id, const char *raw)
{
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = id,
        .title = u"Mine"_s,
        .raw = *parseJson(QByteArray(raw))};
}

} // namespace playlist_matching_test_detail

using namespace playlist_matching_test_detail;

class PlaylistEventMatchingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void likeMatches_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("playlistId");
        QTest::addColumn<bool>("matches");

        const ContentItem item = playlist(u" 42 "_s, R"({"id":7,"clientKey":"ck-1"})");
        QTest::addRow("own id, trimmed both sides") << item << u"42 "_s << true;
        // The raw id is the number 7 while the event carries the text "7", so numbers are compared
        // by their text form.
        QTest::addRow("raw numeric id") << item << u"7"_s << true;
        QTest::addRow("raw client key") << item << u" ck-1"_s << true;
        QTest::addRow("other id") << item << u"43"_s << false;
        QTest::addRow("empty id") << playlist(QString(), R"({})") << QString() << false;
        // Both sides are blank and would be equal after trimming, but a blank id identifies
        // nothing and must not match.
        QTest::addRow("blank id") << playlist(u" "_s, R"({"id":" "})") << u"  "_s << false;
    }

    void likeMatches()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, playlistId);
        QFETCH(bool, matches);
        QCOMPARE(playlistLikeMatches(item, playlistId), matches);
    }

    void editMatches_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("playlistId");
        QTest::addColumn<std::optional<ContentItem>>("edited");
        QTest::addColumn<bool>("matches");

        const ContentItem cloud = playlist(u"p1"_s, R"({"isOrvia":true,"clientKey":"c1"})");
        const ContentItem service = playlist(u"p1"_s, R"({"id":"p1"})");
        QTest::addRow("no item: by the event's id against the raw client key")
            << cloud << u" c1 "_s << std::optional<ContentItem>() << true;
        QTest::addRow("no item: another id")
            << cloud << u"x"_s << std::optional<ContentItem>() << false;
        // Both ids and the event's id are p1, so only the `isOrvia` flag, set on one side alone,
        // keeps the two apart.
        QTest::addRow("maker cloud never matches a service playlist of the same id")
            << cloud << u"p1"_s << std::optional<ContentItem>(service) << false;
        // The edited item's client key p1 equals the service playlist's id, which is enough for a
        // match even though the event's own id is "other".
        QTest::addRow("by a key the edited item carries")
            << service << u"other"_s
            << std::optional<ContentItem>(playlist(u"z"_s, R"({"clientKey":"p1"})")) << true;
        QTest::addRow("no shared key")
            << service << u"other"_s
            << std::optional<ContentItem>(playlist(u"z"_s, R"({"clientKey":"y"})")) << false;
    }

    void editMatches()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, playlistId);
        QFETCH(std::optional<ContentItem>, edited);
        QFETCH(bool, matches);
        QCOMPARE(playlistEditMatches(
                     item, PlaylistEditedEvent{.playlistId = playlistId, .item = edited}),
            matches);
    }

    void mergeKeepsIdentityAndTakesTheEdit()
    {
        ContentItem existing = playlist(u"p1"_s,
            R"({"id":"p1","clientKey":"c1","share":1,"comment":"old","tags":["a"],"x":1})");
        existing.imageUrl = u"http://img/old"_s;
        // The edit brings one case of each kind: id and clientKey, which must not replace the
        // existing ones; comment, which does; y, which is new; and a null share, which leaves the
        // old value 1 in place, written as the text "1".
        ContentItem edited = playlist(
            u"p9"_s, R"({"id":"p9","clientKey":"c9","comment":"new","y":2,"share":null})");
        // An empty title and a blank image address count as not edited, so the old ones stay.
        edited.title.clear();
        edited.imageUrl = u"  "_s;

        const ContentItem merged = mergeEditedPlaylist(existing, edited);

        QCOMPARE(merged.id, u"p1"_s);
        QCOMPARE(merged.title, u"Mine"_s);
        QCOMPARE(merged.imageUrl, std::optional<QString>(u"http://img/old"_s));
        const Json expected = *parseJson(QByteArray(
            R"({"id":"p1","clientKey":"c1","share":"1","comment":"new","tags":["a"],"x":1,"y":2,"title":"Mine"})"));
        // Comparing the text makes the order of keys count as well: the existing keys keep their
        // places, and y and title follow them.
        QCOMPARE(toJsonText(merged.raw), toJsonText(expected));
    }

    void mergeTakesEditedTitleAndImage()
    {
        ContentItem existing = playlist(u"p1"_s, R"({})");
        ContentItem edited = playlist(u"p1"_s, R"({})");
        edited.title = u"Renamed"_s;
        edited.imageUrl = u"http://img/new"_s;

        const ContentItem merged = mergeEditedPlaylist(existing, edited);
        QCOMPARE(merged.title, u"Renamed"_s);
        QCOMPARE(merged.imageUrl, edited.imageUrl);
        // Neither side has a share value, yet the merged record gets one as an empty string, along
        // with the new title.
        QCOMPARE(toJsonText(merged.raw), uR"({"title":"Renamed","share":""})"_s);
    }
};

} // namespace orvia::test

using orvia::test::PlaylistEventMatchingTest;
ORVIA_TEST(PlaylistEventMatchingTest)
#include "playlist_event_matching_test.moc"
