#pragma once

#include <QCoroTask>
#include <QObject>

#include <coroutine>
#include <functional>
#include <optional>
#include <utility>

// Waits inside a coroutine for the answer that a view gives to a question of its state (a
// dialog, a sheet, a page over the shell): the first emission of `senal` after the wait began.
// When the state goes away first, the wait ends with nothing, so no flow stays suspended for ever.
// Later emissions (a dialog's "closed" after its button already answered) reach nobody.
// The question is asked only once the wait listens, so an answer given at once is not lost.
template <typename Emisor, typename T> class EsperaRespuesta
{
public:
    EsperaRespuesta(Emisor *emisor, void (Emisor::*senal)(T), std::function<void()> pregunta)
        : emisor_(emisor)
        , senal_(senal)
        , pregunta_(std::move(pregunta))
    { }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> espera)
    {
        auto terminar = [this, espera](std::optional<T> valor) {
            QObject::disconnect(respuesta_);
            QObject::disconnect(fin_);
            valor_ = std::move(valor);
            espera.resume();
        };
        respuesta_ = QObject::connect(emisor_, senal_, [terminar](T valor) { terminar(std::move(valor)); });
        fin_ = QObject::connect(emisor_, &QObject::destroyed, [terminar] { terminar(std::nullopt); });
        // An answer given at once resumes (and may end) the coroutine, awaiter and all, inside
        // this call: nothing of `this` is touched after it.
        const auto pregunta = std::move(pregunta_);
        pregunta();
    }

    std::optional<T> await_resume() { return std::move(valor_); }

private:
    Emisor *emisor_;
    void (Emisor::*senal_)(T);
    std::function<void()> pregunta_;
    QMetaObject::Connection respuesta_;
    QMetaObject::Connection fin_;
    std::optional<T> valor_;
};

// Starts a task that nobody awaits. Whatever it throws ends it quietly: each flow shows its own
// failures before that, and a busy flag is never left set by an escaped exception.
inline void sinEsperar(QCoro::Task<> tarea)
{
    [](QCoro::Task<> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) { }
    }(std::move(tarea));
}
