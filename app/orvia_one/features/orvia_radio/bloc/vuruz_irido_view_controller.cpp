/*
 * Turns the state of the radio page's holder into list models and properties for QML, and QML's
 * calls into events or awaited calls on that holder. Data flows back one way: a state change in
 * the holder runs onState(), which refills the models and then signals QML. The calls that play,
 * select or delete never touch the models themselves. The chosen tab and the last known sign-in
 * are kept here beside the holder's state, the second so that a sign-in can be told from other
 * member changes.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_view_controller.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_models.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screen_rules.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString PlayFailed = u"radio_play_failed"_s;
const QString FavoriteFailed = u"radio_favorite_failed"_s;
const QString DeleteFailed = u"orvia_radio_delete_failed"_s;
const QString LoadFailed = u"load_failed"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The initialisers depend on their order. The base reads its three pointers before m_in takes the
// services over, and m_identity reads from m_in, so it has to stay declared after it in the class.
VuruzIridoViewController::VuruzIridoViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , RadioViewControllerBase(this,
          {.toasts = inputs.services.toasts,
              .dialogs = inputs.services.dialogs,
              .busy = inputs.services.busy})
    , m_bloc(std::move(inputs.bloc))
    , m_in(std::move(inputs.services))
    , m_sections(std::make_unique<VuruzIridoSectionListModel>())
    , m_explore(std::make_unique<VuruzIridoExploreListModel>())
    , m_myChannels(std::make_unique<VuruzIridoChannelListModel>(VuruzIridoTileKind::pcListTile))
    , m_editChannels(std::make_unique<VuruzIridoChannelListModel>(VuruzIridoTileKind::listTile))
    , m_identity(m_in.identity)
{
    // The models are made once and live as long as the controller, so QML keeps the same pointers
    // while onState() only replaces their contents.
    for (const VuruzIridoSectionSpec &spec : VuruzIridoBloc::sections()) {
        auto list = std::make_unique<VuruzIridoChannelListModel>(spec.key == u"recommend"_s
                ? VuruzIridoTileKind::wideCard
                : VuruzIridoTileKind::squareCard);
        // The raw pointer is taken before the list moves into m_ownedLists. It stays valid when
        // that vector grows, since only the unique_ptrs are moved, not the models.
        m_sectionChannels.insert(spec.key, list.get());
        m_ownedLists.push_back(std::move(list));
    }
    // The unique_ptrs delete these models, so the QML garbage collector must not. The same goes
    // for the four models below.
    for (const auto &list : m_ownedLists)
        QQmlEngine::setObjectOwnership(list.get(), QQmlEngine::CppOwnership);
    for (QObject *model : {static_cast<QObject *>(m_sections.get()),
             static_cast<QObject *>(m_explore.get()), static_cast<QObject *>(m_myChannels.get()),
             static_cast<QObject *>(m_editChannels.get())})
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    m_currentTab = int(state().selectedTab);
    // Taken before memberChanged is connected: on a page opened while signed in, the next member
    // change is then not mistaken for a sign-in.
    m_wasSignedIn = signedIn();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &VuruzIridoViewController::onState);
    if (m_identity) {
        connect(m_identity, &OrviaAuthIdentity::memberChanged, this,
            &VuruzIridoViewController::onMemberChanged);
    }
    if (m_in.events) {
        // A change from elsewhere adds a plain fetch, with no loading event ahead of it. Without
        // an event bus such changes do not reload the page.
        m_favoriteSubscription = m_in.events->subscribe<RadioFavoriteEvent>(
            this, [this](const RadioFavoriteEvent &event) {
                // The player's own changes do not reload this screen.
                if (memberText(event.channel, "source") != u"player"_s)
                    m_bloc->add(VuruzIridoFetchEvent{});
            });
    }
    // Fills the models from the state the holder already has, so QML does not have to wait for the
    // first change.
    onState();
}

VuruzIridoViewController::~VuruzIridoViewController()
{
    // Cancelled first, so that no favourite event can add a fetch to a holder that is being
    // closed. The holder object itself is destroyed later, with the other members.
    m_favoriteSubscription.cancel();
    m_bloc->close();
}

const VuruzIridoState &VuruzIridoViewController::state() const
{
    return m_bloc->state();
}

bool VuruzIridoViewController::initialLoading() const
{
    return state().isInitialLoading();
}

bool VuruzIridoViewController::failed() const
{
    return vuruzIridoLoadFailed(state());
}

bool VuruzIridoViewController::signedIn() const
{
    // m_identity is a QPointer and turns null when the identity object is deleted, so the answer
    // is then false rather than a read of freed memory.
    return m_identity && m_identity->isSignedIn();
}

// The property notifies through stateChanged although it also depends on the sign-in. That works
// because onMemberChanged() runs onState(), which emits it.
bool VuruzIridoViewController::showMyActions() const
{
    return signedIn() && state().selectedTab == VuruzIridoTab::my;
}

bool VuruzIridoViewController::canEditChannels() const
{
    // The callback is set at construction and not replaced later, which is what lets the property
    // be CONSTANT.
    return bool(m_in.openChannelEditor);
}

bool VuruzIridoViewController::editing() const
{
    return state().editing;
}

bool VuruzIridoViewController::hasSelection() const
{
    return !state().selectedIds.isEmpty();
}

bool VuruzIridoViewController::allSelected() const
{
    return state().allSelected();
}

bool VuruzIridoViewController::myChannelsFailed() const
{
    // Narrower than the state's flag: when a reload fails while earlier channels are still listed,
    // this stays false and the list remains in view.
    return state().myChannelsFailed && state().myChannels.isEmpty();
}

bool VuruzIridoViewController::myChannelsHasMore() const
{
    return state().myChannelsHasMore;
}

bool VuruzIridoViewController::myChannelsLoadingMore() const
{
    return state().myChannelsLoadingMore;
}

void VuruzIridoViewController::onState()
{
    const VuruzIridoState &now = state();
    // Hidden sections are filled as well. A key the state does not hold gives an empty list, which
    // also clears what the model showed before.
    for (auto it = m_sectionChannels.cbegin(); it != m_sectionChannels.cend(); ++it)
        it.value()->setChannels(now.section(it.key()));
    QList<VuruzIridoSectionRow> shown;
    const QStringList visible = vuruzIridoVisibleSections(now, signedIn());
    // The specs are walked rather than `visible`, because they carry the title key and fix the
    // order; `visible` only decides which of them get a row.
    for (const VuruzIridoSectionSpec &spec : VuruzIridoBloc::sections()) {
        if (!visible.contains(spec.key))
            continue;
        shown.append({.key = spec.key,
            .titleKey = spec.titleKey,
            .wide = spec.key == u"recommend"_s,
            .channels = m_sectionChannels.value(spec.key)});
    }
    m_sections->setSections(shown);
    m_explore->setTiles(vuruzIridoExploreTiles(now.exploreCategories));
    m_myChannels->setChannels(now.myChannels);
    m_editChannels->setChannels(now.myChannels, now.selectedIds);
    // Emitted last, so that a QML handler reading a property finds the models already up to date.
    Q_EMIT stateChanged();
}

void VuruzIridoViewController::onMemberChanged()
{
    const bool now = signedIn();
    const bool before = m_wasSignedIn;
    // Stored before the signal goes out, so a handler that leads back here compares with the new
    // value.
    m_wasSignedIn = now;
    Q_EMIT signedInChanged();
    // The visible sections follow the member at once.
    onState();
    // Only the step from signed out to signed in fetches. After a sign-out, or a signal that
    // leaves signedIn() as it was, the refresh above is all that happens.
    if (now && !before)
        blocToFetch(true);
}

void VuruzIridoViewController::chooseTab(int index)
{
    // With three tabs, 0 to 2 are accepted and -1 or 3 are ignored. The tab already open is
    // ignored too, so choosing it again does not reload.
    if (index < 0 || index >= VuruzIridoTabCount || index == m_currentTab)
        return;
    // The tab bar follows this value without depending on when the holder handles the event.
    // showMyActions() reads the state's selectedTab instead and so changes with the holder.
    m_currentTab = index;
    Q_EMIT currentTabChanged();
    m_bloc->add(VuruzIridoTabChanged{.tab = VuruzIridoTab(index)});
    m_bloc->add(VuruzIridoFetchEvent{});
}

int VuruzIridoViewController::exploreColumns(qreal width) const
{
    // Without a GridColumns service the default CoverSettings decide the layout, here and in the
    // two methods below.
    return musicGridColumns(width, m_in.gridColumns ? m_in.gridColumns->cover() : CoverSettings{});
}

int VuruzIridoViewController::myColumns(qreal width) const
{
    return vuruzIridoAllGridColumns(
        width, m_in.gridColumns ? m_in.gridColumns->cover() : CoverSettings{});
}

qreal VuruzIridoViewController::myItemWidth(qreal width) const
{
    return vuruzIridoAllWebItemWidth(
        width, m_in.gridColumns ? m_in.gridColumns->cover() : CoverSettings{});
}

void VuruzIridoViewController::push(const QString &location, const QVariant &extra) const
{
    // The push is detached: no caller waits for the route to finish or learns its result.
    if (m_in.router)
        detach(m_in.router->push(location, extra), u"vuruzIrido.push"_s);
}

QmlCall VuruzIridoViewController::blocToFetch(bool isFirstLoad)
{
    // The loading event goes ahead of the fetch. A plain reload leaves it out.
    if (isFirstLoad)
        m_bloc->add(VuruzIridoLoadingEvent{});
    return wentThrough(m_bloc->fetch(), {});
}

QCoro::Task<bool> VuruzIridoViewController::playList(QList<RadioChannel> channels, int index)
{
    // The index comes from QML, whose view may lag behind the state. With 5 channels 0 to 4 pass;
    // anything else ends here without reaching the holder.
    if (index < 0 || index >= channels.size())
        return nothingSent();
    VuruzIridoBloc *bloc = m_bloc.get();
    // The base gets two ways to start the same play: a direct call, and an event that carries the
    // reply to complete. Both hold their own copy of the list, so a state change in the meantime
    // cannot make the index point at another channel.
    return playUnderBusy([bloc, channels, index] { return bloc->play(channels, index); },
        [bloc, channels, index](VuruzIridoReply reply) {
            bloc->add(
                VuruzIridoPlayEvent{.channels = channels, .position = index, .completer = reply});
        },
        PlayFailed);
}

QCoro::Task<bool> VuruzIridoViewController::toggle(QList<RadioChannel> channels, int index)
{
    if (index < 0 || index >= channels.size())
        return nothingSent();
    // The channel is looked up in the caller's copy of the list, after the same bounds check as in
    // playList().
    return wentThrough(m_bloc->toggleFavorite(channels.at(index)), FavoriteFailed);
}

QCoro::QmlTask VuruzIridoViewController::blocToPlay(const QString &key, int index)
{
    return playList(state().section(key), index);
}

QCoro::QmlTask VuruzIridoViewController::blocToToggleFavorite(const QString &key, int index)
{
    return toggle(state().section(key), index);
}

QCoro::QmlTask VuruzIridoViewController::blocToPlayMine(int index)
{
    return playList(state().myChannels, index);
}

QCoro::QmlTask VuruzIridoViewController::blocToToggleMyFavorite(int index)
{
    return toggle(state().myChannels, index);
}

QCoro::QmlTask VuruzIridoViewController::blocToLoadMoreMyChannels()
{
    return loadMoreMine();
}

QCoro::Task<bool> VuruzIridoViewController::loadMoreMine()
{
    // The page may delete this controller while the read is running, so after the await members
    // are reached only through this pointer.
    const QPointer<VuruzIridoViewController> self(this);
    ResultValue<bool> answer;
    try {
        QCoro::Task<ResultValue<bool>> loading = m_bloc->loadMoreMyChannels();
        answer = co_await std::move(loading);
    } catch (const std::exception &) {
        // An exception becomes an error answer, so it ends in the same toast as a reported failure
        // instead of leaving the coroutine.
        answer = ResultValue<bool>::fromError(ErrorValue{});
    }
    // Nothing to load (no more, or a page on its way) is no failure.
    if (answer.error && self)
        self->showToast(LoadFailed);
    // An answer without data, as after a failure, counts as false.
    co_return answer.data.value_or(false);
}

void VuruzIridoViewController::blocToSetEditMode(bool editing)
{
    m_bloc->add(VuruzIridoEditModeChanged{.editing = editing});
}

void VuruzIridoViewController::blocToToggleSelection(int row)
{
    const QList<RadioChannel> &own = state().myChannels;
    // The selection is kept by channel id, so the row only has to be right at this moment. A row
    // outside the current list is ignored.
    if (row >= 0 && row < own.size())
        m_bloc->add(VuruzIridoSelectionToggled{.channelId = own.at(row).channelId});
}

void VuruzIridoViewController::blocToToggleSelectAll()
{
    if (!state().myChannels.isEmpty())
        m_bloc->add(VuruzIridoSelectAllToggled{});
}

void VuruzIridoViewController::requestEditMode()
{
    if (state().myChannels.isEmpty())
        showToast(u"list_empty"_s);
    else
        blocToSetEditMode(true);
}

void VuruzIridoViewController::openAddChannel(QObject *page)
{
    if (m_in.openChannelEditor)
        m_in.openChannelEditor(page, *m_bloc, std::nullopt);
}

void VuruzIridoViewController::modifySelected(QObject *page)
{
    const VuruzIridoState &now = state();
    if (now.selectedIds.isEmpty() || !m_in.openChannelEditor)
        return;
    std::optional<RadioChannel> single;
    // Exactly one selected id is looked up among the loaded channels. With two ids, or one that is
    // no longer in the list, `single` stays empty and the toast below appears. An empty selection
    // has already returned without a toast.
    if (now.selectedIds.size() == 1) {
        const qint64 id = *now.selectedIds.cbegin();
        for (const RadioChannel &channel : now.myChannels) {
            if (channel.channelId == id) {
                single = channel;
                break;
            }
        }
    }
    if (!single) {
        showToast(u"radio_edit_channel_select_one"_s);
        return;
    }
    m_in.openChannelEditor(page, *m_bloc, single);
}

QCoro::QmlTask VuruzIridoViewController::deleteSelectedAfterConfirm()
{
    // Whether anything is selected is checked now, but the callback passes no ids: which channels
    // go is up to the holder when the base runs it.
    VuruzIridoBloc *bloc = m_bloc.get();
    return deleteAfterConfirm(
        !state().selectedIds.isEmpty(), [bloc] { return bloc->deleteSelected(); }, DeleteFailed);
}

void VuruzIridoViewController::openExploreTile(int row)
{
    // The row counts tiles, not genres. Country and Language come first, so row 2 is the first
    // genre, and looking the row up in exploreCategories would open the wrong one.
    const std::optional<RadioCategory> tile = m_explore->tileAt(row);
    if (!tile)
        return;
    const VuruzIridoRoute target = vuruzIridoExploreTarget(*tile);
    push(target.location, target.extra);
}

void VuruzIridoViewController::openViewAll(const QString &key, const QString &title)
{
    const VuruzIridoRoute target = vuruzIridoSectionViewAll(key, title);
    push(target.location, target.extra);
}

void VuruzIridoViewController::openLogin()
{
    // Null when no identity was given or when it has since been deleted; the button then does
    // nothing.
    if (m_identity)
        m_identity->openLogin();
}

} // namespace orvia

#include "moc_vuruz_irido_view_controller.cpp"
