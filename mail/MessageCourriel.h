#pragma once
// The message of a campaign: built once, written once per list item with only its
// recipients changed in between.
#include "mail/AdresseCourriel.h"
#include "mail/PartieImage.h"
#include "mail/PartieTexte.h"
#include "mail/PieceJointe.h"

#include <QByteArray>
#include <QPair>
#include <memory>

struct SourcesMessage;
struct ModelesMessage;

class MessageCourriel {
public:
    AdressesCourriel De;
    AdresseCourriel Expediteur;
    AdressesCourriel Destinataires;
    AdressesCourriel Copies;
    AdressesCourriel CopiesCachees;
    QList<QPair<QString, QString>> EntetesSupplementaires;
    QString Objet;
    // Not sent: the page travels once, in its "text/html" part; the preamble is one fixed line.
    QStringList Corps;
    QList<PartieTexte> Parties;
    // The pictures the "text/html" part names by "cid:": with them, that part and they travel
    // together as one "multipart/related" part.
    QList<PartieImage> Images;
    // Files joined after the text and pictures: with them, the message is a "multipart/mixed"
    // whose first part is what it would be without them.
    QList<PieceJointe> PiecesJointes;
    QString TypeContenu;
    QString JeuCaracteres;
    QString CodageTransfert;
    // The Message-ID of the last transfer written, which ties what comes back to it.
    QString Identifiant;
    // The subject and text parts as templates of fields, shared by every copy of the message
    // (PersonnalisationMessage); none when they hold no field.
    std::shared_ptr<const ModelesMessage> Champs;

private:
    friend QStringList GenererEntetes(MessageCourriel&, const QString&,
                                      const struct SourcesMessage&, bool);
    // The "From" and "Subject" values, kept while De and Objet stay the same.
    struct EntetesFixes {
        AdressesCourriel De;
        QString Objet;
        QString ValeurDe;
        QString ValeurObjet;
        QString Jeu;
        bool Utf8 = false;
        bool Valides = false;
    };
    EntetesFixes entetesFixes_;
};
