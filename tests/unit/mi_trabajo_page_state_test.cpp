/*
 * Checks how one JSON answer becomes the rows, the week and the map address of a page. The static
 * functions semana and numeroCorto are called directly with tables of cases; the other tests build
 * the page state over a fake service and wait for vista to leave Cargando before they read
 * anything. The load begins with construction, so the answer has to be registered first. The cases
 * also draw the line between missing data, which drops a row, and malformed data, which for many
 * fields fails the whole load.
 */
#include "entorno.h"
#include "features/mi_trabajo/mi_trabajo_page_state.h"
#include "platform/lanzador.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

namespace {

using Vista = MiTrabajoPageState::Vista;

// The default for descanso leaves the key out, whereas QJsonValue::Null writes an explicit null,
// so a case can choose between an absent break and a null one.
QJsonObject dia(
    int d, const char *entrada, const char *salida, QJsonValue descanso = QJsonValue::Undefined, bool nocturno = false)
{
    QJsonObject o{{"dia", d}, {"entrada", entrada}, {"salida", salida}, {"nocturno", nocturno}};
    if (!descanso.isUndefined())
        o["descansoMin"] = descanso;
    return o;
}

// Flattens the week to lines such as "Lunes: 09:00 a 18:00", so that one comparison covers both
// the order of the days and their texts.
QStringList textos(const QList<DiaHorario> &semana)
{
    QStringList r;
    for (const DiaHorario &d : semana)
        r << d.dia + ": " + d.texto;
    return r;
}

// The value of each row, by label.
QStringList filas(const QVariantList &lista)
{
    // A row without one of the keys gives an empty part instead of an error, so the mismatch shows
    // up in the comparison.
    QStringList r;
    for (const QVariant &v : lista)
        r << v.toMap().value("etiqueta").toString() + ": " + v.toMap().value("valor").toString();
    return r;
}

struct Pantalla
{
    // The answer is registered before the state exists, because no separate call starts the first
    // load.
    explicit Pantalla(const QJsonObject &datos)
    {
        e.servicio.responder("GET", "/mi-trabajo", ServicioFalso::json(QJsonObject{{"data", datos}}));
        estado = std::make_unique<MiTrabajoPageState>(e.api, lanzador, "mapas.example");
    }
    // The state works with this api and this launcher, so both are declared before it and outlive
    // it.
    Entorno e;
    LanzadorGrabador lanzador;
    std::unique_ptr<MiTrabajoPageState> estado;
};

} // namespace

// "Mi centro y horario": the rows of both cards, the week Monday first, and the map address.
class MiTrabajoPageStateTest : public QObject
{
    Q_OBJECT

private slots:
    void semana_data();
    void semana();
    void numeroCorto_data();
    void numeroCorto();
    void centroCompleto();
    void sinCentroNiHorario();
    void centroIncompleto_data();
    void centroIncompleto();
    void horarioSinDiasNiTolerancia();
    void errorYReintentar();
    void respuestaRota_data();
    void respuestaRota();
    void horasInvalidas();
    void textosLargos();
};

// Times are checked but not reformatted: "9:00" and "18:00:00" appear as received. 24:00 is
// accepted as the end of a day, while 24:30 and 99:99 turn into a dash.
void MiTrabajoPageStateTest::semana_data()
{
    QTest::addColumn<QJsonArray>("dias");
    QTest::addColumn<QStringList>("filas");
    // Days arrive numbered from 0 for Sunday to 6 for Saturday, but the result starts on Monday:
    // here 1 to 5 fill the first five lines, and the two days not listed become rest days.
    QTest::newRow("lunes a viernes") << QJsonArray{dia(1, "09:00", "18:00"), dia(2, "09:00", "18:00"),
        dia(3, "09:00", "18:00"), dia(4, "09:00", "18:00"), dia(5, "09:00", "14:00")}
                                     << QStringList{"Lunes: 09:00 a 18:00", "Martes: 09:00 a 18:00",
                                            "Miércoles: 09:00 a 18:00", "Jueves: 09:00 a 18:00",
                                            "Viernes: 09:00 a 14:00", "Sábado: Descanso", "Domingo: Descanso"};
    // A break of 0 minutes is still a stated break and is shown; a null one adds nothing to the
    // line. Day 0 comes second in the input and ends up last, as Sunday.
    QTest::newRow("nocturno con comida; comida 0; comida null")
        << QJsonArray{dia(5, "22:00", "06:00", 30, true), dia(0, "08:00", "12:00", 0),
               dia(6, "08:00", "12:00", QJsonValue::Null)}
        << QStringList{"Lunes: Descanso", "Martes: Descanso", "Miércoles: Descanso", "Jueves: Descanso",
               "Viernes: 22:00 a 06:00 (día siguiente) · comida 30 min", "Sábado: 08:00 a 12:00",
               "Domingo: 08:00 a 12:00 · comida 0 min"};
    // A time that is no time of day shows as missing, never as received.
    QTest::newRow("horas que no son horas")
        << QJsonArray{dia(1, "99:99", "24:30"), dia(2, "9:00", "18:00:00"), dia(3, "ayer", ""),
               dia(4, "07:00", "24:00")}
        << QStringList{"Lunes: — a —", "Martes: 9:00 a 18:00:00", "Miércoles: — a —", "Jueves: 07:00 a 24:00",
               "Viernes: Descanso", "Sábado: Descanso", "Domingo: Descanso"};
    // 2.9 is truncated to 2, so 10:00 to 19:00 replaces the earlier 07:00 to 15:00 of Tuesday.
    // Days 7 and -1 are dropped, not wrapped round the week. The text "3" and the bare 5 are
    // passed over here, though a page load with such entries fails, as respuestaRota shows.
    QTest::newRow("el último del mismo día gana; fuera de 0 a 6 nunca; fracción truncada")
        << QJsonArray{dia(2, "07:00", "15:00"), dia(7, "01:00", "02:00"), dia(-1, "03:00", "04:00"),
               QJsonObject{{"dia", 2.9}, {"entrada", "10:00"}, {"salida", "19:00"}},
               QJsonObject{{"dia", "3"}, {"entrada", "x"}, {"salida", "y"}}, QJsonValue(5)}
        << QStringList{"Lunes: Descanso", "Martes: 10:00 a 19:00", "Miércoles: Descanso", "Jueves: Descanso",
               "Viernes: Descanso", "Sábado: Descanso", "Domingo: Descanso"};
}

void MiTrabajoPageStateTest::semana()
{
    QFETCH(QJsonArray, dias);
    QFETCH(QStringList, filas);
    QCOMPARE(textos(MiTrabajoPageState::semana(QJsonObject{{"dias", dias}})), filas);
}

// The text is the shortest that still identifies the double, with at least one decimal and no
// exponent, as it goes into the map address.
void MiTrabajoPageStateTest::numeroCorto_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("latitud") << 19.4326 << "19.4326";
    QTest::newRow("longitud") << -99.1332 << "-99.1332";
    QTest::newRow("entero") << 19.0 << "19.0";
    QTest::newRow("cero") << 0.0 << "0.0";
    // In binary floating point this sum is not exactly 0.3, so all 17 digits are needed to tell
    // the two apart.
    QTest::newRow("forma corta larga") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("pequeño, sin exponente") << 1e-7 << "0.0000001";
}

void MiTrabajoPageStateTest::numeroCorto()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(MiTrabajoPageState::numeroCorto(valor), texto);
    // Checks the table as well: each expected text must read back as its number, within the
    // tolerance QCOMPARE allows for doubles.
    QCOMPARE(texto.toDouble(), valor);
}

void MiTrabajoPageStateTest::centroCompleto()
{
    Pantalla p(QJsonObject{{"empresa", "Comercializadora del Bajío"}, {"puesto", "Cajera"}, {"departamento", "Ventas"},
        {"centro",
            QJsonObject{{"nombre", "Sucursal Centro"}, {"direccion", "Av. Juárez 100, León"}, {"radioM", 150},
                {"latitud", 19.4326}, {"longitud", -99.1332}}},
        {"horario",
            QJsonObject{
                {"nombre", "Oficina"}, {"toleranciaMin", 10}, {"dias", QJsonArray{dia(1, "09:00", "18:00")}}}}});
    // No event loop has run since construction, so the answer cannot have been handled yet.
    QCOMPARE(p.estado->vista(), Vista::Cargando);
    QTRY_COMPARE(p.estado->vista(), Vista::Datos);
    QCOMPARE(filas(p.estado->filasEmpresa()),
        (QStringList{"Empresa: Comercializadora del Bajío", "Puesto: Cajera", "Departamento: Ventas"}));
    QVERIFY(p.estado->hayCentro());
    // The radius of 150 is written without decimals, unlike a whole coordinate, which keeps its
    // ".0".
    QCOMPARE(filas(p.estado->filasCentro()),
        (QStringList{"Centro de trabajo: Sucursal Centro", "Dirección: Av. Juárez 100, León",
            "Zona para checar: Dentro de 150 m del centro"}));
    QCOMPARE(p.estado->filasCentro().constFirst().toMap().value("icono").toString(), "place");
    QVERIFY(p.estado->hayMapa());
    QVERIFY(p.estado->hayHorario());
    QCOMPARE(p.estado->horarioNombre(), "Oficina");
    QCOMPARE(p.estado->tolerancia(), "Tolerancia de entrada: 10 min");
    // The week has seven entries even though the answer lists only Monday; the last one, Sunday,
    // is marked as not worked.
    QCOMPARE(p.estado->diasVista().size(), 7);
    QCOMPARE(p.estado->diasVista().constFirst().toMap().value("texto").toString(), "09:00 a 18:00");
    QVERIFY(!p.estado->diasVista().constLast().toMap().value("trabaja").toBool());

    // Latitude and longitude appear twice in the address, once for the marker in the query and
    // once for the map's centre in the fragment.
    p.estado->verMapa();
    QCOMPARE(p.lanzador.abiertas,
        QList<QUrl>{QUrl("https://mapas.example/?mlat=19.4326&mlon=-99.1332#map=17/19.4326/-99.1332")});
    QCOMPARE(p.lanzador.abiertas.constFirst().toString(),
        "https://mapas.example/?mlat=19.4326&mlon=-99.1332#map=17/19.4326/-99.1332");
}

void MiTrabajoPageStateTest::sinCentroNiHorario()
{
    Pantalla p(QJsonObject{{"empresa", "Servicios Sierra Madre"}, {"puesto", ""}, {"centro", QJsonValue::Null}});
    QTRY_COMPARE(p.estado->vista(), Vista::Datos);
    // An empty puesto and an absent departamento are treated alike: neither leaves a row with a
    // blank value.
    QCOMPARE(filas(p.estado->filasEmpresa()), QStringList{"Empresa: Servicios Sierra Madre"});
    QVERIFY(!p.estado->hayCentro());
    QVERIFY(!p.estado->hayMapa());
    QVERIFY(!p.estado->hayHorario());
    QVERIFY(p.estado->diasVista().isEmpty());
    // Without a position this call does nothing, so no half-built address reaches the launcher.
    p.estado->verMapa();
    QVERIFY(p.lanzador.abiertas.isEmpty());
}

// The map needs both coordinates, and both as numbers. A coordinate sent as text only costs the
// map, while a radius sent as text fails the load in respuestaRota.
void MiTrabajoPageStateTest::centroIncompleto_data()
{
    QTest::addColumn<QJsonObject>("centro");
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<bool>("mapa");
    QTest::newRow("sin radio, sólo latitud")
        << QJsonObject{{"nombre", "Bodega"}, {"latitud", 20.5}} << QStringList{"Centro de trabajo: Bodega"} << false;
    QTest::newRow("radio null, sólo longitud")
        << QJsonObject{{"radioM", QJsonValue::Null}, {"longitud", -101}} << QStringList{} << false;
    QTest::newRow("posición como texto") << QJsonObject{{"latitud", "20.5"}, {"longitud", "-101"}} << QStringList{}
                                         << false;
    QTest::newRow("radio decimal, posición entera")
        << QJsonObject{{"radioM", 75.5}, {"latitud", 21}, {"longitud", -101}}
        << QStringList{"Zona para checar: Dentro de 75.5 m del centro"} << true;
}

void MiTrabajoPageStateTest::centroIncompleto()
{
    QFETCH(QJsonObject, centro);
    QFETCH(QStringList, filas);
    QFETCH(bool, mapa);
    Pantalla p(QJsonObject{{"centro", centro}});
    QTRY_COMPARE(p.estado->vista(), Vista::Datos);
    // The global qualifier is needed because the local variable made by QFETCH hides the function
    // of the same name.
    QCOMPARE(::filas(p.estado->filasCentro()), filas);
    QCOMPARE(p.estado->hayMapa(), mapa);
    p.estado->verMapa();
    // The flag doubles as the expected count: one address opened with a map, none without.
    QCOMPARE(p.lanzador.abiertas.size(), int(mapa));
    if (mapa)
        QCOMPARE(p.lanzador.abiertas.constFirst().toString(),
            "https://mapas.example/?mlat=21.0&mlon=-101.0#map=17/21.0/-101.0");
}

void MiTrabajoPageStateTest::horarioSinDiasNiTolerancia()
{
    // The schedule's name shows; the missing parts count as empty: every day a rest day, no tolerance line.
    Pantalla p(QJsonObject{{"horario", QJsonObject{{"nombre", "Provisional"}, {"dias", "lunes"}}}});
    QTRY_COMPARE(p.estado->vista(), Vista::Datos);
    QVERIFY(p.estado->hayHorario());
    QCOMPARE(p.estado->horarioNombre(), "Provisional");
    QCOMPARE(p.estado->tolerancia(), "");
    // A dias that is text counts as no days at all, whereas one bad entry inside a real array
    // fails the whole load.
    QCOMPARE(p.estado->diasVista().size(), 7);
    for (const QVariant &d : p.estado->diasVista())
        QCOMPARE(d.toMap().value("texto").toString(), "Descanso");
}

void MiTrabajoPageStateTest::errorYReintentar()
{
    // Built by hand instead of with Pantalla, since the first load has to be refused and the
    // answer changes between attempts.
    Entorno e;
    LanzadorGrabador lanzador;
    e.servicio.responder("GET", "/mi-trabajo", 500, QJsonObject{{"error", "Intenta más tarde"}});
    MiTrabajoPageState s(e.api, lanzador, "mapas.example");
    QTRY_COMPARE(s.vista(), Vista::Error);
    // For a refused request the page shows the service's own text.
    QCOMPARE(s.error(), "Intenta más tarde");
    // A data that is not an object is an unexpected failure.
    e.servicio.responder("GET", "/mi-trabajo", ServicioFalso::json(QJsonObject{{"data", QJsonArray()}}, 200, 100));
    s.reintentar();
    // The state must go back to loading within the call itself. Otherwise the wait below would be
    // met at once by the error of the first attempt.
    QCOMPARE(s.vista(), Vista::Cargando);
    QTRY_COMPARE(s.vista(), Vista::Error);
    QCOMPARE(s.error(), ApiError::kInesperado);
    e.servicio.responder(
        "GET", "/mi-trabajo", ServicioFalso::json(QJsonObject{{"data", QJsonObject{{"empresa", "X"}}}}));
    s.reintentar();
    // A failed load is not final: a good answer after two failures still brings the page to its
    // data.
    QTRY_COMPARE(s.vista(), Vista::Datos);
}

// An answer the screen would have to make things up from is a failed load: a day of the schedule
// that names no day (all seven would read "Descanso"), a zone of no sense, fields of other types.
void MiTrabajoPageStateTest::respuestaRota_data()
{
    QTest::addColumn<QJsonObject>("datos");
    // Name and tolerance are valid here, so a failure can only come from the days passed in.
    const auto conDias = [](const QJsonArray &dias) {
        return QJsonObject{{"horario", QJsonObject{{"nombre", "Oficina"}, {"toleranciaMin", 10}, {"dias", dias}}}};
    };
    const auto conCentro = [](const QJsonObject &centro) { return QJsonObject{{"centro", centro}}; };
    QTest::newRow("día como texto") << conDias(
        {QJsonObject{{"dia", "lunes"}, {"entrada", "09:00"}, {"salida", "18:00"}}});
    QTest::newRow("día ausente") << conDias({QJsonObject{{"entrada", "09:00"}, {"salida", "18:00"}}});
    // A good Monday does not save the answer: one broken entry is enough to reject it all.
    QTest::newRow("día que no es objeto") << conDias({dia(1, "09:00", "18:00"), 5});
    QTest::newRow("día sin salida") << conDias({QJsonObject{{"dia", 1}, {"entrada", "09:00"}}});
    // The break may be absent, null or a number, as the table of semana shows, but not text.
    QTest::newRow("comida texto") << conDias({dia(1, "09:00", "18:00", "media hora")});
    QTest::newRow("tolerancia texto") << QJsonObject{{"horario", QJsonObject{{"toleranciaMin", "diez"}}}};
    QTest::newRow("radio negativo") << conCentro({{"nombre", "Bodega"}, {"radioM", -1}});
    QTest::newRow("radio cero") << conCentro({{"radioM", 0}});
    // This value is positive and finite, so only an upper limit on the radius can reject it.
    QTest::newRow("radio enorme") << conCentro({{"radioM", 1e308}});
    QTest::newRow("radio texto") << conCentro({{"radioM", "150"}});
    QTest::newRow("centro texto") << QJsonObject{{"centro", "Sucursal"}};
    // An empty list is still the wrong type for a schedule; it does not pass as an absent one.
    QTest::newRow("horario lista") << QJsonObject{{"horario", QJsonArray{}}};
    QTest::newRow("empresa objeto") << QJsonObject{{"empresa", QJsonObject{}}};
    QTest::newRow("nombre del centro lista") << conCentro({{"nombre", QJsonArray{}}});
}

void MiTrabajoPageStateTest::respuestaRota()
{
    QFETCH(QJsonObject, datos);
    Pantalla p(datos);
    QTRY_COMPARE(p.estado->vista(), Vista::Error);
    QCOMPARE(p.estado->error(), ApiError::kInesperado);
    // After a failure nothing partial remains, not even the parts that were well formed, such as
    // the name beside a bad radius.
    QVERIFY(p.estado->diasVista().isEmpty());
    QVERIFY(p.estado->filasCentro().isEmpty());
}

// On the screen too: the shift of a day whose times are none reads as missing.
void MiTrabajoPageStateTest::horasInvalidas()
{
    Pantalla p(
        QJsonObject{{"horario", QJsonObject{{"nombre", "Oficina"}, {"dias", QJsonArray{dia(1, "99:99", "99:99")}}}}});
    // Unlike a missing salida, which fails the load, a time that is present but impossible leaves
    // the rest of the page usable.
    QTRY_COMPARE(p.estado->vista(), Vista::Datos);
    QCOMPARE(p.estado->diasVista().constFirst().toMap().value("texto").toString(), "— a —");
}

// Every text from the service is cut for its place.
void MiTrabajoPageStateTest::textosLargos()
{
    // Each text is 1,048,576 characters long, far beyond the limit checked below.
    const QString mega(1 << 20, u'a');
    Pantalla p(QJsonObject{{"empresa", mega}, {"puesto", mega}, {"departamento", mega},
        {"centro", QJsonObject{{"nombre", mega}, {"direccion", mega}, {"radioM", 150}}},
        {"horario",
            QJsonObject{{"nombre", mega}, {"toleranciaMin", 10}, {"dias", QJsonArray{dia(1, "09:00", "18:00")}}}}});
    QTRY_COMPARE(p.estado->vista(), Vista::Datos);
    QStringList textos{p.estado->horarioNombre()};
    for (const QVariant &f : p.estado->filasEmpresa() + p.estado->filasCentro())
        textos << f.toMap().value("valor").toString();
    // One schedule name, three company rows and three centre rows. Without this count the loop
    // below could pass simply because rows had vanished.
    QCOMPARE(textos.size(), 7);
    // The failure message quotes only the first 40 characters, so a text that was not cut does not
    // flood the log.
    for (const QString &t : textos)
        QVERIFY2(t.size() < 300, qPrintable(t.left(40)));
    // The cut is made visible to the reader, and the mark itself counts towards the limit of 300.
    QVERIFY(p.estado->horarioNombre().endsWith("… (texto recortado)"));
}

QTEST_MAIN(MiTrabajoPageStateTest)
#include "mi_trabajo_page_state_test.moc"
