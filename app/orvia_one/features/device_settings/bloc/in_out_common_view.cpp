/*
 * Turns the in/out state holder's state into the headings, cards and tiles QML draws, and turns
 * taps back into events for it. Each state change is compared with the last one seen: a change in
 * what the cards draw replaces the whole card set, and a change the listener rule picks out runs
 * the toast and dialogs. Taps travel as section, row and column numbers, looked up again in the
 * current grid. The dialogs and pushed pages are coroutines that may outlast the view, so they
 * check that it still exists before touching it.
 */
#include "orvia_one/features/device_settings/bloc/in_out_common_view.h"

#include "core/detach.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/device_settings/bloc/in_out_sub_setting_args.h"
#include "orvia_one/features/device_settings/bloc/in_out_view_rules.h"
#include "orvia_one/router/url_router.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/in_out_setting_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Finds an icon by equality and gives its row and column in the section's own rows; of equal icons
// the first in row order wins.
std::pair<qsizetype, qsizetype> placeInSection(
    const InOutIconSection &section, const InOutIconItem &icon)
{
    for (qsizetype r = 0; r < section.rows.size(); ++r) {
        const qsizetype c = section.rows.at(r).indexOf(icon);
        if (c >= 0)
            return {r, c};
    }
    // No icon has this place: iconAt answers null for it, so pressIcon does nothing.
    return {-1, -1};
}

// Looks up a text by its id; Qt gives back the id itself when no installed translation has it.
QString translated(const char *key)
{
    return qtTrId(key);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

InOutTileModel::InOutTileModel(QObject *parent) : QAbstractListModel(parent)
{ }

void InOutTileModel::setTiles(QList<InOutTileRow> tiles)
{
    // A full reset, not row-by-row changes: views drop their delegates and read every role again.
    beginResetModel();
    m_tiles = std::move(tiles);
    endResetModel();
}

int InOutTileModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children. Without this check a
    // tree-aware view would find the same rows again under each row.
    return parent.isValid() ? 0 : int(m_tiles.size());
}

QVariant InOutTileModel::data(const QModelIndex &index, int role) const
{
    // Turns down an index that is out of range, has a parent or belongs to another model, so the
    // at() below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const InOutTileRow &tile = m_tiles.at(index.row());
    switch (role) {
    case TitleRole:
        return tile.title;
    case ImageNameRole:
        return tile.imageName;
    case TintedRole:
        return tile.tinted;
    case ColourRole:
        return tile.colour;
    case IconWidthRole:
        return tile.iconWidth;
    case IconHeightRole:
        return tile.iconHeight;
    case DotVisibleRole:
        return tile.dot.has_value();
    case DotColourRole:
        // Without a dot this is an invalid QColor; dotVisible is what tells the delegate whether
        // to draw one.
        return tile.dot.value_or(QColor());
    case HasGearRole:
        return tile.hasGear;
    case GearDisabledRole:
        return tile.gearDisabled;
    case SectionRole:
        return tile.section;
    case RowRole:
        return tile.row;
    case ColumnRole:
        return tile.column;
    default:
        return {};
    }
}

QHash<int, QByteArray> InOutTileModel::roleNames() const
{
    return {{TitleRole, "title"}, {ImageNameRole, "imageName"}, {TintedRole, "tinted"},
        {ColourRole, "colour"}, {IconWidthRole, "iconWidth"}, {IconHeightRole, "iconHeight"},
        {DotVisibleRole, "dotVisible"}, {DotColourRole, "dotColour"}, {HasGearRole, "hasGear"},
        {GearDisabledRole, "gearDisabled"}, {SectionRole, "section"}, {RowRole, "row"},
        {ColumnRole, "column"}};
}

InOutCardModel::InOutCardModel(QObject *parent) : QAbstractListModel(parent)
{ }

// Takes ownership of the row models in the cards. They must be heap-made, have no other owner and
// appear once each, as every pointer goes into a unique_ptr of its own. The cards keep plain
// pointers to the same objects.
void InOutCardModel::setCards(std::vector<InOutCardRow> cards)
{
    beginResetModel();
    // The old row models are held in a local until the function returns, after endResetModel.
    // Delegates still bound to them during the reset would otherwise point at deleted objects.
    std::vector<std::unique_ptr<InOutTileModel>> old = std::move(m_rowModels);
    m_rowModels.clear();
    for (const InOutCardRow &card : cards)
        for (InOutTileModel *row : card.rows)
            m_rowModels.emplace_back(row);
    m_cards = std::move(cards);
    endResetModel();
}

int InOutCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant InOutCardModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const InOutCardRow &card = m_cards.at(std::size_t(index.row()));
    switch (role) {
    case IsHeadingRole:
        return card.isHeading;
    case HeadingRole:
        return card.heading;
    case LayoutRole:
        return card.layout;
    case SectionRole:
        return card.section;
    case HasGearRole:
        return card.hasGear;
    case GearDisabledRole:
        return card.gearDisabled;
    case InsetRole:
        return card.inset;
    case RowsRole: {
        // QML takes a list of QObject pointers as a list of models, hence the upcast. The pointers
        // hold until the next setCards.
        QList<QObject *> rows;
        for (InOutTileModel *row : card.rows)
            rows.append(row);
        return QVariant::fromValue(rows);
    }
    case RowStylesRole:
        // Runs parallel to the rows: entry n is the style of row model n.
        return QVariant::fromValue(card.rowStyles);
    case OuterHorizontalRole:
        return card.outerHorizontal;
    case OuterTopRole:
        return card.outerTop;
    case OuterBottomRole:
        return card.outerBottom;
    default:
        return {};
    }
}

QHash<int, QByteArray> InOutCardModel::roleNames() const
{
    return {{IsHeadingRole, "isHeading"}, {HeadingRole, "heading"}, {LayoutRole, "layout"},
        {SectionRole, "section"}, {HasGearRole, "hasGear"}, {GearDisabledRole, "gearDisabled"},
        {InsetRole, "inset"}, {RowsRole, "rows"}, {RowStylesRole, "rowStyles"},
        {OuterHorizontalRole, "outerHorizontal"}, {OuterTopRole, "outerTop"},
        {OuterBottomRole, "outerBottom"}};
}

// m_previous starts at the state the bloc already holds, so the first change is measured against
// what the first rebuild drew.
InOutCommonView::InOutCommonView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs), m_previous(inputs.bloc->state())
{
    Q_ASSERT(m_inputs.bloc && m_inputs.interceptor);
    m_inputs.bloc->setParent(this);
    connect(m_inputs.bloc, &BlocBase::stateChanged, this, &InOutCommonView::onState);
    // Without an event source there is no reload on resume; the rest of the view works the same.
    if (m_inputs.events) {
        m_resume = std::make_unique<AppResumeRefresh>(
            AppResumeRefresh::Inputs{.events = *m_inputs.events,
                .isActive = [] { return true; },
                .shouldSkip = []() -> QCoro::Task<bool> { co_return false; },
                .onAppResumed = [this] { reload(); }});
    }
    // The state already held brings no stateChanged, so the first cards are built here. The window
    // width is still 0 at this point; setWindowWidth builds them again with the real insets.
    rebuild();
}

InOutCommonView::~InOutCommonView()
{
    // The resume callback holds a plain this and adds events to the bloc, so it goes before the
    // bloc is closed. The bloc itself is deleted later, as a child, by the QObject destructor.
    m_resume.reset();
    m_inputs.bloc->close();
}

void InOutCommonView::setWindowWidth(double width)
{
    // The starting width of 0 works here: 0 against 0 compares equal and returns, while 0 against
    // 400 differs and rebuilds.
    if (qFuzzyCompare(m_windowWidth, width))
        return;
    m_windowWidth = width;
    // The insets of the cards are worked out from the width, so a new width means new cards.
    rebuild();
    Q_EMIT layoutChanged();
}

// Order matters here: the comparisons need the old m_previous, the cards are rebuilt before
// loadingChanged so that QML reacting to it finds the new ones, and the listener comes last
// because it may add events.
void InOutCommonView::onState()
{
    const InOutCommonState next = m_inputs.bloc->state();
    const bool listen = inOutListenerRuns(m_previous, next);
    const bool loadingChange
        = m_previous.isLoading != next.isLoading || m_previous.loadFailed != next.loadFailed;
    // The parts of the state the cards are drawn from. A field newly used by rebuild must be added
    // here, or its change leaves the old cards on screen.
    const bool gridChange = m_previous.iconGrid != next.iconGrid
        || m_previous.snapshot != next.snapshot || m_previous.deviceModel != next.deviceModel
        || m_previous.usbDacProductName != next.usbDacProductName
        || m_previous.hpValue != next.hpValue;
    // Stored before anything is emitted, so a state change set off by a slot below is compared
    // with this state and not with the one before it.
    m_previous = next;
    if (gridChange)
        rebuild();
    if (loadingChange)
        Q_EMIT loadingChanged();
    if (listen)
        listenInOutState(next);
}

InOutIconState InOutCommonView::iconStateOf(const InOutIconItem &icon) const
{
    // Without a strategy there are no rules to judge the routing by, so the icon is drawn as off.
    const InOutDeviceStrategy *strategy = m_inputs.interceptor->currentStrategy();
    return strategy ? strategy->iconState(icon, m_inputs.bloc->state().snapshot)
                    : InOutIconState::off;
}

// Builds the whole card set anew from the bloc's current state and the window width; nothing is
// carried over from the cards shown before.
void InOutCommonView::rebuild()
{
    const InOutCommonState &state = m_inputs.bloc->state();
    const InOutDeviceStrategy *strategy = m_inputs.interceptor->currentStrategy();
    // An absent model compares unequal, so the general pictures and row styles are used until the
    // model is known.
    const bool tk721a = state.deviceModel == OrviaDeviceModel::tk721a;
    std::vector<InOutCardRow> cards;
    // Inputs come before outputs whatever the grid's order, and a heading appears only if its side
    // has a section. A grid of output, input, output gives: heading, card of section 1, heading,
    // card of section 0, card of section 2. The section numbers stay those of the grid, as taps
    // need them.
    for (const InOutEntity entity : {InOutEntity::input, InOutEntity::output}) {
        bool headed = false;
        for (qsizetype s = 0; s < state.iconGrid.size(); ++s) {
            const InOutIconSection &section = state.iconGrid.at(s);
            if (section.entity != entity)
                continue;
            if (!headed) {
                cards.push_back(
                    {.isHeading = true, .heading = inOutHeading(entity, state.deviceModel)});
                headed = true;
            }
            const InOutCardLayout layout = inOutCardLayout(section);
            const InOutCardSpacing spacing = inOutCardSpacing(layout);
            InOutCardRow card{.layout = int(layout),
                .section = int(s),
                .hasGear = inOutCardShowsSectionGear(section),
                .gearDisabled
                = inOutGearDisabled(strategy, sectionGearItem(section), state.snapshot),
                .inset = inOutCardInset(entity, m_windowWidth),
                .outerHorizontal = spacing.horizontal,
                .outerTop = spacing.top,
                .outerBottom = spacing.bottom};
            // The rows as drawn may differ from the section's own rows, so a drawn position can't
            // serve as a tap's address.
            const QList<QList<InOutIconItem>> drawn = inOutCardRows(section);
            for (const QList<InOutIconItem> &drawnRow : drawn) {
                card.rowStyles.append(int(inOutRowStyle(section, drawnRow, tk721a)));
                QList<InOutTileRow> tiles;
                for (const InOutIconItem &icon : drawnRow) {
                    // Taps name the icon by its place in the section's own rows.
                    const auto [r, c] = placeInSection(section, icon);
                    const InOutIconState iconState = iconStateOf(icon);
                    const InOutResolvedIcon picture = resolvedInOutIcon(icon, iconState, tk721a);
                    const std::optional<QRgb> dot
                        = inOutClockDot(icon, iconState, state.snapshot.clockInfo);
                    // In the deviceBeside layout the tiles carry no gear of their own, whatever
                    // the icon says. A tile without a clock dot passes nullopt, which hides it.
                    tiles.append({.title = inoutChangeTitle(icon, state),
                        .imageName = picture.imageName,
                        .tinted = picture.tinted,
                        .colour = QColor::fromRgba(inOutStateColour(iconState)),
                        .iconWidth = icon.drawnWidth(),
                        .iconHeight = icon.drawnHeight(),
                        .dot = dot ? std::optional<QColor>(QColor::fromRgba(*dot)) : std::nullopt,
                        .hasGear
                        = layout != InOutCardLayout::deviceBeside && inOutIconHasGear(icon),
                        .gearDisabled = inOutGearDisabled(strategy, icon, state.snapshot),
                        .section = int(s),
                        .row = int(r),
                        .column = int(c)});
                }
                auto *row = new InOutTileModel;
                // The row model has no parent, and QML's garbage collector may claim parentless
                // objects. This mark leaves the deletion to InOutCardModel, which takes the row
                // over in setCards below.
                QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
                row->setTiles(std::move(tiles));
                card.rows.push_back(row);
            }
            cards.push_back(std::move(card));
        }
    }
    m_cards.setCards(std::move(cards));
}

// The icon at a place in the section's own rows, or null when a number is out of range, as with a
// tap that arrives after the grid has shrunk. The pointer leads into the bloc's state: copy the
// icon before adding an event that may replace it.
const InOutIconItem *InOutCommonView::iconAt(int section, int row, int column) const
{
    const InOutIconGrid &grid = m_inputs.bloc->state().iconGrid;
    if (section < 0 || section >= grid.size() || row < 0 || row >= grid.at(section).rows.size())
        return nullptr;
    const QList<InOutIconItem> &icons = grid.at(section).rows.at(row);
    return column >= 0 && column < icons.size() ? &icons.at(column) : nullptr;
}

void InOutCommonView::pressIcon(int section, int row, int column)
{
    const InOutIconItem *icon = iconAt(section, row, column);
    if (!icon)
        return;
    // The side is tested first, so an input icon never reaches the output mode test. An output
    // with mode 3 raises the DAC press, which may lead to the picker; other outputs are pressed
    // directly.
    if (icon->entity == InOutEntity::input) {
        m_inputs.bloc->add(InOutCommonInputPressEvent{.icon = *icon});
    } else if (icon->outputMode == InOutUsbOutputMode) {
        m_inputs.bloc->add(InOutCommonUsbDacPressEvent{.icon = *icon});
    } else {
        m_inputs.bloc->add(InOutCommonOutputPressEvent{.icon = *icon});
    }
}

void InOutCommonView::tapGear(int section, int row, int column)
{
    const InOutCommonState &state = m_inputs.bloc->state();
    if (section < 0 || section >= state.iconGrid.size())
        return;
    std::optional<InOutIconItem> item;
    // A negative row leaves the item empty, which stands for the section's own gear, and the
    // column is then ignored. A row of 0 or more must name an existing icon.
    if (row >= 0) {
        const InOutIconItem *icon = iconAt(section, row, column);
        if (!icon)
            return;
        item = *icon;
    }
    const InOutGearAction action = inOutGearAction(
        m_inputs.interceptor->currentStrategy(), state, state.iconGrid.at(section), item);
    using Kind = InOutGearAction::Kind;
    switch (action.kind) {
    case Kind::nothing:
        return;
    case Kind::toast:
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(action.toastKey);
        return;
    case Kind::pushInput:
        detach(openSubSetting(u"/setting/inout/input"_s,
                   QVariant::fromValue(InputSubSettingArgs{.modelCode = action.modelCode})),
            u"in/out input page"_s);
        return;
    case Kind::pushOutput:
        detach(openSubSetting(u"/setting/inout/output"_s,
                   QVariant::fromValue(OutputSubSettingArgs{
                       .modelCode = action.modelCode, .subType = action.subType})),
            u"in/out output page"_s);
        return;
    }
}

// Pushes a settings page and reloads once the push has answered, since the page may have changed
// the routing. The arguments are taken by value because the coroutine outlives the caller's
// temporaries. Without a router there is neither push nor reload.
QCoro::Task<> InOutCommonView::openSubSetting(QString location, QVariant args)
{
    if (!m_inputs.router)
        co_return;
    // The view may be destroyed while the pushed page is open; the guarded pointer then turns null
    // and the reload is skipped.
    QPointer<InOutCommonView> self(this);
    QCoro::Task<QVariant> pushing = m_inputs.router->push(location, args);
    co_await std::move(pushing);
    if (self)
        self->reload();
}

void InOutCommonView::reload()
{
    m_inputs.bloc->add(InOutCommonLoadEvent{.showLoading = false});
}

void InOutCommonView::retry()
{
    m_inputs.bloc->add(InOutCommonLoadEvent{.showLoading = true});
}

void InOutCommonView::listenInOutState(const InOutCommonState &state)
{
    if (state.toastMessageKey) {
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(*state.toastMessageKey);
        // Reported even when there is no toast service, so the key does not wait in the state for
        // a later run to show it.
        m_inputs.bloc->add(InOutCommonToastShownEvent{});
    }
    // All three are started on each run; each one's own guards decide whether it has anything to
    // open.
    detach(handleOutputModeDialog(state), u"in/out output mode dialog"_s);
    detach(handleTk650DigitalOffDialog(state), u"in/out digital off dialog"_s);
    detach(handleUsbDacDialog(state), u"in/out dac picker"_s);
}

// Takes the state by value: the caller's copy is a local of onState, gone by the time the dialog
// is answered.
QCoro::Task<> InOutCommonView::handleOutputModeDialog(InOutCommonState state)
{
    if (m_outputModeDialogOpen || !state.outputModeConfirmDialog || !m_inputs.dialogs)
        co_return;
    // Set before the wait, so states arriving while the dialog is up don't open a second one.
    m_outputModeDialogOpen = true;
    QPointer<InOutCommonView> self(this);
    QCoro::Task<std::optional<bool>> asking
        = m_inputs.dialogs->showOrviaDialog({.title = translated("change_internal_dac"),
            .confirmText = translated("confirm"),
            .cancelText = translated("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self)
        co_return;
    // Cleared before the answer is sent, so a state that follows from the answer can open the
    // dialog again.
    m_outputModeDialogOpen = false;
    // Dismissing the dialog gives an empty answer, which is not equal to true and so counts as a
    // cancel.
    if (answer == true)
        m_inputs.bloc->add(InOutCommonConfirmOutputModeEvent{});
    else
        m_inputs.bloc->add(InOutCommonCancelOutputModeDialogEvent{});
}

QCoro::Task<> InOutCommonView::handleTk650DigitalOffDialog(InOutCommonState state)
{
    if (m_digitalOffDialogOpen || !state.tk650DigitalOffDialog || !m_inputs.dialogs)
        co_return;
    m_digitalOffDialogOpen = true;
    QPointer<InOutCommonView> self(this);
    QCoro::Task<std::optional<bool>> asking
        = m_inputs.dialogs->showOrviaDialog({.title = translated("info_popup_title"),
            .message = translated("digital_play_stop_noti"),
            .confirmText = translated("confirm"),
            .cancelText = translated("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self)
        co_return;
    m_digitalOffDialogOpen = false;
    // A refusal sends the same cancel event as the output mode dialog; there is no separate one
    // for this question.
    if (answer == true)
        m_inputs.bloc->add(InOutCommonConfirmTk650DigitalOffEvent{});
    else
        m_inputs.bloc->add(InOutCommonCancelOutputModeDialogEvent{});
}

QCoro::Task<> InOutCommonView::handleUsbDacDialog(InOutCommonState state)
{
    // Needs both the open flag and a list: a list alone may be left from an earlier read, and a
    // flag alone has nothing to show.
    if (m_usbDacDialogOpen || !state.usbDacPickerOpen || !state.usbDacList || !m_inputs.dialogs)
        co_return;
    m_usbDacDialogOpen = true;
    QPointer<InOutCommonView> self(this);
    InOutCommonBloc *bloc = m_inputs.bloc;
    // The chosen row goes to the bloc through the callback while the picker task finishes, ahead
    // of the confirm event below, so the confirm finds the new index already queued or applied.
    QCoro::Task<bool> picking = showUsbDacPickerDialog(
        *m_inputs.dialogs, *state.usbDacList,
        [self, bloc](int index) {
            if (self)
                bloc->add(InOutCommonUsbDacSelectEvent{.index = index});
        },
        state.usbDacSelectedIndex);
    const bool chosen = co_await std::move(picking);
    if (!self)
        co_return;
    m_usbDacDialogOpen = false;
    if (chosen)
        m_inputs.bloc->add(InOutCommonUsbDacConfirmEvent{});
    else
        m_inputs.bloc->add(InOutCommonUsbDacCancelEvent{});
}

QCoro::Task<bool> InOutCommonView::showUsbDacPickerDialog(
    DialogService &dialogs, UsbDacListData list, std::function<void(int)> select, int preselected)
{
    // With no DACs there is nothing to choose: select is not called, and confirming the notice
    // still answers true, so handleUsbDacDialog sends a confirm with the index unchanged.
    // Dismissing it answers false.
    if (list.arr.isEmpty()) {
        QCoro::Task<std::optional<bool>> notice = dialogs.showOrviaDialog({.title = u"USB DAC"_s,
            .message = translated("usb_dac_not_found"),
            .confirmText = translated("confirm")});
        const std::optional<bool> answer = co_await std::move(notice);
        co_return answer == true;
    }
    QList<VuruzIridoPickerOption<int>> options = usbDacOptions(list, translated("vol_normal_mode"));
    QCoro::Task<std::optional<int>> picking = dialogs.showVuruzIridoPickerDialog<int>(
        translated("cancel"), translated("confirm"), preselected, std::move(options), u"USB DAC"_s);
    const std::optional<int> value = co_await std::move(picking);
    // Tests whether there is an answer, not its number: row 0, the streamer's own DAC, is a valid
    // choice. With two DACs listed the rows are 0 to 2, and picking the second DAC calls select
    // with 2.
    if (!value)
        co_return false;
    select(*value);
    co_return true;
}

} // namespace orvia

#include "moc_in_out_common_view.cpp"
