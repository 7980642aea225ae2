/*
 * Answers small questions about a detail page by running ordered tests over an item, its source
 * and its raw JSON, where the first test that matches decides. The functions keep no changing
 * state and call little of each other, so they may be called in any order. Raw values are looked
 * up first and their JSON type is checked before they are converted, so a field that is absent or
 * of an unexpected type leads to an empty, false or missing answer. The order of the tests carries
 * meaning: moving one changes which rule wins.
 */
#include "orvia_one/features/detail/bloc/detail_rules.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "orvia_one/shared/content/content_provider.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "sources/cross_service_album_finder.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Gives an empty string when neither key is there; detailArtistsFromRaw relies on that to drop
// nameless elements.
QString nameOf(const Json &map)
{
    const Json *name = firstPresentMember(map, {"name", "title"});
    return name ? valueText(name).trimmed() : QString();
}

// The trimmed text of `value` when it is not empty.
std::optional<QString> nonBlank(const Json *value)
{
    // Takes a null pointer so that a lookup can be passed in directly. A value of spaces counts as
    // missing, which lets detailFirstTrackIsrc go on to its next place.
    if (!value)
        return std::nullopt;
    const QString text = valueText(value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Never answers ClassicCatalogue, so a caller has to set that source itself. The switch has no
// default label: a kind without a case falls through to Other, and compilers that warn about
// unhandled enumerators can point it out.
DetailSourceKind detailSourceKindOf(ContentProviderKind kind)
{
    switch (kind) {
    case ContentProviderKind::Tidal:
        return DetailSourceKind::Tidal;
    case ContentProviderKind::Qobuz:
        return DetailSourceKind::Qobuz;
    case ContentProviderKind::Bugs:
        return DetailSourceKind::Bugs;
    case ContentProviderKind::Kugou:
        return DetailSourceKind::Kugou;
    case ContentProviderKind::AppleMusic:
        return DetailSourceKind::AppleMusic;
    case ContentProviderKind::Music:
        return DetailSourceKind::Music;
    case ContentProviderKind::OrviaHome:
        return DetailSourceKind::OrviaHome;
    case ContentProviderKind::ZiruzIruzMy:
    case ContentProviderKind::ZiruzIruzClassic:
        return DetailSourceKind::VideoService;
    case ContentProviderKind::VuruzIrido:
    case ContentProviderKind::Video:
    case ContentProviderKind::SmbFile:
    case ContentProviderKind::FolderFile:
    case ContentProviderKind::DlnaFile:
        break;
    }
    return DetailSourceKind::Other;
}

bool detailIsOrviaFlagged(const ContentItem &item)
{
    const Json *flag = presentMember(item.raw, "isOrvia");
    // The type is tested before get<bool>(), which throws on another JSON type. A text "true" or a
    // number 1 is therefore not a flag.
    return flag && flag->is_boolean() && flag->get<bool>();
}

bool detailIsRadioPage(const ContentItem &item)
{
    return presentMember(item.raw, "_radio") != nullptr;
}

int detailPageLimitFor(const ContentItem &item, DetailSourceKind source)
{
    // Stands before the switch because the flag outranks the source: a flagged playlist on Kugou
    // gets 500 rows, not 100.
    if (item.kind == ContentItemKind::playlist && detailIsOrviaFlagged(item))
        return 500;
    switch (source) {
    case DetailSourceKind::OrviaHome:
        return 500;
    case DetailSourceKind::Kugou:
        if (item.kind == ContentItemKind::playlist)
            return 100;
        return item.kind == ContentItemKind::album ? 20 : 50;
    case DetailSourceKind::Qobuz:
    case DetailSourceKind::Bugs:
    case DetailSourceKind::AppleMusic:
    case DetailSourceKind::Music:
        return 100;
    case DetailSourceKind::Tidal:
    case DetailSourceKind::VideoService:
    case DetailSourceKind::ClassicCatalogue:
    case DetailSourceKind::Other:
        break;
    }
    return 50;
}

bool detailUsesScrollPaging(
    const ContentItem &item, DetailSourceKind source, const QString &providerId)
{
    if (item.kind != ContentItemKind::playlist)
        return false;
    static const QStringList videoSite{
        u"ZIRUZIRUZ"_s, u"YOUTUBE"_s, u"YTMUSIC"_s, u"YOUTUBE_MUSIC"_s};
    // Tested before the flag, so a flagged playlist opened through one of these providers still
    // does not load by scrolling.
    if (videoSite.contains(providerId.toUpper()))
        return false;
    // The flag also outranks the refusals below: a flagged playlist on Tidal pages, an unflagged
    // one does not.
    if (source == DetailSourceKind::Bugs || detailIsOrviaFlagged(item))
        return true;
    switch (source) {
    case DetailSourceKind::Tidal:
    case DetailSourceKind::Qobuz:
    case DetailSourceKind::Music:
    case DetailSourceKind::AppleMusic:
        return false;
    case DetailSourceKind::Bugs:
    case DetailSourceKind::Kugou:
    case DetailSourceKind::OrviaHome:
    case DetailSourceKind::VideoService:
    case DetailSourceKind::ClassicCatalogue:
    case DetailSourceKind::Other:
        break;
    }
    return true;
}

bool detailEffectiveAscending(const ContentItem &item, bool ascending)
{
    return ascending && !orvia_sync_detail::isServiceImportedPlaylist(item);
}

int detailOtherVersionsInsertIndex(const QList<ContentModule> &modules)
{
    // Each marker gets its own pass over the whole list, so a stronger marker wins wherever it
    // stands. With an about section at 0 and "ziruziruz_content_title" at 1 the answer is 1; a
    // single pass testing all markers would give 0.
    for (const ContentModule &module : modules) {
        if (module.title == u"qobuz_label_album"_s)
            return 0;
    }
    for (int i = 0; i < modules.size(); ++i) {
        if (modules.at(i).title == u"ziruziruz_content_title"_s)
            return i;
    }
    for (int i = 0; i < modules.size(); ++i) {
        const ContentModuleLayout layout = modules.at(i).effectiveLayout();
        if (layout == ContentModuleLayout::about || layout == ContentModuleLayout::credits)
            return i;
    }
    // One past the last index, which is a valid place to insert; an empty list gives 0.
    return int(modules.size());
}

QString detailArtistsFromRaw(const Json &raw)
{
    const Json *value = firstPresentMember(raw, {"artists", "artist"});
    if (!value)
        return {};
    if (value->is_array()) {
        QStringList names;
        for (const Json &element : *value) {
            // Objects and plain values may be mixed in one list: {"name": "A "}, "B" and null
            // become "A, B". The null test below is needed because a null element is turned into
            // text here like any other plain value.
            const QString name
                = element.is_object() ? nameOf(element) : lenientTextForm(element).trimmed();
            if (!element.is_null() && !name.isEmpty())
                names.append(name);
        }
        return names.join(u", "_s);
    }
    if (value->is_object())
        return nameOf(*value);
    if (value->is_string())
        return valueText(value).trimmed();
    return {};
}

QString detailRelationArtistName(
    const ContentItem &header, const QList<ContentItem> &rows, const QString &providerId)
{
    if (providerId.toUpper() == u"VIDEO"_s)
        return {};
    // Each source is used only when it yields text, so an empty artist list in the header still
    // lets the subtitle answer.
    if (const QString artists = detailArtistsFromRaw(header.raw); !artists.isEmpty())
        return artists;
    if (const QString subtitle = header.subtitle.trimmed(); !subtitle.isEmpty())
        return subtitle;
    return rows.isEmpty() ? QString() : detailArtistsFromRaw(rows.first().raw);
}

QString detailRelationTitleFilter(const ContentItem &header, const QString &providerId)
{
    const QString provider = providerId.toUpper();
    if (provider == u"MUSIC"_s || provider == u"VIDEO"_s || provider == u"ZIRUZIRUZ"_s)
        return {};
    // Only this provider has the suffix taken off; elsewhere a version note in the title stays
    // part of the filter.
    if (provider == u"QOBUZ"_s)
        return CrossServiceAlbumFinder::stripAlbumVersionSuffix(header.title);
    return header.title.trimmed();
}

std::optional<QString> detailFirstTrackIsrc(const QList<ContentItem> &rows)
{
    // Every place in one row is tried before the next row, so a later row counts only when the
    // earlier ones have no code at all.
    for (const ContentItem &row : rows) {
        const Json &raw = row.raw;
        for (const char *key : {"isrc", "ISRC", "isrcCode"}) {
            // The keys are tested one at a time, not with a single lookup, so a blank "isrc" does
            // not hide a filled "ISRC" in the same row.
            if (const auto isrc = nonBlank(presentMember(raw, key)))
                return isrc;
        }
        if (const Json *attributes = presentMember(raw, "attributes");
            attributes && attributes->is_object()) {
            if (const auto isrc = nonBlank(firstPresentMember(*attributes, {"isrc", "ISRC"})))
                return isrc;
        }
        const Json *metadata = firstPresentMember(raw, {"mediaMetadata", "media_metadata"});
        if (metadata && metadata->is_object()) {
            if (const auto isrc = nonBlank(presentMember(*metadata, "isrc")))
                return isrc;
        }
    }
    return std::nullopt;
}

std::optional<qint64> detailMetaSecondsFromRaw(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        const double seconds = value->get<double>();
        // A NaN fails this comparison too and gives no duration.
        return seconds > 0 ? std::optional<qint64>(clampedInteger(seconds)) : std::nullopt;
    }
    if (!value->is_string())
        return std::nullopt;
    const QString text = valueText(value).trimmed();
    bool ok = false;
    // The whole text must be an integer: " 245 " gives 245, while "3:45" and "245.5" give nothing.
    const qint64 seconds = text.toLongLong(&ok);
    return ok && seconds > 0 ? std::optional<qint64>(seconds) : std::nullopt;
}

} // namespace orvia
