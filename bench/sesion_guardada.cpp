// sesion_guardada: puts a stored session into the protected store, as the app leaves one after a
// sign-in, then becomes the program to measure. The wait benchmark starts each program through
// it, so that what it measures begins when the program itself does.
//
// Usage: sesion_guardada PROGRAM [ARGS...]
// From the environment: SESION_TOKEN, SESION_NOMBRE, SESION_EMPRESA, SESION_CLIENTE (the session;
// without a token nothing is written, and the program meets an empty store), SONDA_SALIDA (where
// the "inicio" line goes: the monotonic clock and this process's CPU time as it hands over) and
// SONDA_BIBLIOTECA (preloaded into the program only, not into this one).
#include <QCoreApplication>
#include <QEventLoop>

#include <qt6keychain/keychain.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

qint64 reloj(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool escribir(const QString &clave, const QString &valor)
{
    QKeychain::WritePasswordJob job(QStringLiteral("Asistelo"));
    job.setAutoDelete(false);
    job.setKey(clave);
    job.setTextData(valor);
    QEventLoop espera;
    QObject::connect(&job, &QKeychain::Job::finished, &espera, &QEventLoop::quit);
    job.start();
    espera.exec();
    if (job.error() != QKeychain::NoError) {
        std::fprintf(
            stderr, "sesion_guardada: cannot write %s: %s\n", qPrintable(clave), qPrintable(job.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sesion_guardada PROGRAM [ARGS...]\n");
        return 2;
    }
    {
        QCoreApplication app(argc, argv);
        const QString token = qEnvironmentVariable("SESION_TOKEN");
        if (!token.isEmpty()) {
            // The session's keys, and the note that the PIN was offered and declined, so the
            // home opens as it does for a worker who signed in before.
            const std::pair<const char *, const char *> claves[] = {{"token", "SESION_TOKEN"},
                {"nombre", "SESION_NOMBRE"}, {"empresa", "SESION_EMPRESA"}, {"clienteId", "SESION_CLIENTE"}};
            for (const auto &[clave, variable] : claves)
                if (!escribir(QString::fromLatin1(clave), qEnvironmentVariable(variable)))
                    return 1;
            if (!escribir(QStringLiteral("pin_ofrecido"), QStringLiteral("1")))
                return 1;
        }
    }
    const QByteArray biblioteca = qgetenv("SONDA_BIBLIOTECA");
    if (!biblioteca.isEmpty())
        setenv("LD_PRELOAD", biblioteca.constData(), 1);
    if (FILE *f = std::fopen(qgetenv("SONDA_SALIDA").constData(), "a")) {
        std::fprintf(f, "inicio %lld %lld 0 0\n", static_cast<long long>(reloj(CLOCK_MONOTONIC)),
            static_cast<long long>(reloj(CLOCK_PROCESS_CPUTIME_ID)));
        std::fclose(f);
    }
    execv(argv[1], argv + 1);
    std::perror("sesion_guardada: exec");
    return 127;
}
