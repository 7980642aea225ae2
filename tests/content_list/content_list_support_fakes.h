#pragma once

// What the list screens and their lists ask of the app, in the tests: the content sources by
// media type, the cloud playlists' bulk delete and the filter bars' choices.

#include "orvia_one/features/content_list/bloc/content_all_screen_host.h"
#include "orvia_one/shared/content_list/content_list_support.h"

#include <QHash>

#include <functional>
#include <utility>

namespace orvia::test::content_list_fakes {

// The sources the test names by media type; null for any other type.
class FakeContentSourceLookup final : public ContentSourceLookup
{
public:
    explicit FakeContentSourceLookup(QHash<QString, ContentRepository *> byType = {})
        : m_byType(std::move(byType))
    { }

    [[nodiscard]] ContentRepository *repositoryFor(const QString &mediaType) const override
    {
        return m_byType.value(mediaType);
    }

private:
    QHash<QString, ContentRepository *> m_byType;
};

// Deletes the playlists as the test's `deleting` does.
class FakePlaylistDeletion final : public PlaylistBulkDeletion
{
public:
    using Deleting = std::function<QCoro::Task<bool>(QList<ContentItem>)>;

    explicit FakePlaylistDeletion(Deleting deleting) : m_deleting(std::move(deleting)) { }

    QCoro::Task<bool> deletePlaylists(QList<ContentItem> playlists) override
    {
        return m_deleting(std::move(playlists));
    }

private:
    Deleting m_deleting;
};

// The Qobuz genres `genres`, every service's type shown as `visible` says (none: shown), and
// Kugou reachable as `kugou` says; each answered at once.
class FakeFilterChoices final : public ContentListFilterChoices
{
public:
    QCoro::Task<QList<QVariantMap>> qobuzGenres() override
    {
        QList<QVariantMap> answer = genres;
        co_return answer;
    }
    [[nodiscard]] std::optional<bool> appTypeVisibility(const QString &) const override
    {
        return visible;
    }
    QCoro::Task<bool> kugouReachable() override { co_return kugou; }

    QList<QVariantMap> genres;
    std::optional<bool> visible;
    bool kugou = false;
};

} // namespace orvia::test::content_list_fakes
