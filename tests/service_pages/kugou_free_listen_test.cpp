#include "kugou/kugou_source_rig.h"
#include "test_registry.h"

#include "data/dtos/kugou_dto.h"
#include "orvia_one/features/kugou/bloc/kugou_free_listen_controller.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"

#include <QTest>

Q_DECLARE_METATYPE(orvia::KugouTextRun)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using kugou_source_rig::ContentRig;
using kugou_test_support::js;

Json song(const char *id, const char *name)
{
    return Json{{"song_id", id}, {"song_name", name}, {"singer_name", "Singer"}};
}

// The free-listening item of the Kugou feed, with `songs` as its own.
ContentItem freeItem(QList<Json> songs)
{
    return KugouDto::freeSongsContainer(std::nullopt, u"Free today"_s, songs, u"Free"_s);
}

QStringList titlesOf(const KugouFreeListenController &controller)
{
    QStringList titles;
    for (const ContentItem &track : controller.trackItems())
        titles.append(track.title);
    return titles;
}

QCoro::Task<bool> answer(bool allowed)
{
    co_return allowed;
}

QCoro::Task<> notePlay(
    QStringList *plays, ContentItem track, QList<ContentItem> siblings, int index)
{
    plays->append(
        track.title + u'@' + QString::number(index) + u'/' + QString::number(siblings.size()));
    co_return;
}

// The free-listening screen's controller over the real Kugou source and the fake Kugou; its
// plays and the sign-in guard's questions are noted.
struct FreeListenRig
{
    explicit FreeListenRig(ContentItem item, bool allowed = true)
    {
        controller = std::make_unique<KugouFreeListenController>(
            KugouFreeListenController::Inputs{.detailItemsPage =
                                                  [this](ContentItem shown, int offset, int limit) {
                                                      ++lookups;
                                                      return rig.content.detailItemsPage(
                                                          std::move(shown), limit, offset);
                                                  },
                .guard =
                    [this, allowed](QPointer<QObject>, ContentItem) {
                        ++guarded;
                        return answer(allowed);
                    },
                .play =
                    [this](ContentItem track, QList<ContentItem> siblings, int index) {
                        return notePlay(&plays, std::move(track), std::move(siblings), index);
                    }},
            std::move(item));
    }

    ContentRig rig;
    std::unique_ptr<KugouFreeListenController> controller;
    int lookups = 0;
    int guarded = 0;
    QStringList plays;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The Kugou free-listening screen: the songs it shows (its item's own, or looked up once),
// the cards' size, the highlighted quality text and what a card plays.
class KugouFreeListenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theItemsOwnSongsShowWithoutALookup()
    {
        FreeListenRig f(freeItem({song("1", "One"), Json("not a map"), song("2", "Two"),
            Json{{"song_name", "No id"}}, song("3", "Three")}));
        f.controller->start();
        QCOMPARE(titlesOf(*f.controller), (QStringList{u"One"_s, u"Two"_s, u"Three"_s}));
        QCOMPARE(f.controller->tracks()->count(), 3);
        QVERIFY(!f.controller->isLoading());
        QCOMPARE(f.lookups, 0);
    }

    void withoutSongsTheyAreLookedUpOnce()
    {
        FreeListenRig f(freeItem({}));
        QVERIFY(f.rig.r.started);
        f.rig.r.answer(u"/recommend/freesongs"_s,
            "{'status':1,'data':{'songs':[{'song_id':'7','song_name':'Seven'},"
            "{'song_id':'8','song_name':'Eight'}]}}");
        QCoro::Task<> looking = f.controller->hydrate();
        QVERIFY(f.controller->isLoading());
        QCoro::waitFor(std::move(looking));
        QVERIFY(!f.controller->isLoading());
        QCOMPARE(titlesOf(*f.controller), (QStringList{u"Seven"_s, u"Eight"_s}));
        QCOMPARE(f.rig.r.requestsTo(u"/recommend/freesongs"_s), 1);
        // A later start looks nothing up again.
        f.controller->start();
        QCOMPARE(f.lookups, 1);
    }

    void aFailedLookupLeavesTheListEmpty()
    {
        FreeListenRig f(freeItem({}));
        f.rig.r.kugou.answer(u"/recommend/freesongs"_s, 500, "{}");
        QCoro::waitFor(f.controller->hydrate());
        QVERIFY(!f.controller->isLoading());
        QCOMPARE(f.controller->trackCount(), 0);
    }

    void aCardPlaysItsSongWithTheWholeList()
    {
        FreeListenRig f(freeItem({song("1", "One"), song("2", "Two"), song("3", "Three")}));
        QCoro::waitFor(f.controller->playAt(2));
        QCOMPARE(f.plays, QStringList{u"Three@2/3"_s});
        QCOMPARE(f.guarded, 1);
        QCoro::waitFor(f.controller->playAt(3));
        QCoro::waitFor(f.controller->playAt(-1));
        QCOMPARE(f.plays.size(), 1);
        QCOMPARE(f.guarded, 1);
    }

    void theSignInGuardCanRefuse()
    {
        FreeListenRig f(freeItem({song("1", "One")}), false);
        QCoro::waitFor(f.controller->playAt(0));
        QCOMPARE(f.guarded, 1);
        QVERIFY(f.plays.isEmpty());
    }

    void discSides_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("side");
        QTest::newRow("300") << qreal(300) << qreal(268);
        QTest::newRow("200") << qreal(200) << qreal(240);
        QTest::newRow("800") << qreal(800) << qreal(320);
    }
    void discSides()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, side);
        QCOMPARE(kugouDiscSide(width), side);
    }

    void highlightRuns_data()
    {
        using Runs = QList<KugouTextRun>;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("phrases");
        QTest::addColumn<Runs>("runs");
        QTest::newRow("empty") << QString() << QStringList{u"x"_s} << Runs{};
        QTest::newRow("no phrase in it")
            << u"plain"_s << QStringList{u"x"_s} << Runs{{u"plain"_s, false}};
        QTest::newRow("twice") << u"a HI b HI"_s << QStringList{u"HI"_s}
                               << Runs{{u"a "_s, false}, {u"HI"_s, true}, {u" b "_s, false},
                                      {u"HI"_s, true}};
        QTest::newRow("earliest wins, then the first listed")
            << u"xAB y"_s << QStringList{u"B"_s, u"AB"_s, u"A"_s, u""_s}
            << Runs{{u"x"_s, false}, {u"AB"_s, true}, {u" y"_s, false}};
    }
    void highlightRuns()
    {
        using Runs = QList<KugouTextRun>;
        QFETCH(QString, text);
        QFETCH(QStringList, phrases);
        QFETCH(Runs, runs);
        QCOMPARE(kugouHighlightRuns(text, phrases), runs);
    }

    void theBodyIsEscapedAroundItsHighlight()
    {
        FreeListenRig f(freeItem({}));
        const QString phrase = QString::fromUtf16(KugouFreeListenController::HighlightPhrase);
        QCOMPARE(f.controller->highlightedBody(u"<b>"_s + phrase, QColor(0xB1, 0x86, 0x58)),
            u"&lt;b&gt;<font color=\"#b18658\">"_s + phrase + u"</font>"_s);
    }
};

ORVIA_TEST(KugouFreeListenTest)

} // namespace orvia::test

#include "kugou_free_listen_test.moc"
