#pragma once

// The app's side of the Kugou account screens: the member's account, its page-click reports
// and the pages the screens open.

#include "orvia_one/features/kugou/bloc/kugou_account_port.h"

#include <QPointer>

#include <functional>

namespace orvia {

class KugouAuthBloc;
class PlayerAwareGoRouter;

// Answers the Kugou account pane, profile editor and quality screen from Kugou's sign-in state
// holder and the router: the pane's reads, the sign-out and the reports answer as signed out
// once the holder went; the profile and quality calls come only from pages the holder
// outlives. The editor and quality pages open on the shown branch. Made once by the services
// branch, which keeps it for as long as the screens' makers.
class AppKugouAccount final : public KugouAccount, public KugouPageReports, public KugouAccountPages
{
public:
    struct Inputs
    {
        KugouAuthBloc &kugou;
        // Null: the pages open nowhere.
        PlayerAwareGoRouter *router = nullptr;
        // Opens Kugou's membership purchase page and completes once it has closed and the
        // profile was reloaded; empty: nothing is opened.
        std::function<QCoro::Task<>()> openVipPayment = {};
    };

    explicit AppKugouAccount(Inputs inputs);
    ~AppKugouAccount() override;
    AppKugouAccount(const AppKugouAccount &) = delete;
    AppKugouAccount &operator=(const AppKugouAccount &) = delete;

    // The three interfaces of this object.
    [[nodiscard]] KugouAccountPort port();

    [[nodiscard]] std::optional<KugouUser> signedInUser() const override;
    QCoro::Task<> updateAvatar(QString picture) override;
    QCoro::Task<> updateNickname(QString nickname) override;
    QCoro::Task<> refreshProfile(QString controlApiBase) override;
    QCoro::Task<Json> qualitySetting(QString controlApiBase) override;
    QCoro::Task<Json> setQualitySetting(QString controlApiBase, Json setting) override;
    QCoro::Task<> logout(QString controlApiBase) override;

    void reportPageClick(QString pageName) override;

    void openEditProfile(KugouUser user) override;
    void openQuality() override;
    QCoro::Task<> openVipPayment() override;

private:
    QPointer<KugouAuthBloc> m_kugou;
    QPointer<PlayerAwareGoRouter> m_router;
    std::function<QCoro::Task<>()> m_openVipPayment;
};

} // namespace orvia
