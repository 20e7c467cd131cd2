/*
 * Drives OpenSSL through the function table BibliothequeTLS loads: PreparerContexte makes the
 * context, Negocier runs the handshake on a connected descriptor, then Lire and Ecrire move bytes,
 * calling the AttenteSocket when the library needs the socket ready. Liberer ends both the session
 * and the context. The constants stand in for OpenSSL macros, which the table cannot reach.
 * Negocier needs PreparerContexte first, and Certificat and EnAttente give nothing until Negocier
 * has succeeded.
 */
#include "mail/SessionTLS.h"

#include "mail/ErreursTransport.h"
#include "plateforme/AdresseReseau.h"

#include <QStringList>
#include <cerrno>
#include <climits>

namespace {
constexpr int ctrlMode = 33;    // SSL_CTRL_MODE
constexpr long modeRelance = 4; // SSL_MODE_AUTO_RETRY: a read never stops on a renegotiation
// The values SSL_get_error returns: SSL_ERROR_SSL, WANT_READ, WANT_WRITE, SYSCALL and ZERO_RETURN.
constexpr int erreurSsl = 1, veutLire = 2, veutEcrire = 3, erreurSysteme = 5, finTls = 6;
constexpr int ctrlNomServeur = 55;      // SSL_CTRL_SET_TLSEXT_HOSTNAME
constexpr long typeNomHote = 0;         // TLSEXT_NAMETYPE_host_name
constexpr long verificationReussie = 0; // X509_V_OK

// Key files would ask for their password here; none are ever loaded.
int SansMotDePasse(char*, int, int, void*) {
    return 0;
}

// SSL_read and SSL_write take an int length, so a larger request is capped at INT_MAX. Lire then
// returns less than was asked, and Ecrire loops over the rest.
int Morceau(qint64 taille) {
    return static_cast<int>(qMin<qint64>(taille, INT_MAX));
}
} // namespace

void SessionTLS::PreparerContexte(const OptionsTLS& options) {
    f_ = BibliothequeTLS::Charger();
    if (!f_)
        throw ErreurBibliothequeAbsente();
    contexte_ = f_->SSL_CTX_new(f_->TLS_client_method());
    if (!contexte_)
        throw ErreurBibliothequeTLS(QStringLiteral("Erreur de création du contexte SSL."));
    // SSL_CTX_set_mode is a macro over SSL_CTX_ctrl, so it is called through ctrl with its code.
    f_->SSL_CTX_ctrl(contexte_, ctrlMode, modeRelance, nullptr);
    f_->SSL_CTX_set_default_passwd_cb(contexte_, SansMotDePasse);
    f_->SSL_CTX_set_default_passwd_cb_userdata(contexte_, nullptr);
    // The system's trust store (or the one SSL_CERT_FILE and SSL_CERT_DIR name).
    f_->SSL_CTX_set_default_verify_paths(contexte_);
    if (f_->SSL_CTX_set_cipher_list(contexte_, options.ListeEffective().constData()) <= 0) {
        // The context made above is freed before raising, so a failed preparation leaves nothing
        // behind. No session exists yet, so there is nothing to notify.
        Liberer(false);
        throw ErreurBibliothequeTLS(QStringLiteral("Echec de SetCipher."));
    }
}

void SessionTLS::Negocier(int descripteur, const QString& nomServeur,
                          const AttenteSocket& attendre) {
    if (!contexte_)
        throw ErreurBibliothequeAbsente();
    // Frees the half-made session and clears liaison_, so that Liberer will not free it a second
    // time. The error is returned, and the caller throws it.
    const auto echec = [this](const char* texte) {
        f_->SSL_free(liaison_);
        liaison_ = nullptr;
        return ErreurBibliothequeTLS(QString::fromUtf8(texte));
    };
    liaison_ = f_->SSL_new(contexte_);
    if (!liaison_)
        throw ErreurBibliothequeTLS(QStringLiteral("Erreur de création de la session SSL."));
    if (f_->SSL_set_ex_data(liaison_, 0, this) < 1)
        throw echec("Erreur lors de la liaison des données au socket SSL.");
    if (f_->SSL_set_fd(liaison_, descripteur) < 1)
        throw echec("Erreur de définition du descripteur de fichier pour SSL");
    // The name tells a server that carries several domains which certificate to present, and
    // the certificate must then name it; an address is never sent as a name (RFC 6066).
    const QByteArray nom = nomServeur.toUtf8();
    // An address is checked against the certificate's IP entries, and no SNI is sent for it. An
    // empty name sets neither check.
    if (EstAdresseIP(nom)) {
        if (f_->X509_VERIFY_PARAM_set1_ip_asc(f_->SSL_get0_param(liaison_), nom.constData()) < 1)
            throw echec("Erreur lors de la connexion avec SSL.");
    } else if (!nom.isEmpty()) {
        // Sends the name as SNI, and SSL_set1_host makes the verification, whose outcome
        // Certificat reads, require the certificate to match that name.
        if (f_->SSL_ctrl(liaison_, ctrlNomServeur, typeNomHote,
                         const_cast<char*>(nom.constData())) < 1 ||
            f_->SSL_set1_host(liaison_, nom.constData()) < 1)
            throw echec("Erreur lors de la connexion avec SSL.");
    }
    for (;;) {
        // The thread's error queue is cleared before each call, so SSL_get_error judges only this
        // call.
        f_->ERR_clear_error();
        const int n = f_->SSL_connect(liaison_);
        if (n == 1)
            break;
        const int erreur = f_->SSL_get_error(liaison_, n);
        // Only WANT_READ and WANT_WRITE mean "retry". The wait is for writability when the library
        // wants to write, and for readability otherwise.
        if (erreur != veutLire && erreur != veutEcrire)
            throw echec("Erreur lors de la connexion avec SSL.");
        try {
            attendre(erreur == veutEcrire);
        } catch (...) {
            f_->SSL_free(liaison_);
            liaison_ = nullptr;
            throw;
        }
    }
    // Set only once the handshake is done. Certificat, EnAttente and the close notification in
    // Liberer all depend on it.
    active_ = true;
}

CertificatServeur SessionTLS::Certificat() const {
    CertificatServeur c;
    // SSL_get1_peer_certificate takes a reference, which the X509_free below gives back. Without
    // an active session, an empty CertificatServeur is returned.
    X509* certificat = active_ ? f_->SSL_get1_peer_certificate(liaison_) : nullptr;
    if (!certificat)
        return c;
    c.Protocole = QString::fromLatin1(f_->SSL_get_version(liaison_));
    // 64 bytes fit any digest; SHA-256 fills 32, which become 32 upper-case hex pairs joined by
    // colons, such as "0A:FF:…".
    unsigned char empreinte[64];
    unsigned int longueur = 0;
    if (f_->X509_digest(certificat, f_->EVP_sha256(), empreinte, &longueur) > 0) {
        QStringList octets;
        for (unsigned int i = 0; i < longueur; ++i)
            octets << QStringLiteral("%1").arg(empreinte[i], 2, 16, QLatin1Char('0')).toUpper();
        c.Empreinte = octets.join(QLatin1Char(':'));
    }
    // Peer verification stays off during the handshake, so that a certificate that does not
    // verify can still be pinned; OpenSSL has checked the chain, the dates and the name all
    // the same, and kept the outcome.
    c.Verifie =
        !c.Empreinte.isEmpty() && f_->SSL_get_verify_result(liaison_) == verificationReussie;
    f_->X509_free(certificat);
    return c;
}

QString SessionTLS::TexteErreur() const {
    char texte[256] = {};
    // Reads the oldest error in the thread's queue; a longer text is cut to fit the 256 bytes.
    f_->ERR_error_string_n(f_->ERR_get_error(), texte, sizeof texte);
    return QString::fromLatin1(texte);
}

qint64 SessionTLS::Lire(char* tampon, qint64 taille, const AttenteSocket* attendre,
                        int& codeErrno) {
    for (;;) {
        f_->ERR_clear_error();
        // errno is reset and copied straight after the call, so an SSL_ERROR_SYSCALL reports this
        // read's system error, not a stale one.
        errno = 0;
        const int n = f_->SSL_read(liaison_, tampon, Morceau(taille));
        const int code = errno;
        if (n > 0)
            return n;
        const int erreur = f_->SSL_get_error(liaison_, n);
        // Without a wait callback the read does not block: it gives -1 with EAGAIN. With one, it
        // waits and tries again.
        if ((erreur == veutLire || erreur == veutEcrire) && !attendre) {
            codeErrno = EAGAIN;
            return -1;
        }
        if (erreur == veutLire || erreur == veutEcrire) {
            (*attendre)(erreur == veutEcrire);
            continue;
        }
        // A close notification from the peer, or a read of 0, ends the stream and returns 0.
        if (erreur == finTls || n == 0)
            return 0;
        if (erreur == erreurSysteme) {
            // A system error with no errno means the connection ended without a TLS close; it is
            // reported as ECONNABORTED.
            codeErrno = code != 0 ? code : ECONNABORTED;
            return -1;
        }
        // For SSL_ERROR_SSL, the library's own text is raised; any other code is raised as its
        // number.
        throw Erreur(erreur == erreurSsl ? TexteErreur()
                                         : QStringLiteral("Erreur SSL %1").arg(erreur));
    }
}

qint64 SessionTLS::Ecrire(const char* octets, qint64 taille, const AttenteSocket& attendre,
                          int& codeErrno) {
    qint64 fait = 0;
    // Partial writes move `fait` forward. For example, 3 GB go as INT_MAX bytes and then the rest.
    while (fait < taille) {
        f_->ERR_clear_error();
        errno = 0;
        const int n = f_->SSL_write(liaison_, octets + fait, Morceau(taille - fait));
        const int code = errno;
        if (n > 0) {
            fait += n;
            continue;
        }
        const int erreur = f_->SSL_get_error(liaison_, n);
        if (erreur == veutLire || erreur == veutEcrire) {
            attendre(erreur == veutEcrire);
            continue;
        }
        // The peer closed: the count written so far is returned, and the caller can compare it
        // with `taille`.
        if (erreur == finTls)
            return fait;
        // Reported as the system's last socket error; a pure TLS failure counts as aborted.
        codeErrno = code != 0 ? code : ECONNABORTED;
        return -1;
    }
    return fait;
}

bool SessionTLS::EnAttente() const {
    // Bytes the library has already decrypted and buffered do not show on the socket, so
    // SocketCanal::Lisible asks here first.
    return active_ && f_->SSL_pending(liaison_) > 0;
}

// May be called more than once: each handle is freed only while it is set, and cleared afterwards.
// `notifier` sends the close notification only after a completed handshake.
void SessionTLS::Liberer(bool notifier) {
    if (liaison_) {
        if (notifier && active_)
            f_->SSL_shutdown(liaison_);
        f_->SSL_free(liaison_);
        liaison_ = nullptr;
    }
    active_ = false;
    if (contexte_) {
        f_->SSL_CTX_free(contexte_);
        contexte_ = nullptr;
    }
}
