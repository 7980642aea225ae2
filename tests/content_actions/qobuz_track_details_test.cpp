/*
 * Follows the credits of Qobuz tracks from the raw text to the page. The first tables check the
 * two pure helpers, which split the performers' text and format a duration. The next tests give
 * QobuzTrackDetailsScreens fake loaders that count their calls, so they check both the entries and
 * whether a request was made. The last one puts finished entries into the list model, loads the
 * QML page with it and reads the visible texts.
 */
#include "fake_clock.h"
#include "orvia_one/features/content_actions/bloc/qobuz_track_details.h"
#include "qml_screen_fixture.h"
#include "test_metatypes.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Subtitle and image stay empty; the credits in these tests come from raw, the title and the
// number included.
ContentItem qobuzItem(ContentItemKind kind, const QString &id, Json raw)
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = u"T"_s,
        .subtitle = {},
        .imageUrl = {},
        .raw = std::move(raw)};
}

// A fake loader that counts its call and returns a fixed list. The list is taken by value because
// a coroutine keeps its parameters in its own frame, while a reference to the caller's temporary
// could dangle. The counter is only pointed to, so it must outlive the task.
QCoro::Task<QList<ContentItem>> tracksOf(QList<ContentItem> tracks, int *asked)
{
    ++*asked;
    co_return tracks;
}

// The same for a single record: one call adds one to the counter.
QCoro::Task<Json> detailOf(Json detail, int *asked)
{
    ++*asked;
    co_return detail;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The credits of Qobuz tracks: the performers' text read apart, the durations, which records
// are asked for, and the page.
class QobuzTrackDetailsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hyphens part the performers, and the first comma parts a name from its roles. So "Bill
    // Evans, Piano, Composer" keeps "Piano, Composer" together as the roles.
    void thePerformersAreReadApart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("two performers")
            << u"Miles Davis, Trumpet - Bill Evans, Piano, Composer"_s
            << QStringList{u"Miles Davis|Trumpet"_s, u"Bill Evans|Piano, Composer"_s};
        // The role is dropped along with the missing name; no entry with an empty name is made.
        QTest::newRow("a piece without a name")
            << u", Producer - Teo Macero, Producer"_s << QStringList{u"Teo Macero|Producer"_s};
        // The cut doesn't need spaces around the hyphen, so "Jean" becomes an entry without roles
        // and "Luc Ponty" gets the violin.
        QTest::newRow("a name with a hyphen is cut there")
            << u"Jean-Luc Ponty, Violin"_s << QStringList{u"Jean|"_s, u"Luc Ponty|Violin"_s};
        QTest::newRow("a name alone")
            << u"  Cannonball Adderley "_s << QStringList{u"Cannonball Adderley|"_s};
        QTest::newRow("blank") << u"   "_s << QStringList{};
    }
    void thePerformersAreReadApart()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pairs);
        // Name and roles are joined with a bar, so that empty roles stay visible, as in "Jean|".
        QStringList got;
        for (const QobuzPerformer &performer : qobuz_credits::parsePerformers(text))
            got.append(performer.name + u'|' + performer.roles);
        QCOMPARE(got, pairs);
    }

    void theDurationIsMinutesAndSeconds_data()
    {
        QTest::addColumn<Json>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("245") << Json(245) << u"04:05"_s;
        // Minutes run on past the hour: 3725 is 62 * 60 + 5, hence 62:05 and not 1:02:05.
        QTest::newRow("3725") << Json(3725) << u"62:05"_s;
        QTest::newRow("text") << Json("59") << u"00:59"_s;
        // The fraction is cut before the split: 61.9 becomes 61, one minute and one second.
        QTest::newRow("real") << Json(61.9) << u"01:01"_s;
        QTest::newRow("zero") << Json(0) << QString();
        QTest::newRow("unreadable") << Json("soon") << QString();
    }
    void theDurationIsMinutesAndSeconds()
    {
        QFETCH(Json, seconds);
        QFETCH(QString, text);
        QCOMPARE(qobuz_credits::durationText(&seconds), text);
        // The value is passed by pointer so that an absent one can be told apart; null gives an
        // empty text.
        QCOMPARE(qobuz_credits::durationText(nullptr), QString());
    }

    // An album shown with its own tracks needs no request; its entries are numbered.
    void anAlbumsTracksGiveNumberedEntries()
    {
        // The loaders capture these counters by reference, so they're declared before the screens
        // object and outlive it.
        int albumAsks = 0;
        int detailAsks = 0;
        QobuzTrackDetailsScreens screens(
            {.albumTracks =
                    [&](ContentItem) {
                        return tracksOf(
                            {qobuzItem(ContentItemKind::track, u"9"_s, Json{{"title", "Far"}})},
                            &albumAsks);
                    },
                .trackDetail = [&](ContentItem) { return detailOf(Json::object(), &detailAsks); }});
        const ContentItem album = qobuzItem(ContentItemKind::album, u"a"_s, Json::object());
        const QList<ContentItem> shown{
            qobuzItem(ContentItemKind::track, u"1"_s,
                Json{{"title", "So What"}, {"track_number", 1}, {"duration", 562}}),
            qobuzItem(
                ContentItemKind::track, u"2"_s, Json{{"title", "Freddie"}, {"track_number", "2"}})};
        // waitFor blocks until the coroutine has finished, so the counters can be read right after
        // it.
        QList<QobuzCreditEntry> entries = QCoro::waitFor(screens.creditEntries(album, shown));
        QCOMPARE(albumAsks, 0);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).title, u"1. So What"_s);
        // 562 seconds are 9 * 60 + 22.
        QCOMPARE(entries.at(0).duration, u"09:22"_s);
        // The track number is accepted as text too.
        QCOMPARE(entries.at(1).title, u"2. Freddie"_s);
        // Siblings that are not all tracks: the album's own tracks.
        entries = QCoro::waitFor(screens.creditEntries(album,
            QList<ContentItem>{album, qobuzItem(ContentItemKind::track, u"1"_s, Json::object())}));
        // The album among the siblings makes the list unusable as a track list, so the loader is
        // asked once. Its track has no number, so the title stands bare.
        QCOMPARE(albumAsks, 1);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0).title, u"Far"_s);
    }

    // A track's own record serves when it carries performers or a copyright; else its detail.
    void aTrackIsReadFromItsRecordOrItsDetail()
    {
        int detailAsks = 0;
        // albumTracks is left empty because a single track, with no siblings given, must get its
        // entry without it.
        QobuzTrackDetailsScreens screens(
            {.albumTracks = {}, .trackDetail = [&](ContentItem) {
                 return detailOf(
                     Json{{"track",
                         {{"title", "All Blues"}, {"performers", "Paul Chambers, Bass"}}}},
                     &detailAsks);
             }});
        QList<QobuzCreditEntry> entries = QCoro::waitFor(screens.creditEntries(
            qobuzItem(ContentItemKind::track, u"1"_s,
                Json{{"title", "Blue"}, {"performers", "Jimmy Cobb, Drums"}, {"track_number", 3}}),
            std::nullopt));
        QCOMPARE(detailAsks, 0);
        QCOMPARE(entries.size(), 1);
        // The record has track number 3, yet the title stays "Blue": a track opened by itself
        // isn't numbered.
        QCOMPARE(entries.at(0).title, u"Blue"_s);
        entries = QCoro::waitFor(screens.creditEntries(
            qobuzItem(ContentItemKind::track, u"1"_s, Json{{"title", "Blue"}}), std::nullopt));
        QCOMPARE(detailAsks, 1);
        QCOMPARE(entries.at(0).title, u"All Blues"_s);
        QCOMPARE(entries.at(0).performers, u"Paul Chambers, Bass"_s);
    }

    void thePageShowsTheCredits()
    {
        FakeClock clock;
        // Clock and model are declared before the fixture, so they're destroyed after it and the
        // page never holds a dead model.
        QobuzCreditListModel credits(
            {{.title = u"1. So What"_s,
                 .duration = u"09:22"_s,
                 .performers = u"Miles Davis, Trumpet - Bill Evans, Piano, Composer"_s,
                 .copyright = u"(P) 1959 Columbia Records"_s},
                {.title = u"2. Freddie Freeloader"_s,
                    .duration = {},
                    .performers = {},
                    .copyright = {}}});
        QmlScreenFixture screen(u"content_actions_"_s, clock);
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/ContentActions/QobuzTrackDetailsScreen.qml"_s,
                     {{u"credits"_s, QVariant::fromValue<QObject *>(&credits)}}, {900, 600}),
            qPrintable(screen.errors));
        QmlScreenFixture::settle();
        const QStringList texts = screen.visibleTexts();
        // Name and roles must appear as separate texts, which shows that the performers' line was
        // split for the page. The credits label is expected twice, once per entry, even though the
        // second entry has no performers.
        QVERIFY2(texts.contains(u"Bill Evans"_s) && texts.contains(u"Piano, Composer"_s)
                && texts.contains(u"(P) 1959 Columbia Records"_s)
                && texts.count(u"track_details_credits"_s) == 2,
            qPrintable(texts.join(u", "_s)));
        // Reached only when the checks above pass, since QVERIFY2 leaves the function on failure.
        screen.grab(u"qobuz_track_details"_s);
    }
};

ORVIA_TEST(QobuzTrackDetailsTest)

} // namespace orvia::test

#include "qobuz_track_details_test.moc"
