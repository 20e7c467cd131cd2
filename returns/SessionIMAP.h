#pragma once
// One IMAP connection to one server. libcurl connects, negotiates TLS (from the first byte or
// STARTTLS) and logs in, then stops there (CURLOPT_CONNECT_ONLY): the commands that follow are
// ours alone, sent with curl_easy_send and read with curl_easy_recv. libcurl's own transfers
// SELECT the mailbox their URL names, which opens it read-write; here no command is sent that
// the caller did not write.
//
// Ouvrir and Commande raise ErreurSession when the login is refused or TLS fails, and Erreur
// with the French text the user reads when no server answers, the server refuses a command or
// the connection drops.
#include "returns/ServeurIMAP.h"

#include <QByteArray>
#include <QHash>
#include <curl/curl.h>
#include <memory>

class SessionIMAP {
public:
    explicit SessionIMAP(const ServeurIMAP& serveur);
    ~SessionIMAP();
    SessionIMAP(const SessionIMAP&) = delete;
    SessionIMAP& operator=(const SessionIMAP&) = delete;

    CURL* Poignee() const { return h_.get(); }
    // Logs in as the settings say when the session opens.
    void Identifiants();
    // The session trusts only this certificate (PEM): a certificate swapped after the probe
    // fails the handshake. The name is not checked: the certificate itself is what was pinned.
    void Autorite(const QByteArray& pem);

    // Connects (and logs in when Identifiants was called); the code libcurl gave.
    CURLcode Essayer();
    void Ouvrir() { Verifier(Essayer()); }
    // Raises the French text of a failure of libcurl.
    void Verifier(CURLcode code) const;

    // Sends one command (without tag or line end) and returns every line the server answered,
    // literals included as they came, up to and with the tagged completion. Raises Erreur when
    // the completion is NO or BAD.
    QByteArray Commande(const QByteArray& commande) { return Reponse(Emettre(commande)); }
    // The same in two halves, so that several commands can be on their way before the first
    // answer is read: Emettre sends one and gives its tag, Reponse reads up to that tag's
    // completion. The server may send the untagged data of later commands before it: they
    // come with this answer.
    QByteArray Emettre(const QByteArray& commande);
    QByteArray Reponse(const QByteArray& etiquette);

    // The message of each FETCH in an answer ("* n FETCH (UID u BODY[] {size}" then its
    // bytes), by UID: commands on their way together may see their answers come together.
    static QHash<qint64, QByteArray> MessagesParUid(const QByteArray& reponse);

private:
    struct Liberation {
        void operator()(CURL* h) const { curl_easy_cleanup(h); }
    };
    void Attendre(bool ecriture) const;
    void Envoyer(const QByteArray& octets);
    // Appends what came to `recu_`; raises when the connection closed.
    void Recevoir();

    const ServeurIMAP& serveur_;
    std::unique_ptr<CURL, Liberation> h_;
    QByteArray utilisateur_, motDePasse_, autorite_;
    QByteArray recu_;
    int numero_ = 0;
    // The commands on their way, by tag: a refusal names its command.
    QHash<QByteArray, QByteArray> commandes_;
    char erreur_[CURL_ERROR_SIZE] = {};
};
