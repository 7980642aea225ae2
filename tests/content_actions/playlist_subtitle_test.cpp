/*
 * Checks what a playlist card says about its owner and its state: the line under the title,
 * whether the playlist is the member's own, its counts and flags, and the second line of the
 * enlarged title. Each table row holds a raw record, which cardItem turns into a ContentItem; the
 * item then goes through one rule function and the result is compared with the row's last columns.
 * Qt Test runs a slot once per row of the slot with the same name plus _data, and QFETCH finds a
 * column by its name and type, so both slots of a pair must change together.
 */
#include "card_items.h"
#include "orvia_one/shared/content/cards/content_card_rules.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/playlist_subtitle.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The line as one text: "stats", the text itself, or "" for none.
QString lineOf(const PlaylistSubtitleLine &line)
{
    switch (line.kind) {
    case PlaylistSubtitleLine::Kind::None:
        return {};
    case PlaylistSubtitleLine::Kind::Text:
        return line.text;
    // This kind is compared by a marker, so a row that expects it fails if an owner's name comes
    // back as text instead.
    case PlaylistSubtitleLine::Kind::Stats:
        return u"<stats>"_s;
    }
    // Reached only if kind holds a value outside the three named ones; without it such a value
    // would run off the end of the function.
    return {};
}

// The signed-in member in these tests: a record with owner id m-7 is the member's own, one with
// m-1 belongs to somebody else.
const QString Member = u"m-7"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test finds the slots through the meta-object. Since the class is declared in a .cpp file, the
// .moc include at the end has to stay, or the program doesn't link.
class PlaylistSubtitleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows go from service playlists to cloud playlists. Several of them fill more than one
    // possible source, so that they fix which one wins and not just that a text is found.
    void lineUnderTheTitle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("showStats");
        QTest::addColumn<bool>("byPrefix");
        QTest::addColumn<QString>("line");

        const int playlist = int(ContentItemKind::playlist);
        // Subtitle, owner and showStats are all given, so only the kind can suppress the line.
        QTest::addRow("an album has no line")
            << int(ContentItemKind::album) << "{'source':'TIDAL','ownerName':'Ann'}"_ba
            << u"Artist"_s << true << false << u""_s;
        // The flag outweighs even a usable subtitle.
        QTest::addRow("the user's own Tidal playlist has no line")
            << playlist << "{'source':'TIDAL','_tidalMyPlaylist':true}"_ba << u"Mine"_s << false
            << false << u""_s;
        // A blank name is dropped before joining; otherwise the result would be "A, , C".
        QTest::addRow("promoted artists, one of them without a name")
            << playlist
            << "{'source':'TIDAL','promotedArtists':[{'name':'A'},{'name':' '},{'name':'C'}]}"_ba
            << u""_s << false << false << u"A, C"_s;
        QTest::addRow("Tidal ignores its artists and falls back to the subtitle")
            << playlist << "{'source':'TIDAL','artists':[{'name':'A'}]}"_ba << u"Editors"_s << false
            << false << u"Editors"_s;
        // The same key that the row above passes over for Tidal wins over the subtitle here, and
        // an entry without a name is read by its title.
        QTest::addRow("Qobuz names its artists")
            << playlist << "{'source':'QOBUZ','artists':[{'name':'A'},{'title':'B'}]}"_ba
            << u"Editors"_s << false << false << u"A, B"_s;
        QTest::addRow("an artist given as a map with attributes")
            << playlist << "{'source':'APPLE_MUSIC','artist':{'attributes':{'name':'Z'}}}"_ba
            << u""_s << false << false << u"Z"_s;
        // The match ignores case, and the brand comes out in its own spelling, not as the subtitle
        // wrote it.
        QTest::addRow("\"created by\" subtitles give way to the brand")
            << playlist << "{'source':'TIDAL'}"_ba << u"Created By TIDAL"_s << false << false
            << u"Tidal"_s;
        QTest::addRow("a track count and a link give way to the brand")
            << playlist << "{'source':'BUGS','ownerName':'https://x.y/z'}"_ba << u"12 tracks"_s
            << false << false << u"Bugs"_s;
        // The blank owner name counts as missing, so the search goes on to the creator and stops
        // before the curator.
        QTest::addRow("owner map, then creator, then curator")
            << playlist
            << "{'source':'QOBUZ','owner':{'name':' '},'creator':{'name':'Maker'},'curatorName':'Cur'}"_ba
            << u""_s << false << false << u"Maker"_s;
        QTest::addRow("Kugou with nothing else")
            << playlist << "{'source':'KUGOU'}"_ba << u""_s << false << false << u"Kugou"_s;
        QTest::addRow("the video service by its type")
            << playlist << "{'type':'ziruziruz'}"_ba << u""_s << false << false << u"ZiruzIruz"_s;
        // showStats is set here and still loses to the owner's name.
        QTest::addRow("a service playlist never shows stats")
            << playlist << "{'source':'QOBUZ','ownerName':'Q'}"_ba << u""_s << true << false
            << u"Q"_s;
        // isOrvia outweighs the source, and the spaces around the name are trimmed.
        QTest::addRow("a Tidal-typed cloud playlist shows its owner")
            << playlist << "{'source':'TIDAL','isOrvia':true,'ownerName':' Ann '}"_ba << u""_s
            << false << false << u"Ann"_s;
        // This row and the next share one record; only the two flags differ, giving "By Ann" here
        // and the stats there.
        QTest::addRow("another member's playlist with the prefix")
            << playlist << "{'source':'ORVIA','ownerName':'Ann','ownerId':'m-1'}"_ba << u""_s
            << false << true << u"By Ann"_s;
        QTest::addRow("another member's playlist with stats")
            << playlist << "{'source':'ORVIA','ownerName':'Ann','ownerId':'m-1'}"_ba << u""_s
            << true << false << u"<stats>"_s;
        // Both flags ask for the opposite (no stats, a prefix), but owner_id equals Member and
        // that decides.
        QTest::addRow("the member's own playlist always shows stats")
            << playlist << "{'source':'ORVIA','ownerName':'Me','owner_id':'m-7'}"_ba << u""_s
            << false << true << u"<stats>"_s;
        QTest::addRow("no owner name: the subtitle")
            << playlist << "{'source':'ORVIA'}"_ba << u" Sub "_s << false << false << u"Sub"_s;
        // byPrefix is set, but with no name to put it before there must be no bare "By".
        QTest::addRow("no owner and no subtitle: none")
            << playlist << "{'source':'ORVIA'}"_ba << u""_s << false << true << u""_s;
    }
    void lineUnderTheTitle()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, subtitle);
        // The kind travels as an int column and is cast back here. The id and the title are mere
        // filling; none of the rows depends on them.
        const ContentItem item = cardItem(ContentItemKind(kind), raw, u"p"_s, u"T"_s, subtitle);
        QFETCH(bool, showStats);
        QFETCH(bool, byPrefix);
        QFETCH(QString, line);
        QCOMPARE(lineOf(playlistSubtitleLine(item, showStats, byPrefix, Member)), line);
    }

    // Nobody signed in, or an owner id missing on either side: no playlist is one's own.
    void ownPlaylistNeedsBothIds_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("own");
        QTest::addRow("same ids") << "{'ownerId':'m-7'}"_ba << Member << true;
        QTest::addRow("owner_id when ownerId is null")
            << "{'ownerId':null,'owner_id':'m-7'}"_ba << Member << true;
        // The number is compared by its text, so 7 matches the member "7".
        QTest::addRow("a number id") << "{'ownerId':7}"_ba << u"7"_s << true;
        QTest::addRow("nobody signed in") << "{'ownerId':''}"_ba << u""_s << false;
        QTest::addRow("no owner id") << "{}"_ba << Member << false;
        QTest::addRow("another member") << "{'ownerId':'m-1'}"_ba << Member << false;
    }
    // The same record is also tried as an album. In the rows where the owner is m-7 the ids do
    // match, so there only the kind can make the answer false.
    void ownPlaylistNeedsBothIds()
    {
        QFETCH(QByteArray, raw);
        const ContentItem item = cardItem(ContentItemKind::playlist, raw);
        QFETCH(QString, member);
        QFETCH(bool, own);
        QCOMPARE(contentItemIsOwnPlaylist(item, member), own);
        // An album is never a playlist of one's own.
        QVERIFY(!contentItemIsOwnPlaylist(cardItem(ContentItemKind::album, raw), Member));
    }

    void countsAndFlags_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("likes"); // -1: none
        QTest::addColumn<int>("tracks");
        QTest::addColumn<bool>("liked");
        QTest::addColumn<bool>("isPrivate");
        QTest::addRow("numbers") << "{'thumbupCount':4,'trackCount':12,'thumbup':true}"_ba << 4
                                 << 12 << true << false;
        // Text is trimmed and read as a whole number: ' 31 ' gives 31. The keys differ from the
        // first row's because several spellings are accepted for each count.
        QTest::addRow("digits as text, the later keys")
            << "{'likes':' 31 ','numberOfTracks':'9','share':'private'}"_ba << 31 << 9 << false
            << true;
        // 12.9 becomes 12, not 13. A negative count passes unchanged; -3 is used because -1 would
        // look like "none" in this table.
        QTest::addRow("a fractional number is cut")
            << "{'likeCount':12.9,'totalCount':-3}"_ba << 12 << -3 << false << false;
        // Unlike the number 12.9 above, the text '12.5' isn't cut to 12 but rejected as a whole.
        QTest::addRow("a fraction in text reads as nothing")
            << "{'thumbUpCount':'12.5','tracksCount':'x'}"_ba << -1 << -1 << false << false;
        // A null doesn't end the search: the next key, likes, supplies the 2. The like flag needs
        // a real boolean.
        QTest::addRow("null is absent; thumbup as text is no like")
            << "{'thumbupCount':null,'likes':2,'thumbup':'true'}"_ba << 2 << -1 << false << false;
    }
    void countsAndFlags()
    {
        QFETCH(QByteArray, raw);
        const ContentItem item = cardItem(ContentItemKind::playlist, raw);
        QFETCH(int, likes);
        QCOMPARE(contentItemLikeCount(item).value_or(-1), likes);
        QFETCH(int, tracks);
        QCOMPARE(contentItemTrackCount(item).value_or(-1), tracks);
        QFETCH(bool, liked);
        QCOMPARE(contentItemLiked(item), liked);
        QFETCH(bool, isPrivate);
        QCOMPARE(contentItemPlaylistIsPrivate(item), isPrivate);
    }

    void newLikeStateIsACopy()
    {
        const ContentItem item
            = cardItem(ContentItemKind::playlist, "{'id':'p','thumbupCount':3}"_ba);
        // A count below zero is raised to 0, so -2 is stored as 0.
        const ContentItem liked = contentItemWithPlaylistLike(item, true, -2);
        QCOMPARE(liked.raw.value("thumbup", false), true);
        // The count is written under both spellings, so a reader of either key sees the new value.
        // The default of -1 makes a missing key fail here.
        QCOMPARE(liked.raw.value("thumbupCount", -1), 0);
        QCOMPARE(liked.raw.value("thumbUpCount", -1), 0);
        QCOMPARE(liked.raw.value("id", ""), std::string("p"));
        // The source item keeps its count of 3 and gains no thumbup key; the change lives in the
        // returned item alone.
        QCOMPARE(item.raw.value("thumbupCount", -1), 3);
        QVERIFY(!item.raw.contains("thumbup"));
        QCOMPARE(contentItemLikeCount(contentItemWithPlaylistLike(item, false, 8)).value_or(-1), 8);
    }

    void hiddenSubtitles_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("hidden");
        QTest::addRow("Qobuz own") << "{'_qobuzMyPlaylist':true}"_ba << true;
        QTest::addRow("Apple own") << "{'_appleMyPlaylist':true}"_ba << true;
        // The album flag counts although the item is built as a playlist: the flags are read
        // without regard to the kind.
        QTest::addRow("Bugs own album") << "{'_bugsMyAlbum':true}"_ba << true;
        QTest::addRow("a text flag does not count") << "{'_tidalMyPlaylist':'true'}"_ba << false;
        QTest::addRow("none") << "{}"_ba << false;
    }
    void hiddenSubtitles()
    {
        QFETCH(QByteArray, raw);
        // The item is given the subtitle "S", so the empty cardSubtitle below shows that the text
        // is held back, not that there was none.
        const ContentItem item = cardItem(ContentItemKind::playlist, raw, u"1"_s, u"T"_s, u"S"_s);
        QFETCH(bool, hidden);
        QCOMPARE(contentItemHideCardSubtitle(item), hidden);
        // The face must agree with the rule above: it shows the playlist line exactly when the
        // subtitle isn't hidden.
        const ContentItemFace face = ContentItemFace::of(item);
        QCOMPARE(face.showsPlaylistSubtitle, !hidden);
        // A playlist card never shows the plain subtitle text.
        QCOMPARE(face.cardSubtitle, QString());
    }

    // The second line of the enlarged title over a hovered card.
    void titleOverlaySubtitle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("overlay");
        // The owner's name is present but passed over; for an album the subtitle decides.
        QTest::addRow("an album: its subtitle")
            << int(ContentItemKind::album) << "{'ownerName':'Ann'}"_ba << u"Sub"_s;
        // Neither the owner's name nor the subtitle "Sub" may appear for one's own playlist.
        QTest::addRow("the member's own playlist: only the title")
            << int(ContentItemKind::playlist) << "{'ownerId':'m-7','ownerName':'Me'}"_ba << u""_s;
        // The name is trimmed and stands without the "By" that the line under the title can have.
        QTest::addRow("another member's playlist: its owner")
            << int(ContentItemKind::playlist) << "{'ownerId':'m-1','ownerName':' Ann '}"_ba
            << u"Ann"_s;
        QTest::addRow("a playlist without owner name: its subtitle")
            << int(ContentItemKind::playlist) << "{'ownerId':'m-1'}"_ba << u"Sub"_s;
    }
    void titleOverlaySubtitle()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        // overlaySubtitle sees only the face and the member id, so the face has to carry over the
        // owner's id and name from the item.
        const ContentItemFace face
            = ContentItemFace::of(cardItem(ContentItemKind(kind), raw, u"1"_s, u"T"_s, u"Sub"_s));
        const ContentCardRules rules;
        QFETCH(QString, overlay);
        QCOMPARE(rules.overlaySubtitle(face, Member), overlay);
    }
};

ORVIA_TEST(PlaylistSubtitleTest)

} // namespace orvia::test
#include "playlist_subtitle_test.moc"
