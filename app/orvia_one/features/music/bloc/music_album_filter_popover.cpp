/*
 * Edits a working copy of the album filter and shows it to QML as a list of groups, each row
 * handing out its own option model. The option models are built once from
 * musicAlbumFilterSections(); after that only their ticks change. select() replaces m_state, and
 * refresh() copies the chosen ids from it into the models, so m_state alone decides what is
 * ticked. A section number is a position in that table and also indexes the popover's m_options,
 * whereas a row of the group model may stand for a later section.
 */
#include "orvia_one/features/music/bloc/music_album_filter_popover.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int WideColumns = 3;
constexpr int NarrowColumns = 2;
constexpr qreal WideAspect = 4.2;
constexpr qreal NarrowAspect = 5.0;

bool isSamplingRate(int section)
{
    return section == int(MusicAlbumFilterSectionIndex::SampleRate);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicAlbumFilterOptionModel::MusicAlbumFilterOptionModel(
    QList<MusicAlbumFilterOption> options, QObject *parent)
    : QAbstractListModel(parent), m_options(std::move(options))
{ }

void MusicAlbumFilterOptionModel::setChecked(const QString &id)
{
    if (id == m_checked)
        return;
    // The old id is kept so that the row losing its tick is announced as well as the one gaining
    // it. An id that no row has leaves every row unticked.
    const QString before = m_checked;
    m_checked = id;
    for (qsizetype row = 0; row < m_options.size(); ++row) {
        const QString &option = m_options.at(row).id;
        if (option == before || option == id)
            Q_EMIT dataChanged(index(int(row)), index(int(row)), {CheckedRole});
    }
}

int MusicAlbumFilterOptionModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_options.size());
}

QVariant MusicAlbumFilterOptionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MusicAlbumFilterOption &option = m_options.at(index.row());
    switch (role) {
    case OptionIdRole:
        return option.id;
    case LabelKeyRole:
        return option.labelKey;
    case CheckedRole:
        // Worked out by comparison, not stored per row, so moving the tick changes a single
        // string.
        return option.id == m_checked;
    default:
        return {};
    }
}

QHash<int, QByteArray> MusicAlbumFilterOptionModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one here breaks them without a C++ error.
    static const QHash<int, QByteArray> names{
        {OptionIdRole, "optionId"}, {LabelKeyRole, "labelKey"}, {CheckedRole, "checked"}};
    return names;
}

void MusicAlbumFilterGroupModel::setGroups(
    QList<int> sections, QList<MusicAlbumFilterOptionModel *> options)
{
    // Both lists change inside one reset because row n of one belongs to row n of the other; a
    // view must not read them half replaced.
    beginResetModel();
    m_sections = std::move(sections);
    m_options = std::move(options);
    endResetModel();
}

int MusicAlbumFilterGroupModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant MusicAlbumFilterGroupModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The row is not the section: with the sort hidden, row 0 is section 2, the file type. Title
    // and layout go by the section, the option model by the row.
    const int section = m_sections.at(index.row());
    switch (role) {
    case SectionRole:
        return section;
    case TitleKeyRole:
        return musicAlbumFilterSections().at(section).titleKey;
    case ColumnsRole:
        return isSamplingRate(section) ? NarrowColumns : WideColumns;
    case AspectRatioRole:
        return isSamplingRate(section) ? NarrowAspect : WideAspect;
    case OptionsRole:
        return QVariant::fromValue<QObject *>(m_options.value(index.row()));
    default:
        return {};
    }
}

QHash<int, QByteArray> MusicAlbumFilterGroupModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{SectionRole, "section"}, {TitleKeyRole, "titleKey"},
        {ColumnsRole, "columns"}, {AspectRatioRole, "aspectRatio"}, {OptionsRole, "options"}};
    return names;
}

PcMusicAlbumFilterPopover::PcMusicAlbumFilterPopover(
    QPointF position, MusicAlbumFilterState filter, bool showSort, QObject *parent)
    : QObject(parent), m_position(position), m_state(std::move(filter)), m_showSort(showSort)
{
    QList<int> shown;
    QList<MusicAlbumFilterOptionModel *> shownOptions;
    const QList<MusicAlbumFilterSection> &sections = musicAlbumFilterSections();
    for (qsizetype section = 0; section < sections.size(); ++section) {
        auto *options = new MusicAlbumFilterOptionModel(sections.at(section).options, this);
        // The popover deletes these models as their parent; explicit C++ ownership keeps QML's
        // garbage collector from doing so.
        QQmlEngine::setObjectOwnership(options, QQmlEngine::CppOwnership);
        // Appended before the sort check, so hidden sections keep their place and m_options stays
        // indexed by section number.
        m_options.append(options);
        // Sort and Order come first in the table, so one comparison hides both.
        if (!showSort && section <= int(MusicAlbumFilterSectionIndex::Order))
            continue;
        shown.append(int(section));
        shownOptions.append(options);
    }
    m_groups.setGroups(shown, shownOptions);
    // The option models start with nothing ticked; this sets the ticks from the filter passed in.
    refresh();
}

PcMusicAlbumFilterPopover::~PcMusicAlbumFilterPopover() = default;

QString PcMusicAlbumFilterPopover::selectedId(int section) const
{
    switch (section) {
    case int(MusicAlbumFilterSectionIndex::Sort):
        return m_state.sortId;
    case int(MusicAlbumFilterSectionIndex::Order):
        return m_state.orderId;
    case int(MusicAlbumFilterSectionIndex::FileType):
        return m_state.fileTypeId;
    case int(MusicAlbumFilterSectionIndex::BitDepth):
        return m_state.bitDepthId;
    case int(MusicAlbumFilterSectionIndex::SampleRate):
        return m_state.sampleRateId;
    default:
        return {};
    }
}

void PcMusicAlbumFilterPopover::select(int section, const QString &optionId)
{
    // Only the field set here is replaced by copyWith(). The id is not compared with the table: an
    // unknown one is stored and leaves its group without a tick.
    MusicAlbumFilterState::Patch patch;
    switch (section) {
    case int(MusicAlbumFilterSectionIndex::Sort):
        patch.sortId = optionId;
        break;
    case int(MusicAlbumFilterSectionIndex::Order):
        patch.orderId = optionId;
        break;
    case int(MusicAlbumFilterSectionIndex::FileType):
        patch.fileTypeId = optionId;
        break;
    case int(MusicAlbumFilterSectionIndex::BitDepth):
        patch.bitDepthId = optionId;
        break;
    case int(MusicAlbumFilterSectionIndex::SampleRate):
        patch.sampleRateId = optionId;
        break;
    default:
        // An unknown section changes nothing and emits no signal.
        return;
    }
    m_state = m_state.copyWith(patch);
    refresh();
}

MusicAlbumFilterState PcMusicAlbumFilterPopover::confirm()
{
    // Handlers connected directly to changed() run before the result is returned, and see the
    // popover closed with its final filter. On a popover already closed this emits nothing, but
    // the working copy is still returned.
    dismiss();
    return m_state;
}

void PcMusicAlbumFilterPopover::dismiss()
{
    // Closing twice emits changed() once.
    if (!m_shown)
        return;
    m_shown = false;
    Q_EMIT changed();
}

void PcMusicAlbumFilterPopover::refresh()
{
    // The ticks are set before changed() goes out, so a handler that reads both the filter and the
    // models finds them in agreement. Hidden sections are updated too.
    for (qsizetype section = 0; section < m_options.size(); ++section)
        m_options.at(section)->setChecked(selectedId(int(section)));
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_music_album_filter_popover.cpp"
