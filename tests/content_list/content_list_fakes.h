#pragma once

#include "core/app_error.h"
#include "core/completer.h"
#include "fake_clock.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace orvia::test::content_list_fakes {

// A list source of the test's own, with no socket: its view-all pages are slices of `items`
// (backwards for a path ending ":TITLE_DESC"), each request written down ("favorite_album 0+100")
// and, while `holdPages` is on, kept waiting until the test releases it. Artist pictures come
// from `pictures`; plays and recent deletes are written down too.
class ScriptedListSource final : public ContentRepository, public RecentDeletable
{
public:
    [[nodiscard]] QString providerId() const override { return id; }

    QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset) override
    {
        asked.append(link.path + u' ' + QString::number(offset) + u'+'
            + QString::number(limit.value_or(-1)));
        const bool failing = failPages;
        if (holdPages) {
            const Completer<> gate;
            pending.append(gate);
            co_await gate.future();
        }
        if (failing)
            throw AppError(QStringLiteral("load_failed"));
        QList<ContentItem> ordered = items;
        if (link.path.endsWith(u":TITLE_DESC"))
            std::reverse(ordered.begin(), ordered.end());
        co_return ordered.mid(offset, limit.value_or(50));
    }

    QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override
    {
        looked.append(artist.id);
        if (holdPictures) {
            const Completer<> gate;
            pendingPictures.append(gate);
            co_await gate.future();
        }
        if (!pictures.contains(artist.id))
            co_return std::nullopt;
        co_return pictures.value(artist.id);
    }

    QCoro::Task<> play(ContentItem item, QueuePlayMode, bool shuffle) override
    {
        plays.append(item.id + (shuffle ? QStringLiteral(" shuffle") : QString()));
        if (failPlays)
            throw AppError(QStringLiteral("no_connected_device"));
        co_return;
    }

    QCoro::Task<> playAll(
        QList<ContentItem> list, bool shuffle, std::optional<ContentItem>) override
    {
        plays.append(QStringLiteral("all %1%2")
                         .arg(list.size())
                         .arg(shuffle ? QStringLiteral(" shuffle") : QString()));
        co_return;
    }

    // A delete that answers true also takes the entries out of `items`, as the cloud does.
    QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids) override
    {
        deletes.append(viewAll.path + QStringLiteral(" ids ") + ids.join(u','));
        if (deleteAnswer) {
            items.removeIf([&ids](const ContentItem &item) {
                return ids.contains(QString::fromStdString(item.raw.value("id", std::string())));
            });
        }
        co_return deleteAnswer;
    }
    QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll) override
    {
        deletes.append(viewAll.path + QStringLiteral(" all"));
        if (deleteAnswer)
            items.clear();
        co_return deleteAnswer;
    }

    // Takes the items of `ids` out of the list, as a server does after a delete.
    void forget(const QStringList &ids)
    {
        items.removeIf([&ids](const ContentItem &item) { return ids.contains(item.id); });
    }

    // Lets the `index`-th waiting page (the oldest first) go on.
    void release(qsizetype index = 0) { pending.takeAt(index).complete(); }
    void releasePicture(qsizetype index = 0) { pendingPictures.takeAt(index).complete(); }

    QString id = QStringLiteral("fake");
    QList<ContentItem> items;
    QHash<QString, QString> pictures;
    QStringList asked;
    QStringList looked;
    QStringList plays;
    QStringList deletes;
    bool holdPages = false;
    bool holdPictures = false;
    bool failPages = false;
    bool failPlays = false;
    bool deleteAnswer = true;
    QList<Completer<>> pending;
    QList<Completer<>> pendingPictures;
};

// `count` items of `kind`, ids "i1" … and titles "Item 001" ….
inline QList<ContentItem> numberedItems(int count, ContentItemKind kind = ContentItemKind::album)
{
    QList<ContentItem> list;
    for (int i = 1; i <= count; ++i) {
        list.append(ContentItem{.kind = kind,
            .id = QStringLiteral("i%1").arg(i),
            .title = QStringLiteral("Item %1").arg(i, 3, 10, QChar(u'0'))});
    }
    return list;
}

// Lets every posted event and resumed coroutine run; no time passes.
inline void drain(FakeClock &clock)
{
    for (int i = 0; i < 8; ++i)
        clock.settle();
}

} // namespace orvia::test::content_list_fakes
