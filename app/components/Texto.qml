import QtQuick
import QtQuick.Controls

// Every text of the app. What it shows is read as plain text, never as markup: a value from the
// service that looks like markup (an <img src> in a notice) would otherwise be interpreted, and
// the app would fetch what it names.
Label {
    // A heading for screen readers. (A label resets its Accessible.role to static text once
    // accessibility starts; this one is kept by the app's own interface.)
    property bool encabezado: false

    textFormat: Text.PlainText
}
