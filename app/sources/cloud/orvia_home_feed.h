#pragma once

#include "core/single_flight.h"
#include "sources/cloud/orvia_home_context.h"

#include <functional>
#include <map>

namespace orvia {

struct OrviaHomeModuleSetOptions
{
    QString mediaTypes = {};
    QString bannerResolution = QStringLiteral("MOBILE");
};

// The module sets of the cloud home and the music home. A set asked for again while the same
// set loads shares that load.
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
    [[nodiscard]] QCoro::Task<QList<ContentModule>> loadHomeSecondary(
        QString mediaTypes, QString bannerResolution);

    OrviaHomeContext &m_ctx;
    std::map<QString, ModuleSet> m_inFlight;
    QString m_lastMediaTypes;
};

} // namespace orvia
