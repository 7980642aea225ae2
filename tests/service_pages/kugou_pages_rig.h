#pragma once

#include "kugou/kugou_test_support.h"
#include "service_auth/sign_in_test_support.h"

#include "core/event_controller.h"
#include "data/stores/kugou_user_store.h"
#include "orvia_one/app/kugou_account_wiring.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_page_support.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "service_settings/kugou_account_fakes.h"
#include "sources/content_repository.h"
#include "sources/kugou/kugou_login.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>

namespace orvia::test::kugou_pages_rig {

using namespace Qt::Literals::StringLiterals;
using namespace kugou_test_support;

// A membership that runs well past the test clocks.
inline KugouVipInfo membership(const QString &type)
{
    return KugouVipInfo{.productType = type, .endTime = u"2099-12-31 23:59:59"_s};
}

// Kugou's sign-in state holder over the real interceptor, against the fake Kugou and the fake
// streamer, signed in as Lin, and the account the app makes of it (no router, no purchase
// page). What the screens show as toasts and whether they closed are noted.
struct AccountRig
{
    explicit AccountRig(QList<KugouVipInfo> vip = {})
        : interceptor(sign_in_test_support::kugouInputs(*r.preferences, r.services))
        , bloc(
              interceptor, [] { return sign_in_test_support::noFeed(); }, events, Clock::instance())
    {
        user = KugouUser{.token = r.kugou.addSignedInUser(42),
            .userId = u"42"_s,
            .expire = 0,
            .nickname = u"Lin"_s,
            .avatar = {},
            .vipInfo = std::move(vip)};
        saved = QCoro::waitFor(KugouUserStore(*r.preferences).save(user));
        bloc.add(KugouAuthRestoreEvent{});
        port = account.port();
    }

    [[nodiscard]] std::function<std::optional<QString>()> base() const
    {
        return [base = r.base()] { return std::optional(base); };
    }

    KugouRig r;
    EventController events;
    KugouLogin interceptor;
    KugouAuthBloc bloc;
    KugouUser user;
    AppKugouAccount account{{.kugou = bloc}};
    KugouAccountPort port;
    bool saved = false;
    QStringList toasts;
    QList<QVariant> closes;
};

// The sub pages' services as a test sets them: the control API base (none: no streamer), the
// busy overlay's runs counted (each runs its steps at once), and no free songs.
class FakeKugouSubPageServices final : public KugouSubPageServices
{
public:
    explicit FakeKugouSubPageServices(std::optional<QString> base = {}) : base(std::move(base)) { }

    [[nodiscard]] std::optional<QString> controlApiBase() const override { return base; }
    QCoro::Task<> underBusy(std::function<QCoro::Task<>()> steps) override
    {
        ++busyRuns;
        return steps();
    }
    QCoro::Task<ContentPage> detailItemsPage(ContentItem, int, int) override { return noSongs(); }

    std::optional<QString> base;
    int busyRuns = 0;

private:
    static QCoro::Task<ContentPage> noSongs() { co_return ContentPage{}; }
};

// An image of `size` written to `path` in `format`; false when it could not be written.
inline bool writeImage(const QString &path, QSize size, const char *format, bool alpha = false)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(200, 120, 40, 128) : QColor(200, 120, 40));
    return image.save(path, format);
}

} // namespace orvia::test::kugou_pages_rig
