/*
 * Turns a genre holder's state and the user's taps into the rows of a genre grid, and sends the
 * picks back to be saved. Holder state flows one way into the model: a state change refreshes ids
 * and labels, while the picks are kept here and pushed separately after a tap or when the saved
 * preference is taken over. A save reads the picks, never the model. Both coroutines can outlive
 * the object that started them, so they check for it after each wait.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_choice.h"

#include "core/detach.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Grid model

ZiruzIruzGenreGridModel::ZiruzIruzGenreGridModel(QObject *parent) : QAbstractListModel(parent)
{ }

ZiruzIruzGenreGridModel::~ZiruzIruzGenreGridModel() = default;

int ZiruzIruzGenreGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant ZiruzIruzGenreGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    switch (role) {
    case GenreIdRole:
        return m_ids.at(index.row());
    case LabelRole:
        return m_labels.at(index.row());
    case PickedRole:
        return m_picks.contains(m_ids.at(index.row()));
    default:
        return {};
    }
}

QHash<int, QByteArray> ZiruzIruzGenreGridModel::roleNames() const
{
    return {{GenreIdRole, "genreId"}, {LabelRole, "label"}, {PickedRole, "picked"}};
}

void ZiruzIruzGenreGridModel::setGenres(const QList<Json> &genres)
{
    QList<qint64> ids;
    QStringList labels;
    for (const Json &genre : genres) {
        ids.append(ziruzIruzGenreId(genre));
        labels.append(ziruzIruzGenreLabel(genre));
    }
    // Labels count as well as ids, so a renamed genre still resets the rows. An unchanged list
    // must not: this runs on holder changes such as loaded to saving, where a reset would rebuild
    // the view for nothing.
    if (ids == m_ids && labels == m_labels)
        return;
    beginResetModel();
    m_ids = std::move(ids);
    m_labels = std::move(labels);
    endResetModel();
}

void ZiruzIruzGenreGridModel::setPicks(const QList<qint64> &picks)
{
    if (picks == m_picks)
        return;
    m_picks = picks;
    // Without rows the last index would be -1, an invalid range. The picks are stored all the
    // same, and data() reads them once genres arrive.
    if (!m_ids.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_ids.size()) - 1), {PickedRole});
}

qint64 ZiruzIruzGenreGridModel::idAt(int row) const
{
    // 0 is also the id of a record that carries none, so it does not prove a bad row; blocToTap()
    // checks the row first.
    return row >= 0 && row < m_ids.size() ? m_ids.at(row) : 0;
}

// Choice

ZiruzIruzGenreChoice::ZiruzIruzGenreChoice(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_picks(m_in.mode)
    , m_model(std::make_unique<ZiruzIruzGenreGridModel>())
{
    connect(&m_in.bloc, &BlocBase::stateChanged, this, &ZiruzIruzGenreChoice::stateChanged);
    if (m_in.mode == Mode::selection) {
        if (m_in.bloc.state().isLoaded())
            m_picks.reset(m_in.bloc.state().preferred);
        else
            m_in.bloc.add(ZiruzIruzGenreFetchEvent{});
    }
    m_model->setGenres(m_in.bloc.state().genres);
    m_model->setPicks(m_picks.ids());
}

ZiruzIruzGenreChoice::~ZiruzIruzGenreChoice() = default;

bool ZiruzIruzGenreChoice::isLoading() const
{
    using Phase = ZiruzIruzGenreState::Phase;
    const Phase phase = m_in.bloc.state().phase;
    return phase == Phase::initial || phase == Phase::loading;
}

void ZiruzIruzGenreChoice::stateChanged()
{
    const ZiruzIruzGenreState &state = m_in.bloc.state();
    if (state.showsGenres())
        m_model->setGenres(state.genres);
    // Emitted in the loading phases too, when the old rows stay, because `loading` depends on the
    // phase.
    Q_EMIT changed();
}

void ZiruzIruzGenreChoice::toast(const QString &key) const
{
    if (m_in.toasts)
        m_in.toasts->showKey(key);
}

void ZiruzIruzGenreChoice::blocToTap(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString refusal = m_picks.toggle(m_model->idAt(row));
    if (!refusal.isEmpty()) {
        toast(refusal);
        return;
    }
    // The picks live outside the holder, so no state change follows a tap; the model and the pick
    // count are updated here.
    m_model->setPicks(m_picks.ids());
    Q_EMIT changed();
}

void ZiruzIruzGenreChoice::blocToDone()
{
    if (m_picks.ids().isEmpty())
        return;
    // No reply is attached, so the outcome of this save is not reported here.
    m_in.bloc.add(ZiruzIruzGenreSaveEvent{.ids = m_picks.ids()});
}

QCoro::QmlTask ZiruzIruzGenreChoice::blocToApply()
{
    return apply();
}

QCoro::Task<bool> ZiruzIruzGenreChoice::apply()
{
    if (m_picks.ids().isEmpty()) {
        toast(u"orvia_tube_genre_select_hint"_s);
        co_return false;
    }
    // The choice may be destroyed while the save runs; after the wait its members may be read only
    // if this pointer still holds.
    QPointer<ZiruzIruzGenreChoice> self(this);
    QCoro::Task<ResultValue<>> saving = m_in.bloc.blocToSave(m_picks.ids());
    const ResultValue<> reply = co_await std::move(saving);
    if (!self)
        co_return false;
    // An empty reply is a save the cloud refused (or one that could not start).
    if (reply.error || !reply.data) {
        toast(u"error_try_again"_s);
        co_return false;
    }
    toast(u"apply_toast"_s);
    if (m_in.onApplied)
        m_in.onApplied();
    co_return true;
}

void ZiruzIruzGenreChoice::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    if (active && m_in.mode == Mode::selection)
        detach(becameActive(), u"ziruzIruz.genreActive"_s);
}

QCoro::Task<> ZiruzIruzGenreChoice::becameActive()
{
    QPointer<ZiruzIruzGenreChoice> self(this);
    // Silent, so a grid already loaded stays up instead of giving way to the spinner. The reply is
    // not read, as the state checked below decides.
    QCoro::Task<ResultValue<>> fetching = m_in.bloc.blocToFetch(true);
    co_await std::move(fetching);
    // While a save runs, `preferred` still holds the ids from before it; taking them would undo
    // the marks on screen. Once loaded, unsaved picks are replaced.
    if (!self || !m_in.bloc.state().isLoaded())
        co_return;
    m_picks.reset(m_in.bloc.state().preferred);
    m_model->setPicks(m_picks.ids());
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_ziruz_iruz_genre_choice.cpp"
