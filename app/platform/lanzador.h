#pragma once

#include <QList>
#include <QUrl>

// The platform's URL launcher: web addresses open in the browser, "tel:" and "mailto:" in their
// handlers, never inside the app. Behind an interface so tests record what would be opened.
class Lanzador
{
public:
    virtual ~Lanzador() = default;

    // The desktop's handlers unless a test installed another launcher.
    static Lanzador &i();
    static void instalar(Lanzador *lanzador);

    // False when no handler took the address.
    virtual bool abrir(const QUrl &direccion) = 0;
};

// Keeps every address instead of opening it.
class LanzadorGrabador : public Lanzador
{
public:
    bool abrir(const QUrl &direccion) override
    {
        abiertas.append(direccion);
        return abre;
    }
    QList<QUrl> abiertas;
    // What abrir reports.
    bool abre = true;
};
