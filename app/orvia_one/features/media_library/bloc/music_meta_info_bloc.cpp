/*
 * Keeps the tag editor's state and the rules for what its fields show and accept. The bloc handles
 * two events, each of which replaces the whole state. The rules are free functions that work from
 * their arguments: initialText reads a field from the item's raw JSON and falls back to the item's
 * own texts, two more decide what can be edited, and genreListPlacement finds room for the genre
 * list.
 */
#include "orvia_one/features/media_library/bloc/music_meta_info_bloc.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

music_meta_info::MetaInfoEdit metaInfoEditOf(const MusicMetaInfoSaveRequest &request)
{
    return music_meta_info::MetaInfoEdit{.album = request.album,
        .artist = request.artist,
        .title = request.title,
        .genre = request.genre,
        .composer = request.composer,
        .artworkBytes = request.artwork};
}

MusicMetaInfoBloc::MusicMetaInfoBloc(QObject *parent) : Bloc(MusicMetaInfoState{}, parent)
{
    on<MusicMetaInfoEditToggled>([this](MusicMetaInfoEditToggled, Emitter emit) {
        // The state is built anew, so a field left out here would return to its default. Carrying
        // pickedImage over keeps the chosen image when editing is switched off and on.
        emit(MusicMetaInfoState{.editing = !state().editing, .pickedImage = state().pickedImage});
    });
    on<MusicMetaInfoImagePicked>([this](MusicMetaInfoImagePicked event, Emitter emit) {
        emit(MusicMetaInfoState{.editing = state().editing, .pickedImage = std::move(event.bytes)});
    });
}

MusicMetaInfoBloc::~MusicMetaInfoBloc() = default;

namespace music_meta_rules {

namespace {
namespace ORVIA_UNIT {

constexpr qreal EdgeGap = 8;
constexpr qreal MaxListHeight = 260;
constexpr qreal MinListHeight = 44;

// The text of a value when it is not empty, else `fallback`.
QString orFallback(const Json *value, const QString &fallback)
{
    // metaText trims, so a value of blanks alone also gives way to the fallback.
    const QString text = metaText(value);
    return text.isEmpty() ? fallback : text;
}

// The first of `keys` that is there (null counts as there), else nullptr.
const Json *firstKey(const Json &raw, std::initializer_list<std::string_view> keys)
{
    // A key with a null value ends the search. With "#tit" null and "name" set to "A", the title
    // field gets the item's title and not "A".
    for (const std::string_view key : keys) {
        if (raw.is_object() && raw.contains(key))
            return &raw.at(std::string(key));
    }
    return nullptr;
}

QString videoGenre(const ContentItem &item, QString genre)
{
    // "Unknown" is not in genres() while "ETC" is, so a video's genre matches an entry of the
    // list.
    return isVideo(item) && genre == u"Unknown"_s ? u"ETC"_s : genre;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

const QStringList &genres()
{
    static const QStringList list{u"ETC"_s, u"Pop"_s, u"Jazz"_s, u"Classic"_s, u"Ballad"_s,
        u"Hiphop"_s, u"Soul"_s, u"Rock"_s, u"Soundtrack"_s, u"Country"_s, u"Metal"_s, u"Indie"_s,
        u"Electronic"_s, u"KPop"_s, u"Dance"_s, u"Latin"_s, u"World"_s, u"Folk"_s, u"Kids"_s,
        u"Movie/Music"_s, u"Movie/Musical"_s, u"Movie/Action"_s, u"Movie/Drama"_s, u"Movie/Crime"_s,
        u"Movie/Comic"_s, u"Movie/Romance"_s, u"Movie/Thriller"_s, u"Movie/SF"_s,
        u"Movie/Fantasy"_s, u"Movie/Animation"_s, u"Movie/Kids"_s};
    return list;
}

QString metaText(const Json *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_object()) {
        const Json *named = firstPresentMember(*value, {"name", "title"});
        return valueText(named).trimmed();
    }
    if (value->is_array()) {
        // Empty parts are left out before joining: a list of {"name": "A"}, null and {"title":
        // "B"} gives "A, B", with no stray comma. Elements go through this same function, so
        // nested lists work too.
        QStringList parts;
        for (const Json &element : *value) {
            const QString text = metaText(&element);
            if (!text.isEmpty())
                parts.append(text);
        }
        return parts.join(u", "_s);
    }
    return lenientTextForm(*value).trimmed();
}

bool isTrack(const ContentItem &item)
{
    return item.kind == ContentItemKind::track || item.kind == ContentItemKind::video;
}

bool isVideo(const ContentItem &item)
{
    // An item of another kind still counts as a video when its raw "source" says so, in upper or
    // lower case.
    return item.kind == ContentItemKind::video
        || memberText(item.raw, "source").toUpper() == u"VIDEO"_s;
}

QString initialText(const ContentItem &item, MetaField field)
{
    const Json &raw = item.raw;
    const bool album = item.kind == ContentItemKind::album;
    switch (field) {
    case MetaField::album:
        // An album's own title is its album name. For other kinds the title names something else,
        // so the field stays empty when the raw data has no album.
        return orFallback(firstKey(raw, {"#abm", "album"}), album ? item.title : QString());
    case MetaField::title:
        return album ? QString() : orFallback(firstKey(raw, {"#tit", "name"}), item.title);
    case MetaField::artist:
        return orFallback(firstKey(raw, {"#art", "#aar", "artist"}), item.subtitle);
    case MetaField::genre: {
        const QString genre = metaText(presentMember(raw, "#gne"));
        if (!genre.isEmpty())
            return videoGenre(item, genre);
        // Of a genre list only the first entry is used, and only when the single genre is missing
        // or empty.
        const Json *list = presentMember(raw, "#gnl");
        if (list && list->is_array() && !list->empty())
            return videoGenre(item, metaText(&list->front()));
        return {};
    }
    case MetaField::composer: {
        const QString composer = valueText(presentMember(raw, "#cps"));
        if (!composer.isEmpty())
            return composer;
        return isTrack(item) ? u"Unknown"_s : QString();
    }
    }
    return {};
}

bool fieldEditable(const ContentItem &item, MetaField field, bool editing)
{
    if (!editing)
        return false;
    // Tracks and videos open all fields; other kinds open just album and artist.
    return isTrack(item) || field == MetaField::album || field == MetaField::artist;
}

bool artworkEditable(const ContentItem &item, bool editing)
{
    // The reverse of the text fields: tracks and videos keep their artwork, and other kinds may
    // change it.
    return editing && !isTrack(item);
}

std::optional<GenreListPlacement> genreListPlacement(
    qreal rowTop, qreal rowHeight, qreal pageHeight)
{
    const qreal below = pageHeight - (rowTop + rowHeight) - GenreListGap - EdgeGap;
    const qreal above = rowTop - GenreListGap - EdgeGap;
    // The list opens upwards only if it cannot have its full height below and there is more room
    // above. With 100 below and 300 above it goes up, cut to 260; with 200 below and 150 above it
    // stays below at 200. If the chosen side has less than 44, there is no placement.
    const bool upwards = below < MaxListHeight && above > below;
    const qreal room = upwards ? above : below;
    if (room < MinListHeight)
        return std::nullopt;
    return GenreListPlacement{.upwards = upwards, .height = std::min(room, MaxListHeight)};
}

} // namespace music_meta_rules

} // namespace orvia

#include "moc_music_meta_info_bloc.cpp"
