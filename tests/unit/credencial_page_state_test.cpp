/*
 * Checks the state behind the ID card against a fake HTTP service, from the static text functions
 * up to complete loads. Tables of profiles feed the functions for payload, masked number and rows,
 * while drawn codes are measured by pixel and read back with zbar, so image and payload are
 * checked against one another. The load tests script the replies first and then construct the
 * state, because construction alone starts the requests. From there the event loop moves the view
 * on, so results are awaited with the QTRY macros before the plain comparisons run.
 */
#include "entorno.h"
#include "esperar.h"
#include "features/credencial/codigo_qr.h"
#include "features/credencial/credencial_page_state.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QTest>

#include <zbar.h>

using namespace zbar;

#include <memory>

namespace {

using Vista = CredencialPageState::Vista;
using Filas = QList<QPair<QString, QString>>;

// Wraps a payload in the envelope the page state reads from. It takes a QJsonValue, not an object,
// because the photo reply carries a bare string and perfilRoto also sends text where an object
// belongs.
QJsonObject data(const QJsonValue &d)
{
    return QJsonObject{{"data", d}};
}

// Gives a PNG as the data URI in which the photo and logo replies carry their images. The buffer
// writes straight into bytes, which is declared first and so outlives it.
QString png(QSize tamano)
{
    QImage imagen(tamano, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; filling it makes the picture definite.
    imagen.fill(Qt::blue);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

// What a QR reader finds in the image: the bytes of every code, read as UTF-8. (The reader is told
// to hand the bytes over as they are: left to guess, it takes UTF-8 accents for Shift JIS.)
QStringList leerQr(const QImage &imagen)
{
    // One byte per pixel, which is the layout the Y800 format below promises to zbar.
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixeles;
    // QImage pads its lines to a multiple of four bytes: 150 grey pixels occupy 152. Copying only
    // the width drops the padding, which zbar would otherwise take for pixels and so see a skewed
    // picture.
    for (int y = 0; y < gris.height(); ++y)
        pixeles.append(reinterpret_cast<const char *>(gris.constScanLine(y)), gris.width());
    const std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> lector(
        zbar_image_scanner_create(), &zbar_image_scanner_destroy);
    // ZBAR_NONE addresses all symbologies at once. They are switched off first and QR alone is
    // switched on again, so stripes that resemble a bar code add no result; in the opposite order
    // QR would be off too.
    zbar_image_scanner_set_config(lector.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(lector.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(lector.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    const std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> img(zbar_image_create(), &zbar_image_destroy);
    zbar_image_set_format(img.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img.get(), unsigned(gris.width()), unsigned(gris.height()));
    // With no cleanup handler zbar does not free the pixels. They stay owned by the byte array,
    // which is declared before the image and therefore destroyed after it.
    zbar_image_set_data(img.get(), pixeles.constData(), unsigned(pixeles.size()), nullptr);
    zbar_scan_image(lector.get(), img.get());
    QStringList r;
    // The symbols belong to the zbar image, so their bytes are copied into strings before it goes.
    // The length is passed because binary data may contain a zero byte.
    for (const zbar_symbol_t *s = zbar_image_first_symbol(img.get()); s; s = zbar_symbol_next(s))
        r << QString::fromUtf8(zbar_symbol_get_data(s), int(zbar_symbol_get_data_length(s)));
    return r;
}

// Width in pixels of the black run that starts at (x, y): the top-left finder pattern is 7 modules.
int tramoNegro(const QImage &imagen, int x, int y)
{
    // The bounds test comes first, so no pixel outside the image is read. The result is 0 when the
    // first pixel is not black, and also for a null image, whose width is 0.
    int n = 0;
    while (x + n < imagen.width() && imagen.pixelColor(x + n, y) == Qt::black)
        ++n;
    return n;
}

// A complete profile: four of its eleven fields feed the heading or the payload alone, the other
// seven give one row each. The blanks around the employee number are deliberate, since payload and
// rows must both show it trimmed.
const QJsonObject kPerfil{{"nombre", "Gabriela Núñez Ortiz"}, {"empresa", "Comercializadora del Bajío"},
    {"puesto", "Supervisora"}, {"numEmpleado", " 00042 "}, {"empresaRfc", "CBA010203XY1"}, {"rfc", "NUOG900101AB1"},
    {"departamento", "Ventas"}, {"centroTrabajo", "Sucursal Centro"}, {"fechaIngreso", "2021-06-14"},
    {"nss", "12345678901"}, {"tipoSangre", "O+"}};

} // namespace

// The ID card: its QR payload, rows and masking, the code as drawn (read back with a QR reader),
// and the three loads.
class CredencialPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in this order and calls a test once for each row of the
    // function with the same name plus _data.
    void contenidoQr_data();
    void contenidoQr();
    void nss_data();
    void nss();
    void filas_data();
    void filas();
    void qrSeLeeDeVuelta_data();
    void qrSeLeeDeVuelta();
    void qrTamanoYMargen();
    void qrVersionMasPequena();
    void carga();
    void sinClienteIdNiFotos();
    void yoFallido();
    void perfilRoto_data();
    void perfilRoto();
    void textosLargos();
};

// The payload has four parts: the prefix, the company's RFC, the employee number or else the
// worker's RFC, and the name. A missing part stays empty but keeps its separator, so the later
// ones do not shift.
void CredencialPageStateTest::contenidoQr_data()
{
    QTest::addColumn<QJsonObject>("perfil");
    QTest::addColumn<QString>("contenido");
    QTest::newRow("todo") << kPerfil << "EMP|CBA010203XY1|00042|Gabriela Núñez Ortiz";
    // A JSON number is written as its digits, and the number wins over the RFC "X", which is left
    // out.
    QTest::newRow("número de empleado numérico")
        << QJsonObject{{"numEmpleado", 42}, {"rfc", "X"}, {"nombre", "Ana"}} << "EMP||42|Ana";
    // A number made only of blanks counts as absent, so the RFC takes its place, as it does for
    // null in the next row.
    QTest::newRow("sin número: el RFC") << QJsonObject{{"empresaRfc", "E1"}, {"numEmpleado", "  "}, {"rfc", "R1"},
        {"nombre", "Ana"}} << "EMP|E1|R1|Ana";
    QTest::newRow("número null: el RFC") << QJsonObject{{"numEmpleado", QJsonValue::Null}, {"rfc", "R1"}} << "EMP||R1|";
    QTest::newRow("sin nada") << QJsonObject{{"nombre", "Ana"}} << "EMP|||Ana";
    // Values go in unchanged, so a separator inside one adds a part: two such values turn four
    // parts into six.
    QTest::newRow("valores sin escapar") << QJsonObject{{"empresaRfc", "A|B"}, {"rfc", "R"}, {"nombre", "N|M"}}
                                         << "EMP|A|B|R|N|M";
}

void CredencialPageStateTest::contenidoQr()
{
    QFETCH(QJsonObject, perfil);
    QFETCH(QString, contenido);
    QCOMPARE(CredencialPageState::contenidoQr(perfil), contenido);
}

// The last four digits stay visible and each earlier one becomes a bullet: 11 digits give 7
// bullets and "8901". With exactly four there is nothing left to hide.
void CredencialPageStateTest::nss_data()
{
    QTest::addColumn<QJsonValue>("nss");
    QTest::addColumn<QString>("mascara");
    QTest::newRow("11 dígitos") << QJsonValue("12345678901") << "•••••••8901";
    QTest::newRow("4") << QJsonValue("1234") << "1234";
    // Fewer than four digits give an empty text, and that is what makes filas() leave the row out.
    QTest::newRow("3") << QJsonValue("123") << "";
    QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << "";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
    // The value does not fit in 32 bits; the LL suffix selects the 64-bit constructor of
    // QJsonValue.
    QTest::newRow("número") << QJsonValue(12345678901LL) << "•••••••8901";
}

void CredencialPageStateTest::nss()
{
    QFETCH(QJsonValue, nss);
    QFETCH(QString, mascara);
    QCOMPARE(CredencialPageState::nssEnmascarado(nss), mascara);
}

// The rows are a list of pairs and not a map, so the comparison also fixes their order on the
// card.
void CredencialPageStateTest::filas_data()
{
    QTest::addColumn<QJsonObject>("perfil");
    QTest::addColumn<Filas>("filas");
    QTest::newRow("todas") << kPerfil
                           << Filas{{"No. de empleado", "00042"}, {"Departamento", "Ventas"},
                                  {"Centro de trabajo", "Sucursal Centro"}, {"Ingreso", "14/06/2021"},
                                  {"RFC", "NUOG900101AB1"}, {"NSS", "•••••••8901"}, {"Tipo de sangre", "O+"}};
    // Only the RFC survives: blanks and tabs are trimmed to nothing, null counts as absent, and
    // "123" is too short to be masked.
    QTest::newRow("blancos, null y NSS corto se omiten") << QJsonObject{{"numEmpleado", "   "}, {"departamento", " \t"},
        {"fechaIngreso", QJsonValue::Null}, {"rfc", "R1"}, {"nss", "123"}, {"tipoSangre", QJsonValue::Null}}
                                                         << Filas{{"RFC", "R1"}};
    QTest::newRow("nada") << QJsonObject() << Filas{};
}

void CredencialPageStateTest::filas()
{
    QFETCH(QJsonObject, perfil);
    // The alias is needed here, as the comma in QPair<QString, QString> would split the macro's
    // arguments.
    QFETCH(Filas, filas);
    QCOMPARE(CredencialPageState::filas(perfil), filas);
}

void CredencialPageStateTest::qrSeLeeDeVuelta_data()
{
    QTest::addColumn<QString>("contenido");
    QTest::addColumn<int>("escala");
    QTest::newRow("corto") << "EMP|||Ana" << 1;
    QTest::newRow("completo, con acentos") << "EMP|CBA010203XY1|00042|Gabriela Núñez Ortiz" << 1;
    QTest::newRow("doble de tamaño") << "EMP|CBA010203XY1|00042|Gabriela Núñez Ortiz" << 2;
    // The longest text of the table, 86 characters but 89 bytes in UTF-8 because of three accents.
    // More bytes need more modules, and so leave fewer pixels for each one.
    QTest::newRow("largo") << "EMP|CBA010203XY1|NUOG900101AB1|María de los Ángeles Fernández de la Garza y Montemayor"
                           << 2;
}

void CredencialPageStateTest::qrSeLeeDeVuelta()
{
    QFETCH(QString, contenido);
    QFETCH(int, escala);
    // Comparing with a list of one fails both when no code is found and when a second one turns
    // up.
    QCOMPARE(leerQr(codigo_qr::dibujar(contenido, escala)), QStringList{contenido});
}

// Fixes the geometry that the other tests count on: 150 pixels a side with a margin of 10, both
// multiplied by the scale, which leaves 130 or 260 pixels for the code.
void CredencialPageStateTest::qrTamanoYMargen()
{
    for (const int escala : {1, 2}) {
        const QImage qr = codigo_qr::dibujar(kPerfil.value("nombre").toString(), escala);
        const int lado = 150 * escala, margen = 10 * escala;
        QCOMPARE(qr.size(), QSize(lado, lado));
        // White all around the margin; the finder patterns' corners black just inside it.
        for (int i = 0; i < lado; ++i)
            for (const int j : {0, margen - 1, lado - margen, lado - 1}) {
                // The four values of j are the outer and inner edges of the margin on both sides:
                // 0, 9, 140 and 149 at scale 1. Swapping the coordinates checks columns as well as
                // rows.
                QCOMPARE(qr.pixelColor(i, j), QColor(Qt::white));
                QCOMPARE(qr.pixelColor(j, i), QColor(Qt::white));
            }
        // A QR code has finder patterns in three corners, so the bottom right one is not checked.
        // At scale 1 the pixels are (10, 10), (139, 10) and (10, 139).
        QCOMPARE(qr.pixelColor(margen, margen), QColor(Qt::black));
        QCOMPARE(qr.pixelColor(lado - margen - 1, margen), QColor(Qt::black));
        QCOMPARE(qr.pixelColor(margen, lado - margen - 1), QColor(Qt::black));
        // Only black and white.
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x)
                QVERIFY(qr.pixelColor(x, y) == Qt::black || qr.pixelColor(x, y) == Qt::white);
    }
}

// Infers the version from the width of the finder pattern, measured from (10, 10), the first pixel
// inside the margin. Seventeen bytes still fit version 1: 130 * 7 / 21 is 43.3, seen as 43 pixels.
void CredencialPageStateTest::qrVersionMasPequena()
{
    // Level L holds 17 bytes in version 1 (21 modules), 32 in version 2 (25 modules): the finder
    // pattern's 7 modules take 7/21 or 7/25 of the 130 pixels inside the margin.
    QCOMPARE(tramoNegro(codigo_qr::dibujar(QString(17, u'a')), 10, 10), 43);
    // One byte more needs version 2: 130 * 7 / 25 is 36.4, seen as 36 pixels.
    QCOMPARE(tramoNegro(codigo_qr::dibujar(QString(18, u'a')), 10, 10), 36);
    // 32 bytes fill version 2 exactly, so the width must not shrink yet.
    QCOMPARE(tramoNegro(codigo_qr::dibujar(QString(32, u'a')), 10, 10), 36);
    // Beyond the largest version there is no code, and no crash.
    QVERIFY(codigo_qr::dibujar(QString(3000, u'a')).isNull());
}

void CredencialPageStateTest::carga()
{
    Entorno e;
    // The client id has a blank, an accent and a slash on purpose, to show that it is
    // percent-encoded before it goes into the logo's path.
    esperar(e.api.guardarSesion("tk", "Gabriela", "Bajío", QString("demo bajío/1")));
    e.servicio.responder("GET", "/yo", ServicioFalso::json(data(kPerfil)));
    e.servicio.responder("GET", "/foto", ServicioFalso::json(data(png(QSize(8, 8)))));
    e.servicio.responder(
        "GET", "/empresa/demo%20baj%C3%ADo%2F1", ServicioFalso::json(data(QJsonObject{{"logo", png(QSize(40, 10))}})));
    CredencialPageState s(e.api);
    // Replies arrive through the event loop, which has not run yet, so the view is still loading
    // here.
    QCOMPARE(s.vista(), Vista::Cargando);
    QTRY_COMPARE(s.vista(), Vista::Credencial);
    QCOMPARE(s.nombre(), "Gabriela Núñez Ortiz");
    // Two initials from a name of three words: only the first two words count.
    QCOMPARE(s.iniciales(), "GN");
    QCOMPARE(s.empresa(), "Comercializadora del Bajío");
    QCOMPARE(s.puesto(), "Supervisora");
    QCOMPARE(s.filasVista().size(), 7);
    QCOMPARE(s.contenidoQr(), "EMP|CBA010203XY1|00042|Gabriela Núñez Ortiz");
    // The code shown is the one of the payload, drawn at twice the size.
    QVERIFY(s.qr().toString().startsWith("data:image/png;base64,"));
    // Everything after the first comma of the data URI is the base64 part, which contains no
    // commas itself.
    const QImage mostrado = QImage::fromData(QByteArray::fromBase64(s.qr().toString().section(',', 1).toLatin1()));
    QCOMPARE(mostrado.size(), QSize(300, 300));
    QCOMPARE(leerQr(mostrado), QStringList{s.contenidoQr()});
    // Photo and logo have requests of their own and may arrive after the card is shown, hence the
    // separate waits.
    QTRY_VERIFY(!s.foto().isEmpty());
    QTRY_VERIFY(!s.logo().isEmpty());
    QStringList rutas;
    for (const auto &p : e.servicio.peticiones())
        rutas << p.ruta;
    // The profile is asked for first, then the photo, then the logo. The accented letter becomes
    // its two UTF-8 bytes, and the encoded slash keeps the id within one path segment.
    QCOMPARE(rutas, (QStringList{"/yo", "/foto", "/empresa/demo%20baj%C3%ADo%2F1"}));
}

void CredencialPageStateTest::sinClienteIdNiFotos()
{
    // No session is saved, so there is no client id and no logo request: two requests, not three.
    Entorno e;
    e.servicio.responder("GET", "/yo", ServicioFalso::json(data(QJsonObject{{"nombre", "Elena Vargas"}})));
    // "@" is outside the base64 alphabet, so no image comes out of this reply and the photo must
    // stay empty.
    e.servicio.responder("GET", "/foto", ServicioFalso::json(data("data:image/png;base64,@@")));
    CredencialPageState s(e.api);
    QTRY_COMPARE(e.servicio.peticiones().size(), 2);
    QTRY_VERIFY(e.api.enVuelo() == 0);
    // The extra wait gives a late change time to show; the photo and logo start out empty, so
    // checking at once would prove little.
    QTest::qWait(100);
    QCOMPARE(s.vista(), Vista::Credencial);
    QVERIFY(s.foto().isEmpty());
    QVERIFY(s.logo().isEmpty());
    QCOMPARE(s.iniciales(), "EV");
    QCOMPARE(s.puesto(), "");
    QVERIFY(s.filasVista().isEmpty());
    QCOMPARE(s.contenidoQr(), "EMP|||Elena Vargas");
}

void CredencialPageStateTest::yoFallido()
{
    Entorno e;
    // With a client id the logo could be requested, so its absence below is due to the failed
    // profile.
    esperar(e.api.guardarSesion("tk", "Ana", "Bajío", QString("c1")));
    e.servicio.responder("GET", "/yo", 500, QJsonObject{{"error", "No disponible por ahora"}});
    CredencialPageState s(e.api);
    QTRY_COMPARE(s.vista(), Vista::Error);
    QCOMPARE(s.error(), "No disponible por ahora");
    // Photo and logo are not asked for.
    QTest::qWait(50);
    QCOMPARE(e.servicio.peticiones().size(), 1);

    // Takes the place of the scripted failure for the same path, so the retry succeeds.
    e.servicio.responder("GET", "/yo", ServicioFalso::json(data(kPerfil), 200, 100));
    s.reintentar();
    QCOMPARE(s.vista(), Vista::Cargando);
    QTRY_COMPARE(s.vista(), Vista::Credencial);
    // Four in total: the failed profile, the repeated one, the photo and the logo. The last two
    // have no scripted reply, as only the count matters here.
    QTRY_COMPARE(e.servicio.peticiones().size(), 4);
}

// A profile without the worker's identity, or with fields of the wrong types, is no card: the
// load-error view, never an empty card with a code that scans as "EMP|||".
void CredencialPageStateTest::perfilRoto_data()
{
    QTest::addColumn<QJsonValue>("perfil");
    QTest::newRow("vacío") << QJsonValue(QJsonObject{});
    QTest::newRow("sin nombre") << QJsonValue(QJsonObject{{"empresa", "Bajío"}, {"numEmpleado", "42"}});
    QTest::newRow("nombre en blanco") << QJsonValue(QJsonObject{{"nombre", " \t"}, {"rfc", "R1"}});
    QTest::newRow("nombre lista") << QJsonValue(QJsonObject{{"nombre", QJsonArray{"Ana"}}});
    QTest::newRow("empresa objeto") << QJsonValue(QJsonObject{{"nombre", "Ana"}, {"empresa", QJsonObject{}}});
    // A number is refused here, although the employee number may be one; that field in turn
    // refuses a boolean in the next row.
    QTest::newRow("RFC de empresa número") << QJsonValue(QJsonObject{{"nombre", "Ana"}, {"empresaRfc", 7}});
    QTest::newRow("número de empleado lógico") << QJsonValue(QJsonObject{{"nombre", "Ana"}, {"numEmpleado", true}});
    QTest::newRow("NSS objeto") << QJsonValue(QJsonObject{{"nombre", "Ana"}, {"nss", QJsonObject{}}});
    QTest::newRow("ingreso número") << QJsonValue(QJsonObject{{"nombre", "Ana"}, {"fechaIngreso", 20210614}});
    QTest::newRow("data texto") << QJsonValue("Ana");
}

void CredencialPageStateTest::perfilRoto()
{
    QFETCH(QJsonValue, perfil);
    Entorno e;
    e.servicio.responder("GET", "/yo", ServicioFalso::json(data(perfil)));
    CredencialPageState s(e.api);
    QTRY_COMPARE(s.vista(), Vista::Error);
    // The request itself succeeds, so the error comes from the content and shows the fixed text,
    // not one sent by the service.
    QCOMPARE(s.error(), ApiError::kInesperado);
    QCOMPARE(s.contenidoQr(), "");
    QVERIFY(s.qr().isEmpty());
    // Nothing more is asked for a card that is not shown.
    QTest::qWait(50);
    QCOMPARE(e.servicio.peticiones().size(), 1);
}

// Every text of the card is cut for its place, whatever the service sends; a payload too long for
// any code draws none and names none.
void CredencialPageStateTest::textosLargos()
{
    const QString mega(1 << 20, u'a');
    QJsonObject perfil = kPerfil;
    // Number, NSS, start date and company RFC keep their normal values, so all seven rows are
    // still expected.
    for (const char *clave : {"nombre", "empresa", "puesto", "departamento", "centroTrabajo", "rfc", "tipoSangre"})
        perfil[clave] = mega;
    Entorno e;
    e.servicio.responder("GET", "/yo", ServicioFalso::json(data(perfil)));
    CredencialPageState s(e.api);
    QTRY_COMPARE(s.vista(), Vista::Credencial);
    for (const QString &t : {s.nombre(), s.empresa(), s.puesto()}) {
        QVERIFY(t.endsWith("… (texto recortado)"));
        QVERIFY(t.size() < 300);
    }
    // The cut name ends in a mark with further words, yet they add no initial: the name sent is a
    // single word.
    QCOMPARE(s.iniciales(), "A");
    QCOMPARE(s.filasVista().size(), 7);
    for (const QVariant &f : s.filasVista())
        QVERIFY(f.toMap().value("valor").toString().size() < 300);
    // A name of 1,048,576 characters fits no code. The card is still shown, but image and payload
    // are both empty, so neither appears without the other.
    QVERIFY(s.qr().isEmpty());
    QCOMPARE(s.contenidoQr(), "");
    // The largest code holds exactly so many bytes; one more is refused at once.
    QVERIFY(!codigo_qr::dibujar(QString(codigo_qr::kMaxBytes, u'a')).isNull());
    QVERIFY(codigo_qr::dibujar(QString(codigo_qr::kMaxBytes + 1, u'a')).isNull());
}

// Supplies main() and the application object that the waits need to process events. The moc output
// is included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(CredencialPageStateTest)
#include "credencial_page_state_test.moc"
