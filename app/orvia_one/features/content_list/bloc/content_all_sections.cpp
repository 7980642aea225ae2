/*
 * Splits a mixed list into sections by kind and keeps the sections as rows of a list model. Each
 * module becomes one row holding the module, its display title and an item model of its own, which
 * views read through the roles. When new modules arrive they are matched with the rows by title
 * from the top, so a section that stays in place keeps its row and its item model.
 */
#include "orvia_one/features/content_list/bloc/content_all_sections.h"

#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "sources/cloud/orvia_linked_sections.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// One kind of section: titleKey becomes the module's title, while kindWord only goes into the link
// of a history section.
struct Group
{
    ContentItemKind kind;
    QString titleKey;
    QString kindWord;
};

const QList<Group> &groups()
{
    static const QList<Group> all{
        {ContentItemKind::album, u"albums"_s, u"album"_s},
        {ContentItemKind::artist, u"artists"_s, u"artist"_s},
        {ContentItemKind::playlist, u"tidal_toggle_playlist"_s, u"playlist"_s},
        {ContentItemKind::track, u"tidal_tracks"_s, u"track"_s},
    };
    return all;
}

} // namespace ORVIA_UNIT
} // namespace

QList<ContentModule> contentAllGroupedModules(
    const QList<ContentItem> &items, const ContentAllSource &source, const QString &providerId)
{
    // Null for every source but a history; mediaTypes then stays empty and is not read, since the
    // link below is made under the same condition.
    const auto *history = source.as<ContentAllHistory>();
    QString mediaTypes;
    if (history) {
        // A value of spaces only counts as missing and falls back to the provider's media types;
        // any other value is passed on as it is, untrimmed.
        mediaTypes = history->mediaTypes.trimmed().isEmpty()
            ? OrviaLinkedSections::recentMediaTypesForProvider(providerId)
            : history->mediaTypes;
    }
    QList<ContentModule> modules;
    for (const ORVIA_UNIT::Group &group : ORVIA_UNIT::groups()) {
        QList<ContentItem> members;
        // One pass per group, so the members keep the order they had in the list.
        for (const ContentItem &item : items) {
            if (item.kind == group.kind)
                members.append(item);
        }
        if (members.isEmpty())
            continue;
        const bool tracks = group.kind == ContentItemKind::track;
        ContentModule module;
        module.title = group.titleKey;
        module.items = std::move(members);
        module.layout = tracks ? ContentModuleLayout::trackList : ContentModuleLayout::carousel;
        module.chipRows = 1;
        if (tracks)
            module.trackLimit = 5;
        if (history)
            module.viewAll
                = OrviaLinkedSections::historyViewAll(mediaTypes, group.kindWord, history->month);
        modules.append(std::move(module));
    }
    return modules;
}

ContentAllSectionsModel::ContentAllSectionsModel(bool viewAllWithoutLink, QObject *parent)
    : QAbstractListModel(parent), m_viewAllWithoutLink(viewAllWithoutLink)
{ }

ContentAllSectionsModel::~ContentAllSectionsModel() = default;

int ContentAllSectionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ContentAllSectionsModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row is known to exist, so at() below cannot go out of range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = *m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case ModuleRole:
        return QVariant::fromValue(row.module);
    case ItemsRole:
        // The cast is needed because data() is const while QML takes a plain QObject pointer. The
        // row still owns the model, so the pointer ends with the row.
        return QVariant::fromValue<QObject *>(const_cast<ContentItemListModel *>(&row.items));
    case TrackListRole:
        return row.module.effectiveLayout() == ContentModuleLayout::trackList;
    case ViewAllShownRole:
        return m_viewAllWithoutLink || row.module.viewAll.has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContentAllSectionsModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{TitleRole, "title"}, {ModuleRole, "module"},
        {ItemsRole, "items"}, {TrackListRole, "trackList"}, {ViewAllShownRole, "viewAllShown"}};
    return names;
}

void ContentAllSectionsModel::fill(Row &row, const ContentModule &module)
{
    // Refilling goes through the same item model, so a pointer read earlier from ItemsRole stays
    // valid when a kept row changes.
    row.module = module;
    row.title = contentAllSectionTitle(module);
    row.items.setItems(module.previewItems());
}

void ContentAllSectionsModel::setModules(const QList<ContentModule> &modules)
{
    const int before = count();
    int kept = 0;
    // Only the leading run of equal titles is kept. Going from albums, artists, tracks to albums,
    // tracks stops at kept = 1: rows 1 and 2 are removed and tracks comes back as a new row 1.
    while (kept < before && kept < modules.size()
        && m_rows.at(kept)->module.title == modules.at(kept).title) {
        if (!(m_rows.at(kept)->module == modules.at(kept))) {
            fill(*m_rows.at(kept), modules.at(kept));
            Q_EMIT dataChanged(index(kept), index(kept));
        }
        ++kept;
    }
    if (kept < before) {
        // The last index is inclusive: with 3 rows and 1 kept, rows 1 to 2 go.
        beginRemoveRows({}, kept, before - 1);
        m_rows.erase(m_rows.begin() + kept, m_rows.end());
        endRemoveRows();
    }
    if (kept < modules.size()) {
        beginInsertRows({}, kept, int(modules.size()) - 1);
        for (qsizetype i = kept; i < modules.size(); ++i) {
            // Rows are held by pointer so that a growing vector does not move the item models
            // already handed out.
            auto row = std::make_unique<Row>();
            fill(*row, modules.at(i));
            m_rows.push_back(std::move(row));
        }
        endInsertRows();
    }
    // Compared with the count before both steps, so swapping two rows for two others sends no
    // countChanged.
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace orvia

#include "moc_content_all_sections.cpp"
