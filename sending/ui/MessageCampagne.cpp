/*
 * Assembles what a campaign or its test sends: the page lines from the editor, and the page read
 * once with its pictures and text alternative. From these it builds the full message, with the
 * joined files and the template fields prepared, and it sets up the SMTP client. The short
 * Construire reads the page itself and then calls the long one, which takes a page already read.
 */
#include "sending/ui/MessageCampagne.h"

#include "commun/ui/LectureEditeur.h"
#include "mail/MessageCourriel.h"
#include "mail/PersonnalisationMessage.h"
#include "page/ArbrePage.h"
#include "page/CompositionPage.h"
#include "page/TexteAlternatif.h"
#include "reglages/ConfigurationClient.h"
#include "reglages/Reglages.h"
#include "sending/ListePiecesJointes.h"
#include "sending/PreparationCampagne.h"
#include "sending/ui/ServicesEnvoi.h"

namespace MessageCampagne {

QStringList Page(const ServicesEnvoi& s) {
    return PreparationCampagne::TextePage(TexteEditeur(s.page));
}

PageLue Lire(const ServicesEnvoi& s, const QString& html) {
    // The pictures' scan and the text alternative read one parse.
    const PartageArbre partage;
    PageLue lue{ComposerPage(html, s.dossierPage, s.reglages.ValJoindreImages), {}};
    lue.texte = TexteAlternatif(html);
    return lue;
}

std::unique_ptr<MessageCourriel> Construire(const ServicesEnvoi& s, const QString& sujet,
                                            const QStringList& page) {
    // The pictures are read here, and encoded below, once for the whole campaign.
    const QString html = page.join(u'\n');
    // The long overload adds neither the joined files nor field preparation; those two steps
    // happen only here, so a caller of the long one alone gets a message without them.
    std::unique_ptr<MessageCourriel> message = Construire(s, sujet, page, html, Lire(s, html));
    // Read now, as the campaign or the test starts, and encoded once for all its messages.
    message->PiecesJointes = s.pieces.Lire();
    PreparerChamps(*message, s.reglages.ValDesinscription);
    return message;
}

std::unique_ptr<MessageCourriel> Construire(const ServicesEnvoi& s, const QString& sujet,
                                            const QStringList& page, const QString& html,
                                            const PageLue& lue) {
    const PageComposee& composee = lue.composee;
    auto message = std::make_unique<MessageCourriel>();
    QList<PartieImage> images;
    for (const ImageJointe& i : composee.images)
        images += PartieImage(i.typeMime, i.identifiant, i.nom, i.octets);
    // When composing left the HTML unchanged, the caller's own lines are reused; otherwise the
    // composed HTML is split on newlines back into lines.
    PreparationCampagne::ConstruireMessage(
        *message,
        {s.reglages.ValEditMailEXP, s.reglages.ValNomExpediteur, s.reglages.ValDesinscription},
        sujet, composee.html == html ? page : composee.html.split(u'\n'), lue.texte,
        std::move(images));
    return message;
}

void ConfigurerClient(ClientSMTP& client, const ServicesEnvoi& s) {
    ConfigurerClientSMTP(client, s.reglages, s.Fichier());
}

} // namespace MessageCampagne
