#include "models/content_item.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The streamer's verdicts on library files are kept in a bounded set: a long browse does not
// grow it for ever.
class MediaPlayabilityCacheTest : public QObject
{
    Q_OBJECT

    static ContentItem file(int n)
    {
        ContentItem item;
        item.kind = ContentItemKind::track;
        item.id = QString::number(n);
        item.raw = Json{{"source", "MUSIC"}, {"#fii", toStd(QString::number(n))}};
        return item;
    }

private Q_SLOTS:
    void aFullCacheStartsOver()
    {
        MediaPlayabilityCache cache;
        QSignalSpy cleared(&cache, &MediaPlayabilityCache::cleared);
        for (int n = 0; n < MediaPlayabilityCache::MaxVerdicts; ++n)
            cache.remember(file(n), u"DEV1"_s, true);
        QCOMPARE(cache.size(), MediaPlayabilityCache::MaxVerdicts);
        // A verdict asked again replaces its own.
        cache.remember(file(0), u"DEV1"_s, false);
        QCOMPARE(cache.size(), MediaPlayabilityCache::MaxVerdicts);
        QCOMPARE(cleared.count(), 0);
        cache.remember(file(MediaPlayabilityCache::MaxVerdicts), u"DEV1"_s, true);
        QCOMPARE(cache.size(), 1);
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!cache.verdict(file(0), u"DEV1"_s));
        QCOMPARE(cache.verdict(file(MediaPlayabilityCache::MaxVerdicts), u"DEV1"_s),
            std::optional(true));
    }
};

} // namespace orvia::test

using orvia::test::MediaPlayabilityCacheTest;
ORVIA_TEST(MediaPlayabilityCacheTest)
#include "media_playability_cache_test.moc"
