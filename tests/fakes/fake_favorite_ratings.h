#pragma once

#include "core/completer.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "sources/content_repository.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace orvia::test {

// The member's star ratings in memory: a cloud of stars by "media type|id", the star cache,
// and every write in order ("TIDAL|77=1"). Reads and writes can be held until the test answers
// them, and writes can fail.
class FakeFavoriteRatings final : public FavoriteRatings
{
public:
    [[nodiscard]] static QString key(const ContentItem &item, const QString &mediaType)
    {
        return mediaType + u'|' + item.id;
    }

    [[nodiscard]] bool available() const override { return signedIn; }
    [[nodiscard]] bool supports(ContentItemKind kind) const override
    {
        static const QList<ContentItemKind> rated{ContentItemKind::album, ContentItemKind::artist,
            ContentItemKind::playlist, ContentItemKind::mix, ContentItemKind::track,
            ContentItemKind::video};
        return rated.contains(kind);
    }
    void cacheStar(const ContentItem &item, const QString &mediaType, int star) override
    {
        cache.insert(key(item, mediaType), std::clamp(star, 0, 3));
    }
    [[nodiscard]] QCoro::Task<int> getStar(ContentItem item, QString mediaType) override
    {
        ++reads;
        const QString name = key(item, mediaType);
        if (holdReads) {
            Completer<int> answer;
            pendingReads.append(answer);
            QCoro::Task<int> waiting = answer.future();
            co_return co_await std::move(waiting);
        }
        if (const auto cached = cache.constFind(name); cached != cache.cend())
            co_return *cached;
        co_return cloud.value(name, 0);
    }
    [[nodiscard]] QCoro::Task<> setStar(ContentItem item, QString mediaType, int star) override
    {
        const QString name = key(item, mediaType);
        cache.insert(name, std::clamp(star, 0, 3));
        writes.append(QStringLiteral("%1=%2").arg(name).arg(star));
        if (holdWrites) {
            Completer<> answer;
            pendingWrites.append(answer);
            QCoro::Task<> waiting = answer.future();
            co_await std::move(waiting);
        }
        if (failWrites)
            throw std::runtime_error("rating write refused");
        cloud.insert(name, std::clamp(star, 0, 3));
    }

    bool signedIn = true;
    QHash<QString, int> cloud;
    QHash<QString, int> cache;
    QStringList writes;
    int reads = 0;
    bool failWrites = false;
    // While set, each read or write waits for the test to complete its completer.
    bool holdReads = false;
    bool holdWrites = false;
    QList<Completer<int>> pendingReads;
    QList<Completer<>> pendingWrites;
};

// A content source that keeps favourites of its own (unless `supported` is false), recording
// each change ("add 77", "remove 77"); with `fail` the service reports an error.
class FakeContentRepository final : public ContentRepository
{
public:
    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &) const override
    {
        return supported;
    }
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override
    {
        calls.append((favorite ? QStringLiteral("add ") : QStringLiteral("remove ")) + item.id);
        if (fail)
            throw std::runtime_error("service favourite refused");
        co_return;
    }

    bool supported = true;
    bool fail = false;
    QStringList calls;
};

} // namespace orvia::test
