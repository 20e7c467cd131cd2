/*
 * Keeps, for each address key, the address as last written and the sorted start dates of the
 * campaigns in which it was unavailable. The constructor loads the tab-separated file. Ajouter
 * records a failure and measures the current series. Enregistrer writes everything back.
 */
#include "returns/SuiviIndisponibles.h"

#include "commun/FichierTexte.h"
#include "lists/Desinscrits.h"

#include <QDir>
#include <algorithm>

SuiviIndisponibles::SuiviIndisponibles(const QString& repertoire)
    : chemin_(QDir(repertoire).filePath(QString::fromLatin1(kNomFichier))) {
    for (const QString& ligne : FichierTexte::Lire(chemin_)) {
        const QStringList champs = ligne.split(u'\t');
        // If two lines share a key, the later spelling is kept and their dates are merged. Fields
        // that do not parse as dates are dropped.
        auto& [adresse, campagnes] = echecs_[Desinscrits::Cle(champs[0])];
        adresse = champs[0];
        for (qsizetype i = 1; i < champs.size(); ++i)
            if (const QDateTime d = QDateTime::fromString(champs[i], Qt::ISODateWithMs);
                d.isValid())
                campagnes << d;
    }
}

int SuiviIndisponibles::Ajouter(const QString& adresse, const QDateTime& campagne,
                                const QList<QDateTime>& envois) {
    auto& [nom, echecs] = echecs_[Desinscrits::Cle(adresse)];
    nom = adresse;
    if (!echecs.contains(campagne))
        echecs << campagne;
    // The list is sorted so that last() is the latest failure. That need not be the campaign just
    // added.
    std::sort(echecs.begin(), echecs.end());
    // The campaigns that wrote to it; a journal deleted since leaves its failures counted.
    QList<QDateTime> toutes = envois + echecs;
    std::sort(toutes.begin(), toutes.end());
    toutes.erase(std::unique(toutes.begin(), toutes.end()), toutes.end());
    int serie = 0;
    // The count goes backwards from the latest failure until it reaches a campaign that wrote to
    // the address without failing. Example: writes J1 to J4 with failures J2 and J4 give a series
    // of 1, because J3 stops it. Failures J3 and J4 give 2.
    for (qsizetype i = toutes.indexOf(echecs.last()); i >= 0 && echecs.contains(toutes[i]); --i)
        ++serie;
    return serie;
}

void SuiviIndisponibles::Enregistrer() const {
    QStringList lignes;
    for (const auto& [adresse, echecs] : echecs_) {
        QStringList champs = {adresse};
        for (const QDateTime& d : echecs)
            champs << d.toString(Qt::ISODateWithMs);
        lignes << champs.join(u'\t');
    }
    // The lines are sorted, so the file's order does not depend on the hash order.
    lignes.sort();
    FichierTexte::Ecrire(chemin_, lignes);
}
