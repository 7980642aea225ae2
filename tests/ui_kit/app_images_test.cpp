/*
 * Checks that the `AppImages` lookups turn service tags, play types, paths and device state into
 * the expected picture paths, and that those paths load as real images. Slots ending in `_data`
 * fill a table, and Qt Test runs the slot of the same name once for each row. Lookups that can
 * find nothing return an optional, which the table tests flatten to an empty string, so an empty
 * expected value means no picture. The last two tests open the resources themselves: one decodes
 * the pictures gathered from many lookups, the other scans pixels of the station defaults.
 */
#include "resource/app_images.h"
#include "test_registry.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {
// Gives the path without the `:/` resource prefix, since the lookups return it in that form; the
// tests that open images add the prefix themselves.
QString pngAsset(const QString &file)
{
    return u"assets/images/png/"_s + file;
}
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class AppImagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The lookups run here, while the table is built, so the test body only compares two strings.
    // Besides letter case, the rows fix the fallbacks for unknown tags and the handling of numbers
    // out of range.
    void lookupsMatchCaseInsensitively_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::addRow("placeholder, lower case tag")
            << AppImages::serviceDefault(u"tidal"_s) << pngAsset(u"tidal_def.png"_s);
        QTest::addRow("placeholder, unknown tag")
            << AppImages::serviceDefault(u"NAPSTER"_s) << pngAsset(u"defaltThumnail.png"_s);
        QTest::addRow("placeholder, empty tag")
            << AppImages::serviceDefault(QString()) << pngAsset(u"defaltThumnail.png"_s);
        QTest::addRow("placeholder, CD alias")
            << AppImages::serviceDefault(u"cdplay"_s) << pngAsset(u"cd_thum.png"_s);
        // An absent badge becomes an empty string here, so a lookup that stops matching fails its
        // own row instead of dereferencing an empty optional.
        QTest::addRow("source badge of the video service alias")
            << AppImages::sourceBadge(u"ziruziruz"_s).value_or(QString())
            << pngAsset(u"home_tube.png"_s);
        QTest::addRow("track badge of video")
            << AppImages::trackBadge(u"VIDEO"_s).value_or(QString())
            << pngAsset(u"main_icon_vide.png"_s);
        QTest::addRow("album badge of Kugou")
            << AppImages::albumBadge(u"Kugou"_s).value_or(QString())
            << pngAsset(u"a_kogou_ico.png"_s);
        QTest::addRow("play type spotify connect")
            << AppImages::playType(u"spotify_connect"_s).value_or(QString())
            << pngAsset(u"play_ico_spotify.png"_s);
        // Ratings are clamped, not wrapped: -2 gives the lowest heart picture and 7 the highest,
        // `heart_ico3.png`.
        QTest::addRow("heart below range")
            << AppImages::heartStar(-2) << pngAsset(u"heart_ico.png"_s);
        QTest::addRow("heart above range")
            << AppImages::heartStar(7) << pngAsset(u"heart_ico3.png"_s);
        // Station indexes count from 0 and wrap over ten pictures numbered from 1. Index -1 wraps
        // to 9 and so names picture 10; index 10 wraps to 0 and names picture 1.
        QTest::addRow("radio default -1")
            << AppImages::radioDefault(-1) << u"assets/images/webp/orvia_radio_def_10.webp"_s;
        QTest::addRow("radio default 10")
            << AppImages::radioDefault(10) << u"assets/images/webp/orvia_radio_def_1.webp"_s;
        // Index 8 is back at background 1, so the backgrounds do not share the ten-step numbering
        // of the station defaults.
        QTest::addRow("radio background 8")
            << AppImages::radioBackground(8) << pngAsset(u"orvia_radio_background_1.png"_s);
        // Tile numbers already count from 1 and are held to 1..20: 0 becomes 1 and, in the next
        // row, 25 becomes 20. Wrapping as the station pictures do would give 5 for 25.
        QTest::addRow("library tile 0") << AppImages::libraryTileImage(u"a"_s, 0)
                                        << u"assets/images/webp/library_a_img1.webp"_s;
        QTest::addRow("library tile 25") << AppImages::libraryTileImage(u"b"_s, 25)
                                         << u"assets/images/webp/library_b_img20.webp"_s;
        QTest::addRow("history image")
            << AppImages::historyImage(u"x.webp"_s) << u"assets/images/webp/x.webp"_s;
        QTest::addRow("inout icon") << AppImages::inoutIcon(u"y.png"_s) << pngAsset(u"y.png"_s);
    }

    void lookupsMatchCaseInsensitively()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // These lookups must report that nothing matched, unlike `serviceDefault`, which answers an
    // unknown tag with a general placeholder.
    void absentLookups()
    {
        QVERIFY(!AppImages::sourceBadge(u"SPOTIFY"_s));
        QVERIFY(!AppImages::playType(u"NAPSTER"_s));
        QVERIFY(!AppImages::audioQuality({u"unknown"_s}));
        QVERIFY(!AppImages::kugouQualityBadge(QString()));
        QVERIFY(!AppImages::kugouQualityBadge(u"standard"_s));
        QVERIFY(!AppImages::playInfoBadgeIcon(u"video"_s, false, {}));
        // An empty list or a blank `funcMode` value gives no icon even on the TK721, whose phono
        // picture stands in only when there is a mode to read. Mode 9 is unknown, so it is tried
        // without a device; on the TK721 an unknown mode would give the phono picture.
        QVERIFY(!AppImages::inoutPlayIconFromTempArr({}, u"TK721"_s));
        QVERIFY(!AppImages::inoutPlayIconFromTempArr({u"funcMode: "_s}, u"TK721"_s));
        QVERIFY(!AppImages::inoutPlayIconFromTempArr({u"funcMode:9"_s}, std::nullopt));
    }

    void musicSourceBadge_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("dlnaFile");
        QTest::addColumn<QString>("expected");
        QTest::addRow("other service with a network path")
            << u"QOBUZ"_s << u"smb://nas/a.flac"_s << QString() << false << QString();
        // `/storage/emulated/0` also lies under `/storage/`, as the USB drive of the last row
        // does, but it is internal storage and gets no badge.
        QTest::addRow("internal storage, no marks")
            << u"MUSIC"_s << u"/storage/emulated/0/a.flac"_s << u"{}"_s << false << QString();
        QTest::addRow("flag from the caller")
            << u"music"_s << QString() << QString() << true << pngAsset(u"dlna_ico1.png"_s);
        // The file lies under `/storage/usb` too, so this row also fixes the precedence: the DLNA
        // mark decides before the path does.
        QTest::addRow("isDlna member, one blank")
            << u"MUSIC"_s << u"/storage/usb/a.flac"_s << uR"({"isDlna": true})"_s << false
            << pngAsset(u"dlna_ico1.png"_s);
        // The same JSON with one more blank gives no badge, which shows that `raw` is matched as
        // text and not parsed. Moving to a JSON parser would change this result.
        QTest::addRow("isDlna member, two blanks do not count")
            << u"MUSIC"_s << QString() << uR"({"isDlna":  true})"_s << false << QString();
        // The leading blank in the path is deliberate: the mount must still be recognised with it
        // there.
        QTest::addRow("cifs mount") << u"MUSIC"_s << u" /mnt/media_rw/cifs/share/a.flac"_s
                                    << QString() << false << pngAsset(u"net_ico1.png"_s);
        // With an empty path, a mark inside `raw` is enough for the network badge.
        QTest::addRow("smb path member")
            << u"MUSIC"_s << QString() << uR"({"smbParamPath":"smb://nas/x"})"_s << false
            << pngAsset(u"net_ico1.png"_s);
        QTest::addRow("isServer member") << u"MUSIC"_s << QString() << uR"({"isServer":true})"_s
                                         << false << pngAsset(u"net_ico1.png"_s);
        QTest::addRow("usb drive") << u"MUSIC"_s << u"/storage/1A2B-3C4D/a.flac"_s << QString()
                                   << false << pngAsset(u"play_ico_03.png"_s);
    }

    void musicSourceBadge()
    {
        QFETCH(QString, tag);
        QFETCH(QString, path);
        QFETCH(QString, raw);
        QFETCH(bool, dlnaFile);
        QFETCH(QString, expected);
        QCOMPARE(
            AppImages::musicSourceBadge(tag, path, raw, dlnaFile).value_or(QString()), expected);
    }

    // Position in the list does not matter: `low` before `High` still gives the high badge. The
    // optionals are compared directly with a string, and an empty optional never equals one, so a
    // missing badge fails here too.
    void qualityBadgesTakeTheHighestMatch()
    {
        QCOMPARE(AppImages::audioQuality({u"lossless"_s, u"mqa"_s}), pngAsset(u"a_max_ico.png"_s));
        QCOMPARE(AppImages::audioQuality({u"low"_s, u"High"_s}), pngAsset(u"a_high_ico.png"_s));
        QCOMPARE(AppImages::audioQuality({u"LOW"_s}), pngAsset(u"a_low_ico.png"_s));
        // This label contains both `hires` and `192`; the hires badge must win over the one for
        // the sample rate.
        QCOMPARE(
            AppImages::kugouQualityBadge(u"HiRes 192kHz"_s), pngAsset(u"ico_kugou_hires.png"_s));
        QCOMPARE(
            AppImages::kugouQualityBadge(u"Super Quality"_s), pngAsset(u"ico_kugou_dsd.png"_s));
        QCOMPARE(AppImages::kugouQualityBadge(u"96k"_s), pngAsset(u"ico_kugou_96.png"_s));
    }

    // Each row holds two expectations for the same state, because the badge and the signal icon
    // come from separate lookups that may disagree or have only one picture between them.
    void playStateIcons_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("dlna");
        QTest::addColumn<QStringList>("tempArr");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("signal");
        QTest::addRow("libre without app type")
            << u"LIBRE"_s << false << QStringList{u"funcMode:1"_s}
            << pngAsset(u"play_ico_libre.png"_s) << pngAsset(u"play_ico_libre.png"_s);
        // The blank first `appType` is passed over and the later 4 is used, giving the Spotify
        // pictures. Stopping at the first entry would leave the plain LIBRE icon.
        QTest::addRow("libre with blank app type")
            << u"libre"_s << false << QStringList{u"appType:  "_s, u"appType:4"_s}
            << pngAsset(u"play_ico_spotify.png"_s) << pngAsset(u"signal_ico8.png"_s);
        QTest::addRow("libre app type listed only for the badge")
            << u"LIBRE"_s << false << QStringList{u"appType:12"_s}
            << pngAsset(u"play_ico_libre.png"_s) << pngAsset(u"play_ico_libre.png"_s);
        QTest::addRow("libre unknown app type")
            << u"LIBRE"_s << false << QStringList{u"appType:99"_s}
            << pngAsset(u"play_ico_libre.png"_s) << pngAsset(u"play_ico_libre.png"_s);
        // The flag overrides the play type in both lookups, so no TIDAL picture appears.
        QTest::addRow("dlna flag wins")
            << u"TIDAL"_s << true << QStringList{} << pngAsset(u"dlna_ico1.png"_s)
            << pngAsset(u"signal_ico13.png"_s);
        // `isDownload:true` changes only the badge; the next row, without it, expects the same
        // signal icon.
        QTest::addRow("downloaded classical track")
            << u"DOVARUDE_VOZEZAV"_s << false << QStringList{u"isDownload:true"_s}
            << pngAsset(u"play_rerovove_cache.png"_s) << pngAsset(u"signal_ico30.png"_s);
        QTest::addRow("streamed classical track")
            << u"DOVARUDE_VOZEZAV"_s << false << QStringList{}
            << pngAsset(u"play_ico_rerovove.png"_s) << pngAsset(u"signal_ico30.png"_s);
        QTest::addRow("qobuz keeps its track icon")
            << u"qobuz"_s << false << QStringList{} << pngAsset(u"main_icon_qobuz.png"_s)
            << pngAsset(u"signal_ico9.png"_s);
        // Video has a signal icon but no badge, hence the empty string in the badge column.
        QTest::addRow("video") << u"VIDEO"_s << false << QStringList{} << QString()
                               << pngAsset(u"signal_ico23.png"_s);
        QTest::addRow("bluetooth has only a signal icon")
            << u"BT"_s << false << QStringList{} << QString() << pngAsset(u"signal_ico14.png"_s);
    }

    void playStateIcons()
    {
        QFETCH(QString, playType);
        QFETCH(bool, dlna);
        QFETCH(QStringList, tempArr);
        QFETCH(QString, badge);
        QFETCH(QString, signal);
        QCOMPARE(AppImages::playInfoBadgeIcon(playType, dlna, tempArr).value_or(QString()), badge);
        QCOMPARE(
            AppImages::signalPlayTypeIcon(playType, dlna, tempArr).value_or(QString()), signal);
    }

    void brandColouredBadges()
    {
        QVERIFY(AppImages::playInfoBadgeKeepsBrandColor(u"roon"_s));
        QVERIFY(AppImages::playInfoBadgeKeepsBrandColor(u"HQ_PLAYER"_s));
        QVERIFY(AppImages::playInfoBadgeKeepsBrandColor(u"Qobuz"_s));
        QVERIFY(!AppImages::playInfoBadgeKeepsBrandColor(u"TIDAL"_s));
    }

    void inputIcons_data()
    {
        QTest::addColumn<QStringList>("tempArr");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("expected");
        // The search goes past the `other` entry to `funcMode`, and the blank before 130 is
        // ignored.
        QTest::addRow("funcMode after another key, other model") << QStringList{
            u"other:1"_s, u"funcMode: 130"_s} << u"X100"_s << pngAsset(u"play_coax_in.png"_s);
        // A value with no key is accepted as the mode. Mode 7 means phono on this model and
        // line-in on X100 in the next row; `tk721a` shows that the model matches in lower case and
        // with a suffix.
        QTest::addRow("bare value, phono model in lower case")
            << QStringList{u"7"_s} << u"tk721a"_s << pngAsset(u"phono_on.png"_s);
        QTest::addRow("bare value, other model")
            << QStringList{u"7"_s} << u"X100"_s << pngAsset(u"play_line_in.png"_s);
        // Without any `funcMode` entry, the value after the first element's colon is used, here 4
        // for USB.
        QTest::addRow("first element's value when no funcMode")
            << QStringList{u"mode: 4"_s} << QString() << pngAsset(u"play_usb_in.png"_s);
        QTest::addRow("unknown mode on the phono model")
            << QStringList{u"funcMode:42"_s} << u"TK721"_s << pngAsset(u"phono_on.png"_s);
        // 0x82 equals the 130 of the coax row above, yet on the phono model the expected picture
        // is phono, not coax.
        QTest::addRow("hex coax on the phono model")
            << QStringList{u"funcMode:0x82"_s} << u"TK721"_s << pngAsset(u"phono_on.png"_s);
        // Bluetooth keeps its own icon on the TK721, so the model's phono picture must not replace
        // every mode.
        QTest::addRow("bluetooth everywhere")
            << QStringList{u"funcMode:6"_s} << u"TK721"_s << pngAsset(u"inout_bt_in.png"_s);
        // An entry starting with its colon has an empty key, so it is skipped and the 3 of the
        // second entry decides.
        QTest::addRow("colon first is not a key") << QStringList{u":funcMode"_s, u"funcMode:3"_s}
                                                  << QString() << pngAsset(u"play_arc_in.png"_s);
    }

    void inputIcons()
    {
        QFETCH(QStringList, tempArr);
        QFETCH(QString, device);
        QFETCH(QString, expected);
        QCOMPARE(
            AppImages::inoutPlayIconFromTempArr(tempArr, device).value_or(QString()), expected);
    }

    // Every path a lookup can give must be a real picture in the resources.
    void everyNamedPictureIsInTheResources()
    {
        QStringList paths;
        for (const char *tag : {"TIDAL", "QOBUZ", "BUGS", "APPLE_MUSIC", "AMAZON_MUSIC", "KUGOU",
                 "RADIO", "CD", "X", "YOUTUBE", "MUSIC", "UNITED", "VIDEO"}) {
            const QString t = QString::fromLatin1(tag);
            paths << AppImages::serviceDefault(t);
            for (const auto &path :
                {AppImages::sourceBadge(t), AppImages::trackBadge(t), AppImages::albumBadge(t)}) {
                // Some tags rightly have no badge, so absent results are left out; only paths
                // actually returned are loaded below.
                if (path)
                    paths << *path;
            }
        }
        for (const char *type : {"QOBUZ", "APPLE_MUSIC", "YOUTUBE", "MUSIC", "TIDAL", "BUGS",
                 "AMAZON_MUSIC", "SPOTIFY", "REROVOVE", "KUGOU", "ORVIA_RADIO", "RADIO", "FM_TUNER",
                 "CD", "ROON", "HQ_PLAYER", "QOBUZ_CONNECT", "AIRPLAY", "DLNA", "LIBRE", "VIDEO",
                 "INOUT", "BT", "DOVARUDE_VOZEZAV"}) {
            const QString t = QString::fromLatin1(type);
            for (const auto &path :
                {AppImages::playType(t), AppImages::playInfoBadgeIcon(t, false, {}),
                    AppImages::signalPlayTypeIcon(t, false, {})}) {
                if (path)
                    paths << *path;
            }
        }
        // Dereferenced without a check because LIBRE falls back to its own icon for an unknown app
        // type. If that fallback were removed, these lines would read an empty optional, which is
        // undefined behaviour.
        for (int appType = 0; appType <= 31; ++appType) {
            const QStringList temp{u"appType:"_s + QString::number(appType)};
            paths << *AppImages::playInfoBadgeIcon(u"LIBRE"_s, false, temp)
                  << *AppImages::signalPlayTypeIcon(u"LIBRE"_s, false, temp);
        }
        for (const char *mode : {"0", "1", "3", "4", "5", "6", "7", "130", "9"}) {
            for (const char *device : {"TK721", "X"}) {
                // Mode 9 is unknown and may give nothing on a device other than the TK721, so this
                // result is checked before use.
                if (auto path = AppImages::inoutPlayIconFromTempArr(
                        {QString::fromLatin1(mode)}, QString::fromLatin1(device)))
                    paths << *path;
            }
        }
        // These pictures depend on a download flag, the DLNA flag or a file path, which the loops
        // over tags and types above leave unset.
        paths << *AppImages::playInfoBadgeIcon(u"DOVARUDE_VOZEZAV"_s, false, {u"isDownload:true"_s})
              << *AppImages::playInfoBadgeIcon(u"X"_s, true, {})
              << *AppImages::musicSourceBadge(u"MUSIC"_s, u"smb://a"_s, {})
              << *AppImages::musicSourceBadge(u"MUSIC"_s, u"/storage/usb"_s, {});
        for (const char *quality : {"HIRES", "HIGH", "LOW"})
            paths << *AppImages::audioQuality({QString::fromLatin1(quality)});
        for (const char *label : {"dsd", "hires", "192", "96"})
            paths << *AppImages::kugouQualityBadge(QString::fromLatin1(label));
        // Ten steps cover each station default once, while `i % 4` keeps the heart index within
        // 0..3.
        for (int i = 0; i < 10; ++i)
            paths << AppImages::heartStar(i % 4) << AppImages::radioDefault(i)
                  << AppImages::radioBackground(i);
        for (const char *kind : {"a", "b", "c"}) {
            for (int n = 1; n <= 20; ++n)
                paths << AppImages::libraryTileImage(QString::fromLatin1(kind), n);
        }
        // Fallback pictures are returned for many inputs; dropping repeats means each file is
        // decoded once.
        paths.removeDuplicates();
        for (const QString &path : std::as_const(paths)) {
            // `QImage` is null both when the resource is missing and when it cannot be decoded, so
            // a WebP picture also needs its image format plugin at run time. The first failure
            // ends the test and prints the path.
            const QImage image(u":/"_s + path);
            QVERIFY2(!image.isNull(), qPrintable(path));
        }
    }

    // A station without artwork shows its default picture with its name written over it, so
    // the picture carries no writing of its own: along its middle row the colour only shades
    // (no stroke of ink jumps out of the fill).
    void stationDefaultPicturesCarryNoWritingOfTheirOwn()
    {
        for (int index = 0; index < 10; ++index) {
            const QString path = AppImages::radioDefault(index);
            // Conversion to RGB32 gives every picture the same pixel layout without alpha. A
            // failed load stays null through it, so the check on the next line still catches it
            // before the size is used.
            const QImage image = QImage(u":/"_s + path).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!image.isNull(), qPrintable(path));
            const int y = image.height() / 2;
            int largestStep = 0;
            // Starts at 1 because each pixel is compared with its left neighbour.
            for (int x = 1; x < image.width(); ++x) {
                const QColor left = image.pixelColor(x - 1, y);
                const QColor right = image.pixelColor(x, y);
                // Keeps the largest change in any single channel, not their sum. From (100, 100,
                // 100) to (110, 130, 100) the step is 30, which fails the limit of 24 below; a
                // gradient moving a few units per pixel passes, however far it runs in total.
                largestStep = std::max({largestStep, std::abs(left.red() - right.red()),
                    std::abs(left.green() - right.green()), std::abs(left.blue() - right.blue())});
            }
            QVERIFY2(largestStep < 24,
                qPrintable(path + u": a step of "_s + QString::number(largestStep)));
        }
    }
};

ORVIA_TEST(AppImagesTest)

} // namespace orvia::test

#include "app_images_test.moc"
