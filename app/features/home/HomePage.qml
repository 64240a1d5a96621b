import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Asistelo

// The signed-in home: the header band, the five tabs (only the current one shown), the floating
// bottom bar, and the pages opened over the shell (the PIN pad, and the screens the menu opens).
// The first frame holds the dashboard alone. Right after it the attendance tab is built, then the
// notices and the menu, each once no answer is awaited (HomePageState.turno); the requests tab
// the first time it is shown. Each screen is named by its file, so its types load when it is built.
Page {
    id: pagina
    objectName: "homePage"

    signal salir()
    // Signed out because the account was deleted.
    signal cuentaEliminada()
    property bool porEliminacion: false

    background: Rectangle { color: Colores.fondo }
    // Unnamed: the bar's selected tab says where the worker is (a page is a "page tab" to a
    // reader, and one named as a tab of the bar would stand in for it).

    // On arrival (after the sign-in or the lock) the focus goes to the first control, which a
    // screen reader then reads, rather than to the page as a whole.
    function enfocarPrimero() {
        const primero = pagina.nextItemInFocusChain(true)
        if (primero && primero !== pagina)
            primero.forceActiveFocus()
    }

    HomePageState {
        id: estadoHome
        menu: estadoMas
        onSesionCerrada: pagina.porEliminacion ? pagina.cuentaEliminada() : pagina.salir()
        onPedirOfertaPin: ofertaPin.open()
        onPedirSalida: preguntaSalir.open()
    }

    MasState {
        id: estadoMas
        onAbrirPaginaPin: modo => pagina.abrir(paginaPin, { modo: modo })
    }

    Component.onCompleted: {
        estadoHome.esperarPrimerCuadro(pagina)
        Recordatorios.iniciarTrasPrimerCuadro(pagina)
        if (Recordatorios.pedidoChecar)
            pagina.mostrarChecar()
    }

    // A reminder or the notification-area icon asked for the attendance tab.
    function mostrarChecar() {
        pila.pop(null)
        estadoHome.irA(HomePageState.Checar)
    }
    Connections {
        target: Recordatorios
        function onPedidoChecarChanged() {
            if (Recordatorios.pedidoChecar)
                pagina.mostrarChecar()
        }
    }
    Connections {
        target: estadoHome
        function onActualChanged() {
            if (estadoHome.actual !== HomePageState.Checar)
                Recordatorios.checarAtendido()
        }
    }

    // Ctrl+1 … Ctrl+5 switch the tabs, from wherever the focus is in the shell.
    Repeater {
        model: 5
        Item {
            required property int index
            Shortcut {
                sequence: "Ctrl+" + (index + 1)
                context: Qt.WindowShortcut
                enabled: pila.depth === 1
                onActivated: estadoHome.irA(index)
            }
        }
    }

    // Notices float above the bottom bar while it shows; pages over the shell have no bar.
    Binding {
        target: pagina.ApplicationWindow.window
        property: "margenAviso"
        value: barra.height + barra.anchors.bottomMargin
        when: pila.depth === 1
        restoreMode: Binding.RestoreValue
    }
    Component.onDestruction: {
        if (pagina.ApplicationWindow.window)
            pagina.ApplicationWindow.window.margenAviso = 0
    }

    // Where the keyboard focus goes back to when a page over the shell closes.
    property Item focoPrevio: null

    function abrir(componente, propiedades) {
        focoPrevio = pagina.Window.activeFocusItem
        const abierta = pila.push(componente, propiedades || {})
        // Pages with a way back close themselves through the shell.
        if (abierta && abierta.volver)
            abierta.volver.connect(cerrarPagina)
        // The focus would stay on the entry pressed, now hidden under the page.
        if (abierta && abierta.header && abierta.header.enfocar)
            abierta.header.enfocar()
    }

    // After the account was deleted: every page over the shell closes and the sign-out runs
    // without its question.
    function terminarSesion() {
        pila.pop(null)
        focoPrevio = null
        porEliminacion = true
        estadoHome.terminarSesion()
    }

    function cerrarPagina() {
        pila.pop()
        if (focoPrevio)
            focoPrevio.forceActiveFocus()
        focoPrevio = null
    }

    // Pages over the shell rise from the bottom, as full-screen dialogs do, and sink back.
    StackView {
        id: pila
        objectName: "pila"
        anchors.fill: parent
        initialItem: marco
        pushEnter: Transition {
            NumberAnimation { property: "y"; from: pila.height; to: 0; duration: 220; easing.type: Easing.OutCubic }
        }
        pushExit: Transition {}
        popEnter: Transition {}
        popExit: Transition {
            NumberAnimation { property: "y"; from: 0; to: pila.height; duration: 180; easing.type: Easing.InCubic }
        }
    }

    Item {
        id: marco

        CabeceraHome {
            id: cabecera
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
        }

        StackLayout {
            id: pestanas
            objectName: "pestanas"
            anchors.top: cabecera.bottom
            anchors.bottom: barra.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottomMargin: 8
            currentIndex: estadoHome.actual

            InicioPage {
                onIrA: indice => estadoHome.irA(indice)
                onAbrir: componente => pagina.abrir(componente)
            }
            PestanaDiferida {
                indice: HomePageState.Checar
                actual: estadoHome.actual
                turno: 1
                turnoActual: estadoHome.turno
                fuente: "../checar/ChecarPage.qml"
                propiedades: ({ estado: estadoChecar })
            }
            PestanaDiferida {
                indice: HomePageState.Solicitudes
                actual: estadoHome.actual
                fuente: "../solicitudes/PermisosPage.qml"
            }
            PestanaDiferida {
                id: avisos
                indice: HomePageState.Avisos
                actual: estadoHome.actual
                turno: 2
                turnoActual: estadoHome.turno
                fuente: "../avisos/AvisosPage.qml"
                // A new identity builds a new screen, which loads the notices again.
                identidad: estadoHome.identidadAvisos
            }
            PestanaDiferida {
                id: menu
                indice: HomePageState.Mas
                actual: estadoHome.actual
                turno: 3
                turnoActual: estadoHome.turno
                fuente: "../mas/Mas.qml"
                propiedades: ({ estado: estadoMas })
            }
        }
        Connections {
            target: avisos.item
            function onSinLeer(cuantos) { estadoHome.alSinLeer(cuantos) }
        }
        Connections {
            target: menu.item
            function onSalir() { estadoHome.salir() }
            function onAbrir(componente) { pagina.abrir(componente) }
            function onCuentaEliminada() { pagina.terminarSesion() }
        }

        BarraInferior {
            id: barra
            estado: estadoHome
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
        }
    }

    // The attendance tab's state, made with the shell so that its day is asked for while the first
    // frame is drawn; declared after the dashboard, so the requests go out in the order they
    // always did (the badge, the dashboard's profile, the day).
    ChecarPageState {
        id: estadoChecar
    }

    Component {
        id: paginaPin
        PinPage {
            conCancelar: true
            onListo: {
                pagina.cerrarPagina()
                estadoMas.cerrarPaginaPin(true)
            }
            onCancelar: {
                pagina.cerrarPagina()
                estadoMas.cerrarPaginaPin(false)
            }
        }
    }

    DialogoPregunta {
        id: ofertaPin
        nombre: "ofertaPin"
        icono: "lock"
        titulo: "¿Quieres abrir la app con un PIN?"
        texto: "Es un número de 4 dígitos que solo se guarda en este teléfono. Así no tienes que escribir tu contraseña cada vez. Puedes activarlo o quitarlo después en «Más»."
        textoNo: "Ahora no"
        textoSi: "Crear mi PIN"
        onRespondida: si => estadoHome.ofertaRespondida(si)
    }

    DialogoPregunta {
        id: preguntaSalir
        nombre: "preguntaSalir"
        titulo: "Cerrar sesión"
        texto: "¿Quieres cerrar tu sesión en este teléfono?"
        textoNo: "Cancelar"
        textoSi: "Cerrar sesión"
        colorSi: Colores.error
        onRespondida: si => estadoHome.salidaRespondida(si)
    }
}
