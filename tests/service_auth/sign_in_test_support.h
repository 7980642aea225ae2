#pragma once

#include "core/clock.h"
#include "data/stores/kugou_user_store.h"
#include "services/dio_services.h"
#include "sources/kugou/kugou_login.h"

#include <QCoroTask>
#include <QString>

namespace orvia::test::sign_in_test_support {

// A feed cache clear that clears nothing, for holders whose feed is not looked at.
inline QCoro::Task<> noFeed()
{
    co_return;
}

// The Kugou login over `services` and the store in `preferences`, with a made-up device token.
inline KugouLogin::Inputs kugouInputs(
    OrviaPreferences &preferences, DioServices &services, Clock &clock = Clock::instance())
{
    return {.store = KugouUserStore(preferences),
        .clock = clock,
        .services = {.auth = services.kugouAuth,
            .play = services.kugouPlay,
            .account = services.orviaDeviceAccount},
        .deviceToken = [] { return std::optional<QString>(QStringLiteral("ORVIADEV123456")); },
        .loggedOut = [] {},
        .appVersion = QStringLiteral("2.1.0")};
}

} // namespace orvia::test::sign_in_test_support
