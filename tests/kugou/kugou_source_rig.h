#pragma once

#include "kugou_test_support.h"

#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "data/stores/kugou_user_store.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_source.h"

namespace orvia::test::kugou_source_rig {

using namespace Qt::Literals::StringLiterals;
using kugou_test_support::KugouRig;

// Kugou as a content source over the fakes, signed in unless told otherwise.
struct ContentRig
{
    explicit ContentRig(bool signedIn = true)
        : session(KugouLogin::Inputs{.store = KugouUserStore(*r.preferences),
            .clock = Clock::instance(),
            .services = {.auth = r.services.kugouAuth,
                .play = r.services.kugouPlay,
                .account = r.services.orviaDeviceAccount},
            .deviceToken = [this] { return connection.orviaToken; },
            .loggedOut = [] {},
            .appVersion = u"2.1.0"_s})
        , content(KugouSource::Inputs{.session = session,
              .busy = busy,
              .clock = Clock::instance(),
              .device = [this] { return connection; },
              .sessionCheck = [this](QString base) { return session.ensureDeviceSession(base); },
              .currentUser = [this] { return session.currentUser(); },
              .services = {.content = r.services.kugouContent,
                  .play = r.services.kugouPlay,
                  .newpipe = r.services.newpipe}})
    {
        connection = DeviceConnection{.ip = r.streamer.host(), .orviaToken = u"ORVIATOKEN9999"_s};
        if (signedIn) {
            (void)KugouUserStore(*r.preferences)
                .save(KugouUser{.token = u"tk"_s, .userId = u"42"_s});
            r.streamer.state().serviceSessions[u"kugou"_s]
                = Json{{"KUGOU_LoginUserItem", Json{{"userId", "42"}, {"token", "tk"}}}};
        }
    }

    KugouRig r;
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    KugouLogin session;
    KugouSource content;
};

} // namespace orvia::test::kugou_source_rig
