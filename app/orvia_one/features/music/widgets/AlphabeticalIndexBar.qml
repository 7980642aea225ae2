pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// The letter index at the right edge of a letter-seekable list: a column of letters to tap or
// drag along, a bubble with the letter under the finger, and the letter handed on once the
// finger lifts (letterChosen, "" for "#"). Put it in an item that fills the list area; it
// takes every touch of its strip. The keyboard and a screen reader meet it as one slider over
// every letter (dot runs' hidden ones too): Up and Down step a letter, Home and End go to
// the first and last, and letting go of the key hands the letter on as a lifted finger does.
Item {
    id: root

    property bool ascending: true
    readonly property AlphabeticalIndexBarState indexState: barState

    signal letterChosen(string letter)

    anchors.top: parent.top
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.topMargin: Theme.music.indexBarTop
    width: Theme.music.indexBarWidth

    AlphabeticalIndexBarState {
        id: barState

        ascending: root.ascending
        barHeight: root.height
        onLetterCommitted: letter => root.letterChosen(letter)
    }

    // The column, scaled down when its slots do not fit the usable height.
    Item {
        anchors.top: parent.top
        anchors.right: parent.right
        width: Theme.music.indexColumnWidth
        height: barState.usableHeight

        Column {
            objectName: "indexColumn"
            anchors.top: parent.top
            anchors.right: parent.right
            width: Theme.music.indexColumnWidth
            scale: barState.columnScale
            transformOrigin: Item.TopRight

            Repeater {
                model: barState.column

                KitText {
                    required property string letter
                    required property bool highlighted

                    width: Theme.music.indexColumnWidth
                    height: barState.slotHeight
                    text: letter
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideNone
                    font: TextStyles.regular(Theme.music.indexLetterSize)
                    lineHeight: Theme.music.indexLetterLineHeight
                    color: highlighted ? Theme.brand : Theme.textPrimary
                }
            }
        }
    }

    MouseArea {
        objectName: "indexTouchArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => barState.press(mouse.y)
        onPositionChanged: mouse => barState.move(mouse.y)
        onReleased: barState.commit()
        onCanceled: barState.commit()
    }

    SliderKeyArea {
        objectName: "indexKeys"
        anchors.fill: parent
        downward: true
        value: barState.keyPosition
        minimumValue: 0
        maximumValue: barState.letterCount - 1
        Accessible.role: Accessible.Slider
        Accessible.name: qsTrId("music_letter_index")
        Accessible.description: barState.keyLetter
        Accessible.ignored: !root.visible
        Accessible.focusable: true
        onMoved: position => barState.keyTo(position)
        onCommitted: barState.commit()
    }

    // The letter under the finger, left of the bar; it may reach outside the bar.
    Item {
        objectName: "indexBubble"
        visible: barState.bubbleVisible
        x: -Theme.music.bubbleGap + root.width - width
        y: barState.bubbleY
        width: Math.max(Theme.music.bubbleMinimumWidth, bubbleText.implicitWidth + 2 * Theme.music.bubblePadding)
        height: bubbleText.implicitHeight + 2 * Theme.music.bubblePadding

        Rectangle {
            anchors.fill: parent
            radius: Theme.music.bubbleRadius
            color: Theme.brand
            opacity: Theme.music.bubbleOpacity
        }

        KitText {
            id: bubbleText

            anchors.centerIn: parent
            text: barState.letter
            font: TextStyles.bold(Theme.music.bubbleTextSize)
        }
    }
}
