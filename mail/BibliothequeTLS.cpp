/*
 * Loads the OpenSSL crypto and SSL libraries at run time, finds every entry point the TLS code
 * calls, initialises OpenSSL and keeps the resulting function table. All state sits in one
 * mutex-guarded object, so Charger may run on several threads. Once a load succeeds, every later
 * call returns the same table at once. A failed attempt returns null and can be retried: a library
 * already opened stays open, the names set by DefinirNoms apply only to a library not yet opened,
 * and the entry points not found remain readable through PointsEntreeManquants.
 */
#include "mail/BibliothequeTLS.h"

#include "plateforme/BibliothequeDynamique.h"
#include "plateforme/TuyauRompu.h"

#include <mutex>

namespace BibliothequeTLS {

namespace {
constexpr quint64 initChaines = 0x00200000L | 0x00000002L;     // SSL and crypto error strings
constexpr quint64 initAlgorithmes = 0x00000004L | 0x00000008L; // all ciphers and digests

// One instance, reached through LeEtat; every member is read and written under verrou.
struct Etat {
    std::mutex verrou;
    QStringList nomsCrypto = {QStringLiteral("libcrypto.so.3"), QStringLiteral("libcrypto.so")};
    QStringList nomsSsl = {QStringLiteral("libssl.so.3"), QStringLiteral("libssl.so")};
    void* crypto = nullptr;
    void* ssl = nullptr;
    bool charge = false;
    FonctionsTLS fonctions{};
    // Names of the entry points not found in the latest attempt; cleared at the start of each
    // attempt.
    QStringList manquants;
    // Counts the calls that tried to load; a call served from the cached table does not count.
    int tentatives = 0;
    // Counts successful loads; after the first, `charge` stops further attempts.
    int chargements = 0;
};

// A function-local static: built on first use, with thread-safe initialisation.
Etat& LeEtat() {
    static Etat etat;
    return etat;
}

// The names are tried in order and the first that loads wins; null when none does.
void* Ouvrir(const QStringList& noms) {
    for (const QString& nom : noms)
        if (void* h = ChargerBibliotheque(nom))
            return h;
    return nullptr;
}

// With no library handle every symbol from it is missing, so all its names are listed. The pointer
// is reset to null on failure.
template <typename F> void Trouver(Etat& e, void* bibliotheque, F& pointeur, const char* nom) {
    pointeur = bibliotheque ? reinterpret_cast<F>(SymboleBibliotheque(bibliotheque, nom)) : nullptr;
    if (!pointeur)
        e.manquants << QString::fromLatin1(nom);
}
} // namespace

const FonctionsTLS* Charger() {
    Etat& e = LeEtat();
    std::lock_guard verrou(e.verrou);
    if (e.charge)
        return &e.fonctions;
    ++e.tentatives;
    // Only a library not opened by an earlier attempt is looked up again.
    if (!e.crypto)
        e.crypto = Ouvrir(e.nomsCrypto);
    if (!e.ssl)
        e.ssl = Ouvrir(e.nomsSsl);
    e.manquants.clear();
    FonctionsTLS& f = e.fonctions;
// `#nom` makes the field name the exported symbol name, so each field must be named exactly as its
// symbol.
#define LETTROVA_TROUVER(bibliotheque, nom) Trouver(e, e.bibliotheque, f.nom, #nom)
    LETTROVA_TROUVER(ssl, OPENSSL_init_ssl);
    LETTROVA_TROUVER(crypto, OPENSSL_init_crypto);
    LETTROVA_TROUVER(ssl, TLS_client_method);
    LETTROVA_TROUVER(ssl, SSL_CTX_new);
    LETTROVA_TROUVER(ssl, SSL_CTX_ctrl);
    LETTROVA_TROUVER(ssl, SSL_CTX_set_default_passwd_cb);
    LETTROVA_TROUVER(ssl, SSL_CTX_set_default_passwd_cb_userdata);
    LETTROVA_TROUVER(ssl, SSL_CTX_set_default_verify_paths);
    LETTROVA_TROUVER(ssl, SSL_CTX_set_cipher_list);
    LETTROVA_TROUVER(ssl, SSL_CTX_free);
    LETTROVA_TROUVER(ssl, SSL_new);
    LETTROVA_TROUVER(ssl, SSL_set_ex_data);
    LETTROVA_TROUVER(ssl, SSL_set_fd);
    LETTROVA_TROUVER(ssl, SSL_connect);
    LETTROVA_TROUVER(ssl, SSL_read);
    LETTROVA_TROUVER(ssl, SSL_write);
    LETTROVA_TROUVER(ssl, SSL_get_error);
    LETTROVA_TROUVER(ssl, SSL_pending);
    LETTROVA_TROUVER(ssl, SSL_shutdown);
    LETTROVA_TROUVER(ssl, SSL_free);
    LETTROVA_TROUVER(crypto, ERR_get_error);
    LETTROVA_TROUVER(crypto, ERR_error_string_n);
    LETTROVA_TROUVER(crypto, ERR_clear_error);
    LETTROVA_TROUVER(ssl, SSL_ctrl);
    LETTROVA_TROUVER(ssl, SSL_set1_host);
    LETTROVA_TROUVER(ssl, SSL_get0_param);
    LETTROVA_TROUVER(crypto, X509_VERIFY_PARAM_set1_ip_asc);
    LETTROVA_TROUVER(ssl, SSL_get_verify_result);
    LETTROVA_TROUVER(ssl, SSL_get1_peer_certificate);
    LETTROVA_TROUVER(ssl, SSL_get_version);
    LETTROVA_TROUVER(crypto, X509_digest);
    LETTROVA_TROUVER(crypto, EVP_sha256);
    LETTROVA_TROUVER(crypto, X509_free);
#undef LETTROVA_TROUVER
    // Every symbol is looked up before this check, so `manquants` lists all the missing ones at
    // once.
    if (!e.manquants.isEmpty())
        return nullptr;
    // A failed initialisation leaves `charge` false and `manquants` empty; the next call tries
    // again.
    if (f.OPENSSL_init_crypto(initAlgorithmes | initChaines, nullptr) <= 0 ||
        f.OPENSSL_init_ssl(initChaines, nullptr) <= 0)
        return nullptr;
    // OpenSSL 3 protects its own shared state: the locking callback of older versions
    // (CRYPTO_num_locks, CRYPTO_set_locking_callback) no longer exists and is not needed.

    // OpenSSL writes to the socket without MSG_NOSIGNAL: a peer that resets the connection
    // must give an error, not end the program.
    IgnorerTuyauRompu();
    e.charge = true;
    ++e.chargements;
    return &f;
}

// Takes effect only for a later attempt.
void DefinirNoms(const QStringList& crypto, const QStringList& ssl) {
    Etat& e = LeEtat();
    std::lock_guard verrou(e.verrou);
    e.nomsCrypto = crypto;
    e.nomsSsl = ssl;
}

QStringList PointsEntreeManquants() {
    Etat& e = LeEtat();
    std::lock_guard verrou(e.verrou);
    return e.manquants;
}

int NombreTentatives() {
    Etat& e = LeEtat();
    std::lock_guard verrou(e.verrou);
    return e.tentatives;
}

int NombreChargements() {
    Etat& e = LeEtat();
    std::lock_guard verrou(e.verrou);
    return e.chargements;
}

} // namespace BibliothequeTLS
