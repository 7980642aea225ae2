#pragma once

#include "kugou/kugou_test_support.h"
#include "service_auth/sign_in_test_support.h"

#include "core/event_controller.h"
#include "data/stores/kugou_user_store.h"
#include "orvia_one/app/service_sub_pages_wiring.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "sources/kugou/kugou_interceptor.h"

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
// streamer, signed in as Lin, and the account port the app makes of it. What
// the screens show as toasts and whether they closed are noted.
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
        port = kugouAccountPortOf(bloc);
    }

    [[nodiscard]] std::function<std::optional<QString>()> base() const
    {
        return [base = r.base()] { return std::optional(base); };
    }

    KugouRig r;
    EventController events;
    KugouInterceptor interceptor;
    KugouAuthBloc bloc;
    KugouUser user;
    KugouAccountPort port;
    bool saved = false;
    QStringList toasts;
    QList<QVariant> closes;
};

// An image of `size` written to `path` in `format`; false when it could not be written.
inline bool writeImage(const QString &path, QSize size, const char *format, bool alpha = false)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(200, 120, 40, 128) : QColor(200, 120, 40));
    return image.save(path, format);
}

} // namespace orvia::test::kugou_pages_rig
