import QtQuick

// A tab of the home built the first time it is shown and kept from then on, so that the home's
// first frame and the attendance tab's first requests do not wait for it.
Loader {
    required property int indice
    required property int actual
    readonly property bool mostrada: actual === indice

    // Set once, not bound: the tab keeps its screen, as a tab built at once does.
    active: false
    onMostradaChanged: if (mostrada) active = true
    Component.onCompleted: if (mostrada) active = true
}
