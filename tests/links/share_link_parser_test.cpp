/*
 * Pins down how shared text becomes a service, kind and id, and how a deep link is rewritten for
 * sharing. Two tables of rows carry the bulk of the cases: a data function fills the columns, and
 * the test function of the same name runs once per row and fetches them by name. A row that
 * expects none states that the text must be refused, which covers unknown service and kind words
 * as well as ids and hosts of the wrong shape.
 */
#include "orvia_one/features/links/share_link_parser.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets the optional be a test column. The macro has to stand at global scope, outside the
// namespaces.
Q_DECLARE_METATYPE(std::optional<orvia::ShareTarget>)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using S = ShareService;
using K = ShareKind;

// Returns the optional, not the plain target: a row's value must have exactly the column's type,
// and the rows that expect none stream an optional too.
std::optional<ShareTarget> target(S service, K kind, const QString &id)
{
    return ShareTarget{service, kind, id};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ShareLinkParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsSharedText_data();
    void readsSharedText();
    void formatsOutgoingLink_data();
    void formatsOutgoingLink();
    void encodesIdsIntoVideoAddresses();
};

void ShareLinkParserTest::readsSharedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<ShareTarget>>("expected");
    const std::optional<ShareTarget> none;

    // The maker's deep links and bare params.
    QTest::addRow("bare param") << u"TIDAL/TRACK/42"_s << target(S::Tidal, K::Track, u"42"_s);
    QTest::addRow("musicpd is a playlist")
        << u"BUGS/MUSICPD/7"_s << target(S::Bugs, K::Playlist, u"7"_s);
    QTest::addRow("song is a track")
        << u"APPLE_MUSIC/SONG/1"_s << target(S::AppleMusic, K::Track, u"1"_s);
    // Extra parts are read differently by service: here the last of abc and def counts, while the
    // next row's Tidal param keeps the third part, 123, and ignores 456.
    QTest::addRow("video service takes the last id")
        << u"YOUTUBE/TRACK/abc/def"_s << target(S::ZiruzIruz, K::Track, u"def"_s);
    QTest::addRow("other services take the third part")
        << u"TIDAL/TRACK/123/456"_s << target(S::Tidal, K::Track, u"123"_s);
    QTest::addRow("scheme link") << u"orviaone://open?param=QOBUZ/ALBUM/0060254735180"_s
                                 << target(S::Qobuz, K::Album, u"0060254735180"_s);
    // The param is percent-decoded before it is split, so UNITED%2FPLAYLIST%2F99 becomes three
    // parts.
    QTest::addRow("encoded slashes in a param")
        << u"https://link.hifiorvia.com/share?param=UNITED%2FPLAYLIST%2F99"_s
        << target(S::United, K::Playlist, u"99"_s);
    QTest::addRow("param split over the path")
        << u"https://link.hifiorvia.com/TIDAL/ALBUM/77"_s << target(S::Tidal, K::Album, u"77"_s);
    // A known service, a known kind and an id are all required; nothing falls back to a default.
    QTest::addRow("unknown service word") << u"SPOTIFY/TRACK/1"_s << none;
    QTest::addRow("unknown kind word") << u"TIDAL/PODCAST/1"_s << none;
    QTest::addRow("two parts only") << u"TIDAL/TRACK"_s << none;

    // Tidal web links.
    QTest::addRow("tidal track") << u"https://tidal.com/browse/track/12345"_s
                                 << target(S::Tidal, K::Track, u"12345"_s);
    // When an address names two things the narrower one wins: track 22 over album 11 here, and
    // trackId=33 over album 11 in the next row.
    QTest::addRow("tidal album and track: the track")
        << u"https://listen.tidal.com/album/11/track/22"_s << target(S::Tidal, K::Track, u"22"_s);
    QTest::addRow("tidal query id wins")
        << u"https://tidal.com/album/11?trackId=33"_s << target(S::Tidal, K::Track, u"33"_s);
    QTest::addRow("tidal title slug then number")
        << u"https://tidal.com/album/some-title/42"_s << target(S::Tidal, K::Album, u"42"_s);
    QTest::addRow("tidal playlist uuid")
        << u"https://tidal.com/playlist/0a1b2c3d-aaaa-bbbb-cccc-1234567890ab"_s
        << target(S::Tidal, K::Playlist, u"0a1b2c3d-aaaa-bbbb-cccc-1234567890ab"_s);
    QTest::addRow("tidal in a sentence")
        << u"Listen: https://tidal.com/track/9)."_s << target(S::Tidal, K::Track, u"9"_s);

    // The video site.
    QTest::addRow("short link") << u"https://youtu.be/dQw4w9WgXcQ?si=xyz"_s
                                << target(S::ZiruzIruz, K::Track, u"dQw4w9WgXcQ"_s);
    QTest::addRow("watch with list") << u"https://www.youtube.com/watch?v=abc&list=PL123"_s
                                     << target(S::ZiruzIruz, K::ListPlaylist, u"PL123"_s);
    QTest::addRow("watch without list")
        << u"https://m.youtube.com/watch?v=abc_-1"_s << target(S::ZiruzIruz, K::Track, u"abc_-1"_s);
    QTest::addRow("playlist") << u"https://www.youtube.com/playlist?list=PLxyz"_s
                              << target(S::ZiruzIruz, K::Playlist, u"PLxyz"_s);
    QTest::addRow("shorts") << u"https://youtube.com/shorts/short1"_s
                            << target(S::ZiruzIruz, K::Shorts, u"short1"_s);
    QTest::addRow("channel") << u"https://www.youtube.com/channel/UCabc"_s
                             << target(S::ZiruzIruz, K::Channel, u"UCabc"_s);
    QTest::addRow("handle") << u"https://www.youtube.com/@some.band"_s
                            << target(S::ZiruzIruz, K::Channel, u"some.band"_s);
    // The literal holds two backslashes after the scheme, one more before the id, and a zero-width
    // space inside the id. Backslashes are read as slashes and the space is dropped, which leaves
    // the id abc.
    QTest::addRow("zero width and backslashes")
        << u"https:\\\\youtu.be\\ab\u200bc"_s << target(S::ZiruzIruz, K::Track, u"abc"_s);

    // Apple Music, Qobuz, Bugs.
    QTest::addRow("apple album with i=") << u"https://music.apple.com/us/album/name/100?i=200"_s
                                         << target(S::AppleMusic, K::Track, u"200"_s);
    QTest::addRow("apple album") << u"https://music.apple.com/us/album/name/100"_s
                                 << target(S::AppleMusic, K::Album, u"100"_s);
    QTest::addRow("apple song") << u"https://music.apple.com/kr/song/name/300"_s
                                << target(S::AppleMusic, K::Track, u"300"_s);
    QTest::addRow("apple artist") << u"https://music.apple.com/us/artist/name/400"_s
                                  << target(S::AppleMusic, K::Artist, u"400"_s);
    QTest::addRow("apple playlist") << u"https://music.apple.com/us/playlist/mix/pl.u-abc"_s
                                    << target(S::AppleMusic, K::Playlist, u"pl.u-abc"_s);
    // The locale part may be there or not; in this row and the next the id is the last part of the
    // path.
    QTest::addRow("qobuz album with locale")
        << u"https://www.qobuz.com/gb-en/album/a-title/xyz123"_s
        << target(S::Qobuz, K::Album, u"xyz123"_s);
    QTest::addRow("qobuz album without locale") << u"https://open.qobuz.com/album/0886443927087"_s
                                                << target(S::Qobuz, K::Album, u"0886443927087"_s);
    QTest::addRow("qobuz track") << u"https://play.qobuz.com/track/5551"_s
                                 << target(S::Qobuz, K::Track, u"5551"_s);
    QTest::addRow("bugs track") << u"https://music.bugs.co.kr/track/6001"_s
                                << target(S::Bugs, K::Track, u"6001"_s);
    QTest::addRow("bugs musicpd") << u"https://music.bugs.co.kr/musicpd/albumview/7001"_s
                                  << target(S::Bugs, K::Playlist, u"7001"_s);

    // Hostile texts: path steps, query and fragment marks, encoded slashes, hosts that only
    // name a service inside another site's address.
    QTest::addRow("dot-dot in a param") << u"TIDAL/TRACK/.."_s << none;
    // Decoded, the third part of the param is two dots. Put into a request path, such an id could
    // climb out of the folder it was meant for.
    QTest::addRow("encoded path step")
        << u"orviaone://x?param=UNITED%2FPLAYLIST%2F..%2F..%2Fadmin"_s << none;
    QTest::addRow("question mark in an id") << u"orviaone://x?param=QOBUZ/ALBUM/a%3Fb"_s << none;
    QTest::addRow("hash in an id") << u"TIDAL/TRACK/1#2"_s << none;
    // Id rules differ by service: letters are refused here, while the Qobuz album xyz123 above is
    // accepted.
    QTest::addRow("letters in a numeric id") << u"BUGS/TRACK/12ab"_s << none;
    QTest::addRow("encoded slashes in a video id")
        << u"https://www.youtube.com/shorts/..%2F..%2Fx"_s << none;
    // What decides is the address's own host. A service name in the query, in the path or at the
    // front of a longer host does not count, and a host that merely ends in the same letters fails
    // too, while a true subdomain such as listen passes.
    QTest::addRow("service host in the query")
        << u"https://evil.example/?u=music.apple.com/us/album/n/1"_s << none;
    QTest::addRow("service host as a prefix")
        << u"https://music.apple.com.evil.example/us/album/n/1"_s << none;
    QTest::addRow("tidal lookalike host") << u"https://nottidal.com/track/1"_s << none;
    QTest::addRow("bugs host in the path")
        << u"https://evil.example/music.bugs.co.kr/track/1"_s << none;
    QTest::addRow("broken percent encoding") << u"https://tidal.com/track/%zz"_s << none;
    QTest::addRow("plain words") << u"hello there"_s << none;
    QTest::addRow("empty") << QString() << none;
}

void ShareLinkParserTest::readsSharedText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<ShareTarget>, expected);

    const auto parsed = ShareLinkParser::parseSharedText(text);
    // Compared first: QCOMPARE leaves the function on a mismatch, so parsed is dereferenced below
    // only when it holds a value.
    QCOMPARE(parsed.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(parsed->toString(), expected->toString());
}

void ShareLinkParserTest::formatsOutgoingLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");

    // The service word UNITED leaves as ORVIA_TOTAL, SONG leaves as TRACK, and the slashes are
    // encoded so that the param stays one query value. In the next row YOUTUBE leaves as
    // ORVIA_TUBE, and of x and y the last id is kept.
    QTest::addRow("cloud song")
        << u"orviaone://open?param=UNITED/SONG/5"_s
        << u"https://link.hifiorvia.com/share?param=ORVIA_TOTAL%2FTRACK%2F5"_s;
    QTest::addRow("shorts leave as track")
        << u"orviaone://open?param=YOUTUBE/TRACK/x/y"_s
        << u"https://link.hifiorvia.com/share?param=ORVIA_TUBE%2FTRACK%2Fy"_s;
    // A link that is not rewritten comes back unchanged, not empty, so the caller still has
    // something to share.
    QTest::addRow("a space keeps the link")
        << u"orviaone://open?param=UNITED/SONG/5 x"_s << u"orviaone://open?param=UNITED/SONG/5 x"_s;
    QTest::addRow("not a maker link")
        << u"https://tidal.com/track/1"_s << u"https://tidal.com/track/1"_s;
}

void ShareLinkParserTest::formatsOutgoingLink()
{
    QFETCH(QString, link);
    QFETCH(QString, expected);

    QCOMPARE(ShareLinkParser::formatOutgoingOrviaShareLink(link), expected);
}

void ShareLinkParserTest::encodesIdsIntoVideoAddresses()
{
    // Unencoded, the ampersand would end the value of v and the hash sign would start a fragment;
    // the whole id must come back out of the query.
    const QUrl watch = ShareLinkParser::videoWatchUrl(u"a&b=c#d"_s);
    QCOMPARE(watch.path(), u"/watch"_s);
    QCOMPARE(QUrlQuery(watch).queryItemValue(u"v"_s, QUrl::FullyDecoded), u"a&b=c#d"_s);
    QVERIFY(watch.fragment().isEmpty());
    QCOMPARE(
        QUrlQuery(ShareLinkParser::videoPlaylistUrl(u"PL1"_s)).queryItemValue(u"index"_s), u"1"_s);
}

ORVIA_TEST(ShareLinkParserTest)

} // namespace orvia::test

#include "share_link_parser_test.moc"
