#pragma once

#include "co_test.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_screen.h"
#include "real_time_wait.h"
#include "tube/tube_test_support.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>

#include <functional>

namespace orvia::test::orvia_tube_rig {

using namespace Qt::Literals::StringLiterals;
using namespace tube_test_support;

// The video source over the fake cloud, the fake video proxy and a fake streamer, with what the
// channel page takes beside it; signed in as the rig's member.
struct ChannelRig
{
    ChannelRig() { rig.rig.streamer.setFallback(TestHttpServer::json(200, Json::object())); }

    [[nodiscard]] ZiruzIruzChannelServices services()
    {
        return {.tube = rig.tube.get(),
            .busy = &rig.busy,
            .events = &events,
            .signedIn = [this] { return rig.signedIn; },
            .device = [this] { return rig.connection; },
            .actions = nullptr,
            .toasts = &toasts,
            .dialogs = &dialogs,
            .moreSheet = nullptr,
            .router = nullptr};
    }

    // Runs events until `condition` holds; false after 5 s of real time (stretched by
    // testTimeScale()).
    [[nodiscard]] static bool until(const std::function<bool()> &condition)
    {
        return waitForFake(condition);
    }

    // What the streamer's video queue received, as the bodies' entry ids, one list per send.
    [[nodiscard]] QList<QStringList> videoQueueSends() const
    {
        QList<QStringList> sends;
        for (const TestHttpRequest &request : rig.streamerSends(u"/youtubePlay"_s)) {
            QStringList ids;
            const Json body = request.json().value_or(Json::object());
            for (const Json &entry : body.value("youtube", Json::array()))
                ids.append(QString::fromStdString(entry.value("id", "")));
            sends.append(ids);
        }
        return sends;
    }
    [[nodiscard]] QList<Json> videoQueueBodies() const
    {
        QList<Json> bodies;
        for (const TestHttpRequest &request : rig.streamerSends(u"/youtubePlay"_s))
            bodies.append(request.json().value_or(Json::object()));
        return bodies;
    }

    TubeRig rig;
    EventController events;
    ToastBloc toasts{Clock::instance()};
    DialogService dialogs;
};

} // namespace orvia::test::orvia_tube_rig
