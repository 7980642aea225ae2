// The classical catalogue as videos: the tagged catalogue and the classic tab's source.

#include "sources/tube/ziruz_iruz_classic_repository.h"

#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "sources/tube/tube_source.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A name made up of spaces is trimmed to nothing and so falls back to "title". The result is empty
// when neither has text, which artistName() takes as its cue to use the subtitle.
QString nameOf(const Json &map)
{
    QString name = memberText(map, "name").trimmed();
    if (name.isEmpty())
        name = memberText(map, "title").trimmed();
    return name;
}

// Stamps the found videos with this source's id. Unlike tagged(), it overwrites "source" without
// keeping the former value.
QList<ContentItem> asVideos(QList<ContentItem> items)
{
    for (ContentItem &item : items) {
        // A string key can't be set on an array or a plain value, so raw data that is not an
        // object is replaced by an empty one first.
        if (!item.raw.is_object())
            item.raw = Json::object();
        item.raw["source"] = ZiruzIruzDto::Source.toStdString();
    }
    return items;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Tagged catalogue

ZiruzIruzSourceTaggedRepository::ZiruzIruzSourceTaggedRepository(ContentRepository &catalogue)
    : m_catalogue(&catalogue)
{ }

ZiruzIruzSourceTaggedRepository::~ZiruzIruzSourceTaggedRepository() = default;

QString ZiruzIruzSourceTaggedRepository::providerId() const
{
    return ZiruzIruzDto::Source;
}

// Claims a catalogue item for this source and keeps its former source under OriginalSourceKey.
// Tagging twice is harmless: an item with source "abc" gets "abc" as its original on the first
// pass, and the second pass finds this source's id and returns early, so "abc" is not overwritten.
ContentItem ZiruzIruzSourceTaggedRepository::tagged(ContentItem item)
{
    if (!item.raw.is_object())
        item.raw = Json::object();
    // The type is tested before the text, so a source that is not a string never counts as a
    // match; it is kept as the original in its own type.
    const Json *source = presentMember(item.raw, "source");
    if (source && source->is_string() && valueText(source) == ZiruzIruzDto::Source)
        return item;
    // Must come before "source" is overwritten, or the original would be lost. The value is copied
    // before the new key is added, and the pointer is not used afterwards, since it points into
    // the object being changed. An item without a source gets a null original.
    item.raw[OriginalSourceKey.toStdString()] = source ? *source : Json();
    item.raw["source"] = ZiruzIruzDto::Source.toStdString();
    return item;
}

QList<ContentItem> ZiruzIruzSourceTaggedRepository::tagged(QList<ContentItem> items)
{
    for (ContentItem &item : items)
        item = tagged(std::move(item));
    return items;
}

QCoro::Task<QList<ContentItem>> ZiruzIruzSourceTaggedRepository::classicEntity(QString reference)
{
    // Classic entities are an optional ability of the catalogue; one without it gives an empty
    // list, not an error.
    auto *entities = m_catalogue->as<ClassicEntities>();
    if (!entities)
        co_return QList<ContentItem>{};
    QCoro::Task<QList<ContentItem>> reading = entities->classicEntity(std::move(reference));
    co_return tagged(co_await std::move(reading));
}

QCoro::Task<QList<ContentItem>> ZiruzIruzSourceTaggedRepository::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // The catalogue is handed a definite limit here: an absent one becomes DefaultLimit.
    QCoro::Task<QList<ContentItem>> reading = m_catalogue->viewAll(
        std::move(link), limit.value_or(ZiruzIruzClassicRepository::DefaultLimit), offset);
    co_return tagged(co_await std::move(reading));
}

QCoro::Task<ContentPage> ZiruzIruzSourceTaggedRepository::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    QCoro::Task<ContentPage> reading = m_catalogue->detailItemsPage(
        std::move(item), limit.value_or(ZiruzIruzClassicRepository::DefaultLimit), offset);
    ContentPage page = co_await std::move(reading);
    // Just the items are replaced, so the total and whatever else the page carries stay as the
    // catalogue gave them.
    page.items = tagged(std::move(page.items));
    co_return page;
}

QCoro::Task<ContentPage> ZiruzIruzSourceTaggedRepository::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int)
{
    // The offset parameter has no name and 0 is passed instead, so this search reads from the
    // start of the results. An absent limit means 20 here, not DefaultLimit.
    QCoro::Task<ContentPage> reading
        = m_catalogue->search(std::move(query), kind, limit.value_or(20), 0);
    ContentPage page = co_await std::move(reading);
    page.items = tagged(std::move(page.items));
    co_return page;
}

QCoro::Task<QList<ContentItem>> ZiruzIruzSourceTaggedRepository::recentByMonth(QString month)
{
    QCoro::Task<QList<ContentItem>> reading = m_catalogue->recentByMonth(std::move(month));
    co_return tagged(co_await std::move(reading));
}

QCoro::Task<std::optional<QString>> ZiruzIruzSourceTaggedRepository::artistImage(ContentItem artist)
{
    // The answer is text, not items, so there is nothing to tag and the catalogue's task is
    // returned directly.
    return m_catalogue->artistImage(std::move(artist));
}

// The classic tab's source

ZiruzIruzClassicRepository::ZiruzIruzClassicRepository(
    ZiruzIruzSourceTaggedRepository &tagged, TubeSource &tube)
    : m_tagged(&tagged), m_tube(&tube)
{ }

ZiruzIruzClassicRepository::~ZiruzIruzClassicRepository() = default;

QString ZiruzIruzClassicRepository::providerId() const
{
    return ZiruzIruzDto::Source;
}

// Finds the artist for the video search, with the trimmed subtitle as fallback. A list gives its
// first entry alone, so [{"name": " ", "title": "Trio"}, "Duo"] gives "Trio". An empty list passes
// the type tests below and ends at the subtitle.
QString ZiruzIruzClassicRepository::artistName(const ContentItem &item)
{
    const QString subtitle = item.subtitle.trimmed();
    const Json *artist = presentMember(item.raw, "artist");
    if (!artist)
        return subtitle;
    if (artist->is_array() && !artist->empty()) {
        const Json &first = artist->front();
        if (first.is_object()) {
            const QString name = nameOf(first);
            return name.isEmpty() ? subtitle : name;
        }
        const QString text = valueText(&first).trimmed();
        return text.isEmpty() ? subtitle : text;
    }
    if (artist->is_object()) {
        const QString name = nameOf(*artist);
        return name.isEmpty() ? subtitle : name;
    }
    if (artist->is_string()) {
        const QString text = valueText(artist).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return subtitle;
}

// Builds the words that stand for a catalogue item in the video search. The title "Evening
// Playlist" with the artist "Trio" gives "Evening Trio". Empty parts are left out, so no stray
// space appears, and the result is empty when neither part has text.
QString ZiruzIruzClassicRepository::searchQuery(const ContentItem &item)
{
    if (item.kind == ContentItemKind::artist)
        return item.title.trimmed();
    QString title = item.title;
    // Removes the word wherever it follows a space, with case respected; a title that is just
    // "Playlist" stays whole.
    title.remove(u" Playlist"_s);
    QStringList parts;
    for (const QString &part : {title.trimmed(), artistName(item)}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

// The kinds that are replaced by a video search. Details, play() and playWithProgress() all branch
// on this, so a kind added here changes what is listed and what is played together.
bool ZiruzIruzClassicRepository::playsAsVideos(const ContentItem &item)
{
    return item.kind == ContentItemKind::album || item.kind == ContentItemKind::playlist
        || item.kind == ContentItemKind::artist;
}

// Searches from the first result and returns the videos stamped by asVideos(). Without query words
// nothing is sent. A limit of 0 or less means DefaultLimit, which lets callers pass 0 for "not
// given". A failing search is not caught here.
QCoro::Task<QList<ContentItem>> ZiruzIruzClassicRepository::videosOf(ContentItem item, int limit)
{
    const QString query = searchQuery(item);
    if (query.isEmpty())
        co_return QList<ContentItem>{};
    QCoro::Task<ContentPage> searching
        = m_tube->search(query, ContentItemKind::video, limit > 0 ? limit : DefaultLimit, 0);
    ContentPage page = co_await std::move(searching);
    co_return asVideos(std::move(page.items));
}

QCoro::Task<QList<ContentItem>> ZiruzIruzClassicRepository::classicEntity(QString reference)
{
    // The catalogue reads go through the tagged repository, so their items already carry this
    // source's id.
    return m_tagged->classicEntity(std::move(reference));
}

QCoro::Task<QList<ContentItem>> ZiruzIruzClassicRepository::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    return m_tagged->viewAll(std::move(link), limit, offset);
}

QCoro::Task<QList<ContentItem>> ZiruzIruzClassicRepository::recentByMonth(QString month)
{
    return m_tagged->recentByMonth(std::move(month));
}

QCoro::Task<std::optional<QString>> ZiruzIruzClassicRepository::artistImage(ContentItem artist)
{
    return m_tagged->artistImage(std::move(artist));
}

QCoro::Task<ContentPage> ZiruzIruzClassicRepository::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    if (!playsAsVideos(item)) {
        QCoro::Task<ContentPage> reading
            = m_tagged->detailItemsPage(std::move(item), limit, offset);
        co_return co_await std::move(reading);
    }
    // One page only: the videos found, counted as the whole list.
    if (offset >= 1)
        co_return ContentPage{};
    // An absent limit becomes 0 here, which videosOf() turns into DefaultLimit.
    QCoro::Task<QList<ContentItem>> finding = videosOf(std::move(item), limit.value_or(0));
    QList<ContentItem> videos = co_await std::move(finding);
    // Counted before the list is moved into the page. With 12 videos found the total is 12, so a
    // pager sees the list as complete, and any offset from 1 up got the empty page above.
    const int count = int(videos.size());
    co_return ContentPage{.items = std::move(videos), .total = count};
}

QCoro::Task<QList<ContentModule>> ZiruzIruzClassicRepository::artistModules(ContentItem artist)
{
    QCoro::Task<QList<ContentItem>> finding = videosOf(std::move(artist), DefaultLimit);
    QList<ContentItem> videos = co_await std::move(finding);
    if (videos.isEmpty())
        co_return QList<ContentModule>{};
    // Read before the move below; it serves as both the track limit and the total, so the module
    // shows everything that was found. With no videos there is no module at all.
    const int count = int(videos.size());
    ContentModule module;
    module.title = u"Ntracks"_s;
    module.items = std::move(videos);
    module.layout = ContentModuleLayout::trackList;
    module.chipRows = 1;
    module.trackLimit = count;
    module.totalCount = count;
    module.headerCircle = false;
    module.rawTitle = false;
    co_return QList<ContentModule>{module};
}

QCoro::Task<ContentItem> ZiruzIruzClassicRepository::albumDetail(ContentItem album)
{
    // Nothing is read: the album comes back unchanged, and its videos come from detailItemsPage().
    co_return album;
}

QCoro::Task<ContentPage> ZiruzIruzClassicRepository::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    // Searches the video service, not the tagged catalogue, and passes the offset on, so later
    // pages work here.
    return m_tube->search(std::move(query), kind, limit.value_or(20), offset);
}

QCoro::Task<> ZiruzIruzClassicRepository::setFavorite(ContentItem, bool)
{
    co_return;
}

QCoro::Task<std::optional<QString>> ZiruzIruzClassicRepository::shareLink(ContentItem item)
{
    return m_tube->shareLink(std::move(item));
}

QCoro::Task<> ZiruzIruzClassicRepository::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // A member coroutine does not keep its object alive, so the guard is taken before the first
    // wait and checked after each one, ahead of any further use of m_tube.
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!playsAsVideos(item)) {
        QCoro::Task<> playing = m_tube->play(std::move(item), mode, shuffle);
        co_await std::move(playing);
        alive.check();
        co_return;
    }
    QCoro::Task<QList<ContentItem>> finding = videosOf(std::move(item), DefaultLimit);
    QList<ContentItem> videos = co_await std::move(finding);
    alive.check();
    // Nothing found means nothing is sent, so the streamer's queue is left as it was.
    if (videos.isEmpty())
        co_return;
    QCoro::Task<> playing = m_tube->playItems(std::move(videos), mode, shuffle);
    co_await std::move(playing);
    alive.check();
}

QCoro::Task<> ZiruzIruzClassicRepository::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    // The progress is not used for these kinds, since what plays is a list of found videos and not
    // the item itself. play() makes the same test again and takes its search branch.
    if (playsAsVideos(item))
        return play(std::move(item), mode, shuffle);
    return m_tube->playWithProgress(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> ZiruzIruzClassicRepository::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    // Given lists go to the video service as they are, with no video search per item, unlike
    // play().
    return m_tube->playAll(std::move(items), shuffle, std::move(playlist));
}

QCoro::Task<> ZiruzIruzClassicRepository::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    return m_tube->playFrom(std::move(items), start, mode, std::move(playlist));
}

} // namespace orvia
