/*
 * Turns members into keyed rows and serves their fields to QML by role. setMembers() builds the
 * whole list anew and hands it to the keyed base model, with keys that tell repeated ids apart.
 * The buttons are worked out while a row is built, so data() only reads stored values, and
 * changedRoles() tells which of them differ between two versions of a row.
 */
#include "orvia_one/features/home/bloc/member_list_model.h"

#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/home/bloc/home_rules.h"

#include <QHash>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QVariantList buttonsOf(const Member &member, std::optional<FriendTabMode> mode)
{
    QVariantList buttons;
    if (!mode)
        return buttons;
    for (const FriendRowButton &button : friendRowButtons(*mode, member.friendStatus)) {
        // The action enum is stored as an int, which QML can read and changedRoles() can compare
        // by value.
        buttons.append(QVariantMap{{u"labelKey"_s, button.labelKey},
            {u"action"_s, int(button.action)}, {u"highlighted"_s, button.highlighted}});
    }
    return buttons;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MemberListModel::MemberListModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant MemberListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MemberRow &row = rowAt(index.row());
    switch (role) {
    case MemberIdRole:
        return row.member.id;
    case NameRole:
        return displayMemberName(row.member.name);
    case CommentRole:
        return row.member.comment;
    case ProfileImageRole:
        return row.member.profileImage;
    case ButtonsRole:
        return row.buttons;
    default:
        return {};
    }
}

QHash<int, QByteArray> MemberListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {MemberIdRole, "memberId"},
        {NameRole, "name"},
        {CommentRole, "comment"},
        {ProfileImageRole, "profileImage"},
        {ButtonsRole, "buttons"},
    };
    return names;
}

void MemberListModel::setMembers(const QList<Member> &members, std::optional<FriendTabMode> mode)
{
    QList<MemberRow> rows;
    rows.reserve(members.size());
    QHash<qint64, int> seen;
    for (const Member &member : members) {
        // operator[] starts an unseen id at 0 and the increment comes after the read. Ids 7, 9, 7
        // therefore give the keys "7", "9" and "7#1", which keeps every row's key distinct.
        const int occurrence = seen[member.id]++;
        QString key = QString::number(member.id);
        if (occurrence > 0)
            key += u'#' + QString::number(occurrence);
        rows.append({.key = std::move(key), .member = member, .buttons = buttonsOf(member, mode)});
    }
    setRows(rows);
}

Member MemberListModel::memberWithId(qint64 memberId) const
{
    // When an id repeats, the first row with it is returned.
    for (const MemberRow &row : rows()) {
        if (row.member.id == memberId)
            return row.member;
    }
    return {};
}

QList<int> MemberListModel::changedRoles(const MemberRow &before, const MemberRow &after) const
{
    // The id role is left out: keys are built from the id, so two rows with the same key have the
    // same id.
    QList<int> roles;
    if (before.member.name != after.member.name)
        roles << NameRole;
    if (before.member.comment != after.member.comment)
        roles << CommentRole;
    if (before.member.profileImage != after.member.profileImage)
        roles << ProfileImageRole;
    if (before.buttons != after.buttons)
        roles << ButtonsRole;
    return roles;
}

} // namespace orvia

#include "moc_member_list_model.cpp"
