/*
 * Takes addresses out of one list file and keeps them in a sibling file. Matching uses the
 * Desinscrits::Cle key of each address. The removed entries are appended to the sibling file
 * first. The list is then rewritten atomically from the edited ListeAdresses.
 */
#include "returns/RetraitListe.h"

#include "commun/DecodageTexte.h"
#include "commun/EcritureAtomique.h"
#include "commun/Erreur.h"
#include "commun/FichierTexte.h"
#include "lists/Desinscrits.h"
#include "lists/FichierListe.h"
#include "lists/ListeAdresses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace RetraitListe {

QString CheminRetirees(const QString& cheminListe) {
    const QFileInfo info(cheminListe);
    // Example: "/x/Clients.txt" gives "/x/Clients" followed by kExtension, and "a.b.txt" gives
    // "a.b" followed by kExtension. Only the last suffix is replaced.
    return info.dir().filePath(info.completeBaseName() + QLatin1String(kExtension));
}

QStringList Retirer(const QString& cheminListe, const QStringList& adresses) {
    QFile f(cheminListe);
    if (!f.open(QIODevice::ReadOnly))
        throw Erreur(QStringLiteral("Impossible de lire %1. %2")
                         .arg(QDir::toNativeSeparators(cheminListe), f.errorString()));
    ListeAdresses liste;
    FichierListe::Lire(DecoderTexteFichier(f.readAll()), liste);
    f.close();
    QSet<QString> cles;
    for (const QString& a : adresses)
        cles.insert(Desinscrits::Cle(a));
    QStringList retirees;
    // `i` moves forward only when nothing is removed, because Supprimer shifts the next entry into
    // position i. Every matching entry is removed, duplicates included, and each is appended to
    // `retirees`.
    for (int i = 0; i < liste.Nombre();) {
        const QString texte = liste.Texte(i).toString();
        if (cles.contains(Desinscrits::Cle(texte))) {
            retirees << texte;
            liste.Supprimer(i);
        } else {
            ++i;
        }
    }
    // When nothing matched, neither file is touched.
    if (retirees.isEmpty())
        return retirees;
    // Kept first: a failure after this leaves them in both files, never in neither.
    const QString cheminRetirees = CheminRetirees(cheminListe);
    // The sibling file is read whole and rewritten with the new addresses added after its old
    // lines.
    FichierTexte::Ecrire(cheminRetirees, FichierTexte::Lire(cheminRetirees) + retirees);
    const QString echec = EcrireFichierAtomique(cheminListe, FichierListe::Ecrire(liste));
    if (!echec.isEmpty())
        throw Erreur(QStringLiteral("Impossible d'enregistrer %1. %2")
                         .arg(QDir::toNativeSeparators(cheminListe), echec));
    return retirees;
}

} // namespace RetraitListe
