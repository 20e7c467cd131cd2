#include "sending/PreparationCampagne.h"

#include "commun/Erreur.h"
#include "mail/LectureAdresses.h"
#include "mail/MessageCourriel.h"
#include "sending/AdresseDesinscription.h"

namespace PreparationCampagne {

namespace {
// The head is closed at once: the page brings its own, and two heads opened for one closed is
// an unbalanced page to readers and spam filters.
QStringList Tete() {
    return {QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html>"), QStringLiteral("<head>"),
            QStringLiteral("<meta charset=\"utf-8\" /> "), QStringLiteral("</head>")};
}

// A line break at the very end closes the last line; it opens no new one.
QStringView SansDernierSaut(const QString& editeur) {
    return QStringView(editeur).chopped(editeur.endsWith(u'\n') ? 1 : 0);
}
} // namespace

QStringList TextePage(const QString& editeur) {
    QStringList page = Tete();
    if (!editeur.isEmpty())
        for (const QStringView ligne : SansDernierSaut(editeur).split(u'\n'))
            page += ligne.toString();
    return page;
}

QString HtmlPage(const QString& editeur) {
    QString html = Tete().join(u'\n');
    if (!editeur.isEmpty()) {
        html.reserve(html.size() + 1 + editeur.size());
        html += u'\n';
        html += SansDernierSaut(editeur);
    }
    return html;
}

void ConstruireMessage(MessageCourriel& message, const ReglagesMessage& reglages,
                       const QString& sujet, const QStringList& page, const QStringList& texte,
                       QList<PartieImage> images) {
    AdresseCourriel de = LireAdresse(reglages.Expediteur);
    const QString nom = reglages.NomExpediteur.trimmed();
    if (!nom.isEmpty())
        de.Nom = nom;
    message.De = {de};
    message.Objet = sujet;
    message.EntetesSupplementaires = AdresseDesinscription::Entetes(reglages.Desinscription);
    message.Parties = {PartieTexte(QStringLiteral("text/plain"), texte),
                       PartieTexte(QStringLiteral("text/html"), page)};
    message.Images = std::move(images);
}

} // namespace PreparationCampagne
