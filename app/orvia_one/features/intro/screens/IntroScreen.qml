pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Intro

// The intro on black: the swipeable pages over the free height, the page dots and the next
// button. The controller decides what next does; the pager only turns when it is asked to.
Rectangle {
    id: root

    required property IntroScreenController controller

    readonly property introMetrics metrics: Theme.intro

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: root.metrics.padding
        spacing: root.metrics.dotsGap

        ListView {
            id: pager

            objectName: "introPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            boundsBehavior: Flickable.StopAtBounds
            // The view has no highlight to show, but moves and sizes its hidden one at 400 px
            // a second: from a width of 0 to the page's, that ran three seconds of full frames
            // at start. Pages turn by the swipe's snap or by the turn below.
            highlightMoveDuration: 0
            highlightResizeDuration: 0
            model: root.controller.pages
            onCurrentIndexChanged: root.controller.pageShown(pager.currentIndex)

            delegate: IntroSlide {
                width: pager.width
                height: pager.height
                metrics: root.metrics
            }
        }

        IntroPageDots {
            Layout.alignment: Qt.AlignHCenter
            count: root.controller.pages.count
            current: root.controller.currentPage
            metrics: root.metrics
        }

        OrviaInkWell {
            objectName: "introNext"
            Layout.fillWidth: true
            Layout.leftMargin: root.metrics.padding
            Layout.rightMargin: root.metrics.padding
            implicitHeight: root.metrics.buttonHeight
            borderRadius: root.metrics.buttonRadius
            surfaceColor: Theme.brand
            accessibleName: qsTrId("next")
            onTap: root.controller.next()

            Text {
                anchors.centerIn: parent
                text: qsTrId("next")
                textFormat: Text.PlainText
                font: TextStyles.semiBold(root.metrics.buttonTextSize)
                color: Theme.textPrimary
            }
        }
    }

    NumberAnimation {
        objectName: "introPageTurn"
        target: pager
        property: "contentX"
        to: root.controller.turnTarget * pager.width
        duration: root.metrics.turnMs
        easing.type: Easing.OutCubic
        running: root.controller.turning
        onStopped: root.controller.turnFinished()
    }
}
