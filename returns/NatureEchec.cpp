#include "returns/NatureEchec.h"

#include <QHash>

namespace {
struct Raison {
    const char* libelle;
    // The reason alone decides; otherwise the status does.
    bool decisive;
    NatureEchec nature;
};

const QHash<QString, Raison>& Raisons() {
    using enum NatureEchec;
    static const QHash<QString, Raison> raisons = {
        {QStringLiteral("userunknown"), {"Destinataire inconnu", true, AdresseMorte}},
        {QStringLiteral("hostunknown"), {"Domaine inconnu", true, AdresseMorte}},
        {QStringLiteral("hasmoved"), {"Adresse qui a changé", true, AdresseMorte}},
        {QStringLiteral("notaccept"), {"Domaine qui ne reçoit aucun courrier", true, AdresseMorte}},
        {QStringLiteral("mailboxfull"), {"Boîte pleine", true, Indisponible}},
        {QStringLiteral("suspend"), {"Compte suspendu", true, Indisponible}},
        {QStringLiteral("expired"), {"Délai de remise dépassé", true, Indisponible}},
        {QStringLiteral("systemfull"), {"Serveur du destinataire saturé", true, Indisponible}},
        {QStringLiteral("networkerror"), {"Erreur de réseau", true, Indisponible}},
        {QStringLiteral("mailererror"), {"Erreur du serveur du destinataire", false, Indisponible}},
        {QStringLiteral("systemerror"), {"Erreur du serveur du destinataire", false, Indisponible}},
        {QStringLiteral("onhold"), {"Raison inconnue", false, Indisponible}},
        {QStringLiteral("undefined"), {"Raison inconnue", false, Indisponible}},
        {QStringLiteral("blocked"), {"Expéditeur bloqué (liste noire)", true, RefusEnvoi}},
        {QStringLiteral("badreputation"),
         {"Mauvaise réputation de l'expéditeur", true, RefusEnvoi}},
        {QStringLiteral("requireptr"),
         {"Serveur d'envoi sans nom inverse (PTR)", true, RefusEnvoi}},
        {QStringLiteral("spamdetected"), {"Message pris pour du spam", true, RefusEnvoi}},
        {QStringLiteral("virusdetected"), {"Virus détecté dans le message", true, RefusEnvoi}},
        {QStringLiteral("policyviolation"),
         {"Refusé par la politique du serveur", true, RefusEnvoi}},
        {QStringLiteral("contenterror"), {"Contenu du message refusé", true, RefusEnvoi}},
        {QStringLiteral("notcompliantrfc"), {"Message non conforme", true, RefusEnvoi}},
        {QStringLiteral("securityerror"),
         {"Authentification de l'expéditeur refusée", true, RefusEnvoi}},
        {QStringLiteral("authfailure"),
         {"Authentification de l'expéditeur refusée", true, RefusEnvoi}},
        {QStringLiteral("toomanyconn"), {"Trop de connexions", true, RefusEnvoi}},
        {QStringLiteral("ratelimited"), {"Trop de messages à la fois", true, RefusEnvoi}},
        {QStringLiteral("speeding"), {"Trop de messages à la fois", true, RefusEnvoi}},
        {QStringLiteral("mesgtoobig"), {"Message trop gros", true, RefusEnvoi}},
        {QStringLiteral("exceedlimit"), {"Message trop gros pour la boîte", true, RefusEnvoi}},
        {QStringLiteral("rejected"), {"Adresse de l'expéditeur refusée", true, RefusEnvoi}},
        {QStringLiteral("norelaying"), {"Relais refusé", true, RefusEnvoi}},
        {QStringLiteral("syntaxerror"), {"Erreur de syntaxe SMTP", true, RefusEnvoi}},
        {QStringLiteral("filtered"), {"Filtré chez le destinataire", false, RefusEnvoi}},
    };
    return raisons;
}

// RFC 3463's subjects: X.1.Y the addresses, X.2.Y the mailbox, X.3.Y the mail system, X.7.Y
// security and policy.
NatureEchec NatureDuStatut(const QString& statut, NatureEchec sinon) {
    using enum NatureEchec;
    const QStringList p = statut.split(u'.');
    if (p.size() != 3)
        return sinon;
    const int classe = p[0].toInt(), sujet = p[1].toInt(), detail = p[2].toInt();
    if (classe != 5)
        return Indisponible;
    // 5.1.7 and 5.1.8: the sender's address, not the recipient's.
    if (sujet == 1)
        return detail == 7 || detail == 8 ? RefusEnvoi : AdresseMorte;
    if (sujet == 7 || (sujet == 3 && detail == 4) || (sujet == 2 && detail == 3))
        return RefusEnvoi;
    if (sujet == 2)
        return Indisponible;
    return sinon;
}
} // namespace

NatureEchec NatureDe(const QString& raison, const QString& statut) {
    const auto it = Raisons().constFind(raison);
    if (it == Raisons().cend())
        return NatureDuStatut(statut, NatureEchec::Indisponible);
    return it->decisive ? it->nature : NatureDuStatut(statut, it->nature);
}

QString LibelleRaison(const QString& raison) {
    const auto it = Raisons().constFind(raison);
    return it == Raisons().cend() ? QString() : QString::fromUtf8(it->libelle);
}
