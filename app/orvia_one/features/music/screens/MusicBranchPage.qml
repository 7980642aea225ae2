import QtQuick
import Ui.Kit
import Orvia.Features.Music

// The music branch's first page: the music home. The tab bar over it (albums, artists and
// the library's other lists) is the music tab's own, made by its host.
Rectangle {
    id: root

    required property MusicHomeView musicHomeView

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    color: Theme.background

    MusicHomeScreen {
        anchors.fill: parent
        view: root.musicHomeView
        gutter: Theme.grid.sideInset
    }
}
