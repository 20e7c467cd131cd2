#pragma once
// The blocking SMTP client of a campaign: connects once (greeting, EHLO, STARTTLS, AUTH), then
// sends one message per list item on the same connection, then disconnects. With the TLS option
// on the implicit-TLS port (465), TLS starts at the connection's first byte.
// One thread uses it at a time; only Canal().Fermer() and Canal().VerifierDeconnexion(false,
// false) may come from another thread, to end a blocked call.
//
// Raises ErreurReponseSMTP (a refused step, with the server's text), ErreurDelaiDepasse (the
// server was silent past the step's limit; the connection is then closed), ErreurSession (the
// server refused the user name or password, or its certificate changed since it was pinned, or
// the sender's address cannot travel: no address is at fault), ErreurAdresse (a recipient's
// address cannot travel to this server; nothing of the message was sent), Erreur (texts below), and
// the errors of the channel, the TLS side and the message writer unchanged.
#include "mail/CanalConnexion.h"
#include "mail/DelaisSMTP.h"
#include "mail/EtapeSMTP.h"
#include "mail/EtatSessionSMTP.h"
#include "mail/IssueMessage.h"
#include "mail/MessageCourriel.h"
#include "mail/ReponseSMTP.h"
#include "mail/SourcesMessage.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

enum class ModeTLS { SansTLS, TLSExplicite };

// When Envoyer learns a message's outcome.
enum class FinMessage {
    // Before it returns: the reply to the message's end is read and judged.
    Attendue,
    // When the server takes grouped commands and the message goes by DATA, Envoyer may return
    // with the message's end held back, its reply unread (FinEnAttente): the end then leaves
    // with the next message's commands, one round trip for both.
    Differee,
};

class ClientSMTP : private ProprietaireCanal {
public:
    static constexpr quint16 PortNormal = 25;

    explicit ClientSMTP(OptionsTLS options = {});

    QString Hote;
    quint16 Port = PortNormal;
    // The greeting name wanted (the campaign gives the user name); sent only when it is a
    // domain, else replaced as NomSalutation says.
    QString NomHelo;
    QString Utilisateur;
    QString MotDePasse;
    // The port on which the TLS option means TLS from the first byte (RFC 8314).
    quint16 PortTLSImplicite = 465;
    // The fingerprint pinned for this server and port (empty: none yet). A certificate that
    // does not verify must match it, or the session ends before any credential leaves.
    QString EmpreinteConnue;
    // When the server offers them: command pipelining (RFC 2920), RSET, MAIL FROM, RCPT TO and
    // DATA in one write; and chunking (RFC 3030), the message in one BDAT LAST after them, not
    // dot-stuffed. Off: one command at a time, each waiting for its reply, and DATA. Turned off
    // by the client itself when the server mishandles grouped commands (PrendreNoteRepli).
    bool Pipelining = true;
    // The clock and random draws of the messages written; fixed ones in tests.
    SourcesMessage Sources = SourcesMessage::Systeme();
    // How long each step waits for the server.
    DelaisSMTP Delais;

    // A client with the same settings (server, names, TLS, pinned certificate, limits, hooks
    // left out), not connected: another connection of the same campaign.
    std::unique_ptr<ClientSMTP> Jumeau() const;

    ::ModeTLS ModeTLS() const { return modeTLS_; }
    // Raises "Cette valeur ne peut pas être définie quand le client est connecté.".
    void DefinirModeTLS(::ModeTLS mode);

    // Opens the session up to the login, so that a refused login or certificate is known before
    // any address is tried. Raises "Déjà connecté." and an empty text for an empty host or port 0.
    void Connecter();
    // Sends one message on the session Connecter opened; raises the message's failure. Every
    // reply is judged as if its command had waited alone, by its own step (Etape).
    //
    // Messages one round trip each (FinMessage::Differee), on the sending thread:
    //   1. Envoyer(m1, Differee). When FinEnAttente() is true on return, m1's end is committed
    //      (AvantFinDeDonnees ran, DemanderArret answers false) but held back, its reply unread:
    //      m1 stays open, neither accepted nor refused.
    //   2. Envoyer(m2, Differee): m1's end leaves in one write with m2's commands, and m1's
    //      reply is read before theirs. Then PrendreIssueEnAttente() gives m1's outcome, also
    //      when m2 itself failed (m2 may fail before any write: m1 then stays pending).
    //   3. With no next message to send at once (a wait, a stop, the end of the list, the last
    //      message of the connection): TerminerEnAttente(), which sends the held end, reads its
    //      reply and raises as Envoyer would have for that message (Etape() FinDonnees,
    //      FinDeDonneesPartie() true). Deconnecter(true) reads it too (before QUIT's reply), and
    //      so does any command; PrendreIssueEnAttente() then gives it. A connection lost or
    //      closed meanwhile gives the held message the lost connection's error: its end had
    //      perhaps left, its outcome is unknown.
    // With CHUNKING, or without grouping, Envoyer always reads the end's reply.
    void Envoyer(MessageCourriel& message, FinMessage fin = FinMessage::Attendue);
    // True while the last message's end reply is unread.
    bool FinEnAttente() const { return finEnAttente_; }
    // The outcome of the held message once its reply was read (or lost), taken once.
    std::optional<IssueMessage> PrendreIssueEnAttente() { return std::exchange(issue_, {}); }
    // Reads the held message's reply now and gives its Message-ID; nothing when none is held.
    QString TerminerEnAttente();
    void Deconnecter(bool avecQuit);
    // Why grouped commands were given up on this client (Pipelining turned off), for the
    // campaign's note; empty when they were not. Taking it empties it.
    QString PrendreNoteRepli() { return std::exchange(noteRepli_, {}); }

    CanalConnexion& Canal() { return canal_; }
    const QStringList& Capacites() const { return capacites_; }
    // The name the server gave itself in its reply to EHLO (or HELO).
    const QString& NomServeur() const { return nomServeur_; }
    EtatSessionSMTP Etat() const { return etat_; }
    // The furthest state the last Connecter reached, kept after a failure closed the session:
    // the step after it is the one that failed.
    EtatSessionSMTP EtatAtteint() const { return atteint_; }
    // The mechanism the login used (empty: none was asked for or offered).
    const QString& MecanismeAuth() const { return mecanisme_; }
    const ReponseSMTP& DerniereReponse() const { return derniereReponse_; }
    // The step the last message reached, read after Envoyer by the thread that called it.
    EtapeSMTP Etape() const { return etape_; }
    // The fingerprint of a certificate trusted on its first use, for the caller to keep
    // (empty when there is none); taking it empties it.
    QString PrendreEmpreinteAEpingler() { return std::exchange(empreinteAEpingler_, {}); }

    // A stop of the campaign, asked from any thread. True when the message under way has not
    // sent its end-of-data line: it never will, and the channel may be closed. False once that
    // line has left: the server may deliver the message, so its reply must be read, and the
    // channel stays open for it. Cleared by Connecter.
    bool DemanderArret();
    // True once the message under way has sent its end-of-data line: the server may have
    // delivered it, whatever became of its reply.
    bool FinDeDonneesPartie();

    // Raised on the sending thread for every block of a message's text written, with the
    // count of bytes written since the message began.
    std::function<void(ClientSMTP& emetteur, SensTravail sens, qint64 total)> SurProgression;
    // Raised on the sending thread just before a message's end-of-data line may leave; a stop
    // asked from it still cuts the message.
    std::function<void(ClientSMTP& emetteur)> AvantFinDeDonnees;

private:
    struct Compteurs {
        qint64 compte = 0;
        qint64 taille = 0;
        int niveau = 0;
    };

    // An empty list accepts every code.
    using Codes = std::initializer_list<int>;
    // A command of a message's transaction and the codes its step accepts (none: any).
    struct Commande {
        QString ligne;
        std::vector<int> codes;
    };
    const ReponseSMTP& EnvoyerCommande(const QString& ligne, Codes codesAcceptes);
    const ReponseSMTP& LireReponse(Codes codesAcceptes);
    const ReponseSMTP& LireReponse(const std::vector<int>& codesAcceptes);
    // Raises ErreurReponseSMTP when DerniereReponse's code is not accepted.
    const ReponseSMTP& Juger(const std::vector<int>& codesAcceptes);
    // Gives the channel the limit of the command `ligne` and its reply.
    void LimiterCommande(const QString& ligne);
    void Atteindre(EtatSessionSMTP etat);
    void Salutation();
    void Authentifier();
    void DemarrerTLS();
    void NegocierTLS(bool& avecQuit);
    // The TLS option on the implicit-TLS port: TLS from the first byte, SMTP inside it.
    bool TLSImplicite() const;
    void OuvrirTLSImplicite();
    // After a handshake; raises ErreurSession for a changed certificate.
    void ControlerCertificat();
    bool Capacite(const QString& ligne) const;
    // True when an address of the message has a mailbox beyond ASCII and the server announces
    // SMTPUTF8. Raises ErreurSession when the sender's is such and the server does not.
    bool TransactionUtf8(const MessageCourriel& message, const QString& expediteur) const;
    QStringList MecanismesAuth() const;

    void DebutTravail(SensTravail sens, qint64 taille) override;
    void Travail(SensTravail sens, qint64 n) override;
    void FinTravail(SensTravail sens) override;

    // Before the end-of-data line: stops the message (closing the channel) when a stop was
    // asked, else records that the line is leaving, so that no later stop cuts its reply.
    void PasserFinDeDonnees();

    // The transaction (ClientSMTPTransaction.cpp).
    // Writes commands [debut, fin) in one write; a last BDAT carries the message with it.
    void EcrireCommandes(const QList<Commande>& commandes, qsizetype debut, qsizetype fin);
    // The message's text after `prefixe` (the commands that go with it), the end held until
    // no stop was asked; `differer` keeps the end back for the next write.
    void EcrireTexte(const QList<QByteArray>& prefixe, bool bdat, bool differer);
    // Reads and judges the reply of `c`. In a grouped transaction (`groupe`), a reply that
    // cannot answer it, or bytes after the `derniere` reply of a write, mean the server lost a
    // reply: the connection is dropped and ErreurDesordre raised.
    void LireReponseDe(const Commande& c, bool groupe, bool derniere);
    // After the refusal of one command of a group, the replies still on the way, so that none
    // is taken for a later command's; a DATA accepted all the same gets a lone end of data.
    void LireLeReste(const QList<Commande>& commandes, qsizetype debut, qsizetype fin);
    // The held end (ClientSMTPFinDifferee.cpp).
    // The held message's reply, read after the next write left; its outcome kept in issue_.
    void LireFinEnAttente();
    // The held message's end will never leave on this connection.
    void PerdreFinEnAttente();
    // Grouped commands given up for this client: `pourquoi` for the campaign's note.
    void Replier(const QString& pourquoi);

    CanalConnexion canal_;
    std::mutex arret_;
    bool arretDemande_ = false;
    bool finDeDonneesPartie_ = false;
    ::ModeTLS modeTLS_ = ::ModeTLS::SansTLS;
    bool utiliserEhlo_ = true;
    QStringList capacites_;
    QString nomServeur_;
    EtatSessionSMTP etat_ = EtatSessionSMTP::Fermee;
    EtatSessionSMTP atteint_ = EtatSessionSMTP::Fermee;
    QString mecanisme_;
    // The message under way travels with SMTPUTF8: its command lines may hold UTF-8.
    bool transactionUtf8_ = false;
    ReponseSMTP derniereReponse_;
    EtapeSMTP etape_ = EtapeSMTP::Session;
    QString empreinteAEpingler_;
    bool finEnAttente_ = false;
    // The held message's Message-ID: the message object serves the next one meanwhile.
    QString identifiantEnAttente_;
    std::optional<IssueMessage> issue_;
    QString noteRepli_;
    // The text of the message under way; its room serves the next message.
    QByteArray texte_;
    Compteurs compteurs_[2];
};
