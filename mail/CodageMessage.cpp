#include "mail/CodageMessage.h"

#include "commun/Erreur.h"
#include "mail/EcritureMessage.h"

#include <cstring>

namespace {
// The longest line SMTP lets through, without its CR LF.
constexpr qsizetype longueurLigneMax = 998;

// Mail readers ignore the preamble: it only speaks to those that do not know MIME.
constexpr char preambule[] = "This is a multi-part message in MIME format.";

// Header text: ASCII, or UTF-8 in a message that travels with SMTPUTF8 (RFC 6532). A character
// the message cannot carry stops it here; it is never sent altered.
QByteArray OctetsEntete(const QString& ligne, bool utf8) {
    if (!utf8)
        for (QChar c : ligne)
            if (c.unicode() >= 128)
                throw Erreur(QStringLiteral("Envoi impossible : l'en-tête %1 contient un caractère "
                                            "que le message ne peut pas porter.")
                                 .arg(ligne.section(QLatin1Char(':'), 0, 0)));
    return ligne.toUtf8();
}

// Part headers are made of the program's own ASCII names.
QByteArray Ascii(const QString& texte) {
    return texte.toLatin1();
}

template <class Sortie> void EcrirePartie(Sortie& texte, const PartieTexte& p) {
    texte += "Content-Type: " + Ascii(p.TypeContenu);
    if (!p.JeuCaracteres.isEmpty())
        texte += "; charset=\"" + Ascii(p.JeuCaracteres) + '"';
    texte += "\r\nContent-Transfer-Encoding: " + Ascii(p.CodageTransfert) + "\r\n";
    texte += "Content-Disposition: " + Ascii(p.Disposition) + "\r\n\r\n";
    texte += p.CorpsCode();
}

// The page and its pictures as one part (RFC 2387), the page first, under a boundary of its own.
template <class Sortie>
void EcrireGroupeImages(Sortie& texte, const PartieTexte& page, const QList<PartieImage>& images,
                        const QString& frontiere) {
    const QByteArray separateur = "--" + frontiere.toLatin1();
    texte += "Content-Type: multipart/related; type=\"text/html\";\r\n boundary=\"" +
             frontiere.toLatin1() + "\"\r\n\r\n";
    texte += separateur + "\r\n";
    EcrirePartie(texte, page);
    for (const PartieImage& i : images) {
        texte += "\r\n" + separateur + "\r\n";
        texte += "Content-Type: " + Ascii(i.TypeContenu()) + ";\r\n name=\"" + Ascii(i.Nom()) +
                 "\"\r\nContent-Transfer-Encoding: base64\r\nContent-ID: <" +
                 Ascii(i.Identifiant()) + ">\r\nContent-Disposition: inline;\r\n filename=\"" +
                 Ascii(i.Nom()) + "\"\r\n\r\n";
        texte += i.CorpsCode();
    }
    texte += "\r\n" + separateur + "--\r\n";
}

// The text parts under `frontiere`, the last boundary ended by its CR LF.
template <class Sortie>
void EcrireParties(Sortie& texte, const MessageCourriel& message, const QString& frontiere,
                   const SourcesMessage& sources) {
    const QByteArray separateur = "--" + frontiere.toLatin1();
    for (const PartieTexte& p : message.Parties) {
        texte += separateur + "\r\n";
        if (!message.Images.isEmpty() && p.TypeContenu == QLatin1String("text/html"))
            EcrireGroupeImages(texte, p, message.Images, GenererFrontiere(sources.Aleatoire));
        else
            EcrirePartie(texte, p);
        texte += "\r\n";
    }
    texte += separateur + "--\r\n";
}

// What comes after the headers: the text parts, then the files, each part under its boundary.
template <class Sortie>
void EcrireCorps(Sortie& texte, const MessageCourriel& message, const QString& frontiere,
                 const SourcesMessage& sources) {
    texte += "\r\n";
    texte += preambule;
    texte += "\r\n\r\n";
    if (message.PiecesJointes.isEmpty()) {
        EcrireParties(texte, message, frontiere, sources);
        texte += "\r\n";
        return;
    }
    // The text parts as one first part, then each file.
    const QByteArray separateur = "--" + frontiere.toLatin1();
    const QString interieure = GenererFrontiere(sources.Aleatoire);
    texte += separateur + "\r\nContent-Type: " + Ascii(TypeParties(message)) + ";\r\n boundary=\"" +
             interieure.toLatin1() + "\"\r\n\r\n";
    EcrireParties(texte, message, interieure, sources);
    for (const PieceJointe& p : message.PiecesJointes) {
        texte += "\r\n" + separateur + "\r\n";
        texte += p.Entetes();
        texte += p.CorpsCode();
    }
    texte += "\r\n" + separateur + "--\r\n\r\n";
}

// Counts what it is given instead of keeping it.
struct Compteur {
    qsizetype octets = 0;
    Compteur& operator+=(const QByteArray& texte) {
        octets += texte.size();
        return *this;
    }
    Compteur& operator+=(const char* texte) {
        octets += qsizetype(std::strlen(texte));
        return *this;
    }
};

// The header lines, checked for their length.
QStringList Entetes(MessageCourriel& message, const QString& frontiere,
                    const SourcesMessage& sources, bool utf8) {
    VerifierMessage(message);
    QStringList entetes = GenererEntetes(message, frontiere, sources, utf8);
    for (const QString& l : entetes)
        if (l.size() > longueurLigneMax)
            throw Erreur(QStringLiteral("Envoi impossible : un en-tête du message a une ligne de "
                                        "plus de 998 caractères."));
    return entetes;
}
} // namespace

QByteArray ComposerMessage(MessageCourriel& message, const SourcesMessage& sources) {
    QByteArray texte;
    ComposerMessage(message, sources, texte, false);
    return texte;
}

void ComposerMessage(MessageCourriel& message, const SourcesMessage& sources, QByteArray& texte,
                     bool utf8) {
    const QString frontiere = GenererFrontiere(sources.Aleatoire);
    const QStringList entetes = Entetes(message, frontiere, sources, utf8);
    qsizetype taille = 400 * (message.Parties.size() + 1);
    for (const QString& l : entetes)
        taille += l.size() + 2;
    for (const PartieTexte& p : message.Parties)
        taille += p.CorpsCode().size();
    for (const PartieImage& i : message.Images)
        taille += i.CorpsCode().size() + 400;
    for (const PieceJointe& p : message.PiecesJointes)
        taille += p.Entetes().size() + p.CorpsCode().size() + 100;

    texte.truncate(0);
    if (texte.capacity() < taille)
        texte.reserve(taille);
    for (const QString& l : entetes)
        texte += OctetsEntete(l, utf8) + "\r\n";
    EcrireCorps(texte, message, frontiere, sources);
}

qsizetype TailleMessage(MessageCourriel& message, const SourcesMessage& sources) {
    const QString frontiere = GenererFrontiere(sources.Aleatoire);
    Compteur compteur;
    for (const QString& l : Entetes(message, frontiere, sources, false))
        compteur += OctetsEntete(l, false) + "\r\n";
    EcrireCorps(compteur, message, frontiere, sources);
    return compteur.octets;
}
