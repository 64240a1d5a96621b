#include "accesibilidad.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QQuickWindow>

#include <algorithm>

namespace {

// Qt Quick makes an item accessible by giving it an Accessible attached object, a child of
// the item; the tree of the reader holds only such items. A tab button or a switch that
// accessibility reaches after it was built has two: the control's own, blank, and the one its
// view set (named, with the press handler), which is the one to read and to press.
QObject *adjunto(const QQuickItem *item)
{
    QObject *primero = nullptr;
    for (QObject *hijo : item->children()) {
        if (qstrcmp(hijo->metaObject()->className(), "QQuickAccessibleAttached") != 0)
            continue;
        if (!hijo->property("name").toString().isEmpty())
            return hijo;
        if (!primero)
            primero = hijo;
    }
    return primero;
}

// In the reader's tree: accessible and not ignored (an ignored item's children stand in its place).
bool accesible(const QQuickItem *item)
{
    const QObject *a = adjunto(item);
    return a && !a->property("ignored").toBool();
}

void hijosAccesibles(QQuickItem *item, QList<QQuickItem *> *lista)
{
    for (QQuickItem *hijo : item->childItems()) {
        if (accesible(hijo))
            lista->append(hijo);
        else
            hijosAccesibles(hijo, lista);
    }
}

// An item of ours in the reader's tree, placed as Qt Quick places its own: under the nearest
// accessible ancestor (or the window), over its nearest accessible descendants, with role,
// name and description from its Accessible properties.
class ElementoAccesible : public QAccessibleObject
{
public:
    explicit ElementoAccesible(QQuickItem *item)
        : QAccessibleObject(item)
    { }

    [[nodiscard]] QQuickItem *item() const { return static_cast<QQuickItem *>(object()); }

    QWindow *window() const override { return item()->window(); }

    QAccessibleInterface *parent() const override
    {
        QQuickWindow *ventana = item()->window();
        QQuickItem *contenido = ventana ? ventana->contentItem() : nullptr;
        for (QQuickItem *p = item()->parentItem(); p; p = p->parentItem()) {
            if (p == contenido)
                return QAccessible::queryAccessibleInterface(ventana);
            if (accesible(p))
                return QAccessible::queryAccessibleInterface(p);
        }
        return nullptr;
    }

    [[nodiscard]] QList<QQuickItem *> hijos() const
    {
        QList<QQuickItem *> lista;
        hijosAccesibles(item(), &lista);
        return lista;
    }

    int childCount() const override { return int(hijos().size()); }

    QAccessibleInterface *child(int indice) const override
    {
        const QList<QQuickItem *> lista = hijos();
        return indice >= 0 && indice < lista.size() ? QAccessible::queryAccessibleInterface(lista.at(indice)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        return hijo ? int(hijos().indexOf(qobject_cast<QQuickItem *>(hijo->object()))) : -1;
    }

    QRect rect() const override
    {
        const QQuickItem *i = item();
        if (!i->window() || !i->isVisible() || qFuzzyIsNull(i->opacity()))
            return {};
        const QPointF esquina = i->mapToScene(QPointF(0, 0));
        return {i->window()->mapToGlobal(esquina.toPoint()), QSize(int(i->width()), int(i->height()))};
    }

    QAccessible::Role role() const override
    {
        const QObject *a = adjunto(item());
        const int r = a ? a->property("role").toInt() : 0;
        return r ? QAccessible::Role(r) : QAccessible::Client;
    }

    QString text(QAccessible::Text tipo) const override
    {
        const QObject *a = adjunto(item());
        if (!a)
            return {};
        if (tipo == QAccessible::Name)
            return a->property("name").toString();
        if (tipo == QAccessible::Description)
            return a->property("description").toString();
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QQuickItem *i = item();
        const QQuickWindow *ventana = i->window();
        if (!ventana || !ventana->isVisible() || !i->isVisible() || qFuzzyIsNull(i->opacity()))
            s.invisible = true;
        if (!i->isEnabled())
            s.disabled = true;
        if (i->hasActiveFocus())
            s.focused = true;
        return s;
    }
};

// A popup's own frame (Qt Quick's popup item) is in the reader's tree only when accessibility
// started after the popup was built: then it is a dialog of its own, unnamed, around the content
// that names the dialog (a content with the dialog role, there for the case the frame is not).
// One dialog then: the frame takes the content's role, name and description, and the content
// reads as a plain part of it.
[[nodiscard]] bool esMarco(const QQuickItem *item)
{
    return item && item->inherits("QQuickPopupItem");
}

[[nodiscard]] const QQuickItem *contenidoDialogo(const QQuickItem *marco)
{
    const auto *contenido = marco->property("contentItem").value<QQuickItem *>();
    const QObject *a = contenido ? adjunto(contenido) : nullptr;
    return a && a->property("role").toInt() == QAccessible::Dialog ? contenido : nullptr;
}

class MarcoAccesible : public ElementoAccesible
{
public:
    using ElementoAccesible::ElementoAccesible;

    QAccessible::Role role() const override { return QAccessible::Dialog; }

    QString text(QAccessible::Text tipo) const override
    {
        const QQuickItem *contenido = contenidoDialogo(item());
        const QObject *a = contenido ? adjunto(contenido) : nullptr;
        if (a && (tipo == QAccessible::Name || tipo == QAccessible::Description))
            return a->property(tipo == QAccessible::Name ? "name" : "description").toString();
        return ElementoAccesible::text(tipo);
    }
};

class ContenidoAccesible : public ElementoAccesible
{
public:
    using ElementoAccesible::ElementoAccesible;

    [[nodiscard]] bool enMarco() const { return accesible(item()->parentItem()); }

    QAccessible::Role role() const override { return enMarco() ? QAccessible::Client : QAccessible::Dialog; }

    QString text(QAccessible::Text tipo) const override
    {
        return enMarco() ? QString() : ElementoAccesible::text(tipo);
    }
};

// The progress of an action: busy whenever it is shown.
class OcupadoAccesible : public ElementoAccesible
{
public:
    using ElementoAccesible::ElementoAccesible;

    QAccessible::State state() const override
    {
        QAccessible::State s = ElementoAccesible::state();
        // A page's BusyIndicator is busy while it runs.
        const QVariant corre = item()->property("running");
        s.busy = !s.invisible && (!corre.isValid() || corre.toBool());
        return s;
    }
};

// A heading: a text of the app with `encabezado`, named by its Accessible name or its text.
class EncabezadoAccesible : public ElementoAccesible
{
public:
    using ElementoAccesible::ElementoAccesible;

    QAccessible::Role role() const override { return QAccessible::Heading; }

    QString text(QAccessible::Text tipo) const override
    {
        QString texto = ElementoAccesible::text(tipo);
        if (tipo == QAccessible::Name && texto.isEmpty())
            texto = item()->property("text").toString();
        return texto;
    }
};

// A swipe view that shows one form at a time under a strip of tabs: Qt Quick makes it a second
// page tab list, unnamed, with nothing to choose in it; the reader gets the form's grouping,
// named by its view (the tab shown).
class HojasAccesible : public ElementoAccesible
{
public:
    using ElementoAccesible::ElementoAccesible;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
};

// A button of the app: as Qt Quick shows it to the reader (its role, name, checked and pressed
// states, the press action, which its handler answers), and besides, disabled while it is.
class BotonAccesible : public ElementoAccesible, public QAccessibleActionInterface
{
public:
    using ElementoAccesible::ElementoAccesible;

    // The role that the view gives (`rol`, which outlasts a late start of accessibility), or a
    // push button's, which Qt Quick keeps to itself.
    QAccessible::Role role() const override
    {
        if (const int rol = item()->property("rol").toInt(); rol > 0 && rol != QAccessible::Button)
            return QAccessible::Role(rol);
        const QAccessible::Role r = ElementoAccesible::role();
        return r == QAccessible::Client ? QAccessible::Button : r;
    }

    // Its text when the Accessible name is blank: a control that accessibility reaches after it
    // was built has its QML name reset.
    QString text(QAccessible::Text tipo) const override
    {
        QString texto = ElementoAccesible::text(tipo);
        if (tipo == QAccessible::Name && texto.isEmpty())
            texto = item()->property("text").toString();
        return texto;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ElementoAccesible::state();
        const QObject *a = adjunto(item());
        s.focusable = item()->activeFocusOnTab() || a->property("focusable").toBool();
        // A choice the view marks (`marcable`, `marcado`) is checked or not, as a check box is.
        const bool marcable = item()->property("marcable").toBool();
        s.checkable = marcable || a->property("checkable").toBool();
        s.checked = marcable ? item()->property("marcado").toBool() : a->property("checked").toBool();
        s.pressed = a->property("pressed").toBool();
        s.selectable = a->property("selectable").toBool();
        s.selected = a->property("selected").toBool();
        // A main button at work (`ocupado`) takes no press: busy, and so disabled to the reader.
        if (item()->property("ocupado").toBool())
            s.busy = s.disabled = true;
        // The header of a card that opens and closes (`desplegado`).
        if (const QVariant desplegado = item()->property("desplegado"); desplegado.isValid()) {
            s.expandable = true;
            s.expanded = desplegado.toBool();
            s.collapsed = !s.expanded;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return ElementoAccesible::interface_cast(tipo);
    }

    QStringList actionNames() const override
    {
        QStringList acciones{pressAction()};
        if (state().focusable)
            acciones << setFocusAction();
        return acciones;
    }
    void doAction(const QString &accion) override
    {
        if (accion == pressAction())
            QMetaObject::invokeMethod(adjunto(item()), "pressAction");
        else if (accion == setFocusAction())
            item()->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A tab of the bottom bar: a page tab, whatever role accessibility left it.
class PestanaAccesible : public BotonAccesible
{
public:
    using BotonAccesible::BotonAccesible;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
};

// A switch: Qt Quick 6.4 shows it as a plain button, and has no switch role; a check box is
// the role that carries its state to the reader.
class InterruptorAccesible : public BotonAccesible
{
public:
    using BotonAccesible::BotonAccesible;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
};

// A range shown by value: the progress bar (value from `from` to `to`) and the time wheels, spin
// buttons whose value is the index shown (an hour, a minute).
class ValorAccesible : public ElementoAccesible, public QAccessibleValueInterface, public QAccessibleActionInterface
{
public:
    ValorAccesible(QQuickItem *item, QAccessible::Role rol)
        : ElementoAccesible(item)
        , rol_(rol)
    { }

    [[nodiscard]] bool rueda() const { return rol_ == QAccessible::SpinBox; }

    QAccessible::Role role() const override { return rol_; }

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Value)
            return rueda() ? ElementoAccesible::text(QAccessible::Name).section(u' ', -1)
                           : QString::number(qRound(100 * fraccion())) + u'%';
        return ElementoAccesible::text(tipo);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ElementoAccesible::state();
        s.focusable = rueda();
        s.busy = !rueda() && !s.invisible && item()->property("indeterminate").toBool();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (tipo == QAccessible::ActionInterface && rueda())
            return static_cast<QAccessibleActionInterface *>(this);
        return ElementoAccesible::interface_cast(tipo);
    }

    QVariant currentValue() const override { return item()->property(rueda() ? "currentIndex" : "value"); }
    void setCurrentValue(const QVariant &valor) override
    {
        if (rueda())
            item()->setProperty("currentIndex", valor.toInt());
    }
    QVariant maximumValue() const override
    {
        return rueda() ? QVariant(item()->property("count").toInt() - 1) : item()->property("to");
    }
    QVariant minimumValue() const override { return rueda() ? QVariant(0) : item()->property("from"); }
    QVariant minimumStepSize() const override { return 1; }

    // The wheel's arrows, as its Accessible handlers answer them.
    QStringList actionNames() const override { return {increaseAction(), decreaseAction(), setFocusAction()}; }
    void doAction(const QString &accion) override
    {
        if (accion == setFocusAction())
            item()->forceActiveFocus(Qt::OtherFocusReason);
        else if (accion == increaseAction() || accion == decreaseAction())
            QMetaObject::invokeMethod(
                adjunto(item()), accion == increaseAction() ? "increaseAction" : "decreaseAction");
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    [[nodiscard]] double fraccion() const
    {
        const double desde = item()->property("from").toDouble();
        const double hasta = item()->property("to").toDouble();
        return hasta > desde ? (item()->property("value").toDouble() - desde) / (hasta - desde) : 0;
    }

    QAccessible::Role rol_;
};

// A text field, which may hold a password: the reader gets what the screen shows.
class CampoAccesible : public ElementoAccesible, public QAccessibleTextInterface, public QAccessibleActionInterface
{
public:
    using ElementoAccesible::ElementoAccesible;

    [[nodiscard]] bool oculto() const { return item()->property("echoMode").toInt() != 0; }

    QAccessible::Role role() const override { return QAccessible::EditableText; }

    QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Value)
            return accesibilidad::textoVisible(item());
        // Qt Quick blanks the Accessible name of a field while it masks its text.
        if (tipo == QAccessible::Name) {
            const QString nombre = item()->property("nombreAccesible").toString();
            if (!nombre.isEmpty())
                return nombre;
        }
        QString texto = ElementoAccesible::text(tipo);
        const QString pista = item()->property("placeholderText").toString();
        if (tipo == QAccessible::Name && texto.isEmpty())
            texto = pista;
        // Qt Quick describes a field by its hint; a hint of mask characters only ("······")
        // would be read out as a row of dots.
        if (tipo == QAccessible::Description && texto == pista
            && std::none_of(pista.cbegin(), pista.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            return {};
        return texto;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ElementoAccesible::state();
        s.focusable = !s.disabled;
        s.passwordEdit = oculto();
        s.readOnly = item()->property("readOnly").toBool();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (tipo == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return ElementoAccesible::interface_cast(tipo);
    }

    // Text: the visible text only, so a masked password reads as its mask.
    void selection(int indice, int *inicio, int *fin) const override
    {
        *inicio = indice == 0 ? item()->property("selectionStart").toInt() : 0;
        *fin = indice == 0 ? item()->property("selectionEnd").toInt() : 0;
    }
    int selectionCount() const override
    {
        return item()->property("selectionStart").toInt() != item()->property("selectionEnd").toInt() ? 1 : 0;
    }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return item()->property("cursorPosition").toInt(); }
    void setCursorPosition(int posicion) override { item()->setProperty("cursorPosition", posicion); }
    QString text(int inicio, int fin) const override
    {
        return accesibilidad::textoVisible(item()).mid(inicio, fin - inicio);
    }
    int characterCount() const override { return int(accesibilidad::textoVisible(item()).size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int *inicio, int *fin) const override
    {
        *inicio = 0;
        *fin = characterCount();
        return {};
    }

    // Actions: only focus, as Qt Quick offers for its text fields.
    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString &accion) override
    {
        if (accion == setFocusAction())
            item()->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// Consulted for every class of an object from the most derived up, before Qt Quick's own
// interfaces (which answer only at QQuickItem).
QAccessibleInterface *fabrica(const QString &clase, QObject *objeto)
{
    auto *item = qobject_cast<QQuickItem *>(objeto);
    if (!item || !accesible(item))
        return nullptr;
    if (clase == QLatin1String("IndicadorOcupado") || clase == QLatin1String("QQuickBusyIndicator"))
        return new OcupadoAccesible(item);
    if (clase == QLatin1String("QQuickSwitch"))
        return new InterruptorAccesible(item);
    if (clase == QLatin1String("QQuickProgressBar"))
        return new ValorAccesible(item, QAccessible::ProgressBar);
    if (clase == QLatin1String("QQuickTumbler"))
        return new ValorAccesible(item, QAccessible::SpinBox);
    if (clase == QLatin1String("QQuickPopupItem"))
        return new MarcoAccesible(item);
    if (esMarco(item->parentItem()) && contenidoDialogo(item->parentItem()) == item)
        return new ContenidoAccesible(item);
    if (clase == QLatin1String("QQuickSwipeView"))
        return new HojasAccesible(item);
    if (clase == QLatin1String("QQuickLabel") && item->property("encabezado").toBool())
        return new EncabezadoAccesible(item);
    // The app's buttons, which press through `pulsar`: Qt Quick 6.4 never says that a control is
    // disabled.
    // The bottom bar's tab buttons answer the press action through their handler alike.
    if (clase == QLatin1String("QQuickTabButton"))
        return new PestanaAccesible(item);
    if (clase == QLatin1String("QQuickAbstractButton") && item->metaObject()->indexOfMethod("pulsar()") != -1)
        return new BotonAccesible(item);
    // Every text field: whether it masks its text changes with its eye button, after the
    // interface was made.
    if (clase == QLatin1String("QQuickTextInput"))
        return new CampoAccesible(item);
    return nullptr;
}

void instalar()
{
    QAccessible::installFactory(fabrica);
}

} // namespace

// Defined here so that linking the type links the start-up function too.
IndicadorOcupado::IndicadorOcupado(QQuickItem *parent)
    : QQuickItem(parent)
{ }

Q_COREAPP_STARTUP_FUNCTION(instalar)

QString accesibilidad::textoVisible(const QQuickItem *campo)
{
    return campo->property(campo->property("echoMode").toInt() != 0 ? "displayText" : "text").toString();
}
