/*
 * Checks how JSON bodies from the music database turn into typed records, without any HTTP. Table
 * rows name a record type, a body and the expected text; readNamed picks the C++ type for that
 * name and readAs reads the body with converters over the merged response serializers. The outcome
 * is one string, so a field that was dropped, kept or refused shows up in a plain text comparison.
 * Two further tests look at the serializer registries directly and at equality and hashing of
 * records.
 */
#include "services/records/albums_response.h"
#include "services/records/artists_response.h"
#include "services/records/composers_response.h"
#include "services/records/genres_response.h"
#include "services/records/library_count_dto.h"
#include "services/records/scanner_response.h"
#include "services/records/serializer_registries.h"
#include "services/records/tracks_by_ids_response.h"
#include "services/records/tracks_response.h"
#include "services/records/video_albums_response.h"
#include "streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using streamer_test_support::sq;

namespace music_records_detail {

// What the converters make of `body` as T: its diagnostic text, or "unreadable".
template<class T>
QString readAs(const Json &body)
{
    // A static inside a template exists once for each T, so the converting serializers are built
    // on the first read of that type and reused by later rows.
    static const Serializers reading = converterReadingSerializers(responseMergedSerializers());
    try {
        // An empty optional and a thrown error stay apart: the first gives "absent", the second
        // "unreadable". A record without fields is neither and prints as "MusicTrackDTO {}".
        const std::optional<T> record = reading.read<T>(body);
        return record ? toDebugText(*record) : u"absent"_s;
    } catch (const DeserializationError &) {
        return u"unreadable"_s;
    }
}

// The tables can only hold runtime values, so the record type travels as a name and is turned into
// a template argument here. A new record type needs a branch here before a row can use it; an
// unknown name gives a text that no row expects, so the row fails.
QString readNamed(const QString &record, const Json &body)
{
    if (record == u"track"_s)
        return readAs<MusicTrackDTO>(body);
    if (record == u"album"_s)
        return readAs<MusicAlbumDTO>(body);
    if (record == u"artist"_s)
        return readAs<MusicArtistDTO>(body);
    if (record == u"count"_s)
        return readAs<LibraryCountDTO>(body);
    if (record == u"albums"_s)
        return readAs<AlbumsResponse>(body);
    if (record == u"tracks"_s)
        return readAs<TracksResponse>(body);
    if (record == u"tracksByIds"_s)
        return readAs<TracksByIdsResponse>(body);
    if (record == u"composers"_s)
        return readAs<ComposersResponse>(body);
    if (record == u"genres"_s)
        return readAs<GenresResponse>(body);
    if (record == u"videoAlbums"_s)
        return readAs<VideoAlbumsResponse>(body);
    if (record == u"scanner"_s)
        return readAs<ScannerResponse>(body);
    return u"no such record"_s;
}

} // namespace music_records_detail

class MusicDbRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheCompactKeys_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("read");

        // The row name is passed as an argument to "%s", so a percent sign in it would not be
        // taken as a format.
        const auto row
            = [](const char *name, const char *record, const char *body, const char *read) {
                  QTest::addRow("%s", name)
                      << QString::fromLatin1(record) << sq(body) << QString::fromUtf8(read);
              };
        row("a track: known keys, one unknown", "track", "{'#idx':'5','#tit':'Tide','#xyz':1}",
            "MusicTrackDTO {idx=5, title=Tide}");
        // Text fields accept bare numbers: 950 is read and printed as 950. Together with the rows
        // below, numbers, booleans and null pass for a text field, while an object does not.
        row("numbers for text fields", "track", "{'#len':950,'#fav':1}",
            "MusicTrackDTO {duration=950, favorite=1}");
        row("a flag for a text field", "track", "{'#fav':true}", "MusicTrackDTO {favorite=true}");
        row("null is missing", "track", "{'#tit':null}", "MusicTrackDTO {}");
        row("an object for a text field", "track", "{'#tit':{'a':1}}", "unreadable");
        row("keys are matched exactly", "track", "{'#IDX':'5'}", "MusicTrackDTO {}");
        // An empty list prints as trackIds=[], while the next row, which lacks the key, prints no
        // trackIds at all. Callers can therefore tell "no tracks" from "not told".
        row("an empty id list", "album", "{'#trl':[]}", "MusicAlbumDTO {trackIds=[]}");
        row("no id list", "album", "{'#abm':'Amber'}", "MusicAlbumDTO {album=Amber}");
        // A null among the ids is not skipped; it makes the whole album unreadable, although null
        // for a plain text field just counts as missing.
        row("a null id", "album", "{'#trl':['1',null]}", "unreadable");
        row("number ids as text", "album", "{'#trl':[12,13]}", "MusicAlbumDTO {trackIds=[12, 13]}");
        row("ids in the order received", "artist", "{'#aml':['b','a']}",
            "MusicArtistDTO {albumArtIds=[b, a]}");
        // The text follows the field order of the record, not of the body: status comes second in
        // the JSON but last in the output.
        row("the library counts", "count", "{'dir':'ALL','status':3,'audios':950}",
            "LibraryCountDTO {dir=ALL, audios=950, status=3}");
        // The status field is strict where the text fields are lenient: 3 is read in the row
        // above, but neither "3" nor 2.0 is.
        row("a scan state as text", "count", "{'status':'3'}", "unreadable");
        row("a scan state as a real number", "count", "{'status':2.0}", "unreadable");
    }

    void readsTheCompactKeys()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, body);
        QFETCH(QString, read);
        // The result of parseJson is dereferenced at once, so a row's body must be valid JSON.
        QCOMPARE(music_records_detail::readNamed(record, *parseJson(body)), read);
    }

    void readsThePages_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("read");

        const auto row
            = [](const char *name, const char *record, const char *body, const char *read) {
                  QTest::addRow("%s", name)
                      << QString::fromLatin1(record) << sq(body) << QString::fromUtf8(read);
              };
        row("an empty last page", "albums", "{'albums':[],'eof':1,'total_item_count':0}",
            "AlbumsResponse {albums=[], eof=1, totalItemCount=0}");
        // Without the albums key the list stays absent, unlike the row above, where it is present
        // and empty.
        row("paging only", "albums", "{'eof':1}", "AlbumsResponse {eof=1}");
        row("eof as text", "albums", "{'eof':'1'}", "unreadable");
        row("a count as a real number", "albums", "{'total_item_count':12.0}", "unreadable");
        row("a negative index is kept", "albums", "{'req_last_item_idx':-1}",
            "AlbumsResponse {reqLastItemIdx=-1}");
        // The keys are sent in a mixed order and print in the record's own. last_item_idx and
        // req_last_item_idx are separate fields, although both are 9 here.
        row("the full paging set in order", "tracks",
            "{'last_item_idx':9,'eof':0,'req_max_item_count':10,'req_first_item_idx':0,"
            "'req_last_item_idx':9,'total_item_count':4}",
            "TracksResponse {eof=0, totalItemCount=4, reqFirstItemIdx=0, reqLastItemIdx=9, "
            "lastItemIdx=9, reqMaxItemCount=10}");
        row("unknown item keys are skipped", "tracks", "{'tracks':[{'#tit':'A','#zz':1}]}",
            "TracksResponse {tracks=[MusicTrackDTO {title=A}]}");
        row("one bad item spoils the page", "tracks", "{'tracks':[{'#tit':'A'},{'#tit':['B']}]}",
            "unreadable");
        row("a list key that is no list", "tracks", "{'tracks':{'#tit':'A'}}", "unreadable");
        row("tracks by id read only #trl", "tracksByIds", "{'tracks':[{'#tit':'A'}]}",
            "TracksByIdsResponse {}");
        row("tracks by id", "tracksByIds", "{'#trl':[{'#fii':'7'}]}",
            "TracksByIdsResponse {tracks=[MusicTrackDTO {fileItemId=7}]}");
        // AlbumsResponse reads only the "albums" key, so a raw answer by id comes out empty.
        // normalizeDbListResponse in the service copies "#aml" to "albums" beforehand.
        row("albums by id before the copy", "albums", "{'#aml':[{'#abm':'A'}]}",
            "AlbumsResponse {}");
        row("composers come through the merged registry", "composers",
            "{'composers':[{'#cpi':'c1','#cps':'Mira'}]}",
            "ComposersResponse {composers=[MusicComposerDTO {composerId=c1, composer=Mira}]}");
        // The body does hold req_first_item_idx, but GenresResponse has no field for it and drops
        // it as an unknown key.
        row("genres have the short set only", "genres", "{'req_first_item_idx':3,'eof':0}",
            "GenresResponse {eof=0}");
        // The key "#abm" fills title in a video album, whereas the same key fills album in
        // MusicAlbumDTO.
        row("video albums", "videoAlbums", "{'video_albums':[{'#abm':'Live','#gnl':['Rock']}]}",
            "VideoAlbumsResponse {videoAlbums=[VideoAlbumDTO {title=Live, genreNames=[Rock]}]}");
        row("an empty scanner answer", "scanner", "{'status':[]}", "ScannerResponse {status=[]}");
    }

    void readsThePages()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, body);
        QFETCH(QString, read);
        QCOMPARE(music_records_detail::readNamed(record, *parseJson(body)), read);
    }

    // The base model registry knows tracks and counts but no composers; the composer reader is in
    // the response registry. That is why readAs has to work on the merged one.
    void composersAreReadByTheResponseRegistry()
    {
        QVERIFY(baseModelSerializers().readerFor<MusicTrackDTO>());
        QVERIFY(baseModelSerializers().readerFor<LibraryCountDTO>());
        QVERIFY(!baseModelSerializers().readerFor<MusicComposerDTO>());
        QVERIFY(baseResponseSerializers().readerFor<MusicComposerDTO>());
        QCOMPARE(responseMergedSerializers().readerForWireName(u"VideoAlbumDTO"_s)->wireName(),
            u"VideoAlbumDTO"_s);
    }

    void equalRecordsHashAlike()
    {
        const MusicAlbumDTO a{.album = u"Amber"_s, .trackIds = QList<QString>{u"1"_s}};
        MusicAlbumDTO b = a;
        QVERIFY(a == b);
        QCOMPARE(qHash(a), qHash(b));
        // The album name stays the same, so only the change from ["1"] to [] can make the two
        // records differ.
        b.trackIds = QList<QString>{};
        QVERIFY(!(a == b));
        // An empty list is not an absent one.
        QVERIFY(!(b == MusicAlbumDTO{.album = u"Amber"_s}));
    }
};

} // namespace orvia::test

using orvia::test::MusicDbRecordsTest;
// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
ORVIA_TEST(MusicDbRecordsTest)
#include "music_db_records_test.moc"
