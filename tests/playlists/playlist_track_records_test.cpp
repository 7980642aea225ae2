#include "playlist_test_support.h"
#include "test_registry.h"
#include "usecases/playlist/playlist_track_body.h"
#include "usecases/playlist/playlist_track_records.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::playlists {

using namespace playlist_records;

class PlaylistTrackRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identityFollowsTheSource_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("identity");

        QTest::addRow("database track: its file id before its client key")
            << u"i"_s << QByteArray("{'source':'MUSIC','#fii':'F1','clientKey':'x'}") << u"F1"_s;
        QTest::addRow("video stream: the v parameter")
            << u"i"_s
            << QByteArray("{'streamType':'VIDEO','textualUploadDate':'','viewCount':3,"
                          "'url':'https://v.example/watch?v=abc&t=1','id':'other'}")
            << u"abc"_s;
        QTest::addRow("video stream without v: its id")
            << u"i"_s
            << QByteArray("{'streamType':'VIDEO','textualUploadDate':'','viewCount':3,"
                          "'url':'https://v.example/x','id':'vid7','videoId':'vv'}")
            << u"vid7"_s;
        QTest::addRow("video stream: its video id")
            << u"i"_s
            << QByteArray("{'streamType':'VIDEO','textualUploadDate':'','viewCount':3,"
                          "'url':'https://v.example/x','videoId':'vv','clientKey':'ck'}")
            << u"vv"_s;
        QTest::addRow("video stream: the item id before the url")
            << u"item9"_s
            << QByteArray("{'streamType':'VIDEO','textualUploadDate':'','viewCount':3,"
                          "'url':'https://v.example/x'}")
            << u"item9"_s;
        QTest::addRow("video stream: the url last")
            << QString()
            << QByteArray("{'streamType':'VIDEO','textualUploadDate':'','viewCount':3,"
                          "'url':'https://v.example/x'}")
            << u"https://v.example/x"_s;
        QTest::addRow("folder file: its path, trimmed")
            << u"i"_s << QByteArray("{'isFile':true,'path':' /mnt/usb/a.flac ','id':'x'}")
            << u"/mnt/usb/a.flac"_s;
        QTest::addRow("folder file: the database path and its file name")
            << u"i"_s << QByteArray("{'isServer':true,'#pat':'/srv/','#ptp':'a.mp3'}")
            << u"/srv/a.mp3"_s;
        QTest::addRow("folder file: the share path without its login")
            << u"i"_s
            << QByteArray("{'mDirectFileInfo':{'path':'smb://me:secret@nas/music/b.flac'}}")
            << u"smb://nas/music/b.flac"_s;
        QTest::addRow("song info: its path")
            << u"i"_s << QByteArray("{'mMusicSongInfo':{'data':'/storage/x.mp3'},'id':'y'}")
            << u"/storage/x.mp3"_s;
        QTest::addRow("service track: the video id first")
            << u"i"_s << QByteArray("{'mv_id':'m1','clientKey':'c1','track_id':'t1'}") << u"m1"_s;
        QTest::addRow("service track: the nested item id")
            << u"i"_s << QByteArray("{'item':{'id':77},'track_id':'t1','id':'i1'}") << u"77"_s;
        QTest::addRow("service track: the track id before the id")
            << u"i"_s << QByteArray("{'track_id':'t1','id':'i1'}") << u"t1"_s;
        QTest::addRow("service track: a whole real id as an integer")
            << u"i"_s << QByteArray("{'id':12.0}") << u"12"_s;
        QTest::addRow("identification key last, trimmed")
            << u"i"_s << QByteArray("{'identificationKey':' k '}") << u"k"_s;
        QTest::addRow("nothing to key on") << u"i"_s << QByteArray("{'title':'x'}") << QString();
    }
    void identityFollowsTheSource()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QString, identity);
        QCOMPARE(trackIdentity(trackOf(id, raw)), identity);
    }

    void duplicatesGoAndTracksWithoutIdentityStay()
    {
        const QList<ContentItem> tracks{trackOf(u"1"_s, "{'#fii':'F1'}", u"first"_s),
            trackOf(u"2"_s, "{'title':'x'}", u"anonymous one"_s),
            trackOf(u"3"_s, "{'#fii':'F1'}", u"second copy"_s),
            trackOf(u"4"_s, "{'title':'y'}", u"anonymous two"_s),
            trackOf(u"5"_s, "{'track_id':'t'}", u"service"_s)};
        QStringList titles;
        for (const ContentItem &track : uniqueByIdentity(tracks))
            titles.append(track.title);
        QCOMPARE(titles,
            (QStringList{u"first"_s, u"anonymous one"_s, u"anonymous two"_s, u"service"_s}));
    }

    void firstUsableText_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QString>("text");

        QTest::addRow("none, the word null, a whole real")
            << QByteArray("[null,'null',12.0]") << u"12"_s;
        QTest::addRow("a blank text only") << QByteArray("['  ']") << QString();
        QTest::addRow("trimmed") << QByteArray("[' a ','b']") << u"a"_s;
        QTest::addRow("a real with a fraction") << QByteArray("[12.5]") << u"12.5"_s;
        QTest::addRow("zero and flags are texts") << QByteArray("[0,true]") << u"0"_s;
    }
    void firstUsableText()
    {
        QFETCH(QByteArray, values);
        QFETCH(QString, text);
        const Json list = js(values);
        const auto at
            = [&list](size_t i) { return candidateText(i < list.size() ? &list[i] : nullptr); };
        QCOMPARE(firstNonEmpty({at(0), at(1), at(2)}), text);
    }

    void durationsInAnyUnit_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("seconds");

        QTest::addRow("seconds") << QByteArray("215") << 215;
        QTest::addRow("milliseconds") << QByteArray("215000") << 215;
        QTest::addRow("millionths") << QByteArray("215000000") << 215;
        QTest::addRow("ten thousand up are milliseconds") << QByteArray("12000") << 12;
        QTest::addRow("just below ten thousand are seconds") << QByteArray("9999") << 9999;
        QTest::addRow("a fraction of a second is milliseconds") << QByteArray("0.5") << 500;
        QTest::addRow("minutes and seconds") << QByteArray("'3:25'") << 205;
        QTest::addRow("hours, minutes and seconds") << QByteArray("'1:02:03'") << 3723;
        QTest::addRow("a clock text that does not read") << QByteArray("'3:xx'") << 0;
        QTest::addRow("letters") << QByteArray("'abc'") << 0;
        QTest::addRow("a numeric text with spaces") << QByteArray("' 42 '") << 42;
        QTest::addRow("negative") << QByteArray("-5") << 0;
        QTest::addRow("a flag") << QByteArray("true") << 0;
        QTest::addRow("null") << QByteArray("null") << 0;
    }
    void durationsInAnyUnit()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, seconds);
        const Json json = js(value);
        QCOMPARE(durationSeconds(&json), seconds);
    }

    void durationCandidatesInOrder_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("seconds");

        QTest::addRow("an unreadable duration gives way to the next")
            << QByteArray("{'duration':'3:xx','durationSec':'200'}") << 200;
        QTest::addRow("Apple Music milliseconds")
            << QByteArray("{'attributes':{'durationInMillis':215000},'duration':5}") << 215;
        QTest::addRow("Kugou's own seconds")
            << QByteArray("{'EntityType':'kugou','durationSec':240}") << 240;
        QTest::addRow("the database length as a clock text")
            << QByteArray("{'#len':'4:00'}") << 240;
        QTest::addRow("the nested length") << QByteArray("{'data':{'len':90}}") << 90;
        QTest::addRow("none") << QByteArray("{}") << 0;
    }
    void durationCandidatesInOrder()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, seconds);
        QCOMPARE(trackDuration(js(payload)), seconds);
    }

    void artistsOnceEach_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("artists");

        QTest::addRow("lists of maps and texts, then the subtitle")
            << QByteArray("{'artists':[{'name':'A'},{'title':'B'},'C',' '],'artist':'A'}") << u"D"_s
            << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
        QTest::addRow("the subtitle repeats an artist")
            << QByteArray("{'artistName':'X'}") << u" X "_s << QStringList{u"X"_s};
        QTest::addRow("every single field in order")
            << QByteArray("{'uploaderName':'S','artist':{'name':'M'},'performer':' P ','#art':'Q',"
                          "'channelName':'R','attributes':{'artistName':'T'}}")
            << QString() << QStringList{u"M"_s, u"P"_s, u"Q"_s, u"R"_s, u"S"_s, u"T"_s};
        QTest::addRow("case counts")
            << QByteArray("{'artists':['a','A']}") << QString() << QStringList{u"a"_s, u"A"_s};
        QTest::addRow("none") << QByteArray("{}") << QString() << QStringList{};
    }
    void artistsOnceEach()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, artists);
        QCOMPARE(artistsOf(trackOf(u"1"_s, raw, u"t"_s, subtitle)), artists);
    }

    void entityTypeOfATrack_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("playlistType");
        QTest::addColumn<QString>("type");

        QTest::addRow("a service track keeps its source")
            << QByteArray("{'source':'TIDAL','id':1}") << u"UNITED"_s << u"TIDAL"_s;
        QTest::addRow("the play tag when there is no source")
            << QByteArray("{'PLAY_TAG':'BUGS','type':'X'}") << u"UNITED"_s << u"BUGS"_s;
        QTest::addRow("the playlist's type for an untagged track")
            << QByteArray("{'id':1}") << u"QOBUZ"_s << u"QOBUZ"_s;
        QTest::addRow("a streamer video")
            << QByteArray("{'#fii':'f','source':'video'}") << u"UNITED"_s << u"VIDEO"_s;
        QTest::addRow("a streamer track whatever its tag")
            << QByteArray("{'#fii':'f','source':'TIDAL'}") << u"UNITED"_s << u"MUSIC"_s;
        QTest::addRow("a folder file") << QByteArray("{'isFile':true}") << u"TIDAL"_s << u"MUSIC"_s;
    }
    void entityTypeOfATrack()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, playlistType);
        QFETCH(QString, type);
        QCOMPARE(trackEntityType(trackOf(u"1"_s, raw), playlistType), type);
    }

    void pictureOfATrack_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("picture"); // empty: none

        QTest::addRow("the item's image first")
            << QByteArray("{'thumbnailUrl':'t1'}") << u"own.jpg"_s << u"own.jpg"_s;
        QTest::addRow("the thumbnail URL")
            << QByteArray("{'thumbnailUrl':'t1','thumbnail':'t2'}") << QString() << u"t1"_s;
        QTest::addRow("the thumbnail") << QByteArray("{'thumbnail':'t2'}") << QString() << u"t2"_s;
        QTest::addRow("album art given as a web address")
            << QByteArray("{'album_art':' http://x/a.jpg '}") << QString() << u"http://x/a.jpg"_s;
        QTest::addRow("album art given as a path is not a picture")
            << QByteArray("{'album_art':'1a/2b/0'}") << QString() << QString();
        QTest::addRow("a Tidal album cover")
            << QByteArray("{'album':{'cover':'aa-bb-cc'}}") << QString()
            << u"https://resources.tidal.com/images/aa/bb/cc/320x320.jpg"_s;
        QTest::addRow("an image map")
            << QByteArray("{'image':{'normal':'n.jpg','path':'p'}}") << QString() << u"n.jpg"_s;
        QTest::addRow("the album's image map")
            << QByteArray("{'album':{'image':{'path':'p.jpg'}}}") << QString() << u"p.jpg"_s;
        QTest::addRow("the album's image sizes")
            << QByteArray("{'album':{'image':{'small':'S','large':'L'}}}") << QString() << u"L"_s;
        QTest::addRow("an artwork template")
            << QByteArray("{'attributes':{'artwork':{'url':'https://a/{w}x{h}.jpg'}}}") << QString()
            << u"https://a/300x300.jpg"_s;
        QTest::addRow("an image text")
            << QByteArray("{'image':'plain.jpg'}") << QString() << u"plain.jpg"_s;
        QTest::addRow("an undefined picture is none")
            << QByteArray("{'thumbnailUrl':'x/undefined.jpg','thumbnail':'ok.jpg'}") << QString()
            << QString();
        QTest::addRow("nothing") << QByteArray("{}") << QString() << QString();
    }
    void pictureOfATrack()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, image);
        QFETCH(QString, picture);
        const std::optional<QString> own
            = image.isEmpty() ? std::nullopt : std::optional<QString>(image);
        QCOMPARE(thumbnailOf(trackOf(u"1"_s, raw, {}, {}, own)).value_or(QString()), picture);
    }

    void bodyOfEachKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("body");

        QTest::addRow("video-service stream")
            << u"ZIRUZIRUZ"_s << u"it"_s << u"Song"_s << QString() << QString()
            << QByteArray("{'source':'ZIRUZIRUZ','streamType':'VIDEO','textualUploadDate':'2 days',"
                          "'viewCount':10,'url':'https://v.example/watch?v=abc','duration':'3:25'}")
            << QByteArray("{'type':'YOUTUBE','clientKey':'abc','title':'Song','duration':205,"
                          "'star':0,'favorite':false,'playUrl':'https://v.example/watch?v=abc',"
                          "'data':{}}");
        QTest::addRow("music-database track")
            << u"MUSIC"_s << u"i1"_s << u"Item"_s << QString() << QString()
            << QByteArray("{'source':'MUSIC','#fii':'F1','#tit':'Own','#abi':'ABorPA',"
                          "'album_art':' 1a/1a2b3c/0 ','#pat':'/mnt/usb/','#ptp':'a.flac',"
                          "'#len':215,'#art':'Art'}")
            << QByteArray("{'type':'MUSIC','clientKey':'F1','title':'Own','duration':215,"
                          "'artists':['Art'],'star':0,'favorite':false,'playUrl':'/mnt/usb/a.flac',"
                          "'path':'/mnt/usb/a.flac','data':{'trackId':0,'#abi':'ABorPA',"
                          "'albumId':'ABorPA','album_art':'1a/1a2b3c/0','macAddress':'AA:BB'},"
                          "'macAddress':'AA:BB','macAddressFromDevice':'AA:BB',"
                          "'identificationKey':'/mnt/usb/a.flac'}");
        QTest::addRow("folder file on a share, its login left out")
            << u"MUSIC"_s << u"f9"_s << u"Folder Song"_s << QString() << QString()
            << QByteArray("{'source':'MUSIC','isFile':true,'path':'smb://me:pw@nas/share/x.flac',"
                          "'isDlna':true,'macAddress':'11:22'}")
            << QByteArray("{'type':'MUSIC','title':'Folder Song','clientKey':'','duration':0,"
                          "'thumbnailUrl':'','star':0,'favorite':false,"
                          "'identificationKey':'smb://nas/share/x.flac',"
                          "'playUrl':'smb://nas/share/x.flac','path':'smb://nas/share/x.flac',"
                          "'data':{'trackId':0,'isDlna':true,'macAddress':'11:22'},"
                          "'macAddress':'11:22','macAddressFromDevice':'11:22'}");
        QTest::addRow("song-info track")
            << u"video"_s << u"s1"_s << u"Info"_s << QString() << QString()
            << QByteArray("{'source':'MUSIC','mMusicSongInfo':{'data':'/storage/0/s.mp4',"
                          "'isDlna':true},'duration':180000}")
            << QByteArray("{'type':'VIDEO','title':'Info','clientKey':'/storage/0/s.mp4',"
                          "'duration':180,'star':0,'favorite':false,"
                          "'identificationKey':'/storage/0/s.mp4','playUrl':'/storage/0/s.mp4',"
                          "'path':'/storage/0/s.mp4','data':{'trackId':0,'isDlna':true,"
                          "'macAddress':'AA:BB'},'macAddress':'AA:BB',"
                          "'macAddressFromDevice':'AA:BB'}");
        QTest::addRow("service track")
            << u"TIDAL"_s << u"t5"_s << u"Tidal Song"_s << u"Singer"_s
            << u"https://img.example/c.jpg"_s
            << QByteArray("{'source':'TIDAL','id':555,'duration':200,"
                          "'item':{'id':555,'title':'Tidal Song'}}")
            << QByteArray("{'type':'TIDAL','title':'Tidal Song','clientKey':'555','duration':200,"
                          "'artists':['Singer'],'thumbnailUrl':'https://img.example/c.jpg',"
                          "'star':0,'favorite':false,'data':{'id':555,'title':'Tidal Song'}}");
        QTest::addRow("service track of type MUSIC takes the streamer's keys")
            << u"MUSIC"_s << u"x"_s << u"M"_s << QString() << QString() << QByteArray("{'id':'x1'}")
            << QByteArray("{'type':'MUSIC','title':'M','clientKey':'x1','duration':0,'star':0,"
                          "'favorite':false,'data':{'id':'x1','macAddress':'AA:BB','trackId':0},"
                          "'macAddress':'AA:BB','macAddressFromDevice':'AA:BB','path':'',"
                          "'playUrl':'','identificationKey':''}");
        QTest::addRow("service track of the video service")
            << u"ZIRUZIRUZ"_s << u"z"_s << u"Z"_s << QString() << u"x/undefined"_s
            << QByteArray("{'id':'z1'}")
            << QByteArray("{'type':'YOUTUBE','title':'Z','clientKey':'z1','duration':0,'star':0,"
                          "'favorite':false,'data':{'id':'z1'}}");
        QTest::addRow("stored cloud track")
            << u"QOBUZ"_s << u"c1"_s << u"Stored"_s << QString() << QString()
            << QByteArray("{'source':'ORVIA','clientKey':'ck','type':'','title':'Stored',"
                          "'duration':'4:00','playUrl':'http://u:p@10.0.0.2:8080/a.mp3'}")
            << QByteArray("{'clientKey':'ck','type':'QOBUZ','title':'Stored','duration':240,"
                          "'playUrl':'http://10.0.0.2:8080/a.mp3'}");
    }
    void bodyOfEachKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, image);
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, body);
        const std::optional<QString> own
            = image.isEmpty() ? std::nullopt : std::optional<QString>(image);
        const ContentItem track = trackOf(id, raw, title, subtitle, own);
        QCOMPARE(dumped(trackBody(type, track, u"AA:BB"_s)), canonical(body));
    }

    void loginsLeaveAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");

        QTest::addRow("user and password")
            << u"smb://user:pw@host/share/a.flac"_s << u"smb://host/share/a.flac"_s;
        QTest::addRow("user only") << u"ftp://user@host:21/a"_s << u"ftp://host:21/a"_s;
        QTest::addRow("an @ in the path stays")
            << u"http://host/a@b.mp3"_s << u"http://host/a@b.mp3"_s;
        QTest::addRow("no scheme") << u"user@host"_s << u"user@host"_s;
        QTest::addRow("a plain path") << u"/mnt/usb/a.flac"_s << u"/mnt/usb/a.flac"_s;
    }
    void loginsLeaveAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(withoutUserInfo(text), stripped);
    }
};

} // namespace orvia::test::playlists

using orvia::test::playlists::PlaylistTrackRecordsTest;
ORVIA_TEST(PlaylistTrackRecordsTest)
#include "playlist_track_records_test.moc"
