#include "card_items.h"
#include "orvia_one/features/content_actions/bloc/playlist_edit_state.h"
#include "orvia_one/features/content_actions/bloc/playlist_edit_track_list_model.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/content_item_marks.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString Png = u"assets/images/png/"_s;

QString asset(const std::optional<QString> &path)
{
    return path.value_or(QString()).remove(Png);
}

qint64 orNone(const std::optional<qint64> &value)
{
    return value.value_or(-1);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ItemMarksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The marks of cards and rows by source: service badges, quality labels, hi-res, sample and
    // explicit; and which hi-res mark each card kind then shows.
    void marksPerSource_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("badges"); // cover, row, album card
        QTest::addColumn<QString>("kugouBadge");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QString>("bugsQuality");
        QTest::addColumn<QString>("flags"); // hires, sample, explicit
        QTest::addColumn<QString>("hiresMarks"); // album card, track row, album row

        const int album = int(ContentItemKind::album);
        const int track = int(ContentItemKind::track);
        const int playlist = int(ContentItemKind::playlist);
        QTest::addRow("Qobuz album, hires as the text TRUE")
            << album << "{'source':'QOBUZ','hires':'TRUE','maximum_sampling_rate':96}"_ba
            << u"home_qobuz main_icon_qobuz a_qobuz_ico"_s << u""_s << u"96 kHz"_s << u""_s
            << u"hires"_s << u"hires_ico2 hires_ico1 hires_ico2"_s;
        QTest::addRow("Qobuz track, hires 0 but rights hires_streamable 1")
            << track << "{'source':'QOBUZ','hires':0,'rights':{'hires_streamable':1}}"_ba
            << u"home_qobuz main_icon_qobuz a_qobuz_ico"_s << u""_s << u""_s << u""_s << u"hires"_s
            << u" hires_ico1 hires_ico2"_s;
        QTest::addRow("Qobuz sample-only track")
            << track << "{'source':'QOBUZ','streamable':false,'sampleable':true}"_ba
            << u"home_qobuz main_icon_qobuz a_qobuz_ico"_s << u""_s << u""_s << u""_s << u"sample"_s
            << u"  "_s;
        QTest::addRow("Qobuz sample-only in the data map")
            << track << "{'source':'QOBUZ','data':{'streamable':false,'sampleable':true}}"_ba
            << u"home_qobuz main_icon_qobuz a_qobuz_ico"_s << u""_s << u""_s << u""_s << u"sample"_s
            << u"  "_s;
        QTest::addRow("Qobuz streamable is no sample")
            << track << "{'source':'QOBUZ','streamable':true,'sampleable':true}"_ba
            << u"home_qobuz main_icon_qobuz a_qobuz_ico"_s << u""_s << u""_s << u""_s << u""_s
            << u"  "_s;
        QTest::addRow("qobuz in lower case: label, but no sample and the Tidal hi-res rule")
            << track
            << "{'source':'qobuz','maximum_sampling_rate':'44.1','hires':true,'streamable':false,'sampleable':true}"_ba
            << u"home_qobuz main_icon_qobuz a_qobuz_ico"_s << u""_s << u"44.1 kHz"_s << u""_s
            << u""_s << u"  "_s;
        QTest::addRow("Kugou SQ album: hi-res without a Kugou badge")
            << album << "{'source':'KUGOU','quality_label':'SQ'}"_ba
            << u"home_kugou play_ico_kugou a_kogou_ico"_s << u""_s << u""_s << u""_s << u"hires"_s
            << u"hires_ico2  "_s;
        QTest::addRow("Kugou hires album: its badge, no hi-res icon")
            << album << "{'source':'KUGOU','quality_label':'Hires 24bit'}"_ba
            << u"home_kugou play_ico_kugou a_kogou_ico"_s << u"ico_kugou_hires"_s << u""_s << u""_s
            << u"hires"_s << u"  "_s;
        QTest::addRow("Kugou super quality in the data map is the DSD badge")
            << track << "{'source':'KUGOU','data':{'quality_label':'super'}}"_ba
            << u"home_kugou play_ico_kugou a_kogou_ico"_s << u"ico_kugou_dsd"_s << u""_s << u""_s
            << u""_s << u"  "_s;
        QTest::addRow("Tidal hires_lossless tag in lower case")
            << track
            << "{'source':'TIDAL','mediaMetadata':{'tags':['lossless','hires_lossless']}}"_ba
            << u"home_tidal main_icon_tidal a_tidal_ico"_s << u""_s << u""_s << u""_s << u"hires"_s
            << u" hires_ico1 hires_ico2"_s;
        QTest::addRow("Tidal lossless only")
            << track << "{'source':'TIDAL','audioQuality':'LOSSLESS'}"_ba
            << u"home_tidal main_icon_tidal a_tidal_ico"_s << u""_s << u""_s << u""_s << u""_s
            << u"  "_s;
        QTest::addRow("Tidal audio_quality mqa")
            << track << "{'source':'TIDAL','audio_quality':'mqa'}"_ba
            << u"home_tidal main_icon_tidal a_tidal_ico"_s << u""_s << u""_s << u""_s << u"hires"_s
            << u" hires_ico1 hires_ico2"_s;
        QTest::addRow("hi-res of the ISRC match")
            << track << "{'source':'TIDAL','_isrcTrack':{'audioQuality':'HI_RES'}}"_ba
            << u"home_tidal main_icon_tidal a_tidal_ico"_s << u""_s << u""_s << u""_s << u"hires"_s
            << u" hires_ico1 hires_ico2"_s;
        QTest::addRow("Bugs FLAC") << track << "{'source':'BUGS','bitrates':['mp3','FLAC']}"_ba
                                   << u"home_bugs main_icon_bugs a_bugs_ico"_s << u""_s << u""_s
                                   << u"FLAC"_s << u""_s << u"  "_s;
        QTest::addRow("bugs in lower case has no FLAC mark")
            << track << "{'source':'bugs','bitrates':['flac']}"_ba
            << u"home_bugs main_icon_bugs a_bugs_ico"_s << u""_s << u""_s << u""_s << u""_s
            << u"  "_s;
        QTest::addRow("Apple Music content rating explicit")
            << track << "{'source':'APPLE_MUSIC','attributes':{'contentRating':'explicit'}}"_ba
            << u"home_apple main_icon_apple a_apple_ico"_s << u""_s << u""_s << u""_s
            << u"explicit"_s << u"  "_s;
        QTest::addRow("explicit as text, in the data map")
            << track << "{'source':'TIDAL','data':{'explicit':'True'}}"_ba
            << u"home_tidal main_icon_tidal a_tidal_ico"_s << u""_s << u""_s << u""_s
            << u"explicit"_s << u"  "_s;
        QTest::addRow("a content rating in another case is not explicit")
            << track << "{'source':'APPLE_MUSIC','attributes':{'contentRating':'Explicit'}}"_ba
            << u"home_apple main_icon_apple a_apple_ico"_s << u""_s << u""_s << u""_s << u""_s
            << u"  "_s;
        QTest::addRow("combined-library playlist: the all-services badge")
            << playlist << "{'source':'UNITED'}"_ba << u"home_all main_icon_all a_all_ico"_s
            << u""_s << u""_s << u""_s << u""_s << u"  "_s;
        QTest::addRow("combined-library album: the music badge")
            << album << "{'source':'ORVIA','type':' all '}"_ba
            << u"home_music main_icon_mus a_music_ico"_s << u""_s << u""_s << u""_s << u""_s
            << u"  "_s;
        QTest::addRow("no source: no mark") << track << "{'hires':true}"_ba << u"  "_s << u""_s
                                            << u""_s << u""_s << u""_s << u"  "_s;
    }
    void marksPerSource()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        const ContentItem item = cardItem(ContentItemKind(kind), raw);
        const ContentItemFace face = ContentItemFace::of(item);
        QFETCH(QString, badges);
        QCOMPARE(QStringList({asset(contentItemSourceBadge(item)), asset(face.trackBadge),
                                 asset(contentItemBadge(item))})
                     .join(u' ')
                     .remove(u".png"_s),
            badges);
        QFETCH(QString, kugouBadge);
        QCOMPARE(asset(contentItemKugouQualityBadge(item)).remove(u".png"_s), kugouBadge);
        QFETCH(QString, quality);
        QCOMPARE(contentItemQuality(item).value_or(QString()), quality);
        QCOMPARE(face.quality, contentItemQuality(item).value_or(QString()));
        QFETCH(QString, bugsQuality);
        QCOMPARE(contentBugsItemQuality(item).value_or(QString()), bugsQuality);
        QFETCH(QString, flags);
        QStringList marks;
        if (contentItemIsHires(item))
            marks << u"hires"_s;
        if (contentItemIsSample(item))
            marks << u"sample"_s;
        if (contentItemIsExplicit(item))
            marks << u"explicit"_s;
        QCOMPARE(marks.join(u' '), flags);
        QFETCH(QString, hiresMarks);
        QCOMPARE(QStringList({asset(face.cardHiresAsset), asset(face.rowHiresAsset),
                                 asset(face.albumTileHiresAsset)})
                     .join(u' ')
                     .remove(u".png"_s),
            hiresMarks);
        QCOMPARE(face.sampleAsset.isEmpty(), !contentItemIsSample(item));
    }

    // The playlist editor's rows carry the quality marks of the item's track row.
    void thePlaylistEditorsRowsShowTheQualityMarks_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addRow("a Qobuz hi-res sample")
            << "{'source':'QOBUZ','hires':true,'streamable':false,'sampleable':true,"
               "'maximum_sampling_rate':96,'explicit':true}"_ba;
        QTest::addRow("a Bugs FLAC") << "{'source':'BUGS','bitrates':['flac']}"_ba;
    }
    void thePlaylistEditorsRowsShowTheQualityMarks()
    {
        QFETCH(QByteArray, raw);
        const ContentItem item = cardItem(ContentItemKind::track, raw);
        const ContentItemFace face = ContentItemFace::of(item);
        const PlaylistEditTrackRow row
            = PlaylistEditTrackRow::of(PlaylistTrackEntry{.item = item}, false);
        QCOMPARE(row.quality, face.quality);
        QCOMPARE(row.bugsQuality, face.bugsQuality);
        QCOMPARE(row.hiresAsset, face.rowHiresAsset);
        QCOMPARE(row.titleBadge, face.kugouQualityBadge);
        QCOMPARE(row.sampleAsset, face.sampleAsset);
        QCOMPARE(row.explicitContent, face.isExplicit);
        // Each row has a mark to show.
        QVERIFY(!(row.quality + row.bugsQuality + row.hiresAsset + row.titleBadge).isEmpty());
    }

    void placeholderAndBlurredCover_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("blurred");
        const int playlist = int(ContentItemKind::playlist);
        QTest::addRow("Qobuz playlist")
            << playlist << "{'source':'QOBUZ'}"_ba << u"qobuz_def.png"_s << true;
        QTest::addRow("video-service playlist in lower case")
            << playlist << "{'source':'ziruziruz'}"_ba << u"defaltThumnail.png"_s << true;
        QTest::addRow("YouTube playlist")
            << playlist << "{'source':'YOUTUBE'}"_ba << u"defaltThumnail.png"_s << true;
        QTest::addRow("Qobuz album") << int(ContentItemKind::album) << "{'source':'QOBUZ'}"_ba
                                     << u"qobuz_def.png"_s << false;
        QTest::addRow("Tidal playlist")
            << playlist << "{'source':'TIDAL'}"_ba << u"tidal_def.png"_s << false;
        QTest::addRow("no source") << playlist << "{}"_ba << u"defaltThumnail.png"_s << false;
    }
    void placeholderAndBlurredCover()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        const ContentItem item = cardItem(ContentItemKind(kind), raw);
        QFETCH(QString, placeholder);
        QCOMPARE(contentItemPlaceholder(item).remove(Png), placeholder);
        QFETCH(bool, blurred);
        QCOMPARE(contentItemUsesBlurredCover(item), blurred);
    }

    // Seconds and milliseconds by the item's form and entity type; -1: none.
    void durations_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("millis");
        QTest::addColumn<QString>("text");

        QTest::addRow("Tidal 245: seconds")
            << "{'source':'TIDAL','duration':245}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("Tidal 245000: milliseconds")
            << "{'source':'TIDAL','duration':245000}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("Tidal 5000 is still seconds")
            << "{'source':'TIDAL','duration':5000}"_ba << 5000LL << 5'000'000LL << u"1:23:20"_s;
        QTest::addRow("unknown type 245")
            << "{'source':'OTHER','duration':245}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("unknown type 245000")
            << "{'source':'OTHER','duration':245000}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("unknown type 5000 is milliseconds")
            << "{'source':'OTHER','duration':5000}"_ba << 5LL << 5000LL << u"0:05"_s;
        QTest::addRow("the entity type before the source")
            << "{'source':'TIDAL','EntityType':'OTHER','duration':5000}"_ba << 5LL << 5000LL
            << u"0:05"_s;
        QTest::addRow("library #len in milliseconds")
            << "{'source':'MUSIC','#len':245000}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("library #len 245.7: rounded down, ms from the seconds")
            << "{'source':'MUSIC','#len':245.7}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("library #len 0.4 decides alone")
            << "{'source':'MUSIC','#len':0.4,'duration':200}"_ba << -1LL << -1LL << u""_s;
        QTest::addRow("library duration without #len")
            << "{'source':'MUSIC','duration':245.5}"_ba << 246LL << 246'000LL << u"4:06"_s;
        QTest::addRow("library clock text")
            << "{'source':'MUSIC','len':'4:05'}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("device video 245.5")
            << "{'source':'VIDEO','duration':245.5}"_ba << 246LL << 246'000LL << u"4:06"_s;
        QTest::addRow("device video #len text")
            << "{'source':'VIDEO','#len':'100'}"_ba << 100LL << 100'000LL << u"1:40"_s;
        QTest::addRow("device video decides alone")
            << "{'source':'VIDEO','len':'4:05'}"_ba << -1LL << -1LL << u""_s;
        QTest::addRow("ISO duration PT1H2M3S")
            << "{'source':'YOUTUBE','data':{'detailContents':{'duration':'PT1H2M3S'}}}"_ba << 3723LL
            << 3'723'000LL << u"1:02:03"_s;
        QTest::addRow("clock text 1:02:03")
            << "{'source':'BUGS','len':'1:02:03'}"_ba << 3723LL << 3'723'000LL << u"1:02:03"_s;
        QTest::addRow("clock text with a word")
            << "{'source':'BUGS','len':'1:x:03'}"_ba << -1LL << -1LL << u""_s;
        QTest::addRow("clock text 0:00")
            << "{'source':'BUGS','len':'0:00'}"_ba << -1LL << -1LL << u""_s;
        QTest::addRow("Apple Music durationInMillis")
            << "{'source':'APPLE_MUSIC','attributes':{'durationInMillis':245000}}"_ba << 245LL
            << 245'000LL << u"4:05"_s;
        QTest::addRow("Apple Music 0.245")
            << "{'source':'APPLE_MUSIC','duration':0.245}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("Apple Music 0: the later rules")
            << "{'source':'APPLE_MUSIC','duration':0,'len':'3:00'}"_ba << 180LL << 180'000LL
            << u"3:00"_s;
        QTest::addRow("Apple Music word: the later rules")
            << "{'source':'APPLE_MUSIC','duration':'abc','#len':'2000'}"_ba << 2LL << 2000LL
            << u"0:02"_s;
        QTest::addRow("Kugou milliseconds")
            << "{'source':'KUGOU','duration':245000}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("an item map's duration, cut")
            << "{'source':'TIDAL','item':{'duration':245.9}}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("Qobuz duration text in the data map")
            << "{'source':'QOBUZ','data':{'duration':'245'}}"_ba << 245LL << 245'000LL << u"4:05"_s;
        QTest::addRow("no duration at all") << "{'source':'TIDAL'}"_ba << -1LL << -1LL << u""_s;
    }
    void durations()
    {
        QFETCH(QByteArray, raw);
        const ContentItem item = cardItem(ContentItemKind::track, raw);
        QFETCH(qint64, seconds);
        QCOMPARE(orNone(contentItemDurationSeconds(item)), seconds);
        QFETCH(qint64, millis);
        QCOMPARE(orNone(contentItemDurationMillis(item)), millis);
        QFETCH(QString, text);
        QCOMPARE(contentItemDuration(item).value_or(QString()), text);
        QCOMPARE(ContentItemFace::of(item).duration, contentItemDuration(item).value_or(QString()));
    }

    void videoAlbumCardSize_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("coverWidth");
        QTest::addColumn<qreal>("coverHeight");
        QTest::addColumn<qreal>("extent");
        QTest::addRow("160 wide") << 160.0 << 136.0 << 190.4 << 267.2;
        QTest::addRow("narrower than the insets") << 10.0 << 0.0 << 0.0 << 76.8;
        QTest::addRow("nothing") << 0.0 << 0.0 << 0.0 << 76.8;
    }
    void videoAlbumCardSize()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, coverWidth);
        QCOMPARE(contentVideoAlbumImageWidth(width), coverWidth);
        QFETCH(qreal, coverHeight);
        QCOMPARE(contentVideoAlbumImageHeight(width), coverHeight);
        QFETCH(qreal, extent);
        QCOMPARE(contentVideoAlbumExtent(width), extent);
    }
};

ORVIA_TEST(ItemMarksTest)

} // namespace orvia::test
#include "item_marks_test.moc"
