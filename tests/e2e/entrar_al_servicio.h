#pragma once

#include "app_de_prueba.h"
#include "manejo.h"
#include "platform/memory_store.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The password of every demo worker of the local service.
inline const QString kClaveDemo = QStringLiteral("Asistelo2026");

// Opens the app and signs in through its sign-in screen against the local service, past the PIN
// offer; the window once the item named `espera` shows, else null.
inline QQuickWindow *entrarAlServicio(MotorApp &app, MemoryStore &almacen, const QString &correo,
    const QString &password = kClaveDemo, const QString &espera = QStringLiteral("homePage"))
{
    almacen.valores.insert("pin_ofrecido", "1");
    QQuickWindow *ventana = app.abrir();
    const auto ver = [&ventana](const QString &nombre) { return manejo::visible(ventana, nombre); };
    if (!ventana || !ver("correo"))
        return nullptr;
    ver("correo")->setProperty("text", QString());
    const bool dentro = manejo::escribir(ventana, ver("correo"), correo)
        && manejo::escribir(ventana, ver("password"), password) && manejo::pulsar(ventana, ver("entrar"))
        && QTest::qWaitFor([&] { return ver(espera) != nullptr; }, 10000);
    return dentro ? ventana : nullptr;
}
