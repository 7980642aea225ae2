pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Kugou

// The membership banner: the tier's badge and name and, with a tier, its end date and an
// arrow, else the purchase button; the whole banner opens the purchase page.
OrviaGestureDetector {
    id: root

    required property KugouAccountPane pane

    implicitHeight: KugouTabMetrics.bannerHeight
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    onTap: root.pane.openVip()
    Accessible.role: Accessible.Button
    Accessible.name: tierText.text
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        radius: KugouTabMetrics.bannerRadius
        color: root.pane.ultra ? KugouTabMetrics.ultraBannerColor : KugouTabMetrics.bannerColor
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: KugouTabMetrics.bannerInset
        anchors.rightMargin: KugouTabMetrics.bannerInset
        spacing: KugouTabMetrics.rowGap

        AppImage {
            Layout.preferredWidth: KugouTabMetrics.bannerIconSize
            Layout.preferredHeight: KugouTabMetrics.bannerIconSize
            path: root.pane.tierIcon
        }

        KitText {
            id: tierText

            objectName: "kugouTier"
            Layout.fillWidth: true
            text: root.pane.hasTier ? root.pane.tierLabel : qsTrId("kugou_open_vip")
            font: TextStyles.bold(KugouTabMetrics.bannerLabelSize)
            color: Theme.brand
        }

        KitText {
            objectName: "kugouTierEnd"
            visible: root.pane.hasTier && root.pane.tierEndDate !== ""
            text: root.pane.tierEndDate
            font: TextStyles.regular(KugouTabMetrics.pillTextSize)
            color: Theme.textSecondary
        }

        AppImage {
            visible: root.pane.hasTier
            Layout.preferredWidth: KugouTabMetrics.bannerArrowSize
            Layout.preferredHeight: KugouTabMetrics.bannerArrowSize
            path: "assets/images/png/ico_kugou_pay_banner_arrow.png"
        }

        AppImage {
            objectName: "kugouVipButton"
            visible: !root.pane.hasTier
            Layout.preferredWidth: KugouTabMetrics.bannerButtonWidth
            Layout.preferredHeight: KugouTabMetrics.bannerButtonHeight
            path: "assets/images/png/icon_kugou_pay_default_btn.png"
        }
    }
}
