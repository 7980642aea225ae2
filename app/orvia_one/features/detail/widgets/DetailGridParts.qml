import QtQuick
import Orvia.Features.Detail

// Unbound: Qt 6.4 makes a grid's header and footer only from an unbound component.

// A detail page's cards with the page's blocks above and below them.
DetailGrid {
    header: DetailBodyHeader {}
    footer: DetailBodyFooter {}
}
