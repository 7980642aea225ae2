/*
 * Answers what the list screen shows for a source and a state, as pure functions over the source's
 * path, its type and the held items. The items are first re-typed, cut down to a disc and filtered
 * by the query; the body, thumb inset and count are then chosen from that visible list together
 * with the full state. Several answers have to agree with each other, such as the sort control
 * with the count row and the thumb inset with the body, so they share the same small path and kind
 * tests. Most choices are first match wins, which makes the order of the tests part of the rule.
 */
#include "orvia_one/shared/content_list/content_all_view_rules.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/multi_album.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The pointer leads into the given source, so it must not be kept longer than that source; it is
// null for the other source types.
const ContentViewAll *viewAllOf(const ContentAllSource &source)
{
    const auto *viewAll = source.as<ContentAllViewAll>();
    return viewAll ? &viewAll->viewAll : nullptr;
}

QString pathOf(const ContentAllSource &source)
{
    return source.viewAllKey();
}

bool hasAnyPrefix(const QString &text, std::initializer_list<QStringView> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
        [&text](QStringView prefix) { return text.startsWith(prefix); });
}

// Both the body choice and the thumb inset ask this, so adding a kind here changes the two
// together.
bool isCollectionKind(ContentItemKind kind)
{
    return kind == ContentItemKind::album || kind == ContentItemKind::playlist
        || kind == ContentItemKind::mix;
}

// White space inside the text goes too, so the query "blue tr" becomes "bluetr" and matches "Blue
// Train". Query and text must both pass through here, or they would not compare.
QString normalisedForSearch(const QString &text)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    return QString(text).toLower().remove(blanks);
}

// A list of several kinds is shown as sections of each kind.
bool showsGroupedSections(const ContentAllSource &source, const ContentAllState &state)
{
    // A forced kind rules sections out even when the held items differ in kind, because the
    // visible items are all re-typed to it.
    return !source.as<ContentAllDetail>() && !contentAllForcedKind(source) && state.isMultiKind()
        && !contentAllIsFlatMixed(source);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<ContentAllFolderInfo> contentAllFolderInfo(const ContentAllSource &source)
{
    const QString path = pathOf(source);
    if (!path.startsWith(u"library_folder:"_s))
        return std::nullopt;
    // "library_folder:12:album" splits into "library_folder", "12" and "album", giving folder 12
    // with album items.
    const QStringList parts = path.split(u':');
    const std::optional<int> id
        = parts.size() > 1 ? narrowToInt(parseIntegerText(parts.at(1))) : std::nullopt;
    if (!id)
        return std::nullopt;
    // A path without a third part counts as tracks. An unknown word keeps its own text in typeWord
    // while the kind and label below fall back to track.
    const QString typeWord = parts.size() > 2 ? parts.at(2).toUpper() : u"TRACK"_s;
    ContentAllFolderInfo info{.folderId = *id, .typeWord = typeWord};
    if (typeWord == u"ALBUM") {
        info.kind = ContentItemKind::album;
        info.countLabel = u"Album"_s;
    } else if (typeWord == u"ARTIST") {
        info.kind = ContentItemKind::artist;
        info.countLabel = u"Artist"_s;
    } else if (typeWord == u"PLAYLIST") {
        info.kind = ContentItemKind::playlist;
        info.countLabel = u"Playlist"_s;
    } else {
        info.kind = ContentItemKind::track;
        info.countLabel = u"Track"_s;
    }
    return info;
}

bool contentAllIsQobuzTag(const ContentAllSource &source)
{
    return pathOf(source).startsWith(u"qobuztag/"_s);
}

bool contentAllShowsGenreFilter(const ContentAllSource &source, bool showAppTypeFilter)
{
    if (contentAllIsQobuzTag(source))
        return true;
    const QString path = pathOf(source);
    // The brackets matter: the folder test overrules both reasons to show the bar, not just the
    // second.
    return (showAppTypeFilter || isHomeMyPlaylistPath(path))
        && !path.startsWith(u"library_folder:"_s);
}

bool contentAllIsFlatMixed(const ContentAllSource &source)
{
    const ContentViewAll *viewAll = viewAllOf(source);
    if (!viewAll)
        return false;
    if (viewAll->path == u"applemusiclibrary/recently-added"_s)
        return true;
    if (!viewAll->path.startsWith(u"tidalv2|"_s))
        return false;
    // Upper-cased so that the words below match in whatever case the type arrives; a Tidal path
    // with no type at all counts as mixed.
    const QString type = viewAll->type.toUpper();
    if (type.isEmpty() || type == u"MIXED")
        return true;
    for (const QStringView word :
        {u"HORIZONTAL", u"COMPACT_GRID", u"ALBUM_LIST", u"PLAYLIST_LIST", u"CONTINUE"}) {
        // The word may stand anywhere in the type, so "HORIZONTAL_LIST" is enough.
        if (type.contains(word))
            return true;
    }
    // Last chance for a type that matched no word: the path itself may name the continue-listening
    // row.
    return viewAll->path.toUpper().contains(u"CONTINUE_LISTEN"_s);
}

std::optional<ContentItemKind> contentAllForcedKind(const ContentAllSource &source)
{
    const ContentViewAll *viewAll = viewAllOf(source);
    // None for other sources, which leaves their items with the kinds they came with.
    return viewAll ? forcedContentItemKind(viewAll->path, viewAll->type) : std::nullopt;
}

bool contentAllOffersSearch(const ContentAllSource &source, const QString &title)
{
    // The title is compared with translated text, so the caller has to pass it as shown in the
    // current language, not as a key.
    return title == qtTrId("qobuz_artist_suggestions") || contentAllSearchesOnClient(source);
}

bool contentAllSearchesOnClient(const ContentAllSource &source)
{
    if (source.as<ContentAllClassicGenre>())
        return true;
    if (!source.as<ContentAllViewAll>())
        return false;
    const QString path = pathOf(source);
    // The forms of the tests differ on purpose of the paths: folders carry an id after their
    // prefix, so they match by prefix, while "library_my_playlist" must match whole.
    return path.contains(u"/favorites/"_s) || path.startsWith(u"qobuzmy|"_s)
        || path.startsWith(u"bugsmy|"_s) || path.endsWith(u"/playlists"_s)
        || path.contains(u"my-collection/playlists"_s) || path.startsWith(u"favorite_"_s)
        || path == u"library_my_playlist"_s || path.startsWith(u"library_folder:"_s)
        || path.startsWith(u"applemusiclibrary/"_s);
}

std::optional<QString> contentAllCountTypeLabel(const ContentAllSource &source)
{
    // Asked first, since a folder's label comes from its type word and not from the path's prefix.
    if (const auto folder = contentAllFolderInfo(source))
        return folder->countLabel;
    const QString path = pathOf(source);
    if (path.startsWith(u"favorite_"_s)) {
        // "favorite_" is 9 characters, and anything from the next colon on is dropped:
        // "favorite_album:new" gives "album". The word is compared in lower case only.
        const QString word = path.mid(9).section(u':', 0, 0);
        if (word == u"album")
            return u"Album"_s;
        if (word == u"artist")
            return u"Artist"_s;
        if (word == u"playlist")
            return u"Playlist"_s;
        if (word == u"track")
            return u"Track"_s;
        // Without a label there is no count row, so the favourite sort control keeps its own place
        // on such a list.
        return std::nullopt;
    }
    if (path.startsWith(u"library_my_playlist"_s))
        return u"Playlist"_s;
    return std::nullopt;
}

bool contentAllShowsPlaylistStats(const ContentAllSource &source)
{
    return hasAnyPrefix(pathOf(source),
        {u"orvia|recent|playlist", u"favorite_playlist", u"library_my_playlist",
            u"home_my_playlist", u"member_playlist:"});
}

bool contentAllIsKugouPerfection(const ContentAllSource &source)
{
    return pathOf(source).startsWith(u"kugou|perfection"_s);
}

bool contentAllIsVideoAlbumList(const ContentAllSource &source)
{
    return pathOf(source) == u"video_albums"_s;
}

bool contentAllAlwaysShowsPlayControlsWhenEmpty(const ContentAllSource &source)
{
    return pathOf(source) == u"my/cache"_s;
}

std::optional<QString> contentAllMultiDiscProviderId(const ContentAllSource &source)
{
    const auto *fixed = source.as<ContentAllStatic>();
    // A fixed list that names no provider answers the same as a list of another type: no disc
    // grouping.
    return fixed ? fixed->multiDiscProviderId : std::nullopt;
}

bool contentAllArtistFillViewportOnly(const ContentAllSource &source)
{
    if (source.as<ContentAllClassicGenre>())
        return true;
    // For a search the kind alone decides; the path test below is not reached.
    if (const auto *search = source.as<ContentAllSearch>())
        return search->kind == ContentItemKind::artist || search->kind == ContentItemKind::composer;
    const QString path = pathOf(source).toLower();
    return source.as<ContentAllViewAll>()
        && (path.contains(u"artist"_s) || path.contains(u"composer"_s));
}

ContentItemList contentAllVisibleItems(const ContentItemList &items, const ContentAllSource &source,
    const QString &selectedDisc, const QString &query)
{
    const auto kind = contentAllForcedKind(source);
    const auto provider = contentAllMultiDiscProviderId(source);
    // A query of nothing but white space becomes empty here and filters nothing.
    const QString wanted = normalisedForSearch(query.trimmed());
    // A long list is shown as it is held: nothing to relabel, group or filter.
    if (!kind && !provider && wanted.isEmpty())
        return items;
    QList<ContentItem> shown = items.toList();
    // Re-typing comes before the filter, because the filter looks at the kind to decide whether
    // the subtitle counts.
    if (kind)
        shown = forceContentItemsKind(shown, kind);
    if (provider) {
        const QList<MultiAlbumDiscGroup> groups = groupTracksByDisc(*provider, shown);
        shown.clear();
        for (const MultiAlbumDiscGroup &group : groups) {
            // Discs are chosen by title, so a title that fits no group leaves the list empty,
            // which the body choice then treats as an empty search.
            if (selectedDisc == ContentAllAllDiscs || group.title == selectedDisc)
                shown.append(group.tracks);
        }
    }
    if (wanted.isEmpty())
        return shown;
    QList<ContentItem> matching;
    for (const ContentItem &item : std::as_const(shown)) {
        // Uses the kind after re-typing: a list forced to artists is matched by title alone,
        // whatever its items were before.
        const bool bySubtitle = item.kind == ContentItemKind::track
            || item.kind == ContentItemKind::album || item.kind == ContentItemKind::video;
        if (normalisedForSearch(item.title).contains(wanted)
            || (bySubtitle && normalisedForSearch(item.subtitle).contains(wanted)))
            matching.append(item);
    }
    return matching;
}

QStringList contentAllDiscChips(const ContentItemList &items, const ContentAllSource &source)
{
    const auto provider = contentAllMultiDiscProviderId(source);
    if (!provider)
        return {};
    // Built from all items passed in, without the disc or text filter, so choosing one disc need
    // not make the other chips vanish.
    const QList<MultiAlbumDiscGroup> groups = groupTracksByDisc(*provider, items.toList());
    if (groups.size() < 2)
        return {};
    QStringList chips{ContentAllAllDiscs.toString()};
    // The chip text is the group's title itself, the same text contentAllVisibleItems compares the
    // chosen disc with.
    for (const MultiAlbumDiscGroup &group : groups)
        chips.append(group.title);
    return chips;
}

ContentAllSortControl contentAllSortControl(
    const ContentAllSource &source, const ContentAllState &state, const ContentAllSortInputs &sorts)
{
    // A query of blanks does not count as searching, matching the filter, which ignores it as
    // well.
    if (state.status == ContentAllStatus::loading || !state.query.trimmed().isEmpty())
        return ContentAllSortControl::none;
    // First match wins when several inputs are set, so a list shows a single control at most.
    if (sorts.tidalMyCollectionSortable)
        return ContentAllSortControl::tidalMyCollection;
    if (sorts.qobuzReleaseSortable)
        return ContentAllSortControl::qobuzRelease;
    if (sorts.musicAlbumSortable && !state.items.isEmpty())
        return ContentAllSortControl::musicAlbum;
    // A list with a count row carries the favourite control there; a home my-playlist list in
    // its filter bar.
    if (sorts.favoriteSortable && !state.items.isEmpty() && !contentAllCountTypeLabel(source)
        && !isHomeMyPlaylistPath(pathOf(source)))
        return ContentAllSortControl::favorite;
    return ContentAllSortControl::none;
}

QString contentAllSortLabelKey(
    ContentAllSortControl control, const ContentAllSource &source, const ContentAllState &state)
{
    switch (control) {
    case ContentAllSortControl::none:
        return {};
    case ContentAllSortControl::favorite:
        return favoriteSortLabelFor(state.favoriteSortSuffix, isHomeMyPlaylistPath(pathOf(source)));
    case ContentAllSortControl::musicAlbum:
        return musicAlbumSortLabelKey(musicAlbumSortModeAt(state.musicAlbumSortIndex));
    case ContentAllSortControl::qobuzRelease:
        return qobuzReleaseSortOptionAt(state.qobuzReleaseSortIndex).labelKey;
    case ContentAllSortControl::tidalMyCollection:
        // With no filter chosen yet, the name of the initial one in the default slot stands in, so
        // the control still has a label.
        return state.tidalMyCollectionFilter
            .value_or(TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot::Defaults))
            .name;
    }
    return {};
}

ContentAllBodyChoice contentAllBodyFor(
    const ContentAllSource &source, const ContentAllState &state, const ContentItemList &visible)
{
    if (state.status == ContentAllStatus::loading) {
        ContentAllSkeleton skeleton = ContentAllSkeleton::grid;
        // An unforced list has no kind to compare, so it does not match here and keeps the grid
        // unless it is the video album list.
        if (contentAllForcedKind(source) == ContentItemKind::track)
            skeleton = ContentAllSkeleton::trackRows;
        else if (contentAllIsVideoAlbumList(source))
            skeleton = ContentAllSkeleton::videoAlbumGrid;
        return {.body = ContentAllBody::skeleton, .skeleton = skeleton};
    }
    // A load that failed with nothing held says so and offers a retry; only a list that
    // answered with no items is empty.
    if (state.items.isEmpty() && state.status == ContentAllStatus::error)
        return {.body = ContentAllBody::failed};
    if (state.items.isEmpty()) {
        const auto folder = contentAllFolderInfo(source);
        // A folder with a missing or unknown type word has the track kind too, so it gets the play
        // row as well.
        const bool playControls = (folder && folder->kind == ContentItemKind::track)
            || contentAllAlwaysShowsPlayControlsWhenEmpty(source);
        return {.body = ContentAllBody::empty, .sortHeaded = true, .playControls = playControls};
    }
    // Reads the held items, not the visible ones, so a query cannot turn a category list into an
    // empty search. The empty case has returned above, which makes first() valid.
    const ContentItem &first = state.items.first();
    if (first.kind == ContentItemKind::category) {
        return {.body = first.id.startsWith(u"history:"_s) ? ContentAllBody::historyGrid
                                                           : ContentAllBody::categoryList};
    }
    // Comes before the empty-search test: a list of several kinds keeps its sections body even
    // when the query matches nothing.
    if (showsGroupedSections(source, state))
        return {.body = ContentAllBody::groupedSections};
    if (visible.isEmpty())
        return {.body = ContentAllBody::searchEmpty, .sortHeaded = true};
    if (contentAllIsFlatMixed(source))
        return {.body = ContentAllBody::flatMixedGrid};
    // From here on there is at least one visible item, and the first one, already re-typed, speaks
    // for the whole list.
    const ContentItemKind kind = visible.kindAt(0);
    if (kind == ContentItemKind::track)
        return {.body = ContentAllBody::trackList, .sortHeaded = true};
    if (kind == ContentItemKind::video)
        return {.body = ContentAllBody::videoGrid, .sortHeaded = true};
    // Tested after tracks and videos, so a video album list whose first item is a track is still
    // drawn as a track list.
    if (contentAllIsVideoAlbumList(source))
        return {.body = ContentAllBody::videoAlbumGrid};
    if (!isCollectionKind(kind))
        return {.body = ContentAllBody::cardGrid, .sortHeaded = true};
    return {.body = ContentAllBody::togglableGrid};
}

int contentAllThumbTopInset(const ContentAllSource &source, const ContentAllState &state,
    const ContentItemList &visible, bool hasSortControl)
{
    // The empty test has to stand before kindAt(0), which needs an item. Categories and sections
    // start at the top.
    if (state.status == ContentAllStatus::loading || state.items.isEmpty()
        || state.items.kindAt(0) == ContentItemKind::category
        || showsGroupedSections(source, state))
        return 0;
    // When the filter hides everything, the held items still give the kind, so the inset does not
    // depend on a match.
    const ContentItemKind kind = visible.isEmpty() ? state.items.kindAt(0) : visible.kindAt(0);
    // These kinds take a fixed inset, whether or not there is a sort control.
    if (isCollectionKind(kind))
        return 40;
    // The sort row adds 30 and the track or video row 47: tracks with a sort control start at 77,
    // without one at 47, and artists with one at 30.
    const int base = hasSortControl ? 30 : 0;
    if (kind == ContentItemKind::track || kind == ContentItemKind::video)
        return base + 47;
    return base;
}

ContentAllCountRow contentAllCountRow(const ContentAllSource &source, const ContentAllState &state,
    int visibleCount, bool favoriteSortable)
{
    const std::optional<QString> label = contentAllCountTypeLabel(source);
    // While loading, or after a load that failed with nothing held, the count is not known: the
    // row would read 0 above the failure's words.
    const bool unknown = state.status == ContentAllStatus::loading
        || (state.status == ContentAllStatus::error && state.items.isEmpty());
    // The default row has shown unset, so neither a label nor a count reaches the screen.
    if (!label || unknown)
        return {};
    ContentAllCountRow row{.shown = true, .label = *label};
    const bool searching = !state.query.trimmed().isEmpty();
    // The total covers the whole list, not the matches, so while searching the visible items are
    // counted.
    if (searching)
        row.count = visibleCount;
    else if (state.items.isEmpty())
        row.count = 0;
    else
        row.count = state.total.value_or(int(state.items.size()));
    // A folder's edit action comes first and stays during a search, while the favourite sort is
    // withdrawn then.
    if (contentAllFolderInfo(source))
        row.action = ContentAllCountRow::Action::modifyFolder;
    else if (favoriteSortable && !isHomeMyPlaylistPath(pathOf(source)) && !searching)
        row.action = ContentAllCountRow::Action::favoriteSort;
    return row;
}

ContentAllDeleteAction contentAllDeleteAction(
    const ContentAllDeletability &deletability, const ContentAllState &state)
{
    if (!deletability.favorite && !deletability.myPlaylistBulk && !deletability.recent)
        return {};
    // Favourites decide this even if another flag is set too: such a list deletes item by item and
    // has no selection to confirm.
    const bool instant = deletability.favorite;
    return {.shown = true,
        .textKey = state.deleteMode && instant ? u"done"_s : u"queue_delete"_s,
        .enabled = !state.deleting,
        .instant = instant};
}

ContentAllDeleteAction::Press contentAllDeletePress(
    const ContentAllDeleteAction &action, const ContentAllState &state)
{
    // Disabled while a delete is running, so a second press then can neither switch the mode nor
    // ask again.
    if (!action.shown || !action.enabled)
        return ContentAllDeleteAction::Press::nothing;
    // The first press enters delete mode on either type of list. On a list that deletes at once
    // the next press leaves it again; on a selecting list it goes on to the selection below.
    if (!state.deleteMode || action.instant)
        return ContentAllDeleteAction::Press::toggleDeleteMode;
    // Delete mode stays on here, so the user can still pick items and press again.
    if (state.selectedIds.isEmpty())
        return ContentAllDeleteAction::Press::nothing;
    return ContentAllDeleteAction::Press::confirmDelete;
}

QString contentAllFavoriteDeleteToast(const ResultValue<bool> &answer)
{
    // An error wins over the data, and the empty string stands for no toast.
    return !answer.error && answer.data == true ? u"success_remove_favorite"_s : QString();
}

} // namespace orvia
