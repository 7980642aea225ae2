#pragma once

#include "core/lifetime.h"
#include "sources/content_repository.h"
#include "sources/tube/tube_content_session.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia {

class CancelToken;

// The video service's searches: playlists (pages counted from 1 by the proxy), videos (by the
// proxy's next pages, remembered per query) and suggestions; the contracts are
// TubeSource's.
class TubeContentSearch
{
public:
    explicit TubeContentSearch(TubeContentSession &session);
    ~TubeContentSearch();
    TubeContentSearch(const TubeContentSearch &) = delete;
    TubeContentSearch &operator=(const TubeContentSearch &) = delete;

    [[nodiscard]] QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<QStringList> searchSuggestions(
        QString text, std::shared_ptr<CancelToken> cancelToken);
    [[nodiscard]] static QList<ContentItem> searchPlaylistItems(const QList<Json> &entries);

private:
    struct NextPage
    {
        QString id;
        std::optional<QString> url;
    };

    [[nodiscard]] QCoro::Task<ContentPage> searchPlaylists(QString query, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> searchVideos(QString query, int offset);
    void rememberVideoSearchNext(const QString &key, const Json &reply);

    TubeContentSession &m_session;
    const TubeContentServices &m_services;
    QHash<QString, NextPage> m_videoSearchNext;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
