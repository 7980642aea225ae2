#pragma once

#include "core/env.h"
#include "core/event_controller.h"
#include "core/json.h"
#include "orvia_one/features/rerovove/bloc/rerovove_entity.h"
#include "orvia_one/features/rerovove/bloc/rerovove_support.h"
#include "orvia_one/shared/web_view/in_app_web_view_host.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class CurrentBranchTracker;
class EventController;
class RerovoveUseCases;
class RerovovePremiumBloc;
class RerovoveSessionStore;
class RerovoveWebBack;
class TabRefresh;

// The classical-music web app's screen and its bridge to the streamer. It checks access (the
// premium site needs the streamer's app, else the install gate shows), opens the page with
// its script while the web app's shell branch is the current one, handles every message the
// page posts, sends the page's commands to the streamer, pushes replies and the streamer's
// notifications back into the page in order, and turns play requests into queues on the
// streamer. Only the service's own https pages reach the bridge (the host's channel origins).
class RerovoveScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by RerovoveScreens")

    Q_PROPERTY(Phase phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(bool premium READ isPremium CONSTANT)
    Q_PROPERTY(bool canInstall READ canInstall NOTIFY stateChanged)
    Q_PROPERTY(orvia::InAppWebViewHost *host READ host NOTIFY stateChanged)

public:
    // Pending: access is being checked; Parked: another shell branch is shown (no page);
    // Page: the web app; Gate: the streamer lacks the app.
    enum class Phase { Pending, Parked, Page, Gate };
    Q_ENUM(Phase)

    using ScriptRunner = InAppWebViewHost::ScriptRunner;

    // Every pointer must outlive the screen; a null interface leaves its part out.
    struct Inputs
    {
        RerovoveUseCases *rerovove = nullptr;
        RerovoveAppLink *app = nullptr;
        RerovovePremiumBloc *premium = nullptr;
        RerovoveSessionStore *session = nullptr;
        RerovoveWebBack *back = nullptr;
        CurrentBranchTracker *branches = nullptr;
        // The premium site checks access again when its tab is selected, the streamer changes
        // or comes back online; none: only on install changes.
        EventController *events = nullptr;
        RerovoveSite site;
        // The page's web view, its download folder and notice.
        RerovovePageSupport *page = nullptr;
    };

    // `branch`: the shell branch whose stack shows the screen (the web app's own, or the
    // services hub for its copies); the page exists only while that branch is current.
    RerovoveScreen(RerovoveEntity entity, Inputs inputs, int branch, QObject *parent = nullptr);
    ~RerovoveScreen() override;

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QString titleKey() const { return rerovoveEntityTitleKey(m_entity); }
    [[nodiscard]] bool isPremium() const { return m_entity == RerovoveEntity::RerovovePremium; }
    [[nodiscard]] bool canInstall() const { return m_access && m_access->canInstall; }
    [[nodiscard]] InAppWebViewHost *host() const { return m_host; }
    [[nodiscard]] QString startUrl() const { return rerovoveEntityUrl(m_entity, m_inputs.site); }

    // One page message (a JSON object text) from either channel.
    void handleMessage(const QString &text);
    // The page is up: scripts may run in it from now on.
    void pageReady(ScriptRunner runner);
    // Checks access again; the gate and the page swap when it changed.
    QCoro::Task<> recheckAccess();

    // What the page gets of `data` for a pushed `type`: a storage path added as "path", the
    // content and queue id lists made lists ("downloadedContents": null is []).
    [[nodiscard]] static Json pagePayload(const QString &type, const Json &data);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(RerovoveScreen)

    QCoro::Task<> resolveAccess();
    QCoro::Task<RerovoveAccess> readAccess();
    void setAccess(RerovoveAccess access);
    void rebuild();
    void onBranch();
    void onPremiumState();
    QCoro::Task<> drain();
    QCoro::Task<bool> push(Json message);
    QCoro::Task<> reply(QString command, QString pageType);
    QCoro::Task<> command(QString command, Json data);
    QCoro::Task<> playFree(Json data);
    QCoro::Task<> playPremium(QList<Json> tracks, int position, int playType);
    QCoro::Task<> chooseStorage(Json data);
    [[nodiscard]] QString controlBase() const;

    RerovoveEntity m_entity;
    Inputs m_inputs;
    int m_branch = 0;
    Phase m_phase = Phase::Pending;
    std::optional<RerovoveAccess> m_access;
    bool m_parked = false;
    bool m_draining = false;
    bool m_rechecking = false;
    bool m_choosing = false;
    int m_seenInstallRevision = 0;
    std::optional<QString> m_lastProgress;
    std::optional<ScriptRunner> m_runner;
    QPointer<QObject> m_page;
    QPointer<InAppWebViewHost> m_host;
    std::unique_ptr<TabRefresh> m_tabRefresh;
    // The streamer's word that an app was installed or updated.
    EventSubscription m_installs;
};

} // namespace orvia
