// The app's module as the engine loads it: it registers the types and, as soon as the engine
// takes the module (before the window exists), adds the icon font and has the store start
// reading what the entry will load. The engine is then still loading the views on its own
// thread, so those reads no longer wait for it.
#include "core/fuente_iconos.h"
#include "main.h"

#include <QtQml/qqmlextensionplugin.h>

extern void qml_register_types_Asistelo();
Q_GHS_KEEP_REFERENCE(qml_register_types_Asistelo)

class AsisteloPlugin : public QQmlEngineExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)

public:
    explicit AsisteloPlugin(QObject *parent = nullptr)
        : QQmlEngineExtensionPlugin(parent)
    {
        volatile auto registro = &qml_register_types_Asistelo;
        Q_UNUSED(registro)
    }

    // Called on the engine's thread.
    void initializeEngine(QQmlEngine *, const char *) override
    {
        fuente_iconos::empezar();
        Entrada::precargar();
    }
};

#include "plugin.moc"
