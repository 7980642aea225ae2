#include "core/bounded_cache.h"
#include "core/lifetime.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The continuation links and cursors the content sources keep: bounded, and for one account.
class BoundedCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theOldestEntryGoesPastTheBound()
    {
        BoundedCache<QString, int> cache(3);
        cache.keepFor(u"mina"_s);
        for (int i = 0; i < 5; ++i)
            cache.insert(QString::number(i), i);
        QCOMPARE(cache.size(), 3);
        QVERIFY(!cache.find(u"0"_s) && !cache.find(u"1"_s));
        QCOMPARE(*cache.find(u"4"_s), 4);
        // A key kept again keeps its place: replacing it makes no room.
        cache.insert(u"2"_s, 20);
        cache.insert(u"5"_s, 5);
        QVERIFY(!cache.find(u"2"_s));
        QCOMPARE(*cache.find(u"3"_s), 3);
    }

    void anotherOwnerStartsEmpty()
    {
        BoundedCache<std::pair<QString, int>, QString> cache(8);
        cache.keepFor(u"1"_s);
        cache.insert({u"jazz"_s, 20}, u"next-1"_s);
        cache.keepFor(u"1"_s);
        QCOMPARE(cache.size(), 1);
        cache.keepFor(u"2"_s);
        QCOMPARE(cache.size(), 0);
        QVERIFY(!cache.find({u"jazz"_s, 20}));
        cache.keepFor(u"1"_s);
        QCOMPARE(cache.size(), 0);
    }

    // A guard reads false once its owner went, and a copy of the owner has a life of its own.
    void aLifetimeEndsWithItsOwner()
    {
        auto owner = std::make_unique<Lifetime>();
        const Lifetime::Guard guard = owner->guard();
        QVERIFY(bool(guard));
        const Lifetime copy = *owner;
        const Lifetime::Guard ofCopy = copy.guard();
        owner.reset();
        QVERIFY(!guard);
        QVERIFY(bool(ofCopy));
    }
};

} // namespace orvia::test

using orvia::test::BoundedCacheTest;
ORVIA_TEST(BoundedCacheTest)
#include "bounded_cache_test.moc"
