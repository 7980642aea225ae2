#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace orvia {

// Turns what the screens know (a source tag, a play type, a quality tag, the streamer's
// play-state details, a rating, an index) into the path of an image asset, for instance
// "assets/images/png/home_qobuz.png". Every function is pure; none touches the disk.
//
// Tags and play types match case-insensitively. An absent result means "show no badge".
// The image control that shows a path is the QML type AppImage of the Ui.Kit module.
class AppImages
{
public:
    using Path = std::optional<QString>;

    static inline const QString PngFolder = QStringLiteral("assets/images/png");
    static inline const QString WebpFolder = QStringLiteral("assets/images/webp");

    // The resource URL an image control loads for an asset path; an empty path gives an
    // empty URL.
    [[nodiscard]] static QUrl assetUrl(const QString &path);
    // The width an asset drawn stretched over `pixels` device pixels (a banner) is decoded at:
    // the next multiple of 512, so that a window's resize decodes it again only every 512 pixels.
    [[nodiscard]] static int stretchedDecodeWidth(qreal pixels);

    // Placeholder thumbnail of a source; never absent.
    [[nodiscard]] static QString serviceDefault(const QString &sourceTag);
    // Source marks on content cards and feed pictures, on track rows and on album cards.
    [[nodiscard]] static Path sourceBadge(const QString &sourceTag);
    [[nodiscard]] static Path trackBadge(const QString &sourceTag);
    [[nodiscard]] static Path albumBadge(const QString &sourceTag);
    [[nodiscard]] static Path playType(const QString &playType);
    // Where a track of the streamer's own music lies (DLNA server, network share, USB
    // drive); absent for every tag but "MUSIC". `rawTrack` is the track's JSON as the
    // streamer sent it.
    [[nodiscard]] static Path musicSourceBadge(const QString &sourceTag, const QString &filePath,
        const QString &rawTrack, bool isDlnaFile = false);
    [[nodiscard]] static Path audioQuality(const QStringList &qualityTags);
    [[nodiscard]] static Path kugouQualityBadge(const QString &qualityLabel);
    // `tempArr` is the play state's list of "key:value" texts.
    [[nodiscard]] static Path playInfoBadgeIcon(
        const QString &playType, bool isDlna, const QStringList &tempArr);
    // True for the badges the now-playing screens draw in their own colours; all others are
    // tinted white.
    [[nodiscard]] static bool playInfoBadgeKeepsBrandColor(const QString &playType);
    [[nodiscard]] static Path signalPlayTypeIcon(
        const QString &playType, bool isDlna, const QStringList &tempArr);
    // `deviceType` may be absent (reads as empty).
    [[nodiscard]] static Path inoutPlayIconFromTempArr(
        const QStringList &tempArr, const std::optional<QString> &deviceType);
    // `level` is clamped into 0..3.
    [[nodiscard]] static QString heartStar(int level);
    // Any index, negative included; the numbers 1..10 repeat.
    [[nodiscard]] static QString radioDefault(int index);
    // Any index; the numbers 1..8 repeat.
    [[nodiscard]] static QString radioBackground(int index);
    // `number` is clamped into 1..20.
    [[nodiscard]] static QString libraryTileImage(const QString &kind, int number);
    [[nodiscard]] static QString historyImage(const QString &fileName);
    [[nodiscard]] static QString inoutIcon(const QString &fileName);

    // The "appType:" entry of a tempArr list, trimmed; absent when none is set.
    [[nodiscard]] static std::optional<QString> appTypeOf(const QStringList &tempArr);
    // The "funcMode" entry of a non-empty tempArr list, else the value of its first element;
    // absent for an empty list.
    [[nodiscard]] static std::optional<QString> functionModeOf(const QStringList &tempArr);
};

} // namespace orvia
