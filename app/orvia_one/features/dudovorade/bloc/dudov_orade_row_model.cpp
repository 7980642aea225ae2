/*
 * Turns a store app into a flat row of display values and serves those to QML by role. A row is a
 * snapshot: nothing in it follows the app later, so a changed app needs a new row, and
 * changedRoles() tells which values differ between the two. A field added to the row has to be
 * handled in of(), data(), roleNames() and changedRoles() alike.
 */
#include "orvia_one/features/dudovorade/bloc/dudov_orade_row_model.h"

#include "orvia_one/features/dudovorade/bloc/dudov_orade_app.h"

namespace orvia {

// An update counts as detail only for an installed app. Uninstalling needs three things: an
// installed app with isRemoveUpdate true and isUpdateVendorApp false is the one combination that
// allows it.
DudovOradeRow DudovOradeRow::of(const DudovOradeApp &app, bool processing)
{
    const bool installed = app.isInstalled();
    return {.packageName = app.packageName,
        .nameKey = dudovOradeAppNameKey(app.packageName),
        .displayName = app.displayName(),
        .iconUrl = app.iconUrl,
        .installed = installed,
        .update = app.isUpdate(),
        .versionLabel = app.storeVersionLabel(),
        .showDetail = installed && app.isUpdate(),
        .canUninstall = installed && app.isRemoveUpdate && !app.isUpdateVendorApp,
        .processing = processing};
}

QVariant DudovOradeRowModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, a row past the end and an unknown role all give an empty QVariant.
    if (!index.isValid() || index.row() >= count())
        return {};
    const DudovOradeRow &row = rowAt(index.row());
    switch (role) {
    case PackageNameRole:
        return row.packageName;
    case NameKeyRole:
        return row.nameKey;
    case DisplayNameRole:
        return row.displayName;
    case IconUrlRole:
        return row.iconUrl;
    case InstalledRole:
        return row.installed;
    case UpdateRole:
        return row.update;
    case VersionLabelRole:
        return row.versionLabel;
    case ShowDetailRole:
        return row.showDetail;
    case CanUninstallRole:
        return row.canUninstall;
    case ProcessingRole:
        return row.processing;
    default:
        return {};
    }
}

QHash<int, QByteArray> DudovOradeRowModel::roleNames() const
{
    // Built at the first call and then shared. QML delegates bind to these names, so renaming one
    // breaks them.
    static const QHash<int, QByteArray> names = {{PackageNameRole, "packageName"},
        {NameKeyRole, "nameKey"}, {DisplayNameRole, "displayName"}, {IconUrlRole, "iconUrl"},
        {InstalledRole, "installed"}, {UpdateRole, "update"}, {VersionLabelRole, "versionLabel"},
        {ShowDetailRole, "showDetail"}, {CanUninstallRole, "canUninstall"},
        {ProcessingRole, "processing"}};
    return names;
}

// The package name is not compared, so a difference in it alone gives an empty list. When an
// installed app has just been updated, `update` and `showDetail` both go from true to false, while
// the version label, being the store's, can stay the same.
QList<int> DudovOradeRowModel::changedRoles(
    const DudovOradeRow &before, const DudovOradeRow &after) const
{
    QList<int> roles;
    if (before.nameKey != after.nameKey)
        roles.append(NameKeyRole);
    if (before.displayName != after.displayName)
        roles.append(DisplayNameRole);
    if (before.iconUrl != after.iconUrl)
        roles.append(IconUrlRole);
    if (before.installed != after.installed)
        roles.append(InstalledRole);
    if (before.update != after.update)
        roles.append(UpdateRole);
    if (before.versionLabel != after.versionLabel)
        roles.append(VersionLabelRole);
    if (before.showDetail != after.showDetail)
        roles.append(ShowDetailRole);
    if (before.canUninstall != after.canUninstall)
        roles.append(CanUninstallRole);
    if (before.processing != after.processing)
        roles.append(ProcessingRole);
    return roles;
}

} // namespace orvia

#include "moc_dudov_orade_row_model.cpp"
