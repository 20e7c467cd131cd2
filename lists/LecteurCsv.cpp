/*
 * Recognises a contact CSV by its header titles and turns each later row into list items. Pour
 * guesses the separator from the header and returns a reader only when Genre finds an e-mail
 * column among the titles. The reader keeps one libcsv parser across all lines. Ligne feeds each
 * line with its line end, Champ gathers the current record's fields, and FinLigne turns the first
 * record into column kinds and each later one into a pending record for Donner. Terminer must
 * follow the last line, so that a record the parser still holds is given.
 */
#include "lists/LecteurCsv.h"

#include "lists/AdresseElement.h"
#include "mail/LectureAdresses.h"

#include <csv.h>

namespace {

// Lower case, without accents, letters and digits only: "E-mail 1 - Value" gives
// "email1value", "Prénom" gives "prenom".
QString Cle(const QString& titre) {
    // Decomposing first (form D) splits an accented letter into its base letter and a non-spacing
    // mark, which the test below drops: "É" becomes "e".
    QString cle;
    for (QChar c : titre.normalized(QString::NormalizationForm_D).toLower())
        if (c.isLetterOrNumber() && c.category() != QChar::Mark_NonSpacing)
            cle += c;
    return cle;
}

char Separateur(QStringView entete) {
    int virgules = 0, points = 0, tabulations = 0;
    bool guillemets = false;
    for (QChar c : entete) {
        if (c == u'"')
            guillemets = !guillemets;
        else if (!guillemets)
            virgules += c == u',', points += c == u';', tabulations += c == u'\t';
    }
    // ";" wins only with strictly more than commas and at least as many as tabs, and TAB only with
    // strictly more than commas; a tie or a line with none gives ",". "Prénom;Nom;Courriel" has 2
    // semicolons and no comma, so ";".
    if (points > virgules && points >= tabulations)
        return ';';
    return tabulations > virgules ? '\t' : ',';
}

QStringList Champs(QStringView ligne, char separateur) {
    QStringList champs;
    // A throwaway parser reads the header alone, given without a line end: csv_fini gives its last
    // field, and with no end-of-row callback every title lands in `champs`.
    csv_parser p;
    csv_init(&p, 0);
    csv_set_delim(&p, static_cast<unsigned char>(separateur));
    const QByteArray octets = ligne.toUtf8();
    const auto champ = [](void* o, size_t n, void* c) {
        static_cast<QStringList*>(c)->append(
            QString::fromUtf8(static_cast<const char*>(o), static_cast<qsizetype>(n)));
    };
    csv_parse(&p, octets.constData(), static_cast<size_t>(octets.size()), champ, nullptr, &champs);
    csv_fini(&p, champ, nullptr, &champs);
    csv_free(&p);
    return champs;
}

} // namespace

// The order matters: exact names are tried first, so "Prénom" ("prenom") is a first name although
// it holds "nom", and "Nom" is a family name.
LecteurCsv::Colonne LecteurCsv::Genre(const QString& titre) {
    const QString c = Cle(titre);
    for (const char* nom : {"name", "displayname", "fullname", "nomcomplet", "nomaffiche",
                            "nomdaffichage", "nomcompletaffiche"})
        if (c == QLatin1String(nom))
            return Colonne::NomComplet;
    for (const char* nom : {"givenname", "firstname", "prenom"})
        if (c == QLatin1String(nom))
            return Colonne::Prenom;
    for (const char* nom : {"additionalname", "middlename", "deuxiemeprenom"})
        if (c == QLatin1String(nom))
            return Colonne::SecondPrenom;
    for (const char* nom : {"familyname", "lastname", "surname", "nom", "nomdefamille"})
        if (c == QLatin1String(nom))
            return Colonne::NomFamille;
    // "E-mail 1 - Value", "E-mail Address", "Primary Email", "Adresse de messagerie 2",
    // "Courriel"; not their type, label or display name.
    const bool courriel = c.contains(QLatin1String("mail")) ||
                          c.contains(QLatin1String("courriel")) ||
                          c.contains(QLatin1String("messagerie"));
    // Any title holding one of these words is Autre even when it names mail: "E-mail 1 - Type"
    // gives "email1type", and so is not an address column.
    for (const char* autre : {"type", "label", "display", "affich", "nom", "name"})
        if (c.contains(QLatin1String(autre)))
            return Colonne::Autre;
    return courriel ? Colonne::Courriel : Colonne::Autre;
}

// Only decides: the reader parses the header again when Ligne receives it as the first line.
std::unique_ptr<LecteurCsv> LecteurCsv::Pour(QStringView entete) {
    const char separateur = Separateur(entete);
    for (const QString& titre : Champs(entete, separateur))
        if (Genre(titre) == Colonne::Courriel)
            return std::unique_ptr<LecteurCsv>(new LecteurCsv(separateur));
    return nullptr;
}

// On the heap because the header only declares csv_parser; the destructor's csv_free releases its
// buffers.
LecteurCsv::LecteurCsv(char separateur) : analyseur_(std::make_unique<csv_parser>()) {
    csv_init(analyseur_.get(), 0);
    csv_set_delim(analyseur_.get(), static_cast<unsigned char>(separateur));
}

LecteurCsv::~LecteurCsv() {
    csv_free(analyseur_.get());
}

void LecteurCsv::Champ(void* octets, size_t taille, void* lecteur) {
    static_cast<LecteurCsv*>(lecteur)->champs_.append(
        QString::fromUtf8(static_cast<const char*>(octets), static_cast<qsizetype>(taille)));
}

void LecteurCsv::FinLigne(int, void* lecteur) {
    auto& l = *static_cast<LecteurCsv*>(lecteur);
    // The first record is the header: its titles give colonnes_, index by index, against which
    // every later record's fields are matched.
    if (l.entete_) {
        for (const QString& titre : std::as_const(l.champs_))
            l.colonnes_.append(Genre(titre));
        l.entete_ = false;
    } else {
        l.enregistrements_.append(std::move(l.champs_));
    }
    l.champs_.clear();
}

void LecteurCsv::Ligne(QStringView ligne, const std::function<void(QString)>& trouve) {
    // A line end inside quotes belongs to the field: libcsv is fed the line ends too.
    const QByteArray octets = ligne.toUtf8() + '\n';
    csv_parse(analyseur_.get(), octets.constData(), static_cast<size_t>(octets.size()), &Champ,
              &FinLigne, this);
    // Only records completed by this line are given; a record whose quoted field spans lines waits
    // in the parser until its closing line arrives.
    Donner(trouve);
}

void LecteurCsv::Terminer(const std::function<void(QString)>& trouve) {
    csv_fini(analyseur_.get(), &Champ, &FinLigne, this);
    Donner(trouve);
}

void LecteurCsv::Donner(const std::function<void(QString)>& trouve) {
    for (const QStringList& champs : std::as_const(enregistrements_)) {
        QString complet, prenom, second, famille;
        QStringList courriels;
        // Fields past the header's columns are ignored, and a short row simply has no value for
        // its last columns.
        for (qsizetype i = 0; i < champs.size() && i < colonnes_.size(); ++i) {
            const QString valeur = champs[i].trimmed();
            if (valeur.isEmpty())
                continue;
            switch (colonnes_[i]) {
            case Colonne::Courriel:
                // Google writes a cell's several values joined by " ::: ".
                for (const QString& v : valeur.split(QLatin1String(":::")))
                    courriels.append(v.trimmed());
                break;
            case Colonne::NomComplet:
                complet = valeur;
                break;
            case Colonne::Prenom:
                prenom = valeur;
                break;
            case Colonne::SecondPrenom:
                second = valeur;
                break;
            case Colonne::NomFamille:
                famille = valeur;
                break;
            case Colonne::Autre:
                break;
            }
        }
        QStringList parties;
        for (const QString& p : {prenom, second, famille})
            if (!p.isEmpty())
                parties.append(p);
        // Given, second and family names joined: "Hélène", "", "Martin" give "Hélène Martin"; with
        // none of them, the full-name column is used.
        const QString compose = parties.join(u' ');
        const QString nom = compose.isEmpty() ? complet : compose;
        for (const QString& c : std::as_const(courriels)) {
            const AdresseCourriel a = LireAdresse(c);
            if (AdresseImportable(a.Adresse))
                trouve(ElementContact(nom.isEmpty() ? a.Nom : nom, a.Adresse));
        }
    }
    enregistrements_.clear();
}
