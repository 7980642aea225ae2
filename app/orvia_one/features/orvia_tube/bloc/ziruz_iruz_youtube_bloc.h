#pragma once

#include "core/bloc.h"
#include "core/json.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_utils.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <variant>

namespace orvia {

class Clock;
class TubeMemberContent;

// The streamer a page message may play on: its control base and device token, none when no
// streamer is connected.
struct ZiruzIruzYoutubeSession
{
    std::optional<QString> controlApiBase = {};
    std::optional<QString> orviaToken = {};

    friend bool operator==(const ZiruzIruzYoutubeSession &, const ZiruzIruzYoutubeSession &)
        = default;
};

struct ZiruzIruzYoutubeCloseScreenEffect
{
    friend bool operator==(
        const ZiruzIruzYoutubeCloseScreenEffect &, const ZiruzIruzYoutubeCloseScreenEffect &)
        = default;
};
struct ZiruzIruzYoutubeGoBackWebViewEffect
{
    friend bool operator==(
        const ZiruzIruzYoutubeGoBackWebViewEffect &, const ZiruzIruzYoutubeGoBackWebViewEffect &)
        = default;
};
struct ZiruzIruzYoutubeShowToastEffect
{
    QString messageKey = {};
    friend bool operator==(
        const ZiruzIruzYoutubeShowToastEffect &, const ZiruzIruzYoutubeShowToastEffect &)
        = default;
};
struct ZiruzIruzYoutubePlayQueueEffect
{
    QString controlApiBase = {};
    QList<Json> tracks = {};
    int shuffle = 0;
    int playType = 15;
    std::optional<QString> orviaToken = {};
    friend bool operator==(
        const ZiruzIruzYoutubePlayQueueEffect &, const ZiruzIruzYoutubePlayQueueEffect &)
        = default;
};
struct ZiruzIruzYoutubeReloadEffect
{
    friend bool operator==(
        const ZiruzIruzYoutubeReloadEffect &, const ZiruzIruzYoutubeReloadEffect &)
        = default;
};
struct ZiruzIruzYoutubeLoadUrlEffect
{
    QString url = {};
    friend bool operator==(
        const ZiruzIruzYoutubeLoadUrlEffect &, const ZiruzIruzYoutubeLoadUrlEffect &)
        = default;
};

using ZiruzIruzYoutubeEffect = std::variant<ZiruzIruzYoutubeCloseScreenEffect,
    ZiruzIruzYoutubeGoBackWebViewEffect, ZiruzIruzYoutubeShowToastEffect,
    ZiruzIruzYoutubePlayQueueEffect, ZiruzIruzYoutubeReloadEffect, ZiruzIruzYoutubeLoadUrlEffect>;

// The video-site tab's state. The view acts on `effect` only when `effectSeq` changed.
struct ZiruzIruzYoutubeState
{
    QString currentUrl = {};
    // The history entry before the current one (the first when there is only one).
    QString prevUrl = {};
    // Oldest first.
    QList<QString> urlHistory = {};
    // A back press is taken by the tab instead of leaving the screen.
    bool interceptBack = true;
    bool loading = true;
    bool pageLoading = true;
    bool isAtTop = true;
    std::optional<ZiruzIruzYoutubeEffect> effect = {};
    int effectSeq = 0;

    friend bool operator==(const ZiruzIruzYoutubeState &, const ZiruzIruzYoutubeState &) = default;
};

struct ZiruzIruzYoutubeStarted
{
};
struct ZiruzIruzYoutubeControllerReady
{
    QString url;
};
struct ZiruzIruzYoutubePageStarted
{
    QString url;
};
struct ZiruzIruzYoutubePageFinished
{
    QString url;
};
struct ZiruzIruzYoutubeUrlSynced
{
    QString url;
};
struct ZiruzIruzYoutubeNavigate
{
    QString url;
};
struct ZiruzIruzYoutubeBridgeMessage
{
    Json message;
    ZiruzIruzYoutubeSession device;
};
struct ZiruzIruzYoutubePlayUrl
{
    QString url;
    ZiruzIruzYoutubeSession device;
};
struct ZiruzIruzYoutubePlayAll
{
    QString url;
    ZiruzIruzYoutubeSession device;
    int shuffle = 0;
};
struct ZiruzIruzYoutubePullRefresh
{
};
struct ZiruzIruzYoutubeForceReload
{
};
struct ZiruzIruzYoutubeBackRequested
{
    bool webCanGoBack = false;
};
struct ZiruzIruzYoutubeBackInterceptSync
{
    bool webCanGoBack = false;
};

// The video-site tab's state holder: keeps the tab's own URL history beside the web view's,
// decides whether a back press stays in the tab, turns the page scripts' messages into
// actions, and hands what the user picked on the site to the streamer as a play queue. It
// never touches the web view: every action leaves it as an effect.
class ZiruzIruzYoutubeBloc : public ORVIA_BLOC(ZiruzIruzYoutubeState)
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds PlayAllRepeatGuard{800};
    static constexpr int DefaultPlayType = 15;

    // The video proxy's reads of the site's links and the streamer's queue; each reaches the
    // caller's failures. Made from the video service's source by `over`.
    struct Tube
    {
        std::function<QCoro::Task<QList<Json>>(QString url)> playlistItems = {};
        std::function<QCoro::Task<QList<Json>>(QString url)> trackItems = {};
        std::function<QCoro::Task<std::optional<Json>>(QString videoId)> shortTrack = {};
        std::function<QCoro::Task<>(ZiruzIruzYoutubePlayQueueEffect effect)> setQueue = {};

        [[nodiscard]] static Tube over(TubeMemberContent &tube);

    private:
        static QCoro::Task<> sendQueue(
            TubeMemberContent *tube, ZiruzIruzYoutubePlayQueueEffect effect);
    };

    struct Inputs
    {
        Tube tube = {};
        Clock *clock = nullptr;
        ZiruzIruzYoutubeSite site = {};
        // The streamer's music play type; empty: 15.
        std::function<int()> playType = {};
    };

    explicit ZiruzIruzYoutubeBloc(Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzYoutubeBloc() override;

    [[nodiscard]] const ZiruzIruzYoutubeUtils &urls() const { return m_urls; }

    // Sends a play effect's entries to the streamer; the result is not looked at.
    QCoro::Task<> handlePlayQueueEffect(ZiruzIruzYoutubePlayQueueEffect effect);

    // The history rule: `history` with `url` appended, kept, or cut back to its last
    // occurrence.
    [[nodiscard]] QList<QString> pushOrTrimHistory(
        QList<QString> history, const QString &url) const;

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzYoutubeBloc)

    void emitEffect(ZiruzIruzYoutubeEffect effect, Emitter &emitter) const;
    void restorePrevUrl(Emitter &emitter) const;
    [[nodiscard]] static QString previousOf(const QList<QString> &history);
    // False (with the play-failed toast) when nothing could be queued.
    void enqueueTracks(const ZiruzIruzYoutubeSession &device, const QList<Json> &tracks,
        std::optional<int> index, int shuffle, Emitter &emitter) const;
    QCoro::Task<QList<Json>> loadWatchTracks(QString url);
    QCoro::Task<> handleBlockedPlayUrl(
        QString url, ZiruzIruzYoutubeSession device, Emitter emitter);

    void onStarted(ZiruzIruzYoutubeStarted event, Emitter emitter);
    void onControllerReady(ZiruzIruzYoutubeControllerReady event, Emitter emitter);
    void onPageStarted(ZiruzIruzYoutubePageStarted event, Emitter emitter);
    void onPageFinished(ZiruzIruzYoutubePageFinished event, Emitter emitter);
    void onUrlSynced(ZiruzIruzYoutubeUrlSynced event, Emitter emitter);
    void onNavigate(ZiruzIruzYoutubeNavigate event, Emitter emitter);
    QCoro::Task<> onBridgeMessage(ZiruzIruzYoutubeBridgeMessage event, Emitter emitter);
    QCoro::Task<> onPlayUrl(ZiruzIruzYoutubePlayUrl event, Emitter emitter);
    QCoro::Task<> onPlayAll(ZiruzIruzYoutubePlayAll event, Emitter emitter);
    void onPullRefresh(ZiruzIruzYoutubePullRefresh event, Emitter emitter);
    void onForceReload(ZiruzIruzYoutubeForceReload event, Emitter emitter);
    void onBackRequested(ZiruzIruzYoutubeBackRequested event, Emitter emitter);
    void onBackInterceptSync(ZiruzIruzYoutubeBackInterceptSync event, Emitter emitter);

    Inputs m_in;
    ZiruzIruzYoutubeUtils m_urls;
    std::optional<QString> m_lastPlayAllKey;
    std::optional<std::chrono::milliseconds> m_lastPlayAllAt;
};

} // namespace orvia
