/*
 * Pins down how an image address becomes a request URL, a cache key, a widget key and a decode
 * width, mostly as tables of input and expected result. Keys leave out what changes without
 * changing the picture, such as a streamer's address or a cache-busting parameter, so one picture
 * keeps one cache entry. The last test joins the parts: evicting album art raises a revision that
 * goes into both the key and the request URL, so the old copy is no longer found.
 */
#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/orvia_image_cache_profile.h"
#include "ui_kit/orvia_image_disk_cache.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/orvia_image_url.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ImageKeysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resolvesUrls_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("resolved"); // empty: nothing to request

        // The words "null" and "undefined" count as no address, whatever their case and
        // surrounding spaces.
        QTest::addRow("null") << u"null"_s << QString();
        QTest::addRow("UNDEFINED padded") << u"  UNDEFINED "_s << QString();
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("ftp") << u"ftp://host/a.jpg"_s << QString();
        QTest::addRow("data") << u"data:image/png;base64,AAAA"_s << QString();
        QTest::addRow("file without host") << u"file:///tmp/a.jpg"_s << QString();
        // A double slash is accepted after the scheme but not within the path.
        QTest::addRow("double slash in path") << u"https://cdn.example/a//b.jpg"_s << QString();
        QTest::addRow("tidal site, two segments")
            << u"https://resources.tidal.com/images/x"_s << QString();
        QTest::addRow("tidal site, three segments")
            << u"https://resources.tidal.com/images/x/y.jpg"_s
            << u"https://resources.tidal.com/images/x/y.jpg"_s;
        QTest::addRow("padded https")
            << u"  https://cdn.example/a.jpg "_s << u"https://cdn.example/a.jpg"_s;
        // A bare # would start a fragment, which HTTP clients do not send. Escaped as %23 it stays
        // part of the path.
        QTest::addRow("fragment sign")
            << u"http://cdn.example/a.jpg#big"_s << u"http://cdn.example/a.jpg%23big"_s;
    }
    void resolvesUrls()
    {
        QFETCH(QString, raw);
        QFETCH(QString, resolved);
        QCOMPARE(orviaNetworkImageResolvedUrl(raw).value_or(QString()), resolved);
    }

    // Kept apart from the table, whose QString column cannot express an absent value.
    void absentUrlResolvesToNothing() { QVERIFY(!orviaNetworkImageResolvedUrl(std::nullopt)); }

    void cacheKeys_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");

        QTest::addRow("streamer art drops host and _t")
            << u"http://192.168.0.20:8000/v1/albumarts/12/a.jpg?_t=99"_s
            << u"lan:8000/v1/albumarts/12/a.jpg"_s;
        // Album art keys hold "lan" and the port but no host, so cached art survives a change of
        // the streamer's address.
        QTest::addRow("streamer art on another address, same key")
            << u"http://10.0.0.7:8000/v1/albumarts/12/a.jpg?_t=1"_s
            << u"lan:8000/v1/albumarts/12/a.jpg"_s;
        QTest::addRow("LAN host keeps its host, port 80")
            << u"http://192.168.0.20/cover.jpg"_s << u"lan:192.168.0.20:80/cover.jpg"_s;
        // Outside album art, two devices may serve different pictures under the same path, so the
        // host stays in the key. The port is written out even when it is the scheme's default.
        QTest::addRow("other LAN host, same path and port")
            << u"http://192.168.0.21/cover.jpg"_s << u"lan:192.168.0.21:80/cover.jpg"_s;
        QTest::addRow("LAN https uses 443")
            << u"https://10.1.2.3/c.jpg?_rb=2&size=3"_s << u"lan:10.1.2.3:443/c.jpg?size=3"_s;
        // When the removed parameter was the only one, the question mark goes with it.
        QTest::addRow("remote, only _t")
            << u"https://cdn.example/a.jpg?_t=5"_s << u"https://cdn.example/a.jpg"_s;
        QTest::addRow("remote, _t and another")
            << u"https://cdn.example/a.jpg?w=3&_t=5"_s << u"https://cdn.example/a.jpg?w=3"_s;
        // What remains of the query is kept as written: %20 is not decoded and the parameters are
        // not sorted.
        QTest::addRow("remote untouched") << u"https://cdn.example/a.jpg?b=%20x&a=1"_s
                                          << u"https://cdn.example/a.jpg?b=%20x&a=1"_s;
        // Paths with libre_thumb are exempt, so here a different _t or _rb gives a different key.
        QTest::addRow("libre_thumb keeps busters")
            << u"https://cdn.example/libre_thumb/a.jpg?_t=5&_rb=1"_s
            << u"https://cdn.example/libre_thumb/a.jpg?_t=5&_rb=1"_s;
        QTest::addRow("fragment sign")
            << u"https://cdn.example/a.jpg#x"_s << u"https://cdn.example/a.jpg%23x"_s;
        QTest::addRow("no scheme") << u"cover.jpg"_s << u"cover.jpg"_s;
    }
    void cacheKeys()
    {
        QFETCH(QString, url);
        QFETCH(QString, key);
        // Nothing has been evicted in this fresh object, so no revision suffix is added to the
        // keys.
        const OrviaAlbumArtBusts busts;
        QCOMPARE(orviaNetworkImageCacheKey(url, busts), key);
    }

    void lanHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("lan");
        QTest::addRow("localhost") << u"localhost"_s << true;
        // The private block runs from 172.16 to 172.31. This row lies just below it and the next
        // one at its upper end.
        QTest::addRow("172.15") << u"172.15.0.9"_s << false;
        QTest::addRow("172.31") << u"172.31.255.1"_s << true;
        QTest::addRow("169.254") << u"169.254.3.4"_s << true;
        QTest::addRow("second part not a number") << u"10.x.1.1"_s << false;
        QTest::addRow("three parts") << u"10.0.1"_s << false;
        QTest::addRow("public") << u"8.8.8.8"_s << false;
    }
    void lanHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, lan);
        QCOMPARE(isOrviaLanHost(host), lan);
    }

    void decodeWidths_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("maxWidth"); // 0: the profile's
        QTest::addColumn<int>("expected");
        // Width times ratio is rounded up to a step of 32 and then held between 128 and 512. Here
        // 60 x 1.5 = 90 is raised to 128; in the next row 136 x 2 = 272 becomes 288.
        QTest::addRow("60 at 1.5") << 60.0 << 1.5 << 0 << 128;
        QTest::addRow("136 at 2") << 136.0 << 2.0 << 0 << 288;
        QTest::addRow("160 at 1: as drawn") << 160.0 << 1.0 << 0 << 160;
        QTest::addRow("100 at 1.25: rounded up") << 100.0 << 1.25 << 0 << 128;
        QTest::addRow("170 at 1: rounded up") << 170.0 << 1.0 << 0 << 192;
        QTest::addRow("400 at 2") << 400.0 << 2.0 << 0 << 512;
        QTest::addRow("10 at 1") << 10.0 << 1.0 << 0 << 128;
        QTest::addRow("2000 at 3") << 2000.0 << 3.0 << 0 << 512;
        // A bound passed by the caller replaces the profile's 512, so 6000 is cut to 1600.
        QTest::addRow("2000 at 3, bound 1600") << 2000.0 << 3.0 << 1600 << 1600;
        QTest::addRow("non-positive") << -5.0 << 1.0 << 0 << 128;
    }
    void decodeWidths()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, ratio);
        QFETCH(int, maxWidth);
        QFETCH(int, expected);
        const auto profile = OrviaImageCacheProfile::defaultProfile();
        QCOMPARE(orviaDecodeWidth(
                     profile, width, ratio, maxWidth ? std::optional(maxWidth) : std::nullopt),
            expected);
    }

    void fullDecodeWidth()
    {
        // 700 x 2 = 1400, and the next multiple of 32 is 1408. The 512 limit seen above does not
        // apply here.
        QCOMPARE(orviaFullDecodeWidth(OrviaImageCacheProfile::desktop(), 700, 2.0), 1408);
    }

    void widgetKeys()
    {
        const OrviaAlbumArtBusts busts;
        // The text "null" counts as no URL, so with no placeholder given either, the key names the
        // default picture.
        QCOMPARE(orviaNetworkImageWidgetKey(std::nullopt, u"null"_s, busts),
            u"placeholder:assets/images/png/defaltThumnail.png"_s);
        QCOMPARE(orviaNetworkImageWidgetKey(u"assets/images/png/x.png"_s, std::nullopt, busts),
            u"placeholder:assets/images/png/x.png"_s);
        QCOMPARE(
            orviaNetworkImageWidgetKey(std::nullopt, u"https://cdn.example/a.jpg?_t=1"_s, busts),
            u"https://cdn.example/a.jpg"_s);
    }

    // An eviction gives the path a new revision in its key and its request URL, removes the
    // disk copy under the old key, and leaves other URLs alone.
    void evictingAlbumArtBumpsItsRevision()
    {
        QTemporaryDir folder;
        FakeClock clock;
        OrviaImagePipeline pipeline(clock, folder.path());
        const QString art = u"http://192.168.0.20:8000/v1/albumarts/12/a.jpg?_t=4"_s;
        // Before any eviction the URL comes back untouched, even with its leading space.
        QCOMPARE(orviaAlbumArtRequestUrl(u" "_s + art, pipeline.busts()), u" "_s + art);
        const auto disk = pipeline.diskCacheManager();
        // Taken before the eviction, because afterwards the same URL gives a key ending in #b1 and
        // the old file could not be looked up.
        const QString oldKey = orviaNetworkImageCacheKey(art, pipeline.busts());
        QVERIFY(disk->store(oldKey, "bytes"));
        QSignalSpy revisions(&pipeline.busts(), &OrviaAlbumArtBusts::revisionChanged);

        // Not an album art path, so no revision is raised and no signal sent.
        pipeline.evictAlbumArt(u"https://cdn.example/cover.jpg"_s);
        QCOMPARE(revisions.count(), 0);

        pipeline.evictAlbumArt(art);
        QCOMPARE(revisions.count(), 1);
        QCOMPARE(pipeline.busts().revision(), 1);
        QCOMPARE(orviaNetworkImageCacheKey(art, pipeline.busts()),
            u"lan:8000/v1/albumarts/12/a.jpg#b1"_s);
        // The request keeps its own _t and gains _rb with the revision, joined by & as there is
        // already a query. The key above drops _t and carries the revision as its suffix.
        QCOMPARE(orviaAlbumArtRequestUrl(art, pipeline.busts()),
            u"http://192.168.0.20:8000/v1/albumarts/12/a.jpg?_t=4&_rb=1"_s);
        QVERIFY(!disk->storedFile(oldKey));
    }
};

ORVIA_TEST(ImageKeysTest)

} // namespace orvia::test

#include "image_keys_test.moc"
