import QtQuick
import QtQuick.Layouts

// Where a list's delegates stand in a column layout: its Repeater goes in here, not in the layout.
// A layout sizes its items from a list that it renews only when it is next polished, so a new
// model and a resize between two frames (a tab switch) had it size a delegate that the Repeater
// had just destroyed, and the app crashed. A column renews its children at once. The delegates
// take its width.
Column {
    Layout.fillWidth: true
    // Out of the layout while empty (the Repeater is a child too), so it adds no spacing there.
    visible: children.length > 1
}
