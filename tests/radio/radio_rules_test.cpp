/*
 * Checks the rules behind the radio page with plain values, without a window or a streamer: what
 * the add dialog accepts, where the country popover goes, how channels are matched by name, and
 * how the list model turns a new list into row signals. The rule functions are called directly and
 * their results compared. The model tests feed RadioChannelListModel through setChannels() and
 * then read its roles, its count and signal spies. Where later changes are what matters, the spies
 * are made after the first list is in.
 */
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/radio/bloc/radio_channel_rules.h"
#include "orvia_one/features/radio/bloc/radio_list_models.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

RadioChItem channel(const QString &key, const QString &name, const QString &url = {})
{
    return RadioChItem(
        {.radioKey = key, .name = name, .radioUrl = url.isEmpty() ? u"http://"_s + key : url});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs the private slots as tests, and a slot named like another with _data added fills
// that one's rows. As Q_OBJECT stands in a .cpp file, the generated .moc has to be included after
// the class.
class RadioRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theAddDialogsCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("sentName");
        QTest::addColumn<QString>("sentUrl");
        // An accepted input has an empty refusal. QString compares null and empty as equal, so
        // this one matches either.
        const QString none;
        QTest::newRow("http") << u"News"_s << u"http://a.invalid/live"_s << none << u"News"_s
                              << u"http://a.invalid/live"_s;
        QTest::newRow("https") << u"News"_s << u"https://a.invalid"_s << none << u"News"_s
                               << u"https://a.invalid"_s;
        QTest::newRow("mms accepted") << u"News"_s << u"mms://a.invalid/live"_s << none << u"News"_s
                                      << u"mms://a.invalid/live"_s;
        // A refused input still hands back its trimmed name and address, so the sent columns are
        // filled for refusals as well.
        QTest::newRow("rtsp refused")
            << u"News"_s << u"rtsp://a.invalid/live"_s << u"radio_invaild_url_address"_s
            << u"News"_s << u"rtsp://a.invalid/live"_s;
        QTest::newRow("no scheme")
            << u"News"_s << u"a.invalid/live"_s << u"radio_invaild_url_address"_s << u"News"_s
            << u"a.invalid/live"_s;
        QTest::newRow("a scheme anywhere") << u"News"_s << u"listen at http://a.invalid"_s << none
                                           << u"News"_s << u"listen at http://a.invalid"_s;
        QTest::newRow("spaces trimmed") << u"  News "_s << u" http://a.invalid  "_s << none
                                        << u"News"_s << u"http://a.invalid"_s;
        // Spaces alone count as empty once trimmed, and an empty field has its own refusal, apart
        // from the one for an address without an accepted scheme.
        QTest::newRow("blank name")
            << u"   "_s << u"http://a.invalid"_s << u"radio_channel_input_error"_s << QString()
            << u"http://a.invalid"_s;
        QTest::newRow("empty url")
            << u"News"_s << u" "_s << u"radio_channel_input_error"_s << u"News"_s << QString();
    }
    void theAddDialogsCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        const RadioChannelInput input = radioCheckChannelInput(name, url);
        QTEST(input.refusal, "refusal");
        QTEST(input.name, "sentName");
        QTEST(input.url, "sentUrl");
    }

    // The expected rectangles follow one calculation. The panel is 540 wide and starts 13 left of
    // the anchor and 30 below it, so (100, 100) gives (87, 130). It keeps 16 from the window's
    // edges: near the right, 1087 is pulled back to 1200 - 16 - 540 = 644, and near the left, -13
    // is raised to 16. The height is 600 where there is room and at least 160.
    void thePopoverStaysOnScreen_data()
    {
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QRectF>("panel");
        QTest::newRow("room all round")
            << QPointF(100, 100) << QSizeF(1200, 800) << QRectF(87, 130, 540, 600);
        QTest::newRow("near the left")
            << QPointF(0, 0) << QSizeF(1200, 800) << QRectF(16, 30, 540, 600);
        QTest::newRow("near the right")
            << QPointF(1100, 100) << QSizeF(1200, 800) << QRectF(644, 130, 540, 600);
        // Starting at 730, just 54 would be left above the margin at 784. The height stays at its
        // minimum of 160 and the panel moves up instead, to 784 - 160 = 624.
        QTest::newRow("near the bottom")
            << QPointF(100, 700) << QSizeF(1200, 800) << QRectF(87, 624, 540, 160);
        QTest::newRow("short window")
            << QPointF(100, 100) << QSizeF(600, 300) << QRectF(44, 124, 540, 160);
        // Neither size fits: the right margin would ask for x = -56 and the bottom one for y =
        // -26. The left and top margins win, so the panel starts at (16, 16) and runs past the far
        // edges.
        QTest::newRow("tiny window")
            << QPointF(10, 10) << QSizeF(500, 150) << QRectF(16, 16, 540, 160);
    }
    void thePopoverStaysOnScreen()
    {
        QFETCH(QPointF, anchor);
        QFETCH(QSizeF, screen);
        const QRectF panel = radioCountryPopoverGeometry(anchor, screen);
        QTEST(panel, "panel");
        QVERIFY(panel.height() >= 160);
    }

    // Ten pictures are dealt out by row and then start again: row 9 takes number 10, row 10 takes
    // 10 % 10 + 1 = 1.
    void defaultArtworkByPosition_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("picture");
        QTest::newRow("0") << 0 << u"assets/images/webp/orvia_radio_def_1.webp"_s;
        QTest::newRow("9") << 9 << u"assets/images/webp/orvia_radio_def_10.webp"_s;
        QTest::newRow("10") << 10 << u"assets/images/webp/orvia_radio_def_1.webp"_s;
    }
    void defaultArtworkByPosition()
    {
        QFETCH(int, row);
        RadioChannelListModel model;
        QList<RadioChItem> channels;
        // Eleven channels, so that row 10, the first to wrap round, exists.
        for (int i = 0; i < 11; ++i)
            channels.append(channel(u"k"_s + QString::number(i), u"C"_s));
        model.setChannels(channels);
        QTEST(model.data(model.index(row), RadioChannelListModel::DefaultArtworkRole).toString(),
            "picture");
    }

    // A favourite mark changes its rows in place; repeated keys stay apart.
    void marksChangeRowsInPlace()
    {
        RadioChannelListModel model;
        // Watches the model's signals through the whole test and fails it when they don't agree
        // with the rows.
        QAbstractItemModelTester tester(&model);
        model.setChannels(
            {channel(u"a"_s, u"A"_s), channel(u"b"_s, u"B"_s), channel(u"a"_s, u"A again"_s)});
        QCOMPARE(model.count(), 3);
        // Made after the first list, so the counts below belong to the second setChannels() alone.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QList<RadioChItem> marked = model.channels();
        // Row 1 lies between the two channels keyed "a". Its mark has to come out as one
        // dataChanged for that row, with no reset or insert, or a view would lose its place.
        marked[1] = marked.at(1).copyWith({.favorite = true});
        model.setChannels(marked);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(
            model.data(model.index(2), RadioChannelListModel::NameRole).toString(), u"A again"_s);
    }

    // The list given again is left as it is; a new selection over it still shows.
    void theSameListGivenAgainChangesNothing()
    {
        RadioChannelListModel model;
        QAbstractItemModelTester tester(&model);
        const QList<RadioChItem> channels{
            channel(u"a"_s, u"A"_s, u"http://a"_s), channel(u"b"_s, u"B"_s, u"http://b"_s)};
        model.setChannels(channels);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // The copy shares its storage with the first list until one of them is changed, so this is
        // the very same list given twice.
        const QList<RadioChItem> again = channels;
        model.setChannels(again);
        QCOMPARE(resets.count() + changes.count(), 0);
        // The selection is given as addresses, not keys or rows. The channels are unchanged, yet
        // the row that became selected has to be announced.
        model.setChannels(again, {u"http://b"_s});
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QVERIFY(model.data(model.index(1), RadioChannelListModel::SelectedRole).toBool());
        // Leaving the selection out clears it; it isn't carried over from the call before.
        model.setChannels(again);
        QVERIFY(!model.data(model.index(1), RadioChannelListModel::SelectedRole).toBool());
        model.setChannels({});
        QCOMPARE(model.count(), 0);
    }

    // A list past the row cap shows its first channels, in order, and says how many of how
    // many; the sentence follows the list's length and goes when the list fits again.
    void aListPastTheCapShowsItsFirstChannelsAndSaysSo()
    {
        // The sentence compared below is translated text, so English is installed first. The guard
        // takes it out again even when a failed check leaves the test early, so that later tests
        // don't run with it.
        const auto removeEnglish
            = qScopeGuard([english = installAppTranslations(nullptr, AppLocale(u"en"_s, u"US"_s))] {
                  QCoreApplication::removeTranslator(english);
              });
        RadioChannelListModel model;
        QSignalSpy notes(&model, &RadioChannelListModel::cutNoteChanged);
        const qsizetype cap = RadioChannelListModel::MaxShownChannels;
        QList<RadioChItem> channels;
        // Three channels over the cap: with 10,000 shown, the note has to count 10,003.
        for (qsizetype i = 0; i < cap + 3; ++i)
            channels.append(channel(u"k"_s + QString::number(i), u"C"_s + QString::number(i)));
        model.setChannels(channels);
        QCOMPARE(model.count(), cap);
        QCOMPARE(model.data(model.index(int(cap) - 1), RadioChannelListModel::NameRole).toString(),
            channels.at(cap - 1).name());
        QCOMPARE(model.cutNote(), u"Showing the first 10,000 of 10,003"_s);
        QCOMPARE(notes.count(), 1);

        // The shown rows stay the same here and just the total grows, so the note must be renewed
        // even though no row changes.
        channels.append(channel(u"more"_s, u"More"_s));
        model.setChannels(channels);
        QCOMPARE(model.count(), cap);
        QCOMPARE(model.cutNote(), u"Showing the first 10,000 of 10,004"_s);
        QCOMPARE(notes.count(), 2);

        // Exactly the cap still fits, so the note goes away, and its going is signalled as a
        // change too.
        model.setChannels(channels.first(cap));
        QCOMPARE(model.count(), cap);
        QCOMPARE(model.cutNote(), QString());
        QCOMPARE(notes.count(), 3);
    }

    void channelMatching()
    {
        const QList<RadioChItem> country{channel(u"1"_s, u"Jazz"_s, u"http://new"_s),
            channel(u"2"_s, u"Talk"_s, u"http://talk"_s)};
        // Same name as the first country channel but another key and address. The match goes by
        // name: the address is taken over while the favourite keeps its own key.
        const RadioChItem moved = channel(u"f"_s, u"Jazz"_s, u"http://old"_s);
        QCOMPARE(radioLatestUrl(moved, country).radioUrl(), u"http://new"_s);
        QCOMPARE(radioLatestUrl(moved, country).radioKey(), u"f"_s);
        const RadioChItem unknown = channel(u"u"_s, u"Other"_s, u"http://other"_s);
        QCOMPARE(radioLatestUrl(unknown, country), unknown);
        // An empty name finds nothing, and the case of letters counts: "jazz" is not "Jazz".
        QVERIFY(!radioChannelByName(country, QString()));
        QVERIFY(!radioChannelByName(country, u"jazz"_s));
        // Marks are also set by name. The channel marked here carries the country name passed in
        // as well.
        const QList<RadioChItem> merged = radioMergeFavoriteMarks(country, {u"Talk"_s}, u"Korea"_s);
        QCOMPARE(merged.at(0).favorite(), false);
        QCOMPARE(merged.at(1).favorite(), true);
        QCOMPARE(merged.at(1).country(), u"Korea"_s);
        // Without countries to choose from there is no default, whatever the region code.
        QCOMPARE(radioDefaultCountry({}, u"KR"_s), QString());
    }

    // Each favourite takes the stream of the first channel of its name, as one looked up alone
    // does; one without a name, named by none or by a channel without a stream stays as it is,
    // and the order is kept.
    void displayFavouritesFollowTheFirstChannelOfTheirName()
    {
        // Two channels share a name to show that the first one wins. "Talk" is built directly
        // because channel() would give it an address, and the nameless one must not be taken as a
        // match for the nameless favourite.
        const QList<RadioChItem> list{channel(u"1"_s, u"Jazz"_s, u"http://first"_s),
            channel(u"2"_s, u"Jazz"_s, u"http://second"_s),
            RadioChItem({.radioKey = u"3"_s, .name = u"Talk"_s}),
            channel(u"4"_s, QString(), u"http://nameless"_s)};
        const QList<RadioChItem> favorites{channel(u"t"_s, u"Talk"_s, u"http://talk"_s),
            channel(u"j"_s, u"Jazz"_s, u"http://old"_s), channel(u"n"_s, QString(), u"http://n"_s),
            channel(u"o"_s, u"Other"_s, u"http://other"_s)};
        const QList<RadioChItem> shown = radioDisplayFavorites(favorites, list);
        QCOMPARE(shown.size(), favorites.size());
        // The whole list has to give the same result as looking up its favourites one by one, so a
        // change to either function that the other doesn't follow fails here.
        for (qsizetype i = 0; i < favorites.size(); ++i)
            QCOMPARE(shown.at(i), radioLatestUrl(favorites.at(i), list));
        QCOMPARE(shown.at(1).radioUrl(), u"http://first"_s);
        QCOMPARE(shown.at(1).radioKey(), u"j"_s);
        QCOMPARE(shown.at(0), favorites.at(0));
        QCOMPARE(shown.at(2), favorites.at(2));
        QCOMPARE(shown.at(3), favorites.at(3));
    }
};

} // namespace orvia::test

using orvia::test::RadioRulesTest;
ORVIA_TEST(RadioRulesTest)

#include "radio_rules_test.moc"
