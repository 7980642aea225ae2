pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.ServiceSettings

// One download: its place, title and artist on the left; its size and state on the right.
Item {
    id: root

    required property string position
    required property string title
    required property string artist
    required property string sizeText
    required property string status

    implicitHeight: ServiceSettingMetrics.downloadRowHeight

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: ServiceSettingMetrics.downloadInset
        anchors.rightMargin: ServiceSettingMetrics.downloadInset
        spacing: ServiceSettingMetrics.downloadInset

        ColumnLayout {
            Layout.fillWidth: true
            spacing: ServiceSettingMetrics.downloadLineGap

            KitText {
                Layout.fillWidth: true
                text: root.position
                font: TextStyles.regular(ServiceSettingMetrics.downloadMetaSize)
                color: Theme.textSecondary
            }

            KitText {
                Layout.fillWidth: true
                text: root.title
                font: TextStyles.semiBold(ServiceSettingMetrics.downloadTitleSize)
            }

            KitText {
                Layout.fillWidth: true
                text: root.artist
                font: TextStyles.regular(ServiceSettingMetrics.downloadMetaSize)
                color: Theme.textSecondary
            }
        }

        ColumnLayout {
            Layout.preferredWidth: ServiceSettingMetrics.downloadSideWidth
            spacing: ServiceSettingMetrics.downloadLineGap

            KitText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: root.sizeText
                font: TextStyles.regular(ServiceSettingMetrics.downloadMetaSize)
            }

            KitText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: root.status
                font: TextStyles.regular(ServiceSettingMetrics.downloadMetaSize)
                color: Theme.brand
            }
        }
    }
}
