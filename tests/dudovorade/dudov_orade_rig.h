#pragma once

#include "account_periphery/periphery_rig.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_bloc.h"
#include "usecases/dudov_orade_use_cases.h"

#include <QTest>

#include <memory>

namespace orvia::test::dudovorade {

using namespace account_periphery;
using namespace Qt::Literals::StringLiterals;

// The fake cloud's seeded catalogue and the fake streamer's store with one app to update
// (TIDAL), one up to date (Qobuz), one listed as "0.0.0.0" (the premium video service) and
// Kugou, which the region check leaves out.
struct StoreRig : PeripheryRig
{
    StoreRig()
    {
        streamer.state().storeApps
            = {Json{{"packageNm", "com.tessel.orviatidal"}, {"appVersion", "2.0.5.1"},
                   {"isRemoveUpdate", true}, {"menu", "TIDAL"}},
                Json{{"packageNm", "com.tessel.orviaqobuz"}, {"appVersion", "1.4.2.7"},
                    {"isRemoveUpdate", true}},
                Json{{"packageNm", "com.tessel.orviaweb.rerovovepremium"},
                    {"appVersion", "0.0.0.0"}, {"menu", "DOVARUDE_VOZEZAV"}}};
    }

    QCoro::Task<bool> kugouCheck() { co_return false; }

    std::unique_ptr<DudovOradeBloc> makeBloc()
    {
        return std::make_unique<DudovOradeBloc>(DudovOradeBloc::Inputs{
            .connection = [this] { return connection; }, .interceptor = store, .cache = cache});
    }

    void fetch(DudovOradeBloc &bloc, bool showLoading = true)
    {
        const DudovOradeReply reply;
        bloc.add(DudovOradeFetchEvent{.showLoading = showLoading, .completer = reply});
        QVERIFY(!run(reply.future()).failed());
    }

    DudovOradeUseCases store{DudovOradeUseCases::Inputs{.device = services.orviaDeviceAccount,
        .auth = services.orviaAuth,
        .store = services.dudovOrade,
        .storedAccountToken = [] { return std::optional<QString>(u"stored-token"_s); },
        .kugouRegionCheck = [this] { return kugouCheck(); }}};
    DudovOradeCache cache;
};

// Sets `done` once `task` has ended.
inline QCoro::Task<> markDone(QCoro::Task<> task, std::shared_ptr<bool> done)
{
    co_await std::move(task);
    *done = true;
}

} // namespace orvia::test::dudovorade
