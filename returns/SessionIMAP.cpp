/*
 * Drives one IMAP connection. Essayer lets libcurl connect, set up TLS and log in. After that,
 * Emettre and Reponse exchange raw IMAP lines through Envoyer and Recevoir, and `recu_` carries
 * any bytes left over from one answer to the next. Verifier turns libcurl codes into the user's
 * French errors. Identifiants and Autorite must be called before Essayer, because libcurl reads
 * its options when the transfer is performed. Commands can only follow a successful Ouvrir.
 */
#include "returns/SessionIMAP.h"

#include <QRegularExpression>

#include "commun/Erreur.h"
#include "mail/ErreurSession.h"
#include "plateforme/EchangeSocket.h"

#include <QUrl>
#include <mutex>

namespace {
// curl_global_init must run only once per process. call_once ensures this even when sessions are
// created on several threads.
void InitialiserCurl() {
    static std::once_flag fait;
    std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A server silent for a minute is gone.
constexpr int kSilenceMs = 60'000;

// The size announced by a line that ends with a literal's "{n}" (before its CR LF), or -1.
qsizetype TailleLitteral(const QByteArray& ligne) {
    QByteArray l = ligne;
    while (l.endsWith('\n') || l.endsWith('\r'))
        l.chop(1);
    if (!l.endsWith('}'))
        return -1;
    const qsizetype ouvrante = l.lastIndexOf('{');
    if (ouvrante < 0)
        return -1;
    bool ok = false;
    // "{n+}" is the non-synchronising form.
    const qsizetype n =
        l.mid(ouvrante + 1, l.size() - ouvrante - 2).replace("+", "").toLongLong(&ok);
    // Example: "* 1 FETCH (UID 7 BODY[] {42}\r\n" becomes l = "... {42}", and mid() takes the
    // digits between '{' and the final '}' to give 42. "{42+}" also gives 42. "{x}" or a negative
    // number gives -1.
    return ok && n >= 0 ? n : -1;
}
} // namespace

SessionIMAP::SessionIMAP(const ServeurIMAP& serveur) : serveur_(serveur) {
    InitialiserCurl();
    h_.reset(curl_easy_init());
    if (!h_)
        throw Erreur(QStringLiteral("Lecture de la boîte aux lettres impossible : la "
                                    "bibliothèque libcurl n'a pas pu démarrer."));
    QUrl url;
    // The "imaps" scheme sets up TLS from the first byte. With plain "imap", CURLUSESSL_ALL below
    // makes libcurl require STARTTLS.
    url.setScheme(serveur.implicite ? QStringLiteral("imaps") : QStringLiteral("imap"));
    url.setHost(serveur.hote);
    url.setPort(serveur.port);
    const QByteArray adresse = url.toEncoded();
    curl_easy_setopt(h_.get(), CURLOPT_URL, adresse.constData());
    // perform stops once the login is done, which leaves the socket to curl_easy_send and
    // curl_easy_recv.
    curl_easy_setopt(h_.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(h_.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h_.get(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(h_.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    // Together with the next option, this aborts the connect-and-login phase if it moves less than
    // 1 byte per second for 60 seconds.
    curl_easy_setopt(h_.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h_.get(), CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(h_.get(), CURLOPT_ERRORBUFFER, erreur_);
}

SessionIMAP::~SessionIMAP() = default;

void SessionIMAP::Identifiants() {
    // The UTF-8 bytes are kept in members, so the pointers given to libcurl stay valid as long as
    // the session does.
    utilisateur_ = serveur_.utilisateur.toUtf8();
    motDePasse_ = serveur_.motDePasse.toUtf8();
    curl_easy_setopt(h_.get(), CURLOPT_USERNAME, utilisateur_.constData());
    curl_easy_setopt(h_.get(), CURLOPT_PASSWORD, motDePasse_.constData());
}

void SessionIMAP::Autorite(const QByteArray& pem) {
    autorite_ = pem;
    // With CURL_BLOB_NOCOPY, libcurl reads the caller's bytes directly. For that reason the PEM is
    // kept in `autorite_` and must not change while the handle may still use it.
    curl_blob blob{autorite_.data(), size_t(autorite_.size()), CURL_BLOB_NOCOPY};
    curl_easy_setopt(h_.get(), CURLOPT_CAINFO_BLOB, &blob);
    // No CA directory is set, so the pinned blob is the only trust source.
    curl_easy_setopt(h_.get(), CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(h_.get(), CURLOPT_SSL_VERIFYHOST, 0L);
}

CURLcode SessionIMAP::Essayer() {
    // The buffer is cleared so that Verifier can tell whether this attempt wrote a detail. If it
    // did not, Verifier falls back to curl_easy_strerror.
    erreur_[0] = 0;
    return curl_easy_perform(h_.get());
}

void SessionIMAP::Verifier(CURLcode code) const {
    if (code == CURLE_OK)
        return;
    const QString hote = serveur_.hote;
    const QString detail =
        QString::fromUtf8(erreur_[0] ? erreur_ : curl_easy_strerror(code)).trimmed();
    // Only a refused login and TLS failures raise ErreurSession. Every other code raises Erreur.
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_WEIRD_SERVER_REPLY:
        throw Erreur(QStringLiteral("Aucun serveur IMAP ne répond à l'adresse %1, port %2. "
                                    "Vérifiez le serveur IMAP et son port dans les "
                                    "paramètres. (%3)")
                         .arg(hote, QString::number(serveur_.port), detail));
    case CURLE_LOGIN_DENIED:
        throw ErreurSession(
            QStringLiteral("Le serveur IMAP %1 a refusé l'identifiant ou le mot de passe.")
                .arg(hote));
    case CURLE_USE_SSL_FAILED:
        throw Erreur(QStringLiteral("Le serveur IMAP %1 ne propose pas de connexion "
                                    "chiffrée (STARTTLS) : la boîte n'a pas été lue.")
                         .arg(hote));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
        throw ErreurSession(QStringLiteral("La connexion chiffrée avec le serveur IMAP %1 a "
                                           "échoué : %2")
                                .arg(hote, detail));
    default:
        throw Erreur(QStringLiteral("Lecture de la boîte aux lettres impossible sur le "
                                    "serveur IMAP %1 : %2")
                         .arg(hote, detail));
    }
}

void SessionIMAP::Attendre(bool ecriture) const {
    curl_socket_t s = CURL_SOCKET_BAD;
    // Without an active socket there is nothing to wait on, so the connection is treated as
    // closed.
    if (curl_easy_getinfo(h_.get(), CURLINFO_ACTIVESOCKET, &s) != CURLE_OK || s == CURL_SOCKET_BAD)
        throw Erreur(QStringLiteral("Le serveur IMAP %1 a fermé la connexion.").arg(serveur_.hote));
    SocketPret pret;
    // A result of 0 is treated as silence for kSilenceMs, which is one minute.
    if (AttendreSocket(s, !ecriture, ecriture, kSilenceMs, pret) == 0)
        throw Erreur(QStringLiteral("Le serveur IMAP %1 ne répond plus depuis une minute : la "
                                    "lecture est arrêtée.")
                         .arg(serveur_.hote));
}

void SessionIMAP::Envoyer(const QByteArray& octets) {
    qsizetype envoye = 0;
    // curl_easy_send may accept only part of the bytes. CURLE_AGAIN means the socket cannot take
    // more yet, so the loop waits until it is writable and tries again.
    while (envoye < octets.size()) {
        size_t n = 0;
        const CURLcode code = curl_easy_send(h_.get(), octets.constData() + envoye,
                                             size_t(octets.size() - envoye), &n);
        if (code == CURLE_AGAIN) {
            Attendre(true);
            continue;
        }
        Verifier(code);
        envoye += qsizetype(n);
    }
}

void SessionIMAP::Recevoir() {
    // The function returns after the first read that brought bytes. Callers then look at `recu_`
    // again and call back if they need more.
    char tampon[65536];
    for (;;) {
        size_t n = 0;
        const CURLcode code = curl_easy_recv(h_.get(), tampon, sizeof tampon, &n);
        if (code == CURLE_AGAIN) {
            Attendre(false);
            continue;
        }
        Verifier(code);
        // CURLE_OK with zero bytes means the server closed the connection.
        if (n == 0)
            throw Erreur(
                QStringLiteral("Le serveur IMAP %1 a fermé la connexion.").arg(serveur_.hote));
        recu_.append(tampon, qsizetype(n));
        return;
    }
}

QByteArray SessionIMAP::Emettre(const QByteArray& commande) {
    // Tags run "L1", "L2" and so on, one per command over the session's life.
    QByteArray etiquette = "L" + QByteArray::number(++numero_);
    Envoyer(etiquette + ' ' + commande + "\r\n");
    // The entry is recorded only after the send succeeded. A failed send therefore leaves no tag
    // waiting for an answer.
    commandes_.insert(etiquette, commande);
    return etiquette;
}

QByteArray SessionIMAP::Reponse(const QByteArray& etiquette) {
    // take() removes the entry, so each tag is answered once. An unknown tag gives an empty
    // command, which is used only in the error text.
    const QByteArray commande = commandes_.take(etiquette);
    QByteArray reponse;
    // Line by line; a literal's bytes are taken whole, whatever lines they hold.
    for (;;) {
        qsizetype fin = recu_.indexOf('\n');
        while (fin < 0) {
            Recevoir();
            fin = recu_.indexOf('\n');
        }
        const QByteArray ligne = recu_.left(fin + 1);
        recu_.remove(0, fin + 1);
        reponse += ligne;
        // A literal's bytes may contain '\n'. They are appended raw, so they are never split into
        // answer lines. The loop then reads the rest of the line that follows them, for example
        // ")\r\n".
        if (const qsizetype taille = TailleLitteral(ligne); taille >= 0) {
            while (recu_.size() < taille)
                Recevoir();
            reponse += recu_.left(taille);
            recu_.remove(0, taille);
            continue;
        }
        // Untagged lines, and the completions of other tags, are added to this answer and the loop
        // goes on.
        if (!ligne.startsWith(etiquette + ' '))
            continue;
        const QByteArray etat = ligne.mid(etiquette.size() + 1).trimmed();
        // Only the first two characters are checked, without regard to case. The error text keeps
        // the command's first two words, for example "UID FETCH" out of "UID FETCH 1:5 (...)".
        if (etat.left(2).toUpper() == "OK")
            return reponse;
        throw Erreur(QStringLiteral("Le serveur IMAP %1 a refusé la commande %2 : %3")
                         .arg(serveur_.hote, QString::fromUtf8(commande).section(u' ', 0, 1),
                              QString::fromUtf8(etat)));
    }
}

QHash<qint64, QByteArray> SessionIMAP::MessagesParUid(const QByteArray& reponse) {
    static const QRegularExpression uid(QStringLiteral("[( ]UID (\\d+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QHash<qint64, QByteArray> messages;
    // Each line is scanned. A line announcing a literal yields one message, and scanning resumes
    // after the literal's bytes.
    for (qsizetype debut = 0; debut < reponse.size();) {
        const qsizetype fin = reponse.indexOf('\n', debut);
        if (fin < 0)
            break;
        const QByteArray ligne = reponse.mid(debut, fin + 1 - debut);
        const qsizetype taille = TailleLitteral(ligne);
        debut = fin + 1;
        if (taille < 0)
            continue;
        // Example: "* 3 FETCH (UID 17 BODY[] {120}\r\n" takes the next 120 bytes as the message
        // and finds UID 17 in the line. A server that writes "{120}" and then " UID 17)" after the
        // bytes is matched on `suite` instead.
        const QByteArray message = reponse.mid(debut, taille);
        // The literal's bytes are no lines of the answer.
        debut += taille;
        // The UID before the message's bytes, as most servers write it, or after them.
        const qsizetype finSuite = reponse.indexOf('\n', debut);
        const QByteArray suite = reponse.mid(debut, finSuite < 0 ? -1 : finSuite - debut);
        QRegularExpressionMatch m = uid.match(QString::fromLatin1(ligne));
        if (!m.hasMatch())
            m = uid.match(QString::fromLatin1(suite));
        // A literal with no UID is skipped. When a UID appears twice, insert keeps the later
        // message.
        if (m.hasMatch())
            messages.insert(m.captured(1).toLongLong(), message);
    }
    return messages;
}
