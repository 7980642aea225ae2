/*
 * Gives the image tests a picture to serve, a pipeline on a fake clock and network access that
 * fails on demand. A test routes the picture on the rig's loopback server, takes a control wired
 * to the rig's pipeline and polls its look in real time. The failing access stands apart from the
 * rig: it counts each request and answers with a ready-made failed reply while its failure text is
 * set.
 */
#include "image_rig.h"
#include "test_time_scale.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkReply>
#include <QPainter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

class FailedReply : public QNetworkReply
{
public:
    FailedReply(const QNetworkRequest &request, const QString &text, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOpenMode(QIODevice::ReadOnly);
        setError(QNetworkReply::UnknownNetworkError, text);
        setFinished(true);
        // Queued, because the caller has no reply to connect to until the constructor returns;
        // signals emitted directly here would reach nobody.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Q_EMIT errorOccurred(error());
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override { }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace ORVIA_UNIT
} // namespace

QByteArray testJpeg(int side, QColor colour)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.lighter(160));
    // For a side of 600 the disc spans 150 to 450, so the centre is light and the corners keep the
    // plain colour.
    painter.drawEllipse(QRect(side / 4, side / 4, side / 2, side / 2));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

ImageRig::ImageRig(bool diskCache) : pipeline(clock, folder.path())
{
    pipeline.setProfile(
        diskCache ? OrviaImageCacheProfile::defaultProfile() : OrviaImageCacheProfile::desktop());
    if (!server.listen())
        qFatal("image rig: the loopback server did not start");
}

std::unique_ptr<OrviaNetworkImageController> ImageRig::control(const QString &url, qreal box)
{
    auto control = std::make_unique<OrviaNetworkImageController>();
    control->setBoxWidth(box);
    control->setBoxHeight(box);
    control->setUrl(url);
    // Set last, so that loading starts with the box and the URL in place.
    control->setPipeline(&pipeline);
    return control;
}

bool ImageRig::waitFor(
    const OrviaNetworkImageController &control, OrviaNetworkImageController::Look look)
{
    return QTest::qWaitFor([&control, look] { return control.look() == look; }, scaledMs(5000));
}

QNetworkReply *FailingNetworkAccess::createRequest(
    Operation op, const QNetworkRequest &request, QIODevice *data)
{
    ++requests;
    if (!failure.isEmpty())
        return new ORVIA_UNIT::FailedReply(request, failure, this);
    return QNetworkAccessManager::createRequest(op, request, data);
}

} // namespace orvia::test
