/*
 * Picks the folder where settings and lists are kept and, the first time a personal folder has to
 * be made, fills it from the program's folder. Choisir keeps the program's folder when it can be
 * written. Otherwise it creates the personal folder and, only when that folder did not exist
 * before, calls CopierDepuis. That method must run after chemin_ points at the new folder, because
 * it writes there. A failure to create the folder leaves the program's folder in use, with echec_
 * set and a message in annonce_.
 */
#include "app/DossierDonnees.h"

#include "commun/EcritureAtomique.h"
#include "commun/MessageSysteme.h"
#include "plateforme/Dossier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kParametres = QStringLiteral("Lettrova.ini");

// The settings name must match exactly, while the ".list" suffix is matched in any case:
// "Clients.LIST" is kept, "lettrova.ini" is not.
bool AGarder(const QString& nom) {
    return nom == kParametres || nom.endsWith(QStringLiteral(".list"), Qt::CaseInsensitive);
}

} // namespace

DossierDonnees DossierDonnees::Choisir(const QString& programme, const QString& personnel) {
    DossierDonnees d;
    d.chemin_ = programme;
    if (DossierInscriptible(programme))
        return d;
    // Tested before the folder is made, since afterwards it always exists; this limits the copy to
    // the first start.
    const bool premiere = !QFileInfo(personnel).isDir();
    // A non-zero code is a system error that MessageSysteme turns into text for the notice.
    if (const int code = CreerDossierPrive(personnel); code != 0) {
        d.echec_ = true;
        d.annonce_ = QStringLiteral("Impossible de créer le dossier de données \"%1\". %2 : "
                                    "rien ne pourra être enregistré.")
                         .arg(personnel, MessageSysteme(code));
        return d;
    }
    d.chemin_ = personnel;
    d.personnel_ = true;
    if (premiere) {
        d.CopierDepuis(programme);
        d.annonce_ = QStringLiteral("Dossier du programme en lecture seule : paramètres et listes "
                                    "enregistrés dans \"%1\".")
                         .arg(personnel);
    }
    return d;
}

void DossierDonnees::CopierDepuis(const QString& programme) {
    const QDir source(programme);
    // Only readable files are listed, sorted by name, so copies_ comes out in name order.
    for (const QString& nom : source.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (!AGarder(nom))
            continue;
        QFile f(source.filePath(nom));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Written anew rather than copied: a copy would keep the original's read-only mode.
        if (EcrireFichierAtomique(QDir(chemin_).filePath(nom), f.readAll()).isEmpty())
            copies_ << nom;
    }
}

// GenericDataLocation plus "/Lettrova" is the per-user data folder the header names.
DossierDonnees DossierDonnees::DuProgramme() {
    return Choisir(QCoreApplication::applicationDirPath(),
                   QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                       QStringLiteral("/Lettrova"));
}
