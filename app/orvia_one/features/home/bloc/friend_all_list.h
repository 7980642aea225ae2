#pragma once

#include "models/member.h"
#include "orvia_one/features/home/bloc/home_services.h"
#include "ui_kit/qml_call.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace orvia {

class FriendUseCases;
class MemberListModel;

// The read-only member list page: another member's friends (with a member id) or the user's
// received requests (without), 20 a page, as the cloud sends them: repeats across pages are
// kept. A load is ignored while another runs; a failed page ends the paging and a failed
// reset empties the list. Rows have no buttons; a tap opens the member's profile.
class FriendAllListController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeScreens")

    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(bool firstLoading READ firstLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)
    Q_PROPERTY(orvia::MemberListModel *members READ members CONSTANT)

public:
    struct Inputs
    {
        // Must outlive the controller.
        FriendUseCases &friends;
        std::optional<qint64> memberId = {};
        QString titleKey = {};
        HomeServices services = {};
    };

    explicit FriendAllListController(Inputs inputs, QObject *parent = nullptr);
    ~FriendAllListController() override;

    [[nodiscard]] QString titleKey() const { return m_in.titleKey; }
    [[nodiscard]] bool firstLoading() const { return m_firstLoad && m_loading; }
    [[nodiscard]] bool showEmpty() const;
    [[nodiscard]] MemberListModel *members() const { return m_members.get(); }

    // The list from its first page (pull-to-refresh); answers once the page is in.
    Q_INVOKABLE orvia::QmlCall reload();
    // The end of the list came near.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void openProfile(qint64 memberId);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(FriendAllListController)

    static QCoro::Task<> load(QPointer<FriendAllListController> self, bool reset);

    Inputs m_in;
    std::unique_ptr<MemberListModel> m_members;
    QList<Member> m_list;
    int m_nextPage = 0;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_firstLoad = true;
};

} // namespace orvia
