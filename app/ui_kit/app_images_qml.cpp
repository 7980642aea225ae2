#include "ui_kit/app_images_qml.h"

#include "resource/app_images.h"

namespace orvia {

AppImagesQml::AppImagesQml(QObject *parent) : QObject(parent)
{ }

AppImagesQml::~AppImagesQml() = default;

QUrl AppImagesQml::assetUrl(const QString &path) const
{
    return AppImages::assetUrl(path);
}

int AppImagesQml::stretchedDecodeWidth(qreal logicalWidth, qreal devicePixelRatio) const
{
    return AppImages::stretchedDecodeWidth(logicalWidth * devicePixelRatio);
}

QString AppImagesQml::serviceDefault(const QString &sourceTag) const
{
    return AppImages::serviceDefault(sourceTag);
}

QString AppImagesQml::sourceBadge(const QString &sourceTag) const
{
    return AppImages::sourceBadge(sourceTag).value_or(QString());
}

QString AppImagesQml::trackBadge(const QString &sourceTag) const
{
    return AppImages::trackBadge(sourceTag).value_or(QString());
}

QString AppImagesQml::albumBadge(const QString &sourceTag) const
{
    return AppImages::albumBadge(sourceTag).value_or(QString());
}

QString AppImagesQml::playType(const QString &playType) const
{
    return AppImages::playType(playType).value_or(QString());
}

QString AppImagesQml::musicSourceBadge(const QString &sourceTag, const QString &filePath,
    const QString &rawTrack, bool isDlnaFile) const
{
    return AppImages::musicSourceBadge(sourceTag, filePath, rawTrack, isDlnaFile)
        .value_or(QString());
}

QString AppImagesQml::audioQuality(const QStringList &qualityTags) const
{
    return AppImages::audioQuality(qualityTags).value_or(QString());
}

QString AppImagesQml::kugouQualityBadge(const QString &qualityLabel) const
{
    return AppImages::kugouQualityBadge(qualityLabel).value_or(QString());
}

QString AppImagesQml::playInfoBadgeIcon(
    const QString &playType, bool isDlna, const QStringList &tempArr) const
{
    return AppImages::playInfoBadgeIcon(playType, isDlna, tempArr).value_or(QString());
}

bool AppImagesQml::playInfoBadgeKeepsBrandColor(const QString &playType) const
{
    return AppImages::playInfoBadgeKeepsBrandColor(playType);
}

QString AppImagesQml::signalPlayTypeIcon(
    const QString &playType, bool isDlna, const QStringList &tempArr) const
{
    return AppImages::signalPlayTypeIcon(playType, isDlna, tempArr).value_or(QString());
}

QString AppImagesQml::inoutPlayIconFromTempArr(
    const QStringList &tempArr, const QString &deviceType) const
{
    return AppImages::inoutPlayIconFromTempArr(tempArr, deviceType).value_or(QString());
}

QString AppImagesQml::heartStar(int level) const
{
    return AppImages::heartStar(level);
}

QString AppImagesQml::radioDefault(int index) const
{
    return AppImages::radioDefault(index);
}

QString AppImagesQml::radioBackground(int index) const
{
    return AppImages::radioBackground(index);
}

QString AppImagesQml::libraryTileImage(const QString &kind, int number) const
{
    return AppImages::libraryTileImage(kind, number);
}

QString AppImagesQml::historyImage(const QString &fileName) const
{
    return AppImages::historyImage(fileName);
}

QString AppImagesQml::inoutIcon(const QString &fileName) const
{
    return AppImages::inoutIcon(fileName);
}

} // namespace orvia

#include "moc_app_images_qml.cpp"
