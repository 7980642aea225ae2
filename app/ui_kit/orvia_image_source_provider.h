#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QUrl>

namespace orvia {

class OrviaImagePipeline;

// A bare picture source with the pipeline's URL rules, caches and decoding, for code that
// needs a picture's data rather than a control (precaching, palettes, blurred backgrounds).
// It has none of the control's retries or deferral; a URL that does not resolve gives the
// default thumbnail. Requests arrive on Qt's image threads and load on the UI thread.
class OrviaImageSourceProvider : public QQuickAsyncImageProvider
{
public:
    static constexpr auto ProviderName = "orvia-source";

    explicit OrviaImageSourceProvider(OrviaImagePipeline &pipeline);

    // The source of `url` decoded `decodeWidth` pixels wide at most (0: as large as it is).
    [[nodiscard]] static QUrl orviaNetworkImageProvider(const QString &url, int decodeWidth = 0);

    QQuickImageResponse *requestImageResponse(
        const QString &id, const QSize &requestedSize) override;

private:
    QPointer<OrviaImagePipeline> m_pipeline;
};

// orviaNetworkImageProvider for QML (singleton OrviaNetworkImages).
class OrviaNetworkImagesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(OrviaNetworkImages)
    QML_SINGLETON

public:
    explicit OrviaNetworkImagesQml(QObject *parent = nullptr) : QObject(parent) { }

    Q_INVOKABLE QUrl provider(const QString &url, int decodeWidth = 0) const
    {
        return OrviaImageSourceProvider::orviaNetworkImageProvider(url, decodeWidth);
    }
};

} // namespace orvia
