#pragma once

#include "models/content_module.h"
#include "orvia_one/shared/content/cards/content_item_face.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// The contributors of one credits role: per row the `name`, whether it is `linkable` (it has an
// id), whether a ", " `separated` it from the next, and the `face` of the artist a tap on it
// opens (kind artist, the person's id and name, raw "source" the section's source).
class ContentCreditNamesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ContentCreditsModel")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        LinkableRole,
        SeparatedRole,
        FaceRole,
    };
    Q_ENUM(Role)

    ContentCreditNamesModel(
        const QList<ContentCreditPerson> &people, const QString &source, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Name
    {
        QString name;
        bool linkable = false;
        ContentItemFace face;
    };
    QList<Name> m_names;
};

// The credits of an album or track, a row per role: its `role` text and its `names`
// (ContentCreditNamesModel). A new list of credits resets the rows: a section's credits are
// only ever replaced whole, with its module.
class ContentCreditsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the section that shows the credits")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        RoleTextRole = Qt::UserRole + 1,
        NamesRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_roles.size()); }

    // `source` is written into the artist items the names open; "TIDAL" when it is empty.
    void setCredits(const QList<ContentCredit> &credits, const QString &source);

Q_SIGNALS:
    void countChanged();

private:
    QList<QString> m_roles;
    // Children of the model; a replaced one goes with deleteLater, after the views let go of it.
    QList<ContentCreditNamesModel *> m_names;
};

} // namespace orvia
