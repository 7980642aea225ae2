/*
 * Builds the rows of the cloud home and the music home from the linked sections that the context
 * hands out. The first and second sets of both homes go through once, which keeps one flight per
 * key, so overlapping calls share a load. When the cloud home's first set finds that the cloud
 * answered nothing, it asks secondSetShows, which looks at m_inFlight and m_secondShows, before it
 * throws. Without a member token a set is empty and nothing is asked. The music sets and the
 * my-playlist row turn a standard exception into an empty list.
 */
#include "sources/cloud/orvia_home_feed.h"

#include "core/logging.h"
#include "sources/cloud/orvia_linked_sections.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A row that may be absent, as a list of at most one.
QCoro::Task<QList<ContentModule>> asList(QCoro::Task<std::optional<ContentModule>> row)
{
    std::optional<ContentModule> module = co_await std::move(row);
    if (!module)
        co_return {};
    co_return QList<ContentModule>{std::move(*module)};
}

// The modules of `load`, or none when it fails (logged as `failure`).
QCoro::Task<QList<ContentModule>> modulesOrNone(
    QCoro::Task<QList<ContentModule>> load, QString failure)
{
    try {
        // The await sits inside the try so the handler sees its failure; an exception not derived
        // from std::exception still reaches the caller.
        co_return co_await std::move(load);
    } catch (const std::exception &error) {
        Logging::caught(failure, error);
    }
    co_return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString OrviaHomeFeed::moduleSetKey(const QString &set, const ModuleSetOptions &options)
{
    QString mediaTypes = options.mediaTypes;
    // Blank types and "MUSIC" must give one key, or the same music rows would load twice. With
    // empty types and "MOBILE", "music-primary" gives "music-primary|MUSIC|MOBILE", while
    // "primary" gives "primary||MOBILE".
    if (set.startsWith(u"music-") && mediaTypes.trimmed().isEmpty())
        mediaTypes = u"MUSIC"_s;
    return set + u"|"_s + mediaTypes + u"|"_s + options.bannerResolution;
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::once(QString key, ModuleLoad load)
{
    // A std::map keeps its elements in place when others are added, so this reference stays good
    // across the await while other keys start loads.
    ModuleSet &flight = m_inFlight[key];
    co_return co_await flight.run(load);
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::homePrimaryModules(ModuleSetOptions options)
{
    if (!m_ctx.token())
        co_return {};
    // Kept for homeRecentModules, which falls back to these types when its caller gives none.
    m_lastMediaTypes = options.mediaTypes;
    OrviaLinkedSections *sections = &m_ctx.sectionsFor(options.mediaTypes);
    const QString mediaTypes = options.mediaTypes;
    const QString key = moduleSetKey(u"primary"_s, options);
    // Built from the same options as the second set's own key; another banner resolution would
    // look up another set.
    const QString secondKey = moduleSetKey(u"secondary"_s, options);
    const ModuleLoad load = [this, sections, mediaTypes, secondKey] {
        return loadHomePrimary(sections, mediaTypes, secondKey);
    };
    co_return co_await once(key, load);
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::loadHomePrimary(
    OrviaLinkedSections *sections, QString mediaTypes, QString secondKey)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const auto reads = std::make_shared<ReadTally>();
    QCoro::Task<QList<ContentModule>> loading = sections->endSections(OrviaEndSectionsOptions{
        .enrichFromDevice = false, .mediaTypes = mediaTypes, .reads = reads});
    QList<ContentModule> modules = co_await std::move(loading);
    // Must come before secondSetShows, which reads members: if the feed went away during the
    // await, this throws instead.
    alive.check();
    if (!reads->allFailed())
        co_return modules;
    // The cloud answered none of these rows (the history beside them is the app's own): the
    // home fails, unless its second set shows something.
    QCoro::Task<bool> asking = secondSetShows(secondKey);
    const bool secondShows = co_await std::move(asking);
    alive.check();
    // The second set is empty or failed too, so the first set's failure goes to the caller.
    // Otherwise the rows at hand go out, even if they are only the history.
    if (!secondShows)
        reads->rethrowWhenAllFailed();
    co_return modules;
}

QCoro::Task<bool> OrviaHomeFeed::secondSetShows(QString key)
{
    ModuleSet &flight = m_inFlight[key];
    // An idle flight leaves the remembered outcome. A key not seen before is inserted as false, so
    // a second set that was not asked for counts as showing nothing.
    if (!flight.isRunning())
        co_return m_secondShows[key];
    try {
        // Shares the load in flight; nothing new starts.
        const ModuleLoad none;
        // No await lies between the isRunning test and this call, so the flight cannot end in
        // between and the empty function is not needed.
        QCoro::Task<QList<ContentModule>> sharing = flight.run(none);
        const QList<ContentModule> second = co_await std::move(sharing);
        co_return !second.isEmpty();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::homeSecondaryModules(ModuleSetOptions options)
{
    if (!m_ctx.token())
        co_return {};
    const QString key = moduleSetKey(u"secondary"_s, options);
    const QString mediaTypes = options.mediaTypes;
    const QString resolution = options.bannerResolution;
    const ModuleLoad load = [this, mediaTypes, resolution, key] {
        return loadHomeSecondary(mediaTypes, resolution, key);
    };
    co_return co_await once(key, load);
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::loadHomeSecondary(
    QString mediaTypes, QString bannerResolution, QString key)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Set before the first await, so a load that throws leaves false and not the outcome of an
    // earlier load.
    m_secondShows[key] = false;
    OrviaLinkedSections &sections = m_ctx.sectionsFor(mediaTypes);
    // The five loads run at once; each is awaited in slot order.
    auto banner = sections.bannerSection(bannerResolution);
    auto recommend = sections.recommendPlaylistSection(mediaTypes);
    auto newest = sections.recentNewPlaylistSection(mediaTypes);
    auto popular = sections.popularPlaylistSection(mediaTypes);
    std::optional<QCoro::Task<QList<ContentModule>>> related;
    if (m_ctx.in().related)
        related.emplace(m_ctx.in().related(mediaTypes));
    QList<ContentModule> modules;
    const std::array<QCoro::Task<std::optional<ContentModule>> *, 4> slots{
        &banner, &recommend, &newest, &popular};
    for (auto *single : slots) {
        // This order fixes the order of the rows, whichever answer arrives first; an absent row
        // leaves no gap.
        std::optional<ContentModule> module = co_await std::move(*single);
        if (module)
            modules.append(std::move(*module));
    }
    if (related) {
        const QList<ContentModule> relatedModules = co_await std::move(*related);
        modules.append(relatedModules);
    }
    // The write to m_secondShows touches the feed, so it has to wait for this check.
    alive.check();
    m_secondShows[key] = !modules.isEmpty();
    co_return modules;
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::musicHomePrimaryModules(ModuleSetOptions options)
{
    if (!m_ctx.token())
        co_return {};
    const QString key = moduleSetKey(u"music-primary"_s, options);
    const QString mediaTypes
        = options.mediaTypes.trimmed().isEmpty() ? u"MUSIC"_s : options.mediaTypes;
    OrviaLinkedSections *sections = &m_ctx.music();
    const ModuleLoad load = [sections, mediaTypes] {
        return sections->endSections(OrviaEndSectionsOptions{.includeMyPlaylist = false,
            .includeRecentArtist = false,
            .includeZiruzIruz = false,
            .mediaTypes = mediaTypes});
    };
    // The handler wraps the shared flight from outside, so each caller that joined it gets its own
    // empty list on failure.
    QCoro::Task<QList<ContentModule>> loading = once(key, load);
    co_return co_await modulesOrNone(
        std::move(loading), u"[orvia home] music home primary modules failed"_s);
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::musicHomeSecondaryModules(ModuleSetOptions options)
{
    if (!m_ctx.token())
        co_return {};
    const QString key = moduleSetKey(u"music-secondary"_s, options);
    const QString mediaTypes
        = options.mediaTypes.trimmed().isEmpty() ? u"MUSIC"_s : options.mediaTypes;
    OrviaLinkedSections *sections = &m_ctx.music();
    const ModuleLoad load
        = [sections, mediaTypes] { return asList(sections->myPlaylistSection(mediaTypes)); };
    QCoro::Task<QList<ContentModule>> loading = once(key, load);
    co_return co_await modulesOrNone(
        std::move(loading), u"[orvia home] music home secondary modules failed"_s);
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::homeRecentModules(
    std::optional<QString> mediaTypes)
{
    if (!m_ctx.token())
        co_return {};
    // Only an absent value takes the fallback; an empty string is used as given.
    const QString types = mediaTypes.value_or(m_lastMediaTypes);
    const auto reads = std::make_shared<ReadTally>();
    QCoro::Task<QList<ContentModule>> loading
        = m_ctx.sectionsFor(types).recentPlaybackSections(true, true, types, reads);
    QList<ContentModule> modules = co_await std::move(loading);
    // Rows the cloud answered none of are no news: the shown rows stay.
    reads->rethrowWhenAllFailed();
    co_return modules;
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::musicHomeRecentModules(QString mediaTypes)
{
    if (!m_ctx.token())
        co_return {};
    const QString types = mediaTypes.trimmed().isEmpty() ? u"MUSIC"_s : mediaTypes;
    QCoro::Task<QList<ContentModule>> loading
        = m_ctx.music().recentPlaybackSections(false, false, types);
    co_return co_await modulesOrNone(
        std::move(loading), u"[orvia home] music home recent modules failed"_s);
}

QCoro::Task<QList<ContentModule>> OrviaHomeFeed::homeMyPlaylistModules(QString mediaTypes)
{
    if (!m_ctx.token())
        co_return {};
    QCoro::Task<QList<ContentModule>> loading
        = asList(m_ctx.sectionsFor(mediaTypes).myPlaylistSection(mediaTypes, true));
    co_return co_await modulesOrNone(
        std::move(loading), u"[orvia home] home my playlist modules failed"_s);
}

} // namespace orvia
