pragma ComponentBehavior: Bound

import QtQuick

// A route's page without the object it needs: blank; the user leaves it with back.
Item {
    property int pageKey: 0
}
