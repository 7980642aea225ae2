#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// The shape of the Kugou free-listening card (QML: KugouFreeListenCard): 16 : 9 until the
// picture of `url` reports its size, then the picture's own ratio; a change under 0.001 is
// ignored, and an empty URL keeps the last ratio. A new URL keeps the ratio until its picture
// reports.
class KugouImageRatio : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(qreal ratio READ ratio NOTIFY ratioChanged)

public:
    static constexpr qreal InitialRatio = 16.0 / 9.0;

    explicit KugouImageRatio(QObject *parent = nullptr);
    ~KugouImageRatio() override;

    [[nodiscard]] QString url() const { return m_url; }
    void setUrl(const QString &url);
    [[nodiscard]] qreal ratio() const { return m_ratio; }

    // The picture of the current URL is `width` × `height` pixels (0 × 0 while none).
    Q_INVOKABLE void pictureLoaded(qreal width, qreal height);

Q_SIGNALS:
    void urlChanged();
    void ratioChanged();

private:
    Q_DISABLE_COPY_MOVE(KugouImageRatio)

    QString m_url;
    qreal m_ratio = InitialRatio;
};

} // namespace orvia
