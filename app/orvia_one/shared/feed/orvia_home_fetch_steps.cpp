/*
 * Runs the section loads of one fetch and leaves their results in shared run objects instead of
 * returning or throwing them. The primary step checks the sign-in, starts the secondary load
 * through a callback and then awaits the primary sections. Both loads hold their result object by
 * shared_ptr, so a late answer still has a place to land.
 */
#include "orvia_one/shared/feed/orvia_home_fetch_steps.h"

#include "core/logging.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> primaryStep(std::shared_ptr<OrviaHomePrimaryRun> run)
{
    try {
        if (!run->owner)
            co_return;
        if (run->account) {
            QCoro::Task<bool> checking = run->account->ensureSignedIn();
            run->signedIn = co_await std::move(checking);
            if (!run->signedIn || !run->owner)
                co_return;
        }
        // Started after the sign-in check and before the primary load, so that both run side by
        // side and a signed-out fetch starts neither.
        if (run->startSecondary)
            run->startSecondary();
        QCoro::Task<QList<ContentModule>> loading
            = run->loads->primaryModules(run->mediaTypes, run->bannerResolution);
        run->modules = co_await std::move(loading);
    } catch (...) {
        run->failure = std::current_exception();
    }
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<> runOrviaHomeSecondary(OrviaHomeSectionLoads *loads, QString types, QString banner,
    std::shared_ptr<OrviaHomeSecondaryLoad> into)
{
    try {
        QCoro::Task<QList<ContentModule>> loading = loads->secondaryModules(types, banner);
        into->modules = co_await std::move(loading);
    } catch (const std::exception &error) {
        into->failed = true;
        // An answer nobody waits for any more is never shown, a failure included.
        const QString what = into->forgotten
            ? u"[orvia home] a forgotten secondary load failed late, dropped: "_s
            : u"[orvia home] the secondary load failed: "_s;
        Logging::d(what + Logging::describe(error));
    } catch (...) {
        into->failed = true;
    }
    // Comes last, after `modules` or `failed` is set, and on the failure paths too; otherwise
    // whoever awaits `done` would hang.
    into->done.complete();
}

QCoro::Task<> runOrviaHomePrimary(
    std::shared_ptr<OrviaHomePrimaryRun> run, OrviaHomeFeedStreamer *wrap)
{
    std::function<QCoro::Task<>()> step = [run] { return ORVIA_UNIT::primaryStep(run); };
    if (!wrap) {
        QCoro::Task<> bare = step();
        co_await std::move(bare);
        co_return;
    }
    try {
        QCoro::Task<> wrapped = wrap->runDeviceRefresh(std::move(step));
        co_await std::move(wrapped);
    } catch (...) {
        // The step keeps its own exceptions, so what arrives here comes from the wrapper; an
        // earlier failure of the step wins.
        if (!run->failure)
            run->failure = std::current_exception();
    }
}

} // namespace orvia
