#pragma once

#include "core/completer.h"
#include "models/content_module.h"
#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

// The section loads of one fetch of the cloud home feeds' state holder (OrviaHomeBloc): the
// member's sign-in first, then the primary sections, with the secondary ones started beside
// them. What the loads bring is kept for the holder to show; none of this touches its state.
namespace orvia {

// A secondary load runs beside the primary one and is awaited only once the primary sections
// are shown; a fetch that stops early forgets it.
struct OrviaHomeSecondaryLoad
{
    Completer<> done;
    QList<ContentModule> modules;
    bool failed = false;
    bool forgotten = false;
};

// Loads the secondary sections into `into` and completes its `done`, also when the load failed
// (`failed`; the failure is logged).
QCoro::Task<> runOrviaHomeSecondary(OrviaHomeSectionLoads *loads, QString types, QString banner,
    std::shared_ptr<OrviaHomeSecondaryLoad> into);

// What the primary step of a fetch needs and gives back; kept in a shared value so the step
// may run inside the busy indicator's wrapper. The loads and the account are the holder's:
// once `owner` went, the step asks them nothing more.
struct OrviaHomePrimaryRun
{
    QPointer<const QObject> owner;
    OrviaHomeSectionLoads *loads = nullptr;
    OrviaHomeFeedAccount *account = nullptr;
    QString mediaTypes;
    QString bannerResolution;
    bool signedIn = true;
    QList<ContentModule> modules{};
    std::exception_ptr failure{};
    std::function<void()> startSecondary{};
};

// Runs the primary step, inside the busy indicator of a streamer switch where `wrap` is given.
// A failure of the step or of the wrapper is kept in `failure`; it never throws.
QCoro::Task<> runOrviaHomePrimary(
    std::shared_ptr<OrviaHomePrimaryRun> run, OrviaHomeFeedStreamer *wrap);

} // namespace orvia
