#pragma once

#include "orvia_one/features/home/bloc/home_services.h"
#include "orvia_one/features/home/bloc/user_pick_bloc.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "ui_kit/keyed_list_model.h"
#include "ui_kit/qml_call.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orvia {

class ContentItemListModel;
struct ContentItemFace;

// One member row of the user picks, known by the member's id (and its occurrence, should the
// cloud list a member twice).
struct UserPickGroupRow
{
    QString key = {};
    UserPickGroupItem group = {};
};

// The user picks' member rows: the member's id, shown name and picture, and the row's
// playlists as a card list of its own, which follows a like change in place.
class UserPickGroupListModel : public ORVIA_KEYED_LIST_MODEL(UserPickGroupRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the user picks")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        MemberIdRole = Qt::UserRole + 1,
        NameRole,
        ProfileImageRole,
        PlaylistsRole,
    };
    Q_ENUM(Role)

    explicit UserPickGroupListModel(QObject *parent = nullptr);
    ~UserPickGroupListModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setGroups(const QList<UserPickGroupItem> &groups);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const UserPickGroupRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const UserPickGroupRow &before, const UserPickGroupRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }

    // Each row's cards, by the row's key.
    QHash<QString, ContentItemListModel *> m_cards;
};

// What the user picks tab binds to and calls: the scope (0 all members, 1 friends), the sort's
// label, the skeleton and empty flags, the member rows and the senders. It loads when first
// shown and when shown again while it never loaded, and again when the home branch is chosen
// after a change of streamer.
class UserPickViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeScreens")

    Q_PROPERTY(int scope READ scope NOTIFY stateChanged)
    Q_PROPERTY(QString sortLabelKey READ sortLabelKey NOTIFY stateChanged)
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY stateChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY stateChanged)
    Q_PROPERTY(orvia::UserPickGroupListModel *groups READ groups CONSTANT)
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions CONSTANT)

public:
    struct Inputs
    {
        std::unique_ptr<UserPickBloc> bloc;
        HomeServices services = {};
    };

    explicit UserPickViewController(Inputs inputs, QObject *parent = nullptr);
    ~UserPickViewController() override;

    [[nodiscard]] UserPickBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] int scope() const;
    [[nodiscard]] QString sortLabelKey() const;
    [[nodiscard]] bool showSkeleton() const;
    [[nodiscard]] bool showEmpty() const;
    [[nodiscard]] bool canLoadMore() const;
    [[nodiscard]] UserPickGroupListModel *groups() const { return m_groups.get(); }
    [[nodiscard]] CardHoverActions *cardHoverActions() const { return m_services.cardHoverActions; }

    Q_INVOKABLE void shown();
    Q_INVOKABLE void blocToSelectScope(int scope);
    Q_INVOKABLE void blocToCycleSort();
    Q_INVOKABLE void blocToLoadMore();
    // Pull-to-refresh: the first page again, the shown rows kept until it is in; the task ends
    // with the load.
    Q_INVOKABLE orvia::QmlCall blocToRefresh();
    Q_INVOKABLE void openProfile(qint64 memberId);
    // A card of a member row: its playlist's detail page.
    Q_INVOKABLE void openPlaylist(const orvia::ContentItemFace &face);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(UserPickViewController)

    void follow();

    std::unique_ptr<UserPickBloc> m_bloc;
    HomeServices m_services;
    std::unique_ptr<UserPickGroupListModel> m_groups;
    bool m_shown = false;
};

} // namespace orvia
