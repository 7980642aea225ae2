#include "kugou_pages_rig.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace kugou_pages_rig;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The app's Kugou account over a sign-in holder that goes before it: the account pane may be
// asked again while the app winds down, and must then answer as signed out and send nothing.
class KugouAccountWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAsSignedOutOnceTheHolderWent()
    {
        AccountRig a;
        auto holder = std::make_unique<KugouAuthBloc>(
            a.interceptor, [] { return sign_in_test_support::noFeed(); }, a.events,
            Clock::instance());
        AppKugouAccount account({.kugou = *holder});
        QCOMPARE(account.signedInUser(), holder->user());
        holder.reset();
        QCOMPARE(account.signedInUser(), std::optional<KugouUser>());
        account.reportPageClick(u"Setting"_s);
        QCoro::waitFor(account.logout(a.r.base()));
        // No router: the pages open nowhere.
        account.openQuality();
        account.openEditProfile(a.user);
        QCoro::waitFor(account.openVipPayment());
    }
};

ORVIA_TEST(KugouAccountWiringTest)

} // namespace orvia::test

#include "kugou_account_wiring_test.moc"
