/*
 * Backs one channel page: building the screen creates the bloc, ties its state to the QML
 * properties and the videos model, and asks for the first fetch. State comes back through
 * stateChanged(), which updates the model's rows and then tells QML to read the getters again;
 * those read the bloc's current state directly. The buttons go the other way: loading more and
 * subscribing become requests to the bloc, while playing turns loaded videos into queue entries
 * that send() passes to the streamer. The QmlTask methods only wrap the plain coroutines for QML.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_screen.h"

#include "core/busy_completer_run.h"
#include "core/busy_controller.h"
#include "core/detach.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_rules.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_provider.h"
#include "sources/content_repository.h"
#include "sources/tube_member_content.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The resume hook's shouldSkip hands back a task rather than a bool, so a constant no still needs
// a coroutine.
QCoro::Task<bool> noSkip()
{
    co_return false;
}

// Lets playAll() and tapVideo(), which are not coroutines themselves, refuse early with a finished
// task.
QCoro::Task<bool> answered(bool value)
{
    co_return value;
}

// One send to the streamer's video queue; true when it went through.
QCoro::Task<bool> queued(TubeMemberContent *tube, QString base, int playType,
    std::optional<QString> token, QList<Json> entries, int shuffle)
{
    // The texts and entries were taken by value, so they belong to this coroutine while the
    // request runs; `tube` is a bare pointer and has to outlive the send.
    QCoro::Task<ResultValue<bool>> sending = tube->requestSetQueue(
        std::move(base), playType, std::move(token), std::move(entries), shuffle);
    const ResultValue<bool> sent = co_await std::move(sending);
    // An answer without data, an answer of false and an error all count as not sent.
    co_return sent.data.value_or(false) && !sent.error;
}

Json jsonList(const QList<Json> &videos)
{
    // Started as an array, so an empty list of videos gives an empty array.
    Json list = Json::array();
    for (const Json &video : videos)
        list.push_back(video);
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
namespace channel = ziruz_iruz_channel;

// Videos model

ZiruzIruzChannelVideosModel::ZiruzIruzChannelVideosModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Qt sends LanguageChange to the application object, so the model has to watch that object to
    // hear of it. Qt drops the filter by itself when the model is destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ZiruzIruzChannelVideosModel::~ZiruzIruzChannelVideosModel() = default;

int ZiruzIruzChannelVideosModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no children, so a valid parent has 0 rows.
    return parent.isValid() ? 0 : int(m_videos.size());
}

QVariant ZiruzIruzChannelVideosModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value instead of reading outside the list.
    if (!index.isValid() || index.row() >= m_videos.size())
        return {};
    const Json &video = m_videos.at(index.row());
    switch (role) {
    case TitleRole:
        return channel::videoTitle(video);
    case ThumbnailRole:
        return channel::videoThumbnail(video);
    case ChannelNameRole:
        return channel::videoChannelName(video);
    case DurationTextRole:
        // A missing or unreadable duration reads as 0, which durationText() turns into an empty
        // text.
        return channel::durationText(channel::wholeNumber(video, "duration"));
    case ViewCountTextRole:
        // The label is translated at each read and not stored with the video, so after a language
        // change it is enough to have the view read this role again.
        return channel::viewCountText(
            channel::wholeNumber(video, "viewCount"), qtTrId("orvia_tube_views"));
    default:
        return {};
    }
}

bool ZiruzIruzChannelVideosModel::eventFilter(QObject *watched, QEvent *event)
{
    // View count is the one role built from a translated text, so only that role is announced.
    // Without the check for an empty list the last index would be row -1.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange
        && !m_videos.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_videos.size()) - 1), {ViewCountTextRole});
    // The event is passed on, as other objects need the language change too.
    return QAbstractListModel::eventFilter(watched, event);
}

QHash<int, QByteArray> ZiruzIruzChannelVideosModel::roleNames() const
{
    return {{TitleRole, "title"}, {ThumbnailRole, "thumbnail"}, {ChannelNameRole, "channelName"},
        {DurationTextRole, "durationText"}, {ViewCountTextRole, "viewCountText"}};
}

void ZiruzIruzChannelVideosModel::setVideos(const QList<Json> &videos)
{
    const qsizetype shown = m_videos.size();
    // The size is compared first because std::equal reads as many entries from `videos` as there
    // are rows shown. With a, b shown, the list a, b, c extends them, while a, c or a alone does
    // not and resets the model.
    const bool extends
        = videos.size() >= shown && std::equal(m_videos.cbegin(), m_videos.cend(), videos.cbegin());
    if (!extends) {
        beginResetModel();
        m_videos = videos;
        endResetModel();
        return;
    }
    // The same list again changes nothing. This is a common case, as stateChanged() calls here for
    // a change of subscription or phase as well.
    if (videos.size() == shown)
        return;
    // Both ends of the range are inclusive: with 20 rows shown and 50 videos given, rows 20 to 49
    // are inserted. Inserting rather than resetting lets a view keep the rows it already has.
    beginInsertRows({}, int(shown), int(videos.size()) - 1);
    m_videos.append(videos.mid(shown));
    endInsertRows();
}

// Screen

ZiruzIruzChannelDetailScreen::ZiruzIruzChannelDetailScreen(
    const ZiruzIruzChannelServices &services, QString channelId, int pageKey, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_pageKey(pageKey)
    , m_bloc(std::make_unique<ZiruzIruzChannelDetailBloc>(ZiruzIruzChannelDetailBloc::Inputs{
          .tube = *capabilityOf<TubeMemberContent>(services.tube),
          .events = services.events,
          .signedIn = services.signedIn}))
    , m_videos(std::make_unique<ZiruzIruzChannelVideosModel>())
{
    // Queued: a request QML makes while it lays the page out (the grid's end reached at once)
    // changes what that layout reads only after it.
    connect(m_bloc.get(), &BlocBase::stateChanged, this,
        &ZiruzIruzChannelDetailScreen::stateChanged, Qt::QueuedConnection);
    // Without an event controller nothing is refreshed on resume. The callback holds the bloc
    // through a QPointer, so a late call after the bloc is gone does nothing.
    if (m_services.events) {
        m_resume = std::make_unique<AppResumeRefresh>(
            AppResumeRefresh::Inputs{.events = *m_services.events,
                .isActive = [] { return true; },
                .shouldSkip = [] { return noSkip(); },
                .onAppResumed =
                    [bloc = QPointer<ZiruzIruzChannelDetailBloc>(m_bloc.get())] {
                        if (bloc)
                            bloc->blocToRefreshSubscribe();
                    }});
    }
    // Added last, once stateChanged() is connected, so the changes this fetch makes reach the
    // page.
    m_bloc->add(ZiruzIruzChannelDetailFetchEvent{.channelId = channelId.trimmed()});
}

ZiruzIruzChannelDetailScreen::~ZiruzIruzChannelDetailScreen()
{
    // The resume hook goes first, so that it cannot ask for a refresh from a bloc that is closing.
    m_resume.reset();
    if (m_bloc)
        m_bloc->close();
}

const ZiruzIruzChannelDetailState &ZiruzIruzChannelDetailScreen::state() const
{
    // This refers to the bloc's own state, not to a copy. Copy out what is needed before a
    // co_await, as tapSubscribe() does with isSubscribed.
    return m_bloc->state();
}

int ZiruzIruzChannelDetailScreen::phase() const
{
    // The number is the value's place in the Phase enum, so reordering that enum changes what QML
    // reads.
    return int(state().phase);
}

QString ZiruzIruzChannelDetailScreen::bannerUrl() const
{
    return channel::banner(state().channel);
}

QString ZiruzIruzChannelDetailScreen::pictureUrl() const
{
    return channel::picture(state().channel);
}

QString ZiruzIruzChannelDetailScreen::name() const
{
    return channel::name(state().channel);
}

bool ZiruzIruzChannelDetailScreen::isSubscribed() const
{
    return state().isSubscribed;
}

bool ZiruzIruzChannelDetailScreen::hasMore() const
{
    return state().hasMore;
}

bool ZiruzIruzChannelDetailScreen::isLoadingMore() const
{
    return state().isLoadingMore;
}

int ZiruzIruzChannelDetailScreen::itemCount() const
{
    // Counted from the bloc's state: until the queued stateChanged() has run, this can differ from
    // the number of rows in the videos model.
    return int(state().items.size());
}

void ZiruzIruzChannelDetailScreen::toast(const QString &key) const
{
    if (m_services.toasts)
        m_services.toasts->showKey(key);
}

QString ZiruzIruzChannelDetailScreen::errorText() const
{
    const ZiruzIruzChannelDetailState &now = state();
    if (now.phase != ZiruzIruzChannelDetailState::Phase::error)
        return {};
    // An error without a message still gets a key, so the toast and the page have words to show.
    return now.message.isEmpty() ? u"orvia_tube_channel_not_found"_s : now.message;
}

bool ZiruzIruzChannelDetailScreen::channelMissing() const
{
    // The phase alone is not enough: a load can end as loaded with an empty channel record, and
    // that channel can be neither subscribed to nor played.
    return !state().isLoaded() || state().channel.empty();
}

void ZiruzIruzChannelDetailScreen::stateChanged()
{
    const ZiruzIruzChannelDetailState &now = state();
    // The rows are brought up to date before changed() is emitted, so a QML handler that reads
    // itemCount finds the model in step with it.
    m_videos->setVideos(now.items);
    Q_EMIT changed();
    if (now.phase != ZiruzIruzChannelDetailState::Phase::error || m_leaving)
        return;
    // Set before the toast and the pop, so a further state change in the error phase neither
    // repeats the toast nor pops a second page.
    m_leaving = true;
    toast(errorText());
    PlayerAwareGoRouter *router = m_services.router;
    // Leaves only while this page is still mounted and there is a page to go back to; otherwise it
    // stays open and shows errorText.
    if (router && router->contextOf(m_pageKey).isMounted() && router->canPop())
        router->pop();
}

QCoro::QmlTask ZiruzIruzChannelDetailScreen::blocToLoadMore()
{
    return loadMore();
}

QCoro::Task<bool> ZiruzIruzChannelDetailScreen::loadMore()
{
    // The busy run may call the function below when the page and its bloc are already gone, hence
    // the weak pointer instead of `this`.
    QPointer<ZiruzIruzChannelDetailBloc> bloc(m_bloc.get());
    ResultValue<> reply;
    if (m_services.busy) {
        // The busy run waits on the completer it hands out, and the bloc completes it through the
        // event. If the bloc is gone, the completer gets an empty result at once, as nobody else
        // would end the wait.
        QCoro::Task<ResultValue<>> running
            = busyCompleterRun<bool>(*m_services.busy, [bloc](Completer<ResultValue<>> completer) {
                  if (bloc)
                      bloc->add(ZiruzIruzChannelDetailLoadMoreEvent{.reply = completer});
                  else
                      completer.complete(ResultValue<>{});
              });
        reply = co_await std::move(running);
    } else {
        QCoro::Task<ResultValue<>> running = m_bloc->blocToLoadMore();
        reply = co_await std::move(running);
    }
    // An ignored request gives a reply with neither data nor error, which is false here. Only the
    // local reply is read after the wait, so the screen may have gone meanwhile.
    co_return reply.data.has_value() && !reply.error;
}

QCoro::QmlTask ZiruzIruzChannelDetailScreen::blocToTapSubscribe()
{
    return tapSubscribe();
}

QCoro::Task<bool> ZiruzIruzChannelDetailScreen::tapSubscribe()
{
    if (channelMissing()) {
        toast(u"orvia_tube_channel_not_found"_s);
        co_return false;
    }
    // Without a dialog service the member cannot confirm, so nothing is changed.
    if (!m_services.dialogs)
        co_return false;
    QPointer<ZiruzIruzChannelDetailScreen> self(this);
    // Read once, before the dialog opens: a refresh on resume may change the state while it is
    // open, and the change made must match the question asked. If it asked to subscribe, true is
    // sent below, whatever the state says by then.
    const bool subscribed = state().isSubscribed;
    QCoro::Task<std::optional<bool>> asking
        = m_services.dialogs->showOrviaDialog({.title = qtTrId("orvia_tube_subscribe"),
            .message = subscribed ? qtTrId("orvia_tube_unsubscribe_confirm")
                                  : qtTrId("orvia_tube_subscribe_confirm"),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // A dialog closed without an answer gives nullopt, which counts as a no. The page may also
    // have closed while the dialog was open.
    if (!self || answer != true)
        co_return false;
    QCoro::Task<ResultValue<>> toggling = m_bloc->blocToToggleSubscribe(!subscribed);
    const ResultValue<> reply = co_await std::move(toggling);
    if (!self)
        co_return false;
    // The bloc's error message is a translation key, such as "login_required". An empty reply
    // shows no toast and returns false.
    if (reply.error)
        toast(reply.error->message);
    co_return reply.data.has_value() && !reply.error;
}

QCoro::QmlTask ZiruzIruzChannelDetailScreen::blocToPlayAll(bool shuffle)
{
    return playAll(shuffle);
}

QCoro::Task<bool> ZiruzIruzChannelDetailScreen::playAll(bool shuffle)
{
    if (channelMissing()) {
        toast(u"orvia_tube_channel_not_found"_s);
        return answered(false);
    }
    const QList<Json> &videos = state().items;
    if (videos.isEmpty())
        return answered(false);
    QList<Json> entries;
    entries.reserve(videos.size());
    // Covers the videos loaded so far, not further pages. The entries are built before anything is
    // awaited, so the reference into the state stays good.
    for (const Json &video : videos)
        entries.append(ZiruzIruzDto::queueItem(video));
    return send(std::move(entries), shuffle ? 1 : 0, true);
}

QCoro::QmlTask ZiruzIruzChannelDetailScreen::blocToTapVideo(int position)
{
    return tapVideo(position);
}

QCoro::Task<bool> ZiruzIruzChannelDetailScreen::tapVideo(int position)
{
    const QList<Json> &videos = state().items;
    // The position comes from QML and may be out of date after the list was reset, so it is
    // checked against the current videos.
    if (position < 0 || position >= videos.size())
        return answered(false);
    // A single video goes out with shuffle off and without the guard that playAll() asks for.
    return send({ZiruzIruzDto::queueItem(videos.at(position))}, 0, false);
}

QCoro::Task<bool> ZiruzIruzChannelDetailScreen::send(QList<Json> entries, int shuffle, bool guarded)
{
    const DeviceConnection device = m_services.device ? m_services.device() : DeviceConnection{};
    const std::optional<QString> base = device.controlApiBase();
    TubeMemberContent *tube = capabilityOf<TubeMemberContent>(m_services.tube);
    // With no control address for the streamer, or a source without the video capability, there is
    // nowhere to send, and the answer is false.
    if (!base || !tube)
        co_return false;
    const int playType = m_services.actions ? m_services.actions->playType() : 15;
    // The request captures its own copies and not `this`, so it can run at whatever time
    // runPlayBusy() calls it.
    auto request
        = [tube, base = *base, playType, token = device.orviaToken, entries = std::move(entries),
              shuffle] { return queued(tube, base, playType, token, entries, shuffle); };
    if (guarded && m_services.actions) {
        QCoro::Task<std::optional<bool>> running = m_services.actions->runPlayBusy(request);
        const std::optional<bool> sent = co_await std::move(running);
        // A guarded run that gives no value counts as not sent.
        co_return sent.value_or(false);
    }
    // Reached for an unguarded send, and for a guarded one when there is no PlayCommands to run
    // it.
    QCoro::Task<bool> sending = request();
    co_return co_await std::move(sending);
}

void ZiruzIruzChannelDetailScreen::blocToShowVideoMore(int position, QPointF globalPosition)
{
    if (!m_services.moreSheet || !m_services.router || !m_services.tube)
        return;
    // The sheet gets the whole loaded list as siblings, so the videos are converted together and
    // the index below refers to this converted list.
    const QList<ContentItem> items = ZiruzIruzDto::items(jsonList(state().items));
    if (items.isEmpty())
        return;
    // A position outside the converted list falls back to the first item: 7 in a list of 5 opens
    // the sheet for item 0.
    const int index = position >= 0 && position < items.size() ? position : 0;
    const ContentProvider provider = ziruzIruzMyContentProvider(*m_services.tube);
    // Nothing waits for the sheet's result, so its task is detached under a name of its own.
    detach(m_services.moreSheet->showContentMoreSheet(m_services.router->contextOf(m_pageKey),
               items.at(index),
               {.anchor = globalPosition,
                   .actionsProvider = provider,
                   .screenProvider = provider,
                   .index = index,
                   .siblings = items,
                   .showSubscribeInfo = false}),
        u"ziruzIruz.channelMore"_s);
}

int ZiruzIruzChannelDetailScreen::columnsFor(qreal width) const
{
    // At least 1, so the grid can divide its width by the result.
    if (m_services.gridColumns)
        return std::max(1,
            m_services.gridColumns->musicGridColumns(
                width, m_services.gridColumns->isCoverLarge()));
    // Rounded down: a width of 650 gives 3 columns, and 150 would give 0 but is raised to 1.
    return std::max(1, int(width / 200));
}

} // namespace orvia

#include "moc_ziruz_iruz_channel_detail_screen.cpp"
