/*
 * Runs watchDetailRelatedModules against a source that logs the questions it gets, then compares
 * that log and the section titles heard with what each case expects. The table-driven test covers
 * sources that answer in one read, including failed reads and items that ask nothing. The second
 * test sets `streams`, so the album sections come out of contentModuleSlotStream one slot at a
 * time. QCoro::waitFor blocks until the watch has ended, so both logs are complete when compared.
 */
#include "models/content_module_slots.h"
#include "sources/content_repository.h"
#include "sources/detail_related_modules.h"
#include "test_registry.h"

#include <QCoroTask>

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace related_modules_detail {

ContentModule titled(const QString &title)
{
    ContentModule module;
    module.title = title;
    return module;
}

QStringList sectionTitles(const QList<ContentModule> &modules)
{
    // Only titles are kept, so a list without modules becomes an empty string list, which is how
    // the tables write a page without sections.
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

QCoro::Task<std::optional<ContentModule>> slotOf(QString title)
{
    // The title is a value parameter, so the coroutine frame holds its own copy and does not
    // depend on the caller's string.
    co_return titled(title);
}

QCoro::Task<std::optional<ContentModule>> failingSlot()
{
    throw std::runtime_error("slot failed");
    // Never reached, but the co_return is what makes this function a coroutine. Without it the
    // throw would leave the call itself, inside watchAlbumModules, instead of being stored in the
    // slot's task.
    co_return std::nullopt;
}

// A source that reads its album, artist and playlist sections in one go ("fail" fails the
// read), and, when `streams`, loads its album sections one by one as the streaming sources do.
class RelatedSource final : public ContentRepository
{
public:
    QCoro::Task<QList<ContentModule>> albumModules(ContentItem album) override
    {
        // This is no coroutine: the question is logged during the call, and the task handed back
        // is that of answer().
        asked.append(u"album "_s + album.id);
        return answer(album.id);
    }
    QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist) override
    {
        asked.append(u"artist "_s + artist.id);
        return answer(artist.id);
    }
    QCoro::Task<QList<ContentModule>> playlistModules(ContentItem playlist) override
    {
        asked.append(u"playlist "_s + playlist.id);
        return answer(playlist.id);
    }
    QCoro::Task<> watchAlbumModules(ContentItem album, ContentModulesListener listener) override
    {
        // The base class then decides how to read. The "album in one go" row expects the log
        // "album 7", so that path has to end in albumModules().
        if (!streams)
            return ContentRepository::watchAlbumModules(std::move(album), std::move(listener));
        asked.append(u"album slots "_s + album.id);
        ContentModuleSlots slots;
        // The order of the slots is the page order the listener must see, with the failing slot
        // between two good ones so that sections on both sides of it are checked.
        slots.push_back(slotOf(u"tracks"_s));
        slots.push_back(failingSlot());
        slots.push_back(slotOf(u"about"_s));
        return contentModuleSlotStream(std::move(slots), std::move(listener));
    }

    bool streams = false;
    QStringList asked;

private:
    static QCoro::Task<QList<ContentModule>> answer(QString id)
    {
        // Thrown inside a coroutine, so the error stays in the task and reaches whoever awaits it,
        // not the caller of albumModules() and its siblings.
        if (id == u"fail"_s)
            throw std::runtime_error("read failed");
        co_return QList<ContentModule>{titled(id + u" more"_s), titled(id + u" about"_s)};
    }
};

// Which sections a detail page hears while they load, for each kind of item.
class DetailRelatedModulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachKindHearsItsSections_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("radio");
        QTest::addColumn<QStringList>("asked");
        // One entry for each call of the listener, each holding the titles of that call. `{{}}` is
        // thus one call with no sections, which differs from no call at all.
        QTest::addColumn<QList<QStringList>>("heard");

        const QList<QStringList> whole{{u"7 more"_s, u"7 about"_s}};
        QTest::addRow("album in one go")
            << u"album"_s << u"7"_s << false << QStringList{u"album 7"_s} << whole;
        QTest::addRow("artist in one go")
            << u"artist"_s << u"7"_s << false << QStringList{u"artist 7"_s} << whole;
        QTest::addRow("playlist in one go")
            << u"playlist"_s << u"7"_s << false << QStringList{u"playlist 7"_s} << whole;
        // A failed read is a page without related sections, not a failed page.
        QTest::addRow("album read fails") << u"album"_s << u"fail"_s << false
                                          << QStringList{u"album fail"_s} << QList<QStringList>{{}};
        QTest::addRow("playlist read fails")
            << u"playlist"_s << u"fail"_s << false << QStringList{u"playlist fail"_s}
            << QList<QStringList>{{}};
        // A radio copy and the kinds without related sections ask the source nothing.
        QTest::addRow("album radio")
            << u"album"_s << u"7"_s << true << QStringList{} << QList<QStringList>{{}};
        for (const ContentItemKind kind :
            {ContentItemKind::track, ContentItemKind::mix, ContentItemKind::composer,
                ContentItemKind::video, ContentItemKind::category, ContentItemKind::unknown})
            QTest::addRow("%s", qPrintable(contentItemKindName(kind))) << contentItemKindName(
                kind) << u"7"_s << false << QStringList{} << QList<QStringList>{{}};
    }

    void eachKindHearsItsSections()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(bool, radio);
        QFETCH(QStringList, asked);
        QFETCH(QList<QStringList>, heard);

        RelatedSource source;
        ContentItem item{.kind = contentItemKindFromName(kind), .id = id, .title = id};
        // The "album radio" row is otherwise the same item as "album in one go", so its empty log
        // comes from this key alone.
        if (radio)
            item.raw["_radio"] = "album";
        QList<QStringList> told;
        QCoro::waitFor(watchDetailRelatedModules(source, item,
            [&told](QList<ContentModule> modules) { told.append(sectionTitles(modules)); }));

        QCOMPARE(source.asked, asked);
        QCOMPARE(told, heard);
    }

    // A source that loads its sections one by one is heard section by section, in page order,
    // a failing section left out.
    void aStreamingSourceIsHeardSectionBySection()
    {
        RelatedSource source;
        source.streams = true;
        QList<QStringList> told;
        QCoro::waitFor(watchDetailRelatedModules(source,
            ContentItem{.kind = ContentItemKind::album, .id = u"7"_s, .title = u"7"_s},
            [&told](QList<ContentModule> modules) { told.append(sectionTitles(modules)); }));

        QCOMPARE(source.asked, QStringList{u"album slots 7"_s});
        // Each slot that ends brings a report of all sections so far: tracks, then the same list
        // again as the failing slot adds nothing, then tracks and about. The extra parentheses
        // keep the macro from splitting the braces at their commas.
        QCOMPARE(
            told, (QList<QStringList>{{u"tracks"_s}, {u"tracks"_s}, {u"tracks"_s, u"about"_s}}));
    }
};

} // namespace related_modules_detail

} // namespace orvia::test

using orvia::test::related_modules_detail::DetailRelatedModulesTest;
// A class with Q_OBJECT in a source file needs its generated .moc included at the end of that same
// file, as done below.
ORVIA_TEST(DetailRelatedModulesTest)
#include "detail_related_modules_test.moc"
