/*
 * Checks the JSON helpers on small hand-written documents: turning a field into text, matching an
 * object against the types allowed per field, and cutting long text. The text cases come from a
 * table whose rows each give one JSON literal and the two texts expected from it. The other two
 * tests keep their cases inline, and no state passes between tests.
 */
#include "core/json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Texts of values as the service writes them: each row is the JSON text of one field.
class JsonTest : public QObject
{
    Q_OBJECT

private slots:
    void textos_data();
    void textos();
    void cumple();
    void acotado();
};

void JsonTest::textos_data()
{
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<QString>("texto");  // "<nada>" for none
    QTest::addColumn<QString>("leible");

    QTest::newRow("cadena") << QByteArray(R"("Ana")") << "Ana" << "Ana";
    QTest::newRow("cadena vacía") << QByteArray(R"("")") << "" << "";
    QTest::newRow("entero") << QByteArray("42") << "42" << "42";
    // The first whole number a double cannot hold: read through one it would come out as
    // 9007199254740992, so this row fails if precision is lost on the way.
    QTest::newRow("2^53 + 1") << QByteArray("9007199254740993") << "9007199254740993" << "9007199254740993";
    QTest::newRow("máximo de 64 bits") << QByteArray("9223372036854775807") << "9223372036854775807"
                                       << "9223372036854775807";
    QTest::newRow("negativo enorme") << QByteArray("-9007199254740993") << "-9007199254740993" << "-9007199254740993";
    QTest::newRow("entero con .0") << QByteArray("7.0") << "7" << "7";
    QTest::newRow("fracción") << QByteArray("2.5") << "2.5" << "2.5";
    QTest::newRow("exponente") << QByteArray("1e300") << "1e+300" << "1e+300";
    // From here on the two helpers part: texto also writes booleans, lists and objects, leible
    // gives none for them.
    QTest::newRow("booleano") << QByteArray("true") << "true" << "<nada>";
    QTest::newRow("nulo") << QByteArray("null") << "<nada>" << "<nada>";
    QTest::newRow("lista") << QByteArray("[1,\"a\"]") << R"([1,"a"])" << "<nada>";
    QTest::newRow("objeto") << QByteArray(R"({"x":1})") << R"({"x":1})" << "<nada>";
}

void JsonTest::textos()
{
    QFETCH(QByteArray, valor);
    QFETCH(QString, texto);
    QFETCH(QString, leible);
    // The parser wants an object or list at the top, so 42 is wrapped as {"v":42}.
    const QJsonValue v = QJsonDocument::fromJson("{\"v\":" + valor + "}").object().value("v");
    QCOMPARE(json::texto(v).value_or("<nada>"), texto);
    QCOMPARE(json::leible(v).value_or("<nada>"), leible);
    QCOMPARE(json::textoOVacio(v), texto == "<nada>" ? QString() : texto);
}

void JsonTest::cumple()
{
    const QJsonObject o = QJsonDocument::fromJson(R"({"t":"a","n":1,"b":true,"o":{},"l":[],"z":null})").object();
    using namespace json;
    QVERIFY(json::cumple(o, {{"t", Texto}, {"n", Numero}, {"b", Logico}, {"o", Objeto}, {"l", Lista}, {"z", Nulo}}));
    QVERIFY(json::cumple(o, {{"falta", Texto | Ausente}, {"z", Texto | Opcional}, {"t", Texto | Numero}}));
    QVERIFY(json::cumple(o, {}));
    // Each wrong or missing field alone fails it.
    QVERIFY(!json::cumple(o, {{"t", Numero}}));
    QVERIFY(!json::cumple(o, {{"n", Texto}}));
    QVERIFY(!json::cumple(o, {{"b", Texto | Numero}}));
    QVERIFY(!json::cumple(o, {{"o", Lista}}));
    // A null field is present, so Ausente does not cover it; the next line shows the reverse, a
    // missing field not covered by Nulo.
    QVERIFY(!json::cumple(o, {{"z", Texto | Ausente}}));
    QVERIFY(!json::cumple(o, {{"falta", Texto | Nulo}}));
    QVERIFY(!json::cumple(o, {{"t", Texto}, {"falta", Objeto}}));
}

void JsonTest::acotado()
{
    QCOMPARE(json::acotado("Ana", 3), "Ana");
    QCOMPARE(json::acotado("", 0), "");
    // The limit counts only the text kept; the mark comes on top of it.
    QCOMPARE(json::acotado("Posada", 3), "Pos… (texto recortado)");
    // A character outside the basic plane is not cut in two.
    const QString emoji = QString::fromUtf8("ab\xF0\x9F\x8E\x89" "cd");
    // The emoji takes UTF-16 units 2 and 3, so a limit of 3 falls inside it and only "ab" stays,
    // while 4 keeps it whole.
    QCOMPARE(json::acotado(emoji, 3), "ab… (texto recortado)");
    QCOMPARE(json::acotado(emoji, 4), QString::fromUtf8("ab\xF0\x9F\x8E\x89… (texto recortado)"));
    QCOMPARE(json::acotado(QString(1 << 20, u'x'), json::kMaxLargo).size(),
        json::kMaxLargo + QStringLiteral("… (texto recortado)").size());
}

QTEST_APPLESS_MAIN(JsonTest)
#include "json_test.moc"
