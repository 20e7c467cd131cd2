// ClientSMTP: one message's transaction, its commands alone or grouped (RFC 2920), its text
// after DATA or in one BDAT LAST chunk (RFC 3030).
#include "mail/AdresseTransport.h"
#include "mail/ClientSMTP.h"
#include "mail/CodageMessage.h"
#include "mail/ErreurSession.h"
#include "mail/ErreursTransport.h"
#include "mail/LigneCommande.h"

#include <QScopeGuard>

namespace {
const QString etapeMessage = QStringLiteral("pendant l'envoi du message");

// The sender's address as it travels. Its faults are the session's, never a recipient's: every
// message of the campaign would meet them.
QString FormeExpediteur(const QString& adresse, bool utf8) {
    try {
        return AdresseTransport::Forme(adresse, utf8);
    } catch (const ErreurAdresse& e) {
        throw ErreurSession(QStringLiteral("Adresse de l'expéditeur : %1").arg(e.Message()));
    }
}

// The message's text leaves in gathered writes, inside one write-progress bracket that also
// holds the end's own write; on an error nothing more leaves.
class EnvoisRegroupes {
public:
    explicit EnvoisRegroupes(CanalConnexion& canal) : canal_(canal) {
        canal_.DebutTravail(SensTravail::Ecriture, 0);
        canal_.RegrouperEnvois(true);
    }
    void Terminer() { canal_.RegrouperEnvois(false); }
    ~EnvoisRegroupes() {
        canal_.AbandonnerRegroupement();
        canal_.FinTravail(SensTravail::Ecriture);
    }
    EnvoisRegroupes(const EnvoisRegroupes&) = delete;
    EnvoisRegroupes& operator=(const EnvoisRegroupes&) = delete;

private:
    CanalConnexion& canal_;
};

// Written in blocks, so that a stop asked from a progress notification takes effect soon.
void EcrireBlocs(CanalConnexion& canal, const QByteArray& texte) {
    for (qsizetype fait = 0; fait < texte.size(); fait += CanalConnexion::TailleBloc)
        canal.Ecrire(QByteArray::fromRawData(
            texte.constData() + fait,
            qMin<qsizetype>(CanalConnexion::TailleBloc, texte.size() - fait)));
}

// After DATA the text is dot-stuffed (RFC 5321 transparency); a BDAT chunk goes as it is.
QByteArray TexteApresData(QByteArray texte) {
    if (texte.startsWith('.'))
        texte.prepend('.');
    if (texte.contains("\n."))
        texte.replace("\n.", "\n..");
    return texte;
}

// A code no server gives to that command: a reply of the group was lost or came out of turn.
bool HorsDeTour(const QString& commande, int code) {
    if (NomCommande(commande) == QLatin1String("DATA"))
        return code != 354 && code < 400;
    return code < 200 || (code >= 300 && code < 400);
}

const QString texteRepliDelai =
    QStringLiteral("Le serveur annonce PIPELINING mais n'a pas répondu aux commandes groupées : "
                   "commandes envoyées une à une pour la suite de la campagne.");
const QString texteRepliDesordre =
    QStringLiteral("Le serveur annonce PIPELINING mais ses réponses ne suivent pas les commandes "
                   "groupées : commandes envoyées une à une pour la suite de la campagne.");
} // namespace

void ClientSMTP::Envoyer(MessageCourriel& message, FinMessage fin) {
    // A failure before this message's end of data must not be read as the previous message's
    // "perhaps delivered".
    {
        std::lock_guard verrou(arret_);
        finDeDonneesPartie_ = false;
    }
    const AdressesCourriel adresses =
        message.Destinataires + message.Copies + message.CopiesCachees;
    QString expediteur = message.Expediteur.Adresse.trimmed();
    if (expediteur.isEmpty() && !message.De.isEmpty())
        expediteur = message.De.first().Adresse.trimmed();
    message.EntetesSupplementaires.removeIf([](const auto& e) {
        return e.first.compare(QLatin1String("X-Mailer"), Qt::CaseInsensitive) == 0;
    });
    etape_ = EtapeSMTP::Session;
    // A session that Connecter did not open, or that was closed since, fails as closed.
    if (etat_ != EtatSessionSMTP::Authentifiee)
        canal_.VerifierDeconnexion(true, true);
    // Known once the login is done: the server may offer more over TLS.
    const bool utf8 = TransactionUtf8(message, expediteur);
    // Whatever can fail in the addresses and the text fails here, before any command of the
    // message: once the server has said 354, every byte is message text, and a command would
    // land inside the body.
    QString mailFrom =
        QStringLiteral("MAIL FROM: <") + FormeExpediteur(expediteur, utf8) + QLatin1Char('>');
    if (utf8)
        mailFrom += Capacite(QStringLiteral("8BITMIME")) ? QStringLiteral(" SMTPUTF8 BODY=8BITMIME")
                                                         : QStringLiteral(" SMTPUTF8");
    QList<Commande> commandes = {{QStringLiteral("RSET"), {}}, {mailFrom, {250}}};
    for (const AdresseCourriel& a : adresses)
        commandes << Commande{QStringLiteral("RCPT TO:<") +
                                  AdresseTransport::Forme(a.Adresse, utf8) + QLatin1Char('>'),
                              {250, 251}};
    ComposerMessage(message, Sources, texte_, utf8);
    const bool groupe = Pipelining && Capacite(QStringLiteral("PIPELINING"));
    const bool bdat = Pipelining && Capacite(QStringLiteral("CHUNKING"));
    commandes << (bdat ? Commande{QStringLiteral("BDAT %1 LAST").arg(texte_.size()), {250}}
                       : Commande{QStringLiteral("DATA"), {354}});
    for (const Commande& c : std::as_const(commandes))
        VerifierLigneCommande(c.ligne, utf8);
    transactionUtf8_ = utf8;
    const auto finTransaction = qScopeGuard([this] { transactionUtf8_ = false; });
    // Grouped, the data command joins the others only for one recipient at most: with several,
    // the first refusal fails the message for all, and the server would take the data for the
    // others.
    const qsizetype premiers = !groupe                ? 1
                               : adresses.size() <= 1 ? commandes.size()
                                                      : commandes.size() - 1;
    qsizetype ecrites = 0, lue = 0;
    // Writing several commands at once, or awaiting a reply that others follow.
    bool enGroupe = false;
    try {
        try {
            for (; lue < commandes.size(); ++lue) {
                if (lue == ecrites) {
                    const qsizetype n = ecrites == 0 ? premiers
                                        : groupe     ? commandes.size() - ecrites
                                                     : 1;
                    enGroupe = n > 1;
                    EcrireCommandes(commandes, ecrites, ecrites + n);
                    ecrites += n;
                    // A message's end held back left in front of these: its reply comes first.
                    LireFinEnAttente();
                }
                enGroupe = ecrites - lue > 1;
                LireReponseDe(commandes[lue], groupe, lue + 1 == ecrites);
            }
            enGroupe = false;
            if (bdat)
                return;
            // A stop may still cut the message until its end leaves; held back, the end
            // leaves with the next message's commands.
            const bool differer = groupe && fin == FinMessage::Differee;
            EcrireTexte({}, false, differer);
            if (differer) {
                finEnAttente_ = true;
                identifiantEnAttente_ = message.Identifiant;
                return;
            }
            LireReponseDe({QStringLiteral("."), {250}}, groupe, true);
        } catch (const ErreurDelaiDepasse&) {
            // Silent amid a group: it may have taken only the group's first command.
            if (enGroupe)
                Replier(texteRepliDelai);
            throw;
        }
    } catch (const ErreurReponseSMTP&) {
        LireLeReste(commandes, lue + 1, ecrites);
        // The refusal is what the user must read, even if the RSET fails too. A refused
        // sender leaves no transaction to reset.
        if (lue != 1)
            try {
                EnvoyerCommande(QStringLiteral("RSET"), {});
            } catch (const Erreur&) {
            }
        throw;
    } catch (...) {
        // Broken once the message's end had left: the message was perhaps received, whatever
        // reply of the group was awaited.
        if (FinDeDonneesPartie())
            etape_ = EtapeSMTP::FinDonnees;
        throw;
    }
}

void ClientSMTP::EcrireCommandes(const QList<Commande>& commandes, qsizetype debut, qsizetype fin) {
    LimiterCommande(commandes[debut].ligne);
    QList<QByteArray> lignes;
    for (qsizetype i = debut; i < fin; ++i)
        lignes << commandes[i].ligne.toUtf8();
    if (NomCommande(commandes[fin - 1].ligne) == QLatin1String("BDAT"))
        EcrireTexte(lignes, true, false);
    else
        canal_.EcrireBlocLignes(lignes);
}

void ClientSMTP::EcrireTexte(const QList<QByteArray>& prefixe, bool bdat, bool differer) {
    try {
        EnvoisRegroupes regroupes(canal_);
        if (!prefixe.isEmpty())
            canal_.EcrireBlocLignes(prefixe);
        canal_.DefinirDelai(Delais.BlocDonnees, etapeMessage, etapeMessage);
        // The chunk's last bytes play the end-of-data line: until they leave, the server
        // cannot take the message.
        const qsizetype garde = bdat ? qMin<qsizetype>(2, texte_.size()) : 0;
        EcrireBlocs(canal_, bdat
                                ? QByteArray::fromRawData(texte_.constData(), texte_.size() - garde)
                                : TexteApresData(texte_));
        // The text leaves gathered; the end in a write of its own, once no stop was asked: a
        // stop and a delivery can then never cross.
        regroupes.Terminer();
        PasserFinDeDonnees();
        etape_ = EtapeSMTP::FinDonnees;
        canal_.DefinirDelai(Delais.FinDonnees, QStringLiteral("après la fin du message"),
                            QStringLiteral("pendant l'envoi de la fin du message"));
        const QByteArray fin = bdat ? texte_.right(garde) : QByteArrayLiteral(".\r\n");
        if (differer)
            canal_.Differer(fin);
        else
            canal_.Ecrire(fin);
    } catch (...) {
        // Cut inside the message, the dialogue cannot be brought back in step: the server
        // would read the next commands as text. Drop the connection, as a lost one.
        Deconnecter(false);
        throw;
    }
}

void ClientSMTP::LireReponseDe(const Commande& c, bool groupe, bool derniere) {
    LimiterCommande(c.ligne);
    derniereReponse_ = ReponseSMTP::Lire(canal_);
    // A reply that cannot answer its command, or one more than was asked: the server lost a
    // reply or answered out of turn, and the dialogue is out of step.
    if (groupe && (HorsDeTour(c.ligne, derniereReponse_.CodeNumerique()) ||
                   (derniere && !canal_.TamponEntree().isEmpty()))) {
        canal_.Rompre();
        Deconnecter(false);
        Replier(texteRepliDesordre);
        throw ErreurDesordre();
    }
    Juger(c.codes);
}

void ClientSMTP::LireLeReste(const QList<Commande>& commandes, qsizetype debut, qsizetype fin) {
    // The refused command's step stays the message's.
    const auto etape = qScopeGuard([this, e = etape_] { etape_ = e; });
    try {
        for (qsizetype i = debut; i < fin; ++i) {
            LimiterCommande(commandes[i].ligne);
            // DATA taken all the same: the server now reads message text. A lone end-of-data
            // line ends it with no text and no valid recipient (RFC 2920, 3.1).
            if (LireReponse(std::vector<int>()).CodeNumerique() == 354) {
                LimiterCommande(QStringLiteral("."));
                canal_.Ecrire(QByteArrayLiteral(".\r\n"));
                LireReponse(std::vector<int>());
            }
        }
    } catch (const Erreur&) {
    }
}

void ClientSMTP::Replier(const QString& pourquoi) {
    Pipelining = false;
    noteRepli_ = pourquoi;
}

bool ClientSMTP::TransactionUtf8(const MessageCourriel& message, const QString& expediteur) const {
    const bool offert = Capacite(QStringLiteral("SMTPUTF8"));
    bool accentuee = false;
    QStringList adresses = {expediteur};
    for (const AdresseCourriel& a : message.De)
        adresses << a.Adresse;
    for (const QString& a : std::as_const(adresses))
        if (AdresseTransport::BoiteAccentuee(a)) {
            if (!offert)
                FormeExpediteur(a, false);
            accentuee = true;
        }
    for (const AdressesCourriel* liste :
         {&message.Destinataires, &message.Copies, &message.CopiesCachees})
        for (const AdresseCourriel& a : *liste)
            accentuee = accentuee || AdresseTransport::BoiteAccentuee(a.Adresse);
    // Without the extension, the recipient's own check names the address the server cannot take.
    return accentuee && offert;
}
