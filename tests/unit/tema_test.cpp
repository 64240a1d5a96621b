/*
 * Exercises the theme object and the pure helpers that format dates, times, text scale and page
 * width. The theme tests build a new Entorno whose fake store stands behind the API, run the
 * asynchronous calls to their end with esperar(), and then compare both the object and what the
 * store holds. The helper tests are tables: a _data slot fills the rows and its namesake compares
 * one row per run. Expected local times depend on the time zone that initTestCase() sets before
 * the other slots run.
 */
#include "core/fechas.h"
#include "core/tema.h"
#include "entorno.h"
#include "esperar.h"
#include "platform/text_scale.h"

#include <QJsonValue>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

class TemaTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot first by its name, and runs each _data slot just before the test of
    // the same name.
    void initTestCase();
    void cargar_data();
    void cargar();
    void alternarCambiaAntesDeGuardar();
    void temas();
    void avisoNuevoReemplazaAlAnterior();
    void fmtFecha_data();
    void fmtFecha();
    void fechaHoraYHora_data();
    void fechaHoraYHora();
    void escalaDeTexto_data();
    void escalaDeTexto();
    void anchoContenido_data();
    void anchoContenido();
};

void TemaTest::cargar_data()
{
    // A QVariant column lets a row hold "nothing stored" as an invalid value, distinct from a
    // stored empty string.
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<bool>("oscuro");
    QTest::newRow("ausente") << QVariant() << false;
    QTest::newRow("oscuro") << QVariant("oscuro") << true;
    QTest::newRow("claro") << QVariant("claro") << false;
    // The stored word must match exactly: another case or a trailing space falls back to light, as
    // an absent value does.
    QTest::newRow("mayúsculas") << QVariant("Oscuro") << false;
    QTest::newRow("con espacio") << QVariant("oscuro ") << false;
    QTest::newRow("vacío") << QVariant("") << false;
}

void TemaTest::cargar()
{
    QFETCH(QVariant, guardado);
    QFETCH(bool, oscuro);
    Entorno e;
    // An invalid value leaves the key out of the store, so that row tests a missing entry and not
    // an empty one.
    if (guardado.isValid())
        e.almacen.valores["tema"] = guardado.toString();
    Tema tema(e.api);
    esperar(tema.cargar());
    QCOMPARE(tema.oscuro(), oscuro);
    QCOMPARE(tema.estilo().oscuro, oscuro);
}

void TemaTest::alternarCambiaAntesDeGuardar()
{
    Entorno e;
    Tema tema(e.api);
    QSignalSpy cambios(&tema, &Tema::modoChanged);
    // Starts from light because nothing is stored or loaded. Each switch must emit one
    // modoChanged, hence the count of 2 after going to dark and back.
    esperar(tema.alternar());
    QCOMPARE(tema.modo(), Tema::Modo::Oscuro);
    QCOMPARE(e.almacen.valores["tema"], "oscuro");
    esperar(tema.alternar());
    QCOMPARE(tema.modo(), Tema::Modo::Claro);
    QCOMPARE(e.almacen.valores["tema"], "claro");
    QCOMPARE(cambios.count(), 2);

    // A failed write leaves the new mode for this run and reaches the caller.
    e.almacen.fallar = true;
    // This third switch goes from light to dark while the store refuses the write, so the object
    // is dark and the stored word stays "claro".
    QVERIFY(esperar(tema.alternar()).errorComo<StoreError>());
    QVERIFY(tema.oscuro());
    QCOMPARE(e.almacen.valores["tema"], "claro");
}

void TemaTest::temas()
{
    const Estilo claro = Tema::claro();
    const Estilo oscuro = Tema::oscuroEstilo();
    QCOMPARE(claro, Tema::base(false));
    QCOMPARE(claro.primario, QColor(0xFFFF7900));
    QCOMPARE(oscuro.primario, QColor(0xFFFF9A3D));
    QCOMPARE(claro.fondo, QColor(0xFFFFF8F1));
    QCOMPARE(oscuro.fondo, QColor(0xFF0F1220));
    QCOMPARE(claro.barra, QColor(0xFF0F2742));
    QCOMPARE(oscuro.barra, QColor(0xFF171B2E));
    QCOMPARE(claro.tarjeta, QColor(Qt::white));
    QCOMPARE(oscuro.tarjeta, QColor(0xFF171B2E));
    QCOMPARE(claro.bordeTarjeta, QColor(0xFFE5E7EB));
    QCOMPARE(oscuro.bordeTarjeta, QColor(0xFF272C45));
    // The inactive icon in dark mode is drawn at 70 % opacity, expressed as an alpha out of 255.
    QCOMPARE(oscuro.navIconoInactivo.alpha(), qRound(255 * 0.70));
    QCOMPARE(claro.navIconoInactivo, QColor(0xFF0F2742));
    // Sizes and these three colours do not vary with the mode; a change to one style alone breaks
    // this loop.
    for (const Estilo &e : {claro, oscuro}) {
        QCOMPARE(e.radioTarjeta, 16);
        QCOMPARE(e.radioCampo, 16);
        QCOMPARE(e.altoBoton, 50);
        QCOMPARE(e.altoBotonContorno, 48);
        QCOMPARE(e.radioBoton, 12);
        QCOMPARE(e.altoNav, 68);
        QCOMPARE(e.bordeCampo, QColor(0xFFD5DEE8));
        QCOMPARE(e.error, QColor(0xFFB91C1C));
        QCOMPARE(e.avisoInfo, QColor(0xFF0B1D33));
    }
}

void TemaTest::avisoNuevoReemplazaAlAnterior()
{
    Entorno e;
    Tema tema(e.api);
    tema.aviso("Primero");
    tema.aviso("Segundo", true);
    QCOMPARE(tema.avisoTexto(), "Segundo");
    QVERIFY(tema.avisoError());
    QVERIFY(tema.avisoVisible());

    // The second notice gets its full time, counted from when it was shown.
    QTest::qWait(Tema::kDuracionAviso / 2);
    // Shown halfway through the time of "Segundo" and without the error flag, so it must also
    // clear the error mark left by that notice.
    tema.aviso("Tercero");
    QVERIFY(!tema.avisoError());
    // By now a full duration plus 200 ms has passed since "Segundo" but only half plus 200 ms
    // since "Tercero". A timer still running from the earlier notice would have hidden this one.
    QTest::qWait(Tema::kDuracionAviso / 2 + 200);
    QVERIFY(tema.avisoVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!tema.avisoVisible(), Tema::kDuracionAviso);
}

void TemaTest::initTestCase()
{
    // Six hours behind UTC, no daylight saving time.
    qputenv("TZ", "CST6");
    // POSIX counts the offset westward, so a positive 6 is UTC−6. The C library takes up the
    // changed variable through tzset().
    tzset();
}

void TemaTest::fmtFecha_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("fecha") << QVariant("2025-03-05") << "05/03/2025";
    QTest::newRow("fecha y hora") << QVariant("2025-03-05T08:30:00") << "05/03/2025";
    // Text without the shape of a day comes back unchanged: this one is under ten characters, and
    // "2025/03-05" gives two pieces at the hyphens, not three.
    QTest::newRow("corta") << QVariant("2025-3-5") << "2025-3-5";
    QTest::newRow("sin guiones") << QVariant("05/03/2025 10:00") << "05/03/2025 10:00";
    QTest::newRow("ausente") << QVariant() << "";
    QTest::newRow("número de 8 cifras") << QVariant(20250305) << "20250305";
    QTest::newRow("dos piezas") << QVariant("2025/03-05") << "2025/03-05";
    // Only the first ten characters make the day, so whatever follows them is dropped.
    QTest::newRow("hora tras diez") << QVariant("2025-03-05-1") << "05/03/2025";
    // Shaped as a day but none of the calendar, or of this service's span: missing, not garbage.
    QTest::newRow("mes 13") << QVariant("2025-13-45") << "";
    QTest::newRow("30 de febrero") << QVariant("2025-02-30T10:00:00") << "";
    QTest::newRow("año 1") << QVariant("0001-01-01") << "";
    QTest::newRow("año 9999") << QVariant("9999-12-31") << "";
    QTest::newRow("letras") << QVariant("abcd-ef-gh") << "";
    // Ten characters and three pieces give it the shape of a day, but "3" and "5xx" are no month
    // and day, so the result is empty and not the original text.
    QTest::newRow("piezas cortas de diez") << QVariant("2025-3-5xx") << "";
    QTest::newRow("vacía") << QVariant("") << "";
    // The first day of the accepted span is itself accepted.
    QTest::newRow("límites del lapso") << QVariant("1900-01-01") << "01/01/1900";
}

void TemaTest::fechaHoraYHora_data()
{
    QTest::addColumn<QJsonValue>("valor");
    QTest::addColumn<QString>("fechaHora");
    QTest::addColumn<QString>("hora");
    // 16:07 UTC less six hours is 10:07 local. A full timestamp is not a time of day, so the
    // second result is empty.
    QTest::newRow("fecha y hora") << QJsonValue("2025-03-05T16:07:00Z") << "05/03/2025 10:07"
                                  << "";
    QTest::newRow("hora") << QJsonValue("09:00") << ""
                          << "09:00";
    // A valid time is returned as written: no zero is added here, nor are the seconds cut from
    // "18:00:00".
    QTest::newRow("hora de una cifra") << QJsonValue("9:05") << ""
                                       << "9:05";
    QTest::newRow("con segundos") << QJsonValue("18:00:00") << ""
                                  << "18:00:00";
    // 24:00 is the one time accepted past 23:59 in this table; 24:30 is refused.
    QTest::newRow("medianoche de cierre") << QJsonValue("24:00") << ""
                                          << "24:00";
    QTest::newRow("99:99") << QJsonValue("99:99") << ""
                           << "";
    QTest::newRow("24:30") << QJsonValue("24:30") << ""
                           << "";
    QTest::newRow("minuto 60") << QJsonValue("10:60") << ""
                               << "";
    QTest::newRow("año 1") << QJsonValue("0001-01-01T00:00:00Z") << ""
                           << "";
    QTest::newRow("mes 13") << QJsonValue("2025-13-01T10:00:00Z") << ""
                            << "";
    QTest::newRow("basura") << QJsonValue("ayer") << ""
                            << "";
    QTest::newRow("número") << QJsonValue(900) << ""
                            << "";
    QTest::newRow("vacío") << QJsonValue("") << ""
                           << "";
    QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << ""
                             << "";
}

void TemaTest::fechaHoraYHora()
{
    QFETCH(QJsonValue, valor);
    QFETCH(QString, fechaHora);
    QFETCH(QString, hora);
    QCOMPARE(Tema::fmtFechaHora(valor), fechaHora);
    // No value becomes an empty string here, so the tables can write a refused time as "".
    QCOMPARE(fechas::hora(valor).value_or(QString()), hora);
}

void TemaTest::fmtFecha()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    QCOMPARE(Tema::fmtFecha(valor), texto);
}

void TemaTest::escalaDeTexto_data()
{
    QTest::addColumn<double>("plataforma");
    QTest::addColumn<double>("usada");
    // The platform's factor is held between 0.9 and 1.15: 2.0 drops to 1.15, 0.5 rises to 0.9, and
    // 1.1 passes untouched.
    QTest::newRow("2.0") << 2.0 << 1.15;
    QTest::newRow("0.5") << 0.5 << 0.9;
    QTest::newRow("1.0") << 1.0 << 1.0;
    QTest::newRow("1.1") << 1.1 << 1.1;
}

void TemaTest::escalaDeTexto()
{
    QFETCH(double, plataforma);
    QFETCH(double, usada);
    QCOMPARE(text_scale::acotada(plataforma), usada);
}

void TemaTest::anchoContenido_data()
{
    QTest::addColumn<double>("ventana");
    QTest::addColumn<double>("pagina");
    QTest::newRow("angosta") << 520.0 << 520.0;
    QTest::newRow("720 llena") << 720.0 << 720.0;
    // Up to and including 720 the page fills the window; one unit more and it is held at 560, so
    // the page gets narrower as the window crosses the limit.
    QTest::newRow("721 limita") << 721.0 << 560.0;
    QTest::newRow("ancha") << 1600.0 << 560.0;
}

void TemaTest::anchoContenido()
{
    QFETCH(double, ventana);
    QFETCH(double, pagina);
    QCOMPARE(Tema::anchoContenido(ventana), pagina);
}

QTEST_GUILESS_MAIN(TemaTest)
#include "tema_test.moc"
