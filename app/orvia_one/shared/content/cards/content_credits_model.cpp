/*
 * Turns the credits of an album or track into two nested list models: one row for a role, holding
 * a child model with that role's contributors. setCredits rebuilds both levels at once, and the
 * child models are filled in their constructor and do not change afterwards. The source text
 * travels from setCredits into the children, where it goes into the artist item behind a linkable
 * name.
 */
#include "orvia_one/shared/content/cards/content_credits_model.h"

#include "orvia_one/shared/content/cards/section_layouts.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ContentCreditNamesModel::ContentCreditNamesModel(
    const QList<ContentCreditPerson> &people, const QString &source, QObject *parent)
    : QAbstractListModel(parent)
{
    // The face is worked out here, once, so data() hands out a stored value. A person who is not
    // linkable keeps a default face, so check linkable before opening it.
    for (const ContentCreditPerson &person : people) {
        m_names.append(Name{.name = person.name,
            .linkable = person.isLinkable(),
            .face = person.isLinkable() ? ContentItemFace::of(creditArtistItem(person, source))
                                        : ContentItemFace{}});
    }
}

int ContentCreditNamesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant ContentCreditNamesModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, one of another model or one past the end gives an empty QVariant, so the
    // at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Name &name = m_names.at(index.row());
    switch (role) {
    case NameRole:
        return name.name;
    case LinkableRole:
        return name.linkable;
    case SeparatedRole:
        // With three names, rows 0 and 1 give true and row 2 gives false.
        return index.row() + 1 < m_names.size();
    case FaceRole:
        return QVariant::fromValue(name.face);
    default:
        return {};
    }
}

QHash<int, QByteArray> ContentCreditNamesModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{NameRole, "name"}, {LinkableRole, "linkable"},
        {SeparatedRole, "separated"}, {FaceRole, "face"}};
    return names;
}

int ContentCreditsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ContentCreditsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case RoleTextRole:
        return m_roles.at(index.row());
    case NamesRole:
        // The view gets a bare pointer; the child stays owned by this model, its parent.
        return QVariant::fromValue<QObject *>(m_names.at(index.row()));
    default:
        return {};
    }
}

QHash<int, QByteArray> ContentCreditsModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{RoleTextRole, "role"}, {NamesRole, "names"}};
    return names;
}

void ContentCreditsModel::setCredits(const QList<ContentCredit> &credits, const QString &source)
{
    const QString tag = source.isEmpty() ? u"TIDAL"_s : source;
    const int before = count();
    const QList<ContentCreditNamesModel *> replaced = std::exchange(m_names, {});
    beginResetModel();
    m_roles.clear();
    // Both lists grow together, since data() reads a role and its names by the same row number.
    for (const ContentCredit &credit : credits) {
        m_roles.append(credit.role);
        m_names.append(new ContentCreditNamesModel(credit.contributors, tag, this));
    }
    endResetModel();
    for (ContentCreditNamesModel *names : replaced)
        names->deleteLater();
    // Replacing three credits by three others resets the rows without this signal.
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace orvia

#include "moc_content_credits_model.cpp"
