/*
 * Checks the rules of SocialFeedUseCases for making a post: which FeedTarget an item becomes, how
 * a video id is read from an address, how a picture is named, addressed and identified, and how
 * the cloud's answer is judged. The functions under test are static and get everything they need
 * as arguments, even the time, so no state passes between tests and their order does not matter.
 * Most rules are tables whose rows pit one source of a value against another, and so fix the order
 * in which sources are tried.
 */
#include "social_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::social {

namespace feed_post_rules_test_detail {

// Rows differ only in kind, id and raw. The title is the same for all of them, as no expected
// target depends on it.
ContentItem itemOf(ContentItemKind kind, const QString &id, const char *raw)
{
    return ContentItem{.kind = kind, .id = id, .title = u"Blue"_s, .raw = js(raw)};
}

} // namespace feed_post_rules_test_detail

using namespace feed_post_rules_test_detail;

} // namespace orvia::test::social

// The macro has to be used outside any namespace, with the full type name, which is why the
// namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(orvia::FeedTarget)

namespace orvia::test::social {

// The rules a post is made by: what it shares, and how its pictures are named and addressed.
class FeedPostRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Members left out of an expected target keep their defaults, and the test compares all three.
    // A row therefore also states which of id and clientKey must stay unset.
    void targetOfTheSharedItem_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<FeedTarget>("expected");
        using K = ContentItemKind;
        // isOrvia outweighs the TIDAL media type: the target is a plain PLAYLIST with the text
        // '812' read as the number 812, and the key 'abc' is not used.
        QTest::addRow("cloud playlist shared from the Tidal list")
            << itemOf(K::playlist, u"pl-1"_s, "{'id':'812','isOrvia':true,'clientKey':'abc'}")
            << u"TIDAL"_s << FeedTarget{.dataType = u"PLAYLIST"_s, .id = 812};
        // Here the service's key wins. The number 77 is in raw and in the item id, yet id stays
        // unset.
        QTest::addRow("Tidal album by its key")
            << itemOf(K::album, u"77"_s, "{'id':77,'clientKey':'tidal-77'}") << u"TIDAL"_s
            << FeedTarget{.dataType = u"EXTERNAL_ALBUM"_s, .clientKey = u"tidal-77"_s};
        QTest::addRow("media type in lower case")
            << itemOf(K::album, u"77"_s, "{'uuid':'u-1'}") << u"tidal"_s
            << FeedTarget{.dataType = u"EXTERNAL_ALBUM"_s, .clientKey = u"u-1"_s};
        // With an empty raw, the item's own id is the last resort for the key.
        QTest::addRow("service track without a key: its id")
            << itemOf(K::track, u"t-9"_s, "{}") << u"BUGS"_s
            << FeedTarget{.dataType = u"EXTERNAL_TRACK"_s, .clientKey = u"t-9"_s};
        // The number 4455 becomes the text key "4455", and it is taken before the item id x.
        QTest::addRow("service key in a later field, as text")
            << itemOf(K::track, u"x"_s, "{'song_id':4455}") << u"KUGOU"_s
            << FeedTarget{.dataType = u"EXTERNAL_TRACK"_s, .clientKey = u"4455"_s};
        // The key has to stay text: read as a number it would lose its leading zeros.
        QTest::addRow("Qobuz album by its catalogue key")
            << itemOf(K::album, u"0060253780968"_s, "{}") << u"QOBUZ"_s
            << FeedTarget{.dataType = u"EXTERNAL_ALBUM"_s, .clientKey = u"0060253780968"_s};
        QTest::addRow("composer shares as artist")
            << itemOf(K::composer, u"c"_s, "{'applemusic_id':'am-3'}") << u"APPLE_MUSIC"_s
            << FeedTarget{.dataType = u"EXTERNAL_ARTIST"_s, .clientKey = u"am-3"_s};
        // The v parameter comes second, so it must be found by name and not by position. It also
        // wins over the item id vid.
        QTest::addRow("video by the id in its watch address")
            << itemOf(K::video, u"vid"_s,
                   "{'url':'https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ'}")
            << u"YOUTUBE"_s
            << FeedTarget{.dataType = u"EXTERNAL_TRACK"_s, .clientKey = u"dQw4w9WgXcQ"_s};
        // 55.9 is cut to 55. The number is used although the address holds a video id, and with it
        // the type is TRACK instead of EXTERNAL_TRACK.
        QTest::addRow("video saved on the cloud: its number")
            << itemOf(K::video, u"v"_s, "{'id':55.9,'url':'https://youtu.be/dQw4w9WgXcQ'}")
            << u"ZIRUZIRUZ"_s << FeedTarget{.dataType = u"TRACK"_s, .id = 55};
        // The raw id x is not a number, so the item id 12 is tried next, and it comes before the
        // client key.
        QTest::addRow("video whose item id is a number")
            << itemOf(K::video, u"12"_s, "{'id':'x','clientKey':'ck-1'}") << u"YOUTUBE"_s
            << FeedTarget{.dataType = u"TRACK"_s, .id = 12};
        // There is no number and no video id in the address, so the client key is used, ahead of
        // the text id abc.
        QTest::addRow("video by its client key")
            << itemOf(K::video, u"abc"_s, "{'url':'https://example.invalid/a','clientKey':'ck-1'}")
            << u"YOUTUBE"_s << FeedTarget{.dataType = u"EXTERNAL_TRACK"_s, .clientKey = u"ck-1"_s};
        QTest::addRow("video by its text id")
            << itemOf(K::video, u"abc_DEF"_s, "{'playUrl':''}") << u"YOUTUBE"_s
            << FeedTarget{.dataType = u"EXTERNAL_TRACK"_s, .clientKey = u"abc_DEF"_s};
        // Nothing usable still gives a target: the type is TRACK and both id and clientKey stay
        // unset.
        QTest::addRow("video with nothing to name it") << itemOf(
            K::video, QString(), "{}") << u"YOUTUBE"_s << FeedTarget{.dataType = u"TRACK"_s};
        // The text n/a does not parse as a number, so trackId is read next and '31' becomes 31.
        QTest::addRow("streamer track by its track id")
            << itemOf(K::track, u"file.flac"_s, "{'id':'n/a','trackId':'31'}") << u"MUSIC"_s
            << FeedTarget{.dataType = u"TRACK"_s, .id = 31};
        // The text id mix-a is not moved into clientKey here; the target carries its type alone.
        QTest::addRow("mix shares as playlist, nothing numeric") << itemOf(
            K::mix, u"mix-a"_s, "{}") << u"ORVIA"_s << FeedTarget{.dataType = u"PLAYLIST"_s};
        QTest::addRow("any other kind as track") << itemOf(K::category, u"8"_s, "{}") << u"ORVIA"_s
                                                 << FeedTarget{.dataType = u"TRACK"_s, .id = 8};
    }
    void targetOfTheSharedItem()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, mediaType);
        QFETCH(FeedTarget, expected);
        const FeedTarget target = SocialFeedUseCases::feedTargetOf(item, mediaType);
        QCOMPARE(target.dataType, expected.dataType);
        QCOMPARE(target.clientKey, expected.clientKey);
        QCOMPARE(target.id, expected.id);
    }

    // A v parameter is accepted from any host and at any length, as zz shows. An id in the path
    // needs a known video host and a minimum length: s1s2s3s4 passes, abc does not.
    void videoIdOfAnAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("query parameter")
            << u"https://m.youtube.com/watch?v=abcdef1"_s << u"abcdef1"_s;
        QTest::addRow("any address with v") << u"https://example.invalid/p?v=zz"_s << u"zz"_s;
        // This text is not an address as a whole, so the id is searched for inside it. The
        // parameter t=3 is passed over and the id ends at the blank before "now".
        QTest::addRow("watch inside a text")
            << u"see youtube.com/watch?t=3&v=Ab-_12345 now"_s << u"Ab-_12345"_s;
        // The id stops at the question mark, so rel=0 does not become part of it.
        QTest::addRow("embed") << u"https://www.youtube.com/embed/E1e2e3e4?rel=0"_s
                               << u"E1e2e3e4"_s;
        QTest::addRow("short link") << u"https://youtu.be/s1s2s3s4"_s << u"s1s2s3s4"_s;
        QTest::addRow("shorts") << u"https://www.youtube.com/shorts/Sh0rtsId"_s << u"Sh0rtsId"_s;
        QTest::addRow("id too short") << u"https://youtu.be/abc"_s << QString();
        QTest::addRow("another site") << u"https://vimeo.invalid/embed/abcdefgh"_s << QString();
    }
    void videoIdOfAnAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, id);
        QCOMPARE(SocialFeedUseCases::videoIdFromUrl(text), id);
    }

    void pictureFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addRow("punctuation goes")
            << u"  Kind of Blue (Remastered)! "_s << u"Kind of Blue Remastered"_s;
        // The accented letter is dropped like the slash, and the blank left in front of it is
        // trimmed.
        QTest::addRow("Hangul and ideographs stay") << u"봄날 春日 é/"_s << u"봄날 春日"_s;
        // When no character is left, the time passed by the test, in milliseconds, becomes the
        // name, so the upload still has one.
        QTest::addRow("only punctuation: the time") << u"!?.-"_s << u"1768478400000"_s;
        QTest::addRow("nothing: the time") << QString() << u"1768478400000"_s;
        // Dots and slashes are removed and the rest is joined, which leaves one name without a
        // separator.
        QTest::addRow("a path cannot climb") << u"../../etc/passwd"_s << u"etcpasswd"_s;
    }
    void pictureFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(SocialFeedUseCases::uploadFileName(name, 1768478400000), expected);
    }

    void webPictureAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        // The outer blanks go, the file name becomes hqdefault, and the extension is kept but put
        // in lower case.
        QTest::addRow("large thumbnail, capitals")
            << u" https://i.ytimg.com/vi_webp/abc/maxresdefault.WEBP "_s
            << u"https://i.ytimg.com/vi_webp/abc/hqdefault.webp"_s;
        // Only the file name 2 is replaced; the host i9 and the query stay as they were.
        QTest::addRow("numbered frame on a sub-domain, query kept")
            << u"https://i9.ytimg.com/vi/abc/2.jpg?sqp=x"_s
            << u"https://i9.ytimg.com/vi/abc/hqdefault.jpg?sqp=x"_s;
        QTest::addRow("the image host") << u"https://img.youtube.com/vi/abc/default.jpg"_s
                                        << u"https://img.youtube.com/vi/abc/hqdefault.jpg"_s;
        // The host decides, not the path. On another host even the capitals of the extension are
        // left alone.
        QTest::addRow("the same path elsewhere")
            << u"https://images.invalid/vi/abc/maxresdefault.WEBP"_s
            << u"https://images.invalid/vi/abc/maxresdefault.WEBP"_s;
        // The host must end in the known domain; this one only begins with ytimg.com.
        QTest::addRow("a look-alike host") << u"https://ytimg.com.invalid/vi/a/mqdefault.jpg"_s
                                           << u"https://ytimg.com.invalid/vi/a/mqdefault.jpg"_s;
        // A known host is not enough either: cover is not one of the thumbnail names, so the
        // address stays.
        QTest::addRow("another picture") << u"https://i.ytimg.com/vi/abc/cover.png"_s
                                         << u"https://i.ytimg.com/vi/abc/cover.png"_s;
        QTest::addRow("not an address") << u"  cover  "_s << u"cover"_s;
    }
    void webPictureAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(SocialFeedUseCases::remoteImageUrl(url), expected);
    }

    void pictureIdOfAnAnswer_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<Json>("expected");
        QTest::addRow("integer") << Json(41) << Json(41);
        // Cut, not rounded, since rounding would give 42.
        QTest::addRow("real, cut") << Json(41.8) << Json(41);
        // Text made only of digits becomes a number, while img-7 in the next row stays text.
        QTest::addRow("digits") << Json("42") << Json(42);
        QTest::addRow("other text") << Json("img-7") << Json("img-7");
        // A boolean must not slip through as the number 1.
        QTest::addRow("true as its text") << Json(true) << Json("true");
    }
    void pictureIdOfAnAnswer()
    {
        QFETCH(Json, value);
        QFETCH(Json, expected);
        const std::optional<Json> id = SocialFeedUseCases::imageIdOf(&value);
        QVERIFY(id);
        QCOMPARE(jt(*id), jt(expected));
    }

    // A field that is absent comes as a null pointer, one that holds null as a pointer to a null
    // value. Both give an empty optional, so a caller needs one check for the two cases.
    void aMissingPictureIdIsNone()
    {
        const Json null;
        QVERIFY(!SocialFeedUseCases::imageIdOf(nullptr));
        QVERIFY(!SocialFeedUseCases::imageIdOf(&null));
    }

    void outcomeOfTheCloudsAnswer()
    {
        using S = SocialFeedUseCases;
        QCOMPARE(S::outcomeOf(std::nullopt), FeedUploadOutcome::success);
        QCOMPARE(S::outcomeOf(ErrorValue{.statusCode = 403}), FeedUploadOutcome::notAllowed);
        // With status 400 the code decides, and it is compared in full: 403.9 means not allowed,
        // while the bare 403 below is an ordinary failure.
        QCOMPARE(S::outcomeOf(ErrorValue{.statusCode = 400, .code = u"403.9"_s}),
            FeedUploadOutcome::notAllowed);
        QCOMPARE(S::outcomeOf(ErrorValue{.statusCode = 400, .code = u"403"_s}),
            FeedUploadOutcome::failed);
        // An error with only a message, such as a timeout, matches no special case and counts as
        // failed.
        QCOMPARE(S::outcomeOf(ErrorValue{.message = u"timeout"_s}), FeedUploadOutcome::failed);
    }
};

} // namespace orvia::test::social

using orvia::test::social::FeedPostRulesTest;
// The generated moc code is included after the class because Q_OBJECT is used in a source file and
// that code needs the full class definition.
ORVIA_TEST(FeedPostRulesTest)
#include "feed_post_rules_test.moc"
