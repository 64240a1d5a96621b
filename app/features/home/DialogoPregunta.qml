import QtQuick
import Asistelo

// A yes/no question (CuadroPregunta), made the first time it is asked. `nombre` names the dialog,
// and its parts after it.
Diferido {
    id: pregunta

    property string nombre
    property string icono
    property string titulo
    property string texto
    property string textoNo
    property string textoSi
    property color colorSi: Colores.primario

    signal respondida(bool si)

    sourceComponent: CuadroPregunta {
        objectName: pregunta.nombre
        icono: pregunta.icono
        titulo: pregunta.titulo
        texto: pregunta.texto
        textoNo: pregunta.textoNo
        textoSi: pregunta.textoSi
        colorSi: pregunta.colorSi
        onRespondida: si => pregunta.respondida(si)
    }
}
