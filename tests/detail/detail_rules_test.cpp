/*
 * Checks the rules a detail page is built from by handing header and row items made in memory to
 * free functions and comparing what comes back. No bloc, clock or scripted source is started; the
 * rig header is used here for its item builder. Table-driven cases come in pairs: a slot ending in
 * _data declares typed columns and adds named rows, and Qt Test then runs the slot of the same
 * name once for each row. The tests share no fixture state, so none depends on another having run
 * first.
 */
#include "test_registry.h"

#include "detail_rig.h"

#include "core/lenient_json.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/features/detail/bloc/detail_rules.h"
#include "orvia_one/shared/content/my_playlist_covers.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using detail_rig::itemOf;

// The id doubles as the title, so a row can be told apart by either. Leaving out the image gives a
// row with no cover at all, which differs from one with an empty address.
ContentItem trackWith(const QString &id, Json raw, std::optional<QString> image = std::nullopt,
    const QString &subtitle = {})
{
    ContentItem track = itemOf(ContentItemKind::track, id, std::move(raw), id, std::move(image));
    // itemOf leaves the subtitle empty and has no parameter for it, so the artist line has to be
    // set afterwards.
    track.subtitle = subtitle;
    return track;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test finds the tests through the meta-object: private slots are run, and those ending in
// _data supply tables. Renaming one slot of a pair without the other cuts the test off from its
// rows, and its QFETCH calls then fail.
class DetailRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageSizesFollowTheSource_data()
    {
        // The values streamed into a row must follow the order and the exact types of these
        // columns, and QFETCH looks them up by these names. The two enums can be column types
        // because the rig header declares them as metatypes.
        QTest::addColumn<DetailSourceKind>("source");
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("paged");
        QTest::addRow("cloud playlist on Tidal")
            << DetailSourceKind::Tidal << ContentItemKind::playlist << true << 500 << true;
        QTest::addRow("cloud playlist on the library")
            << DetailSourceKind::Music << ContentItemKind::playlist << true << 500 << true;
        // The flag is off for both home rows, so the source alone has to give 500. Only the
        // playlist scrolls; an album of the same size does not.
        QTest::addRow("cloud home playlist")
            << DetailSourceKind::OrviaHome << ContentItemKind::playlist << false << 500 << true;
        QTest::addRow("cloud home album")
            << DetailSourceKind::OrviaHome << ContentItemKind::album << false << 500 << false;
        // For this source the kind decides the size as well: 100 for a playlist, 20 for an album,
        // 50 for a mix.
        QTest::addRow("Kugou playlist")
            << DetailSourceKind::Kugou << ContentItemKind::playlist << false << 100 << true;
        QTest::addRow("Kugou album")
            << DetailSourceKind::Kugou << ContentItemKind::album << false << 20 << false;
        QTest::addRow("Kugou mix")
            << DetailSourceKind::Kugou << ContentItemKind::mix << false << 50 << false;
        QTest::addRow("Bugs playlist")
            << DetailSourceKind::Bugs << ContentItemKind::playlist << false << 100 << true;
        QTest::addRow("Qobuz playlist")
            << DetailSourceKind::Qobuz << ContentItemKind::playlist << false << 100 << false;
        QTest::addRow("Apple Music playlist")
            << DetailSourceKind::AppleMusic << ContentItemKind::playlist << false << 100 << false;
        QTest::addRow("library playlist")
            << DetailSourceKind::Music << ContentItemKind::playlist << false << 100 << false;
        QTest::addRow("Tidal playlist")
            << DetailSourceKind::Tidal << ContentItemKind::playlist << false << 50 << false;
        QTest::addRow("Tidal album")
            << DetailSourceKind::Tidal << ContentItemKind::album << false << 50 << false;
        // Same size as the Tidal playlist above, yet this one scrolls and that one does not, so
        // paging cannot be worked out from the limit.
        QTest::addRow("video service playlist")
            << DetailSourceKind::VideoService << ContentItemKind::playlist << false << 50 << true;
        QTest::addRow("other source playlist")
            << DetailSourceKind::Other << ContentItemKind::playlist << false << 50 << true;
    }
    void pageSizesFollowTheSource()
    {
        QFETCH(DetailSourceKind, source);
        QFETCH(ContentItemKind, kind);
        QFETCH(bool, cloud);
        QFETCH(int, limit);
        QFETCH(bool, paged);
        // Without the flag the raw record is an empty object, so the ownership mark is absent
        // rather than false.
        const ContentItem item
            = itemOf(kind, u"1"_s, cloud ? Json{{"isOrvia", true}} : Json::object());
        QCOMPARE(detailPageLimitFor(item, source), limit);
        // The provider id can switch scrolling off by itself, as the next test shows. "ANY" is
        // none of the ids tested there, which leaves the decision to the source and the item.
        QCOMPARE(detailUsesScrollPaging(item, source, u"ANY"_s), paged);
    }

    void theVideoSiteLoadsEveryPlaylistWhole_data()
    {
        QTest::addColumn<QString>("providerId");
        QTest::addRow("ZIRUZIRUZ") << u"ZIRUZIRUZ"_s;
        // The one lower-case id; it holds the comparison to ignoring case.
        QTest::addRow("youtube, any case") << u"youtube"_s;
        QTest::addRow("YTMUSIC") << u"YTMUSIC"_s;
        QTest::addRow("YOUTUBE_MUSIC") << u"YOUTUBE_MUSIC"_s;
    }
    void theVideoSiteLoadsEveryPlaylistWhole()
    {
        QFETCH(QString, providerId);
        // An owned playlist is the telling case: with this mark the table above expects scrolling
        // on Tidal and on the library, so a refusal here can only come from the video side.
        const ContentItem cloud
            = itemOf(ContentItemKind::playlist, u"1"_s, Json{{"isOrvia", true}});
        QVERIFY(!detailUsesScrollPaging(cloud, DetailSourceKind::VideoService, providerId));
        // The size rule is not given the provider id, so the owned playlist keeps its 500 even
        // where scrolling is off.
        QCOMPARE(detailPageLimitFor(cloud, DetailSourceKind::VideoService), 500);
    }

    void anImportedPlaylistLoadsDescending()
    {
        const ContentItem imported
            = itemOf(ContentItemKind::playlist, u"1"_s, Json{{"isOrvia", false}});
        const ContentItem own = itemOf(ContentItemKind::playlist, u"1"_s, Json{{"isOrvia", true}});
        // The second argument is the order asked for. A mark that is present but false overrides
        // it, while an owned playlist gets whichever order was requested.
        QVERIFY(!detailEffectiveAscending(imported, true));
        QVERIFY(detailEffectiveAscending(own, true));
        QVERIFY(!detailEffectiveAscending(own, false));
    }

    void otherVersionsGoBeforeAboutAndCredits()
    {
        const QList<ContentModule> modules{ContentModule{.title = u"a"_s},
            ContentModule{.title = u"b"_s, .layout = ContentModuleLayout::credits},
            ContentModule{.title = u"c"_s, .layout = ContentModuleLayout::about}};
        // Credits stand at 1 and about at 2, so the answer is the place of whichever comes first,
        // after the ordinary section at 0. With no sections the new one goes to 0.
        QCOMPARE(detailOtherVersionsInsertIndex(modules), 1);
        QCOMPARE(detailOtherVersionsInsertIndex({}), 0);
    }

    void theFinderIsAskedWithTheArtistAndTheTitle_data()
    {
        // The rows run down the order of preference: the header's artists list, its artist map,
        // its subtitle, then the first track's artist.
        QTest::addColumn<Json>("headerRaw");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<Json>("rowRaw");
        QTest::addColumn<QString>("providerId");
        QTest::addColumn<QString>("artist");
        // Mixes the shapes an entry may have: a map with a name, a bare string, a map with a
        // title, and an empty string. Names are trimmed and the empty one is dropped without
        // leaving a stray separator, which gives "A, B, C".
        QTest::addRow("artists list") << Json{{"artists",
            Json::array({Json{{"name", " A "}}, "B", Json{{"title", "C"}}, ""})}}
                                      << u"Sub"_s << Json::object() << u"TIDAL"_s << u"A, B, C"_s;
        QTest::addRow("artist map") << Json{{"artist", Json{{"title", "M"}}}} << u"Sub"_s
                                    << Json::object() << u"TIDAL"_s << u"M"_s;
        // The track names an artist too, so this also shows that the header's subtitle outranks
        // the rows.
        QTest::addRow("subtitle") << Json::object() << u" Sub "_s << Json{{"artist", "R"}}
                                  << u"TIDAL"_s << u"Sub"_s;
        // An artist that is a number is no name. With the subtitle empty as well, the search goes
        // on to the track, whose " R " is trimmed.
        QTest::addRow("first row")
            << Json{{"artist", 5}} << QString() << Json{{"artist", " R "}} << u"TIDAL"_s << u"R"_s;
        // The header has both an artist and a subtitle, yet for this provider the name must come
        // back empty.
        QTest::addRow("none on video")
            << Json{{"artist", "A"}} << u"Sub"_s << Json::object() << u"video"_s << QString();
    }
    void theFinderIsAskedWithTheArtistAndTheTitle()
    {
        QFETCH(Json, headerRaw);
        QFETCH(QString, subtitle);
        QFETCH(Json, rowRaw);
        QFETCH(QString, providerId);
        QFETCH(QString, artist);
        ContentItem header = itemOf(ContentItemKind::album, u"a"_s, headerRaw);
        header.subtitle = subtitle;
        const QList<ContentItem> rows{trackWith(u"t"_s, rowRaw)};
        QCOMPARE(detailRelationArtistName(header, rows, providerId), artist);
    }

    void theTitleFilterFollowsTheProvider()
    {
        ContentItem header = itemOf(ContentItemKind::album, u"a"_s);
        header.title = u" Blue (Deluxe) "_s;
        // The same title gives three answers: one provider gets it trimmed and without its
        // bracketed ending, another gets it only trimmed, and the last two get an empty filter.
        QCOMPARE(detailRelationTitleFilter(header, u"QOBUZ"_s), u"Blue"_s);
        QCOMPARE(detailRelationTitleFilter(header, u"TIDAL"_s), u"Blue (Deluxe)"_s);
        QCOMPARE(detailRelationTitleFilter(header, u"MUSIC"_s), QString());
        QCOMPARE(detailRelationTitleFilter(header, u"ZIRUZIRUZ"_s), QString());
    }

    void theFirstIsrcIsFoundRowByRow()
    {
        // Row order outranks the place of the key. The blank code in the first row does not count,
        // and the nested upper-case key in the second row beats the plain one in the third.
        const QList<ContentItem> rows{trackWith(u"1"_s, Json{{"isrc", " "}}),
            trackWith(u"2"_s, Json{{"attributes", Json{{"ISRC", "ATTR"}}}}),
            trackWith(u"3"_s, Json{{"isrc", "LATER"}})};
        QCOMPARE(detailFirstTrackIsrc(rows), std::optional(u"ATTR"_s));
        QCOMPARE(detailFirstTrackIsrc(
                     {trackWith(u"1"_s, Json{{"media_metadata", Json{{"isrc", "M"}}}})}),
            std::optional(u"M"_s));
        // A list without any code gives no value, not an empty string.
        QCOMPARE(detailFirstTrackIsrc({trackWith(u"1"_s, Json::object())}), std::nullopt);
    }

    void durationSecondsAreReadLeniently()
    {
        // Fractions are cut, not rounded: 61.9 becomes 61. Numeric text is read as a number,
        // whereas zero, text that is no plain number and a null argument all mean that the length
        // is unknown.
        const Json raw{{"n", 61.9}, {"t", "42"}, {"zero", 0}, {"word", "PT3M"}};
        QCOMPARE(detailMetaSecondsFromRaw(presentMember(raw, "n")), std::optional<qint64>(61));
        QCOMPARE(detailMetaSecondsFromRaw(presentMember(raw, "t")), std::optional<qint64>(42));
        QCOMPARE(detailMetaSecondsFromRaw(presentMember(raw, "zero")), std::nullopt);
        QCOMPARE(detailMetaSecondsFromRaw(presentMember(raw, "word")), std::nullopt);
        QCOMPARE(detailMetaSecondsFromRaw(nullptr), std::nullopt);
    }

    // Covers

    void coverKeysIgnoreHostAndSize_data()
    {
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<QString>("key");
        QTest::addRow("spaces") << std::optional(u"   "_s) << QString();
        QTest::addRow("none") << std::optional<QString>() << QString();
        // The key is the path without its leading slash, and a last segment that is only a size is
        // dropped. The next row loses its host and its ?x=1 too, so images/ab/cd/640x640.jpg ends
        // as the same images/ab/cd.
        QTest::addRow("size dropped")
            << std::optional(u"https://a.invalid/images/ab/cd/1080x1080.jpg"_s)
            << u"images/ab/cd"_s;
        QTest::addRow("other host and size")
            << std::optional(u"http://b.invalid/images/ab/cd/640x640.jpg?x=1"_s)
            << u"images/ab/cd"_s;
        // Only a .jpg size name is dropped; the same size as .png stays part of the key, as does a
        // .jpg with an ordinary name.
        QTest::addRow("png kept") << std::optional(u"https://a.invalid/images/ab/640x640.png"_s)
                                  << u"images/ab/640x640.png"_s;
        QTest::addRow("name kept") << std::optional(u"https://a.invalid/images/ab/cover.jpg"_s)
                                   << u"images/ab/cover.jpg"_s;
        QTest::addRow("decoded") << std::optional(u"https://a.invalid/a%20b/c"_s) << u"a b/c"_s;
        // Nothing is left once the size is gone, so the key is empty, the same as for a missing
        // cover.
        QTest::addRow("only a size")
            << std::optional(u"https://a.invalid/640x640.jpg"_s) << QString();
        QTest::addRow("bare word") << std::optional(u" cover "_s) << u"cover"_s;
        // An address without a path keeps its whole text as the key, unlike the size-only address
        // above, whose key is empty.
        QTest::addRow("no path") << std::optional(u"https://a.invalid"_s) << u"https://a.invalid"_s;
    }
    void coverKeysIgnoreHostAndSize()
    {
        QFETCH(std::optional<QString>, url);
        QFETCH(QString, key);
        QCOMPARE(coverKey(url), key);
    }

    void twoCoversAreOneByTheirKey()
    {
        // Both addresses reduce to the key "x", since host and size do not count.
        QVERIFY(detailSamePlaylistCover(
            u"https://a.invalid/x/640x640.jpg"_s, u"https://b.invalid/x/320x320.jpg"_s));
        // Host and file name agree, but the keys x/1.jpg and y/1.jpg differ by folder.
        QVERIFY(!detailSamePlaylistCover(
            u"https://a.invalid/x/1.jpg"_s, u"https://a.invalid/y/1.jpg"_s));
        QVERIFY(!detailSamePlaylistCover(std::nullopt, u"https://a.invalid/x/1.jpg"_s));
        // No cover and a blank one both have an empty key, so they count as the same and not as a
        // change.
        QVERIFY(detailSamePlaylistCover(std::nullopt, u" "_s));
    }

    void theHeaderKeepsWhatTheCardShowed_data()
    {
        QTest::addColumn<ContentItem>("record");
        QTest::addColumn<DetailSourceKind>("source");
        QTest::addColumn<std::optional<QString>>("live");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<QString>>("image");
        const ContentItem album = itemOf(ContentItemKind::album, u"a"_s, Json::object(), u"Full"_s,
            u"https://img.invalid/record.jpg"_s);
        // Has neither title nor image, so both must come from the card.
        const ContentItem untitled = itemOf(ContentItemKind::album, u"a"_s);
        const ContentItem owned = itemOf(ContentItemKind::playlist, u"p"_s, Json{{"isOrvia", true}},
            QString(), u"https://img.invalid/record.jpg"_s);
        // The record has a cover of its own, but the card's is kept so that the picture does not
        // change when the record arrives. The title does come from the record.
        QTest::addRow("album keeps the card's cover")
            << album << DetailSourceKind::Tidal << std::optional<QString>() << u"Full"_s
            << std::optional(u"https://img.invalid/card.jpg"_s);
        QTest::addRow("empty record title and cover")
            << untitled << DetailSourceKind::Tidal << std::optional<QString>() << u"Card"_s
            << std::optional(u"https://img.invalid/card.jpg"_s);
        // The exception to keeping the card's picture: an owned playlist uses the record's cover,
        // while its empty title still falls back to the card's.
        QTest::addRow("owned cloud playlist takes its own")
            << owned << DetailSourceKind::Tidal << std::optional<QString>() << u"Card"_s
            << std::optional(u"https://img.invalid/record.jpg"_s);
        QTest::addRow("live cover")
            << album << DetailSourceKind::Tidal << std::optional(u"https://img.invalid/live.jpg"_s)
            << u"Full"_s << std::optional(u"https://img.invalid/live.jpg"_s);
        // The live address differs from the record's only by host, so both have the key
        // record.jpg. The record's own address is then expected, neither the live one nor the
        // card's.
        QTest::addRow("live cover that is the record's")
            << album << DetailSourceKind::Tidal
            << std::optional(u"https://other.invalid/record.jpg"_s) << u"Full"_s
            << std::optional(u"https://img.invalid/record.jpg"_s);
    }
    void theHeaderKeepsWhatTheCardShowed()
    {
        QFETCH(ContentItem, record);
        QFETCH(DetailSourceKind, source);
        QFETCH(std::optional<QString>, live);
        QFETCH(QString, title);
        QFETCH(std::optional<QString>, image);
        // The card takes the record's kind and id, so the two stand for one item, but its raw data
        // stays empty.
        const ContentItem card = itemOf(
            record.kind, record.id, Json::object(), u"Card"_s, u"https://img.invalid/card.jpg"_s);
        const ContentItem merged = detailMergedHeader(record, card, live, source);
        QCOMPARE(merged.title, title);
        QCOMPARE(merged.imageUrl, image);
        // The raw data must be the record's. The owned playlist row is the one that can show this,
        // as the albums have an empty object on both sides.
        QVERIFY(merged.raw == record.raw);
    }

    void aRowsCoverComesFromItsImageThumbnailOrVideo_data()
    {
        QTest::addColumn<ContentItem>("row");
        QTest::addColumn<QString>("cover");
        QTest::addRow("http image")
            << trackWith(u"1"_s, Json::object(), u" https://i.invalid/1.jpg "_s)
            << u"https://i.invalid/1.jpg"_s;
        // local.jpg is not an http address, so the search moves on to the raw data. There the bare
        // "x" is passed over and the first usable url is taken.
        QTest::addRow("thumbnail list") << trackWith(u"1"_s,
            Json{{"thumbnails", Json::array({"x", Json{{"url", "https://t.invalid/1"}}})}},
            u"local.jpg"_s) << u"https://t.invalid/1"_s;
        QTest::addRow("nested data")
            << trackWith(u"1"_s, Json{{"data", Json{{"imgUrl", "https://d.invalid/1"}}}})
            << u"https://d.invalid/1"_s;
        // The video id is read from the link's v parameter and put into the thumbnail address.
        QTest::addRow("video link") << trackWith(u"1"_s,
            Json{{"type", "YOUTUBE"}, {"url", "https://www.youtube.com/watch?v=abcDEF_12-"}})
                                    << u"https://i.ytimg.com/vi/abcDEF_12-/hqdefault.jpg"_s;
        QTest::addRow("video client key")
            << trackWith(u"1"_s, Json{{"source", "ZIRUZIRUZ"}, {"clientKey", "vid_123"}})
            << u"https://i.ytimg.com/vi/vid_123/hqdefault.jpg"_s;
        // An id made up of digits alone is not taken for a video id. With nothing better found,
        // the row's own image is returned even though it is not an http address.
        QTest::addRow("numeric id is no video id")
            << trackWith(u"1"_s, Json{{"type", "YOUTUBE"}, {"id", "12345678"}}, u"local.jpg"_s)
            << u"local.jpg"_s;
        QTest::addRow("no cover") << trackWith(u"1"_s, Json::object()) << QString();
    }
    void aRowsCoverComesFromItsImageThumbnailOrVideo()
    {
        QFETCH(ContentItem, row);
        QFETCH(QString, cover);
        QCOMPARE(detailTrackCoverUrl(row), cover);
    }

    void anOwnedPlaylistWhoseFirstRowHasNoCoverShowsNone()
    {
        const ContentItem owned = itemOf(ContentItemKind::playlist, u"p"_s, Json{{"isOrvia", true}},
            u"P"_s, u"https://img.invalid/card.jpg"_s);
        const ContentItem covered = detailOrviaPlaylistCoverFromFirstTrack(
            owned, {trackWith(u"1"_s, Json::object())}, DetailSourceKind::Other);
        // The card's picture is cleared, not kept as a fallback, when the first row has no cover.
        QCOMPARE(covered.imageUrl, std::nullopt);
        // Not owned (a service playlist): unchanged.
        const ContentItem service = itemOf(ContentItemKind::playlist, u"p"_s,
            Json{{"source", "TIDAL"}}, u"P"_s, u"https://img.invalid/card.jpg"_s);
        QCOMPARE(detailOrviaPlaylistCoverFromFirstTrack(
                     service, {trackWith(u"1"_s, Json::object())}, DetailSourceKind::Tidal),
            service);
    }

    // Tag edits and renamed album art

    void anAlbumEditRenamesEveryRowAndTheOldArtistOnly_data()
    {
        // A row takes the new artist if its own matches the header's old one or is empty; a guest
        // keeps its name.
        QTest::addColumn<QString>("headerSubtitle");
        QTest::addColumn<QStringList>("subtitles");
        QTest::addColumn<QStringList>("patched");
        QTest::addRow("rows of the old artist")
            << u"Old"_s << QStringList{u"Old"_s, u"Guest"_s} << QStringList{u"New"_s, u"Guest"_s};
        // With no old artist to compare against, every row is renamed, the guest included.
        QTest::addRow("no header artist")
            << QString() << QStringList{u"Old"_s, u"Guest"_s} << QStringList{u"New"_s, u"New"_s};
        QTest::addRow("row without artist")
            << u"Old"_s << QStringList{QString(), u"Guest"_s} << QStringList{u"New"_s, u"Guest"_s};
    }
    void anAlbumEditRenamesEveryRowAndTheOldArtistOnly()
    {
        QFETCH(QString, headerSubtitle);
        QFETCH(QStringList, subtitles);
        QFETCH(QStringList, patched);
        ContentItem header = itemOf(ContentItemKind::album, u"al"_s,
            Json{{"artists", Json::array({Json{{"name", "x"}}, "plain"})}}, u"Album"_s);
        // Puts the old artist in place of the "x", so the raw list agrees with the subtitle. The
        // second entry stays a bare string to show how entries that are not maps are treated.
        header.raw["artists"][0]["name"] = headerSubtitle.toStdString();
        header.subtitle = headerSubtitle;
        QList<ContentItem> rows;
        for (const QString &subtitle : subtitles)
            rows.append(
                trackWith(QString::number(rows.size()), Json::object(), std::nullopt, subtitle));
        // The third argument is the item being edited: the header itself makes this an album edit,
        // a row makes it a track edit. The new album and artist names follow, then the tags of a
        // single track, left empty here.
        const DetailMetaPatchResult result = detailApplyMetaPatch(
            header, rows, header, u"Renamed"_s, u"New"_s, QString(), QString(), QString());
        QCOMPARE(result.header.title, u"Renamed"_s);
        QCOMPARE(result.header.subtitle, u"New"_s);
        QCOMPARE(memberText(result.header.raw["artist"], "name"), u"New"_s);
        // A bare string in the artists list must come through the edit untouched.
        QVERIFY(result.header.raw["artists"][1] == Json("plain"));
        QStringList shown;
        for (const ContentItem &row : result.items) {
            shown.append(row.subtitle);
            // The album name reaches each row's raw data, even where the artist stays as it was.
            QCOMPARE(memberText(row.raw, "album"), u"Renamed"_s);
        }
        QCOMPARE(shown, patched);
    }

    void aTrackEditChangesThatRowAndAnEmptyArtistIsUnknown()
    {
        const ContentItem header
            = itemOf(ContentItemKind::album, u"al"_s, Json::object(), u"Album"_s);
        const QList<ContentItem> rows{trackWith(u"1"_s, Json::object(), std::nullopt, u"A"_s),
            trackWith(u"2"_s, Json::object(), std::nullopt, u"A"_s)};
        // Passing the second row as the edited item limits the change to it. The first row has the
        // same artist "A" and must still come back equal, as must the header.
        const DetailMetaPatchResult result = detailApplyMetaPatch(
            header, rows, rows.at(1), u"Album"_s, QString(), u"Song"_s, u"Rock"_s, QString());
        QCOMPARE(result.header, header);
        QCOMPARE(result.items.at(0), rows.at(0));
        QCOMPARE(result.items.at(1).title, u"Song"_s);
        // An artist cleared by the edit is shown as "Unknown" instead of leaving the line blank.
        QCOMPARE(result.items.at(1).subtitle, u"Unknown"_s);
        QCOMPARE(memberText(result.items.at(1).raw, "#gne"), u"Rock"_s);
        // An empty tag adds no key to the raw data.
        QVERIFY(!result.items.at(1).raw.contains("composer"));
    }

    void renamedAlbumArtMovesIdsAndPaths()
    {
        // The id appears as text, as a number and inside two addresses, while the thumbnail is a
        // number that is no address.
        const ContentItem row = trackWith(u"9"_s,
            Json{{"#abi", 9}, {"album_art", "http://s/v1/albumarts/9?x"}, {"thumbnail", 3}},
            u"http://s/v1/albumarts/9"_s);
        const ContentItem swapped
            = detailSwapAlbumArt(row, u"9"_s, u"10"_s, u"/v1/albumarts/9"_s, u"/v1/albumarts/10"_s);
        QCOMPARE(swapped.id, u"10"_s);
        QCOMPARE(swapped.imageUrl, std::optional(u"http://s/v1/albumarts/10"_s));
        QCOMPARE(memberText(swapped.raw, "#abi"), u"10"_s);
        QCOMPARE(memberText(swapped.raw, "album_art"), u"http://s/v1/albumarts/10?x"_s);
        // A member that is not text is left alone, even under a key that usually holds an image.
        QVERIFY(swapped.raw["thumbnail"] == Json(3));
        // Neither its id nor its #abi is 9, so the item must come back equal in every part.
        const ContentItem other = trackWith(u"1"_s, Json{{"#abi", 1}});
        QCOMPARE(
            detailSwapAlbumArt(other, u"9"_s, u"10"_s, u"/v1/albumarts/9"_s, u"/v1/albumarts/10"_s),
            other);
    }
};

} // namespace orvia::test

using orvia::test::DetailRulesTest;
// Stands outside the namespace, which is why the using line above brings in the bare class name.
// The moc include has to come after the class, because the generated code refers to its full
// definition.
ORVIA_TEST(DetailRulesTest)

#include "detail_rules_test.moc"
