// Qobuz search, its filters, and what a track leads to (its artist, its album, a picture).
#include "sources/qobuz/qobuz_search.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"

#include <QStringList>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int DefaultSearchLimit = 20;

// Ties an item kind to the two words Qobuz uses for it: type goes into the request, collection is
// the key its results have in the answer.
struct SearchKind
{
    ContentItemKind kind;
    const char *type;
    const char *collection;
};

constexpr std::array<SearchKind, 4> SearchKinds{{
    {ContentItemKind::track, "track", "tracks"},
    {ContentItemKind::album, "album", "albums"},
    {ContentItemKind::artist, "artist", "artists"},
    {ContentItemKind::playlist, "playlist", "playlists"},
}};

// Gives nothing for a kind outside the table, which search() takes as a reason to send no request.
std::optional<SearchKind> searchKindOf(ContentItemKind kind)
{
    for (const SearchKind &entry : SearchKinds) {
        if (entry.kind == kind)
            return entry;
    }
    return std::nullopt;
}

// The map of a kind's results: under its collection name, else under "data".
const Json *kindMap(const Json &answer, std::string_view collection)
{
    // A value at the top level wins even when it is not a map. The result is then null, and "data"
    // is not consulted.
    const Json *found = member(answer, collection);
    if (!found) {
        const Json *data = member(answer, "data");
        if (data && data->is_object())
            found = member(*data, collection);
    }
    return found && found->is_object() ? found : nullptr;
}

// An absent or non-numeric total stays unknown instead of becoming 0, so callers can tell "no
// results" from "not told".
std::optional<int> kindTotal(const Json &answer, std::string_view collection)
{
    const Json *map = kindMap(answer, collection);
    const Json *total = map ? member(*map, "total") : nullptr;
    if (!total || !total->is_number())
        return std::nullopt;
    return narrowToInt(integerPartOrDecimalText(total));
}

// Items and total are read independently of each other, so a page can hold items while its total
// is unknown.
ContentPage pageOf(const Json &answer, const SearchKind &kind)
{
    return ContentPage{
        .items = QobuzDto::items(qobuz_records::coll(answer, kind.collection), kind.kind),
        .total = kindTotal(answer, kind.collection)};
}

// Used for debug lines: it lists the key names of a map and none of its values.
QString keysOf(const Json *map)
{
    if (!map || !map->is_object())
        return u"null"_s;
    QStringList keys;
    for (const auto &[key, value] : map->items())
        keys.append(fromStd(key));
    return u"["_s + keys.join(u", "_s) + u"]"_s;
}

std::optional<ContentItem> topResultOf(const Json &answer)
{
    const Json *popular = member(answer, "most_popular");
    const Json *items = popular && popular->is_object() ? member(*popular, "items") : nullptr;
    Logging::d(u"[QobuzSearch] most_popular items="_s
        + (items && items->is_array() ? QString::number(items->size()) : u"null"_s));
    // The emptiness test has to come before front(), which is undefined on an empty array.
    if (!items || !items->is_array() || items->empty() || !items->front().is_object())
        return std::nullopt;
    const Json &entry = items->front();
    const QString type = memberText(entry, "type");
    // The types here are plural, unlike the singular ones sent in requests. An entry of another
    // type, "playlists" included, leaves kind unset and gives no top result, and the entries after
    // the first are not tried.
    std::optional<ContentItemKind> kind;
    if (type == u"artists"_s)
        kind = ContentItemKind::artist;
    else if (type == u"tracks"_s)
        kind = ContentItemKind::track;
    else if (type == u"albums"_s)
        kind = ContentItemKind::album;
    const Json *content = member(entry, "content");
    if (!kind || !content || !content->is_object())
        return std::nullopt;
    return QobuzDto::item(*content, *kind);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<ContentPage> QobuzSearch::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    const std::optional<ORVIA_UNIT::SearchKind> searchKind = ORVIA_UNIT::searchKindOf(kind);
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!searchKind || !token)
        co_return ContentPage{};
    try {
        const Json answer = co_await m_ctx.content().search(*token, query,
            limit.value_or(ORVIA_UNIT::DefaultSearchLimit), QString::fromLatin1(searchKind->type),
            offset);
        co_return ORVIA_UNIT::pageOf(answer, *searchKind);
    } catch (const std::exception &) {
        // The offset decides whether a failure reaches the caller. When it is not thrown on, the
        // search ends below with an empty page.
        if (failureFailsTheList(offset))
            throw;
    }
    co_return ContentPage{};
}

// Fills the four kinds and the top result from a single request. The preview is built inside the
// try, so a failure discards what was read so far and the caller gets one whose pages map has no
// entries.
QCoro::Task<QobuzSearchPreview> QobuzSearch::searchPreview(QString query, int limit)
{
    using namespace ORVIA_UNIT;
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!token)
        co_return QobuzSearchPreview{};
    // The query is the user's: it is written at debug level only.
    Logging::d(u"[QobuzSearch] request query=\""_s + query + u"\" limit="_s + QString::number(limit)
        + u" offset=0 type=catalog"_s);
    // No type: the whole catalogue.
    const QString catalog;
    try {
        const Json answer = co_await m_ctx.content().search(*token, query, limit, catalog, 0);
        Logging::d(u"[QobuzSearch] response keys="_s + keysOf(&answer));
        QobuzSearchPreview preview;
        qint64 sum = 0;
        for (const SearchKind &kind : SearchKinds) {
            ContentPage page = pageOf(answer, kind);
            Logging::d(u"[QobuzSearch] "_s + QString::fromLatin1(kind.collection) + u": total="_s
                + (page.total ? QString::number(*page.total) : u"null"_s) + u" itemsFetched="_s
                + QString::number(page.items.size()) + u" sectionKeys="_s
                + keysOf(kindMap(answer, kind.collection)));
            // An unknown total adds nothing: totals of 10, 5, unknown and 2 give 17. The sum
            // serves the log line alone.
            sum += page.total.value_or(0);
            // The page is moved away here, so the logging and the sum above have to read it first.
            preview.pages.insert_or_assign(kind.kind, std::move(page));
        }
        Logging::d(u"[QobuzSearch] rawTotalSum(4 kinds)="_s + QString::number(sum)
            + u" (+1 for most_popular like RN => "_s + QString::number(sum + 1) + u")"_s);
        preview.top = topResultOf(answer);
        co_return preview;
    } catch (const std::exception &error) {
        Logging::d(u"[QobuzSearch] failed: "_s + Logging::describe(error));
    }
    co_return QobuzSearchPreview{};
}

QString QobuzSearch::filterLabel(const Json &info, const QString &languageCode)
{
    // An empty map has to be turned away here, because the last fallback below dereferences
    // begin().
    if (!info.is_object() || info.empty())
        return {};
    const QString code = languageCode.toLower();
    const Json *chosen = nullptr;
    // The code may stand anywhere in the key, and the first match in the map's order wins: "en"
    // takes "en-GB" before "en-US" when both are there in that order. An empty code matches the
    // first key.
    for (const auto &[key, value] : info.items()) {
        if (fromStd(key).toLower().contains(code)) {
            chosen = &value;
            break;
        }
    }
    // The contains() test is needed because operator[] on a const map is undefined for an absent
    // key. Without "en-US" the first language in the map is used.
    if (!chosen)
        chosen = info.contains("en-US") ? &info["en-US"] : &info.begin().value();
    // A chosen entry without a name gives empty text, and fetchSearchFilters then leaves that
    // option out.
    return chosen->is_object() ? memberText(*chosen, "name") : QString();
}

QCoro::Task<QList<QobuzSearchFilterOption>> QobuzSearch::fetchSearchFilters(
    QString languageCode, QString zone)
{
    const std::optional<QString> token = m_ctx.signedInToken();
    if (!token)
        co_return QList<QobuzSearchFilterOption>();
    QList<QobuzSearchFilterOption> options;
    try {
        const Json answer = co_await m_ctx.content().searchFilters(*token, zone);
        const Json *tracks = member(answer, "tracks");
        const Json *items = tracks && tracks->is_object() ? member(*tracks, "items") : nullptr;
        if (!items || !items->is_array())
            co_return options;
        for (const Json &entry : *items) {
            if (!entry.is_object())
                continue;
            const QString fragment = memberText(entry, "query");
            const Json *info = member(entry, "info");
            const QString label = info ? filterLabel(*info, languageCode) : QString();
            // An option needs both the query fragment it adds and a label to show. One without
            // either is skipped, and the rest of the list stays.
            if (fragment.isEmpty() || label.isEmpty())
                continue;
            const Json *order = member(entry, "order");
            // The order may come as a number or as text, so 3 and "3" sort alike. What cannot be
            // read, or does not fit an int, counts as 0 and comes before the positive orders.
            const int number = order && order->is_number()
                ? narrowToInt(integerPartOrDecimalText(order)).value_or(0)
                : narrowToInt(parseIntegerText(memberText(entry, "order"))).value_or(0);
            options.append(QobuzSearchFilterOption{.query = fragment,
                .label = label,
                .isUnique = memberText(entry, "type") == u"unique"_s,
                .order = number});
        }
    } catch (const std::exception &error) {
        Logging::w(u"[QobuzSearch] filters failed: "_s, Logging::describe(error));
        // Returns a new empty list, so options gathered before the failure are not shown as if
        // they were complete.
        co_return QList<QobuzSearchFilterOption>();
    }
    // Options with the same order keep the sequence Qobuz sent them in.
    std::stable_sort(options.begin(), options.end(),
        [](const QobuzSearchFilterOption &a, const QobuzSearchFilterOption &b) {
            return a.order < b.order;
        });
    co_return options;
}

std::optional<ContentItem> QobuzSearch::relatedArtist(const ContentItem &track)
{
    // The "performer" is preferred, and "artist" is read only when there is no performer map. A
    // performer map without an id or a name gives no artist at all, with no second try at
    // "artist".
    const Json *artist = member(track.raw, "performer");
    if (!artist || !artist->is_object())
        artist = member(track.raw, "artist");
    if (!artist || !artist->is_object())
        return std::nullopt;
    const QString id = memberText(*artist, "id");
    const QString name = memberText(*artist, "name");
    if (id.isEmpty() || name.isEmpty())
        return std::nullopt;
    // The raw record is a minimal one made of id, name and source. Other fields of the track's
    // artist are not carried over.
    return ContentItem{.kind = ContentItemKind::artist,
        .id = id,
        .title = name,
        .subtitle = {},
        .imageUrl = {},
        .raw = Json{{"id", toStd(id)}, {"name", toStd(name)}, {"source", "QOBUZ"}}};
}

std::optional<ContentItem> QobuzSearch::relatedAlbum(const ContentItem &track)
{
    const Json *album = member(track.raw, "album");
    QString id;
    QString title;
    Json raw;
    // With an album map, its whole record is kept and marked with the source. Otherwise the flat
    // track fields supply id and title, and raw holds just the id and the source. A map without an
    // id ends in no album, as the flat fields are not tried then.
    if (album && album->is_object()) {
        id = memberText(*album, "id");
        title = memberText(*album, "title");
        raw = *album;
        raw["source"] = "QOBUZ";
    } else {
        id = firstPresentMemberText(track.raw, {"album_id", "albumId"});
        title = firstPresentMemberText(track.raw, {"album_title", "albumTitle"});
        raw = Json{{"id", toStd(id)}, {"source", "QOBUZ"}};
    }
    if (id.isEmpty())
        return std::nullopt;
    // An empty title is accepted, unlike an empty id. The picture is the track's own.
    return ContentItem{.kind = ContentItemKind::album,
        .id = id,
        .title = title,
        .subtitle = {},
        .imageUrl = track.imageUrl,
        .raw = std::move(raw)};
}

QCoro::Task<std::optional<QString>> QobuzSearch::artistImage(ContentItem artist)
{
    std::optional<QString> picture;
    try {
        // Stands inside the try so that an exception from it also ends in the picture the artist
        // already has.
        const QobuzUser user = m_ctx.requireUser();
        const Json answer = co_await m_ctx.content().artistDetail(user.authToken, artist.id);
        // "image" may be a map of sizes, where the first non-blank one counts, starting with
        // medium, or a plain string holding the picture itself.
        const Json *image = member(answer, "image");
        if (image && image->is_object()) {
            const QString found
                = firstNonBlankMemberText(*image, {"medium", "small", "large", "thumbnail"});
            if (!found.isEmpty())
                picture = found;
        } else if (image && image->is_string() && !image->get_ref<const std::string &>().empty()) {
            picture = fromStd(image->get<std::string>());
        }
    } catch (const std::exception &) {
        picture.reset();
    }
    // Falls back to the given artist's picture, which may itself be absent.
    co_return picture ? picture : artist.imageUrl;
}

} // namespace orvia
