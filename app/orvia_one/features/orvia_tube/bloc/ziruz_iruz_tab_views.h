#pragma once

#include "core/event_controller.h"
#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_screen.h"
#include "ui_kit/qml_call.h"

#include <QAbstractListModel>
#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_module_list_model.h")
Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")

namespace orvia {

class ContentModuleListModel;
class ContentSectionServices;
class DeviceRefreshRunner;
class ZiruzIruzClassicBloc;
class ZiruzIruzMyBloc;
class ZiruzIruzSubscribeBloc;

// What the native video tabs share beside the channel page's services: the member id now
// (empty when signed out) and what tells of its changes, the sections' services and whether
// a channel can be shown.
struct ZiruzIruzTabServices
{
    ZiruzIruzChannelServices channel = {};
    std::function<QString()> memberId = {};
    BlocBase *account = nullptr;
    ContentSectionServices *sections = nullptr;
    std::function<QCoro::Task<bool>(QString channelId)> channelAvailable = {};
    // A tab's first load: quiet over rows of a usable cache, else under the busy indicator
    // from the tab's next frame while it is shown. Without one the first load is a plain
    // reload.
    std::shared_ptr<const DeviceRefreshRunner> firstLoads = {};
    std::function<QCoro::Task<>()> nextFrame = {};
};

// The classic tab: the rows of its state holder, a first load once the member is signed in, a
// reload at once when another member signs in (a state change that keeps the member changes
// nothing), and the taps: a genre chip opens the classic genre list, a category its page or its
// playlists, an album, playlist, mix or artist its classic detail page, a video plays.
class ZiruzIruzClassicTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens")

    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The first load failed: the tab says so with a retry.
    Q_PROPERTY(bool failed READ isFailed NOTIFY changed)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY memberChanged)
    // The tab's body is made anew for each member.
    Q_PROPERTY(QString memberId READ memberId NOTIFY memberChanged)
    Q_PROPERTY(orvia::ContentModuleListModel *modules READ modules CONSTANT)
    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)

public:
    ZiruzIruzClassicTab(const ZiruzIruzTabServices &services, ZiruzIruzClassicBloc &bloc,
        QObject *parent = nullptr);
    ~ZiruzIruzClassicTab() override;

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isFailed() const;
    [[nodiscard]] bool isSignedIn() const { return !m_memberId.isEmpty(); }
    [[nodiscard]] QString memberId() const { return m_memberId; }
    [[nodiscard]] ContentModuleListModel *modules() const { return m_modules.get(); }
    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_services.sections; }
    // Its state holder; null once it went.
    [[nodiscard]] ZiruzIruzClassicBloc *bloc() const;
    // How often the tab reloaded for a member who signed in.
    [[nodiscard]] int memberReloads() const { return m_memberReloads; }

    // Whether the tab is the one on display (its shell tells); the first load's busy
    // indicator shows only then.
    void setShownCheck(std::function<bool()> shown) { m_shown = std::move(shown); }

    // After the tab's first frame: the first load (quiet when a usable cache exists).
    Q_INVOKABLE void blocToStart();
    // The login prompt's button: "/login".
    Q_INVOKABLE void blocToLogin();
    Q_INVOKABLE orvia::QmlCall blocToRefresh();
    Q_INVOKABLE void blocToTap(const orvia::ContentItem &item);
    Q_INVOKABLE void blocToOpenViewAll(const orvia::ContentModule &module);

Q_SIGNALS:
    void changed();
    void memberChanged();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzClassicTab)

    void followMember();
    void push(const QString &location, const QVariant &extra);

    ZiruzIruzTabServices m_services;
    QPointer<ZiruzIruzClassicBloc> m_bloc;
    std::unique_ptr<ContentModuleListModel> m_modules;
    QString m_memberId;
    std::function<bool()> m_shown;
    bool m_started = false;
    int m_memberReloads = 0;
};

// The my tab: the collection half (the member's playlists, favourite videos and the
// streamer's video cache, each a section with its view-all, "list_empty" when it has none) and
// the genre half.
class ZiruzIruzMyTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens")

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // Loaded, but the collection could not be read.
    Q_PROPERTY(bool failed READ isFailed NOTIFY changed)
    Q_PROPERTY(bool showCollection READ showsCollection NOTIFY changed)
    Q_PROPERTY(orvia::ContentModuleListModel *modules READ modules CONSTANT)
    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)

public:
    ZiruzIruzMyTab(
        const ZiruzIruzTabServices &services, ZiruzIruzMyBloc &bloc, QObject *parent = nullptr);
    ~ZiruzIruzMyTab() override;

    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] bool isFailed() const;
    [[nodiscard]] bool showsCollection() const;
    [[nodiscard]] ZiruzIruzMyBloc *bloc() const;
    [[nodiscard]] ContentModuleListModel *modules() const { return m_modules.get(); }
    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_services.sections; }

    Q_INVOKABLE orvia::QmlCall blocToFetch(bool force = false);
    Q_INVOKABLE void blocToToggleTab(bool showCollection);
    Q_INVOKABLE void blocToTap(const orvia::ContentItem &item);
    Q_INVOKABLE void blocToOpenViewAll(const orvia::ContentModule &module);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzMyTab)

    void refreshRows();

    ZiruzIruzTabServices m_services;
    QPointer<ZiruzIruzMyBloc> m_bloc;
    std::unique_ptr<ContentModuleListModel> m_modules;
};

// The subscriptions tab's channels as its list shows them.
class ZiruzIruzChannelListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the subscriptions tab")

public:
    enum Role { ChannelIdRole = Qt::UserRole + 1, NameRole, PictureRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    // Appends when the shown channels are the start of `channels`; else shows them afresh.
    void setChannels(const QList<Json> &channels);
    [[nodiscard]] QString channelIdAt(int row) const;

private:
    QList<Json> m_channels;
};

// The subscriptions tab: the channels 20 a page, opening a channel's page and unsubscribing
// after the standard dialog's confirmation.
class ZiruzIruzSubscribeTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens")

    // 0 initial, 1 loaded, 2 error.
    Q_PROPERTY(int phase READ phase NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(orvia::ZiruzIruzChannelListModel *channels READ channels CONSTANT)

public:
    ZiruzIruzSubscribeTab(const ZiruzIruzTabServices &services, ZiruzIruzSubscribeBloc &bloc,
        QObject *parent = nullptr);
    ~ZiruzIruzSubscribeTab() override;

    [[nodiscard]] int phase() const;
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] bool isLoadingMore() const;
    [[nodiscard]] int count() const;
    [[nodiscard]] ZiruzIruzChannelListModel *channels() const { return m_channels.get(); }
    [[nodiscard]] ZiruzIruzSubscribeBloc *bloc() const;

    Q_INVOKABLE QCoro::QmlTask blocToFetch(bool forceRefresh = false);
    Q_INVOKABLE QCoro::QmlTask blocToLoadMore();
    Q_INVOKABLE void blocToOpen(int row);
    Q_INVOKABLE void blocToUnsubscribe(int row);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzSubscribeTab)

    static QCoro::Task<> open(QPointer<ZiruzIruzSubscribeTab> self, QString channelId);
    static QCoro::Task<> unsubscribe(QPointer<ZiruzIruzSubscribeTab> self, QString channelId);

    ZiruzIruzTabServices m_services;
    QPointer<ZiruzIruzSubscribeBloc> m_bloc;
    std::unique_ptr<ZiruzIruzChannelListModel> m_channels;
    std::vector<EventSubscription> m_subscriptions;
};

} // namespace orvia
