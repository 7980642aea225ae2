#pragma once

#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace orvia {

class Clock;
class WebViewCookieChannel;
class WebviewController;

// The one web host a surface of the video service keeps, and where it stands: none, coming up,
// up, or failed (the failure panel shows until a retry clears it). Makes the host with the
// app's views, cookie channel and frame wait, names the engine's view QML draws for it, and
// lets it go so that its view leaves the screen first. The surface decides when.
class ZiruzIruzWebHostSlot
{
public:
    struct Parts
    {
        // The views the hosts drive; empty: the web engine's.
        std::function<std::unique_ptr<WebviewController>()> makeController = {};
        WebViewCookieChannel *cookies = nullptr;
        Clock *clock = nullptr;
        // Completes after the window's next frame.
        std::function<QCoro::Task<>()> frameWait = {};
        // The QML file of the web engine's view; empty: the app's.
        QUrl engineView = {};
    };

    explicit ZiruzIruzWebHostSlot(Parts parts);

    [[nodiscard]] ZiruzIruzWebHost *host() const { return m_host; }
    [[nodiscard]] bool isInitializing() const { return m_initializing; }
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    // No host, none coming up and no failure waiting for its retry.
    [[nodiscard]] bool canMake() const { return !m_host && !m_initializing && !m_failed; }

    // A new host in the slot, coming up, child of `parent`; `inputs` get the slot's view,
    // cookie channel, clock and frame wait. The slot's former host must have been let go.
    ZiruzIruzWebHost *make(
        ZiruzIruzWebHost::Callbacks callbacks, ZiruzIruzWebHost::Inputs inputs, QObject *parent);
    // Brings `host` up: false, logged under `tag`, when its view could not start.
    [[nodiscard]] static QCoro::Task<bool> start(QPointer<ZiruzIruzWebHost> host, QString tag);
    // The host is up (or gone while it came up).
    void markUp() { m_initializing = false; }
    // A host that did not come up, or whose page went: let go while it is still the slot's
    // (a null one lets go of nothing), and failed.
    void fail(const QPointer<ZiruzIruzWebHost> &host);
    void setFailed(bool failed) { m_failed = failed; }
    // The view leaves the screen with its page; its host goes two frames later.
    void release();

    // The engine's view for the host and what it is made with: empty without a host.
    [[nodiscard]] QUrl engineUrl() const;
    [[nodiscard]] QVariantMap engineProperties() const;

    // A bridge message callback that hands the text to `read` once the view's own handler has
    // returned, never inside it, and not at all once `receiver` is gone.
    [[nodiscard]] static std::function<void(const QString &)> readLater(
        QObject *receiver, std::function<void(const QString &)> read);
    // A page callback that hands the URL to `handle` of `receiver` while it lives.
    template<typename Receiver>
    [[nodiscard]] static std::function<void(const QString &)> forward(
        Receiver *receiver, void (Receiver::*handle)(const QString &))
    {
        QPointer<Receiver> guard = receiver;
        return [guard, handle](const QString &url) {
            if (guard)
                (guard.data()->*handle)(url);
        };
    }

private:
    Parts m_parts;
    QPointer<ZiruzIruzWebHost> m_host;
    bool m_initializing = false;
    bool m_failed = false;
};

} // namespace orvia
