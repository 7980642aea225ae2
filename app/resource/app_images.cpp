/*
 * Maps service tags, play types, streamer modes and indexes to the paths of the app's bundled
 * images. Most lookups upper-case the incoming tag and search small static tables whose first
 * matching row wins; a miss becomes either std::nullopt, meaning no icon, or a named fallback
 * image. The playing-info and signal-path icons share one pattern: DLNA first, then the app type
 * found in the temp array for "LIBRE", then the play type itself. Results are plain paths, which
 * assetUrl() turns into URLs; nothing here checks that a file exists.
 */
#include "resource/app_images.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// One image and all the keys that lead to it. Keys are compared exactly, so a table searched with
// an upper-cased tag has to spell its keys in upper case.
struct Row
{
    std::initializer_list<const char *> keys;
    const char *file;
};

using Table = std::initializer_list<Row>;

// Gives null on a miss. The key is not upper-cased here; the caller has to do that where case
// should not matter.
const char *find(Table table, const QString &upperKey)
{
    for (const Row &row : table) {
        for (const char *key : row.keys) {
            if (upperKey == QLatin1String(key))
                return row.file;
        }
    }
    return nullptr;
}

// Accepts the null of a failed lookup and turns it into "no icon", so the result of find() can be
// passed in directly.
AppImages::Path inFolder(const QString &folder, const char *file)
{
    if (!file)
        return std::nullopt;
    return folder + u'/' + QLatin1String(file);
}

// Expects a real file name: where a lookup may miss, callers test the pointer or pick a fallback
// first, or use inFolder().
QString png(const char *file)
{
    return AppImages::PngFolder + u'/' + QLatin1String(file);
}

// The badge columns share one row per tag: source mark, track-row mark, album-card mark.
struct BadgeRow
{
    std::initializer_list<const char *> keys;
    const char *source;
    const char *track;
    const char *album;
};

const std::initializer_list<BadgeRow> &badgeRows()
{
    // Static because badgeRow() hands out pointers to these rows, which have to stay valid after
    // it returns.
    static const std::initializer_list<BadgeRow> rows = {
        {{"QOBUZ"}, "home_qobuz.png", "main_icon_qobuz.png", "a_qobuz_ico.png"},
        {{"APPLE_MUSIC"}, "home_apple.png", "main_icon_apple.png", "a_apple_ico.png"},
        {{"BUGS"}, "home_bugs.png", "main_icon_bugs.png", "a_bugs_ico.png"},
        {{"YOUTUBE", "ZIRUZIRUZ"}, "home_tube.png", "main_icon_yt.png", "a_tube_ico.png"},
        {{"MUSIC"}, "home_music.png", "main_icon_mus.png", "a_music_ico.png"},
        {{"TIDAL"}, "home_tidal.png", "main_icon_tidal.png", "a_tidal_ico.png"},
        {{"UNITED"}, "home_all.png", "main_icon_all.png", "a_all_ico.png"},
        {{"VIDEO"}, "home_video.png", "main_icon_vide.png", "a_video_ico.png"},
        {{"KUGOU"}, "home_kugou.png", "main_icon_kugou.png", "a_kogou_ico.png"},
    };
    return rows;
}

// The pointer stays valid for the whole run; null means the tag has no badge in any of the three
// columns.
const BadgeRow *badgeRow(const QString &tag)
{
    const QString upper = tag.toUpper();
    for (const BadgeRow &row : badgeRows()) {
        for (const char *key : row.keys) {
            if (upper == QLatin1String(key))
                return &row;
        }
    }
    return nullptr;
}

// App types of the "LIBRE" play type: the now-playing badge and the signal-path icon. A null
// signal icon means the type is not listed there.
struct AppTypeRow
{
    std::initializer_list<const char *> keys;
    const char *playInfo;
    const char *signal;
};

// Compares the type as text, not as a number: "4" finds the Spotify row, "04" finds nothing.
const AppTypeRow *appTypeRow(const QString &appType)
{
    static const std::initializer_list<AppTypeRow> rows = {
        {{"0", "12", "17", "18", "20", "25", "26", "29"}, "play_ico_libre.png", nullptr},
        {{"1"}, "airplay_play_ico.png", "signal_ico11.png"},
        {{"2", "3"}, "dlna_play_ico.png", "signal_ico13.png"},
        {{"4"}, "play_ico_spotify.png", "signal_ico8.png"},
        {{"5"}, "music_ico_usb.png", "signal_ico19.png"},
        {{"6"}, "music_ico_sdcard.png", "music_ico_sdcard.png"},
        {{"7"}, "music_ico_melon.png", "music_ico_melon.png"},
        {{"8"}, "music_ico_vtuner.png", "signal_ico15.png"},
        {{"9"}, "music_ico_tunein.png", "signal_ico15.png"},
        {{"10"}, "music_ico_miracast.png", "signal_ico22.png"},
        {{"11", "23"}, "play_ico_music.png", "signal_ico1.png"},
        {{"13", "14", "15"}, "play_line_in.png", "signal_ico6.png"},
        {{"16"}, "music_ico_ipod.png", "music_ico_ipod.png"},
        {{"19"}, "inout_bt_in.png", "signal_ico14.png"},
        {{"21"}, "music_ico_deezer.png", "music_ico_deezer.png"},
        {{"22"}, "music_ico_tidal_connect.png", "signal_ico18.png"},
        {{"24"}, "play_ico_libre.png", "signal_ico22.png"},
        {{"27"}, "roon_play_ico.png", "signal_ico12.png"},
        {{"28"}, "music_ico_alexa.png", "music_ico_alexa.png"},
        {{"30"}, "play_ico_radio.png", "signal_ico15.png"},
        {{"31"}, "mus_mini_play_ico_qobuzc.png", "signal_ico32.png"},
    };
    for (const AppTypeRow &row : rows) {
        for (const char *key : row.keys) {
            if (appType == QLatin1String(key))
                return &row;
        }
    }
    return nullptr;
}

// Stands in whenever a "LIBRE" play type gives no icon of its own: no app type in the temp array,
// a type not listed, or a row without a signal icon.
constexpr const char *LibreFallback = "play_ico_libre.png";

// A JSON member of the raw track text, written with no blank or one blank after the colon.
bool rawHasMember(const QString &raw, const QString &member, const QString &valueStart)
{
    const QString key = u'"' + member + u"\":"_s;
    return raw.contains(key + valueStart) || raw.contains(key + u' ' + valueStart);
}

// Maps any zero-based index to a file number from 1 to `count`, which must be above 0. With a
// count of 10, 0 gives 1, 9 gives 10 and 10 gives 1 again.
qint64 wrapIndex(qint64 index, qint64 count)
{
    // The remainder of a negative index is negative in C++, hence the added `count`: -1 gives -1,
    // then 9, then file 10.
    return ((index % count) + count) % count + 1;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// `path` is relative to the resource root, without a leading slash. An empty path gives an empty
// URL, because "qrc:/" alone would look like an image to load.
QUrl AppImages::assetUrl(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QUrl(u"qrc:/"_s + path);
}

// Rounds a width up to a multiple of 512, so small changes in size mostly keep the same decode
// width: 513 to 1024 all give 1024, and 1300 gives 1536.
int AppImages::stretchedDecodeWidth(qreal pixels)
{
    constexpr int Step = 512;
    // NaN and non-positive widths take the first step.
    const qreal steps = pixels > 0 ? std::ceil(pixels / Step) : 1;
    // Clamped while still floating point, since converting a value too large for int is undefined.
    // An infinite width therefore ends at 64 steps, 32768 pixels.
    return int(std::clamp<qreal>(steps, 1, 64)) * Step;
}

// Unlike the badge lookups this one always gives a path: an unknown or empty tag gets the general
// thumbnail.
QString AppImages::serviceDefault(const QString &sourceTag)
{
    static const Table table = {
        {{"TIDAL", "TIDAL_VIDEO"}, "tidal_def.png"},
        {{"QOBUZ"}, "qobuz_def.png"},
        {{"BUGS", "BUGS_VIDEO"}, "bugs_def.png"},
        {{"APPLE_MUSIC"}, "apple_def.png"},
        {{"AMAZON_MUSIC"}, "amazon_music_def.png"},
        {{"KUGOU"}, "kugou_def.png"},
        {{"RADIO", "ORVIA_RADIO", "FM_TUNER"}, "radio_thumb.png"},
        {{"CD", "CD_PLAY", "CDPLAY"}, "cd_thum.png"},
    };
    const char *file = find(table, sourceTag.toUpper());
    return png(file ? file : "defaltThumnail.png");
}

// The three badge methods differ only in the column they read, so a tag either has all three marks
// or none. "youtube" and "ZIRUZIRUZ" share one row.
AppImages::Path AppImages::sourceBadge(const QString &sourceTag)
{
    const BadgeRow *row = badgeRow(sourceTag);
    return inFolder(PngFolder, row ? row->source : nullptr);
}

AppImages::Path AppImages::trackBadge(const QString &sourceTag)
{
    const BadgeRow *row = badgeRow(sourceTag);
    return inFolder(PngFolder, row ? row->track : nullptr);
}

AppImages::Path AppImages::albumBadge(const QString &sourceTag)
{
    const BadgeRow *row = badgeRow(sourceTag);
    return inFolder(PngFolder, row ? row->album : nullptr);
}

// playInfoBadgeIcon() ends in this table for the types it does not treat itself, so a change here
// also shows in the now-playing badge.
AppImages::Path AppImages::playType(const QString &playType)
{
    static const Table table = {
        {{"QOBUZ"}, "play_ico_qobuz.png"},
        {{"APPLE_MUSIC"}, "play_ico_applemusic.png"},
        {{"YOUTUBE", "ZIRUZIRUZ"}, "play_ico_youtube.png"},
        {{"MUSIC"}, "play_ico_music.png"},
        {{"TIDAL", "TIDAL_VIDEO"}, "play_ico_tidal.png"},
        {{"BUGS", "BUGS_MV"}, "play_ico_bugs.png"},
        {{"AMAZON_MUSIC"}, "play_ico_amazonmusic.png"},
        {{"SPOTIFY", "SPOTIFY_CONNECT"}, "play_ico_spotify.png"},
        {{"REROVOVE", "DOVARUDE_VOZEZAV"}, "play_ico_rerovove.png"},
        {{"KUGOU"}, "play_ico_kugou.png"},
        {{"ORVIA_RADIO"}, "play_ico_vuruzirido.png"},
        {{"RADIO"}, "play_ico_radio.png"},
        {{"FM_TUNER"}, "play_ico_fm.png"},
        {{"CD", "CD_PLAY"}, "play_ico_cd.png"},
        {{"ROON"}, "roon_play_ico.png"},
        {{"HQ_PLAYER"}, "music_ico_hqplayer.png"},
        {{"QOBUZ_CONNECT"}, "mus_mini_play_ico_qobuzc.png"},
        {{"AIRPLAY"}, "airplay_play_ico.png"},
        {{"DLNA"}, "dlna_play_ico.png"},
        {{"LIBRE"}, "play_ico_libre.png"},
        {{"VIDEO"}, "main_icon_vide.png"},
    };
    return inFolder(PngFolder, find(table, playType.toUpper()));
}

AppImages::Path AppImages::musicSourceBadge(
    const QString &sourceTag, const QString &filePath, const QString &rawTrack, bool isDlnaFile)
{
    if (sourceTag.toUpper() != u"MUSIC"_s)
        return std::nullopt;
    if (isDlnaFile || rawHasMember(rawTrack, u"isDlna"_s, u"true"_s))
        return png("dlna_ico1.png");
    const QString path = filePath.trimmed();
    if (path.contains(u"/mnt/media_rw/cifs/"_s) || path.startsWith(u"smb://"_s)
        || rawHasMember(rawTrack, u"isServer"_s, u"true"_s)
        || rawHasMember(rawTrack, u"smbParamPath"_s, u"\"smb://"_s)) {
        return png("net_ico1.png");
    }
    // On Android, /storage/emulated/ is the internal shared storage, while other volumes such as
    // cards and USB drives are mounted beside it. So /storage/1A2B-3C4D/a.flac gets the icon and
    // /storage/emulated/0/Music/a.flac gets none.
    if (path.startsWith(u"/storage/"_s) && !path.startsWith(u"/storage/emulated/"_s))
        return png("play_ico_03.png");
    return std::nullopt;
}

// The best quality among the tags decides, whatever their order: "LOW" followed by "MQA" gives the
// max icon.
AppImages::Path AppImages::audioQuality(const QStringList &qualityTags)
{
    QStringList upper;
    upper.reserve(qualityTags.size());
    for (const QString &tag : qualityTags)
        upper.append(tag.toUpper());
    // Compares whole tags, not parts of them, so "HIRES_LOSSLESS" does not count as "LOSSLESS".
    const auto hasAny = [&upper](std::initializer_list<const char *> tags) {
        return std::any_of(tags.begin(), tags.end(),
            [&upper](const char *tag) { return upper.contains(QLatin1String(tag)); });
    };
    if (hasAny({"HIRES_LOSSLESS", "HI_RES", "HIRES", "MQA"}))
        return png("a_max_ico.png");
    if (hasAny({"LOSSLESS", "HIGH"}))
        return png("a_high_ico.png");
    if (hasAny({"LOW"}))
        return png("a_low_ico.png");
    return std::nullopt;
}

// Looks for words inside a free-form label, so the order of the tests ranks them: "Super 192"
// gives the DSD icon and "Hires 96" the hires one, not the icon of the sample rate.
AppImages::Path AppImages::kugouQualityBadge(const QString &qualityLabel)
{
    const QString label = qualityLabel.toLower();
    if (label.isEmpty())
        return std::nullopt;
    if (label.contains(u"super"_s) || label.contains(u"dsd"_s))
        return png("ico_kugou_dsd.png");
    if (label.contains(u"hires"_s))
        return png("ico_kugou_hires.png");
    if (label.contains(u"192"_s))
        return png("ico_kugou_192.png");
    if (label.contains(u"96"_s))
        return png("ico_kugou_96.png");
    return std::nullopt;
}

// Reads the value of the first "appType:" entry that has one. An entry with a blank value is
// passed over and the search goes on: "appType:" followed by "appType: 4" gives "4". The prefix is
// case-sensitive and must start the entry.
std::optional<QString> AppImages::appTypeOf(const QStringList &tempArr)
{
    static const QString prefix = u"appType:"_s;
    for (const QString &entry : tempArr) {
        if (!entry.startsWith(prefix))
            continue;
        const QString value = entry.mid(prefix.size()).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

// A "funcMode" entry anywhere in the list wins; without one the first entry is taken. The result
// can be an empty string, which the caller has to test as well as std::nullopt.
std::optional<QString> AppImages::functionModeOf(const QStringList &tempArr)
{
    if (tempArr.isEmpty())
        return std::nullopt;
    for (const QString &entry : tempArr) {
        const qsizetype colon = entry.indexOf(u':');
        // Above 0 rather than at least 0, because an entry that starts with its colon has no name
        // to compare.
        if (colon > 0 && entry.left(colon).trimmed() == u"funcMode"_s)
            return entry.mid(colon + 1).trimmed();
    }
    const QString &first = tempArr.first();
    const qsizetype colon = first.indexOf(u':');
    // Takes what follows the first colon, or the whole entry when there is none: "mode:4" and "4"
    // both give "4".
    return colon < 0 ? first.trimmed() : first.mid(colon + 1).trimmed();
}

// Treats the special cases first and leaves the rest to playType(). The order matters, because
// that table also has rows for some types answered differently here, such as "QOBUZ".
AppImages::Path AppImages::playInfoBadgeIcon(
    const QString &playType, bool isDlna, const QStringList &tempArr)
{
    if (isDlna)
        return png("dlna_ico1.png");
    const QString upper = playType.toUpper();
    if (upper == u"LIBRE"_s) {
        const std::optional<QString> appType = appTypeOf(tempArr);
        const AppTypeRow *row = appType ? appTypeRow(*appType) : nullptr;
        return png(row ? row->playInfo : LibreFallback);
    }
    // The emptiness test has to come first, as first() must not be called on an empty list.
    // Without the download mark the type falls through to its normal icon.
    if (upper == u"DOVARUDE_VOZEZAV"_s && !tempArr.isEmpty()
        && tempArr.first().contains(u"isDownload:true"_s)) {
        return png("play_rerovove_cache.png");
    }
    if (upper == u"ROON"_s)
        return png("roon_play_ico.png");
    if (upper == u"HQ_PLAYER"_s)
        return png("music_ico_hqplayer.png");
    if (upper == u"QOBUZ"_s)
        return png("main_icon_qobuz.png");
    // Must return before the table is asked, which would give "VIDEO" an icon.
    if (upper == u"VIDEO"_s)
        return std::nullopt;
    return AppImages::playType(upper);
}

bool AppImages::playInfoBadgeKeepsBrandColor(const QString &playType)
{
    const QString upper = playType.toUpper();
    return upper == u"ROON"_s || upper == u"HQ_PLAYER"_s || upper == u"QOBUZ"_s;
}

AppImages::Path AppImages::signalPlayTypeIcon(
    const QString &playType, bool isDlna, const QStringList &tempArr)
{
    if (isDlna)
        return png("signal_ico13.png");
    const QString upper = playType.toUpper();
    if (upper == u"LIBRE"_s) {
        const std::optional<QString> appType = appTypeOf(tempArr);
        const AppTypeRow *row = appType ? appTypeRow(*appType) : nullptr;
        // Two misses end in the same fallback: app type "99" has no row, and "12" has a row with a
        // null signal icon. Type "4" gives signal_ico8.png.
        return png(row && row->signal ? row->signal : LibreFallback);
    }
    static const Table table = {
        {{"BUGS", "BUGS_VIDEO", "BUGS_MV"}, "signal_ico7.png"},
        {{"TIDAL", "TIDAL_VIDEO"}, "signal_ico18.png"},
        {{"QOBUZ"}, "signal_ico9.png"},
        {{"APPLE_MUSIC"}, "signal_ico25.png"},
        {{"ZIRUZIRUZ", "YOUTUBE"}, "signal_ico10.png"},
        {{"MUSIC"}, "signal_ico1.png"},
        {{"ORVIA_RADIO"}, "signal_ico26.png"},
        {{"RADIO"}, "signal_ico15.png"},
        {{"REROVOVE", "DOVARUDE_VOZEZAV"}, "signal_ico30.png"},
        {{"SPOTIFY", "SPOTIFY_CONNECT"}, "signal_ico8.png"},
        {{"ROON"}, "signal_ico12.png"},
        {{"HQ_PLAYER"}, "music_ico_hqplayer.png"},
        {{"FM_TUNER"}, "signal_ico24.png"},
        {{"QOBUZ_CONNECT"}, "signal_ico32.png"},
        {{"INOUT"}, "signal_ico6.png"},
        {{"AIRPLAY"}, "signal_ico11.png"},
        {{"BT"}, "signal_ico14.png"},
        {{"DLNA"}, "signal_ico13.png"},
        {{"CD"}, "signal_ico17.png"},
        {{"VIDEO"}, "signal_ico23.png"},
        {{"AMAZON_MUSIC"}, "signal_ico41.png"},
    };
    return inFolder(PngFolder, find(table, upper));
}

// Picks the icon of the input in use in three steps: modes alike on every model, then the phono
// models, then the remaining modes. A mode without an icon gives std::nullopt.
AppImages::Path AppImages::inoutPlayIconFromTempArr(
    const QStringList &tempArr, const std::optional<QString> &deviceType)
{
    const std::optional<QString> mode = functionModeOf(tempArr);
    if (!mode || mode->isEmpty())
        return std::nullopt;
    // A missing device type becomes an empty name, which counts as a model without phono.
    const QString device = deviceType.value_or(QString()).toUpper();
    const bool phonoModel = device == u"TK721"_s || device == u"TK721A"_s;
    // Function modes whose icon is the same on every model.
    static const Table shared = {
        {{"0", "2"}, "play_opt_in.png"},
        {{"3"}, "play_arc_in.png"},
        {{"4"}, "play_usb_in.png"},
        {{"5"}, "play_aes_in.png"},
        {{"6"}, "inout_bt_in.png"},
    };
    // Asked before the phono test, so a phono model on mode "4" still shows the USB icon.
    if (const char *file = find(shared, *mode))
        return png(file);
    if (phonoModel)
        return png("phono_on.png");
    // 0x82 is 130 in hexadecimal, so three spellings of one mode share a row. The mode is compared
    // as it arrived, without upper-casing, which is why "0x82" with its small x can match.
    static const Table others = {
        {{"1", "7"}, "play_line_in.png"},
        {{"130", "0x82", "82"}, "play_coax_in.png"},
    };
    return inFolder(PngFolder, find(others, *mode));
}

QString AppImages::heartStar(int level)
{
    // Levels outside 0 to 3 are moved to the nearest end, -1 to 0 and 7 to 3; level 0 takes the
    // default branch.
    switch (std::clamp(level, 0, 3)) {
    case 1:
        return png("heart_ico1.png");
    case 2:
        return png("heart_ico2.png");
    case 3:
        return png("heart_ico3.png");
    default:
        return png("heart_ico.png");
    }
}

// Any index is valid, negative ones included, so a list position can be passed directly: 12 gives
// image 3.
QString AppImages::radioDefault(int index)
{
    return WebpFolder + u"/orvia_radio_def_"_s + QString::number(wrapIndex(index, 10)) + u".webp"_s;
}

// Wraps after 8 images, not 10, so one index can give different numbers in the two sets: 8 is
// background 1 but default image 9.
QString AppImages::radioBackground(int index)
{
    return PngFolder + u"/orvia_radio_background_"_s + QString::number(wrapIndex(index, 8))
        + u".png"_s;
}

// The number is clamped, not wrapped: 0 gives image 1 and 25 gives image 20. `kind` goes into the
// name unchanged, so "album" and 3 give library_album_img3.webp.
QString AppImages::libraryTileImage(const QString &kind, int number)
{
    return WebpFolder + u"/library_"_s + kind + u"_img"_s
        + QString::number(std::clamp(number, 1, 20)) + u".webp"_s;
}

// The name must bring its own extension, since only the folder is added; inoutIcon() does the same
// with the PNG folder.
QString AppImages::historyImage(const QString &fileName)
{
    return WebpFolder + u'/' + fileName;
}

QString AppImages::inoutIcon(const QString &fileName)
{
    return PngFolder + u'/' + fileName;
}

} // namespace orvia
