/*
 * Runs the state against a recording launcher, so no browser opens. Each version row is checked
 * through the static formatter and again through a constructed state, while the link test reads
 * the addresses back from the launcher and counts the mensaje signal to tell success from failure.
 */
#include "features/acerca/acerca_page_state.h"
#include "platform/lanzador.h"

#include <QSignalSpy>
#include <QTest>

// The about screen's state: the version text and the legal pages it opens.
class AcercaPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void version_data();
    void version();
    void enlaces();
};

// Qt Test pairs this with version() by the _data suffix and runs that once per row; the column
// names and types must match its QFETCH lines.
void AcercaPageStateTest::version_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("texto");
    QTest::newRow("versión y compilación") << "2.1.0+57"
                                           << "2.1.0 (compilación 57)";
    QTest::newRow("la de esta compilación") << "1.1.1+12"
                                            << "1.1.1 (compilación 12)";
    // With no "+" part there is no build number to show, so "1.1.1" gives the same placeholder as
    // an empty string.
    QTest::newRow("sin compilación") << "1.1.1"
                                     << "Consultando…";
    QTest::newRow("sin versión") << ""
                                 << "Consultando…";
}

void AcercaPageStateTest::version()
{
    QFETCH(QString, version);
    QFETCH(QString, texto);
    QCOMPARE(AcercaPageState::textoVersion(version), texto);
    LanzadorGrabador lanzador;
    QCOMPARE(AcercaPageState(lanzador, "web.example", version).version(), texto);
}

void AcercaPageStateTest::enlaces()
{
    LanzadorGrabador lanzador;
    AcercaPageState estado(lanzador, "web.example:8444", "1.1.1+12");
    // Attached before the first abrir, so the zero count below covers all three openings.
    QSignalSpy mensajes(&estado, &AcercaPageState::mensaje);
    estado.abrir(AcercaPageState::Enlace::Terminos);
    estado.abrir(AcercaPageState::Enlace::Privacidad);
    estado.abrir(AcercaPageState::Enlace::EliminarCuenta);
    // Compares order as well as content: https, the host with its port 8444 kept, and a closing
    // slash on each path.
    QCOMPARE(lanzador.abiertas,
        QList<QUrl>({QUrl("https://web.example:8444/terminos/"), QUrl("https://web.example:8444/privacidad/"),
            QUrl("https://web.example:8444/eliminar-cuenta/")}));
    QCOMPARE(mensajes.count(), 0);

    // A launcher that opens nothing: the worker is told, each time.
    lanzador.abre = false;
    // The same page twice: a repeated failure must be announced again, taking the count from 0 to
    // 2.
    estado.abrir(AcercaPageState::Enlace::Privacidad);
    estado.abrir(AcercaPageState::Enlace::Privacidad);
    QCOMPARE(mensajes.count(), 2);
    QCOMPARE(mensajes.constLast().constFirst().toString(), "No se pudo abrir el enlace.");
}

QTEST_GUILESS_MAIN(AcercaPageStateTest)
#include "acerca_page_state_test.moc"
