/*
 * Covers the way content sections are collected from slots that finish at different times, and the
 * way missing artist pictures are looked up, remembered and merged back. Completers stand for
 * pending work, so a test picks the order in which slots or look-ups end, and the fake clock is
 * settled to let the waiting coroutines go on. PictureSource answers the look-ups and records
 * which ids were asked and how many ran at once. The store carries finds and misses from one fill
 * to the next, which the second-round checks rely on.
 */
#include "core/artist_image_override_store.h"
#include "core/completer.h"
#include "fake_clock.h"
#include "models/content_module_slots.h"
#include "sources/content_artist_image_fill.h"
#include "sources/content_repository.h"
#include "test_registry.h"

#include <QCoroTask>

#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::content_module_slots_detail {

ContentModule moduleTitled(const QString &title)
{
    ContentModule module;
    module.title = title;
    return module;
}

// An empty list gives an empty text, so an emission without sections still leaves an entry in the
// list of those seen.
QString titlesOf(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles.join(u',');
}

// Without a source nothing is written to raw, and the fill then files the item under the
// repository's providerId(), here "tidal".
ContentItem artist(const QString &id, const QString &source = {},
    std::optional<QString> image = std::nullopt, ContentItemKind kind = ContentItemKind::artist)
{
    ContentItem item{.kind = kind, .id = id, .title = id, .imageUrl = std::move(image)};
    if (!source.isEmpty())
        item.raw["source"] = source.toStdString();
    return item;
}

// A source whose artist pictures are answered by the test: at once from `answers` (a URL, an
// empty text for none, "fail" for a failing look-up), or held until release() when `hold`.
class PictureSource final : public ContentRepository
{
public:
    [[nodiscard]] QString providerId() const override { return u"tidal"_s; }

    // Not a coroutine itself: the id and the counters are recorded during the call, before any
    // waiting, and one of the two coroutines below supplies the result.
    QCoro::Task<std::optional<QString>> artistImage(ContentItem artistItem) override
    {
        asked.append(artistItem.id);
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        if (hold) {
            Completer<std::optional<QString>> pending;
            // release() completes this copy, while the future is taken from the local one, so
            // copies of a Completer must share one state.
            held.push_back(pending);
            return finish(pending.future(), this);
        }
        // An id without an entry reads as an empty text and so as "no picture".
        const QString answer = answers.value(artistItem.id);
        return finish(immediate(answer), this);
    }

    // Answers every held look-up with a picture named after its order.
    void release()
    {
        // The list is taken out first because completing a look-up may let the fill ask for the
        // next one, which appends to held. Such new entries wait for the next release(), and the
        // numbering in the URLs starts at 0 again.
        auto pending = std::move(held);
        held.clear();
        for (std::size_t i = 0; i < pending.size(); ++i)
            pending[i].complete(u"https://img.example/a/%1.jpg"_s.arg(i));
    }

    QHash<QString, QString> answers;
    bool hold = false;
    std::vector<Completer<std::optional<QString>>> held;
    QStringList asked;
    int inFlight = 0;
    int maxInFlight = 0;

private:
    static QCoro::Task<std::optional<QString>> immediate(QString answer)
    {
        // Thrown inside the coroutine, so the failure travels in the task and artistImage() itself
        // returns normally.
        if (answer == u"fail"_s)
            throw std::runtime_error("look-up failed");
        if (answer.isEmpty())
            co_return std::nullopt;
        co_return answer;
    }
    static QCoro::Task<std::optional<QString>> finish(
        QCoro::Task<std::optional<QString>> answer, PictureSource *source)
    {
        // The destructor lowers the count both when the look-up returns and when it throws.
        // Without the guard a failure would leave inFlight too high. The source must outlive the
        // task.
        struct Leave
        {
            PictureSource *source;
            ~Leave() { --source->inFlight; }
        } leave{source};
        co_return co_await std::move(answer);
    }
};

// What `task` threw (QCoro::waitFor never returns from a task that throws).
template<class T>
QCoro::Task<QByteArray> failureText(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        co_return QByteArray(error.what());
    }
    // An empty result means that nothing was thrown.
    co_return QByteArray();
}

// Settling first lets completed work run through. waitFor() then blocks until the task ends, so
// whatever the task depends on must be completed before this call, and a task expected to fail has
// to be wrapped in failureText().
template<class T>
T settled(FakeClock &clock, QCoro::Task<T> task)
{
    clock.settle();
    return QCoro::waitFor(std::move(task));
}

} // namespace orvia::test::content_module_slots_detail

namespace orvia::test {

using namespace content_module_slots_detail;

class ContentModuleSlotsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slotStreamEmitsInSlotOrder_data()
    {
        // outcomes: one letter per slot, m (a module named after its slot), n (none), f (fails).
        QTest::addColumn<QString>("outcomes");
        QTest::addColumn<QList<int>>("finishOrder");
        QTest::addColumn<QStringList>("emissions");
        // Slot 3 ends first and gives "s3", then slot 1 gives "s1,s3". Slot 2 ends with none and
        // the unchanged list is emitted once more: one emission per finished slot.
        QTest::newRow("3, 1, 2 with slot 2 none")
            << u"mnm"_s << QList<int>{2, 0, 1} << QStringList{u"s3"_s, u"s1,s3"_s, u"s1,s3"_s};
        QTest::newRow("in order") << u"mmm"_s << QList<int>{0, 1, 2}
                                  << QStringList{u"s1"_s, u"s1,s2"_s, u"s1,s2,s3"_s};
        // A failure counts as a finished slot as well, so three slots still give three emissions.
        QTest::newRow("a failing slot is a missing section")
            << u"mfm"_s << QList<int>{1, 2, 0} << QStringList{u""_s, u"s3"_s, u"s1,s3"_s};
        QTest::newRow("every slot fails")
            << u"ff"_s << QList<int>{1, 0} << QStringList{u""_s, u""_s};
        // With nothing to wait for, one emission is still expected.
        QTest::newRow("no slots") << u""_s << QList<int>{} << QStringList{u""_s};
    }
    void slotStreamEmitsInSlotOrder()
    {
        QFETCH(QString, outcomes);
        QFETCH(QList<int>, finishOrder);
        QFETCH(QStringList, emissions);
        FakeClock clock;
        std::vector<Completer<std::optional<ContentModule>>> pending(std::size_t(outcomes.size()));
        ContentModuleSlots slots;
        // The stream takes ownership of the futures; the completers stay here to end them later.
        for (const auto &completer : pending)
            slots.push_back(completer.future());
        QStringList seen;
        auto stream = contentModuleSlotStream(std::move(slots),
            [&seen](QList<ContentModule> modules) { seen.append(titlesOf(modules)); });
        // finishOrder has to name each slot once. A slot left out would keep the stream open, and
        // the wait after the loop would not return.
        for (const int index : finishOrder) {
            const QChar outcome = outcomes.at(index);
            if (outcome == u'f')
                pending[index].completeError(
                    std::make_exception_ptr(std::runtime_error("slot failed")));
            else if (outcome == u'n')
                pending[index].complete(std::nullopt);
            else
                pending[index].complete(moduleTitled(u"s%1"_s.arg(index + 1)));
            // Lets this slot's emission arrive before the next slot ends, so that seen lists one
            // entry per step.
            clock.settle();
        }
        settled(clock, std::move(stream));
        QCOMPARE(seen, emissions);
    }

    void slotsAwaitedWholeKeepSlotOrderOrFail()
    {
        FakeClock clock;
        std::vector<Completer<std::optional<ContentModule>>> pending(3);
        ContentModuleSlots slots;
        for (const auto &completer : pending)
            slots.push_back(completer.future());
        auto whole = contentModulesFromSlots(std::move(slots));
        // Completed from last to first, yet the result follows the slots: "a" before "c", with the
        // none in the middle left out.
        pending[2].complete(moduleTitled(u"c"_s));
        pending[1].complete(std::nullopt);
        pending[0].complete(moduleTitled(u"a"_s));
        QCOMPARE(titlesOf(settled(clock, std::move(whole))), u"a,c"_s);

        std::vector<Completer<std::optional<ContentModule>>> failing(2);
        ContentModuleSlots failingSlots;
        for (const auto &completer : failing)
            failingSlots.push_back(completer.future());
        auto failed = contentModulesFromSlots(std::move(failingSlots));
        // Unlike the stream, which treats a failed slot as a missing section, awaiting the slots
        // as a whole passes the error on. The second slot fails while the first is still pending,
        // and the error must survive until the first has ended.
        failing[1].completeError(std::make_exception_ptr(std::runtime_error("second")));
        clock.settle();
        failing[0].complete(moduleTitled(u"a"_s));
        QCOMPARE(settled(clock, failureText(std::move(failed))), QByteArray("second"));
    }

    void sectionBuilders()
    {
        // No text and blank text both give no section, so an empty heading is not shown.
        QVERIFY(!aboutContentModule(std::nullopt));
        QVERIFY(!aboutContentModule(u"  \n "_s));
        const auto about = aboutContentModule(u"  Born in Leipzig. "_s);
        QVERIFY(about);
        QCOMPARE(about->title, u"sec_about"_s);
        QCOMPARE(about->layout, std::optional(ContentModuleLayout::about));
        QCOMPARE(about->text, std::optional(u"Born in Leipzig."_s));
        QVERIFY(about->items.isEmpty());
        QCOMPARE(about->chipRows, 1);

        // An empty list gives no section either.
        QVERIFY(!ziruzIruzContentModule({}));
        const ContentItem video{.kind = ContentItemKind::video, .id = u"v1"_s};
        const auto videos = ziruzIruzContentModule({video});
        QVERIFY(videos);
        QCOMPARE(videos->title, u"ziruziruz_content_title"_s);
        QCOMPARE(videos->layout, std::optional(ContentModuleLayout::videoCarousel));
        QCOMPARE(videos->items, QList<ContentItem>{video});
        QVERIFY(!videos->text);
    }

    void usableArtistPictureUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("usable");
        // Blanks around the URL do not make it unusable.
        QTest::newRow("plain https") << u" https://img.example/a.jpg "_s << true;
        QTest::newRow("plain http") << u"http://img.example/a.jpg"_s << true;
        QTest::newRow("empty") << u"  "_s << false;
        QTest::newRow("not http") << u"ftp://img.example/a.jpg"_s << false;
        QTest::newRow("no host") << u"https:///a.jpg"_s << false;
        QTest::newRow("double slash in path") << u"https://img.example/a//b.jpg"_s << false;
        // On this host the path needs more than two segments: images/ab/cd.jpg has three and
        // passes, images/ab has two and fails. The upper-case TIDAL in the next row shows that the
        // host's case does not matter.
        QTest::newRow("tidal, three segments")
            << u"https://resources.tidal.com/images/ab/cd.jpg"_s << true;
        QTest::newRow("tidal, two segments") << u"https://resources.TIDAL.com/images/ab"_s << false;
        // Begins with the letters "http" but has no scheme, so a plain prefix test would wrongly
        // let it through.
        QTest::newRow("relative") << u"httpimage.jpg"_s << false;
    }
    void usableArtistPictureUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, usable);
        QCOMPARE(ArtistImageOverrideStore::isUsableUrl(url), usable);
    }

    void overrideStoreRemembersPicturesAndMisses()
    {
        ArtistImageOverrideStore store;
        // The source is upper-cased in the key, so "tidal", "Tidal" and "TIDAL" below all reach
        // the same entry.
        QCOMPARE(ArtistImageOverrideStore::key(u"tidal"_s, u"7"_s), u"TIDAL|7"_s);
        store.put(u"7"_s, u"tidal"_s, u" https://img.example/7.jpg "_s);
        QCOMPARE(store.get(u"7"_s, u"TIDAL"_s), std::optional(u"https://img.example/7.jpg"_s));
        // A miss and a picture exclude each other: marking the miss drops the stored picture, and
        // the next put() clears the miss.
        store.markMissed(u"7"_s, u"Tidal"_s);
        QVERIFY(store.missed(u"7"_s, u"TIDAL"_s));
        QVERIFY(!store.get(u"7"_s, u"TIDAL"_s));
        store.put(u"7"_s, u"tidal"_s, u"https://img.example/7b.jpg"_s);
        QVERIFY(!store.missed(u"7"_s, u"TIDAL"_s));
        // An unusable URL is ignored and leaves the earlier picture in place.
        store.put(u"7"_s, u"tidal"_s, u"https://img.example//bad.jpg"_s);
        QCOMPARE(store.get(u"7"_s, u"TIDAL"_s), std::optional(u"https://img.example/7b.jpg"_s));
        // No key without an id.
        store.put(QString(), u"tidal"_s, u"https://img.example/x.jpg"_s);
        store.markMissed(QString(), u"tidal"_s);
        QVERIFY(!store.get(QString(), u"tidal"_s));
        QVERIFY(!store.missed(QString(), u"tidal"_s));
        store.reset();
        QVERIFY(!store.get(u"7"_s, u"TIDAL"_s));
    }

    void fillBoundsLookUpsAndKeepsOrder()
    {
        FakeClock clock;
        ArtistImageOverrideStore store;
        const ContentArtistImageFill fill(store);
        PictureSource source;
        source.hold = true;
        QList<ContentItem> items;
        for (int i = 0; i < 20; ++i)
            items.append(artist(u"a%1"_s.arg(i)));
        // An album in the middle makes 21 items but 20 look-ups, and shows up any shift in the
        // order of the result.
        items.insert(5, ContentItem{.kind = ContentItemKind::album, .id = u"album"_s});
        auto filling = fill.fillMissingArtistImages(source, items);
        // The fill must have asked for its first pictures by the time the call above returns, or
        // this loop would not run and the wait below would not end. Each round frees places, and
        // settling lets the fill use them.
        while (!source.held.empty()) {
            QVERIFY(source.inFlight <= DefaultArtistImageFillConcurrency);
            source.release();
            clock.settle();
        }
        const QList<ContentItem> filled = settled(clock, std::move(filling));
        // Equality, not just an upper limit: the fill must also make full use of the allowed
        // number.
        QCOMPARE(source.maxInFlight, DefaultArtistImageFillConcurrency);
        QCOMPARE(source.asked.size(), 20);
        QCOMPARE(filled.size(), items.size());
        for (qsizetype i = 0; i < filled.size(); ++i) {
            QCOMPARE(filled[i].id, items[i].id);
            QCOMPARE(bool(filled[i].imageUrl), items[i].kind == ContentItemKind::artist);
        }

        // A bound of 0 reads as 1, one above the count as the count.
        source.maxInFlight = 0;
        auto single = fill.fillMissingArtistImages(
            source, {artist(u"b1"_s), artist(u"b2"_s), artist(u"b3"_s)}, 0);
        while (!source.held.empty()) {
            source.release();
            clock.settle();
        }
        QCOMPARE(settled(clock, std::move(single)).size(), 3);
        QCOMPARE(source.maxInFlight, 1);
        // hold is still set, so a look-up started for an empty list would never be answered; the
        // fill has to return without asking.
        QVERIFY(settled(clock, fill.fillMissingArtistImages(source, {}, 4)).isEmpty());
    }

    void fillRemembersFoundAndMissedButRetriesFailures()
    {
        FakeClock clock;
        ArtistImageOverrideStore store;
        const ContentArtistImageFill fill(store);
        PictureSource source;
        // One id per outcome: a URL to be trimmed, no picture, a failing look-up, and a URL that
        // isUsableUrl() refuses because its path is too short for that host.
        source.answers
            = {{u"found"_s, u" https://img.example/found.jpg "_s}, {u"none"_s, QString()},
                {u"broken"_s, u"fail"_s}, {u"placeholder"_s, u"https://resources.tidal.com/x"_s}};
        const QList<ContentItem> items{
            artist(u"own"_s, u"QOBUZ"_s, u"https://img.example/own.jpg"_s), artist(u"found"_s),
            artist(u"none"_s), artist(u"broken"_s),
            artist(u"placeholder"_s, {}, {}, ContentItemKind::composer)};
        const QList<ContentItem> first
            = settled(clock, fill.fillMissingArtistImages(source, items));
        // "own" already has a picture and is not asked for. The composer is, so the fill is not
        // limited to the artist kind.
        QCOMPARE(source.asked, (QStringList{u"found"_s, u"none"_s, u"broken"_s, u"placeholder"_s}));
        QCOMPARE(first[0], items[0]);
        QCOMPARE(first[1].imageUrl, std::optional(u"https://img.example/found.jpg"_s));
        QCOMPARE(first[2], items[2]);
        QCOMPARE(first[3], items[3]);
        QCOMPARE(first[4], items[4]);
        // An unusable answer is remembered as a miss, while a failed look-up is not, so that it
        // gets another try.
        QVERIFY(store.missed(u"placeholder"_s, u"tidal"_s));
        QVERIFY(!store.missed(u"broken"_s, u"tidal"_s));

        // Second round: only the failed one is asked again; the remembered pictures come from
        // the store, the own picture of the first round included (same source and id).
        source.asked.clear();
        // "qobuz" in lower case must find what was stored under "QOBUZ". "placeholder" is now an
        // artist instead of a composer, yet its miss still holds, since the store's key has no
        // kind in it.
        const QList<ContentItem> again{artist(u"own"_s, u"qobuz"_s), artist(u"found"_s),
            artist(u"none"_s), artist(u"broken"_s), artist(u"placeholder"_s)};
        const QList<ContentItem> second
            = settled(clock, fill.fillMissingArtistImages(source, again));
        QCOMPARE(source.asked, QStringList{u"broken"_s});
        QCOMPARE(second[0].imageUrl, std::optional(u"https://img.example/own.jpg"_s));
        QCOMPARE(second[1].imageUrl, std::optional(u"https://img.example/found.jpg"_s));
        QVERIFY(!second[2].imageUrl);
    }

    void fillOfModulesFillsHeadersAndKeepsOldHeaderImage()
    {
        FakeClock clock;
        ArtistImageOverrideStore store;
        const ContentArtistImageFill fill(store);
        PictureSource source;
        source.answers = {
            {u"h1"_s, u"https://img.example/h1.jpg"_s}, {u"a1"_s, u"https://img.example/a1.jpg"_s}};
        ContentModule withHeader = moduleTitled(u"with header"_s);
        withHeader.headerItem = artist(u"h1"_s);
        withHeader.items = {artist(u"a1"_s)};
        ContentModule silentHeader = moduleTitled(u"header without picture"_s);
        // "h2" has no entry in answers, so its look-up finds nothing and the old header image must
        // stay.
        silentHeader.headerItem = artist(u"h2"_s);
        silentHeader.headerImageUrl = u"https://img.example/old.jpg"_s;
        ContentModule albums = moduleTitled(u"albums"_s);
        albums.items = {ContentItem{.kind = ContentItemKind::album, .id = u"x"_s}};
        const QList<ContentModule> modules{withHeader, silentHeader, albums};
        const QList<ContentModule> filled
            = settled(clock, fill.fillMissingArtistImagesInModules(source, modules));
        QCOMPARE(filled.size(), 3);
        // A picture found for the header goes to two places, the module's headerImageUrl and the
        // header item itself.
        QCOMPARE(filled[0].headerImageUrl, std::optional(u"https://img.example/h1.jpg"_s));
        QCOMPARE(filled[0].headerItem->imageUrl, std::optional(u"https://img.example/h1.jpg"_s));
        QCOMPARE(filled[0].items[0].imageUrl, std::optional(u"https://img.example/a1.jpg"_s));
        QCOMPARE(filled[1].headerImageUrl, std::optional(u"https://img.example/old.jpg"_s));
        QCOMPARE(filled[2], albums);
        QVERIFY(settled(clock, fill.fillMissingArtistImagesInModules(source, {})).isEmpty());
    }

    void mergeCopiesFilledPicturesByItemKey()
    {
        // The source is upper-cased here too, but the separator differs from the store's "|", so
        // the two keys are not interchangeable. Without a source the id stands alone.
        QCOMPARE(artistImageItemKey(artist(u"9"_s, u"tidal"_s)), u"TIDAL::9"_s);
        QCOMPARE(artistImageItemKey(artist(u"9"_s)), u"9"_s);

        ContentModule target = moduleTitled(u"row"_s);
        // Id "1" appears three times, told apart by source or by kind, so a merge that matched on
        // the id alone would put the picture on the wrong items.
        target.items = {artist(u"1"_s, u"TIDAL"_s), artist(u"1"_s, u"QOBUZ"_s),
            artist(u"2"_s, u"TIDAL"_s, u"https://img.example/keep.jpg"_s),
            ContentItem{
                .kind = ContentItemKind::album, .id = u"1"_s, .raw = Json{{"source", "TIDAL"}}}};
        target.headerItem = artist(u"h"_s);
        target.headerImageUrl = u"https://img.example/old.jpg"_s;
        // Starts as a copy, so the pictures set below are the sole difference between the two
        // modules.
        ContentModule filled = target;
        filled.items[0].imageUrl = u"https://img.example/1.jpg"_s;
        filled.items[2].imageUrl = u"https://img.example/other.jpg"_s;
        filled.items[3].imageUrl = u"https://img.example/album.jpg"_s;
        filled.headerItem->imageUrl = u" https://img.example/h.jpg "_s;

        const auto merged = mergeFilledArtistImageModules({target}, {filled});
        QVERIFY(merged);
        const ContentModule &row = merged->first();
        // The first item had no picture and takes the filled one; the third keeps its own although
        // filled offers another.
        QCOMPARE(row.items[0].imageUrl, std::optional(u"https://img.example/1.jpg"_s));
        QVERIFY(!row.items[1].imageUrl); // another source's artist of the same id
        QCOMPARE(row.items[2].imageUrl, std::optional(u"https://img.example/keep.jpg"_s));
        QVERIFY(!row.items[3].imageUrl); // not an artist
        // The header differs from the items: a filled header picture, trimmed, replaces the old
        // headerImageUrl.
        QCOMPARE(row.headerImageUrl, std::optional(u"https://img.example/h.jpg"_s));
        QCOMPARE(row.title, target.title);

        // Nothing to copy, or nothing that lacks it: no new list, so nothing is emitted.
        QVERIFY(!mergeFilledArtistImageModules({target}, {target}));
        // The third item still differs from filled here, but it has a picture and so is no gap to
        // close.
        QVERIFY(!mergeFilledArtistImageModules({*merged}, {filled}));
        QVERIFY(!mergeFilledArtistImageItems(target.items, target.items));
        const auto items = mergeFilledArtistImageItems(target.items, filled.items);
        QVERIFY(items);
        QCOMPARE(items->at(0).imageUrl, std::optional(u"https://img.example/1.jpg"_s));
    }
};

} // namespace orvia::test

using orvia::test::ContentModuleSlotsTest;
ORVIA_TEST(ContentModuleSlotsTest)
#include "content_module_slots_test.moc"
