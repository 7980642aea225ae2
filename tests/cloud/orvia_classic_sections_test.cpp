/*
 * Drives the classical catalogue against a cloud server run by the test and checks its genre row,
 * its home modules, its entity look-ups and its wait for a member token. A test builds a
 * ClassicRig with the time the token turns up, launches a call with start(), moves the fake clock
 * and then reads the Watched result. Two kinds of time meet here: the token wait follows the fake
 * clock, while the cloud answers in real time, so finish() steps the first and then polls for the
 * second. Slots that need the cloud build their own rig, so requests and read counts don't carry
 * over between them.
 */
#include "cloud_test_support.h"
#include "core/detach.h"
#include "fake_clock.h"
#include "services/cloud/orvia_classic_dio_service.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "test_registry.h"

#include <QTest>

#include <exception>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::classic_sections_detail {

using namespace cloud_test_support;
using namespace std::chrono_literals;

// What a task gave, once it has finished.
template<class T>
struct Watched
{
    // Set last in watch(), so whoever sees it true finds `value` or `error` already in place.
    bool done = false;
    std::optional<T> value;
    QString error;
};

template<class T>
QCoro::Task<> watch(QCoro::Task<T> task, std::shared_ptr<Watched<T>> out)
{
    // Only std::exception becomes text. Anything else leaves through the coroutine with `done`
    // still false, and the waiting test runs into its timeout.
    try {
        out->value = co_await std::move(task);
    } catch (const std::exception &error) {
        out->error = QString::fromUtf8(error.what());
    }
    out->done = true;
}

// The cloud, and a classical catalogue over it whose member token turns up at `tokenAt` (never
// when absent). The clock is installed after the cloud's client, so only the token wait runs
// on it.
struct ClassicRig
{
    explicit ClassicRig(std::optional<std::chrono::milliseconds> tokenAt)
        : tokenAt(tokenAt)
        , sections(
              [](const Json &entries) {
                  QList<ContentItem> items;
                  for (const Json &entry : entries)
                      items.append({.kind = ContentItemKind::artist,
                          .id = fromStd(entry.value("id", std::string()))});
                  return items;
              },
              [this](const Json &) { return categoryModules; },
              [this] {
                  ++reads;
                  if (this->tokenAt && clock.monotonicNow() >= *this->tokenAt)
                      return std::optional(rig.token());
                  // No token yet is an engaged optional holding an empty string, not a missing
                  // optional. The catalogue keeps polling on it.
                  return std::optional<QString>(QString());
              },
              rig.service<OrviaClassicDioService>(), clock)
    { }

    template<class T>
    std::shared_ptr<Watched<T>> start(QCoro::Task<T> task)
    {
        auto out = std::make_shared<Watched<T>>();
        // The coroutine holds its own share of `out`, so the result can still be written after a
        // test has returned on a failed check.
        detach(watch(std::move(task), out), u"test.classic"_s);
        return out;
    }

    // Moves the clock in token-poll steps, then waits in real time for the answer.
    template<class T>
    void finish(const std::shared_ptr<Watched<T>> &out, int steps)
    {
        for (int i = 0; i < steps; ++i)
            clock.advance(200);
        // On a timeout the macro returns from this helper only; the calling slot goes on to its
        // own checks.
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 5000);
    }

    [[nodiscard]] int cloudRequestsTo(const QString &prefix) const
    {
        int count = 0;
        for (const TestHttpRequest &request : rig.cloud.requests())
            count += request.path.startsWith(prefix) ? 1 : 0;
        return count;
    }

    CloudRig rig;
    FakeClock clock;
    std::optional<std::chrono::milliseconds> tokenAt;
    int reads = 0;
    QList<ContentModule> categoryModules;
    // Last on purpose: its constructor takes the clock, a service of the rig and lambdas over the
    // other members, so it must be built after them and go before them.
    OrviaClassicSections sections;
};

ContentModule titled(const QString &title)
{
    ContentModule module;
    module.title = title;
    return module;
}

} // namespace orvia::test::classic_sections_detail

namespace orvia::test::classic_sections_detail {

class OrviaClassicSectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theGenreRowHasSixTilesInOrder()
    {
        const ContentModule genres = OrviaClassicSections::genreModule();
        QCOMPARE(genres.layout, std::optional(ContentModuleLayout::genreGrid));
        QVERIFY(genres.rawTitle && genres.title.isEmpty());
        QCOMPARE(genres.chipRows, 1);
        const QStringList keys{u"composer"_s, u"conductor"_s, u"orchestra"_s, u"choirs"_s,
            u"ensemble"_s, u"soloist"_s};
        QCOMPARE(genres.items.size(), keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QCOMPARE(genres.items[i].id, u"classic-genre:"_s + keys[i]);
            QCOMPARE(genres.items[i].title, u"classic_genre_"_s + keys[i]);
            QCOMPARE(genres.items[i].kind, ContentItemKind::category);
        }
        QCOMPARE(genres.items[0].raw.value("g1", ""), std::string("#FFE998"));
        QCOMPARE(genres.items[5].raw.value("g2", ""), std::string("#AF6480"));
    }

    void theTokenIsAwaitedTwentyFiveTimes()
    {
        ClassicRig rig(std::nullopt);
        QVERIFY(rig.rig.started);
        auto entity = rig.start(rig.sections.entity(u"composer/12"_s));
        // The call must still be open before each step and end only after the last: 25 steps of
        // 200 ms make the 5000 ms checked below.
        for (int i = 0; i < 25; ++i) {
            QVERIFY(!entity->done);
            rig.clock.advance(200);
        }
        QTRY_VERIFY_WITH_TIMEOUT(entity->done, 2000);
        QCOMPARE(entity->value, std::optional(QList<ContentItem>{}));
        // One read at the start and one after each step: 1 + 25 = 26.
        QCOMPARE(rig.reads, 26);
        QCOMPARE(rig.clock.monotonicNow(), 5000ms);

        // The clock stays at 5000 ms, so the second wait starts from there and must again take 25
        // full steps. Unlike entity(), which gives up with an empty list, modules() ends with an
        // error.
        rig.reads = 0;
        auto modules = rig.start(rig.sections.modules());
        rig.finish(modules, 25);
        QCOMPARE(modules->error, u"orvia classic: token missing"_s);
        QCOMPARE(rig.reads, 26);
        QCOMPARE(rig.rig.cloud.requests().size(), 0);
    }

    void aTokenThatTurnsUpLateIsUsed()
    {
        ClassicRig rig(500ms);
        QVERIFY(rig.rig.started);
        rig.categoryModules = {titled(u"a"_s), titled(u"b"_s), titled(u"c"_s)};
        auto modules = rig.start(rig.sections.modules());
        rig.finish(modules, 3);
        QVERIFY2(modules->error.isEmpty(), qPrintable(modules->error));
        // Polls fall at 0, 200, 400 and 600 ms. The token appears at 500 ms, so the fourth read is
        // the first to get it.
        QCOMPARE(rig.reads, 4);
        QCOMPARE(modules->value->size(), 4);
        QCOMPARE(modules->value->at(0).title, u"a"_s);
        // The genre row goes in after the first category module, giving a, genres, b, c.
        QCOMPARE(modules->value->at(1), OrviaClassicSections::genreModule());
        QCOMPARE(modules->value->at(2).title, u"b"_s);
        QCOMPARE(rig.cloudRequestsTo(u"/v1/utility/apple-music/classic/category/"_s), 1);

        // With no category modules there is no first one to follow, and the genre row stands
        // alone. The token is already there, so no clock step is needed.
        rig.categoryModules.clear();
        auto alone = rig.start(rig.sections.modules());
        rig.finish(alone, 0);
        QCOMPARE(
            alone->value, std::optional(QList<ContentModule>{OrviaClassicSections::genreModule()}));
    }

    void aFailedCategoryReadFailsTheHome()
    {
        ClassicRig rig(0ms);
        QVERIFY(rig.rig.started);
        // Both country paths fail, so the outcome doesn't depend on which of them the catalogue
        // asks for.
        rig.rig.cloud.answer("GET", u"/v1/utility/apple-music/classic/category/us"_s, 500, "{}");
        rig.rig.cloud.answer("GET", u"/v1/utility/apple-music/classic/category/kr"_s, 500, "{}");
        auto modules = rig.start(rig.sections.modules());
        rig.finish(modules, 0);
        QVERIFY(!modules->value);
        QVERIFY(!modules->error.isEmpty());
    }

    void entityItemsComeFromTheCatalogue_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("path"); // empty: nothing sent
        QTest::newRow("composer") << u"composer/12"_s
                                  << u"/v1/utility/apple-music/classic/composer/12"_s;
        QTest::newRow("segments encoded")
            << u"work/a b"_s << u"/v1/utility/apple-music/classic/work/a b"_s;
        // This row and the next two must be refused before a request is made, with an empty list
        // and no error.
        QTest::newRow("up a level") << u"composer/../member"_s << QString();
        QTest::newRow("empty segment") << u"composer//12"_s << QString();
        QTest::newRow("query") << u"composer/12?x=1"_s << QString();
    }
    void entityItemsComeFromTheCatalogue()
    {
        QFETCH(QString, reference);
        QFETCH(QString, path);
        ClassicRig rig(0ms);
        QVERIFY(rig.rig.started);
        // The bare 5 must be dropped before the rig's mapper sees it: value() on a JSON number
        // throws, and the call would end in an error.
        rig.rig.cloud.classicEntity() = js("[{'id': 'c1'}, 5, {'id': 'c2'}]");
        auto items = rig.start(rig.sections.entity(reference));
        rig.finish(items, 0);
        QVERIFY2(items->error.isEmpty(), qPrintable(items->error));
        QStringList ids;
        for (const ContentItem &item : *items->value)
            ids.append(item.id);
        const QStringList expected = path.isEmpty() ? QStringList{} : QStringList{u"c1"_s, u"c2"_s};
        QCOMPARE(ids, expected);
        QStringList sent;
        for (const TestHttpRequest &request : rig.rig.cloud.requests())
            sent.append(request.path);
        const QStringList expectedSent = path.isEmpty() ? QStringList{} : QStringList{path};
        QCOMPARE(sent, expectedSent);
    }
};

} // namespace orvia::test::classic_sections_detail

using orvia::test::classic_sections_detail::OrviaClassicSectionsTest;
// The macro gets the bare class name, which the using declaration above makes visible here. The
// moc output follows because a Q_OBJECT class defined in a .cpp needs it included there.
ORVIA_TEST(OrviaClassicSectionsTest)
#include "orvia_classic_sections_test.moc"
