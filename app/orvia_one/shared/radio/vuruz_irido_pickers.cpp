/*
 * Builds two modal pickers and turns the row the user confirms into a typed result. The sort
 * picker has its whole list at hand and passes it to DialogService. The category picker is a
 * coroutine: it opens a dialog, lets a bloc fetch categories page by page, and copies each new
 * bloc state into the dialog's rows until the user answers. Row numbers and category indexes
 * differ by the optional all row, so both directions of the mapping use the same offset.
 */
#include "orvia_one/shared/radio/vuruz_irido_pickers.h"

#include "orvia_one/shared/radio/vuruz_irido_category_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/theme.h"

#include <memory>

namespace orvia {

QCoro::Task<std::optional<VuruzIridoSortType>> showVuruzIridoSortPicker(
    DialogService &dialogs, VuruzIridoSortType current, QString title)
{
    QList<VuruzIridoPickerOption<VuruzIridoSortType>> options;
    for (VuruzIridoSortType type : vuruzIridoSortTypes())
        options.append({.value = type, .label = qtTrId(vuruzIridoSortLabelKey(type).toUtf8())});
    return dialogs.showVuruzIridoPickerDialog(
        qtTrId("cancel"), qtTrId("confirm"), current, std::move(options), std::move(title));
}

QCoro::Task<std::optional<VuruzIridoCategoryPick>> showVuruzIridoCategoryPicker(
    DialogService &dialogs, VuruzIridoCloud &cloud, std::optional<RadioCategory> current,
    QString title, QString kind, std::optional<QString> allLabel)
{
    // An empty id stands for no current category in all the checks below.
    const QString currentId = current ? current->id : QString();
    const QStringList head = allLabel ? QStringList{*allLabel} : QStringList{};
    // 1 with an all row, else 0: a category at index i stands at row offset + i.
    const int offset = int(head.size());
    // The all row is selected at once only if it exists and no category is current; otherwise -1,
    // as the current category's row is unknown until its page loads.
    OrviaDialogRequest *picker = dialogs.openPicker(qtTrId("cancel"), qtTrId("confirm"),
        std::move(title), head, allLabel && currentId.isEmpty() ? 0 : -1);
    picker->setListHeightShare(Theme::pagedPickerListHeightShare());

    // The holder lives as long as the dialog; its pages become the picker's rows.
    auto bloc = std::make_unique<VuruzIridoCategoryBloc>(
        VuruzIridoCategoryBloc::Inputs{.cloud = cloud, .parentId = {}, .kind = std::move(kind)});
    const auto follow = [picker, holder = bloc.get(), head, offset, currentId] {
        const VuruzIridoCategoryState &state = holder->state();
        QStringList labels = head;
        for (const RadioCategory &category : state.items)
            labels.append(category.name);
        picker->setOptionLabels(labels);
        // The current category may come on a later page, so it is looked for after each state
        // change. With an all row, index 4 is row 5.
        for (qsizetype i = 0; i < state.items.size(); ++i) {
            if (!currentId.isEmpty() && state.items.at(i).id == currentId)
                picker->preselect(offset + int(i));
        }
        picker->setOptionPaging(
            state.status == VuruzIridoCategoryStatus::loaded && !state.hasReachedMax,
            state.loadingMore);
    };
    // Both connections are made before the first fetch is added, so no state change it causes is
    // missed.
    QObject::connect(bloc.get(), &BlocBase::stateChanged, picker, follow);
    QObject::connect(picker, &OrviaDialogRequest::endReached, bloc.get(),
        [holder = bloc.get()] { holder->add(VuruzIridoCategoryLoadMoreEvent{}); });
    bloc->add(VuruzIridoCategoryFetchEvent{});

    QCoro::Task<std::optional<int>> answer = DialogService::pickedRow(picker);
    const std::optional<int> row = co_await std::move(answer);
    // Copied before close(), so the lookups below do not depend on the bloc's state afterwards.
    const QList<RadioCategory> loaded = bloc->state().items;
    bloc->close();
    if (!row)
        co_return std::nullopt;
    // The row tapped, else the current category's.
    QString chosenId = currentId;
    // With an all row, row 3 is loaded[2] and row 0 clears the id. A negative row matches neither
    // branch and keeps the current id.
    if (*row >= offset && *row - offset < loaded.size())
        chosenId = loaded.at(*row - offset).id;
    else if (*row >= 0)
        chosenId.clear();
    // A pick without a category means confirmed; nullopt above means cancelled.
    if (chosenId.isEmpty())
        co_return VuruzIridoCategoryPick{};
    for (const RadioCategory &category : loaded) {
        if (category.id == chosenId)
            co_return VuruzIridoCategoryPick{.category = category};
    }
    // The current category's page may never have been loaded, so the caller's own copy is given
    // back.
    if (current && current->id == chosenId)
        co_return VuruzIridoCategoryPick{.category = current};
    co_return VuruzIridoCategoryPick{};
}

} // namespace orvia
