/*
 * Stands between the tabs' state holders and QML. A state change first refills the tab's list
 * model and then emits changed(), while calls from QML go to the holder as requests. Taps are
 * sorted by the kind of item, ending in a pushed route or in a video handed to the player's queue.
 * Work that no one waits for is detached under a name, and coroutines take a QPointer because the
 * tab or its holder may go while they are suspended. The models belong to their tabs and are
 * marked C++ owned, so the QML engine does not delete them too.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_views.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_blocs.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "sources/content_repository.h"
#include "sources/tube_member_content.h"
#include "ui_kit/dialog_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The kinds that open a detail page. Both tap handlers play whatever is left over as a video, so a
// new kind with a page of its own has to be added here.
bool opensDetail(ContentItemKind kind)
{
    return kind == ContentItemKind::album || kind == ContentItemKind::playlist
        || kind == ContentItemKind::mix || kind == ContentItemKind::artist;
}

QCoro::QmlTask replied(QCoro::Task<ResultValue<>> task)
{
    return QCoro::QmlTask(std::move(task));
}

// A finished task with the empty result, for a refresh asked of a tab whose state holder is gone.
QCoro::Task<ResultValue<>> nothing()
{
    co_return ResultValue<>{};
}

Json arrayOf(const QList<Json> &records)
{
    // The state keeps separate records while the ZiruzIruzDto readers are given one JSON array;
    // the order of the records is kept.
    Json list = Json::array();
    for (const Json &record : records)
        list.push_back(record);
    return list;
}

// A video of a tab plays through the video source, the one play road, in the tap's mode.
void playVideo(const ZiruzIruzChannelServices &services, const ContentItem &item)
{
    // Playing needs both the source and the actions; when either is missing the tap does nothing.
    if (!services.tube || !services.actions)
        return;
    detach(services.actions->enqueue(
               ziruzIruzMyContentProvider(*services.tube), item, services.actions->tapQueueMode()),
        u"ziruzIruz.tabPlay"_s);
}

// The classic tab's first load: over once its reply came, whatever it says (a reply dropped
// with its state holder ends it too).
QCoro::Task<> classicFirstLoad(QPointer<ZiruzIruzClassicBloc> bloc)
{
    if (!bloc)
        co_return;
    // The holder is used only to start the refresh. The wait is on the reply alone, so the holder
    // may be destroyed meanwhile.
    QCoro::Task<ResultValue<>> reply = bloc->blocToRefresh();
    try {
        co_await std::move(reply);
    } catch (const std::exception &) { }
}

QCoro::Task<bool> classicCacheUsable(QPointer<ZiruzIruzClassicBloc> bloc)
{
    if (!bloc)
        co_return false;
    QCoro::Task<bool> asking = bloc->hasUsableCache();
    co_return co_await std::move(asking);
}

void pushOn(PlayerAwareGoRouter *router, const QString &location, const QVariant &extra)
{
    // Without a router the tap opens nothing. The push is detached, so the caller does not wait
    // for the page.
    if (router)
        detach(router->push(location, extra), u"ziruzIruz.tabOpen"_s);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Classic

ZiruzIruzClassicTab::ZiruzIruzClassicTab(
    const ZiruzIruzTabServices &services, ZiruzIruzClassicBloc &bloc, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_bloc(&bloc)
    , m_modules(std::make_unique<ContentModuleListModel>())
    , m_memberId(services.memberId ? services.memberId() : QString())
{
    QQmlEngine::setObjectOwnership(m_modules.get(), QQmlEngine::CppOwnership);
    connect(&bloc, &BlocBase::stateChanged, this, [this] {
        // The model is filled before changed() goes out, so bindings that run on the signal find
        // the rows of the same state.
        m_modules->setModules(m_bloc->state().modules);
        Q_EMIT changed();
    });
    // The signal reports later changes only, and the holder may already have started with the
    // prefetcher's rows, so the first fill is done by hand.
    m_modules->setModules(bloc.state().modules);
    if (m_services.account)
        connect(
            m_services.account, &BlocBase::stateChanged, this, &ZiruzIruzClassicTab::followMember);
}

ZiruzIruzClassicTab::~ZiruzIruzClassicTab() = default;

bool ZiruzIruzClassicTab::isLoading() const
{
    // The initial phase counts as loading even before a load was asked for. A reload emits no
    // initial phase, so rows on screen are not replaced by a spinner.
    return m_bloc && m_bloc->state().phase == ZiruzIruzClassicState::Phase::initial;
}

bool ZiruzIruzClassicTab::isFailed() const
{
    return m_bloc && m_bloc->state().phase == ZiruzIruzClassicState::Phase::error;
}

void ZiruzIruzClassicTab::followMember()
{
    // Account changes that leave the member id alone are ignored. Going from no id to "a" signals
    // and reloads, and going from "a" to no id only signals. A missing memberId function reads as
    // no member.
    const QString now = m_services.memberId ? m_services.memberId() : QString();
    if (now == m_memberId)
        return;
    m_memberId = now;
    Q_EMIT memberChanged();
    if (!now.isEmpty() && m_bloc) {
        // Counts as the first load, so that a later blocToStart() does not load a second time.
        m_started = true;
        ++m_memberReloads;
        detach(m_bloc->blocToRefresh(), u"ziruzIruz.classicMember"_s);
    }
}

void ZiruzIruzClassicTab::blocToStart()
{
    // The first load runs once, however often this is called. Without a member m_started stays
    // false, and followMember() loads when one signs in.
    if (m_started || m_memberId.isEmpty() || !m_bloc)
        return;
    m_started = true;
    // With no scheduler to order the first loads, this one starts at once.
    if (!m_services.firstLoads) {
        detach(m_bloc->blocToRefresh(), u"ziruzIruz.classicFirst"_s);
        return;
    }
    // The functions below may be called after the tab has gone, so they hold a guarded pointer and
    // not this. A tab without an m_shown function counts as not active.
    const QPointer self(this);
    ScreenPresence presence{.isMounted = [self] { return !self.isNull(); },
        .isActive = [self] { return self && self->m_shown && self->m_shown(); },
        .nextFrame = m_services.nextFrame};
    // The load and the cache question need only the holder, so they capture it alone and do not
    // depend on the tab.
    const QPointer bloc = m_bloc;
    detach(m_services.firstLoads->scheduleCacheAwareLoad(
               std::move(presence), [bloc] { return classicFirstLoad(bloc); },
               [bloc] { return classicCacheUsable(bloc); }),
        u"ziruzIruz.classicFirst"_s);
}

void ZiruzIruzClassicTab::blocToLogin()
{
    push(u"/login"_s, {});
}

QmlCall ZiruzIruzClassicTab::blocToRefresh()
{
    if (!m_bloc)
        return nothing();
    return m_bloc->blocToRefresh();
}

void ZiruzIruzClassicTab::push(const QString &location, const QVariant &extra)
{
    pushOn(m_services.channel.router, location, extra);
}

void ZiruzIruzClassicTab::blocToTap(const ContentItem &item)
{
    static const QString GenrePrefix = u"classic-genre:"_s;
    // Tested before the kind, so that these items go to their own list whatever kind they have.
    // The prefix is cut off, so "classic-genre:piano" gives the genre "piano". The title here is a
    // translation id, while the branches below pass it on as plain text.
    if (item.id.startsWith(GenrePrefix)) {
        const ContentAllSource source{
            .kind = ContentAllClassicGenre{item.id.mid(GenrePrefix.size())}};
        push(u"/orvia_tube/classic/all"_s,
            viewAllRouteExtra(
                QVariant::fromValue(source), qtTrId(item.title.toUtf8().constData())));
    } else if (item.kind == ContentItemKind::category && item.id.startsWith(u"genres/")) {
        // Has to come before the general category branch, which would otherwise take these ids and
        // open a list of playlists. The id is passed on whole, with its "genres/" part.
        push(u"/content/genre"_s, genreRouteExtra(item.id, item.title));
    } else if (item.kind == ContentItemKind::category) {
        // Any other category opens the list of its playlists: the id "abc" asks for the path
        // "abc/playlists".
        const ContentAllSource source{
            .kind = ContentAllViewAll{ContentViewAll{item.id + u"/playlists"_s, u"PLAYLIST"_s}}};
        push(u"/orvia_tube/classic/all"_s,
            viewAllRouteExtra(QVariant::fromValue(source), item.title));
    } else if (opensDetail(item.kind)) {
        push(u"/orvia_tube/classic/detail"_s, QVariant::fromValue(item));
    } else {
        playVideo(m_services.channel, item);
    }
}

void ZiruzIruzClassicTab::blocToOpenViewAll(const ContentModule &module)
{
    // The page is given the items the section already has instead of a path to read them from.
    const ContentAllSource source{.kind = ContentAllStatic{module.items}};
    // rawTitle marks a title that is already text to show; without it the title is a translation
    // id and must be looked up first.
    const QString title
        = module.rawTitle ? module.title : qtTrId(module.title.toUtf8().constData());
    push(u"/orvia_tube/classic/all"_s, viewAllRouteExtra(QVariant::fromValue(source), title));
}

// My

ZiruzIruzMyTab::ZiruzIruzMyTab(
    const ZiruzIruzTabServices &services, ZiruzIruzMyBloc &bloc, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_bloc(&bloc)
    , m_modules(std::make_unique<ContentModuleListModel>())
{
    QQmlEngine::setObjectOwnership(m_modules.get(), QQmlEngine::CppOwnership);
    connect(&bloc, &BlocBase::stateChanged, this, [this] {
        refreshRows();
        Q_EMIT changed();
    });
    // Fills the model from the present state, as the connection above reports only later changes.
    refreshRows();
}

ZiruzIruzMyTab::~ZiruzIruzMyTab() = default;

bool ZiruzIruzMyTab::isLoaded() const
{
    return m_bloc && m_bloc->state().loaded;
}

bool ZiruzIruzMyTab::isFailed() const
{
    return m_bloc && m_bloc->state().failed;
}

bool ZiruzIruzMyTab::showsCollection() const
{
    // Without a holder the collection half is shown, the same as the state's own default.
    return !m_bloc || m_bloc->state().showCollection;
}

void ZiruzIruzMyTab::refreshRows()
{
    // Before the load and after a failed one the model is emptied, so no section titles stand over
    // missing content. Once loaded, the sections are set even when their lists are empty.
    if (!m_bloc || !m_bloc->state().loaded || m_bloc->state().failed) {
        m_modules->setModules({});
        return;
    }
    const ZiruzIruzMyState &state = m_bloc->state();
    // The titles are translation ids, which blocToOpenViewAll() looks up when the whole list is
    // opened, and the path tells that page what to read. Playlists go through a reader of their
    // own, while favourites and the cache share the one for videos.
    const auto section = [](QString title, QList<ContentItem> items, QString path) {
        return ContentModule{.title = std::move(title),
            .items = std::move(items),
            .viewAll = ContentViewAll{std::move(path), {}},
            .chipRows = 1};
    };
    m_modules->setModules({
        section(u"orvia_tube_my_playlists"_s, ZiruzIruzDto::playlistItems(arrayOf(state.playlists)),
            u"my/playlists"_s),
        section(u"orvia_tube_my_favorites"_s, ZiruzIruzDto::items(arrayOf(state.favorites)),
            u"my/favorites"_s),
        section(u"orvia_tube_my_cache"_s, ZiruzIruzDto::items(arrayOf(state.cache)), u"my/cache"_s),
    });
}

QmlCall ZiruzIruzMyTab::blocToFetch(bool force)
{
    return m_bloc->blocToFetch(force);
}

void ZiruzIruzMyTab::blocToToggleTab(bool showCollection)
{
    m_bloc->blocToToggleTab(showCollection);
}

void ZiruzIruzMyTab::blocToTap(const ContentItem &item)
{
    // Anything without a detail page is taken as a video and played.
    if (!opensDetail(item.kind)) {
        playVideo(m_services.channel, item);
        return;
    }
    // A plain playlist of the video site opens the service's own detail page.
    if (isZiruzIruzForeignPlaylist(item))
        pushOn(
            m_services.channel.router, u"/orvia_tube/classic/detail"_s, QVariant::fromValue(item));
    else
        pushOn(m_services.channel.router, u"/orvia_tube/my/detail"_s, QVariant::fromValue(item));
}

void ZiruzIruzMyTab::blocToOpenViewAll(const ContentModule &module)
{
    // A module with no view-all gets an empty one, since reading an unset optional directly is not
    // allowed.
    const ContentAllSource source{
        .kind = ContentAllViewAll{module.viewAll.value_or(ContentViewAll{})}};
    pushOn(m_services.channel.router, u"/orvia_tube/my/all"_s,
        viewAllRouteExtra(QVariant::fromValue(source), qtTrId(module.title.toUtf8().constData())));
}

// Subscriptions

int ZiruzIruzChannelListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: rows exist only under the invalid root index, and a row itself has no
    // children.
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant ZiruzIruzChannelListModel::data(const QModelIndex &index, int role) const
{
    // A view may ask with an outdated index after the list has shrunk; it gets an empty value here
    // before at() is reached with a row out of range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Json &channel = m_channels.at(index.row());
    switch (role) {
    case ChannelIdRole:
        return ziruzIruzChannelIdOf(channel);
    case NameRole:
        return ziruzIruzChannelNameOf(channel);
    case PictureRole:
        return ziruzIruzChannelPictureOf(channel);
    default:
        return {};
    }
}

QHash<int, QByteArray> ZiruzIruzChannelListModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks them without a compile error.
    static const QHash<int, QByteArray> names{
        {ChannelIdRole, "channelId"}, {NameRole, "name"}, {PictureRole, "picture"}};
    return names;
}

void ZiruzIruzChannelListModel::setChannels(const QList<Json> &channels)
{
    const qsizetype shown = m_channels.size();
    // When the old list is an unchanged start of the new one, only the added rows are announced,
    // so the view keeps its position and delegates. Going from 20 channels to 40 inserts rows 20
    // to 39. An empty model does not take this way and is reset below.
    if (shown > 0 && channels.size() > shown && channels.mid(0, shown) == m_channels) {
        beginInsertRows({}, int(shown), int(channels.size() - 1));
        m_channels = channels;
        endInsertRows();
        return;
    }
    // The holder also reports changes that leave the channels alone, such as loadingMore being
    // switched on; resetting for those would rebuild the view for nothing.
    if (channels == m_channels)
        return;
    // An unsubscribe or a reload: few rows, shown afresh.
    beginResetModel();
    m_channels = channels;
    endResetModel();
}

QString ZiruzIruzChannelListModel::channelIdAt(int row) const
{
    // A row outside the list gives an empty id, which open() and unsubscribe() take as nothing to
    // do.
    return row >= 0 && row < m_channels.size() ? ziruzIruzChannelIdOf(m_channels.at(row))
                                               : QString();
}

ZiruzIruzSubscribeTab::ZiruzIruzSubscribeTab(
    const ZiruzIruzTabServices &services, ZiruzIruzSubscribeBloc &bloc, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_bloc(&bloc)
    , m_channels(std::make_unique<ZiruzIruzChannelListModel>())
{
    QQmlEngine::setObjectOwnership(m_channels.get(), QQmlEngine::CppOwnership);
    connect(&bloc, &BlocBase::stateChanged, this, [this] {
        m_channels->setChannels(m_bloc->state().channels);
        Q_EMIT changed();
    });
    m_channels->setChannels(bloc.state().channels);
    if (m_services.channel.events) {
        m_subscriptions.push_back(
            m_services.channel.events->subscribe<ZiruzIruzSubscribeChangedEvent>(
                this, [this](const ZiruzIruzSubscribeChangedEvent &) {
                    // Forced, because an unforced fetch for the same member would be answered from
                    // the loaded list without reading the change.
                    if (m_bloc)
                        detach(m_bloc->blocToFetch(true), u"ziruzIruz.subscribeChanged"_s);
                }));
    }
    // Runs after the connection is made, so the state it brings reaches the model. Unforced, so a
    // holder already loaded for this member does not load again.
    detach(bloc.blocToFetch(false), u"ziruzIruz.subscribeFirst"_s);
}

ZiruzIruzSubscribeTab::~ZiruzIruzSubscribeTab() = default;

int ZiruzIruzSubscribeTab::phase() const
{
    // The phase goes out as the enum's number, 0 initial, 1 loaded and 2 error, so reordering the
    // enum changes what QML sees. Without a holder it is 0, the initial phase.
    return m_bloc ? int(m_bloc->state().phase) : 0;
}

bool ZiruzIruzSubscribeTab::hasMore() const
{
    return m_bloc && m_bloc->state().hasMore;
}

bool ZiruzIruzSubscribeTab::isLoadingMore() const
{
    return m_bloc && m_bloc->state().loadingMore;
}

int ZiruzIruzSubscribeTab::count() const
{
    return m_bloc ? int(m_bloc->state().channels.size()) : 0;
}

QCoro::QmlTask ZiruzIruzSubscribeTab::blocToFetch(bool forceRefresh)
{
    return replied(m_bloc->blocToFetch(forceRefresh));
}

QCoro::QmlTask ZiruzIruzSubscribeTab::blocToLoadMore()
{
    return replied(m_bloc->blocToLoadMore());
}

void ZiruzIruzSubscribeTab::blocToOpen(int row)
{
    // The row is turned into an id right away, because the list may change while the check is
    // awaited and the same row could then be another channel.
    detach(open(this, m_channels->channelIdAt(row)), u"ziruzIruz.subscribeOpen"_s);
}

void ZiruzIruzSubscribeTab::blocToUnsubscribe(int row)
{
    // As with opening, the id is fixed before the dialog shows, so a reload behind it cannot
    // change which channel is unsubscribed.
    detach(unsubscribe(this, m_channels->channelIdAt(row)), u"ziruzIruz.unsubscribe"_s);
}

QCoro::Task<> ZiruzIruzSubscribeTab::open(QPointer<ZiruzIruzSubscribeTab> self, QString channelId)
{
    if (channelId.isEmpty())
        co_return;
    // The check is optional: without it the page opens directly. With it, the page opens only if
    // the channel is available and the tab still exists when the answer comes.
    if (self->m_services.channelAvailable) {
        QCoro::Task<bool> checking = self->m_services.channelAvailable(channelId);
        const bool available = co_await std::move(checking);
        if (!self || !available)
            co_return;
    }
    pushOn(self->m_services.channel.router, u"/orvia_tube/channel"_s, channelId);
}

QCoro::Task<> ZiruzIruzSubscribeTab::unsubscribe(
    QPointer<ZiruzIruzSubscribeTab> self, QString channelId)
{
    // An unsubscribe has to be confirmed, so without a dialog service nothing is sent.
    DialogService *dialogs = self->m_services.channel.dialogs;
    if (channelId.isEmpty() || !dialogs)
        co_return;
    OrviaDialogOptions options{.title = qtTrId("orvia_tube_subscribe"),
        .message = qtTrId("orvia_tube_unsubscribe_confirm"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    QCoro::Task<std::optional<bool>> asking = dialogs->showOrviaDialog(std::move(options));
    const std::optional<bool> confirmed = co_await std::move(asking);
    // An unset answer differs from true just as false does, so only a plain yes goes on. The tab
    // and its holder are tested again because the dialog may outlast them.
    if (!self || confirmed != true || !self->m_bloc)
        co_return;
    // Nothing is removed here; the row goes when the holder has its answer from the cloud and
    // emits the shorter list.
    detach(self->m_bloc->blocToToggle(channelId), u"ziruzIruz.unsubscribeSend"_s);
}

ZiruzIruzClassicBloc *ZiruzIruzClassicTab::bloc() const
{
    return m_bloc;
}

ZiruzIruzMyBloc *ZiruzIruzMyTab::bloc() const
{
    return m_bloc;
}

ZiruzIruzSubscribeBloc *ZiruzIruzSubscribeTab::bloc() const
{
    return m_bloc;
}

} // namespace orvia

#include "moc_ziruz_iruz_tab_views.cpp"
