import QtQuick

// A page that wants to know whether another page lies over it.
Item {
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0
    property bool covered: false

    objectName: "coverablePage"
}
