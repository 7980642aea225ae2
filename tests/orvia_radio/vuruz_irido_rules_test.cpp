/*
 * Checks the radio screen's rules as plain functions and one list model, with no cloud, streamer
 * or window. Channels are parsed from short JSON texts, and each expected result sits in a table
 * filled by the `_data` slot that Qt Test runs before the slot of the same name. The cases go from
 * a single tile's texts and pictures, through a row change in the model, to the sections shown and
 * the routes that the explore tiles open.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screen_rules.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "orvia_one/shared/radio/vuruz_irido_tile_rules.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets the tile kind be stored in a test column. The macro specialises a template of Qt's, so it
// stands at global scope, outside the namespaces below.
Q_DECLARE_METATYPE(orvia::VuruzIridoTileKind)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Lets the tables write JSON with single quotes and no escapes. Every apostrophe is turned into a
// double quote, so a name or title containing one would break the text.
RadioChannel channelOf(const char *json)
{
    QByteArray text(json);
    text.replace('\'', '"');
    return RadioChannel::fromJson(Json::parse(text.toStdString()));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The tiles' rules and the screen's tables: what each control writes, which sections show and
// where the explore tiles lead.
class VuruzIridoRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The two lines differ in more than order: the tag line joins with a bare dot, "Jazz·Seoul",
    // while the subtitle puts spaces around it, "Seoul · Jazz".
    void tagAndQualityLines_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("tagLine");
        QTest::addColumn<QString>("qualityLine");
        QTest::addColumn<QString>("subtitle");
        QTest::addRow("genre first in the tag line, region first in the subtitle")
            << u"{'id':1,'genres':[{'name':'Jazz'}],'regions':[{'name':'Seoul'}],'bitrate':'128','codec':'MP3'}"_s
            << u"Jazz·Seoul"_s << u"128kbps·MP3"_s << u"Seoul · Jazz"_s;
        // The quality line needs the codec: a bitrate of 320 alone gives an empty string, not
        // "320kbps".
        QTest::addRow("a bitrate without a codec has no quality line")
            << u"{'id':1,'genres':[{'name':'Jazz'}],'bitrate':'320'}"_s << u"Jazz"_s << QString()
            << u"Jazz"_s;
        QTest::addRow("no genres and no regions: no tag line")
            << u"{'id':1,'codec':'AAC','bitrate':'64'}"_s << QString() << u"64kbps·AAC"_s
            << QString();
        // Of several regions only the first is used, so Busan shows and Seoul does not; with no
        // genre there is no separator either.
        QTest::addRow("a region alone")
            << u"{'id':1,'regions':[{'name':'Busan'},{'name':'Seoul'}]}"_s << u"Busan"_s
            << QString() << u"Busan"_s;
    }
    void tagAndQualityLines()
    {
        QFETCH(QString, json);
        const RadioChannel channel = channelOf(json.toUtf8().constData());
        // QTEST compares the value with the named column of the current row, so these columns need
        // no QFETCH.
        QTEST(vuruzIridoTagLine(channel), "tagLine");
        QTEST(vuruzIridoQualityLine(channel), "qualityLine");
        QTEST(channel.subtitle(), "subtitle");
    }

    // The ten pictures repeat. The number in the file name is the position modulo 10, plus 1:
    // position 9 gives 10, and position 10 wraps round to 1.
    void defaultArtworkByPosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("asset");
        QTest::addRow("0") << 0 << u"assets/images/webp/orvia_radio_def_1.webp"_s;
        QTest::addRow("9") << 9 << u"assets/images/webp/orvia_radio_def_10.webp"_s;
        QTest::addRow("10") << 10 << u"assets/images/webp/orvia_radio_def_1.webp"_s;
    }
    void defaultArtworkByPosition()
    {
        QFETCH(int, position);
        QTEST(vuruzIridoDefaultArtwork(position), "asset");
    }

    // Only the square card writes the title over a default picture; the others show it beside.
    void titleOverArtwork_data()
    {
        // The kind and the channel's picture decide together where the title goes, while `size`
        // and `onAirOnArtwork` depend on the kind alone.
        QTest::addColumn<VuruzIridoTileKind>("kind");
        QTest::addColumn<bool>("withoutImage");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("onAirOnArtwork");
        QTest::addRow("70-high row")
            << VuruzIridoTileKind::listTile << false << false << 70 << false;
        QTest::addRow("desktop card")
            << VuruzIridoTileKind::pcListTile << false << false << 120 << false;
        QTest::addRow("wide card") << VuruzIridoTileKind::wideCard << false << false << 100 << true;
        QTest::addRow("square card")
            << VuruzIridoTileKind::squareCard << true << false << 230 << true;
    }
    void titleOverArtwork()
    {
        QFETCH(VuruzIridoTileKind, kind);
        QTEST(vuruzIridoTitleOverArtwork(kind, channelOf("{'id':1,'title':'A'}")), "withoutImage");
        // The same kind and title again, now with a picture of the channel's own, which keeps the
        // title off the artwork even on the square card.
        QTEST(vuruzIridoTitleOverArtwork(
                  kind, channelOf("{'id':1,'title':'A','imageUrl':'https://img.invalid/a.png'}")),
            "withImage");
        QTEST(vuruzIridoThumbRule(kind).size, "size");
        QTEST(vuruzIridoThumbRule(kind).onAirOnArtwork, "onAirOnArtwork");
    }

    void onAirMark_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("icon");
        // A missing `online` counts as on the air; only an explicit false gives the off icon.
        QTest::addRow("no online value") << u"{'id':1}"_s << u"assets/images/png/onair_ico.png"_s;
        QTest::addRow("online") << u"{'id':1,'online':true}"_s
                                << u"assets/images/png/onair_ico.png"_s;
        QTest::addRow("off the air")
            << u"{'id':1,'online':false}"_s << u"assets/images/png/onair_ico_off.png"_s;
    }
    void onAirMark()
    {
        QFETCH(QString, json);
        QTEST(vuruzIridoOnAirIcon(channelOf(json.toUtf8().constData())), "icon");
    }

    // A favourite flip changes a row in place; the rows are never reset.
    void aFavouriteFlipChangesTheRowInPlace()
    {
        VuruzIridoChannelListModel model(VuruzIridoTileKind::squareCard);
        const QList<RadioChannel> channels{channelOf("{'id':1,'title':'A'}"),
            channelOf("{'id':2,'title':'B'}"), channelOf("{'id':3,'title':'C'}")};
        model.setChannels(channels);
        // The spies are attached after the first `setChannels`, so filling the empty model is not
        // counted and only the second call is measured.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QList<RadioChannel> flipped = channels;
        // Only the middle channel differs between the two lists; ids, titles and order stay as
        // they were, which lets the model match the rows up.
        flipped[1] = flipped[1].copyWith(true);
        model.setChannels(flipped);
        // A reset or an insertion would each make this sum non-zero. With the single change of row
        // 1 checked below, the update has to be in place.
        QCOMPARE(resets.size() + inserts.size(), 0);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(
            model.data(model.index(1), VuruzIridoChannelListModel::FavoriteIconRole).toString(),
            u"assets/images/png/radio_fav_on.png"_s);
    }

    // Member-only sections show while signed in, empty or not, and never signed out; the
    // others show while they hold channels; after a load that failed before any section
    // came, none does (the member's lists say nothing of a read that did not happen).
    void visibleSections_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("failed");
        // The lists are compared in order, so the table fixes the order of the sections as well as
        // which of them show.
        const QStringList all{
            u"recommend"_s, u"recent"_s, u"favorite"_s, u"popular"_s, u"region"_s};
        QTest::addRow("signed in, all empty")
            << true << QStringList{} << QStringList{u"recent"_s, u"favorite"_s} << false;
        QTest::addRow("signed out, all empty") << false << QStringList{} << QStringList{} << false;
        QTest::addRow("signed out, all filled")
            << false << all << QStringList{u"recommend"_s, u"popular"_s, u"region"_s} << false;
        // The two member sections are empty here but still come ahead of the filled popular one.
        QTest::addRow("signed in, popular only")
            << true << QStringList{u"popular"_s}
            << QStringList{u"recent"_s, u"favorite"_s, u"popular"_s} << false;
        QTest::addRow("signed in, all filled") << true << all << all << false;
        QTest::addRow("signed in, the load failed")
            << true << QStringList{} << QStringList{} << true;
    }
    void visibleSections()
    {
        QFETCH(bool, signedIn);
        QFETCH(QStringList, filled);
        QFETCH(bool, failed);
        VuruzIridoState state;
        if (failed) {
            // No section is inserted, which is the state of a load that failed before anything
            // arrived. Signed in with a loaded but empty state, the member sections would show
            // instead.
            state.status = VuruzIridoStatus::error;
            QTEST(vuruzIridoVisibleSections(state, signedIn), "shown");
            return;
        }
        // Every section gets an entry, an empty list when it is not filled, so the rule meets
        // sections that were read and found empty rather than sections that are absent.
        for (const VuruzIridoSectionSpec &spec : VuruzIridoBloc::sections()) {
            state.sections.insert(spec.key,
                filled.contains(spec.key) ? QList<RadioChannel>{channelOf("{'id':7}")}
                                          : QList<RadioChannel>{});
        }
        QTEST(vuruzIridoVisibleSections(state, signedIn), "shown");
    }

    // `tile` is an index into the explore tiles: 0 and 1 are the fixed country and language tiles,
    // and 2 is the genre that the test passes in.
    void exploreTargets_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariantMap>("extra");
        QTest::addRow("Country") << 0 << u"/vuruzirido/category"_s
                                 << QVariantMap{{u"kind"_s, u"region"_s},
                                        {u"parentId"_s, QString()}, {u"title"_s, u"Country"_s}};
        QTest::addRow("Language") << 1 << u"/vuruzirido/category"_s
                                  << QVariantMap{{u"kind"_s, u"language"_s},
                                         {u"parentId"_s, QString()}, {u"title"_s, u"Language"_s}};
        QTest::addRow("a genre") << 2 << u"/vuruzirido/all"_s
                                 << QVariantMap{{u"genreId"_s, u"17"_s}, {u"regionId"_s, QString()},
                                        {u"languageId"_s, QString()}, {u"title"_s, u"Jazz"_s}};
    }
    void exploreTargets()
    {
        QFETCH(int, tile);
        // One genre in gives three tiles out, the two fixed ones coming first.
        const QList<RadioCategory> tiles
            = vuruzIridoExploreTiles({RadioCategory{.id = u"17"_s, .name = u"Jazz"_s}});
        QCOMPARE(tiles.size(), 3);
        const VuruzIridoRoute target = vuruzIridoExploreTarget(tiles.at(tile));
        QTEST(target.location, "location");
        QTEST(target.extra.toMap(), "extra");
        // Reads the extra back as the list page's own type, so writing and reading the route data
        // are checked against each other.
        const VuruzIridoAllExtra back = VuruzIridoAllExtra::fromVariant(target.extra);
        // Only the genre tile leads to the list page; the other two open the category page, whose
        // extra has different keys. A genre sets the filter and leaves the section key unset.
        if (target.location == u"/vuruzirido/all"_s) {
            QVERIFY(!back.sectionKey);
            QCOMPARE(back.filter->genreId, u"17"_s);
        }
        // The opposite case: viewing all of a section carries its key and an empty filter. It does
        // not depend on the row, so it runs again for each tile.
        const VuruzIridoRoute viewAll = vuruzIridoSectionViewAll(u"popular"_s, u"Popular"_s);
        QCOMPARE(VuruzIridoAllExtra::fromVariant(viewAll.extra),
            (VuruzIridoAllExtra{.sectionKey = u"popular"_s, .filter = {}, .title = u"Popular"_s}));
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoRulesTest;
ORVIA_TEST(VuruzIridoRulesTest)

#include "vuruz_irido_rules_test.moc"
