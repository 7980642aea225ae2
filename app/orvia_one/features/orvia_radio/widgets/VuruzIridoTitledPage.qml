pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// A VuruzIrido list page under its app bar: the page's title, the spinner while it first
// loads, "list_empty" when it loaded nothing, and the failure's words with a retry when its
// load failed. The page's own children fill the area under the bar, drawn over the spinner
// and the messages; they say themselves when they are shown.
ColumnLayout {
    id: page

    required property string title
    required property bool loading
    required property bool empty
    property bool failed: false
    // The empty message's object name, by which tests find it.
    property string emptyName: ""

    default property alias body: area.data

    // The failure view's Retry.
    signal retry()

    spacing: 0

    OrviaAppBar {
        Layout.fillWidth: true
        title: KitText {
            // A title of its own brings its own spacing: the bar's, as the other pages'.
            leftPadding: ControlTheme.appBarTitleSpacing
            text: page.title
            textFormat: Text.PlainText
            font: TextStyles.bold(20)
            elide: Text.ElideRight
        }
    }

    Item {
        id: area

        Layout.fillWidth: true
        Layout.fillHeight: true

        ContentLoadingCenter {
            anchors.centerIn: parent
            size: Theme.vuruzIrido.loadingSize
            visible: page.loading
        }

        EmptyStateMessage {
            objectName: page.emptyName
            anchors.fill: parent
            visible: page.empty
            message: qsTrId("list_empty")
        }

        LoadFailedView {
            anchors.fill: parent
            visible: page.failed
            onRetry: page.retry()
        }
    }
}
