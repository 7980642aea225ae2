pragma ComponentBehavior: Bound

import QtQuick

// One of Qt's graphical effects, made only with this item, from its own file in effects/
// ("OpacityMask" makes effects/OpacityMaskEffect.qml). A file that names such an effect loads
// the effects module along with itself, and the module Qt's shader compiler, whose tables take
// 7 MB of memory from the moment it is loaded: even where the effect is never made (the
// software renderer draws no shader effect, and the kit makes none there). The kit's files
// name their effects through this item instead.
//
// The effect is made only where a GPU scene graph draws: the software renderer draws no shader
// effect, and an item's renderer is not known before it is in a window (while a page is made,
// the layers that ask for a GPU take it for one).
//
// `source` is the item the effect draws: the one given, or the layer's when this is an item's
// `layer.effect`. `settings` holds the effect's other properties; a change to it reaches the
// effect.
Item {
    id: root

    property var source
    required property string effect
    property var settings: ({})

    onSettingsChanged: loader.apply()

    Loader {
        id: loader

        function apply() {
            if (!item)
                return
            for (const name in root.settings)
                item[name] = root.settings[name]
        }

        anchors.fill: parent
        active: GraphicsInfo.api !== GraphicsInfo.Software
                && GraphicsInfo.api !== GraphicsInfo.Unknown
        source: Qt.resolvedUrl("effects/" + root.effect + "Effect.qml")
        onLoaded: {
            item.source = Qt.binding(() => root.source)
            apply()
        }
    }
}
