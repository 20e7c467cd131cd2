// GLib's headers come before Qt's: Qt's "signals" keyword would break them.
#include <gmime/gmime.h>

#include "lists/LecteurVcard.h"

#include "lists/AdresseElement.h"
#include "lists/DecoupageLignes.h"
#include "mail/LectureAdresses.h"

#include <QStringDecoder>

namespace {

// Splits at `separateur` outside double quotes.
QStringList Couper(QStringView texte, QChar separateur) {
    // Quotes stay in the parts; EMAIL;TYPE="a:b":x@y cut at ':' gives the head EMAIL;TYPE="a:b"
    // and then x@y.
    QStringList parties;
    QString courant;
    bool guillemets = false;
    for (QChar c : texte) {
        if (c == u'"')
            guillemets = !guillemets;
        if (c == separateur && !guillemets) {
            parties.append(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    parties.append(courant);
    return parties;
}

// A value's backslash escapes: "\n", "\,", "\;", "\\".
QString SansEchappements(QStringView valeur) {
    QString r;
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        // \n and \N become a space, so a name stays on one line; any other escaped character
        // stands for itself (\, gives ,), and a lone final backslash is kept.
        if (valeur[i] == u'\\' && i + 1 < valeur.size()) {
            const QChar c = valeur[++i];
            r += c == u'n' || c == u'N' ? QChar(u' ') : c;
        } else {
            r += valeur[i];
        }
    }
    return r;
}

// The components of a structured value, cut at the semicolons that are not escaped.
QStringList Composantes(QStringView valeur) {
    QStringList parties;
    qsizetype debut = 0;
    // An escaped character is skipped, so \; does not cut: Martin;Hélène;;; gives Martin, Hélène
    // and three empty parts.
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        if (valeur[i] == u'\\')
            ++i;
        else if (valeur[i] == u';') {
            parties.append(SansEchappements(valeur.sliced(debut, i - debut)));
            debut = i + 1;
        }
    }
    parties.append(SansEchappements(valeur.sliced(std::min(debut, valeur.size()))));
    return parties;
}

QString DecoderQuotedPrintable(const QString& valeur, const QString& jeu) {
    // Quoted-printable text is ASCII; the '=' and the line end joined by Ligne form the soft line
    // break GMime removes, and one decoding step from a fresh state handles the whole value.
    const QByteArray code = valeur.toLatin1();
    QByteArray octets(code.size() + 4, Qt::Uninitialized);
    int etat = 0;
    guint32 reserve = 0;
    const size_t n = g_mime_encoding_quoted_decode_step(
        reinterpret_cast<const unsigned char*>(code.constData()), static_cast<size_t>(code.size()),
        reinterpret_cast<unsigned char*>(octets.data()), &etat, &reserve);
    octets.truncate(static_cast<qsizetype>(n));
    QStringDecoder decodeur(jeu.isEmpty() ? "UTF-8" : jeu.toLatin1().constData());
    if (!decodeur.isValid())
        decodeur = QStringDecoder(QStringDecoder::Utf8);
    return decodeur.decode(octets);
}

bool QuotedPrintable(const QString& ligne) {
    // Only the head before the first colon outside quotes is searched, so a value that merely
    // contains the word does not count.
    const qsizetype deuxPoints = Couper(ligne, u':').first().size();
    return ligne.left(deuxPoints).contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

} // namespace

bool EstVcard(QStringView texte) {
    DecoupageLignes lignes(texte);
    QStringView ligne;
    while (lignes.Suivante(ligne))
        if (!ligne.trimmed().isEmpty())
            return ligne.trimmed().compare(u"BEGIN:VCARD", Qt::CaseInsensitive) == 0;
    return false;
}

void LecteurVcard::Ligne(QStringView ligne, const std::function<void(QString)>& trouve) {
    // Folding (a line that starts with a blank), and the soft line break of quoted-printable
    // (a value that ends with "=") continue the line before.
    if (!courante_.isEmpty() && !ligne.isEmpty() && (ligne[0] == u' ' || ligne[0] == u'\t')) {
        // Only the fold's one leading blank is dropped.
        courante_ += ligne.sliced(1);
        return;
    }
    if (courante_.endsWith(u'=') && QuotedPrintable(courante_)) {
        courante_ += u'\n';
        courante_ += ligne;
        return;
    }
    // Any other line closes the property before it, which is read before this line is kept; an
    // empty line leaves nothing pending.
    Finir(trouve);
    courante_ = ligne.toString();
}

void LecteurVcard::Finir(const std::function<void(QString)>& trouve) {
    if (!courante_.isEmpty())
        Propriete(courante_, trouve);
    courante_.clear();
}

void LecteurVcard::Terminer(const std::function<void(QString)>& trouve) {
    // After a complete file, the real END:VCARD has already cleared adresses_, so this extra one
    // gives nothing twice.
    Finir(trouve);
    // A file cut before its last END:VCARD still gives that card.
    Propriete(QStringLiteral("END:VCARD"), trouve);
}

void LecteurVcard::Propriete(const QString& ligne, const std::function<void(QString)>& trouve) {
    const QStringList morceaux = Couper(ligne, u':');
    const QString tete = morceaux.first();
    // The value is everything after the first colon outside quotes, so colons in it, as in
    // mailto:, stay.
    const QString brute = ligne.mid(tete.size() + 1);
    QStringList parametres = Couper(tete, u';');
    QString nom = parametres.takeFirst().trimmed().toUpper();
    // "item1.EMAIL": a group before the name.
    nom = nom.section(u'.', -1);
    QString jeu;
    bool qp = false;
    for (const QString& p : std::as_const(parametres)) {
        // A parameter without '=', as vCard 2.1's bare QUOTED-PRINTABLE, has its whole text as
        // key.
        const QString cle = p.section(u'=', 0, 0).trimmed().toUpper();
        const QString val = p.section(u'=', 1).trimmed();
        if (cle == QLatin1String("CHARSET"))
            jeu = val;
        else if ((cle == QLatin1String("ENCODING") &&
                  val.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0) ||
                 cle == QLatin1String("QUOTED-PRINTABLE"))
            qp = true;
    }
    const QString valeur = qp ? DecoderQuotedPrintable(brute, jeu) : brute;
    if (nom == QLatin1String("BEGIN")) {
        // BEGIN starts a card afresh, so a card left without its END gives nothing.
        fn_.clear(), n_.clear(), adresses_.clear();
    } else if (nom == QLatin1String("END")) {
        for (const QString& a : std::as_const(adresses_))
            trouve(ElementContact(n_.isEmpty() ? fn_ : n_, a));
        fn_.clear(), n_.clear(), adresses_.clear();
    } else if (nom == QLatin1String("FN")) {
        fn_ = SansEchappements(valeur).simplified();
    } else if (nom == QLatin1String("N")) {
        // Martin;Hélène;Marie;; gives Hélène Marie Martin; empty parts are left out.
        const QStringList c = Composantes(valeur);
        QStringList parties;
        // Given, additional, then family name.
        for (int i : {1, 2, 0})
            if (i < c.size() && !c[i].trimmed().isEmpty())
                parties.append(c[i].trimmed());
        n_ = parties.join(u' ');
    } else if (nom == QLatin1String("EMAIL")) {
        QString a = SansEchappements(valeur).trimmed();
        if (a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
            a = a.mid(7);
        a = LireAdresse(a).Adresse;
        if (AdresseImportable(a))
            adresses_.append(a);
    }
}
