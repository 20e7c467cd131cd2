#pragma once
// Fields that greet each list item in the page and the subject: {{prenom}} (the first word of
// the item's name), {{nom}} (its whole name), {{adresse}} (its address), each with an optional
// fallback after a bar ({{prenom|à vous}}) used when the value is empty, and {{desinscription}}
// (the unsubscribe address the message announces). Names are read without regard to ASCII case
// and blanks around them; a field lies on one line.
//
// A template is read once per campaign into literal pieces and fields; filling it for an item
// copies the pieces in order, and shares the lines that hold no field.
#include "mail/AdresseCourriel.h"

#include <QString>
#include <QStringList>
#include <vector>

// Where the template is, which says how values are written: escaped as HTML in the page, as
// they are in its text alternative and in the subject.
enum class LieuChamps { Page, TexteAlternatif, Sujet };

// What the fields of one item say.
struct ValeursChamps {
    QString prenom;
    QString nom;
    QString adresse;
};

// The item's text as the list holds it: a bare address, "Prénom Nom <adresse>" or
// "\"Martin, Hélène\" <adresse>". The first name is the first word of the name, or the first
// word after its comma when it is written "Nom, Prénom".
ValeursChamps ValeursElement(const QString& element);
ValeursChamps ValeursAdresse(const AdresseCourriel& adresse);

// True when the text holds "{{": a text without it is sent as it is, with no template at all.
bool ContientChamps(const QStringList& lignes);

class ModeleChamps {
public:
    // `desinscription`: the address of the campaign's List-Unsubscribe header ("mailto:…" or
    // "https://…"), empty when none is set. Raises Erreur naming the first field that is
    // unknown or not closed, or {{desinscription}} without a fallback when no address is set.
    ModeleChamps(const QStringList& lignes, LieuChamps lieu, const QString& desinscription);

    // True when the template holds no field: Remplir gives its lines unchanged.
    bool SansChamps() const { return sansChamps_; }
    QStringList Remplir(const ValeursChamps& valeurs) const;

private:
    enum class Champ : quint8 { Aucun, Prenom, Nom, Adresse };
    struct Morceau {
        QString texte; // literal text before the field
        Champ champ;
        QString secours; // written when the field's value is empty
    };
    struct Ligne {
        QString entiere; // a line without an item's field, shared as it is
        std::vector<Morceau> morceaux;
    };

    LieuChamps lieu_;
    bool sansChamps_ = true;
    std::vector<Ligne> lignes_;
};

// The error text of ModeleChamps for these lines, empty when they are correct: what "Charger"
// and the campaign's readiness check show.
QString VerifierChamps(const QStringList& lignes, LieuChamps lieu, const QString& desinscription);
