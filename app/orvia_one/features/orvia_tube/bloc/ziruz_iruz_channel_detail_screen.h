#pragma once

#include "core/device_connection.h"
#include "core/json.h"

#include <QAbstractListModel>
#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>

Q_MOC_INCLUDE("orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h")

namespace orvia {

class AppResumeRefresh;
class BusyController;
class ContentMoreSheet;
class DialogService;
class EventController;
class GridColumns;
class PlayCommands;
class PlayerAwareGoRouter;
class ToastBloc;
class ContentRepository;
class ZiruzIruzChannelDetailBloc;
struct ZiruzIruzChannelDetailState;

// What every channel page shares, made once by the composition root; each must outlive the
// pages. A null one is left out (no busy overlay, no toast, no dialog: the subscribe button
// asks nothing and changes nothing, no item sheet, no page closing itself).
struct ZiruzIruzChannelServices
{
    // The video service's source: its TubeMemberContent reads the channel and sends the
    // queue, the item sheet acts on it as on any source. Required.
    ContentRepository *tube = nullptr;
    BusyController *busy = nullptr;
    EventController *events = nullptr;
    // Whether a member is signed in now.
    std::function<bool()> signedIn = {};
    // The current streamer.
    std::function<DeviceConnection()> device = {};
    // The CD-play guard (runPlayBusy) and the play-type setting.
    const PlayCommands *actions = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    ContentMoreSheet *moreSheet = nullptr;
    PlayerAwareGoRouter *router = nullptr;
    // The music grids' column count of the window's width; null: one column per 200 px.
    GridColumns *gridColumns = nullptr;
};

// The channel page's videos as the grid shows them; a further page appends rows. The rows'
// view-count label follows a language switched while the page is open.
class ZiruzIruzChannelVideosModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the channel page")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        ThumbnailRole,
        ChannelNameRole,
        DurationTextRole,
        ViewCountTextRole,
    };

    explicit ZiruzIruzChannelVideosModel(QObject *parent = nullptr);
    ~ZiruzIruzChannelVideosModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Appends the videos past the rows shown when the shown ones are their start; else
    // shows `videos` afresh.
    void setVideos(const QList<Json> &videos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<Json> m_videos;
};

// One channel page (QML: ZiruzIruzChannelDetailScreen's `screen`): the page's state holder,
// which fetches the channel as soon as it is made, its videos model, the subscription read
// again when the app comes back to the foreground, and the buttons' actions. Goes with its page.
class ZiruzIruzChannelDetailScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens for the channel route")

    // 0 initial, 1 loading, 2 loaded, 3 error.
    Q_PROPERTY(int phase READ phase NOTIFY changed)
    Q_PROPERTY(QString bannerUrl READ bannerUrl NOTIFY changed)
    Q_PROPERTY(QString pictureUrl READ pictureUrl NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool isSubscribed READ isSubscribed NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY changed)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY changed)
    Q_PROPERTY(orvia::ZiruzIruzChannelVideosModel *videos READ videos CONSTANT)
    // The words of a channel that cannot be shown (a translation key; empty unless the load
    // failed): said as a toast, and on the page while it stays open.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    ZiruzIruzChannelDetailScreen(const ZiruzIruzChannelServices &services, QString channelId,
        int pageKey, QObject *parent = nullptr);
    ~ZiruzIruzChannelDetailScreen() override;

    [[nodiscard]] ZiruzIruzChannelDetailBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] const ZiruzIruzChannelDetailState &state() const;
    [[nodiscard]] int phase() const;
    [[nodiscard]] QString bannerUrl() const;
    [[nodiscard]] QString pictureUrl() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool isSubscribed() const;
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] bool isLoadingMore() const;
    [[nodiscard]] int itemCount() const;
    [[nodiscard]] ZiruzIruzChannelVideosModel *videos() const { return m_videos.get(); }

    // The grid's end: the next page, under the busy overlay.
    Q_INVOKABLE QCoro::QmlTask blocToLoadMore();
    // The subscribe pill: asks, then subscribes or unsubscribes; true once changed.
    Q_INVOKABLE QCoro::QmlTask blocToTapSubscribe();
    // Play all (false) and shuffle (true): every loaded video to the streamer's video queue.
    Q_INVOKABLE QCoro::QmlTask blocToPlayAll(bool shuffle);
    // A video's tap: that video alone.
    Q_INVOKABLE QCoro::QmlTask blocToTapVideo(int position);
    // A video's option icon at `globalPosition`: the item action sheet.
    Q_INVOKABLE void blocToShowVideoMore(int position, QPointF globalPosition);
    // The grid's columns for a width.
    Q_INVOKABLE int columnsFor(qreal width) const;

    QCoro::Task<bool> loadMore();
    QCoro::Task<bool> tapSubscribe();
    QCoro::Task<bool> playAll(bool shuffle);
    QCoro::Task<bool> tapVideo(int position);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzChannelDetailScreen)

    void stateChanged();
    void toast(const QString &key) const;
    [[nodiscard]] bool channelMissing() const;
    QCoro::Task<bool> send(QList<Json> entries, int shuffle, bool guarded);

    ZiruzIruzChannelServices m_services;
    int m_pageKey = -1;
    std::unique_ptr<ZiruzIruzChannelDetailBloc> m_bloc;
    std::unique_ptr<ZiruzIruzChannelVideosModel> m_videos;
    std::unique_ptr<AppResumeRefresh> m_resume;
    bool m_leaving = false;
};

} // namespace orvia
