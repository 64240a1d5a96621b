#include "escritorio_falso.h"
#include "platform/bandeja_dbus.h"
#include "platform/notificaciones.h"

#include <QSignalSpy>
#include <QTest>

// The desktop's notifications and notification-area icon over a private session bus, against
// fakes that record what the app sends.
class EscritorioDbusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "sin bus de sesión: corre bajo dbus-run-session");
    }

    // The text goes as plain text with the default action; the app's own notification, and only
    // it, reports its activation. Without a service the notice is dropped.
    void notificacion()
    {
        NotificacionesDbus n;
        QSignalSpy activada(&n, &Notificaciones::activada);
        n.mostrar(QStringLiteral("Asistelo"), QStringLiteral("sin servicio"));

        escritorio_falso::Notificaciones falso;
        QVERIFY(falso.registrar());
        falso.recibidas.append({1, {}, {}, {}, {}, {}}); // one of another app
        n.mostrar(QStringLiteral("Asistelo"), QStringLiteral("¿Ya regresaste de comer? <b>Tu</b> comida & más"));
        QTRY_COMPARE(falso.recibidas.size(), 2);
        const auto &r = falso.recibidas.at(1);
        QCOMPARE(r.app, QStringLiteral("Asistelo"));
        QCOMPARE(r.titulo, QStringLiteral("Asistelo"));
        QCOMPARE(r.cuerpo, QStringLiteral("¿Ya regresaste de comer? &lt;b&gt;Tu&lt;/b&gt; comida &amp; más"));
        QCOMPARE(r.acciones, (QStringList{QStringLiteral("default"), QStringLiteral("Checar")}));
        QCOMPARE(r.pistas.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("mx.asistelo.asistelo"));

        falso.activar(1);
        QTest::qWait(200);
        QCOMPARE(activada.size(), 0);
        falso.activar(2);
        QTRY_COMPARE(activada.size(), 1);
    }

    // The icon registers with the watcher when there is one, says the day's state and offers
    // its menu; it is gone with the watcher, and back when a watcher comes.
    void icono()
    {
        BandejaDbus b;
        QSignalSpy visible(&b, &Bandeja::visibleChanged);
        b.fijarEstado(QStringLiteral("Sin entrada"));
        b.mostrar();
        QTest::qWait(200);
        QVERIFY(!b.visible());

        auto vigia = std::make_unique<escritorio_falso::Vigia>();
        QVERIFY(vigia->registrar());
        QTRY_VERIFY(b.visible());
        QCOMPARE(vigia->registrados.size(), 1);
        QVERIFY(vigia->registrados.first().startsWith(QStringLiteral("org.kde.StatusNotifierItem-")));
        QCOMPARE(vigia->pista(), QStringLiteral("Asistelo|Sin entrada"));
        b.fijarEstado(QStringLiteral("En jornada desde las 09:02"));
        QCOMPARE(vigia->pista(), QStringLiteral("Asistelo|En jornada desde las 09:02"));
        QCOMPARE(vigia->propiedad(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        // The program's icon in three sizes, for a host whose icon theme lacks it.
        sni::Imagenes imagenes;
        vigia->propiedad(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> imagenes;
        QCOMPARE(imagenes.size(), 3);
        QCOMPARE(imagenes.at(1).ancho, 32);
        QCOMPARE(imagenes.at(1).bytes.size(), 32 * 32 * 4);
        QCOMPARE(vigia->menu(),
            (QList<QPair<int, QString>>{
                {1, QStringLiteral("Abrir Asistelo")}, {2, QStringLiteral("Checar")}, {3, QStringLiteral("Salir")}}));

        QSignalSpy abrir(&b, &Bandeja::abrir), checar(&b, &Bandeja::checar), salir(&b, &Bandeja::salir);
        QVERIFY(vigia->elegir(2));
        QTRY_COMPARE(checar.size(), 1);
        QVERIFY(vigia->elegir(1));
        QTRY_COMPARE(abrir.size(), 1);
        QVERIFY(vigia->elegir(3));
        QTRY_COMPARE(salir.size(), 1);
        QCOMPARE(checar.size(), 1);

        vigia.reset();
        QTRY_VERIFY(!b.visible());
        vigia = std::make_unique<escritorio_falso::Vigia>();
        QVERIFY(vigia->registrar());
        QTRY_VERIFY(b.visible());

        // Taken down, its name leaves the bus.
        const QString nombre = vigia->registrados.first();
        b.ocultar();
        QVERIFY(!b.visible());
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(nombre).value());
    }
};

QTEST_GUILESS_MAIN(EscritorioDbusTest)
#include "escritorio_dbus_test.moc"
