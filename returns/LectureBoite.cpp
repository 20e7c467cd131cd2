#include "returns/LectureBoite.h"

#include "commun/Erreur.h"
#include "mail/CertificatServeur.h"
#include "mail/ConfianceCertificat.h"
#include "returns/SessionIMAP.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace LectureBoite {

namespace {

// The first certificate a handshake without verification saw, as PEM.
QByteArray CertificatVu(CURL* h) {
    curl_certinfo* infos = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CERTINFO, &infos) != CURLE_OK || !infos ||
        infos->num_of_certs < 1)
        return {};
    for (curl_slist* champ = infos->certinfo[0]; champ; champ = champ->next) {
        const QByteArray texte(champ->data);
        if (texte.startsWith("Cert:"))
            return texte.mid(5);
    }
    return {};
}

QString Empreinte(const QByteArray& pem) {
    QByteArray corps = pem;
    corps.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "");
    const QByteArray der = QByteArray::fromBase64(corps.simplified().replace(' ', ""));
    return QString::fromLatin1(
        QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(':').toUpper());
}

// Connects without logging in, once with verification: a certificate that verifies carries
// the session as it is; else once more without it, to learn which certificate it is.
CertificatServeur Sonder(const ServeurIMAP& serveur, QByteArray& pem) {
    {
        SessionIMAP sonde(serveur);
        const CURLcode code = sonde.Essayer();
        if (code == CURLE_OK)
            return {true, {}};
        if (code != CURLE_PEER_FAILED_VERIFICATION)
            sonde.Verifier(code);
    }
    SessionIMAP sonde(serveur);
    curl_easy_setopt(sonde.Poignee(), CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(sonde.Poignee(), CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(sonde.Poignee(), CURLOPT_CERTINFO, 1L);
    sonde.Ouvrir();
    pem = CertificatVu(sonde.Poignee());
    if (pem.isEmpty())
        throw Erreur(
            QStringLiteral("Le serveur IMAP %1 n'a présenté aucun certificat.").arg(serveur.hote));
    return {false, Empreinte(pem)};
}

// "* OK [UIDVALIDITY 123] …" and "* OK [UIDNEXT 124] …" in the answer to EXAMINE.
qint64 Code(const QByteArray& reponse, const char* nom) {
    const QRegularExpression motif(QStringLiteral("\\[%1 (\\d+)\\]").arg(QLatin1String(nom)),
                                   QRegularExpression::CaseInsensitiveOption);
    return motif.match(QString::fromLatin1(reponse)).captured(1).toLongLong();
}

// The UIDs of "* SEARCH 4 5 6" above `dernier` (a range "n:*" always holds the highest UID,
// even below n), in order.
QList<qint64> Uids(const QByteArray& reponse, qint64 dernier) {
    QList<qint64> uids;
    for (const QByteArray& ligne : reponse.split('\n')) {
        const QList<QByteArray> mots = ligne.simplified().split(' ');
        if (mots.size() < 2 || mots[0] != "*" || mots[1].toUpper() != "SEARCH")
            continue;
        for (qsizetype i = 2; i < mots.size(); ++i)
            if (const qint64 uid = mots[i].toLongLong(); uid > dernier)
                uids << uid;
    }
    std::sort(uids.begin(), uids.end());
    return uids;
}

QByteArray Guillemets(const QString& boite) {
    QByteArray nom = boite.toUtf8();
    nom.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + nom + '"';
}

} // namespace

Resultat Lire(const ServeurIMAP& serveur, const Etat& precedent, const Reception& reception,
              const Progression& progression) {
    if (serveur.hote.trimmed().isEmpty())
        throw Erreur(QStringLiteral("Aucun serveur IMAP n'est indiqué dans les paramètres."));
    Resultat r;
    QByteArray pem;
    const CertificatServeur certificat = Sonder(serveur, pem);
    r.empreinteAEpingler = ConfianceCertificat::Controler(certificat, serveur.empreinteConnue,
                                                          serveur.hote, serveur.port);
    SessionIMAP session(serveur);
    session.Identifiants();
    if (!certificat.Verifie)
        session.Autorite(pem);
    session.Ouvrir();
    // Read-only from the first command to the last: EXAMINE opens the mailbox without changing
    // it (new messages stay new), and BODY.PEEK fetches without setting \Seen.
    const QByteArray examen = session.Commande("EXAMINE " + Guillemets(serveur.boite));
    r.etat.uidValidite = Code(examen, "UIDVALIDITY");
    const qint64 suivant = Code(examen, "UIDNEXT");
    // Another mailbox under the same name (UIDVALIDITY changed): everything is new.
    const qint64 depuis =
        r.etat.uidValidite == precedent.uidValidite ? precedent.dernierUid : qint64(0);
    r.etat.dernierUid = depuis;
    // By windows of UIDs, so that one answer stays small however large the mailbox.
    constexpr qint64 fenetre = 1000;
    QList<qint64> uids;
    for (qint64 debut = depuis + 1;; debut += fenetre) {
        const bool derniere = suivant <= 0 || debut + fenetre >= suivant;
        const QByteArray fin = derniere ? "*" : QByteArray::number(debut + fenetre - 1);
        uids += Uids(session.Commande("UID SEARCH UID " + QByteArray::number(debut) + ':' + fin),
                     debut - 1);
        if (derniere)
            break;
    }
    // A few fetches on their way ahead of the one read: one round trip a message would
    // make the distance to the server the reading's whole time. A stop leaves those unread
    // with the connection; the position is the last message handed over.
    constexpr qsizetype enAvance = 16;
    const auto chercher = [&](qint64 uid) {
        return session.Emettre("UID FETCH " + QByteArray::number(uid) + " BODY.PEEK[]");
    };
    QList<QByteArray> etiquettes;
    for (qsizetype i = 0; i < std::min(enAvance, uids.size()); ++i)
        etiquettes << chercher(uids[i]);
    // Each message's data comes before its command's completion, maybe with later ones'.
    QHash<qint64, QByteArray> arrives;
    for (qsizetype i = 0; i < uids.size(); ++i) {
        if (progression && !progression(r.lus, int(uids.size()))) {
            r.interrompu = true;
            return r;
        }
        arrives.insert(SessionIMAP::MessagesParUid(session.Reponse(etiquettes[i])));
        if (i + enAvance < uids.size())
            etiquettes << chercher(uids[i + enAvance]);
        // Expunged by another client since the search: no message came.
        if (const auto message = arrives.constFind(uids[i]); message != arrives.cend()) {
            reception(uids[i], *message);
            arrives.erase(message);
        }
        r.etat.dernierUid = uids[i];
        ++r.lus;
    }
    if (progression)
        progression(r.lus, int(uids.size()));
    return r;
}

} // namespace LectureBoite
