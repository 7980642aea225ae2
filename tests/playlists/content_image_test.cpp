/*
 * Checks how the picture address of a content item is worked out from its image text, its raw
 * JSON, the streamer's host and the streamer's base address. A table of cases feeds one comparison
 * slot, where each row names the inputs and the address expected from them. A second slot resolves
 * a whole list and takes the streamer from a device connection instead of separate host and base
 * texts. The slots compare addresses as text and load no picture.
 */
#include "playlist_test_support.h"
#include "test_registry.h"
#include "usecases/orvia_content_image.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::playlists {

namespace {
namespace ORVIA_UNIT {

// The expected file addresses on port 8080 are built on Host, which has no port, while the album
// art addresses start with Base and its port 8000. A row leaves one out by passing an empty text.
const QString Host = u"10.0.0.5"_s;
const QString Base = u"http://10.0.0.5:8000"_s;

// A table cell is a plain QString and cannot be absent, so an empty cell stands for no value. The
// resolver therefore gets nullopt here, not a text that is present but empty.
std::optional<QString> given(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace ORVIA_UNIT
} // namespace

class ContentImageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the slot of the same name and then calls that slot once for each
    // row, so the column names and types must match its QFETCH lines.
    void everyPictureShapeResolves_data()
    {
        using namespace ORVIA_UNIT;
        QTest::addColumn<QString>("image");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("resolved"); // empty: none

        // Left as it is, the # would start a URL fragment and the server would be asked for /a
        // alone.
        QTest::addRow("a web picture elsewhere keeps all but its #")
            << u"https://img.example/a#b.jpg"_s << QByteArray("{}") << Host << Base
            << u"https://img.example/a%23b.jpg"_s;
        QTest::addRow("album art on the loopback address follows the streamer")
            << u"http://127.0.0.1:8000/v1/albumarts/ab/cd/0"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8000/v1/albumarts/ab/cd/0"_s;
        QTest::addRow("album art on another port moves to the database port")
            << u"http://10.0.0.9:8080/v1/albumarts/ab/cd/0"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8000/v1/albumarts/ab/cd/0"_s;
        QTest::addRow("a file-server picture of an old address")
            << u"http://10.0.0.9:8080/mnt/a b.jpg"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8080/mnt/a%20b.jpg"_s;
        QTest::addRow("a storage path with a # in the file name")
            << QString() << QByteArray("{'thumbnail':'/mnt/usb/A#1.jpg'}") << Host << Base
            << u"http://10.0.0.5:8080/mnt/usb/A%231.jpg"_s;
        // The slashes stay as separators, while & and = inside the file name become %26 and %3D.
        QTest::addRow("a storage path's reserved characters are encoded")
            << u"/storage/x/a&b=c.jpg"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8080/storage/x/a%26b%3Dc.jpg"_s;
        QTest::addRow("a media_rw path without its leading slash")
            << u"data/media_rw/x.jpg"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8080/data/media_rw/x.jpg"_s;
        // A storage path can only be served from a host. With that cell empty the path is passed
        // over, and the album id, which needs no more than Base, gives the address.
        QTest::addRow("a storage path without a host gives way to the album id")
            << u"/mnt/x.jpg"_s << QByteArray("{'#abi':'ABorPA'}") << QString() << Base
            << u"http://10.0.0.5:8000/v1/albumarts/1a/1a2b3c/0"_s;
        QTest::addRow("a short album-art key")
            << u"1a/1a2b3c/0"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8000/v1/albumarts/1a/1a2b3c/0"_s;
        QTest::addRow("a long album-art key")
            << u"0123abcd/12"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8000/v1/albumarts/0123abcd/12"_s;
        QTest::addRow("an album-art path after a port")
            << QString() << QByteArray("{'album_art':':8000/v1/albumarts/ab/cd/0'}") << Host << Base
            << u"http://10.0.0.5:8000/v1/albumarts/ab/cd/0"_s;
        QTest::addRow("an album-art path after a bare port")
            << u"8000/v1/albumarts/ab/cd/0"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8000/v1/albumarts/ab/cd/0"_s;
        QTest::addRow("an album-art path")
            << u"/v1/albumarts/ab/cd/0"_s << QByteArray("{}") << Host << Base
            << u"http://10.0.0.5:8000/v1/albumarts/ab/cd/0"_s;
        QTest::addRow("an album-art path without a streamer")
            << u"/v1/albumarts/ab/cd/0"_s << QByteArray("{}") << QString() << QString()
            << QString();
        // The dashes of the id become path separators and a 320x320 size is appended. The next row
        // repeats the id under another type and expects nothing, so the type of the item decides
        // whether an id counts as a picture.
        QTest::addRow("a Tidal image id")
            << QString()
            << QByteArray("{'type':'TIDAL','image':'0a1b2c3d-4e5f-6789-abcd-ef0123456789'}") << Host
            << Base
            << u"https://resources.tidal.com/images/0a1b2c3d/4e5f/6789/abcd/ef0123456789/320x320.jpg"_s;
        QTest::addRow("the same id on a Qobuz item is no picture")
            << QString()
            << QByteArray("{'type':'QOBUZ','image':'0a1b2c3d-4e5f-6789-abcd-ef0123456789'}") << Host
            << Base << QString();
        // Both placeholders become 400. The address is already complete, so neither a host nor a
        // base is needed.
        QTest::addRow("a size template")
            << u"https://img.example/{w}x{h}.jpg"_s << QByteArray("{}") << QString() << QString()
            << u"https://img.example/400x400.jpg"_s;
        // The leading zero byte is dropped: 1A 2B 3C is written as 1a2b3c, inside a folder named
        // after its first two digits, 1a.
        QTest::addRow("an album id whose bytes are 00 1A 2B 3C")
            << QString() << QByteArray("{'data':{'#abi':'ABorPA'}}") << Host << Base
            << u"http://10.0.0.5:8000/v1/albumarts/1a/1a2b3c/0"_s;
        QTest::addRow("an album id of one byte")
            << QString() << QByteArray("{'#abi':'AA'}") << Host << Base << QString();
        QTest::addRow("an album id that is not base64")
            << QString() << QByteArray("{'#abi':'!!'}") << Host << Base << QString();
        // The text 'x' is no web address, so the search goes on to 'small' in the same map and
        // ends there, before the second map.
        QTest::addRow("sizes in a list of maps: the first web address")
            << QString()
            << QByteArray("{'imageUrl':[{'large':'x','small':'https://img.example/s.jpg'},"
                          "{'large':'https://img.example/l2.jpg'}]}")
            << QString() << QString() << u"https://img.example/s.jpg"_s;
        QTest::addRow("the nested album's cover")
            << QString() << QByteArray("{'data':{'album':{'cover':'https://img.example/c.jpg'}}}")
            << Host << Base << u"https://img.example/c.jpg"_s;
        QTest::addRow("the nested artwork template")
            << QString()
            << QByteArray("{'data':{'attributes':{'artwork':{'url':'https://a/{w}x{h}bb.jpg'}}}}")
            << Host << Base << u"https://a/400x400bb.jpg"_s;
        QTest::addRow("the nested song info's art")
            << QString() << QByteArray("{'data':{'musicSongInfo':{'album_art':'1a/1a2b3c/0'}}}")
            << Host << Base << u"http://10.0.0.5:8000/v1/albumarts/1a/1a2b3c/0"_s;
        QTest::addRow("the nested file's thumbnail")
            << QString()
            << QByteArray("{'data':{'mDirectFileInfo':{'directThumbnail':'/storage/t.jpg'}}}")
            << Host << Base << u"http://10.0.0.5:8080/storage/t.jpg"_s;
        // Candidates are not simply taken in order: the storage path in thumbnailUrl would resolve
        // with this host, yet the complete web address wins.
        QTest::addRow("a web address beats an earlier storage path")
            << QString()
            << QByteArray("{'thumbnailUrl':'/mnt/a.jpg','cover':'https://img.example/w.jpg'}")
            << Host << Base << u"https://img.example/w.jpg"_s;
        QTest::addRow("undefined and null texts are skipped")
            << u"undefined"_s
            << QByteArray("{'thumbnail':'null','cover':'https://img.example/c.jpg'}") << Host
            << Base << u"https://img.example/c.jpg"_s;
        QTest::addRow("nothing") << QString() << QByteArray("{'title':'x'}") << Host << Base
                                 << QString();
    }
    void everyPictureShapeResolves()
    {
        using namespace ORVIA_UNIT;
        QFETCH(QString, image);
        QFETCH(QByteArray, raw);
        QFETCH(QString, host);
        QFETCH(QString, base);
        QFETCH(QString, resolved);
        // The title and artist play no part and stay empty. An unresolved picture becomes an empty
        // QString in the comparison, matching the empty cells of the table.
        const ContentItem item = trackOf(u"1"_s, raw, {}, {}, given(image));
        QCOMPARE(resolveOrviaContentImageUrl(item, given(host), given(base)).value_or(QString()),
            resolved);
    }

    void listsResolveAgainstTheConnectedStreamer()
    {
        DeviceConnection connection;
        // The spaces belong to the case: the expected address has none, so the ip must be trimmed
        // before it is used as a host.
        connection.ip = u" 10.0.0.5 "_s;
        // One item needs the streamer, one already has a complete address that must come back
        // unchanged, and one has no picture and must not gain one.
        const QList<ContentItem> items{trackOf(u"a"_s, "{'thumbnail':'/mnt/a.jpg'}"),
            trackOf(u"b"_s, "{}", {}, {}, u"https://img.example/b.jpg"_s), trackOf(u"c"_s, "{}")};
        const QList<ContentItem> resolved = withOrviaContentImages(items, connection);
        QCOMPARE(resolved.at(0).imageUrl, std::optional(u"http://10.0.0.5:8080/mnt/a.jpg"_s));
        QCOMPARE(resolved.at(1).imageUrl, items.at(1).imageUrl);
        QVERIFY(!resolved.at(2).imageUrl);
        // Without a streamer a storage path names nothing.
        QVERIFY(!withOrviaContentImages(items, DeviceConnection{}).at(0).imageUrl);
    }
};

} // namespace orvia::test::playlists

using orvia::test::playlists::ContentImageTest;
// The class is defined in this source file with Q_OBJECT, so its moc output has to be included
// here, after the class.
ORVIA_TEST(ContentImageTest)
#include "content_image_test.moc"
