#pragma once

#include "core/event_controller.h"
#include "orvia_one/features/home/bloc/friend_manager_bloc.h"
#include "orvia_one/features/home/bloc/home_services.h"
#include "ui_kit/qml_call.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orvia {

class MemberListModel;
class TabRefresh;

// What the friends manager (the home's friends tab and the standalone friends page) binds to
// and calls: its FriendManagerBloc's tab, badge and list (the search results while a search of
// the recommend tab is shown), and the senders. Tabs are FriendTabMode's in order (0 friends,
// 1 received, 2 sent, 3 recommend); actions are FriendAction's (0 request, 1 approve, 2 deny,
// 3 cancel, 4 remove).
//
// It loads when shown (shown()), when the home branch is chosen again or the streamer changed
// while the list never loaded, and on every FriendListChangedEvent, from any screen. A delete
// or cancel asks first; a successful action shows its toast, a refused one nothing.
class FriendManagerViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeScreens")

    Q_PROPERTY(int mode READ mode NOTIFY stateChanged)
    Q_PROPERTY(bool hasNewReceived READ hasNewReceived NOTIFY stateChanged)
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY stateChanged)
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY stateChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY stateChanged)
    Q_PROPERTY(orvia::MemberListModel *members READ members CONSTANT)

public:
    struct Inputs
    {
        // Owned by the controller.
        std::unique_ptr<FriendManagerBloc> bloc;
        HomeServices services = {};
    };

    explicit FriendManagerViewController(Inputs inputs, QObject *parent = nullptr);
    // Closes the holder.
    ~FriendManagerViewController() override;

    [[nodiscard]] FriendManagerBloc &bloc() const { return *m_bloc; }

    [[nodiscard]] int mode() const;
    [[nodiscard]] bool hasNewReceived() const;
    // The recommend tab, with its search box.
    [[nodiscard]] bool searchShown() const;
    [[nodiscard]] bool showProgress() const;
    [[nodiscard]] bool showEmpty() const;
    [[nodiscard]] bool canLoadMore() const;
    [[nodiscard]] MemberListModel *members() const { return m_members.get(); }

    // The view came into sight: the first load, with its progress while nothing is loaded.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void blocToSelectMode(int mode);
    // Enter or the search icon: a non-blank text searches.
    Q_INVOKABLE void blocToSubmitSearch(const QString &text);
    // Every edit of the search field: an emptied field leaves the search.
    Q_INVOKABLE void searchEdited(const QString &text);
    // The end of the list came into sight.
    Q_INVOKABLE void blocToLoadMore();
    // Pull-to-refresh: the search again from its first page, else the lists and the badge. The
    // gesture ends at once: the task does not wait for the answer.
    Q_INVOKABLE orvia::QmlCall blocToRefresh();
    Q_INVOKABLE void blocToAct(qint64 memberId, int action);
    Q_INVOKABLE void openProfile(qint64 memberId);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(FriendManagerViewController)

    static QCoro::Task<> runAction(
        QPointer<FriendManagerViewController> self, FriendAction action, qint64 memberId);
    void follow();

    std::unique_ptr<FriendManagerBloc> m_bloc;
    HomeServices m_services;
    std::unique_ptr<MemberListModel> m_members;
    EventSubscription m_changes;
    TabRefresh *m_refresh = nullptr;
    bool m_shown = false;
};

} // namespace orvia
