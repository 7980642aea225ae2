#pragma once

#include "core/app_error.h"
#include "core/completer.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>

namespace orvia::test {

// A content source that writes down each play request it gets ("play 7 directAdd",
// "playFrom 10 3 play", "playAll 4 shuffle", "share 7"), answers the share link it is given,
// and with `fail` refuses every request as a source without a streamer does.
class FakeContentSource : public ContentRepository
{
public:
    explicit FakeContentSource(QString id = QStringLiteral("fake")) : m_id(std::move(id)) { }

    [[nodiscard]] QString providerId() const override { return m_id; }

    QCoro::Task<> play(ContentItem item, QueuePlayMode mode, bool) override
    {
        record(QStringLiteral("play %1 %2").arg(item.id, modeName(mode)));
        if (hold) {
            // A copy: the test may clear `hold` while this waits.
            const Completer<> gate = *hold;
            co_await gate.future();
        }
    }
    QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem>) override
    {
        record(QStringLiteral("playAll %1%2")
                   .arg(items.size())
                   .arg(shuffle ? QStringLiteral(" shuffle") : QString()));
        co_return;
    }
    QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override
    {
        record(QStringLiteral("playFrom %1 %2 %3%4")
                   .arg(items.size())
                   .arg(start)
                   .arg(fromModeName(mode),
                       playlist ? QStringLiteral(" in ") + playlist->id : QString()));
        co_return;
    }
    QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override
    {
        record(QStringLiteral("share ") + item.id);
        co_return link;
    }

    static QString modeName(QueuePlayMode mode)
    {
        switch (mode) {
        case QueuePlayMode::replace:
            return QStringLiteral("replace");
        case QueuePlayMode::lastAdd:
            return QStringLiteral("lastAdd");
        case QueuePlayMode::directAdd:
            return QStringLiteral("directAdd");
        case QueuePlayMode::nextAdd:
            return QStringLiteral("nextAdd");
        }
        return {};
    }
    static QString fromModeName(QueueFromMode mode)
    {
        switch (mode) {
        case QueueFromMode::play:
            return QStringLiteral("play");
        case QueueFromMode::clean:
            return QStringLiteral("clean");
        case QueueFromMode::end:
            return QStringLiteral("end");
        }
        return {};
    }

    QStringList calls;
    std::optional<QString> link;
    bool fail = false;
    // The key a failing request refuses with; empty: it fails with no key, as a broken
    // connection does.
    QString refusal = QStringLiteral("no_connected_device");
    // While set, play() waits until the test completes it.
    std::optional<Completer<>> hold;

protected:
    // Throws the source's refusal after writing the call down.
    void record(const QString &call)
    {
        calls.append(call);
        if (fail && refusal.isEmpty())
            throw std::runtime_error("connection closed");
        if (fail)
            throw AppError(refusal);
    }

private:
    QString m_id;
};

// The same source able to queue item lists and to report its collecting progress: each play
// with progress tells the callback `progressReports` in turn before it finishes.
class FakeQueueingContentSource : public FakeContentSource,
                                  public ItemsQueueable,
                                  public ProgressPlayable
{
public:
    using FakeContentSource::FakeContentSource;

    QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override
    {
        QStringList ids;
        for (const ContentItem &item : std::as_const(items))
            ids.append(item.id);
        record(QStringLiteral("enqueueItems %1 %2%3")
                   .arg(ids.join(u','), modeName(mode),
                       playlist ? QStringLiteral(" in ") + playlist->id : QString()));
        co_return;
    }
    QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool) override
    {
        record(QStringLiteral("progress %1 %2").arg(item.id, modeName(mode)));
        for (const auto &[loaded, total] : std::as_const(progressReports))
            progress(loaded, total);
        co_return;
    }

    QList<std::pair<int, std::optional<int>>> progressReports;
};

} // namespace orvia::test
