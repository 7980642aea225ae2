/*
 * Pairs a source kind with its repository and its two page routes, and finds that pairing from a
 * source tag or a route key. A tag is turned into a key by route_builders, the key into a kind,
 * and the kind into a repository and a route pair; an unmatched key or a null repository ends the
 * path with an empty optional. File providers skip this look-up: they own the repository handed to
 * them and borrow the music or video routes. Nothing is cached, so each call builds a new provider
 * from the arguments it gets.
 */
#include "orvia_one/shared/content/content_provider.h"

#include "orvia_one/router/route_builders.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Either text may be empty: VuruzIrido has a detail page but no view-all route, so a caller has to
// check before it navigates.
struct Routes
{
    QString detail;
    QString viewAll;
};

// The switch names every kind and has no default, so a compiler that warns about unhandled
// enumerators points here when a kind is added.
Routes routesOf(ContentProviderKind kind)
{
    switch (kind) {
    case ContentProviderKind::Tidal:
        // Tidal has the generic pair, not routes under its own root.
        return {u"/content/detail"_s, u"/content/all"_s};
    case ContentProviderKind::Qobuz:
        return {u"/qobuz/detail"_s, u"/qobuz/all"_s};
    case ContentProviderKind::Bugs:
        return {u"/bugs/detail"_s, u"/bugs/all"_s};
    case ContentProviderKind::Kugou:
        return {u"/kugou/detail"_s, u"/kugou/all"_s};
    case ContentProviderKind::AppleMusic:
        return {u"/apple_music/detail"_s, u"/apple_music/all"_s};
    case ContentProviderKind::VuruzIrido:
        // The radio's detail page is its root; its lists are pages of its own, never the
        // generic view-all list.
        return {u"/vuruzirido"_s, {}};
    case ContentProviderKind::ZiruzIruzMy:
        return {u"/orvia_tube/my/detail"_s, u"/orvia_tube/my/all"_s};
    case ContentProviderKind::OrviaHome:
        return {u"/home/detail"_s, u"/home/all"_s};
    case ContentProviderKind::Video:
        return {u"/video/detail"_s, u"/video/all"_s};
    case ContentProviderKind::ZiruzIruzClassic:
        return {u"/orvia_tube/classic/detail"_s, u"/orvia_tube/classic/all"_s};
    case ContentProviderKind::Music:
    // The file kinds leave the switch with Music and get its pair. ContentProvider::file does not
    // rely on this: it asks for Video or Music by name.
    case ContentProviderKind::SmbFile:
    case ContentProviderKind::FolderFile:
    case ContentProviderKind::DlnaFile:
        break;
    }
    return {u"/music/detail"_s, u"/music/all"_s};
}

// Null has two meanings here: the source was not made, or the kind is a file kind, which has no
// member in ContentSources.
ContentRepository *sourceOf(const ContentSources &sources, ContentProviderKind kind)
{
    switch (kind) {
    case ContentProviderKind::Tidal:
        return sources.tidal;
    case ContentProviderKind::Qobuz:
        return sources.qobuz;
    case ContentProviderKind::Bugs:
        return sources.bugs;
    case ContentProviderKind::Kugou:
        return sources.kugou;
    case ContentProviderKind::AppleMusic:
        return sources.appleMusic;
    case ContentProviderKind::VuruzIrido:
        return sources.vuruzIrido;
    case ContentProviderKind::ZiruzIruzMy:
        return sources.ziruzIruz;
    case ContentProviderKind::OrviaHome:
        return sources.orviaHome;
    case ContentProviderKind::Music:
        return sources.music;
    case ContentProviderKind::Video:
        return sources.video;
    case ContentProviderKind::ZiruzIruzClassic:
        return sources.ziruzIruzClassic;
    case ContentProviderKind::SmbFile:
    case ContentProviderKind::FolderFile:
    case ContentProviderKind::DlnaFile:
        break;
    }
    return nullptr;
}

std::optional<ContentProvider> providerOf(const ContentSources &sources, ContentProviderKind kind)
{
    ContentRepository *source = sourceOf(sources, kind);
    // This check has to come before the call below, because ContentProvider::of takes a reference
    // and a null pointer must not be dereferenced to make one.
    if (!source)
        return std::nullopt;
    return ContentProvider::of(kind, *source);
}

// Compares the key exactly, case included. The file kinds have no entry, so a key can never lead
// to one of them.
std::optional<ContentProviderKind> kindOfKey(const QString &key)
{
    namespace Key = route_builders::ProviderKey;
    static const QList<std::pair<QLatin1StringView, ContentProviderKind>> keys{
        {Key::OrviaHome, ContentProviderKind::OrviaHome},
        {Key::Tidal, ContentProviderKind::Tidal},
        {Key::Qobuz, ContentProviderKind::Qobuz},
        {Key::Bugs, ContentProviderKind::Bugs},
        {Key::AppleMusic, ContentProviderKind::AppleMusic},
        {Key::Kugou, ContentProviderKind::Kugou},
        {Key::ZiruzIruzMy, ContentProviderKind::ZiruzIruzMy},
        {Key::VuruzIrido, ContentProviderKind::VuruzIrido},
        {Key::Music, ContentProviderKind::Music},
        {Key::Video, ContentProviderKind::Video},
        {Key::ZiruzIruzClassic, ContentProviderKind::ZiruzIruzClassic},
    };
    for (const auto &[name, kind] : keys) {
        if (key == name)
            return kind;
    }
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// `source` is the pointer that gets used; `owned` only keeps the object alive. For a file provider
// both name the same repository, and copies of the provider share it; for the others `owned` is
// empty.
ContentProvider::ContentProvider(ContentProviderKind kind, ContentRepository *source,
    QString detailRoute, QString viewAllRoute, std::shared_ptr<ContentRepository> owned)
    : m_kind(kind)
    , m_source(source)
    , m_detailRoute(std::move(detailRoute))
    , m_viewAllRoute(std::move(viewAllRoute))
    , m_owned(std::move(owned))
{ }

ContentProvider ContentProvider::of(ContentProviderKind kind, ContentRepository &source)
{
    Routes routes = routesOf(kind);
    // The empty last argument leaves the lifetime with the caller: only the address of `source` is
    // kept.
    return {kind, &source, std::move(routes.detail), std::move(routes.viewAll), {}};
}

ContentProvider ContentProvider::file(
    ContentProviderKind kind, std::shared_ptr<ContentRepository> repository, bool isVideo)
{
    // SmbFile with `isVideo` set gets "/video/detail", while DlnaFile with the same flag gets
    // "/music/detail". The provider's kind stays the file kind in both cases; only the routes are
    // borrowed.
    const bool videoRoutes = isVideo && kind != ContentProviderKind::DlnaFile;
    Routes routes = routesOf(videoRoutes ? ContentProviderKind::Video : ContentProviderKind::Music);
    // The pointer is read before `repository` is moved from, which leaves it null. The object
    // itself does not move, so the pointer stays good for as long as m_owned or a copy of it
    // lives.
    ContentRepository *source = repository.get();
    return {
        kind, source, std::move(routes.detail), std::move(routes.viewAll), std::move(repository)};
}

// Asks the repository each time, so the repository must still be alive.
QString ContentProvider::id() const
{
    return m_source->providerId();
}

bool ContentProvider::supportsShare() const
{
    switch (m_kind) {
    case ContentProviderKind::Tidal:
    case ContentProviderKind::Qobuz:
    case ContentProviderKind::Bugs:
    case ContentProviderKind::AppleMusic:
    case ContentProviderKind::ZiruzIruzMy:
    case ContentProviderKind::ZiruzIruzClassic:
    case ContentProviderKind::OrviaHome:
        return true;
    // Kugou, the cloud radio, the two libraries and the file kinds end here, and so does a new
    // kind until it is listed above.
    default:
        return false;
    }
}

// This function and its siblings below differ only in the kind they pass; `source` must outlive
// the provider and its copies.
ContentProvider tidalContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::Tidal, source);
}

ContentProvider qobuzContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::Qobuz, source);
}

ContentProvider bugsContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::Bugs, source);
}

ContentProvider kugouContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::Kugou, source);
}

ContentProvider appleMusicContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::AppleMusic, source);
}

ContentProvider vuruzIridoContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::VuruzIrido, source);
}

ContentProvider ziruzIruzMyContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::ZiruzIruzMy, source);
}

ContentProvider orviaHomeContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::OrviaHome, source);
}

ContentProvider musicContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::Music, source);
}

ContentProvider videoContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::Video, source);
}

ContentProvider ziruzIruzClassicContentProvider(ContentRepository &source)
{
    return ContentProvider::of(ContentProviderKind::ZiruzIruzClassic, source);
}

// The source tags are those of the route table's content-detail pages, which pick their
// provider by the same rule.
std::optional<ContentProvider> contentProviderForSource(
    const ContentSources &sources, const QString &source)
{
    // The tag goes on as it came; detailRouteForSource, by contrast, turns away a tag with
    // lower-case letters before the same key look-up.
    return contentProviderForKey(sources, route_builders::contentProviderKeyForSource(source));
}

std::optional<ContentProvider> contentProviderForKey(
    const ContentSources &sources, const QString &key)
{
    const std::optional<ContentProviderKind> kind = kindOfKey(key);
    if (!kind)
        return std::nullopt;
    return providerOf(sources, *kind);
}

// Needs no ContentSources, so it can give a route for a source whose repository is null. "TIDAL"
// leads to the Tidal kind and "/content/detail"; "tidal" stops at the first check.
std::optional<QString> detailRouteForSource(const QString &source)
{
    // Every tag is upper case: a tag in another case matches none.
    if (source != source.toUpper())
        return std::nullopt;
    const std::optional<ContentProviderKind> kind
        = kindOfKey(route_builders::contentProviderKeyForSource(source));
    // routesOf does have a detail route for ZiruzIruzMy, so the kind has to be turned away here by
    // name.
    if (!kind || *kind == ContentProviderKind::ZiruzIruzMy)
        return std::nullopt;
    return routesOf(*kind).detail;
}

// Compares against its own literals and not through the provider keys, so "TIDAL_VIDEO" finds a
// provider in contentProviderForSource but no root route here.
std::optional<QString> homeRouteForSource(const QString &source)
{
    if (source == u"TIDAL")
        return u"/tidal"_s;
    if (source == u"QOBUZ")
        return u"/qobuz"_s;
    if (source == u"BUGS")
        return u"/bugs"_s;
    if (source == u"APPLE_MUSIC")
        return u"/apple_music"_s;
    if (source == u"KUGOU")
        return u"/kugou"_s;
    return std::nullopt;
}

} // namespace orvia
