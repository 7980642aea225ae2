/*
 * Holds the decisions behind the related panels as plain functions of their arguments, with no
 * state kept between calls. A play type leads to a panel kind and the kind to a source name, which
 * the other rules take as the panel's source. Sections are filtered by it, and taps and "view all"
 * compare it with the source named in an item's raw record. The results only describe an action;
 * PlayingRelatedPanel carries it out.
 */
#include "orvia_one/features/now_playing/related/playing_related_rules.h"

#include "core/json.h"
#include "core/lenient_json.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Case does not matter: "bugs_mv" gives bugs. An empty or unknown play type ends at nowItem, which
// shows the now-playing card.
PlayingRelatedPanelKind playingRelatedPanelKind(const QString &playType)
{
    const QString type = playType.toUpper();
    if (type == u"BUGS"_s || type == u"BUGS_VIDEO"_s || type == u"BUGS_MV"_s)
        return PlayingRelatedPanelKind::bugs;
    if (type == u"TIDAL"_s || type == u"TIDAL_VIDEO"_s)
        return PlayingRelatedPanelKind::tidal;
    if (type == u"QOBUZ"_s)
        return PlayingRelatedPanelKind::qobuz;
    if (type == u"APPLE_MUSIC"_s)
        return PlayingRelatedPanelKind::appleMusic;
    if (type == u"ZIRUZIRUZ"_s || type == u"YOUTUBE"_s)
        return PlayingRelatedPanelKind::ziruzIruz;
    if (type == u"MUSIC"_s)
        return PlayingRelatedPanelKind::music;
    if (type == u"RADIO"_s || type == u"ORVIA_RADIO"_s || type == u"FM_TUNER"_s)
        return PlayingRelatedPanelKind::radio;
    if (type == u"DOVARUDE_VOZEZAV"_s)
        return PlayingRelatedPanelKind::rerovovePremium;
    if (type == u"REROVOVE"_s)
        return PlayingRelatedPanelKind::empty;
    return PlayingRelatedPanelKind::nowItem;
}

// An empty text means that no service stands behind the kind; the panel then takes no provider.
// Several play types share one source, so YOUTUBE ends up as ZIRUZIRUZ here.
QString playingRelatedPanelSource(PlayingRelatedPanelKind kind)
{
    switch (kind) {
    case PlayingRelatedPanelKind::bugs:
        return u"BUGS"_s;
    case PlayingRelatedPanelKind::tidal:
        return u"TIDAL"_s;
    case PlayingRelatedPanelKind::qobuz:
        return u"QOBUZ"_s;
    case PlayingRelatedPanelKind::appleMusic:
        return u"APPLE_MUSIC"_s;
    case PlayingRelatedPanelKind::ziruzIruz:
        return u"ZIRUZIRUZ"_s;
    case PlayingRelatedPanelKind::music:
        return u"MUSIC"_s;
    default:
        return QString();
    }
}

// Callers treat a missing source like an empty one and fall back to the panel's source.
std::optional<QString> relatedItemSource(const ContentItem &item)
{
    return presentMemberText(item.raw, "source");
}

// On the video service's own panel only a video carousel with a round header or the
// related-content title counts, so its other sections stay. On other panels the title alone
// decides. Titles are compared with the translated text, because modules carry titles already
// translated; a section built with another wording would not be recognised.
bool isRelatedZiruzIruzSection(const ContentModule &module, const QString &panelSource)
{
    const QString source = panelSource.toUpper();
    if (source == u"ZIRUZIRUZ"_s || source == u"YOUTUBE"_s) {
        return module.layout == ContentModuleLayout::videoCarousel
            && (module.headerCircle || module.title == qtTrId("current_relate_content"));
    }
    return module.title == qtTrId("ziruziruz_content_title");
}

// Keeps the order of the sections that stay. With the video service installed the list passes
// through unchanged.
QList<ContentModule> visibleRelatedModules(
    const QList<ContentModule> &modules, bool ziruzIruzInstalled, const QString &panelSource)
{
    if (ziruzIruzInstalled)
        return modules;
    QList<ContentModule> shown;
    for (const ContentModule &module : modules) {
        if (!isRelatedZiruzIruzSection(module, panelSource))
            shown.append(module);
    }
    return shown;
}

// Credits and about sections have no full list to open, and neither has a section without items.
bool relatedShowsViewAll(const ContentModule &module)
{
    const ContentModuleLayout layout = module.effectiveLayout();
    return !module.items.isEmpty()
        && (layout == ContentModuleLayout::trackList || layout == ContentModuleLayout::carousel
            || layout == ContentModuleLayout::compactGrid
            || layout == ContentModuleLayout::videoCarousel);
}

bool relatedItemOpens(const ContentItem &item)
{
    return contentItemOpensAsPage(item.kind);
}

RelatedTap relatedItemTap(
    const ContentModule &module, const ContentItem &item, const QString &panelSource)
{
    const QString own = relatedItemSource(item).value_or(QString());
    // Comes before the look at the layout, so an item from TIDAL on the QOBUZ panel is foreign
    // even inside a track list, and the QOBUZ provider never gets it.
    if (!own.isEmpty() && own != panelSource)
        return {.kind = RelatedTap::Kind::foreign, .source = own};
    const RelatedTap open{.kind = RelatedTap::Kind::openDetail,
        .source = own.isEmpty() ? panelSource : own.toUpper()};
    const RelatedTap queue{.kind = RelatedTap::Kind::enqueue};
    switch (module.effectiveLayout()) {
    // The item is found by id in the preview, not in all items. With preview ids 7, 9, 4 a tap on
    // 9 gives index 1 and a queue of those three; if an id occurs twice, the first place wins.
    case ContentModuleLayout::trackList: {
        const QList<ContentItem> preview = module.previewItems();
        for (qsizetype i = 0; i < preview.size(); ++i) {
            if (preview[i].id == item.id)
                return {.kind = RelatedTap::Kind::playFrom, .items = preview, .index = int(i)};
        }
        return {};
    }
    case ContentModuleLayout::carousel:
    case ContentModuleLayout::videoCarousel:
    case ContentModuleLayout::compactGrid:
        // Kinds that open as a page do so; the rest, such as a single track in a carousel, are
        // queued.
        return relatedItemOpens(item) ? open : queue;
    case ContentModuleLayout::about:
    case ContentModuleLayout::credits:
        return relatedItemOpens(item) ? open : RelatedTap{};
    // Any other layout opens pages too, but queues tracks only.
    default:
        if (relatedItemOpens(item))
            return open;
        return item.kind == ContentItemKind::track ? queue : RelatedTap{};
    }
}

RelatedViewAll relatedViewAll(const ContentModule &module, const QString &panelSource,
    const std::function<bool(const QString &source)> &providerIsLibrary)
{
    // A channel wins over everything else and needs no items. A path of blanks only does not
    // count, and the section is then handled by its items.
    if (module.viewAll && module.viewAll->type == u"ZIRUZIRUZ_CHANNEL"_s
        && !module.viewAll->path.trimmed().isEmpty())
        return {.kind = RelatedViewAll::Kind::channel,
            .source = u"ZIRUZIRUZ"_s,
            .id = module.viewAll->path.trimmed()};
    // The first item speaks for the whole section: if it names a source, the list opens there,
    // otherwise at the panel's source.
    QString source = panelSource;
    if (!module.items.isEmpty()) {
        const QString first = relatedItemSource(module.items.first()).value_or(QString());
        if (!first.isEmpty())
            source = first;
    }
    if (source.toUpper() == u"MUSIC"_s && module.effectiveLayout() == ContentModuleLayout::trackList
        && providerIsLibrary && providerIsLibrary(source)) {
        // The first item with a genre decides: if item 0 has no genreId and item 1 has "12", the
        // target is genreTracks with id "12". If none has one, the plain list below is used, as it
        // is when providerIsLibrary is unset.
        for (const ContentItem &item : module.items) {
            const QString genre = presentMemberText(item.raw, "genreId").value_or(QString());
            if (!genre.isEmpty())
                return {.kind = RelatedViewAll::Kind::genreTracks, .source = source, .id = genre};
        }
    }
    return {.kind = RelatedViewAll::Kind::list, .source = source};
}

} // namespace orvia
