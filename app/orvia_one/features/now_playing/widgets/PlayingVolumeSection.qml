pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.NowPlaying

// The player tab's volume row over the streamer's or the amplifier's volume.
PlayingVolumeRow {
    id: root

    required property PlayingVolumeSectionController section

    objectName: "playingVolumeSection"
    value: root.section.value
    maximum: root.section.maximum
    label: root.section.label
    sliderEnabled: root.section.sliderEnabled
    onMoved: (value, sliderTop) => root.section.drag(value, sliderTop)
    onReleased: (value, sliderTop) => root.section.release(value, sliderTop)
    onSubPressed: root.section.pressSub()
    onAddPressed: root.section.pressAdd()
    onHoldReleased: root.section.pressOut()
}
