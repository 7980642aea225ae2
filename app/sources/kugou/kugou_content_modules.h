/*
 * Declares the class that turns Kugou replies into page sections and curated album lists. The slot
 * methods return at once with a list of tasks, one for each section, while the others, apart from
 * the two related lookups, return a single task.
 */
#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "models/content_module_slots.h"
#include "models/service_filter_records.h"
#include "sources/kugou/kugou_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The sections of the Kugou album, artist and category pages, the curated albums, and the
// picture, album and artist an item's actions open; the contracts are
// KugouSource's.
class KugouContentModules
{
public:
    explicit KugouContentModules(KugouContentSession &session);
    ~KugouContentModules();
    KugouContentModules(const KugouContentModules &) = delete;
    KugouContentModules &operator=(const KugouContentModules &) = delete;

    [[nodiscard]] ContentModuleSlots albumModuleSlots(const ContentItem &album);
    [[nodiscard]] ContentModuleSlots artistModuleSlots(const ContentItem &artist);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> categoryModules(ContentItem category);
    [[nodiscard]] QCoro::Task<KugouPage> fetchPerfectionAlbums(
        QList<KugouPerfectionFilterSelection> selection, int page);
    [[nodiscard]] QCoro::Task<QList<KugouPerfectionTagGroup>> fetchPerfectionTagGroups();
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist);
    [[nodiscard]] std::optional<ContentItem> relatedAlbum(const ContentItem &item) const;
    [[nodiscard]] std::optional<ContentItem> relatedArtist(const ContentItem &item) const;

private:
    // songs picks the "songs" rows and a track list, otherwise "albums" and a carousel; sort must
    // be the one the request was made with, because it goes into the view-all path.
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> artistListSlot(
        QCoro::Task<Json> request, bool songs, QString artistId, qint64 sort);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> artistAboutSlot(QString artistId);

    // Both are references, and m_in is taken from the session, so the session has to outlive this
    // object.
    KugouContentSession &m_session;
    const KugouContentInputs &m_in;
};

} // namespace orvia
