# The QML files of the module Orvia.Features.Services, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/MenuEditScreen.qml
    screens/ServiceManageScreen.qml
    screens/ServicesScreen.qml
    widgets/MenuOrderRow.qml
    widgets/MenuToggleChip.qml
    widgets/ServiceBadge.qml
    widgets/ServiceHubRow.qml
    widgets/ServiceManageRow.qml)
