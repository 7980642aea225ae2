#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "sources/content_repository.h"
#include "sources/kugou/kugou_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace orvia {

// Search on Kugou, one kind at a time, and the usage reports of a finished search; the
// contracts are KugouSource's.
class KugouContentSearch
{
public:
    explicit KugouContentSearch(KugouContentSession &session);
    ~KugouContentSearch();
    KugouContentSearch(const KugouContentSearch &) = delete;
    KugouContentSearch &operator=(const KugouContentSearch &) = delete;

    [[nodiscard]] QCoro::Task<ContentPage> search(
        QString query, ContentItemKind kind, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<> reportSearch(
        QString query, QMap<ContentItemKind, QList<ContentItem>> results);
    [[nodiscard]] static Json searchReportFields(
        const QString &query, const QMap<ContentItemKind, QList<ContentItem>> &results);

private:
    [[nodiscard]] QCoro::Task<ContentPage> searchPage(
        QString query, ContentItemKind kind, int limit, int offset);

    KugouContentSession &m_session;
    const KugouContentInputs &m_in;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
