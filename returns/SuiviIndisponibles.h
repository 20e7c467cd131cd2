#pragma once
// The addresses unavailable for now (mailbox full, account suspended...), counted across
// campaigns: for each, the campaigns in which it failed so, kept in one file beside the lists
// and written whole and atomically. A series is the campaigns that wrote to the address, from
// the last that failed back to one that did not (a delivery in between ends it).
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class SuiviIndisponibles {
public:
    inline static constexpr char kNomFichier[] = "Retours.indisponibles";

    // Reads the file of `repertoire` (none yet: empty). Raises FichierTexte's Erreur.
    explicit SuiviIndisponibles(const QString& repertoire);

    // `adresse` failed as unavailable in the campaign started at `campagne`; `envois`: the
    // starts of the campaigns that wrote to it. Returns the series it is in now.
    int Ajouter(const QString& adresse, const QDateTime& campagne, const QList<QDateTime>& envois);
    // Raises FichierTexte's Erreur.
    void Enregistrer() const;

private:
    QString chemin_;
    // By address key: the address, then the starts of the campaigns it failed in.
    QHash<QString, QPair<QString, QList<QDateTime>>> echecs_;
};
