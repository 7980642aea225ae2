/*
 * Checks the rules that turn a detail page's header item into what is shown at its top and into
 * where its artists lead, and then the Kugou artist filter. The rules are free functions: a test
 * builds an item from raw JSON with cardItem and compares the returned value, where an empty text,
 * list or optional means that there is nothing to show. The filter is an object with state: it
 * starts from two order numbers, takes picks and ends with either one applied signal or one left
 * signal.
 */
#include "orvia_one/features/detail/bloc/detail_header_view_rules.h"
#include "test_registry.h"

#include "card_items.h"
#include "detail_rig.h"
#include "orvia_one/features/detail/bloc/kugou_artist_filter.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// What the top of a detail page shows from its header item: the title's size step, the date
// lines, the quality badge, the cloud playlist's owner and tags, the Kugou labels, where an
// artist of the page opens and with which picture; and the Kugou artist filter's choices.
class DetailHeaderViewRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Many rows sit right at a step, since an error of one there would change the size: in a wide
    // window 29 gives 50 and 30 gives 32, in a narrow one 14 gives 30 and 15 gives 22.
    void theTitleSizeStepsWithItsLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("size");
        QTest::addRow("wide 29") << 29 << true << 50;
        QTest::addRow("wide 30") << 30 << true << 32;
        QTest::addRow("wide 49") << 49 << true << 32;
        QTest::addRow("wide 50") << 50 << true << 30;
        QTest::addRow("wide 70") << 70 << true << 22;
        QTest::addRow("wide 89") << 89 << true << 22;
        QTest::addRow("wide 90") << 90 << true << 20;
        QTest::addRow("narrow 14") << 14 << false << 30;
        QTest::addRow("narrow 15") << 15 << false << 22;
        QTest::addRow("narrow 25") << 25 << false << 20;
        QTest::addRow("narrow 40") << 40 << false << 18;
        QTest::addRow("narrow 54") << 54 << false << 18;
        QTest::addRow("narrow 55") << 55 << false << 16;
    }
    void theTitleSizeStepsWithItsLength()
    {
        QFETCH(int, length);
        QFETCH(bool, wide);
        QFETCH(int, size);
        QCOMPARE(detailTitleFontSize(QString(length, u'a'), wide), size);
    }

    void aCharacterOutsideTheBasicPlaneCountsTwiceAndTheWindowStepsAt1200()
    {
        // 14 characters, 15 code units.
        const QString title = QString(13, u'가') + QString::fromUcs4(U"\U0001F3B5");
        // The note sign takes a surrogate pair: 13 + 2 = 15 units, which is the step to 22.
        // Counted as 14 characters, the title would still get 30.
        QCOMPARE(detailTitleFontSize(title, false), 22);
        // The limit itself is still narrow; wide starts one above it.
        QVERIFY(!detailWindowIsWide(1200));
        QVERIFY(detailWindowIsWide(1201));
        QCOMPARE(detailCoverSize(true), 400);
        QCOMPARE(detailCoverSize(false), 300);
        QCOMPARE(detailTitleMaxLines(true), 3);
        QCOMPARE(detailTitleMaxLines(false), 2);
    }

    void theReleaseDateIsTheFirstCandidateThatShows_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("shown");
        QTest::addRow("a time part is dropped")
            << "{'releaseDate':'2019-07-04T00:00:00Z'}"_ba << u"2019-07-04"_s;
        QTest::addRow("a year as a number") << "{'year':1999}"_ba << u"1999"_s;
        // '0' does not count as a date, so '#rel' gives way to 'release_ymd', and eight digits in
        // a row are split as 2023, 01 and 05.
        QTest::addRow("a zero is skipped")
            << "{'#rel':'0','release_ymd':'20230105'}"_ba << u"2023-01-05"_s;
        QTest::addRow("the first album's")
            << "{'#aml':[{'#rel':'2001-02-03'}]}"_ba << u"2001-02-03"_s;
        QTest::addRow("under attributes")
            << "{'attributes':{'releaseDate':'2020-10-10'}}"_ba << u"2020-10-10"_s;
        // A text in no known date form is not thrown away but shown as it stands.
        QTest::addRow("any other text as it is")
            << "{'release_date_original':'Spring 2004'}"_ba << u"Spring 2004"_s;
        QTest::addRow("blank values give none") << "{'releaseDate':'  ','year':''}"_ba << QString();
        // '#aml' is a text here, not a list, so there is no first entry to read; the wrong type
        // gives no date instead of an error.
        QTest::addRow("a list is its text") << "{'#aml':'x'}"_ba << QString();
    }
    void theReleaseDateIsTheFirstCandidateThatShows()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, shown);
        QCOMPARE(detailReleaseDate(cardItem(ContentItemKind::album, raw)), shown);
    }

    void aKugouAlbumShowsItsPublishTimeAndQuality_data()
    {
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("line");
        QTest::addRow("both")
            << ContentItemKind::album
            << "{'source':'kugou','publish_time':'2023-05-01','quality_label':'SQ'}"_ba
            << u"2023-05-01 · SQ"_s;
        // The blanks around the time are trimmed, and an empty label leaves out the " · " too, so
        // no separator dangles at the end.
        QTest::addRow("no quality")
            << ContentItemKind::album
            << "{'source':'KUGOU','publish_time':' 2023-05-01 ','quality_label':''}"_ba
            << u"2023-05-01"_s;
        QTest::addRow("quality alone")
            << ContentItemKind::album << "{'source':'KUGOU','quality_label':'HQ'}"_ba << u"HQ"_s;
        // Both conditions must hold, source and kind: a Kugou playlist gives an empty line even
        // with a publish time.
        QTest::addRow("a Kugou playlist")
            << ContentItemKind::playlist << "{'source':'KUGOU','publish_time':'2023'}"_ba
            << QString();
        QTest::addRow("another source")
            << ContentItemKind::album << "{'source':'TIDAL','publish_time':'2023'}"_ba << QString();
    }
    void aKugouAlbumShowsItsPublishTimeAndQuality()
    {
        QFETCH(ContentItemKind, kind);
        QFETCH(QByteArray, raw);
        QFETCH(QString, line);
        QCOMPARE(kugouAlbumMetaLine(cardItem(kind, raw)), line);
    }

    void theQualityBadgeReadsTheTagsWhereverTheyAre_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("badge");
        // Both tags name a quality, and the badge follows HIRES_LOSSLESS although LOSSLESS stands
        // first in the list.
        QTest::addRow("media metadata")
            << "{'mediaMetadata':{'tags':['LOSSLESS','HIRES_LOSSLESS']}}"_ba
            << u"assets/images/png/a_max_ico.png"_s;
        QTest::addRow("under data")
            << "{'data':{'audio_quality':'high'}}"_ba << u"assets/images/png/a_high_ico.png"_s;
        QTest::addRow("the isrc track")
            << "{'_isrcTrack':{'audioQuality':'LOW'}}"_ba << u"assets/images/png/a_low_ico.png"_s;
        QTest::addRow("nothing known") << "{'audioQuality':'DOLBY'}"_ba << QString();
        // 'tags' must be a list; a single text in its place is passed over.
        QTest::addRow("tags not a list") << "{'media_metadata':{'tags':'MQA'}}"_ba << QString();
    }
    void theQualityBadgeReadsTheTagsWhereverTheyAre()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, badge);
        QCOMPARE(detailQualityBadge(cardItem(ContentItemKind::album, raw)), badge);
    }

    void aCloudPlaylistShowsItsTagsAndOwner()
    {
        // Of the five tags two remain: a plain text and an object's name, trimmed. The number 3,
        // the empty text and the object with an empty tag are dropped. The ownerId is a text here
        // and still comes out as the integer 42.
        const ContentItem playlist = cardItem(ContentItemKind::playlist,
            "{'isOrvia':true,'ownerId':'42','share':'FRIEND','tags':['rock',{'name':' jazz '},3,'',{'tag':''}]}"_ba);
        QCOMPARE(detailPlaylistTags(playlist), (QStringList{u"rock"_s, u"jazz"_s}));
        QCOMPARE(detailOwnerId(playlist), std::optional<qint64>(42));
        QCOMPARE(detailShareLabelKey(playlist), u"playlist_friends"_s);
        // This item and the next carry no cloud mark and still get a label, so detailShareLabelKey
        // leaves it to its caller whether a label is shown at all. A missing share reads as
        // public.
        QCOMPARE(detailShareLabelKey(cardItem(ContentItemKind::playlist, "{'share':'PRIVATE'}"_ba)),
            u"playlist_private"_s);
        QCOMPARE(detailShareLabelKey(cardItem(ContentItemKind::playlist, "{}"_ba)),
            u"playlist_public"_s);
        // Not a cloud playlist, or an album: neither.
        const ContentItem tidal = cardItem(
            ContentItemKind::playlist, "{'source':'TIDAL','ownerId':'42','tags':['rock']}"_ba);
        QVERIFY(detailPlaylistTags(tidal).isEmpty());
        QVERIFY(!detailOwnerId(tidal));
        QVERIFY(
            !detailOwnerId(cardItem(ContentItemKind::album, "{'isOrvia':true,'ownerId':'42'}"_ba)));
    }

    void theOwnerIsNamedByItsProfileOnceItCame_data()
    {
        QTest::addColumn<QString>("profileName");
        QTest::addColumn<QString>("ownerName");
        QTest::addColumn<QString>("shown");
        QTest::addRow("profile") << u"Mina K"_s << u"mina"_s << u"Mina K"_s;
        QTest::addRow("no profile yet") << QString() << u"mina"_s << u"mina"_s;
        QTest::addRow("neither") << QString() << QString() << QString();
        // The maker's own account is named in the app's language (the key while none is loaded).
        QTest::addRow("maker") << u" ORVIA "_s << u"mina"_s << u"orvia"_s;
    }
    // The profile name is trimmed and compared without regard to case, so " ORVIA " is taken for
    // the maker's account, and the ownerName "mina" is not used.
    void theOwnerIsNamedByItsProfileOnceItCame()
    {
        QFETCH(QString, profileName);
        QFETCH(QString, ownerName);
        QFETCH(QString, shown);
        QCOMPARE(detailOwnerDisplayName(profileName, ownerName), shown);
    }

    void aCoverShowsItsVariantsElseItself_data()
    {
        QTest::addColumn<QStringList>("variants");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("shown");
        const QStringList three{u"http://s/v1/albumarts/7/0"_s, u"http://s/v1/albumarts/7/1"_s,
            u"http://s/v1/albumarts/7/2"_s};
        // The cover's own URL is variant 0 and thus already in the list; adding it again would
        // show the picture twice.
        QTest::addRow("variants") << three << u"http://s/v1/albumarts/7/0"_s << three;
        QTest::addRow("one cover") << QStringList() << u"https://img.invalid/p.jpg"_s
                                   << QStringList{u"https://img.invalid/p.jpg"_s};
        // Nothing to open: a tap on the cover does nothing.
        QTest::addRow("no cover") << QStringList() << QString() << QStringList();
    }
    void aCoverShowsItsVariantsElseItself()
    {
        QFETCH(QStringList, variants);
        QFETCH(QString, url);
        QFETCH(QStringList, shown);
        QCOMPARE(detailCoverShownImages(variants, url), shown);
    }

    void theInfoLineEndsWithTheSourcesMark_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("icon");
        QTest::addRow("qobuz") << "{'source':'QOBUZ'}"_ba
                               << u"assets/images/png/play_ico_qobuz.png"_s;
        QTest::addRow("lower case")
            << "{'source':'tidal'}"_ba << u"assets/images/png/play_ico_tidal.png"_s;
        QTest::addRow("cloud") << "{'source':'ORVIA'}"_ba << QString();
        QTest::addRow("none") << "{}"_ba << QString();
        QTest::addRow("a number") << "{'source':5}"_ba << QString();
    }
    void theInfoLineEndsWithTheSourcesMark()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, icon);
        QCOMPARE(detailSourceIcon(cardItem(ContentItemKind::album, raw)), icon);
    }

    void anOwnerRowNeedsAPositiveIntegerId_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("shown");
        QTest::addRow("zero") << "{'source':'ORVIA','ownerId':0}"_ba << false;
        // The whole text has to be a number: '12a' is not read as 12.
        QTest::addRow("not an integer") << "{'source':'orvia','ownerId':'12a'}"_ba << false;
        QTest::addRow("absent") << "{'source':'ORVIA'}"_ba << false;
        QTest::addRow("a number") << "{'source':'ORVIA','ownerId':7}"_ba << true;
    }
    void anOwnerRowNeedsAPositiveIntegerId()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, shown);
        QCOMPARE(detailOwnerId(cardItem(ContentItemKind::playlist, raw)).has_value(), shown);
    }

    void theKugouLabelsFollowTheOrders()
    {
        // The same number means different orders in the two lists: 1 is popularity for songs but
        // release date for albums, where popularity is 3. A number that is no song order, such as
        // 7, falls back to popularity.
        QCOMPARE(kugouArtistTrackSortKey(2), u"str_order_of_newest"_s);
        QCOMPARE(kugouArtistTrackSortKey(1), u"str_order_of_popularity"_s);
        QCOMPARE(kugouArtistTrackSortKey(7), u"str_order_of_popularity"_s);
        QCOMPARE(kugouArtistAlbumSortKey(1), u"str_order_of_release_date"_s);
        QCOMPARE(kugouArtistAlbumSortKey(2), u"str_order_of_album_quality"_s);
        QCOMPARE(kugouArtistAlbumSortKey(3), u"str_order_of_popularity"_s);
        QCOMPARE(kugouAlgorithmLabelKey(0), u"kugou_use_algorithm_sort"_s);
        QCOMPARE(kugouAlgorithmLabelKey(1), u"kugou_not_use_algorithm_sort"_s);
    }

    void anArtistOpensUnderThePagesService_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("providerId");
        QTest::addColumn<QString>("source");
        // A cloud header names no music service of its own, so the provider decides, put in upper
        // case as a source: "tidal" becomes TIDAL.
        QTest::addRow("a cloud album under Tidal")
            << "{'source':'ORVIA'}"_ba << u"tidal"_s << u"TIDAL"_s;
        QTest::addRow("a cloud album under the cloud")
            << "{'source':'ORVIA'}"_ba << u"UNITED"_s << u"UNITED"_s;
        // For a service's own header the provider, here QOBUZ, is ignored; the source wins, with
        // its video ending taken off.
        QTest::addRow("a Tidal video") << "{'source':'TIDAL_VIDEO'}"_ba << u"QOBUZ"_s << u"TIDAL"_s;
        QTest::addRow("a Bugs video") << "{'source':'BUGS_MV'}"_ba << u"MUSIC"_s << u"BUGS"_s;
        QTest::addRow("a Bugs music video")
            << "{'source':'BUGS_VIDEO'}"_ba << u"MUSIC"_s << u"BUGS"_s;
    }
    void anArtistOpensUnderThePagesService()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, providerId);
        QFETCH(QString, source);
        QCOMPARE(detailArtistNavSource(cardItem(ContentItemKind::album, raw), providerId), source);
    }

    void anArtistsPictureComesFromTheHeadersEntries_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("artistId");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("picture");
        QTest::addRow("a single artist map")
            << "{'artist':{'id':'9','picture':'https://img.invalid/a.jpg'}}"_ba << u"9"_s
            << u"QOBUZ"_s << u"https://img.invalid/a.jpg"_s;
        // The id is a number here and a text in the call, and the two still match. The image map
        // goes before the plain picture.
        QTest::addRow("Qobuz image map")
            << "{'artists':[{'id':9,'image':{'large':'https://img.invalid/l.jpg'},'picture':'https://img.invalid/p.jpg'}]}"_ba
            << u"9"_s << u"QOBUZ"_s << u"https://img.invalid/l.jpg"_s;
        // An empty 'mega' ends the search in the image map: 'large' has an address but is not
        // tried, and the next choice is 'picture'.
        QTest::addRow("Qobuz empty mega, then picture")
            << "{'artists':[{'id':9,'image':{'mega':'','large':'https://img.invalid/l.jpg'},'picture':'https://img.invalid/p.jpg'}]}"_ba
            << u"9"_s << u"QOBUZ"_s << u"https://img.invalid/p.jpg"_s;
        QTest::addRow("Qobuz empty mega, no picture")
            << "{'artists':[{'id':'9','image':{'mega':''}}]}"_ba << u"9"_s << u"QOBUZ"_s
            << QString();
        // The list holds a picture, but of artist 8, and another artist's picture must not stand
        // in for artist 9's.
        QTest::addRow("another artist")
            << "{'artists':[{'id':'8','picture':'https://img.invalid/p.jpg'}]}"_ba << u"9"_s
            << u"QOBUZ"_s << QString();
        // The test gives the header the id "1", so this row asks for the header itself and gets
        // its own imageUrl.
        QTest::addRow("the header is the artist")
            << "{}"_ba << u"1"_s << u"QOBUZ"_s << u"https://img.invalid/header.jpg"_s;
        QTest::addRow("Kugou singers by singer id")
            << "{'singers':[{'singer_id':'9','picture':'x'}]}"_ba << u"9"_s << u"TIDAL"_s
            << QString();
    }
    void anArtistsPictureComesFromTheHeadersEntries()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, artistId);
        QFETCH(QString, source);
        QFETCH(QString, picture);
        ContentItem header = cardItem(ContentItemKind::album, raw, u"1"_s);
        header.imageUrl = u"https://img.invalid/header.jpg"_s;
        QCOMPARE(
            detailArtistImageFromHeader(header, artistId, source).value_or(QString()), picture);
    }

    void aTappedArtistCarriesTheHeadersPictureWhenItHasNone()
    {
        // The artist's entry has an empty 'mega' and no other picture, the case that finds nothing
        // in the rows above; that is why the header's own picture is taken.
        ContentItem header = cardItem(ContentItemKind::album,
            "{'source':'ORVIA','artists':[{'id':'9','image':{'mega':''}}]}"_ba, u"a1"_s);
        header.imageUrl = u"https://img.invalid/header.jpg"_s;
        const ContentItem artist = detailArtistNavItem(header, u"9"_s, u"The Band"_s, u"qobuz"_s);
        QCOMPARE(artist.kind, ContentItemKind::artist);
        QCOMPARE(artist.id, u"9"_s);
        QCOMPARE(artist.title, u"The Band"_s);
        QCOMPARE(artist.imageUrl, std::optional<QString>(u"https://img.invalid/header.jpg"_s));
        QCOMPARE(artist.raw.value("source", std::string()), std::string("QOBUZ"));
        // The fallback is false, so an item without this mark would fail here too.
        QCOMPARE(artist.raw.value("_refreshArtistImage", false), true);
        // Neither picture usable: none.
        header.imageUrl = u"   "_s;
        // Blanks alone are no address, so imageUrl stays an empty optional instead of holding
        // three spaces.
        QVERIFY(!detailArtistNavItem(header, u"9"_s, u"The Band"_s, u"qobuz"_s).imageUrl);
    }

    void onlyTheMembersOwnCloudPagesCloseOnSignOut()
    {
        // The second argument can make a playlist depend on the account even without a cloud mark.
        // With false it takes the boolean true in 'isOrvia', and the text 'true' does not count.
        // An album stays independent in spite of both.
        QVERIFY(detailIsOrviaAccountDependent(
            cardItem(ContentItemKind::playlist, "{'isOrvia':true}"_ba), false));
        QVERIFY(detailIsOrviaAccountDependent(cardItem(ContentItemKind::playlist, "{}"_ba), true));
        QVERIFY(!detailIsOrviaAccountDependent(
            cardItem(ContentItemKind::playlist, "{'isOrvia':'true'}"_ba), false));
        QVERIFY(!detailIsOrviaAccountDependent(
            cardItem(ContentItemKind::album, "{'isOrvia':true}"_ba), true));
    }

    void aKugouPageNamesItsKind()
    {
        QCOMPARE(kugouDetailPageName(ContentItemKind::album), u"AlbumDetail"_s);
        QCOMPARE(kugouDetailPageName(ContentItemKind::artist), u"ArtistDetail"_s);
        QCOMPARE(kugouDetailPageName(ContentItemKind::playlist), u"PlaylistDetail"_s);
        QVERIFY(kugouDetailPageName(ContentItemKind::track).isEmpty());
        QVERIFY(kugouDetailPageName(ContentItemKind::category).isEmpty());
    }

    void theKugouFilterStartsFromThePagesOrders_data()
    {
        QTest::addColumn<int>("track");
        QTest::addColumn<int>("album");
        QTest::addColumn<QStringList>("selected");
        QTest::addRow("newest and release date")
            << 2 << 1 << QStringList{u"str_order_of_newest"_s, u"str_order_of_release_date"_s};
        // Each group has a popularity option of its own, under number 1 for songs and 3 for
        // albums, so the same label is expected twice.
        QTest::addRow("a fresh page")
            << 1 << 3 << QStringList{u"str_order_of_popularity"_s, u"str_order_of_popularity"_s};
        // 0 is no option of either group: nothing is marked as selected, yet confirming must still
        // answer 0 and 0 and not a default.
        QTest::addRow("no option matches") << 0 << 0 << QStringList{};
    }
    void theKugouFilterStartsFromThePagesOrders()
    {
        QFETCH(int, track);
        QFETCH(int, album);
        QFETCH(QStringList, selected);
        KugouArtistFilter filter(track, album);
        QStringList shown;
        // Songs go first, as in the expected lists. Through the model base the options are read as
        // a view would read them, by row and role.
        for (QAbstractItemModel *group : {static_cast<QAbstractItemModel *>(filter.songs()),
                 static_cast<QAbstractItemModel *>(filter.albums())}) {
            for (int row = 0; row < group->rowCount(); ++row) {
                const QModelIndex at = group->index(row, 0);
                if (at.data(KugouArtistFilterOptions::SelectedRole).toBool())
                    shown.append(at.data(KugouArtistFilterOptions::LabelKeyRole).toString());
            }
        }
        QCOMPARE(shown, selected);
        // Confirming without a pick answers the orders as they were.
        QSignalSpy applied(&filter, &KugouArtistFilter::applied);
        filter.blocToApply();
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.first(), (QVariantList{track, album}));
    }

    void theKugouFilterAnswersOnce()
    {
        KugouArtistFilter filter(1, 3);
        QSignalSpy applied(&filter, &KugouArtistFilter::applied);
        QSignalSpy left(&filter, &KugouArtistFilter::left);
        filter.blocToPickAlbum(2);
        // A second pick of the same option keeps it chosen; it does not work as a switch.
        filter.blocToPickAlbum(2);
        QCOMPARE(filter.albums()->value(), 2);
        filter.blocToApply();
        // The filter has already answered, so this back and the second apply must stay silent;
        // otherwise the receiver would get two answers from one filter.
        filter.blocToBack();
        filter.blocToApply();
        QCOMPARE(applied.count(), 1);
        // The song order was not picked, so its starting value 1 goes along with the picked album
        // order 2.
        QCOMPARE(applied.first(), (QVariantList{1, 2}));
        QCOMPARE(left.count(), 0);

        KugouArtistFilter leaving(2, 1);
        QSignalSpy gone(&leaving, &KugouArtistFilter::left);
        QSignalSpy none(&leaving, &KugouArtistFilter::applied);
        leaving.blocToPickSong(1);
        // Going back drops the pick: left is emitted and no orders are sent.
        leaving.blocToBack();
        QCOMPARE(gone.count(), 1);
        QCOMPARE(none.count(), 0);
    }
};

ORVIA_TEST(DetailHeaderViewRulesTest)

} // namespace orvia::test

#include "detail_header_view_rules_test.moc"
