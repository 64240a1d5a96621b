import QtQuick

// A popup (its `sourceComponent`) made the first time it is opened and kept from then on, so
// that a screen's first frame does not build what it may never show.
Loader {
    active: false

    function open() {
        active = true
        item.open()
    }
}
