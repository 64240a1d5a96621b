/*
 * Checks the updater in two ways. Tables of rows feed its two pure functions, the version
 * comparison and the test of an offer, while the remaining tests run it against a fake HTTPS
 * service and a recorder that stands in for the installer. In those, a manifest answer is set on
 * the service, a check reads it and publishes or withdraws the offer, and a download then takes
 * its address, version and digest from that offer, so the check has to end first. Results are read
 * from the recorder, the service's list of requests, the change signal and whatever stays in the
 * temporary folder.
 */
#include "core/actualizador.h"
#include "esperar.h"
#include "platform/instalador.h"
#include "platform/lanzador.h"
#include "servicio_falso.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// QTest::addColumn and QFETCH carry values through QVariant, which needs the type declared as a
// metatype. The macro specializes a template of Qt's, so it has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(ServicioFalso::Respuesta)

namespace {

// Both constants are paths without a host. The fake service's host is known once it runs, so a
// full address is put together inside each test.
const QString kManifiesto = QStringLiteral("/assets/descargas/version.json");
const QString kDescarga = QStringLiteral("/descargas/instalador.exe");

// Gives 64 lower-case hex digits, as toHex() writes them; a test of upper case has to convert the
// result itself.
QString hexDe(const QByteArray &datos)
{
    return QString::fromLatin1(QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex());
}

// The fixed seed gives the same bytes on every run, so a failing download can be repeated exactly.
// Two calls with the same length return equal content.
QByteArray bytesAlAzar(qsizetype cuantos)
{
    // The buffer may start uninitialized because the loop below writes each byte of it.
    QByteArray b(cuantos, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (char &c : b)
        c = char(gen.bounded(256));
    return b;
}

// Checks nothing, so that the tables can also build entries the updater has to refuse.
QJsonObject entrada(const QString &version, const QString &url, const QString &sha256)
{
    return QJsonObject{{"version", version}, {"url", url}, {"sha256", sha256}};
}

// Puts the entry under "empleado" beside an unrelated array, which the updater has to pass over
// when it reads the manifest.
ServicioFalso::Respuesta manifiesto(const QJsonObject &empleado)
{
    return ServicioFalso::json(QJsonObject{{"empleado", empleado}, {"otros", QJsonArray{1, 2}}});
}

// Sets the body and the type alone. Status, delay and the other fields keep the defaults of
// Respuesta until the caller changes them on the returned value.
ServicioFalso::Respuesta texto(const QByteArray &cuerpo, const QByteArray &tipo)
{
    ServicioFalso::Respuesta r;
    r.cuerpo = cuerpo;
    r.tipo = tipo;
    return r;
}

// An updater at version 1.1.1+12 over the fake service, downloading into a folder of the test. Its
// installer is recorded, named as the Windows setup or as the given platform's starter names it.
struct Banco
{
    // The one limit fills all three durations of the configuration, so a test that passes 400 ms
    // shortens every wait at once. A null "como" gives the default recorder.
    explicit Banco(std::chrono::milliseconds plazo = std::chrono::seconds(15), const Instalador *como = nullptr)
        : instalador(como ? InstaladorGrabador(*como) : InstaladorGrabador())
        , actualizador(instalador,
              Actualizador::Config{servicio.host(), servicio.ca(), "1.1.1+12", temporal.path(), plazo, plazo, plazo})
    {
        // Samples the progress at each change signal, which turns the sequence of states into a
        // list a test can compare. The lambda holds this object's address, so a Banco has to stay
        // where it was built.
        QObject::connect(&actualizador, &Actualizador::cambiado, [this] { progresos.append(actualizador.progreso()); });
    }

    // The offer of this installer, published through a check.
    void ofrecer(const QByteArray &instalador, const QString &sha256, const QString &version = "9.0.0")
    {
        // The offer points back at the fake service, so the download that follows can be answered
        // and counted here.
        servicio.responder(
            "GET", kManifiesto, manifiesto(entrada(version, "https://" + servicio.host() + kDescarga, sha256)));
        esperar(actualizador.revisar());
        QVERIFY(actualizador.hayOferta());
        servicio.responder("GET", kDescarga, texto(instalador, "application/octet-stream"));
        // Publishing the offer emitted a change too; dropping its sample makes the first value in
        // the list belong to the download.
        progresos.clear();
    }

    [[nodiscard]] QStringList enTemporal() const
    {
        // Hidden entries are listed as well, so an empty result means that not even a dot file was
        // left behind.
        return QDir(temporal.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // Compares the whole path and adds each comparison as 0 or 1. A result of 0 proves that an
    // address was not asked for.
    [[nodiscard]] int peticionesA(const QString &ruta) const
    {
        int n = 0;
        for (const auto &p : servicio.peticiones())
            n += p.rutaCompleta == ruta;
        return n;
    }

    // The order of these members matters: they are built from top to bottom, and the updater's
    // configuration reads the service's host and authorities and the folder's path. On destruction
    // the updater goes before the three things it uses.
    ServicioFalso servicio;
    QTemporaryDir temporal;
    InstaladorGrabador instalador;
    Actualizador actualizador;
    QList<double> progresos;
};

} // namespace

// The self-updater: the version comparison, which offers are published, what a failed check
// keeps, and the download, digest check and start of the installer against a real HTTPS service.
class ActualizadorTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two names have to change together.
    void esMayor_data();
    void esMayor();
    void ofertaValida_data();
    void ofertaValida();
    void revisarPublicaSinSesionNiCabeceras();
    void revisarQueFallaConservaLaOferta();
    void revisarQueNoEsObjetoBorraLaOferta();
    void iniciarRevisaYArmaElReloj();
    void instalarConHuellaEnMayusculas();
    void huellaDistintaNoInicia();
    void descargaFallida_data();
    void descargaFallida();
    void instaladorQueNoArranca();
    void segundaPulsacionYOfertaNuevaDuranteLaDescarga();
    void sinTamanoElProgresoSigueEnCero();
    void sinOfertaNoHaceNada();
    void instaladorLinuxUsaElLanzador();
    void linuxSoloSuEntrada_data();
    void linuxSoloSuEntrada();
    void linuxDescargaSuPaquete();
};

// The rows fix how a version is cut and compared: three numeric pieces, with a missing one counted
// as 0. What cannot be read as a number must not make the remote version win.
void ActualizadorTest::esMayor_data()
{
    QTest::addColumn<QString>("remota");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<bool>("mayor");
    QTest::newRow("igual") << "1.4.0"
                           << "1.4.0" << false;
    QTest::newRow("parche mayor") << "1.4.0"
                                  << "1.3.9" << true;
    QTest::newRow("menos piezas, primera mayor") << "2.0"
                                                 << "1.9.9" << true;
    // Reading "v2" as 2 would make this true, since 2 is above 1; the letter spoils the piece
    // instead.
    QTest::newRow("letra antes de los dígitos") << "v2.0.0"
                                                << "1.0.0" << false;
    // As text "1.10.0" sorts before "1.9.9", because '1' comes before '9'. As numbers the second
    // pieces are 10 and 9, so the remote one is newer.
    QTest::newRow("10 contra 9, como números") << "1.10.0"
                                               << "1.9.9" << true;
    QTest::newRow("9 contra 10") << "1.9.9"
                                 << "1.10.0" << false;
    // The build number comes fourth, after 1, 4 and 0, so 7 against 3 is not looked at and the
    // versions are equal.
    QTest::newRow("compilación fuera de las tres piezas") << "1.4.0+7"
                                                          << "1.4.0+3" << false;
    QTest::newRow("1.4 es 1.4.0") << "1.4"
                                  << "1.4.0" << false;
    QTest::newRow("cuarta pieza no cuenta") << "1.4.0.9"
                                            << "1.4.0" << false;
    // The plus sign separates pieces as a dot does: 1, 4, 2 against 1, 4, 0. With only two pieces
    // before it, the build number moves into the third place and counts.
    QTest::newRow("compilación como tercera pieza") << "1.4+2"
                                                    << "1.4" << true;
    // The hyphen separates too, giving 1, 4, 1 against 1, 4, 0.
    QTest::newRow("sufijo como tercera pieza") << "1.4-1"
                                               << "1.4.0" << true;
    // Twenty nines do not fit even in 64 bits. The piece must neither wrap round to some number
    // nor win by its length.
    QTest::newRow("pieza más larga que un entero") << "99999999999999999999.0.0"
                                                   << "1.0.0" << false;
    // Trimming " 5" to 5 would give 1, 5, 0 against 1, 4, 0 and a true result; a piece with a
    // space in it is not accepted as a number.
    QTest::newRow("pieza con signo o espacio") << "1. 5.0"
                                               << "1.4.0" << false;
    QTest::newRow("vacía") << ""
                           << "0.0.1" << false;
    // No piece here is a number, and against 0.0.0 the result is a tie, not a newer version.
    QTest::newRow("null de un campo ausente") << "null"
                                              << "0.0.0" << false;
}

void ActualizadorTest::esMayor()
{
    QFETCH(QString, remota);
    QFETCH(QString, actual);
    QFETCH(bool, mayor);
    QCOMPARE(Actualizador::esMayor(remota, actual), mayor);
}

// Each refused row departs from the complete entry in a single field, so a failure names the rule
// that broke. The version in use is 1.1.1 for all of them.
void ActualizadorTest::ofertaValida_data()
{
    const QString url = "https://descargas.example/Asistelo.exe";
    // 63 letters and one digit make the 64 characters of a SHA-256 in hex. The refused digests
    // below are cut or extended from it.
    const QString sha = QString(63, u'a') + u'0';
    QTest::addColumn<QJsonObject>("entrada");
    QTest::addColumn<bool>("valida");
    QTest::newRow("completa") << entrada("1.2.0", url, sha) << true;
    QTest::newRow("huella en mayúsculas") << entrada("1.2.0", url, sha.toUpper()) << true;
    // A JSON number is accepted as a version: 2 is read as 2, 0, 0, which is above 1, 1, 1.
    QTest::newRow("versión numérica") << QJsonObject{{"version", 2}, {"url", url}, {"sha256", sha}} << true;
    QTest::newRow("misma versión") << entrada("1.1.1", url, sha) << false;
    QTest::newRow("dirección http") << entrada("1.2.0", "http://descargas.example/a.exe", sha) << false;
    // The scheme is compared with its case, so an address that a URL parser would treat as https
    // is still refused.
    QTest::newRow("HTTPS en mayúsculas") << entrada("1.2.0", "HTTPS://descargas.example/a.exe", sha) << false;
    QTest::newRow("huella de 63") << entrada("1.2.0", url, sha.left(63)) << false;
    QTest::newRow("huella de 65") << entrada("1.2.0", url, sha + u'a') << false;
    QTest::newRow("huella no hexadecimal") << entrada("1.2.0", url, QString(63, u'a') + u'g') << false;
    // 63 digits and a line break are 64 characters, so a check of the length alone would let this
    // through.
    QTest::newRow("huella con salto final") << entrada("1.2.0", url, sha.left(63) + u'\n') << false;
    // The version becomes part of the downloaded file's name, so a separator in it could lead the
    // path out of the download folder.
    QTest::newRow("versión que sale de la carpeta") << entrada("9.0.0/../../x", url, sha) << false;
    QTest::newRow("versión con barra invertida") << entrada("9.0.0\\..\\x", url, sha) << false;
    // In a regular expression, $ also matches just before a final line break, so the version has
    // to be matched to its very end.
    QTest::newRow("versión con salto final") << entrada("9.0.0\n", url, sha) << false;
    QTest::newRow("versión con espacio") << entrada("9.0.0 beta", url, sha) << false;
    QTest::newRow("sin versión") << QJsonObject{{"url", url}, {"sha256", sha}} << false;
    QTest::newRow("sin dirección") << QJsonObject{{"version", "1.2.0"}, {"sha256", sha}} << false;
    QTest::newRow("sin huella") << QJsonObject{{"version", "1.2.0"}, {"url", url}} << false;
}

void ActualizadorTest::ofertaValida()
{
    // This local hides the helper function of the same name for the rest of the body; QFETCH needs
    // the column's name.
    QFETCH(QJsonObject, entrada);
    QFETCH(bool, valida);
    QCOMPARE(Actualizador::ofertaValida(entrada, "1.1.1"), valida);
}

// One check makes one request and emits one change, and the published offer is the manifest's
// entry as it came. The two headers are looked up in lower case.
void ActualizadorTest::revisarPublicaSinSesionNiCabeceras()
{
    Banco b;
    const QJsonObject oferta = entrada("1.2.0", "https://descargas.example/a.exe", QString(64, u'b'));
    b.servicio.responder("GET", kManifiesto, manifiesto(oferta));
    QSignalSpy cambios(&b.actualizador, &Actualizador::cambiado);
    esperar(b.actualizador.revisar());
    QCOMPARE(cambios.size(), 1);
    QCOMPARE(b.actualizador.nueva(), oferta);
    QCOMPARE(b.actualizador.textoOferta(), "Hay una versión nueva: 1.2.0");
    const auto peticiones = b.servicio.peticiones();
    QCOMPARE(peticiones.size(), 1);
    QCOMPARE(peticiones[0].rutaCompleta, kManifiesto);
    QVERIFY(!peticiones[0].cabeceras.contains("authorization"));
    QVERIFY(!peticiones[0].cabeceras.contains("content-type"));
}

// A check that fails says nothing about the offer, so the one already published has to survive it
// without a change signal.
void ActualizadorTest::revisarQueFallaConservaLaOferta()
{
    Banco b(std::chrono::milliseconds(400));
    const QJsonObject oferta = entrada("1.2.0", "https://descargas.example/a.exe", QString(64, u'b'));
    b.servicio.responder("GET", kManifiesto, manifiesto(oferta));
    esperar(b.actualizador.revisar());
    QVERIFY(b.actualizador.hayOferta());

    ServicioFalso::Respuesta cortada;
    cortada.cortar = true;
    ServicioFalso::Respuesta noEsta = texto("no está", "text/plain");
    noEsta.estado = 404;
    // This answer holds a valid, newer offer, so accepting it late would show as 1.3.0. Its 1500
    // ms are well past the 400 ms limit.
    ServicioFalso::Respuesta tarde = manifiesto(entrada("1.3.0", "https://x.example/a", QString(64, u'c')));
    tarde.retrasoMs = 1500;
    // The body is well-formed JSON of just over 2 MiB. Were it read, its entry without address or
    // digest would clear the offer, so keeping 1.2.0 shows that the size made the check fail.
    ServicioFalso::Respuesta enorme
        = texto("{\"empleado\":{\"version\":\"1.3.0\"},\"relleno\":\"" + QByteArray(2 * 1024 * 1024, 'x') + "\"}",
            "application/json");
    // Broken text declared as JSON counts as a failure and keeps the offer, whereas the next
    // test's plain text counts as an answer without one.
    const QList<QPair<QString, ServicioFalso::Respuesta>> fallas{
        {"estado 500", ServicioFalso::json(QJsonObject{{"empleado", QJsonObject()}}, 500)},
        {"estado 404", noEsta},
        {"conexión cortada", cortada},
        {"respuesta tarde", tarde},
        {"JSON declarado que no se lee", texto("{\"empleado\": {", "application/json; charset=utf-8")},
        {"cuerpo enorme", enorme},
    };
    // Created after the first check, so the expected count of 0 covers the failures alone.
    QSignalSpy cambios(&b.actualizador, &Actualizador::cambiado);
    for (const auto &[nombre, respuesta] : fallas) {
        b.servicio.limpiar();
        b.servicio.responder("GET", kManifiesto, respuesta);
        esperar(b.actualizador.revisar());
        QVERIFY2(b.actualizador.nueva() == oferta, qPrintable(nombre));
    }
    // A service that never starts the handshake: the connect time-out ends the check.
    b.servicio.detenerSaludo(true);
    esperar(b.actualizador.revisar());
    b.servicio.detenerSaludo(false);
    QCOMPARE(b.actualizador.nueva(), oferta);
    QCOMPARE(cambios.size(), 0);
}

// Here the service does answer, but with nothing that can be offered, and the earlier offer is
// withdrawn. The first four rows hold no usable entry; the last two hold an entry that validation
// refuses.
void ActualizadorTest::revisarQueNoEsObjetoBorraLaOferta()
{
    const QJsonObject oferta = entrada("1.2.0", "https://descargas.example/a.exe", QString(64, u'b'));
    const QList<QPair<QString, ServicioFalso::Respuesta>> sinOferta{
        {"texto plano", texto("versión 1.2.0", "text/plain")},
        {"arreglo JSON", texto("[{\"empleado\":{}}]", "application/json")},
        {"sin tipo", texto("", "")},
        {"empleado no objeto", ServicioFalso::json(QJsonObject{{"empleado", "1.2.0"}})},
        {"versión insegura", manifiesto(entrada("9.0.0/../../x", "https://d.example/a", QString(64, u'b')))},
        {"ya al día", manifiesto(entrada("1.1.1", "https://d.example/a", QString(64, u'b')))},
    };
    // A new Banco for each row makes every case start from a published 1.2.0; sharing one would
    // leave nothing to withdraw after the first row.
    for (const auto &[nombre, respuesta] : sinOferta) {
        Banco b;
        b.servicio.responder("GET", kManifiesto, manifiesto(oferta));
        esperar(b.actualizador.revisar());
        QVERIFY(b.actualizador.hayOferta());
        // The spy starts after the offer was published, so the single change it counts is the
        // withdrawal.
        QSignalSpy cambios(&b.actualizador, &Actualizador::cambiado);
        b.servicio.responder("GET", kManifiesto, respuesta);
        esperar(b.actualizador.revisar());
        QVERIFY2(!b.actualizador.hayOferta(), qPrintable(nombre));
        QVERIFY2(b.actualizador.textoOferta().isEmpty(), qPrintable(nombre));
        QCOMPARE(cambios.size(), 1);
    }
}

void ActualizadorTest::iniciarRevisaYArmaElReloj()
{
    Banco b;
    b.servicio.responder(
        "GET", kManifiesto, manifiesto(entrada("1.2.0", "https://descargas.example/a.exe", QString(64, u'b'))));
    QVERIFY(!b.actualizador.revisionArmada());
    // The clock is armed before this call returns, while the check it starts goes on by itself;
    // that is why the offer is polled for below.
    b.actualizador.iniciar();
    QVERIFY(b.actualizador.revisionArmada());
    QTRY_VERIFY(b.actualizador.hayOferta());
    QCOMPARE(Actualizador::kIntervalo, std::chrono::hours(12));
}

// The digest computed from the file is in lower case and the offer's in upper case, so they match
// only if case is ignored.
void ActualizadorTest::instalarConHuellaEnMayusculas()
{
    Banco b;
    const QByteArray instalador = bytesAlAzar(600 * 1024);
    b.ofrecer(instalador, hexDe(instalador).toUpper());
    esperar(b.actualizador.descargarEInstalar());

    QCOMPARE(b.instalador.iniciados.size(), 1);
    // Counts how often the app was asked to end, which has to follow a successful start of the
    // installer.
    QCOMPARE(b.instalador.terminaciones, 1);
    const auto inicio = b.instalador.iniciados.constFirst();
    QCOMPARE(inicio.opciones,
        QStringList({"/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART", "/CLOSEAPPLICATIONS", "/ACTUALIZACION=1"}));
    // The Part's file name, in a folder of the app's own inside the temporary folder, that only
    // its user may enter, left in place for the installer.
    const QFileInfo archivo(inicio.archivo);
    QCOMPARE(archivo.fileName(), "Asistelo-Windows-Setup-9.0.0.exe");
    const QFileInfo carpeta(archivo.absolutePath());
    // For a folder, absolutePath() gives its parent, so this proves that the download folder lies
    // directly in the temporary one.
    QCOMPARE(carpeta.absolutePath(), QFileInfo(b.temporal.path()).absoluteFilePath());
    QVERIFY(carpeta.fileName().startsWith("asistelo-actualizacion-"));
    // The mask keeps the six bits of group and others. Mode 0700 leaves none of them, while 0755
    // would leave read and execute for both and fail.
    QCOMPARE(carpeta.permissions()
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther),
        QFile::Permissions());
    QFile leido(inicio.archivo);
    QVERIFY(leido.open(QIODevice::ReadOnly));
    QCOMPARE(leido.readAll(), instalador);

    // Progress with a known size: rising, never past 1, ending at 1; the app is ending, so the
    // state stays as it was when the installer started.
    QVERIFY(!b.progresos.isEmpty());
    QCOMPARE(b.progresos.constFirst(), 0.0);
    // Equal neighbours count as sorted, so two signals with the same progress are allowed.
    QVERIFY(std::is_sorted(b.progresos.begin(), b.progresos.end()));
    QCOMPARE(b.progresos.constLast(), 1.0);
    QVERIFY(b.actualizador.instalando());
    QVERIFY(!b.actualizador.falla());
    const auto descarga = b.servicio.peticiones().constLast();
    QCOMPARE(descarga.rutaCompleta, kDescarga);
    QVERIFY(!descarga.cabeceras.contains("authorization"));
}

void ActualizadorTest::huellaDistintaNoInicia()
{
    Banco b;
    const QByteArray instalador = bytesAlAzar(4096);
    // The digest of one byte more is well formed, so the offer is published and the mismatch comes
    // out after the download.
    b.ofrecer(instalador, hexDe(instalador + "x"));
    esperar(b.actualizador.descargarEInstalar());
    QVERIFY(b.instalador.iniciados.isEmpty());
    QCOMPARE(b.instalador.terminaciones, 0);
    QCOMPARE(b.actualizador.falla(), Actualizador::kFallaHuella);
    // Compares the constant's wording as well, since the line above would still pass if the text
    // changed.
    QCOMPARE(b.actualizador.falla(), "El archivo descargado no coincide con su huella de seguridad. No se instaló.");
    QVERIFY(!b.actualizador.instalando());
    QVERIFY(b.actualizador.hayOferta());
    // The file and its folder are gone.
    QCOMPARE(b.enTemporal(), QStringList());
}

void ActualizadorTest::descargaFallida_data()
{
    QTest::addColumn<ServicioFalso::Respuesta>("respuesta");
    ServicioFalso::Respuesta cortada;
    cortada.cortar = true;
    ServicioFalso::Respuesta noEsta;
    noEsta.estado = 404;
    // The content would match the digest; its delay of 1500 ms against a limit of 400 ms is what
    // makes the download fail.
    ServicioFalso::Respuesta callada = texto("MZ", "application/octet-stream");
    callada.retrasoMs = 1500;
    QTest::newRow("conexión cortada") << cortada;
    QTest::newRow("estado 404") << noEsta;
    QTest::newRow("sin respuesta a tiempo") << callada;
}

void ActualizadorTest::descargaFallida()
{
    QFETCH(ServicioFalso::Respuesta, respuesta);
    Banco b(std::chrono::milliseconds(400));
    b.ofrecer("MZ", hexDe("MZ"));
    // Has to come after ofrecer(), which sets a working answer for the same path.
    b.servicio.responder("GET", kDescarga, respuesta);
    esperar(b.actualizador.descargarEInstalar());
    QCOMPARE(b.actualizador.falla(), "No se pudo descargar la actualización. Revisa tu internet.");
    QVERIFY(!b.actualizador.instalando());
    QVERIFY(b.actualizador.hayOferta());
    QVERIFY(b.instalador.iniciados.isEmpty());
    QCOMPARE(b.enTemporal(), QStringList());

    // A retry that works clears the message.
    b.servicio.responder("GET", kDescarga, texto("MZ", "application/octet-stream"));
    // Returns while the download is still running. The old message is gone already at this point,
    // and the installer's start has to be polled for.
    b.actualizador.instalar();
    QVERIFY(!b.actualizador.falla());
    QTRY_COMPARE(b.instalador.iniciados.size(), 1);
}

// The recorder notes the attempt but reports that it failed. The app must then stay open, and the
// download is removed because no installer is going to use it.
void ActualizadorTest::instaladorQueNoArranca()
{
    Banco b;
    b.instalador.arranca = false;
    b.ofrecer("MZ", hexDe("MZ"));
    esperar(b.actualizador.descargarEInstalar());
    QCOMPARE(b.instalador.iniciados.size(), 1);
    QCOMPARE(b.instalador.terminaciones, 0);
    QCOMPARE(b.actualizador.falla(), Actualizador::kFallaInicio);
    QVERIFY(!b.actualizador.instalando());
    QCOMPARE(b.enTemporal(), QStringList());
}

void ActualizadorTest::segundaPulsacionYOfertaNuevaDuranteLaDescarga()
{
    Banco b;
    b.ofrecer("MZ", hexDe("MZ"));
    ServicioFalso::Respuesta lenta = texto("MZ", "application/octet-stream");
    // The 600 ms hold the download open while the other presses and the second check take place.
    lenta.retrasoMs = 600;
    b.servicio.responder("GET", kDescarga, lenta);
    b.actualizador.instalar();
    QVERIFY(b.actualizador.instalando());
    // The state is set before the first call returns, so this press finds a download under way and
    // starts nothing.
    b.actualizador.instalar();
    // A check meanwhile publishes another version; the download under way keeps its own.
    b.servicio.responder("GET", kManifiesto,
        manifiesto(entrada("9.1.0", "https://" + b.servicio.host() + "/otra.exe", QString(64, u'f'))));
    esperar(b.actualizador.revisar());
    QCOMPARE(b.actualizador.textoOferta(), "Hay una versión nueva: 9.1.0");
    // The published offer is 9.1.0 by now, yet this press is ignored too: one request for the
    // first address and none for the second.
    b.actualizador.instalar();
    QTRY_COMPARE(b.instalador.iniciados.size(), 1);
    QCOMPARE(QFileInfo(b.instalador.iniciados.constFirst().archivo).fileName(), "Asistelo-Windows-Setup-9.0.0.exe");
    QCOMPARE(b.peticionesA(kDescarga), 1);
    QCOMPARE(b.peticionesA("/otra.exe"), 0);
}

void ActualizadorTest::sinTamanoElProgresoSigueEnCero()
{
    Banco b;
    const QByteArray instalador = bytesAlAzar(200 * 1024);
    b.ofrecer(instalador, hexDe(instalador));
    ServicioFalso::Respuesta troceada = texto(instalador, "application/octet-stream");
    troceada.sinTamano = true;
    b.servicio.responder("GET", kDescarga, troceada);
    esperar(b.actualizador.descargarEInstalar());
    QCOMPARE(b.instalador.iniciados.size(), 1);
    // Without a size there is no fraction to compute. Exactly one sample is expected, the 0 at the
    // start, so the received bytes must not emit changes of their own.
    QCOMPARE(b.progresos, QList<double>({0.0}));
    QCOMPARE(b.actualizador.progreso(), 0.0);
}

// With no offer published, the call ends at once: no state change, no request and no installer.
void ActualizadorTest::sinOfertaNoHaceNada()
{
    Banco b;
    QSignalSpy cambios(&b.actualizador, &Actualizador::cambiado);
    esperar(b.actualizador.descargarEInstalar());
    QCOMPARE(cambios.size(), 0);
    QVERIFY(b.servicio.peticiones().isEmpty());
    QVERIFY(b.instalador.iniciados.isEmpty());
}

void ActualizadorTest::instaladorLinuxUsaElLanzador()
{
#ifdef Q_OS_WIN
    QSKIP("the Windows starter runs the setup program itself");
#else
    // The real starter, with a recording launcher: nothing is opened.
    LanzadorGrabador lanzador;
    Lanzador::instalar(&lanzador);
    Instalador &sistema = instaladorDelSistema();
    QCOMPARE(sistema.nombreArchivo("9.0.0"), "Asistelo-Linux-9.0.0.deb");
    // The starter hands the file to the launcher as a file URL; the options leave no trace in what
    // is opened.
    QVERIFY(sistema.iniciar("/tmp/carpeta/Asistelo-Linux-9.0.0.deb", Actualizador::kOpciones));
    lanzador.abre = false;
    // The launcher's refusal becomes the starter's result. The address is still recorded, so the
    // list below holds both files.
    QVERIFY(!sistema.iniciar("/tmp/carpeta/otro.deb", {}));
    QCOMPARE(lanzador.abiertas,
        QList<QUrl>({QUrl("file:///tmp/carpeta/Asistelo-Linux-9.0.0.deb"), QUrl("file:///tmp/carpeta/otro.deb")}));
    // The launcher in use is shared by the whole program, so it has to be given up before the
    // local recorder goes out of scope.
    Lanzador::instalar(nullptr);
#endif
}

// On Linux the offer comes from the package's own entry: the Windows one names a setup program
// that the package installer would be handed and refuse.
void ActualizadorTest::linuxSoloSuEntrada_data()
{
    const QString url = "https://descargas.example/asistelo_9.0.0_amd64.deb";
    const QString sha = QString(64, u'd');
    // Valid and newer by itself, so the refused rows also prove that a missing or bad Linux entry
    // does not fall back to this one.
    const QJsonObject windows = entrada("9.0.0", "https://descargas.example/Asistelo-Windows-Setup-9.0.0.exe", sha);
    QTest::addColumn<QJsonObject>("manifiesto");
    QTest::addColumn<bool>("oferta");
    QTest::newRow("solo la de Windows") << QJsonObject{{"empleado", windows}} << false;
    QTest::newRow("la de Linux, válida") << QJsonObject{{"empleado", windows},
        {"empleadoLinux", entrada("9.0.0", url, sha)}}
                                         << true;
    QTest::newRow("la de Linux sola") << QJsonObject{{"empleadoLinux", entrada("9.0.0", url, sha)}} << true;
    QTest::newRow("la de Linux por http") << QJsonObject{{"empleado", windows},
        {"empleadoLinux", entrada("9.0.0", "http://descargas.example/a.deb", sha)}}
                                          << false;
    // The x replaces the last digit, which keeps the length at 64 and leaves a character that is
    // not hexadecimal.
    QTest::newRow("la de Linux con huella mala")
        << QJsonObject{{"empleado", windows}, {"empleadoLinux", entrada("9.0.0", url, sha.left(63) + u'x')}} << false;
    QTest::newRow("la de Linux no es más nueva")
        << QJsonObject{{"empleado", windows}, {"empleadoLinux", entrada("1.1.1", url, sha)}} << false;
    QTest::newRow("la de Linux no es objeto") << QJsonObject{{"empleado", windows}, {"empleadoLinux", url}} << false;
}

void ActualizadorTest::linuxSoloSuEntrada()
{
#ifdef Q_OS_WIN
    QSKIP("the Linux package's entry is read on Linux");
#else
    // The fetched object is the whole manifest and hides the helper of that name, so it is served
    // directly as JSON below.
    QFETCH(QJsonObject, manifiesto);
    QFETCH(bool, oferta);
    // The recorder takes after the system's own starter, and with it the updater reads
    // "empleadoLinux" instead of "empleado".
    Banco b(std::chrono::seconds(15), &instaladorDelSistema());
    b.servicio.responder("GET", kManifiesto, ServicioFalso::json(manifiesto));
    esperar(b.actualizador.revisar());
    QCOMPARE(b.actualizador.hayOferta(), oferta);
    if (oferta)
        QCOMPARE(b.actualizador.nueva(), manifiesto.value("empleadoLinux").toObject());
#endif
}

// The package is downloaded from its own address under its own name and checked against its own
// digest; the setup program's address is never asked.
void ActualizadorTest::linuxDescargaSuPaquete()
{
#ifdef Q_OS_WIN
    QSKIP("the Linux package's entry is read on Linux");
#else
    Banco b(std::chrono::seconds(15), &instaladorDelSistema());
    const QByteArray paquete = bytesAlAzar(300 * 1024);
    const QString rutaPaquete = QStringLiteral("/descargas/asistelo_9.2.0_amd64.deb");
    // Both entries are valid and both files are served, so choosing the wrong one would not fail
    // by itself; the request counts at the end tell them apart.
    b.servicio.responder("GET", kManifiesto,
        ServicioFalso::json(
            QJsonObject{{"empleado", entrada("9.2.0", "https://" + b.servicio.host() + kDescarga, hexDe("MZ"))},
                {"empleadoLinux", entrada("9.2.0", "https://" + b.servicio.host() + rutaPaquete, hexDe(paquete))}}));
    b.servicio.responder("GET", kDescarga, texto("MZ", "application/octet-stream"));
    b.servicio.responder("GET", rutaPaquete, texto(paquete, "application/vnd.debian.binary-package"));
    esperar(b.actualizador.revisar());
    QVERIFY(b.actualizador.hayOferta());
    esperar(b.actualizador.descargarEInstalar());

    QCOMPARE(b.instalador.iniciados.size(), 1);
    QCOMPARE(b.instalador.terminaciones, 1);
    const QString archivo = b.instalador.iniciados.constFirst().archivo;
    // The name is built from the version, not taken from the address, which ends in
    // asistelo_9.2.0_amd64.deb.
    QCOMPARE(QFileInfo(archivo).fileName(), "Asistelo-Linux-9.2.0.deb");
    QFile leido(archivo);
    QVERIFY(leido.open(QIODevice::ReadOnly));
    QCOMPARE(leido.readAll(), paquete);
    QCOMPARE(b.peticionesA(rutaPaquete), 1);
    QCOMPARE(b.peticionesA(kDescarga), 0);
#endif
}

// Runs the slots under a QCoreApplication, which gives the network code its event loop without
// needing a display. The include after it is required because a class with Q_OBJECT is defined in
// this source file.
QTEST_GUILESS_MAIN(ActualizadorTest)
#include "actualizador_test.moc"
