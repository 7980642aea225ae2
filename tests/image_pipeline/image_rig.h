#pragma once

#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "ui_kit/orvia_image_pipeline.h"
#include "ui_kit/orvia_network_image_controller.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <memory>

namespace orvia::test {

// A JPEG of `side` x `side` pixels.
[[nodiscard]] QByteArray testJpeg(int side, QColor colour = QColor(200, 120, 40));

// A pipeline on a fake clock with its folders in a temporary directory, and a loopback
// server for its pictures.
struct ImageRig
{
    // `diskCache`: the default profile (pictures also kept on disk); else the desktop one.
    explicit ImageRig(bool diskCache = false);

    // A control for `url` in a 160 x 160 box; it starts loading at once.
    [[nodiscard]] std::unique_ptr<OrviaNetworkImageController> control(
        const QString &url, qreal box = 160);
    // Waits (real time: the server is a real socket) until `control` shows `look`.
    [[nodiscard]] static bool waitFor(
        const OrviaNetworkImageController &control, OrviaNetworkImageController::Look look);

    QTemporaryDir folder;
    FakeClock clock;
    OrviaImagePipeline pipeline;
    TestHttpServer server;
};

// Network access whose requests fail with `failure` while it is set, else reach the network.
class FailingNetworkAccess : public QNetworkAccessManager
{
public:
    QString failure;
    int requests = 0;

protected:
    QNetworkReply *createRequest(
        Operation op, const QNetworkRequest &request, QIODevice *data) override;
};

} // namespace orvia::test
