/*
 * Follows the album filter from its option table through the paths it builds to the choice the
 * bloc saves and restores. A fingerprint joins five option ids with "|" in the order of the
 * table's sections: sort, order, file type, bit depth, sampling rate. The same ids give the
 * albums, tracks and recommend paths, which readMusicViewAllPath() must be able to take apart
 * again. The folder goes into the albums path but not into the fingerprint, so a bloc created
 * later starts without it.
 */
#include "models/list_view_store.h"
#include "orvia_one/features/music/bloc/music_album_filter_state.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "sources/music/music_view_all_path.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Builds a filter from a fingerprint and a folder, which the fingerprint has no place for. Without
// a second argument the folder is empty, which means every folder.
MusicAlbumFilterState filterOf(const QString &fingerprint, const QString &folder = {})
{
    return MusicAlbumFilterState::fromFingerprint(fingerprint).copyWith({.folderPath = folder});
}

// Called after each change to the bloc and before its state or the store is read; the repeated
// passes also reach events posted while others are handled.
void runFilterEvents()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The ids of a section, in table order.
QStringList idsOf(int section)
{
    QStringList ids;
    for (const MusicAlbumFilterOption &option : musicAlbumFilterSections().at(section).options)
        ids.append(option.id);
    return ids;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class MusicAlbumFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theOptionTableHoldsFiveSections()
    {
        // The positions are part of the contract: the popover names its groups by these section
        // numbers, and a fingerprint lists its ids in the same order. Moving a section would give
        // stored choices another meaning.
        const QList<MusicAlbumFilterSection> &sections = musicAlbumFilterSections();
        QCOMPARE(sections.size(), 5);
        QStringList titles;
        for (const MusicAlbumFilterSection &section : sections)
            titles.append(section.titleKey);
        QCOMPARE(titles,
            (QStringList{u"music_sort_type"_s, u"music_sort_order"_s, u"music_file_type"_s,
                u"music_bit_depth"_s, u"music_sampling_rate"_s}));
        QCOMPARE(idsOf(0), (QStringList{u"title"_s, u"artist"_s, u"releaseDate"_s, u"plays"_s}));
        QCOMPARE(idsOf(1), (QStringList{u"asc"_s, u"desc"_s}));
        QCOMPARE(idsOf(2), (QStringList{u"ft_all"_s, u"ft_lossless"_s}));
        QCOMPARE(idsOf(3), (QStringList{u"bd_all"_s, u"bd_24"_s}));
        QCOMPARE(idsOf(4), (QStringList{u"sr_all"_s, u"sr_88"_s, u"sr_176"_s}));
    }

    void optionsCarryTheirStreamerNames_data()
    {
        // One row for each of the 13 options in the table. Sort options carry just a sort name,
        // order options just an order name, and quality options a filter type with its value. The
        // three "all" options carry none of these, which is why choosing them filters nothing.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");

        // "-" stands for absent.
        QTest::addRow("title") << u"title"_s << u"meta_info_title"_s << u"album"_s << u"-"_s
                               << u"-"_s << u"-"_s;
        QTest::addRow("artist") << u"artist"_s << u"music_artist"_s << u"album_artist"_s << u"-"_s
                                << u"-"_s << u"-"_s;
        QTest::addRow("release date") << u"releaseDate"_s << u"music_file_sort_release_date"_s
                                      << u"release_date"_s << u"-"_s << u"-"_s << u"-"_s;
        QTest::addRow("plays") << u"plays"_s << u"filter_play_frequency"_s << u"plays"_s << u"-"_s
                               << u"-"_s << u"-"_s;
        QTest::addRow("ascending")
            << u"asc"_s << u"A to Z"_s << u"-"_s << u"asc"_s << u"-"_s << u"-"_s;
        QTest::addRow("descending")
            << u"desc"_s << u"Z to A"_s << u"-"_s << u"desc"_s << u"-"_s << u"-"_s;
        QTest::addRow("every file type")
            << u"ft_all"_s << u"music_file_all_type"_s << u"-"_s << u"-"_s << u"-"_s << u"-"_s;
        QTest::addRow("lossless") << u"ft_lossless"_s << u"music_file_lossless"_s << u"-"_s
                                  << u"-"_s << u"lossless"_s << u"1"_s;
        QTest::addRow("every bit depth")
            << u"bd_all"_s << u"music_file_all_type"_s << u"-"_s << u"-"_s << u"-"_s << u"-"_s;
        // The value ends in "|", the character that also separates the fields of a path. The table
        // keeps it; the paths have to drop it.
        QTest::addRow("24 bit") << u"bd_24"_s << u"music_bit_depth_high"_s << u"-"_s << u"-"_s
                                << u"bitdepth"_s << u"24|"_s;
        QTest::addRow("every rate")
            << u"sr_all"_s << u"music_file_all_type"_s << u"-"_s << u"-"_s << u"-"_s << u"-"_s;
        QTest::addRow("88.2 kHz") << u"sr_88"_s << u"music_sampling_rate_normal"_s << u"-"_s
                                  << u"-"_s << u"samplerate"_s << u"88200|"_s;
        QTest::addRow("176.4 kHz") << u"sr_176"_s << u"music_sampling_rate_high"_s << u"-"_s
                                   << u"-"_s << u"samplerate"_s << u"176400|"_s;
    }

    void optionsCarryTheirStreamerNames()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(QString, sort);
        QFETCH(QString, order);
        QFETCH(QString, type);
        QFETCH(QString, value);

        const auto option = musicAlbumFilterOption(id);
        QVERIFY(option);
        // Turns an absent field into "-". A field that is present but empty stays empty and fails
        // the comparison, so the two cases are not mixed up.
        const auto text
            = [](const std::optional<QString> &field) { return field.value_or(u"-"_s); };
        QCOMPARE(option->labelKey, label);
        QCOMPARE(text(option->sortName), sort);
        QCOMPARE(text(option->orderName), order);
        QCOMPARE(text(option->filterType), type);
        QCOMPARE(text(option->filterValue), value);
        // An id outside the table gives no option, so a caller has to check before reading one.
        QVERIFY(!musicAlbumFilterOption(u"nope"_s));
    }

    void theFilterNamesItsLists_data()
    {
        // The albums path has eight fields: the kind, sort, order, one left empty here, three
        // filter slots and the folder. The tracks path has the same first seven and no folder, and
        // the recommend path has just the kind and the three slots. Empty fields keep their
        // separators, so a field's position tells what it is.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("albums");
        QTest::addColumn<QString>("tracks");
        QTest::addColumn<QString>("recommend");
        QTest::addColumn<bool>("index");
        QTest::addColumn<QStringList>("chips");

        QTest::addRow("nothing stored")
            << QString() << QString() << u"albums|album|asc|||||"_s << u"tracks|title|asc||||"_s
            << u"recommend|||"_s << true
            << QStringList{u"meta_info_title"_s, u"music_file_all_type"_s};
        // The artist sort has a different name in each path: album_artist for albums and artist
        // for tracks. The index is hidden because of the lossless filter; the row further down
        // with the same sort and order but no filter shows it.
        QTest::addRow("artist, descending, lossless")
            << u"artist|desc|ft_lossless|bd_all|sr_all"_s << QString()
            << u"albums|album_artist|desc||lossless:1|||"_s << u"tracks|artist|desc||lossless:1||"_s
            << u"recommend|lossless:1||"_s << false
            << QStringList{u"music_artist"_s, u"music_file_lossless"_s};
        // The bit-depth and rate values' "|" stays out of the path: the fields keep their
        // places and the folder stays last.
        QTest::addRow("release date, 24 bit, 176.4 kHz")
            << u"releaseDate|asc|ft_all|bd_24|sr_176"_s << QString()
            << u"albums|release_date|asc||bitdepth:24|samplerate:176400||"_s
            << u"tracks|release_date|asc||bitdepth:24|samplerate:176400|"_s
            << u"recommend|bitdepth:24|samplerate:176400|"_s << false
            << QStringList{u"music_file_sort_release_date"_s, u"music_bit_depth_high"_s,
                   u"music_sampling_rate_high"_s};
        // With all three filters active each slot is taken, in the order file type, bit depth,
        // sampling rate. With fewer, the active ones move up: in the row above, the bit depth
        // takes the first slot.
        QTest::addRow("every quality filter")
            << u"releaseDate|desc|ft_lossless|bd_24|sr_88"_s << QString()
            << u"albums|release_date|desc||lossless:1|bitdepth:24|samplerate:88200|"_s
            << u"tracks|release_date|desc||lossless:1|bitdepth:24|samplerate:88200"_s
            << u"recommend|lossless:1|bitdepth:24|samplerate:88200"_s << false
            << QStringList{u"music_file_sort_release_date"_s, u"music_file_lossless"_s,
                   u"music_bit_depth_high"_s, u"music_sampling_rate_normal"_s};
        // The folder changes the albums path alone. The tracks path, the recommend path, the index
        // and the chips are the same as for the default filter.
        QTest::addRow("a favourite folder")
            << u"title|asc|ft_all|bd_all|sr_all"_s << u"/storage/usb1/Jazz"_s
            << u"albums|album|asc|||||/storage/usb1/Jazz"_s << u"tracks|title|asc||||"_s
            << u"recommend|||"_s << true
            << QStringList{u"meta_info_title"_s, u"music_file_all_type"_s};
        // Sorted by plays, neighbouring albums share no first letter, so an alphabetical index has
        // nothing to point at, even without a quality filter.
        QTest::addRow("plays hides the index")
            << u"plays|asc|ft_all|bd_all|sr_all"_s << QString() << u"albums|plays|asc|||||"_s
            << u"tracks|plays|asc||||"_s << u"recommend|||"_s << false
            << QStringList{u"filter_play_frequency"_s, u"music_file_all_type"_s};
        QTest::addRow("artist descending shows it")
            << u"artist|desc|ft_all|bd_all|sr_all"_s << QString()
            << u"albums|album_artist|desc|||||"_s << u"tracks|artist|desc||||"_s
            << u"recommend|||"_s << true
            << QStringList{u"music_artist"_s, u"music_file_all_type"_s};
        // Unknown ids are kept and read as the fallbacks: sort "album", descending, no filter.
        QTest::addRow("ids the table does not know")
            << u"shuffle|up|ft_x|bd_x|sr_x"_s << QString() << u"albums|album|desc|||||"_s
            << u"tracks|title|desc||||"_s << u"recommend|||"_s << false
            << QStringList{u"meta_info_title"_s, u"music_file_all_type"_s};
    }

    void theFilterNamesItsLists()
    {
        QFETCH(QString, stored);
        QFETCH(QString, folder);
        QFETCH(QString, albums);
        QFETCH(QString, tracks);
        QFETCH(QString, recommend);
        QFETCH(bool, index);
        QFETCH(QStringList, chips);

        const MusicAlbumFilterState filter = filterOf(stored, folder);
        QCOMPARE(filter.albumsPath(), albums);
        QCOMPARE(filter.tracksPath(), tracks);
        QCOMPARE(filter.recommendPath(), recommend);
        QCOMPARE(filter.showAlphabeticalIndex(), index);
        QCOMPARE(filter.activeLabelKeys(), chips);
        // The sort chip comes first, so leaving it out must give the same list without its first
        // entry. At least one chip remains, because the "all" label stands in when no quality
        // filter is active.
        QCOMPARE(filter.activeLabelKeys(false), chips.mid(1));
    }

    void theLibraryReadsThePathsBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("folder");

        QTest::addRow("defaults") << u"title|asc|ft_all|bd_all|sr_all"_s << QString();
        QTest::addRow("rate filter and a folder")
            << u"title|asc|ft_all|bd_all|sr_176"_s << u"/storage/usb1/Live"_s;
        // The folder is the last field, so a reader can take the whole rest of the path as its
        // name: "/storage/usb1/A|B|C" must come back in one piece, not cut at its first "|".
        QTest::addRow("every filter and a folder holding |")
            << u"artist|desc|ft_lossless|bd_24|sr_88"_s << u"/storage/usb1/A|B|C"_s;
    }

    // The reader of the streamer library's lists (the content source) gets from the albums
    // path exactly the sort, order, filters and folder the filter holds.
    void theLibraryReadsThePathsBack()
    {
        QFETCH(QString, stored);
        QFETCH(QString, folder);

        const MusicAlbumFilterState filter = filterOf(stored, folder);
        const MusicViewAllPath albums = readMusicViewAllPath(filter.albumsPath());
        QCOMPARE(albums.kind, MusicViewAllKind::albums);
        QCOMPARE(albums.sort, filter.sortValue());
        QCOMPARE(albums.order, filter.orderValue());
        QCOMPARE(albums.folder, folder);
        // The albums path leaves its fourth field empty, and the reader must report that as no
        // letter at all.
        QVERIFY(!albums.firstLetter);
        const QList<QPair<QString, QString>> active = filter.activeFilters();
        // Walks all the slots, not just the filled ones. With only the sampling rate active, slot
        // 0 must hold it and the later slots must be absent; a filter read into the wrong slot
        // fails here.
        for (std::size_t slot = 0; slot < albums.filters.size(); ++slot) {
            const auto &read = albums.filters[slot];
            if (slot < std::size_t(active.size())) {
                QVERIFY(read);
                QCOMPARE(read->type, active.at(qsizetype(slot)).first);
                // The path carries the value without its separator: 176400| in the filter is read
                // back as 176400.
                QCOMPARE(read->value, QString(active.at(qsizetype(slot)).second).remove(u'|'));
            } else {
                QVERIFY(!read);
            }
        }
        // The three paths must agree on the filters although they place them differently: the
        // slots start at the fifth field for albums and tracks, but at the second for recommend.
        const MusicViewAllPath tracks = readMusicViewAllPath(filter.tracksPath());
        QCOMPARE(tracks.kind, MusicViewAllKind::tracks);
        QVERIFY(tracks.filters == albums.filters);
        QVERIFY(readMusicViewAllPath(filter.recommendPath()).filters == albums.filters);
    }

    void theFingerprintIgnoresTheFolder()
    {
        const MusicAlbumFilterState all = filterOf(u"artist|desc|ft_all|bd_24|sr_all"_s);
        QCOMPARE(all.fingerprint(), u"artist|desc|ft_all|bd_24|sr_all"_s);
        // Two filters that differ in their folder alone have the same fingerprint, so comparing
        // fingerprints does not notice a change of folder.
        QCOMPARE(all.copyWith({.folderPath = u"/storage/usb1"_s}).fingerprint(), all.fingerprint());
        QVERIFY(all.withAscending(true).fingerprint() != all.fingerprint());
        QCOMPARE(all.withAscending(true).orderId, u"asc"_s);
        // withAscending() sets the direction and does not toggle it: asking for descending twice
        // still gives descending.
        QCOMPARE(all.withAscending(false).withAscending(false).orderId, u"desc"_s);
    }

    void aStoredValueOfTheWrongShapeRestoresTheDefault_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");

        QTest::addRow("nothing stored") << std::optional<QString>();
        QTest::addRow("empty") << std::optional(QString());
        // A value with the wrong number of parts is dropped as a whole. The four ids here are
        // known to the table, yet none of them is used. Unknown ids in a value of five parts are
        // treated differently and kept, as the path rows above show.
        QTest::addRow("four parts") << std::optional(u"artist|desc|ft_lossless|bd_24"_s);
        QTest::addRow("six parts") << std::optional(u"artist|desc|ft_lossless|bd_24|sr_88|extra"_s);
    }

    void aStoredValueOfTheWrongShapeRestoresTheDefault()
    {
        QFETCH(std::optional<QString>, stored);

        TempPreferences prefs;
        // The first row writes nothing, so it covers preferences that were never set. For the
        // others waitFor() blocks until the write has finished, so that the bloc created next
        // finds the value.
        if (stored)
            QVERIFY(QCoro::waitFor(ListViewStore(*prefs).setMusicAlbumFilter(*stored)));
        MusicFilterBloc bloc{ListViewStore(*prefs)};
        // No events are run in between, so the stored value has to be read while the bloc is being
        // constructed.
        QCOMPARE(bloc.state(), MusicAlbumFilterState{});
        QCOMPARE(bloc.state().fingerprint(), u"title|asc|ft_all|bd_all|sr_all"_s);
    }

    void restoresTheSavedChoiceWithEveryFolder()
    {
        TempPreferences prefs;
        QVERIFY(QCoro::waitFor(
            ListViewStore(*prefs).setMusicAlbumFilter(u"artist|desc|ft_lossless|bd_all|sr_88"_s)));
        // Reads through a new store on the same preferences, so the choice comes back from the
        // preferences and not from the store object that wrote it.
        MusicFilterBloc bloc{ListViewStore(*prefs)};
        QCOMPARE(bloc.state().sortId, u"artist"_s);
        QCOMPARE(bloc.state().orderId, u"desc"_s);
        QCOMPARE(bloc.state().fileTypeId, u"ft_lossless"_s);
        QCOMPARE(bloc.state().bitDepthId, u"bd_all"_s);
        QCOMPARE(bloc.state().sampleRateId, u"sr_88"_s);
        QCOMPARE(bloc.state().folderPath, QString());
    }

    void changesAreSavedButTheFolderIsNot()
    {
        TempPreferences prefs;
        const ListViewStore store(*prefs);
        {
            // The inner scope ends this bloc before the next one is created, so the second can get
            // the choice only through the store.
            MusicFilterBloc bloc(store);
            QSignalSpy changes(&bloc, &MusicFilterBloc::stateChanged);
            // Selecting a folder is still a change of state: it moves the albums path to the
            // folder and counts in the spy.
            bloc.blocToSelectFolder(u"/storage/usb1/Jazz"_s);
            runFilterEvents();
            QCOMPARE(bloc.state().folderPath, u"/storage/usb1/Jazz"_s);
            QCOMPARE(bloc.albumsPath(), u"albums|album|asc|||||/storage/usb1/Jazz"_s);
            QVERIFY(prefs.flush());
            // Selecting a folder writes nothing.
            QCOMPARE(store.musicAlbumFilter(), std::optional<QString>());

            // A changed filter is taken as it is, folder included, and saved without it.
            const MusicAlbumFilterState chosen
                = filterOf(u"releaseDate|asc|ft_all|bd_24|sr_all"_s, u"/storage/usb1/Live"_s);
            // The new folder replaces the one selected before, because the filter is taken over as
            // a whole and not merged into the current state.
            bloc.blocToChangeFilter(chosen);
            runFilterEvents();
            QCOMPARE(bloc.state(), chosen);
            QVERIFY(prefs.flush());
            QCOMPARE(
                store.musicAlbumFilter(), std::optional(u"releaseDate|asc|ft_all|bd_24|sr_all"_s));

            // Toggling turns the order from asc to desc, saves the new fingerprint and leaves the
            // folder alone. The second toggle brings the first order back and is saved as well.
            bloc.blocToToggleSort();
            runFilterEvents();
            QCOMPARE(bloc.state().orderId, u"desc"_s);
            QCOMPARE(bloc.state().folderPath, u"/storage/usb1/Live"_s);
            QVERIFY(prefs.flush());
            QCOMPARE(
                store.musicAlbumFilter(), std::optional(u"releaseDate|desc|ft_all|bd_24|sr_all"_s));
            bloc.blocToToggleSort();
            runFilterEvents();
            QCOMPARE(bloc.state().orderId, u"asc"_s);
            QVERIFY(prefs.flush());
            QCOMPARE(
                store.musicAlbumFilter(), std::optional(u"releaseDate|asc|ft_all|bd_24|sr_all"_s));
            // One signal for each step: the folder, the new filter and the two toggles. A fifth
            // would mean that a step reports its change twice.
            QCOMPARE(changes.count(), 4);
        }
        // A new screen gets the last choice back, with every folder.
        MusicFilterBloc next(store);
        // The last state held the folder /storage/usb1/Live, while the expected filter has none;
        // the rest of the choice must match.
        QCOMPARE(next.state(), filterOf(u"releaseDate|asc|ft_all|bd_24|sr_all"_s));
    }

    // The flag decides whether the sort chip is listed, and the last argument is the text for the
    // "all" chip, used in place of its key.
    void chipLabelsAreTranslatedWithTheAllLabel()
    {
        // Without a translator the keys stand for their texts.
        QCOMPARE(MusicFilterBloc::chipLabels(MusicAlbumFilterState{}, true, u"All"_s),
            (QStringList{u"meta_info_title"_s, u"All"_s}));
        // With the sort left out and lossless active, a single chip remains. The "All" text passed
        // in does not appear, because it is needed only when no quality filter is set.
        QCOMPARE(MusicFilterBloc::chipLabels(
                     filterOf(u"title|asc|ft_lossless|bd_all|sr_all"_s), false, u"All"_s),
            QStringList{u"music_file_lossless"_s});
    }
};

} // namespace orvia::test

using orvia::test::MusicAlbumFilterTest;
ORVIA_TEST(MusicAlbumFilterTest)

#include "music_album_filter_test.moc"
