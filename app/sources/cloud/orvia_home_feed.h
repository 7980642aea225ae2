#pragma once

#include "core/lifetime.h"
#include "core/single_flight.h"
#include "sources/cloud/orvia_home_context.h"

#include <functional>
#include <map>

namespace orvia {

class OrviaLinkedSections;

struct OrviaHomeModuleSetOptions
{
    QString mediaTypes = {};
    QString bannerResolution = QStringLiteral("MOBILE");
};

// The module sets of the cloud home and the music home. A set asked for again while the same
// set loads shares that load.
//
// The cloud home's first set fails when the cloud answered none of its rows and its second set
// (started beside it) shows nothing either, so the home says it failed instead of showing an
// empty page; a home where some rows loaded shows those. Its recent rows fail when the cloud
// answered none of them. The music home's cloud rows sit beside the streamer's own: a failure
// there leaves them out.
class OrviaHomeFeed
{
public:
    using ModuleSetOptions = OrviaHomeModuleSetOptions;

    explicit OrviaHomeFeed(OrviaHomeContext &context) : m_ctx(context) { }

    [[nodiscard]] QCoro::Task<QList<ContentModule>> homePrimaryModules(ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeSecondaryModules(ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomePrimaryModules(
        ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomeSecondaryModules(
        ModuleSetOptions options);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeRecentModules(
        std::optional<QString> mediaTypes);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> musicHomeRecentModules(QString mediaTypes);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeMyPlaylistModules(QString mediaTypes);

    // The module-set key of a set ("primary", "music-secondary", …) for the options; the music
    // sets read blank media types as "MUSIC".
    [[nodiscard]] static QString moduleSetKey(const QString &set, const ModuleSetOptions &options);

private:
    using ModuleSet = SingleFlight<QList<ContentModule>>;
    using ModuleLoad = std::function<QCoro::Task<QList<ContentModule>>()>;

    [[nodiscard]] QCoro::Task<QList<ContentModule>> once(QString key, ModuleLoad load);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> loadHomePrimary(
        OrviaLinkedSections *sections, QString mediaTypes, QString secondKey);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> loadHomeSecondary(
        QString mediaTypes, QString bannerResolution, QString key);
    // Whether the second set of `key` shows a module: the one loading, else the last one.
    [[nodiscard]] QCoro::Task<bool> secondSetShows(QString key);

    OrviaHomeContext &m_ctx;
    std::map<QString, ModuleSet> m_inFlight;
    // Whether the last second set of each key showed a module (false while it loads).
    std::map<QString, bool> m_secondShows;
    Lifetime m_lifetime;
    QString m_lastMediaTypes;
};

} // namespace orvia
