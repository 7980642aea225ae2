/*
 * Checks the lookups that begin with a playing track's artist, album, label, title or ISRC. A test
 * sets the JSON for one or more Qobuz endpoints, calls the source, and compares the items or facts
 * it gets back, in places also the query that was sent. Answers have to be set before the call
 * that reads them. Missing ids and a missing login are expected to give empty values without any
 * request, not failures.
 */
#include "qobuz_source_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

// What the now-playing panel and the cross-service album finder ask Qobuz about a track.
class QobuzRelatedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePanelsAlbumFacts_data()
    {
        QTest::addColumn<QByteArray>("album");
        QTest::addColumn<QString>("labelId");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<bool>("described");
        // The label id is a number in the answer and text in the result: 5 becomes "5".
        QTest::addRow("with a label")
            << sq("{'title': 'Blue', 'description': '<p>Blue, by Miles</p>', 'label': {'id': 5, "
                  "'name': 'Impulse'}, 'artist': {'id': 9, 'name': 'Miles'}}")
            << u"5"_s << u"Impulse"_s << true;
        // A missing label leaves both label fields empty but must not cost the description.
        QTest::addRow("without a label, still the description")
            << sq("{'title': 'Blue', 'description': 'Blue notes'}") << u""_s << u""_s << true;
        QTest::addRow("nothing to say") << sq("{'title': 'Blue'}") << u""_s << u""_s << false;
    }
    void thePanelsAlbumFacts()
    {
        QFETCH(QByteArray, album);
        QFETCH(QString, labelId);
        QFETCH(QString, labelName);
        QFETCH(bool, described);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson(
            "GET", u"/api.json/0.2/album/get"_s, 200, parseJson(album).value_or(Json()));
        const auto meta = run(s.source.playingRelatedAlbumMeta(u"al"_s));
        QVERIFY(meta.value);
        QCOMPARE(meta.value->labelId, labelId);
        QCOMPARE(meta.value->labelName, labelName);
        // No description is an unset optional, not an empty string.
        QCOMPARE(meta.value->description.has_value(), described);
        // Only a word is looked for, so the test does not settle what becomes of the markup around
        // it.
        if (described)
            QVERIFY(meta.value->description->contains(u"Blue"_s));
    }

    void thePanelNeedsALoginAndAnId()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // Still signed in, so these three are stopped by the empty id alone. Dereferencing value
        // relies on the outcome being a success.
        QVERIFY(run(s.source.playingRelatedArtistAlbums(QString())).value->isEmpty());
        // Two layers: the outcome holds a value, and that value is an optional without a
        // biography.
        QVERIFY(!*run(s.source.playingRelatedArtistBio(QString())).value);
        QCOMPARE(*run(s.source.playingRelatedAlbumMeta(QString())).value, QobuzSource::AlbumMeta{});
        // From here the ids are usable and only the login is missing.
        s.user.reset();
        QVERIFY(run(s.source.playingRelatedLabelAlbums(u"5"_s, u"al"_s)).value->isEmpty());
        QVERIFY(run(s.source.searchAlbumsByTitle(u"Blue Miles"_s, u"Blue"_s)).value->isEmpty());
        QVERIFY(run(s.source.albumsByIsrc(u"USX"_s)).value->isEmpty());
        // Covers both halves above: neither an empty id nor a missing login may reach Qobuz.
        QVERIFY(s.r.qobuz.requests().isEmpty());
    }

    void thePanelsArtistAndLabel()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/get"_s, 200,
            qzJson("{'name': 'Miles', 'biography': {'content': '<b>Miles</b> played.'}}"));
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/artist/getReleasesList"_s, 200,
            qzJson("{'items': [{'id': 'r1'}, {'id': 'r2'}]}"));
        // The label's list includes "al", the album passed in below as the one playing. It has to
        // be dropped, which leaves only "l2".
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/label/get"_s, 200,
            qzJson("{'albums': {'items': [{'id': 'al'}, {'id': 'l2'}]}}"));
        QCOMPARE(qzIds(*run(s.source.playingRelatedArtistAlbums(u"9"_s)).value),
            (QStringList{u"r1"_s, u"r2"_s}));
        const TestHttpRequest releases = s.r.qobuz.requestsTo(u"/artist/getReleasesList"_s).first();
        // These values are chosen by the source; the caller passes nothing but the artist id.
        QCOMPARE(releases.query.queryItemValue(u"release_type"_s), u"album"_s);
        QCOMPARE(releases.query.queryItemValue(u"limit"_s), u"20"_s);
        const std::optional<QString> bio = *run(s.source.playingRelatedArtistBio(u"9"_s)).value;
        QVERIFY(bio && bio->contains(u"played"_s));
        QCOMPARE(qzIds(*run(s.source.playingRelatedLabelAlbums(u"5"_s, u"al"_s)).value),
            QStringList{u"l2"_s});
    }

    void albumsByTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("ids");
        // The title is trimmed and matched without regard to case anywhere in the name: " blue "
        // keeps "Kind of Blue" and "BLUE train" and drops "Red".
        QTest::addRow("titles containing it, any case")
            << u" blue "_s << QStringList{u"a1"_s, u"a3"_s};
        // Once trimmed, a blank title is empty and filters nothing out.
        QTest::addRow("a blank title keeps all")
            << u"  "_s << QStringList{u"a1"_s, u"a2"_s, u"a3"_s};
    }
    void albumsByTitle()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, ids);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/album/search"_s, 200,
            qzJson("{'albums': {'items': [{'id': 'a1', 'title': 'Kind of Blue'}, {'id': 'a2', "
                   "'title': 'Red'}, {'id': 'a3', 'title': 'BLUE train'}]}}"));
        // The first argument is the search text, the second filters the answer afterwards. Qobuz
        // returns the same three albums for both rows, so the difference in ids comes from the
        // filter.
        QCOMPARE(qzIds(*run(s.source.searchAlbumsByTitle(u"blue miles"_s, title)).value), ids);
        QCOMPARE(s.r.qobuz.lastRequest()->query.queryItemValue(u"limit"_s), u"10"_s);
    }

    void albumsByIsrcAreEachTakenOnce()
    {
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        // t1 and t2 share album a1, t3 has no album, and t4 has a2. Four tracks therefore give two
        // albums, in the order they first appear.
        s.r.qobuz.answerJson("GET", u"/api.json/0.2/track/search"_s, 200,
            qzJson("{'tracks': {'items': ["
                   "{'id': 't1', 'hires': true, 'album': {'id': 'a1', 'title': 'One'}},"
                   "{'id': 't2', 'hires': false, 'album': {'id': 'a1', 'title': 'One'}},"
                   "{'id': 't3'},"
                   "{'id': 't4', 'hires_streamable': true, 'album': {'id': 'a2', 'title': "
                   "'Two'}}]}}"));
        const QList<ContentItem> albums = *run(s.source.albumsByIsrc(u"USX1"_s)).value;
        QCOMPARE(qzIds(albums), (QStringList{u"a1"_s, u"a2"_s}));
        // The album maps carry no quality flags, so these come from the tracks. For a1 the first
        // track decides: t1 says true, and the later false of t2 does not replace it.
        QCOMPARE(albums[0].raw.value("hires", false), true);
        QCOMPARE(albums[1].raw.value("hires_streamable", false), true);
        QCOMPARE(albums[0].kind, ContentItemKind::album);
        QCOMPARE(s.r.qobuz.lastRequest()->query.queryItemValue(u"query"_s), u"USX1"_s);
    }
};

} // namespace orvia::test

using orvia::test::QobuzRelatedTest;
ORVIA_TEST(QobuzRelatedTest)
#include "qobuz_related_test.moc"
