/*
 * Holds the settings file as lines read once; Lire and Ecrire both find a key through Chercher,
 * which follows section headers. Ecrire edits a copy, writes the whole file with CRLF endings
 * through EcrireFichierAtomique, and only then keeps the copy, so after a failed write lignes_
 * still matches the disk.
 */
#include "reglages/FichierParametres.h"

#include "commun/CodageFichier.h"
#include "commun/DecodageTexte.h"
#include "commun/EcritureAtomique.h"
#include "commun/Erreur.h"
#include "commun/MessageSysteme.h"

#include <QFile>
#include <cerrno>

namespace {

constexpr int kLongueurMax = 2047;

bool EstBlanc(QChar c) {
    return c == u' ' || c == u'\t';
}

// Only space and tab count as blanks: " \tabc " gives "abc", while a no-break space stays.
QStringView SansBlancs(QStringView s) {
    qsizetype debut = 0, fin = s.size();
    while (debut < fin && EstBlanc(s[debut]))
        ++debut;
    while (fin > debut && EstBlanc(s[fin - 1]))
        --fin;
    return s.mid(debut, fin - debut);
}

// The section named by a header line, or a null view when the line is no header.
QStringView NomSection(QStringView ligne) {
    const QStringView t = SansBlancs(ligne);
    if (!t.startsWith(u'['))
        return {};
    const qsizetype fin = t.indexOf(u']');
    if (fin < 0)
        return {};
    // Text after ']' is ignored: "[ Parametres ] x" names Parametres.
    return SansBlancs(t.mid(1, fin - 1));
}

// Only the text before the first '=' is the key, so a value may itself hold '='.
bool EstCle(QStringView ligne, QStringView cle) {
    const qsizetype egal = ligne.indexOf(u'=');
    return egal >= 0 && SansBlancs(ligne.left(egal)).compare(cle, Qt::CaseInsensitive) == 0;
}

struct Place {
    qsizetype entete = -1;   // header line of the section
    qsizetype cle = -1;      // line of the key
    qsizetype derniere = -1; // last non-empty line of the section
};

// A section may appear more than once: entete keeps its first header, derniere tracks its last
// occurrence, and the first matching key wins. Lines "[A]", "x=1", "", "[B]" give entete 0, cle 1,
// derniere 1, so a new key in A goes in at 2, before the blank line.
Place Chercher(const QStringList& lignes, const QString& section, const QString& cle) {
    Place p;
    bool dedans = false;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QStringView nom = NomSection(lignes[i]);
        if (!nom.isNull()) {
            dedans = nom.compare(section, Qt::CaseInsensitive) == 0;
            if (dedans && p.entete < 0)
                p.entete = p.derniere = i;
            else if (dedans)
                p.derniere = i;
            continue;
        }
        if (!dedans)
            continue;
        if (!SansBlancs(lignes[i]).isEmpty())
            p.derniere = i;
        if (p.cle < 0 && EstCle(lignes[i], cle))
            p.cle = i;
    }
    return p;
}

} // namespace

FichierParametres::FichierParametres(QString chemin) : chemin_(std::move(chemin)) {
    QFile f(chemin_);
    if (!f.open(QIODevice::ReadOnly)) {
        // errno is saved before exists() can change it; a missing file leaves raisonIllisible_
        // empty and reads as empty.
        const int code = errno;
        if (f.exists())
            raisonIllisible_ = MessageSysteme(code);
        return;
    }
    // Cleared so that a read error setting no errno is reported as EIO.
    errno = 0;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        raisonIllisible_ = MessageSysteme(errno != 0 ? errno : EIO);
        return;
    }
    QString texte = DecoderTexteFichier(octets);
    // CRLF first, then lone CR, so "a\r\nb" gives two lines, not three.
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texte.replace(u'\r', u'\n');
    lignes_ = texte.split(u'\n');
    // A final line ending leaves an empty last element; dropping it keeps each rewrite from adding
    // a blank line.
    if (!lignes_.isEmpty() && lignes_.last().isEmpty())
        lignes_.removeLast();
}

QString FichierParametres::Lire(const QString& section, const QString& cle,
                                const QString& defaut) const {
    const Place p = Chercher(lignes_, section, cle);
    if (p.cle < 0)
        return defaut;
    const QString& ligne = lignes_[p.cle];
    // The '=' is sure to exist, since EstCle matched this line.
    QStringView valeur = SansBlancs(QStringView(ligne).mid(ligne.indexOf(u'=') + 1));
    // Quotes go only when both ends match: 'abc' gives abc, while 'abc" stays as it is.
    if (valeur.size() >= 2 && (valeur.front() == u'"' || valeur.front() == u'\'') &&
        valeur.back() == valeur.front())
        valeur = valeur.mid(1, valeur.size() - 2);
    return valeur.left(kLongueurMax).toString();
}

void FichierParametres::Ecrire(const QString& section, const QString& cle, const QString& valeur) {
    // A value is one line, and the stored text ends at a NUL as in a C string.
    QString v = valeur.left(valeur.indexOf(QChar(0)));
    // With no NUL, indexOf's -1 makes left keep the whole value.
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString ligne = cle + u'=' + v;

    // A file that exists but could not be read is not an empty one: writing would replace every
    // setting it holds.
    if (!raisonIllisible_.isEmpty())
        Echec(raisonIllisible_);
    // Editing a copy leaves lignes_ as on disk if the write below raises.
    QStringList lignes = lignes_;
    const Place p = Chercher(lignes, section, cle);
    // A new key follows the section's last non-empty line, so blank lines stay between sections; a
    // missing section is appended at the end of the file.
    if (p.cle >= 0)
        lignes[p.cle] = ligne;
    else if (p.entete >= 0)
        lignes.insert(p.derniere + 1, ligne);
    else
        lignes << u'[' + section + u']' << ligne;

    // Every line ends with CRLF, the last one included.
    const QByteArray octets =
        CodageFichier::Coder(lignes.join(QLatin1String("\r\n")) + QStringLiteral("\r\n"));
    if (const QString raison = EcrireFichierAtomique(chemin_, octets); !raison.isEmpty())
        Echec(raison);
    lignes_ = lignes;
}

void FichierParametres::Echec(const QString& raison) const {
    throw Erreur(QStringLiteral("Impossible d'écrire dans %1. %2").arg(chemin_, raison));
}
