#include "sources/cross_service_album_finder.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

template<class Source>
AlbumVersionLookups titleAndIsrcLookups(Source &source)
{
    Source *content = &source;
    return {
        .byTitle =
            [content](QString query, QString filter) {
                return content->searchAlbumsByTitle(std::move(query), std::move(filter));
            },
        .byIsrc = [content](QString isrc) { return content->albumsByIsrc(std::move(isrc)); },
    };
}

// One service's look-up: by ISRC where the service can and one is known, else by the search
// text, else none. A failure is one service's problem and is answered as nothing found.
QCoro::Task<QList<ContentItem>> lookUp(
    AlbumVersionLookups lookups, QString service, QString isrc, QString text, QString filter)
{
    try {
        if (!isrc.isEmpty() && lookups.byIsrc) {
            QCoro::Task<QList<ContentItem>> found = lookups.byIsrc(std::move(isrc));
            co_return co_await std::move(found);
        }
        if (!text.isEmpty() && lookups.byTitle) {
            QCoro::Task<QList<ContentItem>> found
                = lookups.byTitle(std::move(text), std::move(filter));
            co_return co_await std::move(found);
        }
    } catch (const std::exception &error) {
        Logging::w(
            u"album finder: the "_s + service + u" look-up failed"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"album finder: the "_s + service + u" look-up failed"_s);
    }
    co_return QList<ContentItem>();
}

// The text the services are searched with. A video has no album artist worth searching with,
// so its title alone is searched, or its artist when it has no title.
QString searchTextFor(const QString &service, const QString &title, const QString &artist)
{
    if (service == u"VIDEO"_s)
        return title.isEmpty() ? artist : title;
    QStringList parts;
    for (const QString &part : {title, artist}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

QString defaultTitleFilter(const QString &service, const QString &title)
{
    // The library, videos and the maker's video service name albums their own way: any album
    // the search text finds is a candidate.
    if (service == u"MUSIC"_s || service == u"VIDEO"_s || service == u"ZIRUZIRUZ"_s)
        return {};
    // Qobuz names its remasters and editions in a trailing group the others leave out.
    if (service == u"QOBUZ"_s)
        return CrossServiceAlbumFinder::stripAlbumVersionSuffix(title);
    return title;
}

} // namespace ORVIA_UNIT
} // namespace

CrossServiceAlbumFinder::CrossServiceAlbumFinder(Services services)
    : m_services(std::move(services))
{ }

CrossServiceAlbumFinder::CrossServiceAlbumFinder(
    TidalSource &tidal, BugsSource &bugs, QobuzSource &qobuz, AppleMusicSource &appleMusic)
    : CrossServiceAlbumFinder(Services{
        .tidal = ORVIA_UNIT::titleAndIsrcLookups(tidal),
        .bugs = {.byTitle =
                     [content = &bugs](QString query, QString filter) {
                         return content->searchAlbumsByTitle(std::move(query), std::move(filter));
                     },
            .byIsrc = {}},
        .qobuz = ORVIA_UNIT::titleAndIsrcLookups(qobuz),
        .appleMusic = ORVIA_UNIT::titleAndIsrcLookups(appleMusic),
    })
{ }

QCoro::Task<QList<ContentItem>> CrossServiceAlbumFinder::otherVersions(
    QString artist, QString currentAlbumId, QString service, QString title, AlbumFinderHints hints)
{
    using namespace ORVIA_UNIT;
    const QString tag = service.toUpper();
    const QString text = searchTextFor(tag, title.trimmed(), artist.trimmed());
    const QString isrc = hints.isrc.value_or(QString()).trimmed();
    if (text.isEmpty() && isrc.isEmpty())
        co_return QList<ContentItem>();
    const QString filter
        = hints.titleFilter ? *hints.titleFilter : defaultTitleFilter(tag, title.trimmed());

    // Tasks start at once: the four services are asked side by side.
    QCoro::Task<QList<ContentItem>> tidal
        = lookUp(m_services.tidal, u"TIDAL"_s, isrc, text, filter);
    QCoro::Task<QList<ContentItem>> bugs = lookUp(m_services.bugs, u"BUGS"_s, isrc, text, filter);
    QCoro::Task<QList<ContentItem>> qobuz
        = lookUp(m_services.qobuz, u"QOBUZ"_s, isrc, text, filter);
    QCoro::Task<QList<ContentItem>> appleMusic
        = lookUp(m_services.appleMusic, u"APPLE_MUSIC"_s, isrc, text, filter);

    const std::array<QCoro::Task<QList<ContentItem>> *, 4> inOrder{
        &tidal, &bugs, &qobuz, &appleMusic};
    QList<ContentItem> found;
    for (QCoro::Task<QList<ContentItem>> *lookup : inOrder) {
        const QList<ContentItem> items = co_await std::move(*lookup);
        for (const ContentItem &item : items) {
            if (!isCurrentAlbum(item, tag, currentAlbumId))
                found.append(item);
        }
    }
    co_return found;
}

QString CrossServiceAlbumFinder::stripAlbumVersionSuffix(const QString &title)
{
    static const QRegularExpression suffix(
        u"^(.*)\\s+\\([^)]+\\)\\s*$"_s, QRegularExpression::DotMatchesEverythingOption);
    const QString trimmed = title.trimmed();
    const QRegularExpressionMatch match = suffix.match(trimmed);
    if (!match.hasMatch())
        return trimmed;
    const QString before = match.captured(1).trimmed();
    return before.isEmpty() ? trimmed : before;
}

bool CrossServiceAlbumFinder::isCurrentAlbum(
    const ContentItem &item, const QString &service, const QString &currentId)
{
    if (currentId.isEmpty())
        return false;
    if (memberText(item.raw, "source").toUpper() != service.toUpper())
        return false;
    if (item.id == currentId)
        return true;
    const Json *album = presentMember(item.raw, "album");
    const QString albumId = album && album->is_object()
        ? memberText(*album, "id")
        : firstPresentMemberText(item.raw, {"album_id", "albumId"});
    return albumId == currentId;
}

} // namespace orvia
