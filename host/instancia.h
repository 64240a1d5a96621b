#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// One running copy per user and desktop session. The first start holds a lock and listens under
// a name of the user's; a later start finds the lock held, asks the running copy to come forward
// and ends. Two copies would share the protected store and the PIN lock.
class InstanciaUnica : public QObject
{
    Q_OBJECT

public:
    enum class Resultado {
        Primera, // this process is the running copy now
        Avisada, // another copy runs and was told to come forward
        SinRespuesta, // another copy holds the lock but did not answer
    };

    // carpeta: where the lock (and on Unix the listening socket) lives; nombre: their name.
    InstanciaUnica(const QString &carpeta, const QString &nombre, QObject *parent = nullptr);
    // The user's own folder and name.
    static std::unique_ptr<InstanciaUnica> delUsuario();

    Resultado tomar();

signals:
    // A later start asked to see the window.
    void mostrar();

private:
    bool avisarALaPrimera();

    QLockFile candado_;
    QString servidorNombre_;
    QLocalServer servidor_;
};
