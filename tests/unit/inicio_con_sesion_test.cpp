#include "platform/inicio_con_sesion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Starting at sign-in through the desktop's autostart folder: the entry written, read back and
// removed, for a program whose path needs quoting.
class InicioConSesionTest : public QObject
{
    Q_OBJECT

private slots:
    void escribeYQuita()
    {
        QTemporaryDir dir;
        const QString carpeta = dir.filePath("config/autostart");
        InicioConSesionXdg inicio(carpeta, "/opt/mis apps/$asistelo%");
        QVERIFY(!inicio.activo());
        QVERIFY(inicio.fijar(false));

        QVERIFY(inicio.fijar(true));
        QVERIFY(inicio.activo());
        QFile f(carpeta + "/mx.asistelo.asistelo.desktop");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        QVERIFY(texto.startsWith("[Desktop Entry]\n"));
        QVERIFY(texto.contains("\nType=Application\n"));
        QVERIFY(texto.contains("\nExec=\"/opt/mis apps/\\$asistelo%%\"\n"));
        // Turned on twice, the entry is still one.
        QVERIFY(inicio.fijar(true));
        QVERIFY(inicio.activo());

        QVERIFY(inicio.fijar(false));
        QVERIFY(!inicio.activo());
        QVERIFY(!QFile::exists(f.fileName()));
    }

    void carpetaImposible()
    {
        // A file stands where the folder would go: nothing is written, and it says so.
        QTemporaryDir dir;
        QFile estorbo(dir.filePath("autostart"));
        QVERIFY(estorbo.open(QIODevice::WriteOnly));
        estorbo.close();
        InicioConSesionXdg inicio(estorbo.fileName(), "/usr/bin/asistelo");
        QVERIFY(!inicio.fijar(true));
        QVERIFY(!inicio.activo());
    }
};

QTEST_GUILESS_MAIN(InicioConSesionTest)
#include "inicio_con_sesion_test.moc"
