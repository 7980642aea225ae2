/*
 * Checks the free functions that decide how a content list is sorted, filtered, laid out and
 * refreshed, with no bloc, socket or clock involved. Many slots come in pairs: the `_data` slot
 * fills a table, and the slot of the same name runs once per row, taking its inputs with QFETCH
 * and comparing against an expected column with QTEST. The small builders ahead of the class make
 * the items and states that are fed in. Each slot builds its own values, so the slots can run in
 * any order.
 */
#include "test_registry.h"

#include "content_list_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_view_rules.h"
#include "orvia_one/shared/content_list/content_list_reactions.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"

#include <QTest>

// Test columns keep their values through QMetaType. The macro specializes a Qt template, so it has
// to stand outside any namespace, which is why the names are fully qualified.
Q_DECLARE_METATYPE(orvia::ContentAllBody)
Q_DECLARE_METATYPE(orvia::ContentAllSkeleton)
Q_DECLARE_METATYPE(orvia::ContentAllSortControl)
Q_DECLARE_METATYPE(orvia::ContentAllState)
Q_DECLARE_METATYPE(orvia::ContentListReactions)
Q_DECLARE_METATYPE(orvia::ContentItemKind)
Q_DECLARE_METATYPE(orvia::ContentAllCountRow::Action)
Q_DECLARE_METATYPE(orvia::ContentAllDeleteAction::Press)
Q_DECLARE_METATYPE(orvia::MusicAlbumSortMode)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using content_list_rig::idsOf;
using content_list_rig::viewAllSource;

// Leaves `raw` at its default, so a rule that reads the record finds nothing there unless the
// caller fills it in, as `album` does.
ContentItem itemOf(ContentItemKind kind, const QString &id, const QString &title = {},
    const QString &subtitle = {})
{
    return ContentItem{.kind = kind, .id = id, .title = title, .subtitle = subtitle};
}

// Items of the given kinds in the given order, with ids counted from 1: {album, track} gives an
// album "1" and a track "2". `deleteAction` relies on that first id.
QList<ContentItem> itemsOf(std::initializer_list<ContentItemKind> kinds)
{
    QList<ContentItem> items;
    int id = 0;
    for (const ContentItemKind kind : kinds)
        items.append(itemOf(kind, QString::number(++id)));
    return items;
}

// A state as it stands after a successful load. Everything except the status and the items keeps
// its default, so a slot sets just the fields it is about.
ContentAllState loaded(QList<ContentItem> items)
{
    ContentAllState state;
    state.status = ContentAllStatus::loaded;
    state.items = std::move(items);
    return state;
}

// The release text goes into the record unparsed, so rows can try different date spellings. An
// empty `released` still writes the key, with an empty string.
ContentItem album(const QString &id, const QString &title, const QString &released)
{
    ContentItem item = itemOf(ContentItemKind::album, id, title);
    item.raw["#rel"] = released.toStdString();
    return item;
}

// The id doubles as the title, and "2-1" is read as disc 2, track 1. The source is the same word
// that the disc slot passes as `multiDiscProviderId`.
ContentItem discTrack(const QString &id, int disc, int number)
{
    return ContentItem{.kind = ContentItemKind::track,
        .id = id,
        .title = id,
        .raw = Json{{"source", "QOBUZ"}, {"media_number", disc}, {"track_number", number}}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ContentListRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void favoriteSortStartsFromTheSavedIndex_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("suffix");
        QTest::addRow("saved 3") << u"favorite_track"_s << 3 << u"TITLE_ASC"_s;
        // Saved 5 means `_THUMBUP`, although the home options list it fourth. The saved numbers
        // are a numbering of their own and must not be taken for positions in the offered list.
        QTest::addRow("saved 5") << u"favorite_album"_s << 5 << u"_THUMBUP"_s;
        // Numbers outside the table, above or below, fall back to `_RECENT`; they do not wrap
        // round as the album sort indexes do.
        QTest::addRow("saved past the table") << u"favorite_album"_s << 7 << u"_RECENT"_s;
        QTest::addRow("saved negative") << u"favorite_album"_s << -1 << u"_RECENT"_s;
        QTest::addRow("home my playlists ignore it")
            << u"home_my_playlist|TIDAL"_s << 2 << u"_RECENT"_s;
        QTest::addRow("recent lists ignore it") << u"orvia|recent|album|"_s << 2 << u"_RECENT"_s;
    }
    void favoriteSortStartsFromTheSavedIndex()
    {
        QFETCH(QString, path);
        QFETCH(int, saved);
        QTEST(initialFavoriteSortSuffix(viewAllSource(path), saved), "suffix");
    }

    void favoriteSortOptionsAndLabels()
    {
        QStringList plain;
        for (const FavoriteSortOption &option : favoriteSortOptions(false))
            plain.append(option.suffix);
        // The whole list is compared, so the order of the options is fixed here along with their
        // presence.
        QCOMPARE(plain,
            (QStringList{u"_RECENT"_s, u"_PREFERENCE"_s, u"_PLAY_FREQUENCY"_s, u"TITLE_ASC"_s,
                u"TITLE_DESC"_s}));
        QStringList home;
        for (const FavoriteSortOption &option : favoriteSortOptions(true))
            home.append(option.suffix);
        // The home list has one more entry, `_THUMBUP`, placed before the two title sorts.
        // TITLE_ASC is therefore at position 3 in the plain list and at position 4 here.
        QCOMPARE(home,
            (QStringList{u"_RECENT"_s, u"_PREFERENCE"_s, u"_PLAY_FREQUENCY"_s, u"_THUMBUP"_s,
                u"TITLE_ASC"_s, u"TITLE_DESC"_s}));
        // The way back from suffix to saved number. It has to agree with the "saved 5" row of
        // `favoriteSortStartsFromTheSavedIndex_data`, or a saved sort would come back as another
        // one.
        QCOMPARE(favoriteSortSavedIndex(u"_THUMBUP"_s), std::optional(5));
        // An unknown suffix has no number at all, which a caller can tell apart from a valid index
        // 0.
        QCOMPARE(favoriteSortSavedIndex(u"_ELSE"_s), std::optional<int>());
        // "_THUMBUP" is not offered on a plain list: its label falls back to the first one's.
        QCOMPARE(favoriteSortLabelFor(u"_THUMBUP"_s, false), u"filter_recent"_s);
        QCOMPARE(favoriteSortLabelFor(u"_THUMBUP"_s, true), u"filter_thumbup"_s);
        QCOMPARE(favoriteSortLabelFor(u"TITLE_DESC"_s, false), u"filter_name_desc"_s);
    }

    void albumAndReleaseIndexesWrap()
    {
        // The index wraps in both directions: -1 gives the same mode as the last index, and 6,
        // past the end, comes round again. A caller can step an index up or down without clamping
        // it.
        QCOMPARE(musicAlbumSortModeAt(-1), MusicAlbumSortMode::nameDesc);
        QCOMPARE(musicAlbumSortModeAt(6), MusicAlbumSortMode::nameAsc);
        QCOMPARE(musicAlbumSortModeAt(1), MusicAlbumSortMode::releaseDesc);
        // Index 0 is descending, while -1 and 3 both land on ascending, just as index 1 does in
        // `sortLabels`.
        QCOMPARE(qobuzReleaseSortOptionAt(0).order, u"desc"_s);
        QCOMPARE(qobuzReleaseSortOptionAt(-1).order, u"asc"_s);
        QCOMPARE(qobuzReleaseSortOptionAt(3).labelKey, u"str_album_sort_release_asc"_s);
        QVERIFY(isQobuzReleasesViewAllPath(u"qobuzreleases|77|release_date|asc"_s));
        QVERIFY(!isQobuzReleasesViewAllPath(u"qobuzalbums|77"_s));
    }

    void albumsSortByMode_data()
    {
        QTest::addColumn<MusicAlbumSortMode>("mode");
        QTest::addColumn<QStringList>("ids");
        // 2001-05-01, 1999-03-02 (basic form), a bare year and nothing: the last two have no
        // release time and go last, by title.
        QTest::addRow("newest first") << MusicAlbumSortMode::releaseDesc
                                      << QStringList{u"may"_s, u"march"_s, u"none"_s, u"year"_s};
        // Not the reverse of the row above: only the two dated albums change places. The undated
        // ones stay at the end with "None" before "Year" in both directions.
        QTest::addRow("oldest first") << MusicAlbumSortMode::releaseAsc
                                      << QStringList{u"march"_s, u"may"_s, u"none"_s, u"year"_s};
        // Code-unit order: the lower-case title goes after every upper-case one.
        QTest::addRow("name ascending") << MusicAlbumSortMode::nameAsc
                                        << QStringList{u"may"_s, u"none"_s, u"year"_s, u"march"_s};
        // Here the order is the exact reverse of the ascending one. "apple" leads because 'a'
        // (0x61) is above 'Y' (0x59) in code units.
        QTest::addRow("name descending") << MusicAlbumSortMode::nameDesc
                                         << QStringList{u"march"_s, u"year"_s, u"none"_s, u"may"_s};
    }
    void albumsSortByMode()
    {
        QFETCH(MusicAlbumSortMode, mode);
        ContentItem march = album(u"march"_s, u"zoo"_s, u"19990302"_s);
        // The album title of the record wins over the item's.
        march.raw["#abm"] = "apple";
        // The input order year, may, march, none equals none of the expected orders, so a list
        // returned unsorted fails every row. If the bare "2004" counted as a date, "year" would
        // lead the newest-first row.
        const QList<ContentItem> albums{album(u"year"_s, u"Year"_s, u"2004"_s),
            album(u"may"_s, u"May"_s, u"2001-05-01T10:30:00Z"_s), march,
            album(u"none"_s, u"None"_s, QString())};
        QTEST(idsOf(sortMusicAlbumsByMode(albums, mode)), "ids");
    }

    void equalReleaseTimesFallBackToTheTitle()
    {
        // Two spellings of one instant, midnight UTC on 1 January 2020. The album titled "B" comes
        // first in the input, so the expected order a, b has to come from the title and not from
        // the input order.
        const QList<ContentItem> albums{album(u"b"_s, u"B"_s, u"2020-01-01"_s),
            album(u"a"_s, u"A"_s, u"2020-01-01T00:00:00+00:00"_s)};
        QCOMPARE(idsOf(sortMusicAlbumsByMode(albums, MusicAlbumSortMode::releaseDesc)),
            (QStringList{u"a"_s, u"b"_s}));
        // The same answer as for newest first. If the two times were read as different, one of the
        // two directions would put "b" first.
        QCOMPARE(idsOf(sortMusicAlbumsByMode(albums, MusicAlbumSortMode::releaseAsc)),
            (QStringList{u"a"_s, u"b"_s}));
    }

    void bodyChoice_data()
    {
        using K = ContentItemKind;
        QTest::addColumn<ContentAllSource>("source");
        QTest::addColumn<ContentAllState>("state");
        QTest::addColumn<QString>("query");
        QTest::addColumn<ContentAllBody>("body");
        QTest::addColumn<bool>("sortHeaded");
        QTest::addColumn<bool>("playControls");
        const ContentAllSource albums = viewAllSource(u"favorite_album"_s);
        // A default state is one that is still loading, which is why it gives the skeleton.
        ContentAllState loading;
        QTest::addRow("loading") << albums << loading << QString() << ContentAllBody::skeleton
                                 << false << false;
        ContentAllState failed;
        failed.status = ContentAllStatus::error;
        QTest::addRow("failed") << albums << failed << QString() << ContentAllBody::failed << false
                                << false;
        // The same path has play controls when it is loaded and empty, two rows further down, but
        // not when the load failed.
        QTest::addRow("failed track folder")
            << viewAllSource(u"library_folder:12:track"_s) << failed << QString()
            << ContentAllBody::failed << false << false;
        QTest::addRow("empty") << albums << loaded({}) << QString() << ContentAllBody::empty << true
                               << false;
        QTest::addRow("empty track folder")
            << viewAllSource(u"library_folder:12:track"_s) << loaded({}) << QString()
            << ContentAllBody::empty << true << true;
        // Differs from the row above only in the last part of the path. With no items to judge by,
        // the path alone tells a track folder, which has play controls, from an album folder,
        // which has none.
        QTest::addRow("empty album folder")
            << viewAllSource(u"library_folder:12:album"_s) << loaded({}) << QString()
            << ContentAllBody::empty << true << false;
        QTest::addRow("empty cache") << viewAllSource(u"my/cache"_s) << loaded({}) << QString()
                                     << ContentAllBody::empty << true << true;
        // This row and the next both open with a category. Here the path and the "history:" id
        // both speak of history, and the months get a grid; the plain genres get a list.
        ContentAllState history
            = loaded({itemOf(K::category, u"history:2026-05"_s), itemOf(K::album, u"a"_s)});
        QTest::addRow("history months") << viewAllSource(u"history"_s) << history << QString()
                                        << ContentAllBody::historyGrid << false << false;
        QTest::addRow("categories first")
            << viewAllSource(u"genres"_s) << loaded(itemsOf({K::category, K::album, K::track}))
            << QString() << ContentAllBody::categoryList << false << false;
        // The kinds differ and the source forces none, so the items are split into sections. The
        // next rows show sources for which mixed kinds stay together.
        QTest::addRow("mixed kinds")
            << viewAllSource(u"search"_s) << loaded(itemsOf({K::album, K::track})) << QString()
            << ContentAllBody::groupedSections << false << false;
        QTest::addRow("mixed kinds of a detail are not grouped")
            << ContentAllSource{ContentAllDetail{}} << loaded(itemsOf({K::track, K::video}))
            << QString() << ContentAllBody::trackList << true << false;
        // The same items as in "mixed kinds", but the source's type names a kind. The track among
        // them no longer causes sections.
        QTest::addRow("mixed kinds of a forced kind are not grouped")
            << viewAllSource(u"x"_s, u"ALBUM"_s) << loaded(itemsOf({K::album, K::track}))
            << QString() << ContentAllBody::togglableGrid << false << false;
        // A `tidalv2|` path does not settle this by itself: `sourceTests` has one with the type
        // ALBUM that is not flat mixed.
        QTest::addRow("flat mixed") << viewAllSource(u"tidalv2|home|1"_s, u"HORIZONTAL_LIST"_s)
                                    << loaded(itemsOf({K::album, K::playlist})) << QString()
                                    << ContentAllBody::flatMixedGrid << false << false;
        // Items are held but "zzz" matches none of them. This is kept apart from `empty`, where
        // the list itself has nothing in it.
        QTest::addRow("search finds nothing") << albums << loaded(itemsOf({K::album})) << u"zzz"_s
                                              << ContentAllBody::searchEmpty << true << false;
        QTest::addRow("tracks") << viewAllSource(u"favorite_track"_s) << loaded(itemsOf({K::track}))
                                << QString() << ContentAllBody::trackList << true << false;
        // The path is that of the tracks row above, but the item is a video, so the kind of the
        // item decides the layout here.
        QTest::addRow("videos") << viewAllSource(u"favorite_track"_s) << loaded(itemsOf({K::video}))
                                << QString() << ContentAllBody::videoGrid << true << false;
        // The opposite case: the item is a plain album, which the "albums" row shows as a
        // togglable grid, and the path makes the difference.
        QTest::addRow("video albums")
            << viewAllSource(u"video_albums"_s) << loaded(itemsOf({K::album})) << QString()
            << ContentAllBody::videoAlbumGrid << false << false;
        QTest::addRow("artists") << viewAllSource(u"favorite_artist"_s)
                                 << loaded(itemsOf({K::artist})) << QString()
                                 << ContentAllBody::cardGrid << true << false;
        QTest::addRow("albums") << albums << loaded(itemsOf({K::album})) << QString()
                                << ContentAllBody::togglableGrid << false << false;
        QTest::addRow("mixes") << viewAllSource(u"mixes"_s) << loaded(itemsOf({K::mix}))
                               << QString() << ContentAllBody::togglableGrid << false << false;
    }
    void bodyChoice()
    {
        QFETCH(ContentAllSource, source);
        QFETCH(ContentAllState, state);
        QFETCH(QString, query);
        // `state` is this row's own copy, so writing to it leaves the table alone. The query must
        // be the text used for filtering below: the body is chosen from the full list, the query
        // and the visible list together, and they have to agree.
        state.query = query;
        const ContentItemList visible
            = contentAllVisibleItems(state.items, source, ContentAllAllDiscs.toString(), query);
        // `state` still holds the unfiltered items while `visible` holds what is left of them,
        // which lets the choice tell an empty list from a search without results.
        const ContentAllBodyChoice choice = contentAllBodyFor(source, state, visible);
        QTEST(choice.body, "body");
        QTEST(choice.sortHeaded, "sortHeaded");
        QTEST(choice.playControls, "playControls");
    }

    void skeletonFollowsTheList_data()
    {
        QTest::addColumn<ContentAllSource>("source");
        QTest::addColumn<ContentAllSkeleton>("skeleton");
        QTest::addRow("tracks") << viewAllSource(u"x"_s, u"TRACK"_s)
                                << ContentAllSkeleton::trackRows;
        QTest::addRow("video albums")
            << viewAllSource(u"video_albums"_s) << ContentAllSkeleton::videoAlbumGrid;
        QTest::addRow("anything else") << viewAllSource(u"x"_s) << ContentAllSkeleton::grid;
    }
    void skeletonFollowsTheList()
    {
        QFETCH(ContentAllSource, source);
        // The state is the default one and nothing is visible, so the source is all there is to
        // choose the skeleton from. That is the situation before the first page arrives.
        QTEST(contentAllBodyFor(source, ContentAllState{}, {}).skeleton, "skeleton");
    }

    void theSearchTextFiltersWhatIsShown()
    {
        using K = ContentItemKind;
        // "Coltrane" stands in the subtitles of two tracks and of one artist, and "blue" in a
        // track title and an album title, so each search below has something it must find and
        // something it must leave out.
        const QList<ContentItem> items{itemOf(K::track, u"t1"_s, u"Blue Train"_s, u"Coltrane"_s),
            itemOf(K::track, u"t2"_s, u"Giant Steps"_s, u"John Coltrane"_s),
            itemOf(K::artist, u"a1"_s, u"Miles"_s, u"Coltrane's friend"_s),
            itemOf(K::album, u"b1"_s, u"Kind of Blue"_s, u"Miles Davis"_s)};
        const ContentAllSource source = viewAllSource(u"search"_s);
        // Blanks only: nothing filtered.
        QCOMPARE(contentAllVisibleItems(items, source, u"all"_s, u"   "_s).size(), 4);
        // Case and blanks do not matter.
        QCOMPARE(idsOf(contentAllVisibleItems(items, source, u"all"_s, u" blue tr ain"_s)),
            QStringList{u"t1"_s});
        // The text may stand anywhere in the title: at the start in "Blue Train", at the end in
        // "Kind of Blue". The hits keep the order of the list.
        QCOMPARE(idsOf(contentAllVisibleItems(items, source, u"all"_s, u"BLUE"_s)),
            (QStringList{u"t1"_s, u"b1"_s}));
        // Tracks and albums match by their subtitle; artists do not.
        QCOMPARE(idsOf(contentAllVisibleItems(items, source, u"all"_s, u"coltrane"_s)),
            (QStringList{u"t1"_s, u"t2"_s}));
        // Blanks are dropped from the item's text as well as from the query, or "milesdavis" could
        // not be found in "Miles Davis". The artist "Miles" is no hit, as "davis" is missing from
        // its title.
        QCOMPARE(idsOf(contentAllVisibleItems(items, source, u"all"_s, u"milesdavis"_s)),
            QStringList{u"b1"_s});
    }

    // A fixed list is ordered by disc and then by track number, and gets one chip per disc after
    // an "all" chip. The chip's own text is what the filter takes to pick a disc.
    void discsGroupTheTracksOfAFixedList()
    {
        // Loaded out of disc order.
        const QList<ContentItem> tracks{
            discTrack(u"2-1"_s, 2, 1), discTrack(u"1-2"_s, 1, 2), discTrack(u"1-1"_s, 1, 1)};
        const ContentAllSource album{
            ContentAllStatic{.items = tracks, .multiDiscProviderId = u"QOBUZ"_s}};
        // Two discs make three chips: "all" at 0, then one for each disc, so index 2 below is the
        // second disc.
        const QStringList chips = contentAllDiscChips(tracks, album);
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips.first(), u"all"_s);
        QCOMPARE(idsOf(contentAllVisibleItems(tracks, album, u"all"_s, {})),
            (QStringList{u"1-1"_s, u"1-2"_s, u"2-1"_s}));
        QCOMPARE(
            idsOf(contentAllVisibleItems(tracks, album, chips.at(2), {})), QStringList{u"2-1"_s});
        // A chip text that names no disc shows nothing; it does not fall back to the whole list.
        QVERIFY(contentAllVisibleItems(tracks, album, u"no such disc"_s, {}).isEmpty());
        // One disc: no chips.
        const QList<ContentItem> single{discTrack(u"1-1"_s, 1, 1), discTrack(u"1-2"_s, 1, 2)};
        // With a single disc the chip list is empty, without even the "all" chip, since there is
        // nothing to choose between.
        QVERIFY(contentAllDiscChips(single,
            ContentAllSource{ContentAllStatic{.items = single, .multiDiscProviderId = u"QOBUZ"_s}})
                    .isEmpty());
    }

    void sortControl_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<QString>("query");
        QTest::addColumn<ContentAllSortControl>("control");
        // The Tidal and Qobuz controls stay on an empty list, whereas the favourite control
        // disappears with the items, as "favourite empty" shows.
        QTest::addRow("tidal on an empty list")
            << u"users/4711/favorites/albums"_s << false << QString()
            << ContentAllSortControl::tidalMyCollection;
        QTest::addRow("qobuz on an empty list")
            << u"qobuzreleases|77"_s << false << QString() << ContentAllSortControl::qobuzRelease;
        // `countRow` shows no count row for `favorite_video`, so the sort control has to stand by
        // itself here.
        QTest::addRow("favourite without count row")
            << u"favorite_video"_s << true << QString() << ContentAllSortControl::favorite;
        QTest::addRow("favourite empty")
            << u"favorite_video"_s << false << QString() << ContentAllSortControl::none;
        // The count row of this path already offers the sort, as `countRow_data` has it, so a
        // control here would be a second one for the same thing.
        QTest::addRow("favourite with count row carries it there")
            << u"favorite_album"_s << true << QString() << ContentAllSortControl::none;
        QTest::addRow("library folder")
            << u"library_folder:7:album"_s << true << QString() << ContentAllSortControl::none;
        QTest::addRow("home my playlists use the filter bar")
            << u"home_my_playlist"_s << true << QString() << ContentAllSortControl::none;
        // The path is one that has a control even when empty; the query alone takes it away.
        QTest::addRow("none while searching")
            << u"users/4711/favorites/albums"_s << true << u"x"_s << ContentAllSortControl::none;
    }
    void sortControl()
    {
        QFETCH(QString, path);
        QFETCH(bool, withItems);
        QFETCH(QString, query);
        const ContentAllSource source = viewAllSource(path);
        ContentAllState state
            = loaded(withItems ? itemsOf({ContentItemKind::album}) : QList<ContentItem>());
        state.query = query;
        // The flags come from the same path predicates that the rules provide, so a row fails as
        // well when a predicate misjudges its path.
        const ContentAllSortInputs sorts{.favoriteSortable = takesFavoriteSortSuffix(path),
            .qobuzReleaseSortable = isQobuzReleasesViewAllPath(path),
            .tidalMyCollectionSortable = TidalMyCollectionSort::isMyCollectionPath(path)};
        QTEST(contentAllSortControl(source, state, sorts), "control");
        // Never while loading.
        QCOMPARE(
            contentAllSortControl(source, ContentAllState{}, sorts), ContentAllSortControl::none);
    }

    void sortLabels()
    {
        // All three sort fields are set at once and to different sorts, which shows that each
        // control takes its label from its own field.
        ContentAllState state = loaded({});
        state.favoriteSortSuffix = u"TITLE_ASC"_s;
        // Out of range on purpose: -1 wraps to name descending, so the label lookup must go
        // through the same wrapping as the sort.
        state.musicAlbumSortIndex = -1;
        state.qobuzReleaseSortIndex = 1;
        const ContentAllSource source = viewAllSource(u"favorite_video"_s);
        QCOMPARE(contentAllSortLabelKey(ContentAllSortControl::favorite, source, state),
            u"filter_name_ase"_s);
        QCOMPARE(contentAllSortLabelKey(ContentAllSortControl::musicAlbum, source, state),
            u"str_album_sort_name_desc"_s);
        QCOMPARE(contentAllSortLabelKey(ContentAllSortControl::qobuzRelease, source, state),
            u"str_album_sort_release_asc"_s);
        // Nothing was set for this control, so the expected key is the label of its default sort.
        QCOMPARE(contentAllSortLabelKey(ContentAllSortControl::tidalMyCollection, source, state),
            u"music_filter_recent_add"_s);
    }

    void thumbTopInset_data()
    {
        using K = ContentItemKind;
        QTest::addColumn<QList<ContentItem>>("items");
        QTest::addColumn<bool>("sortControl");
        QTest::addColumn<int>("inset");
        QTest::addRow("playlist grid") << itemsOf({K::playlist}) << true << 40;
        // The sort control accounts for 30 of the inset: 77 with it, 47 in the row below without
        // it.
        QTest::addRow("tracks with a sort control") << itemsOf({K::track}) << true << 77;
        QTest::addRow("tracks without") << itemsOf({K::track}) << false << 47;
        QTest::addRow("artists with a sort control") << itemsOf({K::artist}) << true << 30;
        // From here on the inset is 0 although a sort control is present, so for categories,
        // grouped sections and an empty list the control adds nothing.
        QTest::addRow("categories") << itemsOf({K::category}) << true << 0;
        QTest::addRow("grouped sections") << itemsOf({K::album, K::track}) << true << 0;
        QTest::addRow("empty") << QList<ContentItem>() << true << 0;
    }
    void thumbTopInset()
    {
        QFETCH(QList<ContentItem>, items);
        QFETCH(bool, sortControl);
        const ContentAllSource source = viewAllSource(u"x"_s);
        // The items go in twice, as the held list and as the visible one, which stands for a list
        // without a search.
        QTEST(contentAllThumbTopInset(source, loaded(items), items, sortControl), "inset");
    }

    void countRow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        QTest::addColumn<ContentAllCountRow::Action>("action");
        using A = ContentAllCountRow::Action;
        // The part after the colon does not keep the path from being read as `favorite_album`. The
        // count is the total of 120, not the two items held.
        QTest::addRow("favourite albums")
            << u"favorite_album:x"_s << QString() << true << 120 << u"Album"_s << A::favoriteSort;
        // During a search the row counts the two visible items instead of the 120, and the sort
        // action is gone.
        QTest::addRow("searching counts what shows")
            << u"favorite_album"_s << u"a"_s << true << 2 << u"Album"_s << A::none;
        // A query of blanks is no search, in keeping with the filter, which lets everything
        // through for it.
        QTest::addRow("blank search counts the total")
            << u"favorite_album"_s << u"  "_s << true << 120 << u"Album"_s << A::favoriteSort;
        QTest::addRow("folder") << u"library_folder:9:playlist"_s << QString() << true << 120
                                << u"Playlist"_s << A::modifyFolder;
        // The folder id must be a number. With "x" there is no row at all, and the other fields
        // stay at their defaults.
        QTest::addRow("folder without a number")
            << u"library_folder:x:album"_s << QString() << false << 0 << QString() << A::none;
        QTest::addRow("library playlists") << u"library_my_playlist"_s << QString() << true << 120
                                           << u"Playlist"_s << A::favoriteSort;
        QTest::addRow("favourite of another kind")
            << u"favorite_video"_s << QString() << false << 0 << QString() << A::none;
    }
    void countRow()
    {
        QFETCH(QString, path);
        QFETCH(QString, query);
        // Two items are held and visible while the total is 120, so the expected count reveals
        // which of the two numbers the row took.
        ContentAllState state = loaded(itemsOf({ContentItemKind::album, ContentItemKind::album}));
        state.total = 120;
        state.query = query;
        const ContentAllCountRow row
            = contentAllCountRow(viewAllSource(path), state, 2, takesFavoriteSortSuffix(path));
        QTEST(row.shown, "shown");
        QTEST(row.count, "count");
        QTEST(row.label, "label");
        QTEST(row.action, "action");
    }

    // A load that failed with nothing held counts nothing: no row reads "0" above the failure.
    void aFailedLoadShowsNoCountRow()
    {
        for (const QString &path : {u"library_folder:9:playlist"_s, u"favorite_album:x"_s}) {
            ContentAllState state = loaded({});
            state.status = ContentAllStatus::error;
            const ContentAllCountRow row
                = contentAllCountRow(viewAllSource(path), state, 0, takesFavoriteSortSuffix(path));
            QVERIFY2(!row.shown, qPrintable(path));
            // The list is as empty as before and only the status differs. The row is back, so it
            // is the failed load that hides it and not the count of zero.
            state.status = ContentAllStatus::loaded;
            QVERIFY2(
                contentAllCountRow(viewAllSource(path), state, 0, takesFavoriteSortSuffix(path))
                    .shown,
                qPrintable(path));
        }
    }

    void folderInfo()
    {
        const auto folder = contentAllFolderInfo(viewAllSource(u"library_folder:17:artist"_s));
        // QVERIFY leaves the slot when it fails, so the dereferences below are reached only with a
        // value present.
        QVERIFY(folder);
        QCOMPARE(folder->folderId, 17);
        QCOMPARE(folder->kind, ContentItemKind::artist);
        QCOMPARE(folder->typeWord, u"ARTIST"_s);
        // Without a kind after the number, the folder is taken to hold tracks.
        const auto bare = contentAllFolderInfo(viewAllSource(u"library_folder:17"_s));
        QCOMPARE(bare->typeWord, u"TRACK"_s);
        QCOMPARE(bare->kind, ContentItemKind::track);
        // No number means no folder, and neither does a source that is not a view-all.
        QVERIFY(!contentAllFolderInfo(viewAllSource(u"library_folder:"_s)));
        QVERIFY(!contentAllFolderInfo(ContentAllSource{ContentAllStatic{}}));
    }

    void deleteAction_data()
    {
        using P = ContentAllDeleteAction::Press;
        QTest::addColumn<bool>("favorite");
        QTest::addColumn<bool>("bulk");
        QTest::addColumn<bool>("deleteMode");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("text");
        QTest::addColumn<P>("press");
        QTest::addRow("favourites, off")
            << true << false << false << false << false << u"queue_delete"_s << P::toggleDeleteMode;
        // For favourites, switching the mode on turns the same control into "done", and pressing
        // it leaves the mode again. For playlists the text stays and the press depends on the
        // selection.
        QTest::addRow("favourites, on")
            << true << false << true << false << false << u"done"_s << P::toggleDeleteMode;
        QTest::addRow("playlists, off")
            << false << true << false << false << false << u"queue_delete"_s << P::toggleDeleteMode;
        QTest::addRow("playlists, nothing selected")
            << false << true << true << false << false << u"queue_delete"_s << P::nothing;
        // A press with a selection asks for confirmation first; it does not delete at once.
        QTest::addRow("playlists, selected")
            << false << true << true << false << true << u"queue_delete"_s << P::confirmDelete;
        // The selection is still there, but a running delete takes precedence, so a second press
        // cannot start another.
        QTest::addRow("while deleting")
            << false << true << true << true << true << u"queue_delete"_s << P::nothing;
        QTest::addRow("not deletable")
            << false << false << false << false << false << QString() << P::nothing;
    }
    void deleteAction()
    {
        QFETCH(bool, favorite);
        QFETCH(bool, bulk);
        QFETCH(bool, deleteMode);
        QFETCH(bool, deleting);
        QFETCH(bool, selection);
        ContentAllState state = loaded(itemsOf({ContentItemKind::playlist}));
        state.deleteMode = deleteMode;
        state.deleting = deleting;
        // "1" is the id that `itemsOf` gives its first item, here the one playlist.
        if (selection)
            state.selectedIds = {u"1"_s};
        const ContentAllDeleteAction action
            = contentAllDeleteAction({.favorite = favorite, .myPlaylistBulk = bulk}, state);
        QTEST(action.textKey, "text");
        // Only a running delete disables a shown action. An empty selection leaves it enabled, and
        // it is the press that then does nothing.
        QCOMPARE(action.enabled, action.shown && !deleting);
        QTEST(contentAllDeletePress(action, state), "press");
    }

    void sourceTests()
    {
        QVERIFY(contentAllShowsGenreFilter(viewAllSource(u"qobuztag/jazz"_s), false));
        QVERIFY(contentAllShowsGenreFilter(viewAllSource(u"home_my_playlist"_s), false));
        // The second argument turns the genre filter on for a path that says nothing about genres.
        // The next check shows that a library folder refuses it even so.
        QVERIFY(contentAllShowsGenreFilter(viewAllSource(u"x"_s), true));
        QVERIFY(!contentAllShowsGenreFilter(viewAllSource(u"library_folder:3:album"_s), true));
        // The prefix is enough for the search to be offered; the folder needs no valid number,
        // unlike for the count row.
        QVERIFY(contentAllOffersSearch(viewAllSource(u"library_folder:x"_s), {}));
        // A fixed list has no path to go by, so the second argument is what earns it the search.
        QVERIFY(contentAllOffersSearch(
            ContentAllSource{ContentAllStatic{}}, u"qobuz_artist_suggestions"_s));
        QVERIFY(!contentAllOffersSearch(viewAllSource(u"albums"_s), u"Albums"_s));
        QVERIFY(contentAllArtistFillViewportOnly(viewAllSource(u"tidal|Artists|1"_s)));
        // A search for composers is treated like a list of artists, while one for albums is not.
        QVERIFY(contentAllArtistFillViewportOnly(
            ContentAllSource{ContentAllSearch{.kind = ContentItemKind::composer}}));
        QVERIFY(!contentAllArtistFillViewportOnly(
            ContentAllSource{ContentAllSearch{.kind = ContentItemKind::album}}));
        QVERIFY(contentAllIsFlatMixed(viewAllSource(u"applemusiclibrary/recently-added"_s)));
        // This path is flat mixed in spite of the type TRACK, whereas the type ALBUM on a path
        // without the CONTINUE_LISTENING part is not.
        QVERIFY(
            contentAllIsFlatMixed(viewAllSource(u"tidalv2|x|CONTINUE_LISTENING"_s, u"TRACK"_s)));
        QVERIFY(!contentAllIsFlatMixed(viewAllSource(u"tidalv2|x"_s, u"ALBUM"_s)));
    }

    void reactionsFollowTheSource_data()
    {
        QTest::addColumn<ContentAllSource>("source");
        QTest::addColumn<ContentListReactions>("reactions");
        // Flags that a row does not name keep their default, and the whole struct is compared. A
        // row therefore fails too when a list reacts to something it should ignore.
        QTest::addRow("favourite playlists")
            << viewAllSource(u"favorite_playlist"_s)
            << ContentListReactions{
                   .favoriteChange = true, .homeRefresh = true, .playlistDelete = true};
        // Unlike the favourite playlists above, this list does not follow favourite changes.
        QTest::addRow("library playlists")
            << viewAllSource(u"library_my_playlist"_s)
            << ContentListReactions{.homeRefresh = true, .playlistDelete = true};
        QTest::addRow("tidal playlists") << viewAllSource(u"users/4711/playlists"_s)
                                         << ContentListReactions{.playlistDelete = true};
        // The `favorites` part of the path is the one difference from the row above, and it adds
        // the reaction to favourite changes.
        QTest::addRow("tidal favourite playlists")
            << viewAllSource(u"users/4711/favorites/playlists"_s)
            << ContentListReactions{.favoriteChange = true, .playlistDelete = true};
        // The path "x" says nothing, so the source's type alone brings the reaction, and it does
        // so in lower case.
        QTest::addRow("a playlist view")
            << viewAllSource(u"x"_s, u"playlist"_s) << ContentListReactions{.playlistDelete = true};
        QTest::addRow("folder") << viewAllSource(u"library_folder:3:album"_s)
                                << ContentListReactions{.libraryFolders = true};
        QTest::addRow("library albums") << viewAllSource(u"albums:desc|artist"_s)
                                        << ContentListReactions{.favoriteFolder = true};
        QTest::addRow("recent playlists")
            << viewAllSource(u"orvia|recent|playlist|"_s)
            << ContentListReactions{
                   .homeRefresh = true, .playlistDelete = true, .recentModules = true};
        QTest::addRow("kugou favourites")
            << viewAllSource(u"kugou|fav|song"_s) << ContentListReactions{.favoriteChange = true};
        // The query begins like a favourite path, but it is search text and must not be matched as
        // a path.
        QTest::addRow("a search") << ContentAllSource{ContentAllSearch{.query = u"favorite_"_s}}
                                  << ContentListReactions{};
    }
    void reactionsFollowTheSource()
    {
        QFETCH(ContentAllSource, source);
        QTEST(contentListReactionsFor(source), "reactions");
    }

    void favoriteChangesMatchTheListsKind_data()
    {
        using K = ContentItemKind;
        QTest::addColumn<QString>("path");
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<bool>("matches");
        QTest::addRow("album list, album") << u"favorite_album"_s << K::album << u"TIDAL"_s << true;
        QTest::addRow("album list, track")
            << u"favorite_album"_s << K::track << u"TIDAL"_s << false;
        // A track list follows videos too, just as `favorite_track` can show a video grid in
        // `bodyChoice_data`.
        QTest::addRow("track list, video") << u"favorite_track"_s << K::video << u"TIDAL"_s << true;
        // Composers count as artists here, and the sort suffix after the colon plays no part in
        // the match.
        QTest::addRow("colon part ignored")
            << u"favorite_artist:TITLE_ASC"_s << K::composer << u"QOBUZ"_s << true;
        // An unknown word after `favorite_` matches nothing. An unknown last part of a `users/`
        // path, further down, matches everything instead.
        QTest::addRow("unknown favourite word")
            << u"favorite_thing"_s << K::album << u"X"_s << false;
        QTest::addRow("tidal videos, track")
            << u"users/1/favorites/videos"_s << K::track << u"TIDAL"_s << true;
        QTest::addRow("tidal videos, album")
            << u"users/1/favorites/videos"_s << K::album << u"TIDAL"_s << false;
        QTest::addRow("kugou singers") << u"kugou|fav|singer"_s << K::artist << u"KUGOU"_s << true;
        // The word `musicpd` in the third part stands for mixes; the part after it does not
        // disturb the match.
        QTest::addRow("bugs music pd") << u"bugs|like|musicpd|x"_s << K::mix << u"BUGS"_s << true;
        QTest::addRow("unknown last part follows all")
            << u"users/1/favorites/things"_s << K::album << u"TIDAL"_s << true;
        // This path names no kind, so the service decides: the same track event matches for
        // "youtube" and not for "TIDAL" in the next row. The lower-case spelling is accepted.
        QTest::addRow("video favourites, video service")
            << u"my/favorites"_s << K::track << u"youtube"_s << true;
        QTest::addRow("video favourites, tidal")
            << u"my/favorites"_s << K::track << u"TIDAL"_s << false;
    }
    void favoriteChangesMatchTheListsKind()
    {
        QFETCH(QString, path);
        QFETCH(ContentItemKind, kind);
        QFETCH(QString, mediaType);
        const ContentFavoriteChangedEvent event{.mediaType = mediaType, .kind = kind};
        QTEST(favoriteChangeMatchesList(path, event), "matches");
    }

    void likesPatchMatchingPlaylists()
    {
        // The event below says "p-7" while the item's id is "9", so the match can only come from
        // `clientKey`.
        ContentItem byKey{.kind = ContentItemKind::playlist,
            .id = u"9"_s,
            .raw = Json{{"clientKey", "p-7"}, {"thumbup", false}}};
        const ContentItem other{.kind = ContentItemKind::playlist, .id = u"8"_s};
        const QList<ContentItem> items{other, byKey};
        const auto patched = patchPlaylistLike(items,
            PlaylistLikeChangedEvent{.playlistId = u"p-7"_s, .thumbup = true, .likeCount = -4});
        QVERIFY(patched);
        // A playlist that the event does not mean must come back unchanged and in its old place.
        QCOMPARE(patched->first(), other);
        QCOMPARE(patched->at(1).raw.value("thumbup", false), true);
        // The event's count of -4 is raised to 0. Both spellings of the key are written, though
        // the record had neither; the fallback of -1 keeps a missing key from passing as 0.
        QCOMPARE(patched->at(1).raw.value("thumbupCount", -1), 0);
        QCOMPARE(patched->at(1).raw.value("thumbUpCount", -1), 0);
        // A playlist id of blanks only is treated as no id, and the answer is empty rather than an
        // unchanged list.
        QVERIFY(!patchPlaylistLike(items, PlaylistLikeChangedEvent{.playlistId = u"  "_s}));
    }

    void editsPatchOnlyWithAnItem()
    {
        // The two playlists share the id "5", so `isOrvia` in the record is what tells them apart.
        const ContentItem cloud{.kind = ContentItemKind::playlist,
            .id = u"5"_s,
            .title = u"Old"_s,
            .raw = Json{{"isOrvia", true}}};
        const ContentItem service{
            .kind = ContentItemKind::playlist, .id = u"5"_s, .title = u"Tidal"_s};
        const QList<ContentItem> items{cloud, service};
        // An event that names the playlist but brings no item has nothing to put in its place, so
        // the list comes back equal.
        QCOMPARE(patchPlaylistEdit(items, PlaylistEditedEvent{.playlistId = u"5"_s}), items);
        const ContentItem edited{.kind = ContentItemKind::playlist,
            .id = u"5"_s,
            .title = u"New"_s,
            .raw = Json{{"isOrvia", true}}};
        const ContentItemList patched
            = patchPlaylistEdit(items, PlaylistEditedEvent{.playlistId = u"5"_s, .item = edited});
        QCOMPARE(patched.at(0).title, u"New"_s);
        // A cloud playlist's edit leaves a service playlist of the same id alone.
        QCOMPARE(patched.at(1).title, u"Tidal"_s);
    }
};

} // namespace orvia::test

using orvia::test::ContentListRulesTest;
ORVIA_TEST(ContentListRulesTest)

#include "content_list_rules_test.moc"
