#pragma once
// Sisimai (Debian's libsisimai-perl), the field's bounce-analysis library, run as a helper
// process for a whole reading: the messages go to it one after the other while the mailbox is
// still being read, and what it found in each comes back in the same order. Its script,
// lettrova-sisimai.pl, is installed with the program (Script()).
//
// Never raises: when perl, Sisimai or the script is missing, or the process dies, Disponible()
// is false and every message waiting is handed back with nothing found.
#include "plateforme/ProcessusAide.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>
#include <functional>

// One recipient of a bounce, as Sisimai reads it.
struct ResultatSisimai {
    QString destinataire;
    // Sisimai's reason, in lower case: "userunknown", "mailboxfull", "blocked", "feedback"...
    QString raison;
    // The enhanced status code, "5.1.1"; may be empty for a plain-text bounce.
    QString statut;
    // "failed", "delayed"...; may be empty.
    QString action;
    QString codeReponse;
    // The remote server's words.
    QString diagnostic;
    // The Message-ID of the message that came back.
    QString identifiantOrigine;
    // A complaint report's Feedback-Type ("abuse").
    QString typePlainte;
    // The mail system Sisimai recognised ("Postfix", "Exim", "RFC3464"...).
    QString agent;
    QString serveurDistant;
};

class ProcessusSisimai {
public:
    using Fin = std::function<void(const QList<ResultatSisimai>&)>;

    inline static constexpr char kScript[] = "lettrova-sisimai.pl";
    // The script beside the executable (a build folder), else in the install's share folder
    // (/usr/share/lettrova); empty when neither holds it.
    static QString Script();

    // Starts `perl <script>`; waits for it to say it is ready.
    explicit ProcessusSisimai(const QString& script);
    ~ProcessusSisimai();
    ProcessusSisimai(const ProcessusSisimai&) = delete;
    ProcessusSisimai& operator=(const ProcessusSisimai&) = delete;

    bool Disponible() const { return aide_.Socket() >= 0; }
    // Sisimai's version, "4.25.15".
    const QString& Version() const { return version_; }

    // Hands a message over; `fin` is called, on this thread, when Sisimai has read it (maybe
    // during a later call).
    void Analyser(const QByteArray& message, Fin fin);
    // A message Sisimai need not read: `fin` is called with nothing found, once the messages
    // handed over before it have been read, so that the findings keep the mailbox's order.
    void Passer(Fin fin);
    // Waits until every message handed over has been read, then ends the process.
    void Terminer();

    // One line of the script's answer, "R" and its tab-separated fields.
    static ResultatSisimai LireLigne(const QByteArray& ligne);

private:
    // Sends what is waiting and reads what came, until all is sent (and, when `jusquAuBout`,
    // until every answer came).
    void Echanger(bool jusquAuBout);
    // Takes the complete lines out of what came.
    void Lignes();
    void Abandonner();
    // Calls the passed messages at the head of the queue.
    void AppelerPasses();

    ProcessusAide aide_;
    QString version_;
    bool pret_ = false;
    QByteArray aEnvoyer_, recu_;
    struct Attente {
        Fin fin;
        // Handed to Sisimai, whose "FIN" answers it; else passed.
        bool lu;
    };
    std::deque<Attente> enAttente_;
    QList<ResultatSisimai> courant_;
};
