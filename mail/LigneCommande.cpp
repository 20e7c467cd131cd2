#include "mail/LigneCommande.h"

#include "commun/Erreur.h"

#include <QStringList>

QString NomCommande(const QString& ligne) {
    if (ligne == QLatin1String("."))
        return ligne;
    for (const char* nom : {"MAIL FROM", "RCPT TO"})
        if (ligne.startsWith(QLatin1String(nom), Qt::CaseInsensitive))
            return QString::fromLatin1(nom);
    const QString verbe = ligne.section(QLatin1Char(' '), 0, 0).toUpper();
    for (const char* nom : {"EHLO", "HELO", "STARTTLS", "AUTH", "RSET", "DATA", "BDAT", "QUIT"})
        if (verbe == QLatin1String(nom))
            return verbe;
    return QStringLiteral("AUTH");
}

// No CR, LF or NUL may reach a command line: the server would read a second command. Beyond
// ASCII, only the addresses of an SMTPUTF8 transaction may go; anything else is refused here
// rather than sent altered.
void VerifierLigneCommande(const QString& ligne, bool utf8) {
    const QString verbe = ligne.section(QLatin1Char(' '), 0, 0);
    if (ligne.contains(QLatin1Char('\r')) || ligne.contains(QLatin1Char('\n')) ||
        ligne.contains(QChar(0)))
        throw Erreur(QStringLiteral("Envoi impossible : la commande %1 contient un retour "
                                    "chariot, un saut de ligne ou un caractère nul.")
                         .arg(verbe));
    if (!utf8)
        for (QChar c : ligne)
            if (c.unicode() >= 128)
                throw Erreur(QStringLiteral("Envoi impossible : la commande %1 contient un "
                                            "caractère que le serveur ne peut pas recevoir.")
                                 .arg(verbe));
}
