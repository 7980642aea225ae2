#pragma once

// What the Kugou account screens (the account pane, profile editor, quality screen) ask of the
// app: the member's account, the page-click reports, and the pages they open. The composition
// root implements all three over the Kugou sign-in state holder and the router.

#include "core/json.h"
#include "models/kugou_user.h"
#include "orvia_one/shared/auth/kugou_page_reports.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The member's Kugou account as the sign-in state holder keeps it. Failures reach the caller.
class KugouAccount
{
public:
    virtual ~KugouAccount() = default;

    // The signed-in user; none while signed out.
    [[nodiscard]] virtual std::optional<KugouUser> signedInUser() const = 0;
    // `picture`: the standard Base64 text of the image bytes.
    virtual QCoro::Task<> updateAvatar(QString picture) = 0;
    virtual QCoro::Task<> updateNickname(QString nickname) = 0;
    // Reloads the member's profile; completes when the holder has answered (never fails).
    virtual QCoro::Task<> refreshProfile(QString controlApiBase) = 0;
    virtual QCoro::Task<Json> qualitySetting(QString controlApiBase) = 0;
    virtual QCoro::Task<Json> setQualitySetting(QString controlApiBase, Json setting) = 0;
    // Signs out with the streamer's control API base (empty: none).
    virtual QCoro::Task<> logout(QString controlApiBase) = 0;

protected:
    KugouAccount() = default;
};

// The pages the account screens open: "/kugou/edit_profile" with the user, "/kugou/quality",
// and Kugou's membership purchase page.
class KugouAccountPages
{
public:
    virtual ~KugouAccountPages() = default;

    virtual void openEditProfile(KugouUser user) = 0;
    virtual void openQuality() = 0;
    // Completes once the purchase page has closed and the profile was reloaded.
    virtual QCoro::Task<> openVipPayment() = 0;

protected:
    KugouAccountPages() = default;
};

// The three as one screen takes them; each must outlive the screens. A null member leaves its
// part out: no account (signed out, nothing sent), no reports, no pages opened.
struct KugouAccountPort
{
    KugouAccount *account = nullptr;
    KugouPageReports *reports = nullptr;
    KugouAccountPages *pages = nullptr;
};

} // namespace orvia
