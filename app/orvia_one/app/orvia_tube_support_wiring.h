#pragma once

// The app's side of the video service's web pages and video-site tab: their session, their
// playlist view and where they lead.

#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_page_support.h"

#include <QPointer>

namespace orvia {

class AppDependencies;
class AuthBloc;
class BusyController;
class MusicPlayTypeUseCases;
class OrviaPreferences;
class PlayerAwareGoRouter;
class ToastBloc;
class TubeSource;
class ViewModeBloc;

// Answers the video pages from the root's objects: the member from the account state holder,
// the streamer from the root's connection, the play type from its interceptor, the language
// and the playlist view from the preferences (a switch also tells the app's view mode), the
// channel check on the video site, and the screen's close through the router. The pages keep
// it (shared) for as long as they live; the account, the view mode, the toasts and the router
// may go before them and are then left out, the rest is the root's and outlives them.
class AppZiruzIruzSupport final : public ZiruzIruzSession,
                                  public ZiruzIruzPlaylistView,
                                  public ZiruzIruzNavigation
{
public:
    struct Inputs
    {
        AppDependencies &root;
        // Each may be null.
        PlayerAwareGoRouter *router = nullptr;
        ToastBloc *toasts = nullptr;
    };

    explicit AppZiruzIruzSupport(const Inputs &inputs);
    ~AppZiruzIruzSupport() override;
    AppZiruzIruzSupport(const AppZiruzIruzSupport &) = delete;
    AppZiruzIruzSupport &operator=(const AppZiruzIruzSupport &) = delete;

    [[nodiscard]] std::optional<std::pair<QString, QString>> member() const override;
    [[nodiscard]] DeviceConnection device() const override;
    [[nodiscard]] int playType() const override;
    [[nodiscard]] QLocale locale() const override;

    [[nodiscard]] bool isListMode() const override;
    void setListMode(bool listMode) override;

    QCoro::Task<bool> channelAvailable(QString channelId) override;
    void closeScreen() override;

private:
    const AppDependencies &m_root;
    QPointer<AuthBloc> m_auth;
    MusicPlayTypeUseCases *m_playType;
    OrviaPreferences *m_preferences;
    QPointer<ViewModeBloc> m_viewMode;
    TubeSource *m_tube;
    BusyController *m_busy;
    QPointer<ToastBloc> m_toasts;
    QPointer<PlayerAwareGoRouter> m_router;
};

} // namespace orvia
