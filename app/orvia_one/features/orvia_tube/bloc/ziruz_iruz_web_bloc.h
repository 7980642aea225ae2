#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace orvia {

class Clock;
class TubeMemberContent;

// What a web page's events are judged by, built by the web view from the account, the
// streamer, the genres and the locale at the moment it sends one.
struct ZiruzIruzWebSession
{
    // Absent when signed out.
    std::optional<QString> accessToken = {};
    QString orviaId = {};
    QString deviceIp = {};
    std::optional<QString> deviceToken = {};
    // Absent when no streamer is connected.
    std::optional<QString> controlBase = {};
    QList<qint64> genreIds = {};
    QString langCd = {};
    QString languageValue = {};
    bool routerCanPop = false;

    [[nodiscard]] bool hasToken() const { return accessToken && !accessToken->isEmpty(); }

    friend bool operator==(const ZiruzIruzWebSession &, const ZiruzIruzWebSession &) = default;
};

// The one-shot actions the web view carries out; what it does with each is its own.
struct ZiruzIruzWebGoBackWebViewEffect
{
    friend bool operator==(
        const ZiruzIruzWebGoBackWebViewEffect &, const ZiruzIruzWebGoBackWebViewEffect &)
        = default;
};
struct ZiruzIruzWebNavigateWebEffect
{
    QString url = {};
    std::optional<QString> title = {};
    bool fullPage = false;
    friend bool operator==(
        const ZiruzIruzWebNavigateWebEffect &, const ZiruzIruzWebNavigateWebEffect &)
        = default;
};
struct ZiruzIruzWebNavigateChannelEffect
{
    QString channelId = {};
    friend bool operator==(
        const ZiruzIruzWebNavigateChannelEffect &, const ZiruzIruzWebNavigateChannelEffect &)
        = default;
};
struct ZiruzIruzWebRunJsEffect
{
    QString script = {};
    friend bool operator==(const ZiruzIruzWebRunJsEffect &, const ZiruzIruzWebRunJsEffect &)
        = default;
};
struct ZiruzIruzWebReloadEffect
{
    friend bool operator==(const ZiruzIruzWebReloadEffect &, const ZiruzIruzWebReloadEffect &)
        = default;
};
struct ZiruzIruzWebLoadUrlEffect
{
    QString url = {};
    friend bool operator==(const ZiruzIruzWebLoadUrlEffect &, const ZiruzIruzWebLoadUrlEffect &)
        = default;
};
struct ZiruzIruzWebShowToastEffect
{
    QString messageKey = QStringLiteral("tidal_play_failed");
    friend bool operator==(const ZiruzIruzWebShowToastEffect &, const ZiruzIruzWebShowToastEffect &)
        = default;
};
struct ZiruzIruzWebOpenMyPlaylistsEffect
{
    friend bool operator==(
        const ZiruzIruzWebOpenMyPlaylistsEffect &, const ZiruzIruzWebOpenMyPlaylistsEffect &)
        = default;
};
struct ZiruzIruzWebPostWebMessageEffect
{
    Json object = Json::object();
    friend bool operator==(
        const ZiruzIruzWebPostWebMessageEffect &, const ZiruzIruzWebPostWebMessageEffect &)
        = default;
};
struct ZiruzIruzWebPlayQueueEffect
{
    QString controlBase = {};
    QList<Json> entries = {};
    int shuffle = 0;
    int playType = 15;
    std::optional<QString> deviceToken = {};
    friend bool operator==(const ZiruzIruzWebPlayQueueEffect &, const ZiruzIruzWebPlayQueueEffect &)
        = default;
};
struct ZiruzIruzWebShowMoreSheetEffect
{
    bool playlistFlag = false;
    QList<Json> tracks = {};
    std::optional<Json> playlist = {};
    int position = -1;
    std::optional<double> x = {};
    std::optional<double> y = {};
    friend bool operator==(
        const ZiruzIruzWebShowMoreSheetEffect &, const ZiruzIruzWebShowMoreSheetEffect &)
        = default;
};

using ZiruzIruzWebEffect = std::variant<ZiruzIruzWebGoBackWebViewEffect,
    ZiruzIruzWebNavigateWebEffect, ZiruzIruzWebNavigateChannelEffect, ZiruzIruzWebRunJsEffect,
    ZiruzIruzWebReloadEffect, ZiruzIruzWebLoadUrlEffect, ZiruzIruzWebShowToastEffect,
    ZiruzIruzWebOpenMyPlaylistsEffect, ZiruzIruzWebPostWebMessageEffect,
    ZiruzIruzWebPlayQueueEffect, ZiruzIruzWebShowMoreSheetEffect>;

// One web page's state. The screen acts on `effect` only when `effectSeq` changed, so two
// equal effects in a row are both carried out.
struct ZiruzIruzWebState
{
    QString initialUrl = {};
    QString currentUrl = {};
    bool loading = true;
    bool firstLoad = true;
    bool refreshing = false;
    bool isAtTop = true;
    double pullDistance = 0.0;
    bool interceptBack = false;
    QString lastUserInfoUrl = {};
    bool userInfoReloadPending = false;
    bool userInfoInFlight = false;
    std::optional<QDateTime> lastUserInfoAt = {};
    std::optional<QString> prevDeviceIp = {};
    std::optional<QString> prevAccessToken = {};
    std::optional<QString> prevOrviaId = {};
    std::optional<ZiruzIruzWebEffect> effect = {};
    int effectSeq = 0;

    friend bool operator==(const ZiruzIruzWebState &, const ZiruzIruzWebState &) = default;
};

struct ZiruzIruzWebStarted
{
    QString url;
};
struct ZiruzIruzWebPageStarted
{
    QString url;
};
struct ZiruzIruzWebPageFinished
{
    QString url;
    ZiruzIruzWebSession session;
};
struct ZiruzIruzWebLoadUrl
{
    QString url;
    ZiruzIruzWebSession session;
};
struct ZiruzIruzWebLocaleChanged
{
    ZiruzIruzWebSession session;
};
struct ZiruzIruzWebBridgeMessage
{
    Json message;
    ZiruzIruzWebSession session;
};
struct ZiruzIruzWebPullRefresh
{
};
struct ZiruzIruzWebReplyUserInfo
{
    ZiruzIruzWebSession session;
    bool force = false;
};
struct ZiruzIruzWebUserInfoJsComplete
{
};
struct ZiruzIruzWebSessionSync
{
    ZiruzIruzWebSession session;
};
struct ZiruzIruzWebBackInterceptSync
{
    bool webCanGoBack = false;
    ZiruzIruzWebSession session;
};
struct ZiruzIruzWebBackRequested
{
    ZiruzIruzWebSession session;
    // Completed by the web view once it went back (or could not).
    std::optional<Completer<bool>> reply = {};
};

// The state holder behind one page of the video web app: follows the page's loading, signs
// the member in by dispatching the user info (only into a page of the web base's own https
// origin), keeps that sign-in in step with the account and the streamer, and turns every
// message the page posts into a state change or an effect. It never touches the view.
class ZiruzIruzWebBloc : public ORVIA_BLOC(ZiruzIruzWebState)
{
    Q_OBJECT

public:
    // A user-info request within this time of the last one to the same page is dropped.
    static constexpr qint64 ForcedResendGapMs = 2000;
    static constexpr int PlayType = 15;

    struct Inputs
    {
        // The streamer's video queue; null: a play effect sends nothing.
        TubeMemberContent *tube = nullptr;
        Clock *clock = nullptr;
        // The video web app's base ("https://host[:port]").
        QString webBase = {};
        // The list-mode preference, and what follows a page's change of its playlist view
        // (the preference written when it differs, the app's view mode told).
        std::function<bool()> listMode = {};
        std::function<void(bool listMode)> onViewType = {};
        bool isDev = false;
    };

    explicit ZiruzIruzWebBloc(Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzWebBloc() override;

    // The user-info object the page receives for `session`.
    [[nodiscard]] Json userInfoOf(const ZiruzIruzWebSession &session) const;

    // Sends a play effect's entries to the streamer; the result is not examined.
    QCoro::Task<> handlePlayQueueEffect(ZiruzIruzWebPlayQueueEffect effect);

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzWebBloc)

    void emitEffect(ZiruzIruzWebState next, ZiruzIruzWebEffect effect, Emitter &emitter) const;

    void onStarted(ZiruzIruzWebStarted event, Emitter emitter);
    void onPageStarted(ZiruzIruzWebPageStarted event, Emitter emitter);
    void onPageFinished(ZiruzIruzWebPageFinished event, Emitter emitter);
    void onLoadUrl(ZiruzIruzWebLoadUrl event, Emitter emitter);
    void onLocaleChanged(ZiruzIruzWebLocaleChanged event, Emitter emitter);
    void onBridgeMessage(ZiruzIruzWebBridgeMessage event, Emitter emitter);
    void onPullRefresh(ZiruzIruzWebPullRefresh event, Emitter emitter);
    void onReplyUserInfo(ZiruzIruzWebReplyUserInfo event, Emitter emitter);
    void onUserInfoJsComplete(ZiruzIruzWebUserInfoJsComplete event, Emitter emitter);
    void onSessionSync(ZiruzIruzWebSessionSync event, Emitter emitter);
    void onBackInterceptSync(ZiruzIruzWebBackInterceptSync event, Emitter emitter);
    void onBackRequested(ZiruzIruzWebBackRequested event, Emitter emitter);

    void play(const QList<Json> &tracks, int position, bool shuffle,
        const ZiruzIruzWebSession &session, Emitter &emitter);
    void trackClick(const Json &data, const Json &message, const ZiruzIruzWebSession &session,
        Emitter &emitter);
    void playlistClick(const Json &data, const Json &message, const ZiruzIruzWebSession &session,
        Emitter &emitter);
    void moreClick(const Json &data, const Json &message, Emitter &emitter);
    void userPage(const Json &data, const Json &message, const ZiruzIruzWebSession &session,
        Emitter &emitter);
    void newPage(const Json &data, Emitter &emitter);

    Inputs m_in;
};

} // namespace orvia
