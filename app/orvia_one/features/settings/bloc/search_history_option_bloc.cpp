/*
 * Switches the recording of search queries on and off and clears the saved ones, with the matching
 * dialog and toasts. A row tap detaches a flow in the view; the flow adds an event carrying a
 * reply to the bloc, the bloc's handler awaits the store, and completing the reply resumes the
 * flow. The enabled flag is read from the store once at construction and afterwards follows the
 * toggles made through this bloc.
 */
#include "orvia_one/features/settings/bloc/search_history_option_bloc.h"

#include "core/detach.h"
#include "core/search_history_store.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

SearchHistoryOptionBloc::SearchHistoryOptionBloc(OrviaPreferences &preferences, QObject *parent)
    : Bloc({.enabled = SearchHistoryStore(preferences).isEnabled()}, parent)
    , m_preferences(preferences)
{
    on(&SearchHistoryOptionBloc::onToggled);
    on(&SearchHistoryOptionBloc::onCleared);
}

SearchHistoryOptionBloc::~SearchHistoryOptionBloc() = default;

QCoro::Task<> SearchHistoryOptionBloc::onToggled(SearchHistoryOptionToggled event, Emitter emitter)
{
    const bool next = !state().enabled;
    const SearchHistoryStore store(m_preferences);
    // The bloc may be destroyed while the write is pending, so state is emitted only if it is
    // still there. The reply belongs to the by-value event and is completed either way, so a
    // waiting caller is resumed.
    QPointer self(this);
    co_await store.setEnabled(next);
    if (self)
        emitter(state().copyWith({.enabled = next}));
    event.reply.safeComplete(ResultValue<bool>::fromSuccess(next));
}

QCoro::Task<> SearchHistoryOptionBloc::onCleared(SearchHistoryOptionCleared event, Emitter)
{
    const SearchHistoryStore store(m_preferences);
    co_await store.clear();
    event.reply.safeComplete(ResultValue<bool>::fromSuccess(true));
}

SearchHistoryOptionView::SearchHistoryOptionView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(inputs)
    , m_bloc(new SearchHistoryOptionBloc(inputs.preferences, this))
{
    connect(m_bloc, &BlocBase::stateChanged, this, &SearchHistoryOptionView::changed);
}

SearchHistoryOptionView::~SearchHistoryOptionView() = default;

bool SearchHistoryOptionView::historyEnabled() const
{
    return m_bloc->state().enabled;
}

QCoro::Task<ResultValue<bool>> SearchHistoryOptionView::blocToToggle()
{
    // The event gets a copy of the completer; the original stays here to be awaited.
    SearchHistoryOptionReply reply;
    m_bloc->add(SearchHistoryOptionToggled{.reply = reply});
    co_return co_await reply.future();
}

QCoro::Task<ResultValue<bool>> SearchHistoryOptionView::blocToClear()
{
    SearchHistoryOptionReply reply;
    m_bloc->add(SearchHistoryOptionCleared{.reply = reply});
    co_return co_await reply.future();
}

void SearchHistoryOptionView::toggleRow()
{
    detach(toggleFlow(), u"settings.searchHistoryToggle"_s);
}

void SearchHistoryOptionView::deleteRow()
{
    detach(deleteFlow(), u"settings.searchHistoryDelete"_s);
}

QCoro::Task<> SearchHistoryOptionView::toggleFlow()
{
    QPointer self(this);
    const ResultValue<bool> result = co_await blocToToggle();
    // self is tested first because m_inputs belongs to the view, which can go during the await.
    if (!self || !result.data || !m_inputs.toasts)
        co_return;
    // The answer is the new setting: toggling from on gives false, hence the stop text.
    m_inputs.toasts->showKey(*result.data ? u"start_search_history"_s : u"stop_search_history"_s);
}

QCoro::Task<> SearchHistoryOptionView::deleteFlow()
{
    if (!m_inputs.dialogs)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<bool>> shown
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("history_delete"),
            .message = qtTrId("search_history_delete_title"),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(shown);
    // An empty answer also differs from true, so only an explicit confirmation goes on to delete.
    if (!self || answer != true)
        co_return;
    co_await blocToClear();
    if (self && m_inputs.toasts)
        m_inputs.toasts->showKey(u"search_history_delete_toast"_s);
}

} // namespace orvia

#include "moc_search_history_option_bloc.cpp"
