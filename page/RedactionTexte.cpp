#include "page/RedactionTexte.h"

namespace {
bool Blanc(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == 0xA0;
}

// Zero-width characters and soft hyphens: newsletter builders pad their hidden preview text
// with them, and they have no place in plain text.
bool Invisible(char16_t c) {
    return (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF || c == 0x00AD || c == 0x034F;
}

// Whether `mot` opens a field of the campaign that it does not close.
bool ChampOuvert(QStringView mot) {
    const qsizetype ouvrant = mot.lastIndexOf(u"{{");
    return ouvrant >= 0 && mot.indexOf(u"}}", ouvrant + 2) < 0;
}

// The end of the word of `texte` that begins at `debut`; a field of the campaign
// ("{{prenom|cher ami}}") is one word, so that it reaches the recipient's line whole, to be
// filled there.
qsizetype FinMot(QStringView texte, qsizetype debut) {
    qsizetype fin = texte.indexOf(u' ', debut);
    while (fin >= 0 && ChampOuvert(texte.sliced(debut, fin - debut)))
        fin = texte.indexOf(u' ', fin + 1);
    return fin < 0 ? texte.size() : fin;
}
} // namespace

void RedactionTexte::Texte(const QString& texte) {
    for (QChar c : texte)
        Ajouter(c);
}

void RedactionTexte::Ajouter(QChar c) {
    const char16_t u = c.unicode();
    if (Invisible(u))
        return;
    if (preforme_ > 0) {
        if (u == u'\n')
            Emettre(ligne_), ligne_.truncate(0), ++vidages_;
        else if (u != u'\r')
            ligne_ += c;
        return;
    }
    if (Blanc(u)) {
        espace_ = !ligne_.isEmpty();
        return;
    }
    if (cellule_ && !ligne_.isEmpty())
        ligne_ += QStringLiteral(" | ");
    else if (espace_ && !ligne_.isEmpty())
        ligne_ += u' ';
    cellule_ = espace_ = false;
    ligne_ += c;
}

void RedactionTexte::Saut() {
    Vider();
}

void RedactionTexte::Paragraphe() {
    Vider();
    blanc_ = true;
}

void RedactionTexte::Cellule() {
    cellule_ = true;
}

void RedactionTexte::DebutElementListe() {
    Vider();
    ++niveauListe_;
    puce_ = true;
}

void RedactionTexte::FinElementListe() {
    Vider();
    --niveauListe_;
    puce_ = false;
}

void RedactionTexte::FinPreforme() {
    Vider();
    --preforme_;
}

QString RedactionTexte::TexteDepuis(Marque marque) const {
    if (marque.vidages != vidages_)
        return ligne_.trimmed();
    return ligne_.mid(marque.position).trimmed();
}

void RedactionTexte::Vider() {
    espace_ = cellule_ = false;
    if (ligne_.isEmpty())
        return;
    ++vidages_;
    if (preforme_ > 0) {
        Emettre(ligne_);
        ligne_.truncate(0);
        return;
    }
    const QString retrait(2 * qMax(0, niveauListe_ - 1), u' ');
    const QString premier = puce_ ? retrait + QStringLiteral("- ") : retrait;
    const QString suite = niveauListe_ > 0 ? retrait + QStringLiteral("  ") : retrait;
    puce_ = false;
    Plier(premier, suite);
    // Truncated, not cleared: the next line is written into the same room.
    ligne_.truncate(0);
}

// The line's words, blank-separated, in lines of at most Largeur columns (a longer word stays
// whole), the first after `premier`, the others after `suite`. Each line is a stretch of
// `ligne_`, whose blanks are already single.
void RedactionTexte::Plier(const QString& premier, const QString& suite) {
    const QStringView texte = ligne_;
    const QString* retrait = &premier;
    qsizetype debutLigne = -1;
    qsizetype finLigne = 0;
    const auto emettre = [&] {
        QString l;
        l.reserve(retrait->size() + finLigne - debutLigne);
        l += *retrait;
        l += texte.sliced(debutLigne, finLigne - debutLigne);
        Emettre(std::move(l));
    };
    for (qsizetype debut = 0; debut < texte.size(); ++debut) {
        if (texte[debut] == u' ')
            continue;
        const qsizetype fin = FinMot(texte, debut);
        if (debutLigne >= 0 &&
            retrait->size() + (finLigne - debutLigne) + 1 + (fin - debut) > Largeur) {
            emettre();
            retrait = &suite;
            debutLigne = -1;
        }
        if (debutLigne < 0)
            debutLigne = debut;
        finLigne = debut = fin;
    }
    if (debutLigne >= 0)
        emettre();
}

void RedactionTexte::Emettre(QString ligne) {
    if (blanc_ && !lignes_.isEmpty() && !lignes_.last().isEmpty())
        lignes_ << QString();
    blanc_ = false;
    // Nothing but blank lines from a preformatted text: one is enough.
    if (QStringView(ligne).trimmed().isEmpty() && (lignes_.isEmpty() || lignes_.last().isEmpty()))
        return;
    qsizetype taille = ligne.size();
    while (taille > 0 && ligne.at(taille - 1).isSpace())
        --taille;
    ligne.truncate(taille);
    lignes_ << std::move(ligne);
}

QStringList RedactionTexte::Terminer() {
    Vider();
    while (!lignes_.isEmpty() && lignes_.last().isEmpty())
        lignes_.removeLast();
    return lignes_;
}
