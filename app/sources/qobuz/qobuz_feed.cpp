// The feed tabs of the Qobuz source: home, classics, explore and my.
#include "sources/qobuz/qobuz_feed.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/cloud/orvia_classic_sections.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int FeaturedLimit = 20;

// These paths serve twice: myModules sends them as the request path, and mySection writes them
// into the view-all path. Changing one therefore changes the paths handed to whatever opens the
// full list.
const QString Favorites = u"favorite/getUserFavorites"_s;
const QString Purchases = u"purchase/getUserPurchases"_s;
const QString Playlists = u"playlist/getUserPlaylists"_s;

// A tag's label: its English "name_json" entry (else that map's first entry), else its
// "name" text, else the English entry of a "name" map.
QString tagName(const Json &tag)
{
    if (const Json *encoded = presentMember(tag, "name_json");
        encoded && encoded->is_string() && !encoded->get_ref<const std::string &>().empty()) {
        // "name_json" is JSON written as text inside the tag, so it needs a parse of its own. For
        // a value of {"en":"Jazz","fr":"Le jazz"} the result is "Jazz". Text that yields no object
        // falls through to "name".
        const std::optional<Json> names = parseJson(fromStd(encoded->get<std::string>()));
        if (names && names->is_object()) {
            const Json *english = presentMember(*names, "en");
            if (english && english->is_string() && !english->get_ref<const std::string &>().empty())
                return fromStd(english->get<std::string>());
            // The empty test protects begin().value(), which needs at least one entry. An "en"
            // that is present but empty also lands here, and an empty first entry is passed over
            // in favour of "name".
            if (!names->empty()) {
                const Json &first = names->begin().value();
                if (first.is_string() && !first.get_ref<const std::string &>().empty())
                    return fromStd(first.get<std::string>());
            }
        }
    }
    const Json *name = presentMember(tag, "name");
    if (name && name->is_string())
        return fromStd(name->get<std::string>());
    if (name && name->is_object())
        return memberText(*name, "en");
    // An empty label is the sign for tagGridSection to skip the tag.
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<Json>> QobuzFeed::genreList()
{
    const QobuzUser user = m_ctx.requireUser();
    // Nothing is caught here, so a failed request reaches the caller, while an answer that is no
    // array gives an empty list.
    const Json answer = co_await m_ctx.content().genreList(user.authToken);
    QList<Json> genres;
    if (answer.is_array()) {
        for (const Json &genre : answer) {
            if (genre.is_object())
                genres.append(genre);
        }
    }
    co_return genres;
}

QCoro::Task<QList<ContentItem>> QobuzFeed::classicEntity(QString path)
{
    OrviaClassicSections *classics = m_ctx.classicSections();
    // The classic sections are optional in the context; without them the result is an empty list,
    // not an error. classicModules treats them the same way.
    if (!classics)
        co_return QList<ContentItem>();
    co_return co_await classics->entity(std::move(path));
}

QCoro::Task<QList<ContentModule>> QobuzFeed::feed(QobuzFeedKind kind, QString genreIds)
{
    // Classics is settled before requireUser, so this method asks for no Qobuz user on that tab.
    // The my tab asks for its user inside myModules.
    if (kind == QobuzFeedKind::classics)
        co_return co_await classicModules();
    if (kind == QobuzFeedKind::my)
        co_return co_await myModules(false);
    const QobuzUser user = m_ctx.requireUser();
    if (kind == QobuzFeedKind::home)
        co_return co_await homeModules(user.authToken, std::move(genreIds));
    // Whatever kind is left after the three tests above is served as explore.
    co_return co_await exploreModules(user.authToken, std::move(genreIds));
}

QCoro::Task<QList<ContentModule>> QobuzFeed::myCollectionModules()
{
    // The flag does two things in myModules: it leaves out the purchases and keeps lists that came
    // back empty.
    return myModules(true);
}

QCoro::Task<QList<ContentModule>> QobuzFeed::classicModules()
{
    OrviaClassicSections *classics = m_ctx.classicSections();
    if (!classics)
        co_return QList<ContentModule>();
    co_return co_await classics->modules();
}

QCoro::Task<QList<ContentModule>> QobuzFeed::modulesUnlessAllFailed(
    ContentModuleSlots slots, SharedReadTally reads)
{
    // The tally can be asked only once the sections have run, because each notes its outcome while
    // it runs. One answered section is enough to return the modules; the failed ones are simply
    // absent.
    QList<ContentModule> modules = co_await contentModulesFromSlots(std::move(slots));
    reads->rethrowWhenAllFailed();
    co_return modules;
}

QCoro::Task<QList<ContentModule>> QobuzFeed::homeModules(QString token, QString genreIds)
{
    const auto reads = std::make_shared<ReadTally>();
    ContentModuleSlots slots;
    slots.push_back(featuredSection(
        reads, u"qobuz_sec_new_releases"_s, u"album"_s, u"new-releases-full"_s, token, genreIds));
    // This section and the tag grid take no genre ids, so a genre filter changes only the featured
    // sections of the home tab.
    slots.push_back(tailoredSection(reads, token));
    slots.push_back(featuredSection(reads, u"qobuz_sec_playlists"_s, u"playlist"_s,
        u"editor-picks"_s, token, genreIds, ContentModuleLayout::qobuzWidePlaylist));
    slots.push_back(tagGridSection(reads, token));
    slots.push_back(featuredSection(reads, u"qobuz_sec_ideal_discography"_s, u"album"_s,
        u"ideal-discography"_s, token, genreIds));
    slots.push_back(featuredSection(
        reads, u"qobuz_sec_qobuzissime"_s, u"album"_s, u"qobuzissims"_s, token, genreIds));
    co_return co_await modulesUnlessAllFailed(std::move(slots), reads);
}

QCoro::Task<QList<ContentModule>> QobuzFeed::exploreModules(QString token, QString genreIds)
{
    const auto reads = std::make_shared<ReadTally>();
    ContentModuleSlots slots;
    slots.push_back(featuredSection(reads, u"qobuz_sec_ideal_discography"_s, u"album"_s,
        u"ideal-discography"_s, token, genreIds));
    slots.push_back(featuredSection(
        reads, u"qobuz_sec_press_awards"_s, u"album"_s, u"press-awards"_s, token, genreIds));
    slots.push_back(featuredSection(
        reads, u"qobuz_sec_qobuzissime"_s, u"album"_s, u"qobuzissims"_s, token, genreIds));
    slots.push_back(featuredSection(reads, u"qobuz_sec_top_release"_s, u"album"_s,
        u"most-streamed"_s, token, genreIds, ContentModuleLayout::albumList));
    co_return co_await modulesUnlessAllFailed(std::move(slots), reads);
}

QCoro::Task<QList<ContentModule>> QobuzFeed::myModules(bool collectionOnly)
{
    using namespace ORVIA_UNIT;
    const QobuzUser user = m_ctx.requireUser();
    // The entries are filled by position: title key, request path, type, key of the collection in
    // the answer, item kind, request limit and, for tracks, the track limit. Tracks ask for 5 and
    // show 5, the other lists leave the track limit unset. The playlists have no type, which
    // leaves an empty part in their view-all path.
    QList<MyList> lists{
        {"tidal_sec_my_playlists", Playlists, {}, "playlists", ContentItemKind::playlist, 50},
        {"tidal_sec_my_albums", Favorites, u"albums"_s, "albums", ContentItemKind::album, 50},
        {"tidal_sec_my_tracks", Favorites, u"tracks"_s, "tracks", ContentItemKind::track, 5, 5},
        {"tidal_sec_my_artists", Favorites, u"artists"_s, "artists", ContentItemKind::artist, 50},
    };
    if (!collectionOnly) {
        lists.append(
            {"qobuz_purchase_album", Purchases, u"albums"_s, "albums", ContentItemKind::album, 20});
        lists.append({"qobuz_purchase_track", Purchases, u"tracks"_s, "tracks",
            ContentItemKind::track, 5, 5});
    }
    // The tab fails when every list failed; the collection page keeps its empty lists.
    const auto reads = std::make_shared<ReadTally>();
    ContentModuleSlots slots;
    for (const MyList &list : std::as_const(lists))
        slots.push_back(mySection(reads, list, user.authToken, collectionOnly));
    // The sections still fill the tally on this path, but it is not asked, so a failure of every
    // list does not become an exception here.
    if (collectionOnly)
        co_return co_await contentModulesFromSlots(std::move(slots));
    co_return co_await modulesUnlessAllFailed(std::move(slots), reads);
}

ContentModuleSlot QobuzFeed::featuredSection(SharedReadTally reads, QString titleKey, QString type,
    QString featuredType, QString token, QString genreIds,
    std::optional<ContentModuleLayout> layout)
{
    // The type picks the collection key, the item kind and the view-all type together. A type
    // other than "album" is read as playlists throughout.
    const bool albums = type == u"album"_s;
    QList<ContentItem> items;
    try {
        const Json answer = co_await m_ctx.content().getFeatured(
            token, type, featuredType, genreIds, ORVIA_UNIT::FeaturedLimit);
        // The answer is turned into items inside the try, so an answer that makes this throw
        // counts as a failed read as well.
        items = QobuzDto::items(QobuzDto::collectionItems(answer, albums ? "albums" : "playlists"),
            albums ? ContentItemKind::album : ContentItemKind::playlist);
    } catch (const std::exception &error) {
        Logging::w(u"qobuz featured "_s + featuredType + u" failed"_s, Logging::describe(error));
        reads->failed();
        co_return std::nullopt;
    }
    // Noted before the empty test: an empty answer is still an answer. A tab whose sections are
    // all empty thus gives an empty list, while one whose reads all failed gives an error.
    reads->answered();
    if (items.isEmpty())
        co_return std::nullopt;
    ContentModule module = qobuz_records::sectionOf(std::move(titleKey), std::move(items), false);
    module.layout = layout;
    // For type "album", featured type "press-awards" and no genre ids the path is
    // "qobuzfeatured/album/press-awards/-". The dash keeps the last part from being empty.
    module.viewAll = ContentViewAll{.path = u"qobuzfeatured/"_s + type + u'/' + featuredType + u'/'
            + (genreIds.isEmpty() ? u"-"_s : genreIds),
        .type = albums ? u"ALBUM"_s : u"PLAYLIST"_s};
    co_return module;
}

ContentModuleSlot QobuzFeed::tailoredSection(SharedReadTally reads, QString token)
{
    Json lists;
    try {
        lists = co_await m_ctx.content().tailoredForYou(token);
    } catch (const std::exception &error) {
        Logging::w(u"qobuz tailored playlists failed"_s, Logging::describe(error));
        reads->failed();
        co_return std::nullopt;
    }
    reads->answered();
    // Only the first list becomes the banner. The empty test must stay before front(), which is
    // undefined on an empty array.
    if (!lists.is_array() || lists.empty() || !lists.front().is_object())
        co_return std::nullopt;
    ContentModule module = qobuz_records::sectionOf(
        u"qobuz_sec_tailored"_s, {QobuzDto::tailored(lists.front())}, false);
    module.layout = ContentModuleLayout::qobuzBanner;
    co_return module;
}

ContentModuleSlot QobuzFeed::tagGridSection(SharedReadTally reads, QString token)
{
    // Declared outside the try because tags, further down, points into it and is walked after the
    // try has ended.
    Json answer;
    try {
        answer = co_await m_ctx.content().playlistTags(token);
    } catch (const std::exception &error) {
        Logging::w(u"qobuz playlist tags failed"_s, Logging::describe(error));
        reads->failed();
        co_return std::nullopt;
    }
    reads->answered();
    const Json *tags = presentMember(answer, "tags");
    QList<ContentItem> items;
    if (tags && tags->is_array()) {
        for (const Json &tag : *tags) {
            if (!tag.is_object())
                continue;
            // The slug makes the item's id, so a tag without one is skipped, and its label is not
            // even worked out. A slug of "jazz" gives "qobuztag:jazz".
            const QString slug = memberText(tag, "slug");
            const QString name = slug.isEmpty() ? QString() : ORVIA_UNIT::tagName(tag);
            if (name.isEmpty())
                continue;
            // The tag belongs to the const answer, so the source mark goes on a copy.
            Json raw = tag;
            raw["source"] = "QOBUZ";
            items.append(ContentItem{.kind = ContentItemKind::category,
                .id = u"qobuztag:"_s + slug,
                .title = name,
                .subtitle = {},
                .imageUrl = std::nullopt,
                .raw = std::move(raw)});
        }
    }
    if (items.isEmpty())
        co_return std::nullopt;
    ContentModule module = qobuz_records::sectionOf(QString(), std::move(items), true);
    module.layout = ContentModuleLayout::qobuzTagGrid;
    module.chipRows = 2;
    co_return module;
}

ContentModuleSlot QobuzFeed::mySection(
    SharedReadTally reads, MyList list, QString token, bool keepEmpty)
{
    QList<ContentItem> items;
    try {
        const Json answer
            = co_await m_ctx.content().myList(token, list.listPath, list.type, list.limit);
        items = QobuzDto::items(QobuzDto::collectionItems(answer, list.collectionKey), list.kind);
    } catch (const std::exception &error) {
        Logging::w(u"qobuz my list "_s + list.listPath + u' ' + list.type + u" failed"_s,
            Logging::describe(error));
        reads->failed();
        co_return std::nullopt;
    }
    reads->answered();
    // The mark tells the member's own list of playlists apart from playlists built by
    // featuredSection, which do not get it here.
    if (list.kind == ContentItemKind::playlist) {
        for (ContentItem &item : items)
            item.raw["_qobuzMyPlaylist"] = true;
    }
    // keepEmpty saves only a list that was answered and held nothing; a failed one has already
    // left above, even on the collection page.
    if (items.isEmpty() && !keepEmpty)
        co_return std::nullopt;
    const QString kind = contentItemKindName(list.kind);
    ContentModule module
        = qobuz_records::sectionOf(QString::fromLatin1(list.titleKey), items, false);
    module.trackLimit = list.trackLimit;
    // The list path contains a slash, so the parts are joined with '|'. The albums give
    // "qobuzmy|favorite/getUserFavorites|albums|albums|" and then the kind name; the playlists
    // give "qobuzmy|playlist/getUserPlaylists||playlists|" and the kind, so code that splits the
    // path must keep empty parts.
    module.viewAll = ContentViewAll{.path = u"qobuzmy|"_s + list.listPath + u'|' + list.type + u'|'
            + QString::fromLatin1(list.collectionKey) + u'|' + kind,
        .type = kind.toUpper()};
    co_return module;
}

} // namespace orvia
