/*
 * Turns the sign-in state and the clock into the values the account pane shows, and forwards its
 * taps to the account port. Nothing about the user is cached: each getter asks the account again,
 * and the holder's stateChanged is passed on as changed so that QML reads them anew. Sign-out runs
 * as a coroutine that waits for the dialog's answer before it calls the account.
 */
#include "orvia_one/features/kugou/bloc/kugou_account_pane.h"

#include "core/bloc.h"
#include "core/clock.h"
#include "core/detach.h"
#include "sources/kugou/kugou_utils.h"
#include "ui_kit/dialog_service.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Asks for the tier once and compares it with each known name. An empty optional equals neither
// name, so a user without a tier falls through to the last return.
KugouVipBanner KugouVipBanner::of(const QList<KugouVipInfo> &vipInfo, qint64 nowMs)
{
    const std::optional<QString> tier = KugouUtils::tier(vipInfo, nowMs);
    if (tier == QLatin1StringView(KugouUtils::UltraTier)) {
        return {Tier::Ultra, u"ULTRA"_s, u"assets/images/png/ico_kugou_pay_ultra.png"_s,
            KugouUtils::tierEndDate(vipInfo, nowMs)};
    }
    if (tier == QLatin1StringView(KugouUtils::ProTier)) {
        return {Tier::Premium, u"PREMIUM"_s, u"assets/images/png/ico_kugou_pay.png"_s,
            KugouUtils::tierEndDate(vipInfo, nowMs)};
    }
    // The picture path is filled even without a tier, and is the same one as for PREMIUM; only the
    // label and the end date stay empty.
    return {Tier::None, QString(), u"assets/images/png/ico_kugou_pay.png"_s, QString()};
}

KugouAccountPane::KugouAccountPane(KugouAccountPaneInputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    // A null or non-BlocBase holder leaves changed unconnected: the getters still answer, but
    // bindings are not told of later sign-in changes.
    if (auto *holder = qobject_cast<BlocBase *>(m_inputs.signIn))
        connect(holder, &BlocBase::stateChanged, this, &KugouAccountPane::changed);
}

KugouAccountPane::~KugouAccountPane() = default;

std::optional<KugouUser> KugouAccountPane::user() const
{
    return m_inputs.account.account ? m_inputs.account.account->signedInUser() : std::nullopt;
}

bool KugouAccountPane::isSignedIn() const
{
    return user().has_value();
}

QString KugouAccountPane::avatarUrl() const
{
    const auto user = this->user();
    return user ? user->avatar : QString();
}

QString KugouAccountPane::displayName() const
{
    const auto user = this->user();
    if (!user)
        return {};
    return user->nickname.isEmpty() ? user->userId : user->nickname;
}

// Worked out anew on each call, and each tier getter calls it. Passing time emits nothing, so a
// tier that runs out shows only at the next read. Without a clock the time is 0, the epoch.
KugouVipBanner KugouAccountPane::banner() const
{
    const auto user = this->user();
    const qint64 now = m_inputs.clock ? m_inputs.clock->nowMSecsSinceEpoch() : 0;
    return KugouVipBanner::of(user ? user->vipInfo : QList<KugouVipInfo>(), now);
}

void KugouAccountPane::setCollectionShown(bool shown)
{
    if (m_collectionShown == shown)
        return;
    m_collectionShown = shown;
    Q_EMIT collectionShownChanged();
}

void KugouAccountPane::chooseCollection()
{
    setCollectionShown(true);
}

void KugouAccountPane::chooseAccount()
{
    setCollectionShown(false);
    if (m_inputs.account.reports)
        m_inputs.account.reports->reportPageClick(u"Setting"_s);
}

void KugouAccountPane::openEditProfile()
{
    const auto user = this->user();
    if (user && m_inputs.account.pages)
        m_inputs.account.pages->openEditProfile(*user);
}

void KugouAccountPane::openQuality()
{
    if (m_inputs.account.pages)
        m_inputs.account.pages->openQuality();
}

void KugouAccountPane::openVip()
{
    if (m_inputs.account.pages)
        detach(m_inputs.account.pages->openVipPayment(), u"kugou.openVip"_s);
}

void KugouAccountPane::confirmLogout()
{
    detach(runConfirmLogout(), u"kugouAccount.logout"_s);
}

QCoro::Task<> KugouAccountPane::runConfirmLogout()
{
    if (!m_inputs.dialogs)
        co_return;
    // The pane can be destroyed while the question is open, so this pointer must be tested before
    // any member is touched after the wait.
    QPointer self(this);
    auto question = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("logout"),
        .message = qtTrId("tidal_logout_confirm"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(question);
    // The order matters: `self` is tested before m_inputs is read. A dialog closed without an
    // answer counts as a refusal.
    if (!self || !answer.value_or(false) || !m_inputs.account.account)
        co_return;
    // Read only after the confirmation, so the address is the one current at that moment. A
    // missing function and a missing value both become the empty string.
    const QString base
        = m_inputs.controlApiBase ? m_inputs.controlApiBase().value_or(QString()) : QString();
    auto logout = m_inputs.account.account->logout(base);
    co_await std::move(logout);
}

} // namespace orvia

#include "moc_kugou_account_pane.cpp"
