#pragma once

#include <QString>

#include <optional>

// The attendance rules each demo company sets, and its schedule.
struct ReglasEmpresa
{
    QString ubicacionModo;
    bool requiereQr = false;
    // The meal break must be registered before the exit.
    bool comidaObligatoria = false;
    // Shift start and end, local to the service; days of the week as Qt numbers them (1 Monday).
    QString entrada;
    QString salida;
    QString dias;
    int toleranciaMin = 10;
    double latitud = 0;
    double longitud = 0;
    double radioM = 150;
};

ReglasEmpresa reglasDe(const QString &empresa);
