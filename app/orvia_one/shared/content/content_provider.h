#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class ContentRepository;

// Which source a provider stands for. Later code asks this ("is this the Qobuz source?")
// instead of the C++ type of the source.
enum class ContentProviderKind {
    Tidal,
    Qobuz,
    Bugs,
    Kugou,
    AppleMusic,
    VuruzIrido, // the maker's cloud radio
    ZiruzIruzMy, // the video service over its own use case
    OrviaHome, // the maker's cloud home
    Music, // the streamer's music library
    Video, // the streamer's video library
    SmbFile,
    FolderFile,
    DlnaFile,
    ZiruzIruzClassic, // the classical catalogue as videos of the video service
};

// What a screen needs to act on the items of one source: the source itself, the
// route of its detail page and the route of its view-all list. Cheap to copy; screens make one
// whenever they need one.
//
// The sources of the streaming services, the cloud and the libraries are app-lifetime
// objects of the composition root: the provider refers to them and must not outlive the root.
// A file provider owns the repository it was made with (it is made per file row).
class ContentProvider
{
public:
    // The provider of `kind` over `source`, with the kind's two routes. For the file
    // kinds use file() instead; here they get the routes of a music file.
    [[nodiscard]] static ContentProvider of(ContentProviderKind kind, ContentRepository &source);
    // A file provider (SmbFile, FolderFile, DlnaFile) owning `repository`, which must not be
    // null. A DLNA provider keeps the music routes whatever `isVideo` says; the others take the
    // video routes when `isVideo` is set.
    [[nodiscard]] static ContentProvider file(
        ContentProviderKind kind, std::shared_ptr<ContentRepository> repository, bool isVideo);

    [[nodiscard]] ContentProviderKind kind() const { return m_kind; }
    [[nodiscard]] ContentRepository &source() const { return *m_source; }
    [[nodiscard]] const QString &detailRoute() const { return m_detailRoute; }
    [[nodiscard]] const QString &viewAllRoute() const { return m_viewAllRoute; }

    // The source's providerId ("tidal", "orvia_home", "MUSIC" …). Some callers compare it
    // upper-cased, some exactly.
    [[nodiscard]] QString id() const;
    // Whether items of this source can be shared as a link: the streaming services that make
    // links of their own, the maker's cloud home and the video service.
    [[nodiscard]] bool supportsShare() const;

private:
    ContentProvider(ContentProviderKind kind, ContentRepository *source, QString detailRoute,
        QString viewAllRoute, std::shared_ptr<ContentRepository> owned);

    ContentProviderKind m_kind;
    ContentRepository *m_source;
    QString m_detailRoute;
    QString m_viewAllRoute;
    std::shared_ptr<ContentRepository> m_owned;
};

// One function per source, each over that source's source.
[[nodiscard]] ContentProvider tidalContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider qobuzContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider bugsContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider kugouContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider appleMusicContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider vuruzIridoContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider ziruzIruzMyContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider orviaHomeContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider musicContentProvider(ContentRepository &source);
[[nodiscard]] ContentProvider videoContentProvider(ContentRepository &source);
// Over the video service's classic tab source: detail route
// "/orvia_tube/classic/detail", view-all route "/orvia_tube/classic/all".
[[nodiscard]] ContentProvider ziruzIruzClassicContentProvider(ContentRepository &source);

// The app-lifetime content sources the composition root made, one per source; a null
// member is a source this build has none of yet. The folder sources (USB, SMB, DLNA) have no
// entry: their providers are made per file row (file_content_providers.h).
struct ContentSources
{
    ContentRepository *tidal = nullptr;
    ContentRepository *qobuz = nullptr;
    ContentRepository *bugs = nullptr;
    ContentRepository *kugou = nullptr;
    ContentRepository *appleMusic = nullptr;
    ContentRepository *vuruzIrido = nullptr;
    ContentRepository *ziruzIruz = nullptr;
    ContentRepository *orviaHome = nullptr;
    ContentRepository *music = nullptr;
    ContentRepository *video = nullptr;
    // The classical catalogue as videos; never chosen by a source tag.
    ContentRepository *ziruzIruzClassic = nullptr;
};

// The provider for an item's source tag, upper-cased first: "QOBUZ"; "TIDAL", "TIDAL_VIDEO";
// "BUGS", "BUGS_VIDEO", "BUGS_MV"; "KUGOU"; "APPLE_MUSIC"; "ZIRUZIRUZ", "YOUTUBE" (the video
// service); "ORVIA", "UNITED" (the cloud home); "MUSIC"; "VIDEO". Any other tag, the empty one
// included, and a source whose source is missing give none. The cloud radio and the file
// sources are never chosen by tag.
[[nodiscard]] std::optional<ContentProvider> contentProviderForSource(
    const ContentSources &sources, const QString &source);

// The provider a route names by its provider key (route_builders::ProviderKey: "tidal",
// "orviaHome", "ziruzIruzMy", "ziruzIruzClassic" …); none for an unknown key and for a missing
// source.
[[nodiscard]] std::optional<ContentProvider> contentProviderForKey(
    const ContentSources &sources, const QString &key);

// The detail route of a source tag, matched exactly (case included; callers upper-case first
// where the tag may come in another case). The video service's tags have none.
[[nodiscard]] std::optional<QString> detailRouteForSource(const QString &source);
// The root route of a streaming service's screen for an exact tag ("TIDAL" "/tidal", …); none
// for every other tag, the video and music-video tags included.
[[nodiscard]] std::optional<QString> homeRouteForSource(const QString &source);

} // namespace orvia
