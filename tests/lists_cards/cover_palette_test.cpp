#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/cover_palette.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Mostly grey with a red corner: grey dominates, red is the vibrant colour.
QImage greyWithRedCorner()
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    painter.fillRect(0, 0, 40, 40, QColor(220, 30, 30));
    return image;
}

// Pictures answered by hand; counts what was asked for. The cards of one set share its
// palette caches, as the cards of one image pipeline do.
struct Pictures
{
    FakeClock clock;
    std::shared_ptr<CoverPaletteCaches> palettes = std::make_shared<CoverPaletteCaches>();
    QStringList asked;
    QList<int> decodeWidths;
    QList<std::function<void(QImage)>> pending;

    CoverPaletteLoader::Sources sources()
    {
        return {
            .clock = &clock,
            .image =
                [this](const QString &url, const QString &, int decodeWidth, QObject *,
                    std::function<void(QImage)> done) {
                    asked.append(url);
                    decodeWidths.append(decodeWidth);
                    pending.append(std::move(done));
                },
            .cacheKey = [](const QString &url) { return url; },
            .caches = palettes,
        };
    }
    void answerAll(const QImage &image)
    {
        const auto answers = std::exchange(pending, {});
        for (const auto &answer : answers)
            answer(image);
    }
};

std::unique_ptr<CoverPaletteLoader> card(Pictures &pictures, const QString &url,
    CoverPaletteLoader::Kind kind = CoverPaletteLoader::Kind::Playlist)
{
    auto loader = std::make_unique<CoverPaletteLoader>(pictures.sources());
    loader->setKind(kind);
    loader->setUrl(url);
    return loader;
}

// The palettes are computed on worker threads; their results come back through the event
// loop.
void finishExtractions()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class CoverPaletteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameCoverTogetherRunsOneExtraction()
    {
        Pictures pictures;
        const QString url = u"https://covers.example/shared.jpg"_s;
        auto first = card(pictures, url);
        auto second = card(pictures, url);
        QCOMPARE(pictures.asked.size(), 1);
        QCOMPARE(pictures.decodeWidths, QList<int>{CoverPaletteLoader::DecodeWidth});
        pictures.answerAll(greyWithRedCorner());
        // Off the GUI thread: nothing is there before the worker and the event loop ran.
        QVERIFY(!first->hasColor());
        finishExtractions();
        QVERIFY(first->hasColor());
        QCOMPARE(second->color(), first->color());

        // Cached for the process: a card scrolled back in takes it at once.
        auto third = card(pictures, url);
        QVERIFY(third->hasColor());
        QCOMPARE(pictures.asked.size(), 1);
    }

    void cardThatMovedOnNeverTakesTheOldColour()
    {
        Pictures pictures;
        auto loader = card(pictures, u"https://covers.example/first.jpg"_s);
        loader->setUrl(u"https://covers.example/second.jpg"_s);
        QCOMPARE(pictures.asked.size(), 2);
        auto firstAnswer = pictures.pending.takeFirst();
        firstAnswer(greyWithRedCorner());
        finishExtractions();
        QVERIFY(!loader->hasColor());
    }

    void failureIsNotCached()
    {
        Pictures pictures;
        const QString url = u"https://covers.example/broken.jpg"_s;
        auto loader = card(pictures, url);
        pictures.answerAll(QImage());
        finishExtractions();
        QVERIFY(!loader->hasColor());
        auto again = card(pictures, url);
        QCOMPARE(pictures.asked.size(), 2);
    }

    void givesUpAfter15Seconds()
    {
        Pictures pictures;
        const QString url = u"https://covers.example/slow.jpg"_s;
        auto loader = card(pictures, url);
        pictures.clock.advance(CoverPaletteLoader::LoadTimeout - std::chrono::milliseconds(1));
        auto waiting = card(pictures, url);
        QCOMPARE(pictures.asked.size(), 1);
        pictures.clock.advance(1);
        QCoreApplication::processEvents();
        QVERIFY(!loader->hasColor());
        // The late picture changes nothing; the next card tries again.
        pictures.answerAll(greyWithRedCorner());
        finishExtractions();
        QVERIFY(!loader->hasColor());
        auto later = card(pictures, url);
        QCOMPARE(pictures.asked.size(), 2);
    }

    // Playlist and genre cards keep their own caches and preference orders: the playlist takes
    // the dominant grey, the genre the vibrant red.
    void kindsChooseAndCacheApart()
    {
        Pictures pictures;
        const QString url = u"https://covers.example/kinds.jpg"_s;
        auto playlist = card(pictures, url, CoverPaletteLoader::Kind::Playlist);
        auto genre = card(pictures, url, CoverPaletteLoader::Kind::Genre);
        QCOMPARE(pictures.asked.size(), 2);
        pictures.answerAll(greyWithRedCorner());
        finishExtractions();
        QVERIFY(playlist->hasColor());
        QVERIFY(genre->hasColor());
        QVERIFY(playlist->color().hslSaturationF() < 0.1);
        QVERIFY(genre->color().red() > 180);
        QVERIFY(genre->color().green() < 80);
    }

    void unusableUrlClearsTheColour()
    {
        Pictures pictures;
        auto loader = card(pictures, u"https://covers.example/plain.jpg"_s);
        pictures.answerAll(greyWithRedCorner());
        finishExtractions();
        QVERIFY(loader->hasColor());
        loader->setUrl(u"null"_s);
        QVERIFY(!loader->hasColor());
        QCOMPARE(pictures.asked.size(), 1);
    }
};

ORVIA_TEST(CoverPaletteTest)

} // namespace orvia::test

#include "cover_palette_test.moc"
