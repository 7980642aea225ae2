#include "orvia_one/shared/radio/vuruz_irido_pickers.h"

#include "orvia_one/shared/radio/vuruz_irido_category_bloc.h"
#include "ui_kit/dialog_service.h"

#include <QCoroSignal>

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
    QString title, QString kind)
{
    auto bloc = std::make_unique<VuruzIridoCategoryBloc>(
        VuruzIridoCategoryBloc::Inputs{.cloud = cloud, .parentId = {}, .kind = std::move(kind)});
    bloc->add(VuruzIridoCategoryFetchEvent{});
    while (bloc->state().status == VuruzIridoCategoryStatus::loading)
        co_await qCoro(bloc.get(), &BlocBase::stateChanged);
    for (int page = 1; page < MaxCategoryPickerPages && !bloc->state().hasReachedMax; ++page) {
        QCoro::Task<ResultValue<bool>> more = bloc->loadMore();
        co_await std::move(more);
    }
    const QList<RadioCategory> loaded = bloc->state().items;
    bloc->close();
    QList<VuruzIridoPickerOption<QString>> options;
    for (const RadioCategory &category : loaded)
        options.append({.value = category.id, .label = category.name});
    const QString currentId = current ? current->id : QString();
    QCoro::Task<std::optional<QString>> picking = dialogs.showVuruzIridoPickerDialog(
        qtTrId("cancel"), qtTrId("confirm"), currentId, std::move(options), std::move(title));
    const std::optional<QString> chosen = co_await std::move(picking);
    if (!chosen)
        co_return std::nullopt;
    for (const RadioCategory &category : loaded) {
        if (category.id == *chosen)
            co_return VuruzIridoCategoryPick{.category = category};
    }
    if (current && current->id == *chosen)
        co_return VuruzIridoCategoryPick{.category = current};
    co_return VuruzIridoCategoryPick{};
}

} // namespace orvia
