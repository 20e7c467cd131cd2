/*
 * Keeps the unsubscribed addresses in a text file in the given directory. Each address is keyed by
 * its case-folded form, so entries differing only in case or in a name count once. adresses_ holds
 * what the file gets, in order of first appearance. Ajouter saves only when it added something,
 * and Remplacer always saves.
 */
#include "lists/Desinscrits.h"

#include "commun/FichierTexte.h"
#include "mail/LectureAdresses.h"

#include <algorithm>

#include <QDir>

Desinscrits::Desinscrits(const QString& repertoire)
    : chemin_(QDir(repertoire).filePath(QString::fromUtf8(kNomFichier))) {
    for (const QString& ligne : FichierTexte::Lire(chemin_)) {
        const QString cle = Cle(ligne);
        if (!cle.isEmpty() && !cles_.contains(cle)) {
            cles_.insert(cle);
            // A line read from the file is kept as written, trimmed, while Inserer keeps only the
            // bare address.
            adresses_ << ligne.trimmed();
        }
    }
}

QString Desinscrits::Cle(const QString& texte) {
    return LireAdresse(texte).Adresse.trimmed().toCaseFolded();
}

QStringList Desinscrits::Filtrer(const QStringList& items) const {
    // With no keys, the items come back unchanged and none of them is parsed.
    if (cles_.isEmpty())
        return items;
    QStringList gardes;
    gardes.reserve(items.size());
    for (const QString& item : items)
        if (!Contient(item))
            gardes << item;
    return gardes;
}

int Desinscrits::Compter(const QStringList& items) const {
    return cles_.isEmpty()
               ? 0
               : int(std::count_if(items.cbegin(), items.cend(),
                                   [this](const QString& item) { return Contient(item); }));
}

int Desinscrits::Inserer(const QStringList& textes) {
    int ajoutees = 0;
    for (const QString& texte : textes) {
        const QString cle = Cle(texte);
        // An empty key means LireAdresse found no address, so the text is skipped.
        if (cle.isEmpty() || cles_.contains(cle))
            continue;
        cles_.insert(cle);
        adresses_ << LireAdresse(texte).Adresse.trimmed();
        ++ajoutees;
    }
    return ajoutees;
}

int Desinscrits::Ajouter(const QStringList& textes) {
    const int ajoutees = Inserer(textes);
    if (ajoutees > 0)
        Enregistrer();
    return ajoutees;
}

void Desinscrits::Remplacer(const QStringList& textes) {
    // Both are emptied so the new list alone remains, and the file is written even when that list
    // is empty.
    adresses_.clear();
    cles_.clear();
    Inserer(textes);
    Enregistrer();
}

void Desinscrits::Enregistrer() {
    FichierTexte::Ecrire(chemin_, adresses_);
}
