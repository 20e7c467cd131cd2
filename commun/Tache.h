#pragma once
// Long work on a thread of its own: the connection test, the reading of the returns, the
// keyring's questions. Its progress and its end reach the thread that started it as queued
// signals, so that the window waits in its one event loop and never in a loop of its own.
// Annuler asks the work to stop: the work sees it through Annulee(), and a blocked call is
// ended by the cut given to Lancer (a connection closed).
#include <QObject>
#include <exception>
#include <functional>
#include <memory>

class Tache : public QObject {
    Q_OBJECT
public:
    // What becomes of work still under way when its task goes: waited for (the default), or
    // let go when nothing can cut it short (a session bus that holds a call 25 s): its thread
    // ends on its own and its outcome is dropped.
    enum class AuDepart { Attendre, Laisser };

    // What the work sees of its task, from its own thread.
    class Suivi {
    public:
        // Shown as Progression; values given faster than the window takes them are merged.
        void Progresser(qint64 fait, qint64 total);
        bool Annulee() const;

    private:
        friend class Tache;
        struct Etat;
        explicit Suivi(std::shared_ptr<Etat> etat) : etat_(std::move(etat)) {}
        std::shared_ptr<Etat> etat_;
    };
    using Travail = std::function<void(Suivi&)>;

    explicit Tache(AuDepart auDepart = AuDepart::Attendre, QObject* parent = nullptr);
    // Asks the work under way to stop, then waits for it or lets it go (AuDepart).
    ~Tache() override;

    // Starts `travail` on a thread of its own; Terminee follows on this object's thread once
    // it has returned. `couper`, called here by Annuler, ends a call the work is blocked in.
    // Does nothing while a work runs.
    void Lancer(Travail travail, std::function<void()> couper = {});
    // The work under way is asked to stop; Terminee still comes.
    void Annuler();
    // From Lancer until Terminee is emitted.
    bool EnCours() const { return enCours_; }

signals:
    void Progression(qint64 fait, qint64 total);
    // `echec`: what the work raised, or null when it returned.
    void Terminee(std::exception_ptr echec);

private:
    // On this object's thread: what the work has announced (progress, its end) is told.
    Q_INVOKABLE void Recevoir();

    const AuDepart auDepart_;
    std::shared_ptr<Suivi::Etat> etat_;
    std::function<void()> couper_;
    bool enCours_ = false;
};
