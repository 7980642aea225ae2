/*
 * Checks how a feed post is turned into the content item it shares. Each table row is a post in
 * JSON that is parsed by SocialFeedPost::fromJson and then given to sharedContentSource and
 * sharedContentHeader. The source tag is expected for every row, while the item may be absent. A
 * separate test builds the post in code to check the title and picture.
 */
#include "orvia_one/features/home/bloc/shared_content.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

class SharedContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The post as the cloud writes it, the source tag, and the item it shares (kind name and
    // id, raw record as JSON text; an empty kind stands for no item).
    void sharedItemFollowsDataType_data()
    {
        // Qt Test runs this function first and then the test of the same name once per row, so the
        // order of the values in a row must match these columns.
        QTest::addColumn<QByteArray>("post");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");

        // For tracks the raw record repeats dataType and mediaType and adds the source tag and the
        // ids the post has.
        QTest::addRow("qobuz track")
            << R"({"dataType":"EXTERNAL_TRACK","mediaType":"QOBUZ","targetClientKey":"123"})"_ba
            << u"QOBUZ"_s << u"track"_s << u"123"_s
            << R"({"dataType":"EXTERNAL_TRACK","mediaType":"QOBUZ","source":"QOBUZ","clientKey":"123"})"_ba;
        // With both ids present the client key wins: the item's id is "9", not "5". The raw record
        // keeps both, the numeric one as a number, and leaves mediaType in lower case although the
        // source tag is upper case.
        QTest::addRow("qobuz track in lower case, with a numeric id too")
            << R"({"dataType":"EXTERNAL_TRACK","mediaType":"qobuz","targetClientKey":"9","targetId":5})"_ba
            << u"QOBUZ"_s << u"track"_s << u"9"_s
            << R"({"dataType":"EXTERNAL_TRACK","mediaType":"qobuz","source":"QOBUZ","clientKey":"9","id":5})"_ba;
        // TRACK takes its id from the numeric targetId, so 42 becomes the text "42". The media
        // type alone turns the kind from track into video and gives a source tag spelled
        // differently from it.
        QTest::addRow("video service track")
            << R"({"dataType":"TRACK","mediaType":"YouTube","targetId":42})"_ba << u"ZIRUZIRUZ"_s
            << u"video"_s << u"42"_s
            << R"({"dataType":"TRACK","mediaType":"YouTube","source":"ZIRUZIRUZ","id":42})"_ba;
        QTest::addRow("bugs music video")
            << R"({"dataType":"EXTERNAL_TRACK","mediaType":"BUGS_MV","targetClientKey":"m1"})"_ba
            << u"BUGS_MV"_s << u"video"_s << u"m1"_s
            << R"({"dataType":"EXTERNAL_TRACK","mediaType":"BUGS_MV","source":"BUGS_MV","clientKey":"m1"})"_ba;
        QTest::addRow("track without media type")
            << R"({"dataType":"TRACK","mediaType":"","targetId":7})"_ba << u"ORVIA"_s << u"track"_s
            << u"7"_s << R"({"dataType":"TRACK","mediaType":"","source":"ORVIA","id":7})"_ba;
        // A BUGS playlist has a record of its own shape: the key 77 is written twice, as clientKey
        // and as es_album_id, and dataType is not carried over.
        QTest::addRow("bugs playlist")
            << R"({"dataType":"EXTERNAL_PLAYLIST","mediaType":"BUGS","targetClientKey":"77"})"_ba
            << u"BUGS"_s << u"playlist"_s << u"77"_s
            << R"({"source":"BUGS","type":"BUGS","clientKey":"77","es_album_id":"77","realType":"MUSIC_PD"})"_ba;
        QTest::addRow("tidal playlist keeps an empty record")
            << R"({"dataType":"EXTERNAL_PLAYLIST","mediaType":"TIDAL","targetClientKey":"ab"})"_ba
            << u"TIDAL"_s << u"playlist"_s << u"ab"_s << "{}"_ba;
        // The isOrvia flag decides the source here, over the media type MUSIC. The row without a
        // target id below lacks the flag and keeps MUSIC.
        QTest::addRow("orvia playlist")
            << R"({"dataType":"PLAYLIST","mediaType":"MUSIC","isOrvia":true,"targetId":31})"_ba
            << u"ORVIA"_s << u"playlist"_s << u"31"_s << "{}"_ba;
        // The tag keeps the spelling "Tidal", whereas the lower-case qobuz track above is tagged
        // in upper case.
        QTest::addRow("album as the cloud writes its media type")
            << R"({"dataType":"EXTERNAL_ALBUM","mediaType":"Tidal","targetClientKey":"x"})"_ba
            << u"Tidal"_s << u"album"_s << u"x"_s << "{}"_ba;
        QTest::addRow("artist")
            << R"({"dataType":"EXTERNAL_ARTIST","mediaType":"QOBUZ","targetClientKey":"a7"})"_ba
            << u"QOBUZ"_s << u"artist"_s << u"a7"_s << "{}"_ba;
        // Albums are identified by the client key only: targetId 3 does not stand in for it, and
        // no item results. The source tag is still given.
        QTest::addRow("album without client key")
            << R"({"dataType":"EXTERNAL_ALBUM","mediaType":"TIDAL","targetId":3})"_ba << u"TIDAL"_s
            << QString() << QString() << QByteArray();
        QTest::addRow("album with an empty client key")
            << R"({"dataType":"EXTERNAL_ALBUM","mediaType":"TIDAL","targetClientKey":""})"_ba
            << u"TIDAL"_s << QString() << QString() << QByteArray();
        // The reverse of the album case: PLAYLIST needs targetId, and the client key "k" does not
        // replace it.
        QTest::addRow("playlist without target id")
            << R"({"dataType":"PLAYLIST","mediaType":"MUSIC","targetClientKey":"k"})"_ba
            << u"MUSIC"_s << QString() << QString() << QByteArray();
        QTest::addRow("an unknown data type")
            << R"({"dataType":"ALBUM","mediaType":"TIDAL","targetId":3})"_ba << u"TIDAL"_s
            << QString() << QString() << QByteArray();
        QTest::addRow("a post that shares nothing") << R"({"mediaType":"MUSIC"})"_ba << u"MUSIC"_s
                                                    << QString() << QString() << QByteArray();
    }
    void sharedItemFollowsDataType()
    {
        QFETCH(QByteArray, post);
        QFETCH(QString, source);
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);

        const SocialFeedPost read = SocialFeedPost::fromJson(Json::parse(post.toStdString()));
        QCOMPARE(sharedContentSource(read), source);
        const std::optional<ContentItem> item = sharedContentHeader(read);
        QCOMPARE(item.has_value(), !kind.isEmpty());
        // Rows without an item stop here, as there is nothing to dereference and their empty raw
        // column is not valid JSON to parse.
        if (!item)
            return;
        QCOMPARE(contentItemKindName(item->kind), kind);
        QCOMPARE(item->id, id);
        // The expected text is parsed and dumped as well, so white space in the table does not
        // matter. Value types do: 5 and "5" dump differently.
        QCOMPARE(fromStd(item->raw.dump()), fromStd(Json::parse(raw.toStdString()).dump()));
    }

    // The item shows as the post did: its title and its first picture, no subtitle.
    void itemTakesTitleAndFirstPicture()
    {
        SocialFeedPost post;
        post.dataType = u"EXTERNAL_TRACK"_s;
        post.mediaType = u"QOBUZ"_s;
        post.targetClientKey = u"123"_s;
        post.title = u"Late night"_s;
        post.images = {{.url = u"https://img.test/1.jpg"_s}, {.url = u"https://img.test/2.jpg"_s}};
        const std::optional<ContentItem> item = sharedContentHeader(post);
        QVERIFY(item);
        QCOMPARE(item->title, u"Late night"_s);
        QCOMPARE(item->subtitle, QString());
        QCOMPARE(item->imageUrl, std::optional<QString>(u"https://img.test/1.jpg"_s));

        // Only the pictures differ from the post above, so the missing image URL comes from them
        // alone. It is expected as nullopt, not as an empty string.
        SocialFeedPost bare = post;
        bare.images.clear();
        QCOMPARE(sharedContentHeader(bare)->imageUrl, std::nullopt);
    }
};

} // namespace orvia::test::home

using orvia::test::home::SharedContentTest;
ORVIA_TEST(SharedContentTest)
#include "shared_content_test.moc"
