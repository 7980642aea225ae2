/*
 * Declares the QML singleton that answers picture lookups by value: its methods take a tag, label,
 * level, index or path and return a name, a URL, a number or a flag. It declares no property and
 * no signal, so a QML binding is not told of a change and gets a result only by calling. Methods
 * marked Q_INVOKABLE can be called from QML; the others are plain C++ members.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

namespace orvia {

// AppImages for QML (singleton AppImages): the same lookups, with an empty text for
// "no picture", and the URL an Image loads for an asset path.
class AppImagesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppImages)
    QML_SINGLETON

public:
    // There is no static create() in this class, so the QML engine builds the singleton through
    // this constructor, which must stay callable without arguments.
    explicit AppImagesQml(QObject *parent = nullptr);
    ~AppImagesQml() override;

    Q_INVOKABLE QUrl assetUrl(const QString &path) const;
    Q_INVOKABLE int stretchedDecodeWidth(qreal logicalWidth, qreal devicePixelRatio) const;
    QString serviceDefault(const QString &sourceTag) const;
    Q_INVOKABLE QString sourceBadge(const QString &sourceTag) const;
    QString trackBadge(const QString &sourceTag) const;
    QString albumBadge(const QString &sourceTag) const;
    Q_INVOKABLE QString playType(const QString &playType) const;
    QString musicSourceBadge(const QString &sourceTag, const QString &filePath,
        const QString &rawTrack, bool isDlnaFile = false) const;
    Q_INVOKABLE QString audioQuality(const QStringList &qualityTags) const;
    Q_INVOKABLE QString kugouQualityBadge(const QString &qualityLabel) const;
    Q_INVOKABLE QString playInfoBadgeIcon(
        const QString &playType, bool isDlna, const QStringList &tempArr) const;
    bool playInfoBadgeKeepsBrandColor(const QString &playType) const;
    QString signalPlayTypeIcon(
        const QString &playType, bool isDlna, const QStringList &tempArr) const;
    QString inoutPlayIconFromTempArr(const QStringList &tempArr, const QString &deviceType) const;
    Q_INVOKABLE QString heartStar(int level) const;
    QString radioDefault(int index) const;
    QString radioBackground(int index) const;
    QString libraryTileImage(const QString &kind, int number) const;
    QString historyImage(const QString &fileName) const;
    Q_INVOKABLE QString inoutIcon(const QString &fileName) const;

private:
    Q_DISABLE_COPY_MOVE(AppImagesQml)
};

} // namespace orvia
