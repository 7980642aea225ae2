/*
 * Adapts the Kugou sign-in bloc and the router to the three interfaces of the account screens, one
 * object serving all three. Account calls are forwarded to the bloc, page openings become router
 * pushes, and the purchase page is a callback given at construction.
 */
#include "orvia_one/app/kugou_account_wiring.h"

#include "core/detach.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Turns an event into an awaitable call: the reply travels with the event and the task ends once
// it is answered. The result is dropped, so callers learn when the refresh ended, not how.
QCoro::Task<> refreshProfileOf(KugouAuthBloc *kugou, QString base)
{
    const ServiceAuthReply reply;
    kugou->add(KugouAuthRefreshProfileEvent{.controlApiBase = std::move(base), .completer = reply});
    QCoro::Task<ResultValue<>> answering = reply.future();
    co_await std::move(answering);
}

QCoro::Task<> logoutAt(QPointer<KugouAuthBloc> kugou, QString base)
{
    // A missing bloc counts as already signed out, so the task finishes at once.
    if (!kugou)
        co_return;
    auto logout = kugou->blocToLogout(std::move(base));
    co_await std::move(logout);
}

void push(QPointer<PlayerAwareGoRouter> router, QString location, QVariant extra = {})
{
    if (router)
        detach(router->push(std::move(location), std::move(extra)), u"kugouTab.open"_s);
}

QCoro::Task<> nothingOpened()
{
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

AppKugouAccount::AppKugouAccount(Inputs inputs)
    : m_kugou(&inputs.kugou)
    , m_router(inputs.router)
    , m_openVipPayment(std::move(inputs.openVipPayment))
{ }

AppKugouAccount::~AppKugouAccount() = default;

KugouAccountPort AppKugouAccount::port()
{
    // All three pointers are this object, so the port must not be used after it.
    return {.account = this, .reports = this, .pages = this};
}

std::optional<KugouUser> AppKugouAccount::signedInUser() const
{
    return m_kugou ? m_kugou->user() : std::nullopt;
}

QCoro::Task<> AppKugouAccount::updateAvatar(QString picture)
{
    // Needs a living bloc, as do the other profile and quality calls; signedInUser, logout and
    // reportPageClick check for it.
    return m_kugou->updateAvatar(std::move(picture));
}

QCoro::Task<> AppKugouAccount::updateNickname(QString nickname)
{
    return m_kugou->updateNickname(std::move(nickname));
}

QCoro::Task<> AppKugouAccount::refreshProfile(QString controlApiBase)
{
    return refreshProfileOf(m_kugou, std::move(controlApiBase));
}

QCoro::Task<Json> AppKugouAccount::qualitySetting(QString controlApiBase)
{
    return m_kugou->getQualitySetting(std::move(controlApiBase));
}

QCoro::Task<Json> AppKugouAccount::setQualitySetting(QString controlApiBase, Json setting)
{
    return m_kugou->setQualitySetting(std::move(controlApiBase), std::move(setting));
}

QCoro::Task<> AppKugouAccount::logout(QString controlApiBase)
{
    return logoutAt(m_kugou, std::move(controlApiBase));
}

void AppKugouAccount::reportPageClick(QString pageName)
{
    if (m_kugou)
        m_kugou->reportPageClick(pageName);
}

void AppKugouAccount::openEditProfile(KugouUser user)
{
    // Only the nickname and avatar travel with the route, under these two keys.
    push(m_router, u"/kugou/edit_profile"_s,
        QVariantMap{{u"nickname"_s, user.nickname}, {u"avatar"_s, user.avatar}});
}

void AppKugouAccount::openQuality()
{
    push(m_router, u"/kugou/quality"_s);
}

QCoro::Task<> AppKugouAccount::openVipPayment()
{
    return m_openVipPayment ? m_openVipPayment() : nothingOpened();
}

} // namespace orvia
