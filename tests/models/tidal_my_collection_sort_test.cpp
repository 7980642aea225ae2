/*
 * Checks how the sort choice of three collection slots is saved as one JSON text and restored,
 * which slot a request path belongs to, and which options a slot offers. Decoding starts from the
 * initial filter of each slot and lets valid saved entries replace it, so damaged input ends in
 * usable defaults. Encoding writes the same three slots back, and the two directions are checked
 * against each other with a round trip.
 */
#include "models/tidal_my_collection_sort.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using Slot = TidalMyCollectionSortSlot;

namespace tidal_sort_test_detail {

// The order defaults, album, track is part of the contract: decoded lists are compared in it,
// encoded text follows it, and the table below replaces entries by index, 0 for defaults and 1 for
// album.
QList<TidalMyCollectionFilter> initialFilters()
{
    return {TidalMyCollectionFilter::initial(Slot::Defaults),
        TidalMyCollectionFilter::initial(Slot::Album),
        TidalMyCollectionFilter::initial(Slot::Track)};
}

} // namespace tidal_sort_test_detail

class TidalMyCollectionSortTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesSavedLists_data()
    {
        QTest::addColumn<std::optional<QString>>("saved");
        QTest::addColumn<QList<TidalMyCollectionFilter>>("filters");
        const auto initial = tidal_sort_test_detail::initialFilters();
        QTest::addRow("absent") << std::optional<QString>() << initial;
        QTest::addRow("empty") << std::optional(QString(u""_s)) << initial;
        QTest::addRow("unparsable") << std::optional(u"[{"_s) << initial;
        // Valid JSON that is no array is treated like text that does not parse: all three slots
        // keep their initial filter.
        QTest::addRow("an object") << std::optional(u"{\"type\":\"album\"}"_s) << initial;

        auto albumByName = initial;
        // The saved name "stale" is not kept. Value and direction identify the option, and the
        // name comes from that option.
        albumByName[1] = {Slot::Album, u"music_filter_name_add"_s, u"NAME"_s, u"ASC"_s};
        QTest::addRow("only album by name") << std::optional(
            uR"([{"type":"album","name":"stale","value":"NAME","orderDirection":"ASC"}])"_s)
                                            << albumByName;
        // One unknown option does not spoil the list; the track slot just stays on its initial
        // filter.
        QTest::addRow("option the slot does not offer") << std::optional(
            uR"([{"type":"track","value":"RELEASE_DATE","orderDirection":"ASC"}])"_s)
                                                        << initial;

        auto defaultsByNameDesc = initial;
        defaultsByNameDesc[0] = {Slot::Defaults, u"filter_name_desc"_s, u"NAME"_s, u"DESC"_s};
        // The first entry has no type and sets defaults to NAME ascending, the bare 7 is passed
        // over, and the third entry sets the same slot to NAME descending. The last one stands,
        // with its saved name "x" replaced.
        QTest::addRow("missing type is default, later entry wins, junk skipped")
            << std::optional(uR"([{"value":"NAME","orderDirection":"ASC"}, 7,
                                 {"type":"default","name":"x","value":"NAME","orderDirection":"DESC"}])"_s)
            << defaultsByNameDesc;
    }
    void decodesSavedLists()
    {
        QFETCH(std::optional<QString>, saved);
        QFETCH(QList<TidalMyCollectionFilter>, filters);
        QCOMPARE(TidalMyCollectionSort::decodeList(saved), filters);
    }

    void encodesOneObjectPerSlot()
    {
        const QString encoded
            = TidalMyCollectionSort::encodeList(tidal_sort_test_detail::initialFilters());
        // The text is compared exactly, so key order and the absence of spaces count too.
        QCOMPARE(encoded,
            uR"([{"type":"default","name":"music_filter_recent_add","value":"DATE","orderDirection":"DESC"},)"
            uR"({"type":"album","name":"music_filter_recent_add","value":"DATE","orderDirection":"DESC"},)"
            uR"({"type":"track","name":"music_filter_recent_add","value":"DATE","orderDirection":"DESC"}])"_s);
        QCOMPARE(
            TidalMyCollectionSort::decodeList(encoded), tidal_sort_test_detail::initialFilters());
    }

    void mapsPathsToSlots_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<bool>("myCollection");
        QTest::addRow("favourite albums") << u"users/123/favorites/albums"_s << Slot::Album << true;
        QTest::addRow("favourite tracks") << u"users/123/favorites/tracks"_s << Slot::Track << true;
        // A path can belong to the collection without having a slot of its own; it then sorts by
        // the defaults slot.
        QTest::addRow("favourite artists")
            << u"users/123/favorites/artists"_s << Slot::Defaults << true;
        // Lying under favorites is not enough: mixes are outside the collection, unlike artists.
        QTest::addRow("mixes") << u"users/123/favorites/mixes"_s << Slot::Defaults << false;
        QTest::addRow("user playlists") << u"users/123/playlists"_s << Slot::Defaults << true;
        // The segment for the user id must not be empty, even though the rest of the path matches.
        QTest::addRow("empty user id") << u"users//playlists"_s << Slot::Defaults << false;
        QTest::addRow("folders") << u"my-collection/playlists/folders"_s << Slot::Defaults << true;
        QTest::addRow("short path") << u"albums"_s << Slot::Defaults << false;
        QTest::addRow("case matters") << u"Users/1/playlists"_s << Slot::Defaults << false;
    }
    void mapsPathsToSlots()
    {
        QFETCH(QString, path);
        QFETCH(Slot, slot);
        QFETCH(bool, myCollection);
        // Comparing the slots as text makes a failure print their names.
        QCOMPARE(toString(TidalMyCollectionSort::slotForPath(path)), toString(slot));
        QCOMPARE(TidalMyCollectionSort::isMyCollectionPath(path), myCollection);
    }

    void optionsStartWithTheInitialFilter()
    {
        for (const Slot slot : {Slot::Defaults, Slot::Album, Slot::Track}) {
            const auto options = TidalMyCollectionSort::optionsFor(slot);
            // Takes the first option, so a slot must offer at least one, and that one must equal
            // the filter a slot starts with.
            QCOMPARE(TidalMyCollectionSort::fromOption(slot, options.first()),
                TidalMyCollectionFilter::initial(slot));
        }
        QCOMPARE(TidalMyCollectionSort::optionsFor(Slot::Album).size(), 4);
        // The text form carries the type name in front, not just the slot name.
        QCOMPARE(toString(Slot::Defaults), u"TidalMyCollectionSortSlot.defaults"_s);
    }
};

} // namespace orvia::test

using orvia::test::TidalMyCollectionSortTest;
ORVIA_TEST(TidalMyCollectionSortTest)
#include "tidal_my_collection_sort_test.moc"
