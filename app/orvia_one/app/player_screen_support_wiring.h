#pragma once

// The app's side of the player screens: what each screen and its now-playing tab ask of it.

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/features/now_playing/bloc/player_screen_support.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace orvia {

class ConnectivitySource;
class DeviceHealthBloc;
class KugouAuthBloc;
class OverlaySuppressionRegistry;
class RemoteAmpBloc;
struct MoreSheetParts;

// Answers the player screens from the root's objects: the queue, video queue and CD panes of
// each screen, the background-refresh test over the device's health and the computer's
// connectivity, the device error cover, the library's artist names, the amplifier and Kugou,
// the content sources, the detail pages through the content navigator, and the item sheet as
// the app object holds it when a screen is made. Made once by the app object, which keeps it
// for as long as the player screens' maker.
class AppPlayerScreenSupport final : public PlayerScreenSupport, public PlayingTabSupport
{
public:
    struct Inputs
    {
        AppScope app;
        // Null: the root's.
        ConnectivitySource *connectivity = nullptr;
        // The app object's item sheet, read as each screen is made; must outlive this object.
        const std::unique_ptr<MoreSheetParts> &moreSheet;
    };

    explicit AppPlayerScreenSupport(Inputs inputs);
    ~AppPlayerScreenSupport() override;
    AppPlayerScreenSupport(const AppPlayerScreenSupport &) = delete;
    AppPlayerScreenSupport &operator=(const AppPlayerScreenSupport &) = delete;

    [[nodiscard]] std::unique_ptr<PlayerQueuePanes> makeQueuePanes() override;
    QCoro::Task<bool> shouldSkipBackgroundRefresh() override;
    [[nodiscard]] bool deviceErrorCovers() const override;

    [[nodiscard]] DeviceConnection connection() const override;
    QCoro::Task<QHash<QString, QString>> libraryArtistNames(QStringList ids) override;
    void reloadAmp() override;
    void reportKugouPlayInfo() override;
    [[nodiscard]] ContentRepository *contentRepositoryFor(const QString &source) override;
    void openDetail(const ContentDetailRouteArgs &args) override;
    [[nodiscard]] ContentMoreSheet *moreSheet() const override;

private:
    AppScope m_app;
    const std::unique_ptr<MoreSheetParts> &m_moreSheet;
    std::function<QCoro::Task<bool>()> m_skipBackgroundRefresh;
    QPointer<OverlaySuppressionRegistry> m_suppression;
    QPointer<DeviceHealthBloc> m_health;
    QPointer<RemoteAmpBloc> m_amp;
    QPointer<KugouAuthBloc> m_kugou;
    QPointer<PlayerAwareGoRouter> m_router;
};

} // namespace orvia
