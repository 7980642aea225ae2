/*
 * Works out what the content list screen shows from its list's state holder and the chosen disc. A
 * state change of the holder or a new disc runs update(), which filters the items, derives the
 * body, count row and sort control, and then emits changed(); the other getters compute their
 * answer from the holder when QML asks. Presses go the other way: a coroutine may ask a question
 * in a dialog and hands the answer to the holder, and the state change that follows comes back
 * through update(). The screen can go while a dialog is open, so these coroutines check that the
 * controller still lives before they use members again.
 */
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/multi_album.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"
#include "ui_kit/dialog_service.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The header turns the shared enums into the QML ones by casting their numbers, so both sides must
// list their values in the same order. Body::Failed is 1 and Body::TogglableGrid is 12: a value
// added before one of them on one side alone stops the build. Only some values are compared, so a
// reorder between them has to be made on both sides by hand.
static_assert(int(ContentAllViewController::Body::Failed) == int(ContentAllBody::failed));
static_assert(
    int(ContentAllViewController::Body::TogglableGrid) == int(ContentAllBody::togglableGrid));
static_assert(int(ContentAllViewController::Skeleton::Grid) == int(ContentAllSkeleton::grid));
static_assert(
    int(ContentAllViewController::SortControl::Favorite) == int(ContentAllSortControl::favorite));
static_assert(int(ContentAllViewController::CountRowAction::FavoriteSort)
    == int(ContentAllCountRow::Action::favoriteSort));

namespace {
namespace ORVIA_UNIT {

// qtTrId returns the id itself when it finds no translation, so a text that is no key passes
// through unchanged. The UTF-8 temporary lives until the call returns, which keeps the pointer
// valid.
QString translated(const QString &key)
{
    return qtTrId(key.toUtf8().constData());
}

// The radio picker of the list's sorts.
template<typename T>
QCoro::Task<std::optional<T>> pickSort(
    DialogService *dialogs, T initial, QList<VuruzIridoPickerOption<T>> options)
{
    QCoro::Task<std::optional<T>> picking
        = dialogs->showVuruzIridoPickerDialog(translated(u"cancel"_s), translated(u"confirm"_s),
            std::move(initial), std::move(options), translated(u"music_sorting"_s));
    co_return co_await std::move(picking);
}

// Joins both parts into the one value a picker option can carry: value "date" and direction "desc"
// give "date|desc". The text is only compared with others built here and never split again.
QString tidalOptionText(const QString &value, const QString &direction)
{
    return value + u'|' + direction;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The initialisers after m_inputs read from it, not from the moved-from argument, so m_inputs must
// stay the first member declared. A multi-disc list starts on its source's initialDisc when one is
// set, any other list on all discs. The dereference relies on contentAllMultiDiscProviderId
// answering only for a ContentAllStatic source.
ContentAllViewController::ContentAllViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_dialogs(m_inputs.dialogs)
    , m_selectedDisc(contentAllMultiDiscProviderId(m_inputs.bloc.source())
              ? m_inputs.bloc.source().as<ContentAllStatic>()->initialDisc.value_or(
                  ContentAllAllDiscs.toString())
              : ContentAllAllDiscs.toString())
{
    // The holder may already have its items and would then send no signal for them, so the first
    // update() is called by hand.
    connect(&m_inputs.bloc, &BlocBase::stateChanged, this, &ContentAllViewController::update);
    update();
}

ContentAllViewController::~ContentAllViewController() = default;

// m_visible comes first because the body and the count row are derived from it: when the disc and
// the search leave 12 of 40 items, both are given the 12. changed() comes last, since it notifies
// for many properties at once and bindings read the cached members straight away.
void ContentAllViewController::update()
{
    const ContentAllState &state = m_inputs.bloc.state();
    const ContentAllSource &source = m_inputs.bloc.source();
    m_visible = contentAllVisibleItems(state.items, source, m_selectedDisc, state.query);
    m_body = contentAllBodyFor(source, state, m_visible);
    m_countRow = contentAllCountRow(
        source, state, int(m_visible.size()), m_inputs.bloc.isFavoriteSortable());
    m_sortControl = contentAllSortControl(source, state,
        {.favoriteSortable = m_inputs.bloc.isFavoriteSortable(),
            .musicAlbumSortable = m_inputs.bloc.isMusicAlbumSortable(),
            .qobuzReleaseSortable = m_inputs.bloc.isQobuzReleaseSortable(),
            .tidalMyCollectionSortable = m_inputs.bloc.isTidalMyCollectionSortable()});
    m_visibleModel.setItems(m_visible, std::nullopt, false);
    m_visibleModel.setSelection(state.selectedIds);
    Q_EMIT changed();
}

int ContentAllViewController::thumbTopInset() const
{
    return contentAllThumbTopInset(m_inputs.bloc.source(), m_inputs.bloc.state(), m_visible,
        m_sortControl != ContentAllSortControl::none);
}

QStringList ContentAllViewController::discChips() const
{
    return contentAllDiscChips(m_inputs.bloc.state().items, m_inputs.bloc.source());
}

bool ContentAllViewController::isMultiDisc() const
{
    return contentAllMultiDiscProviderId(m_inputs.bloc.source()).has_value();
}

// A position outside the visible items gives -1 too: with three items, 2 reaches the lookup and 3
// does not.
int ContentAllViewController::trackNumberAt(int position) const
{
    if (!isMultiDisc() || position < 0 || position >= m_visible.size())
        return -1;
    return albumTrackSlotNumber(m_visible.toList(), position);
}

QString ContentAllViewController::historyImageAt(int position) const
{
    if (position < 0 || position >= m_visible.size())
        return {};
    return memberText(m_visible.at(position).raw, "historyImage");
}

bool ContentAllViewController::showsGenreFilter() const
{
    return contentAllShowsGenreFilter(m_inputs.bloc.source(), m_inputs.showAppTypeFilter);
}

// The title may be a key or plain text, so it is translated before the rule sees it. The query
// test keeps the field in place when a search leaves no items, so the user can still change the
// text; without items and query, only a folder keeps it.
bool ContentAllViewController::showsSearch() const
{
    const ContentAllState &state = m_inputs.bloc.state();
    const ContentAllSource &source = m_inputs.bloc.source();
    return contentAllOffersSearch(source, translated(m_inputs.title))
        && state.status != ContentAllStatus::loading
        && (contentAllFolderInfo(source) || !state.items.isEmpty() || !state.query.isEmpty());
}

bool ContentAllViewController::showsPlaylistStats() const
{
    return contentAllShowsPlaylistStats(m_inputs.bloc.source());
}

bool ContentAllViewController::isKugouPerfection() const
{
    return contentAllIsKugouPerfection(m_inputs.bloc.source());
}

// The number has no group separators: 1200 with the label "Track" reads "1200 Track".
QString ContentAllViewController::countText() const
{
    return m_countRow.shown ? QString::number(m_countRow.count) + u' ' + m_countRow.label
                            : QString();
}

QString ContentAllViewController::sortLabel() const
{
    const QString key
        = contentAllSortLabelKey(m_sortControl, m_inputs.bloc.source(), m_inputs.bloc.state());
    return key.isEmpty() ? QString() : translated(key);
}

// Asks the holder and not m_sortControl, because the count row has a sort button of its own for
// this order.
QString ContentAllViewController::favoriteSortLabel() const
{
    if (!m_inputs.bloc.isFavoriteSortable())
        return {};
    const QString key = favoriteSortLabelFor(m_inputs.bloc.state().favoriteSortSuffix,
        isHomeMyPlaylistPath(m_inputs.bloc.source().viewAllKey()));
    return translated(key);
}

// Computed afresh on each call, so the text, the enabled flag and pressDelete() follow the current
// state. The deleteActionShown property is declared CONSTANT, so `shown` must not come to depend
// on state that changes while the screen is open.
ContentAllDeleteAction ContentAllViewController::deleteAction() const
{
    return contentAllDeleteAction({.favorite = m_inputs.bloc.isFavoriteDeletable(),
                                      .myPlaylistBulk = m_inputs.bloc.isMyPlaylistBulkDeletable(),
                                      .recent = m_inputs.bloc.isRecentDeletable()},
        m_inputs.bloc.state());
}

QString ContentAllViewController::deleteActionText() const
{
    const ContentAllDeleteAction action = deleteAction();
    return action.shown ? translated(action.textKey) : QString();
}

// The disc is stored before update(), which filters by it, and the scroll request follows once the
// new rows are in the model. Choosing the current disc again leaves the rows and the scroll
// position alone.
bool ContentAllViewController::blocToSelectDisc(const QString &label)
{
    if (label == m_selectedDisc)
        return false;
    m_selectedDisc = label;
    update();
    Q_EMIT backToTopRequested();
    return true;
}

// While a delete runs the press is still answered with true, so the screen stays open although
// nothing is toggled.
bool ContentAllViewController::blocToBack()
{
    if (!m_inputs.bloc.state().deleteMode)
        return false;
    if (!m_inputs.bloc.state().deleting)
        m_inputs.bloc.blocToToggleDeleteMode();
    return true;
}

// With 10 visible items, -2 to 14 becomes 0 to 9 and all ten are passed on, while 5 to 3 is
// dropped. The empty list must leave first: `end` would be -1, and std::clamp is undefined when
// its upper bound lies below its lower one.
void ContentAllViewController::blocToUpdateArtistFillPreferred(int first, int last)
{
    if (m_visible.isEmpty())
        return;
    const int end = int(m_visible.size()) - 1;
    first = std::clamp(first, 0, end);
    last = std::clamp(last, 0, end);
    if (last < first)
        return;
    m_inputs.bloc.updateArtistFillPreferred(m_visible.mid(first, last - first + 1).toList());
}

QCoro::QmlTask ContentAllViewController::blocToOpenSortControl()
{
    return openSortControl();
}

QCoro::QmlTask ContentAllViewController::blocToOpenFavoriteSort()
{
    return openFavoriteSort();
}

// QML can call this on any list, so the check stands here; openSortControl() gets to the same
// dialog only when update() chose the favourite control.
QCoro::Task<> ContentAllViewController::openFavoriteSort()
{
    if (m_inputs.bloc.isFavoriteSortable())
        co_await chooseFavoriteSort();
}

QCoro::QmlTask ContentAllViewController::blocToPressDelete()
{
    return pressDelete();
}

QCoro::Task<> ContentAllViewController::openSortControl()
{
    switch (m_sortControl) {
    case ContentAllSortControl::none:
        break;
    case ContentAllSortControl::qobuzRelease:
        m_inputs.bloc.cycleQobuzReleaseSort();
        break;
    case ContentAllSortControl::favorite:
        co_await chooseFavoriteSort();
        break;
    case ContentAllSortControl::musicAlbum:
        co_await chooseMusicAlbumSort();
        break;
    case ContentAllSortControl::tidalMyCollection:
        co_await chooseTidalMyCollectionSort();
        break;
    }
}

QCoro::Task<> ContentAllViewController::chooseFavoriteSort()
{
    if (!m_dialogs)
        co_return;
    // Kept in the coroutine's frame, not in the controller, so it can still be tested after the
    // await when the controller is gone.
    QPointer self(this);
    // The same test as in favoriteSortLabel(), so the options offered and the label shown belong
    // to the same kind of list.
    const bool homeMyPlaylist = isHomeMyPlaylistPath(m_inputs.bloc.source().viewAllKey());
    QList<VuruzIridoPickerOption<QString>> options;
    for (const FavoriteSortOption &option : favoriteSortOptions(homeMyPlaylist))
        options.append({option.suffix, translated(option.labelKey)});
    QCoro::Task<std::optional<QString>> picking
        = pickSort(m_dialogs.data(), m_inputs.bloc.state().favoriteSortSuffix, std::move(options));
    const std::optional<QString> chosen = co_await std::move(picking);
    if (self && chosen)
        m_inputs.bloc.changeFavoriteSort(*chosen);
}

QCoro::Task<> ContentAllViewController::chooseMusicAlbumSort()
{
    if (!m_dialogs)
        co_return;
    QPointer self(this);
    QList<VuruzIridoPickerOption<int>> options;
    for (int index = 0; index < 4; ++index)
        options.append({index, translated(musicAlbumSortLabelKey(musicAlbumSortModeAt(index)))});
    // The options carry the indexes 0 to 3, so the initial value has to be an index too; the
    // stored one is taken through its mode and back.
    const int current
        = musicAlbumSortIndexOf(musicAlbumSortModeAt(m_inputs.bloc.state().musicAlbumSortIndex));
    QCoro::Task<std::optional<int>> picking
        = pickSort(m_dialogs.data(), current, std::move(options));
    const std::optional<int> chosen = co_await std::move(picking);
    if (self && chosen)
        m_inputs.bloc.changeMusicAlbumSort(*chosen);
}

QCoro::Task<> ContentAllViewController::chooseTidalMyCollectionSort()
{
    if (!m_dialogs)
        co_return;
    QPointer self(this);
    // Without a stored filter the dialog starts from the initial one of the Defaults slot. The
    // copy also fixes the slot for the whole dialog, even if the state changes meanwhile.
    const TidalMyCollectionFilter current = m_inputs.bloc.state().tidalMyCollectionFilter.value_or(
        TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot::Defaults));
    const QList<TidalMyCollectionSortOption> offered
        = TidalMyCollectionSort::optionsFor(current.slot);
    QList<VuruzIridoPickerOption<QString>> options;
    for (const TidalMyCollectionSortOption &option : offered)
        options.append(
            {tidalOptionText(option.value, option.direction), translated(option.labelKey)});
    QCoro::Task<std::optional<QString>> picking = pickSort(m_dialogs.data(),
        tidalOptionText(current.value, current.orderDirection), std::move(options));
    const std::optional<QString> chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    // The picker returns only the joined text, so the option is found again by building the same
    // text for each entry of `offered`, which was kept across the await for this.
    const auto option = std::find_if(
        offered.cbegin(), offered.cend(), [&chosen](const TidalMyCollectionSortOption &offer) {
            return tidalOptionText(offer.value, offer.direction) == *chosen;
        });
    if (option != offered.cend())
        m_inputs.bloc.changeTidalMyCollectionSort(
            TidalMyCollectionSort::fromOption(current.slot, *option));
}

// Only confirmDelete leaves the switch and goes on to the question; toggling delete mode needs no
// dialog and so works without a dialog service.
QCoro::Task<> ContentAllViewController::pressDelete()
{
    QPointer self(this);
    switch (contentAllDeletePress(deleteAction(), m_inputs.bloc.state())) {
    case ContentAllDeleteAction::Press::nothing:
        co_return;
    case ContentAllDeleteAction::Press::toggleDeleteMode:
        m_inputs.bloc.blocToToggleDeleteMode();
        co_return;
    case ContentAllDeleteAction::Press::confirmDelete:
        break;
    }
    if (!m_dialogs)
        co_return;
    QCoro::Task<std::optional<bool>> asking
        = m_dialogs->showOrviaDialog({.title = translated(u"help_title"_s),
            .message = translated(u"delete_content"_s),
            .confirmText = translated(u"confirm"_s),
            .cancelText = translated(u"cancel"_s)});
    const std::optional<bool> confirmed = co_await std::move(asking);
    // An empty optional also differs from true, so a dialog that ends without an answer deletes
    // nothing, just like a refusal.
    if (!self || confirmed != true)
        co_return;
    // No message follows: the list shows what was deleted.
    QCoro::Task<ResultValue<bool>> deleting = m_inputs.bloc.deleteSelected();
    // An exception thrown inside the delete coroutine comes out at the co_await, which is why that
    // stands in the try. No member is used afterwards, so the controller need not be checked
    // again.
    try {
        co_await std::move(deleting);
    } catch (const std::exception &) { }
}

} // namespace orvia

#include "moc_content_all_view_controller.cpp"
