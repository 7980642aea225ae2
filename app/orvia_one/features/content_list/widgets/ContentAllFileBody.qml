pragma ComponentBehavior: Bound

import QtQuick

// A body of the list made from its own file (`file`, resolved by the file that names it) while
// `active`, with `properties` (the host, and values the body keeps): the screen loads the types
// of a body the first time it shows it, so a list opened for the first time loads only the files
// of the body it draws, not those of every body it could draw. Qt's Loader makes it: a file's root
// has a context of its own, where a bound file's inline component would be refused. The
// properties are kept while inactive and given to each body made.
Loader {
    id: loader

    required property url file
    property var properties: ({})

    anchors.fill: parent
    Component.onCompleted: loader.setSource(loader.file, loader.properties)
}
