#include "orvia_one/features/radio/bloc/radio_view_controller.h"

#include "orvia_one/features/radio/bloc/radio_add_channel_form.h"
#include "orvia_one/features/radio/bloc/radio_bloc.h"
#include "orvia_one/features/radio/bloc/radio_channel_rules.h"
#include "orvia_one/features/radio/bloc/radio_list_models.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl AddDialogContent(u"qrc:/Orvia/Features/Radio/RadioAddChannelDialogContent.qml"_s);

std::optional<RadioTab> tabAt(int index)
{
    if (index < 0 || index >= RadioTabCount)
        return std::nullopt;
    return RadioTab(index);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

struct RadioViewController::Popover
{
    Completer<std::optional<QString>> reply;
    QList<RadioCountry> countries;
    QString choice;
};

RadioViewController::RadioViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , RadioViewControllerBase(
          this, {.toasts = inputs.toasts, .dialogs = inputs.dialogs, .busy = inputs.busy})
    , m_bloc(std::move(inputs.bloc))
    , m_in(std::move(inputs))
    , m_favorites(std::make_unique<RadioChannelListModel>())
    , m_countryChannels(std::make_unique<RadioChannelListModel>())
    , m_userChannels(std::make_unique<RadioChannelListModel>())
    , m_popoverCountries(std::make_unique<RadioCountryListModel>())
{
    for (QObject *model :
        {static_cast<QObject *>(m_favorites.get()), static_cast<QObject *>(m_countryChannels.get()),
            static_cast<QObject *>(m_userChannels.get()),
            static_cast<QObject *>(m_popoverCountries.get())})
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    m_lastTab = state().selectedTab;
    m_currentTab = int(m_lastTab);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &RadioViewController::onState);
    onState();
}

RadioViewController::~RadioViewController()
{
    closePopover(std::nullopt);
    m_bloc->close();
}

const RadioState &RadioViewController::state() const
{
    return m_bloc->state();
}

bool RadioViewController::initialLoading() const
{
    return state().isInitialLoading();
}

int RadioViewController::selectedTab() const
{
    return int(state().selectedTab);
}

bool RadioViewController::showMyActions() const
{
    return !initialLoading() && state().selectedTab == RadioTab::My;
}

bool RadioViewController::editing() const
{
    return state().editing;
}

bool RadioViewController::countryLoading() const
{
    return state().countryLoading;
}

bool RadioViewController::countryFailed() const
{
    const RadioState &now = state();
    return now.status == RadioStatus::Loaded
        && (now.countries.isEmpty() || now.countryChannelsFailed);
}

QString RadioViewController::countryName() const
{
    const std::optional<RadioCountry> country = state().selectedCountry();
    return country ? country->countryName : QString();
}

bool RadioViewController::canDelete() const
{
    return !state().selectedUrls.isEmpty();
}

bool RadioViewController::allSelected() const
{
    return state().allSelected();
}

void RadioViewController::onState()
{
    const RadioState &now = state();
    m_favorites->setChannels(now.favorites);
    m_countryChannels->setChannels(now.countryChannels);
    m_userChannels->setChannels(now.userChannels, now.selectedUrls);
    Q_EMIT stateChanged();
    // A state whose tab changed moves the tab bar there; that settled change refreshes the tab
    // as a choice of the user's would.
    const RadioTab previous = m_lastTab;
    m_lastTab = now.selectedTab;
    if (now.selectedTab != previous && m_currentTab != int(now.selectedTab))
        chooseTab(int(now.selectedTab));
}

void RadioViewController::chooseTab(int index)
{
    const std::optional<RadioTab> tab = tabAt(index);
    if (!tab)
        return;
    if (m_currentTab != index) {
        m_currentTab = index;
        Q_EMIT currentTabChanged();
    }
    m_bloc->add(RadioRefreshTabEvent{.tab = *tab});
}

int RadioViewController::gridColumns(qreal width) const
{
    return musicGridColumns(width, m_in.gridColumns ? m_in.gridColumns->cover() : CoverSettings{});
}

QList<RadioChItem> RadioViewController::listOf(int tab) const
{
    switch (tabAt(tab).value_or(RadioTab::Country)) {
    case RadioTab::Favorite:
        return state().favorites;
    case RadioTab::My:
        return state().userChannels;
    case RadioTab::Country:
        break;
    }
    return state().countryChannels;
}

QmlCall RadioViewController::blocToRefreshTab(int tab)
{
    return wentThrough(m_bloc->refreshTab(tabAt(tab).value_or(RadioTab::Country)), {});
}

QCoro::QmlTask RadioViewController::blocToPlay(int tab, int index)
{
    const QList<RadioChItem> channels = listOf(tab);
    if (index < 0 || index >= channels.size())
        return nothingSent();
    RadioBloc *bloc = m_bloc.get();
    return playUnderBusy([bloc, channels, index] { return bloc->play(channels, index); },
        [bloc, channels, index](RadioReply reply) {
            bloc->add(RadioPlayEvent{.channels = channels, .index = index, .reply = reply});
        },
        u"radio_play_failed"_s);
}

QCoro::QmlTask RadioViewController::blocToToggleFavorite(int tab, int index)
{
    const QList<RadioChItem> channels = listOf(tab);
    if (index < 0 || index >= channels.size())
        return nothingSent();
    return wentThrough(m_bloc->toggleFavorite(channels.at(index)), u"radio_favorite_failed"_s);
}

void RadioViewController::blocToSetEditMode(bool editing)
{
    m_bloc->add(RadioEditModeChanged{.editing = editing});
}

void RadioViewController::blocToToggleSelection(int row)
{
    const QList<RadioChItem> &own = state().userChannels;
    if (row >= 0 && row < own.size())
        m_bloc->add(RadioSelectionToggled{.url = own.at(row).radioUrl()});
}

void RadioViewController::blocToToggleSelectAll()
{
    if (!state().userChannels.isEmpty())
        m_bloc->add(RadioSelectAllToggled{});
}

QCoro::QmlTask RadioViewController::blocToDeleteSelected()
{
    return wentThrough(m_bloc->deleteSelected(), u"radio_delete_channel_failed"_s);
}

QCoro::QmlTask RadioViewController::openCountryPopover(QQuickItem *overlay, QPointF globalPosition)
{
    if (!overlay)
        return nothingSent();
    return selectCountryAfterPopover(overlay->mapFromGlobal(globalPosition), overlay->size());
}

QCoro::Task<bool> RadioViewController::selectCountryAfterPopover(QPointF anchor, QSizeF screen)
{
    if (state().countries.isEmpty() || m_popover)
        co_return false;
    QPointer self(this);
    QCoro::Task<std::optional<QString>> asking
        = showPcRadioCountryPopover(anchor, screen, state().countries, state().selectedCountryId);
    const std::optional<QString> chosen = co_await std::move(asking);
    if (!self || !chosen || chosen->isEmpty() || *chosen == self->state().selectedCountryId)
        co_return false;
    QCoro::Task<ResultValue<bool>> changing = self->m_bloc->selectCountry(*chosen);
    QCoro::Task<bool> answered = wentThrough(std::move(changing), {});
    co_return co_await std::move(answered);
}

QCoro::Task<std::optional<QString>> RadioViewController::showPcRadioCountryPopover(
    QPointF anchor, QSizeF screen, QList<RadioCountry> countries, QString selectedCountryId)
{
    closePopover(std::nullopt);
    m_popover = std::make_unique<Popover>();
    m_popover->countries = std::move(countries);
    m_popover->choice = std::move(selectedCountryId);
    m_popoverRect = radioCountryPopoverGeometry(anchor, screen);
    m_popoverCountries->setCountries(m_popover->countries, m_popover->choice);
    const Completer<std::optional<QString>> reply = m_popover->reply;
    Q_EMIT popoverChanged();
    return reply.future();
}

void RadioViewController::choosePopoverCountry(int row)
{
    if (!m_popover || row < 0 || row >= m_popoverCountries->count())
        return;
    m_popover->choice = m_popoverCountries->rows().at(row).country.countryID;
    m_popoverCountries->setCountries(m_popover->countries, m_popover->choice);
}

void RadioViewController::confirmPopover()
{
    if (!m_popover)
        return;
    const QString choice = m_popover->choice;
    closePopover(choice.isEmpty() ? std::nullopt : std::optional(choice));
}

void RadioViewController::cancelPopover()
{
    closePopover(std::nullopt);
}

void RadioViewController::closePopover(std::optional<QString> answer)
{
    if (!m_popover)
        return;
    const std::unique_ptr<Popover> closing = std::move(m_popover);
    closing->reply.safeComplete(std::move(answer));
    Q_EMIT popoverChanged();
}

QCoro::QmlTask RadioViewController::openAddChannelDialog()
{
    return addChannelByDialog();
}

QCoro::Task<bool> RadioViewController::addChannelByDialog()
{
    if (!m_in.dialogs)
        co_return false;
    QPointer self(this);
    auto form = std::make_unique<RadioAddChannelForm>(m_in.toasts);
    QQmlEngine::setObjectOwnership(form.get(), QQmlEngine::CppOwnership);
    QPointer<RadioAddChannelForm> fields(form.get());
    QCoro::Task<std::optional<bool>> asking
        = m_in.dialogs->showOrviaDialog({.title = qtTrId("radio_add_channel_title"),
            .content = AddDialogContent,
            .contentProperties = {{u"form"_s, QVariant::fromValue<QObject *>(form.get())}},
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel"),
            .onConfirm = [fields] { return fields && fields->submit(); }});
    const std::optional<bool> answer = co_await std::move(asking);
    const std::optional<RadioChannelInput> input = form->accepted();
    if (answer != true || !input || !self)
        co_return false;
    QCoro::Task<ResultValue<bool>> adding = self->m_bloc->addChannel(input->name, input->url);
    QCoro::Task<bool> answered
        = self->wentThrough(std::move(adding), u"radio_add_channel_failed"_s);
    co_return co_await std::move(answered);
}

void RadioViewController::requestEditMode()
{
    if (state().userChannels.isEmpty()) {
        showToast(u"list_empty"_s);
        return;
    }
    blocToSetEditMode(true);
}

QCoro::QmlTask RadioViewController::deleteSelectedAfterConfirm()
{
    RadioBloc *bloc = m_bloc.get();
    return deleteAfterConfirm(
        !state().selectedUrls.isEmpty(), [bloc] { return bloc->deleteSelected(); },
        u"radio_delete_channel_failed"_s);
}

} // namespace orvia

#include "moc_radio_view_controller.cpp"
