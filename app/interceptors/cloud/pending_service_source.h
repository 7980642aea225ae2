#pragma once

#include "interceptors/content_repository.h"

#include <QString>

namespace orvia {

// The content source of a streaming service whose adapter is not built yet: it reads nothing
// and refuses every play with "<service>_login_required" ("qobuz_login_required"), so the
// items of that service in a cloud list say why they do not play.
class PendingServiceSource : public ContentRepository, public ItemsQueueable
{
public:
    // `service` is the source tag ("QOBUZ", "APPLE_MUSIC", …).
    explicit PendingServiceSource(QString service);

    [[nodiscard]] QString providerId() const override;
    [[nodiscard]] QString refusalKey() const;

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> enqueueItems(QList<ContentItem> items, QueuePlayMode mode,
        std::optional<ContentItem> playlist) override;

private:
    [[nodiscard]] QCoro::Task<> refuse() const;

    QString m_service;
};

} // namespace orvia
