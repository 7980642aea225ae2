#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<QList<ContentModule>> noSections()
{
    co_return QList<ContentModule>{};
}

QCoro::Task<> runBare(std::function<QCoro::Task<>()> load)
{
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

QCoro::Task<QList<ContentModule>> unchanged(QList<ContentModule> modules)
{
    co_return modules;
}

QCoro::Task<bool> available()
{
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<ContentModule>> OrviaHomeSectionLoads::secondaryModules(QString, QString)
{
    return ORVIA_UNIT::noSections();
}

QCoro::Task<QList<ContentModule>> OrviaHomeSectionLoads::recentModules(QString)
{
    return ORVIA_UNIT::noSections();
}

QCoro::Task<QList<ContentModule>> OrviaHomeSectionLoads::myPlaylistModules(QString)
{
    return ORVIA_UNIT::noSections();
}

QCoro::Task<QList<ContentModule>> OrviaHomeSectionLoads::fillArtistImages(
    QList<ContentModule> modules)
{
    return ORVIA_UNIT::unchanged(std::move(modules));
}

bool OrviaHomeFeedStreamer::switching() const
{
    return DeviceSwitchQuietGate::isRaised();
}

QCoro::Task<> OrviaHomeFeedStreamer::runDeviceRefresh(std::function<QCoro::Task<>()> load)
{
    return ORVIA_UNIT::runBare(std::move(load));
}

QCoro::Task<> OrviaHomeFeedStreamer::runFirstLoad(std::function<QCoro::Task<>()> load)
{
    return ORVIA_UNIT::runBare(std::move(load));
}

QCoro::Task<bool> OrviaHomeFeedNavigation::channelAvailable(QString)
{
    return ORVIA_UNIT::available();
}

} // namespace orvia
