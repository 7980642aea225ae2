/*
 * Works out the title, introduction, tags and share scope an edit form starts with.
 * playlistEditPrefill takes its values from the existing playlist, else from the item the tracks
 * came from, else from the first track. Services keep their descriptions under different keys, so
 * introductionFromNewContent picks a list of paths by service and kind and takes the first that
 * yields readable text. The helpers answer a missing or blank value with a null pointer or empty
 * text, which is how the next candidate gets its turn.
 */
#include "orvia_one/features/content_actions/bloc/playlist_edit_prefill.h"

#include "core/lenient_json.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The value at `path` below `record`, through maps only; nullptr when a step is missing, null
// or not a map.
const Json *at(const Json &record, std::initializer_list<std::string_view> path)
{
    const Json *value = &record;
    for (const std::string_view key : path) {
        value = presentMember(*value, key);
        if (!value)
            return nullptr;
    }
    return value;
}

QString firstNonEmptyTrimmed(std::initializer_list<QString> texts)
{
    for (const QString &text : texts) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

QString existingTitle(const ContentItem &playlist)
{
    return firstNonEmptyTrimmed({playlist.title, memberText(playlist.raw, "playlist_name"),
        memberText(playlist.raw, "name")});
}

// The introduction is kept as it was written: only its emptiness is judged trimmed.
QString existingIntro(const ContentItem &playlist)
{
    const QString comment = memberText(playlist.raw, "comment");
    if (!comment.trimmed().isEmpty())
        return comment;
    const Json *contents = presentMember(playlist.raw, "contents");
    if (contents && contents->is_string() && !lenientTextForm(*contents).trimmed().isEmpty())
        return lenientTextForm(*contents);
    const Json *description = presentMember(playlist.raw, "description");
    if (description && description->is_string())
        return lenientTextForm(*description);
    return {};
}

QStringList tagsOf(const ContentItem &playlist)
{
    QStringList tags;
    const Json *raw = presentMember(playlist.raw, "tags");
    if (!raw || !raw->is_array())
        return tags;
    // Repeats are dropped by exact comparison and the first place is kept: Jazz, Rock, Jazz gives
    // Jazz, Rock, while Jazz and jazz both stay.
    for (const Json &tag : *raw) {
        const QString text = lenientTextForm(tag);
        if (!tags.contains(text))
            tags.append(text);
    }
    return tags;
}

QString newContentTitle(const ContentItem &source)
{
    return firstNonEmptyTrimmed(
        {source.title, memberText(source.raw, "name"), memberText(source.raw, "title")});
}

// A blank part brings no separator, and two blank parts give empty text, which orAlbumTitle tests
// for.
QString titleAndArtists(const QString &title, const QString &artists)
{
    QStringList parts;
    for (const QString &part : {title.trimmed(), artists.trimmed()}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u"\n\n"_s);
}

QString artistNameOf(const Json &record)
{
    return firstPresentMemberText(record, {"name", "artist_nm", "artistName"}).trimmed();
}

// Takes a text, one artist map, or a list mixing both; a number or a missing value gives empty
// text. A list of a map named A, a null and the text B gives "A, B".
QString joinArtistNames(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string())
        return lenientTextForm(*value).trimmed();
    if (value->is_object())
        return artistNameOf(*value);
    if (!value->is_array())
        return {};
    QStringList names;
    for (const Json &element : *value) {
        QString name;
        if (element.is_object()) {
            name = artistNameOf(element);
        } else {
            name = lenientTextForm(element).trimmed();
            if (name == "null"_L1)
                continue;
        }
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(u", "_s);
}

enum class SourceEntity { Tidal, ZiruzIruz, Qobuz, Bugs, AppleMusic, Kugou, Other };

SourceEntity sourceEntityOf(const ContentItem &source)
{
    // Matched by containment, so variants such as "TIDAL_VIDEO" land on their service. A tag
    // naming none of them gives Other.
    const QString tag = firstPresentMemberText(source.raw, {"source", "type"}).trimmed().toUpper();
    if (tag.contains("APPLE"_L1))
        return SourceEntity::AppleMusic;
    if (tag.contains("TIDAL"_L1))
        return SourceEntity::Tidal;
    if (tag.contains("QOBUZ"_L1))
        return SourceEntity::Qobuz;
    if (tag.contains("BUGS"_L1))
        return SourceEntity::Bugs;
    if (tag.contains("KUGOU"_L1))
        return SourceEntity::Kugou;
    if (tag.contains("ZIRUZIRUZ"_L1) || tag.contains("YOUTUBE"_L1))
        return SourceEntity::ZiruzIruz;
    return SourceEntity::Other;
}

// The first of `values` with a plain text; else the fallback's text, when there is one.
QString firstPlain(
    std::initializer_list<const Json *> values, const std::function<QString()> &orElse = {})
{
    for (const Json *value : values) {
        QString text = playlistPlainText(value);
        if (!text.isEmpty())
            return text;
    }
    // The fallback runs only when the values all came out empty, so its text is not built
    // needlessly; without a fallback the result is empty.
    return orElse ? orElse() : QString();
}

enum class Group { Album, Playlist, Artist };

QString introductionFromNewContent(const ContentItem &source)
{
    const Json &raw = source.raw;
    const QString title = newContentTitle(source);
    // The fallbacks differ in how much they offer: title and artists, the same with the album's
    // title as last resort, or the title alone. They capture locals by reference, which holds
    // because firstPlain calls them before this function returns.
    const auto andArtists = [&] { return titleAndArtists(title, playlistArtistsLine(source)); };
    const auto orAlbumTitle = [&] {
        const QString text = andArtists();
        return text.isEmpty() ? playlistPlainText(at(raw, {"album", "title"})) : text;
    };
    const auto justTitle = [&] { return title; };
    // Kinds other than album, playlist and mix are handled as artists, composers included.
    Group group = Group::Artist;
    if (source.kind == ContentItemKind::album)
        group = Group::Album;
    else if (source.kind == ContentItemKind::playlist || source.kind == ContentItemKind::mix)
        group = Group::Playlist;

    switch (sourceEntityOf(source)) {
    case SourceEntity::Tidal:
        if (group == Group::Album)
            return firstPlain({at(raw, {"description"})}, orAlbumTitle);
        // There is no fallback here: a playlist without any of these texts starts with an empty
        // introduction, not with its title.
        if (group == Group::Playlist)
            return firstPlain({at(raw, {"subtitleTextInfo", "text"}),
                at(raw, {"defaultData", "description"}),
                at(raw, {"defaultData", "subtitleTextInfo", "text"}), at(raw, {"description"})});
        return firstPlain({at(raw, {"description"})});
    case SourceEntity::ZiruzIruz:
        if (group == Group::Playlist)
            return firstPlain(
                {at(raw, {"description"}), at(raw, {"snippet", "description"})}, andArtists);
        return andArtists();
    case SourceEntity::Qobuz:
        if (group == Group::Album)
            return firstPlain({at(raw, {"description"})}, orAlbumTitle);
        if (group == Group::Playlist)
            return firstPlain({at(raw, {"defaultData", "description"}), at(raw, {"description"})});
        return firstPlain({at(raw, {"biography", "content"}), at(raw, {"description"})}, justTitle);
    case SourceEntity::Bugs:
        if (group == Group::Album)
            return firstPlain({at(raw, {"descr"})}, orAlbumTitle);
        if (group == Group::Playlist)
            return firstPlain({at(raw, {"descr"}), at(raw, {"musicpd", "introduce"}),
                at(raw, {"defaultData", "musicpd", "introduce"})});
        return firstPlain({at(raw, {"descr"})}, justTitle);
    case SourceEntity::AppleMusic:
        if (group == Group::Album)
            return orAlbumTitle();
        if (group == Group::Playlist)
            return firstPlain({at(raw, {"defaultData", "attributes", "description", "standard"}),
                                  at(raw, {"attributes", "description", "standard"})},
                andArtists);
        return title;
    case SourceEntity::Kugou:
        if (group == Group::Album)
            return firstPlain({at(raw, {"intro"}), at(raw, {"album", "intro"})}, andArtists);
        return firstPlain({at(raw, {"intro"})}, andArtists);
    // Listed by name with no default label, so a compiler can point out a service added to the
    // enum but not handled here.
    case SourceEntity::Other:
        break;
    }
    return orAlbumTitle();
}

// Other kinds are not used as a source, so the prefill goes on to the first track.
bool describesContent(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::album:
    case ContentItemKind::playlist:
    case ContentItemKind::mix:
    case ContentItemKind::artist:
    case ContentItemKind::composer:
        return true;
    default:
        return false;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlaylistEditPrefill playlistEditPrefill(const std::optional<ContentItem> &playlist,
    const QList<ContentItem> &tracksToAdd, const std::optional<ContentItem> &sourceItem)
{
    // An existing playlist settles the result even where its texts are empty; nothing is borrowed
    // from the source or the tracks.
    if (playlist) {
        return {.title = existingTitle(*playlist),
            .intro = existingIntro(*playlist),
            .tags = tagsOf(*playlist)};
    }
    if (sourceItem && describesContent(sourceItem->kind)) {
        const QString title = newContentTitle(*sourceItem);
        if (!title.isEmpty())
            return {.title = title, .intro = introductionFromNewContent(*sourceItem), .tags = {}};
    }
    if (tracksToAdd.isEmpty())
        return {};
    // Later tracks play no part: a first track titled Dawn by Duo gives the title "Dawn" and an
    // introduction of "Dawn", a blank line and "Duo".
    const ContentItem &first = tracksToAdd.first();
    const QString title = first.title.trimmed();
    return {
        .title = title, .intro = titleAndArtists(title, playlistArtistsLine(first)), .tags = {}};
}

QString playlistShareOf(const std::optional<ContentItem> &playlist)
{
    if (!playlist)
        return u"ALL"_s;
    // The result is one of three upper-case words, which the bloc's exact comparison with
    // "PRIVATE" relies on: " friend " becomes "FRIEND", and an unknown scope becomes "ALL".
    const QString share = memberText(playlist->raw, "share").trimmed().toUpper();
    if (share == "ALL"_L1 || share == "FRIEND"_L1 || share == "PRIVATE"_L1)
        return share;
    return u"ALL"_s;
}

QString playlistArtistsLine(const ContentItem &item)
{
    const QString subtitle = item.subtitle.trimmed();
    // A subtitle ending in " songs" is taken for a track count, as in "12 songs", not for an
    // artist, so the record is read instead.
    if (!subtitle.isEmpty() && !subtitle.toLower().endsWith(" songs"_L1))
        return subtitle;
    const Json *attributes = presentMember(item.raw, "attributes");
    const Json *names = firstPresentMember(item.raw, {"artists", "artist", "performer"});
    // Tried only when none of the three keys is present; a present one that yields no name still
    // ends the search.
    if (!names && attributes && attributes->is_object())
        names = presentMember(*attributes, "artistName");
    return joinArtistNames(names);
}

QString playlistPlainText(const Json *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_object()) {
        // The keys are in order of preference, and each value is read by the same rules, so nested
        // maps are followed down to a text.
        for (const std::string_view key :
            {"standard", "short", "name", "text", "plainText", "content"}) {
            QString text = playlistPlainText(presentMember(*value, key));
            if (!text.isEmpty())
                return text;
        }
        return {};
    }
    QString text = lenientTextForm(*value).trimmed();
    if (text.isEmpty() || text == "null"_L1)
        return {};
    static const QRegularExpression tag(u"<[^>]*>"_s);
    static const QRegularExpression space(u"\\s+"_s);
    // Tags become spaces, not nothing, so words parted only by a tag stay apart; runs of white
    // space, line breaks included, are then squeezed to one space. A text made of tags alone ends
    // up empty, and firstPlain moves on.
    return text.replace(tag, u" "_s).replace(space, u" "_s).trimmed();
}

} // namespace orvia
