#pragma once

#include "models/member.h"
#include "orvia_one/features/home/bloc/friend_manager_bloc.h"
#include "ui_kit/keyed_list_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// One row of a member list, known by the member's id and, for an id that repeats (the
// read-only lists keep repeats), its occurrence.
struct MemberRow
{
    QString key = {};
    Member member = {};
    QVariantList buttons = {};
};

// The members of a friends list as its rows draw them: the name (with its stand-in when
// blank), the comment, the picture, and the buttons of the row's tab for the member's relation
// (each {labelKey, action, highlighted}; none for a read-only list). Pages append rows and an
// action moves or removes only the rows it changed.
class MemberListModel : public ORVIA_KEYED_LIST_MODEL(MemberRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the friends screens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        MemberIdRole = Qt::UserRole + 1,
        NameRole,
        CommentRole,
        ProfileImageRole,
        ButtonsRole,
    };
    Q_ENUM(Role)

    explicit MemberListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // `mode` absent: a read-only list, without buttons.
    void setMembers(const QList<Member> &members, std::optional<FriendTabMode> mode);
    // The member of the row with id `memberId`; the empty member when none.
    [[nodiscard]] Member memberWithId(qint64 memberId) const;

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const MemberRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const MemberRow &before, const MemberRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
