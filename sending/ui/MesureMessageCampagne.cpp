#include "sending/ui/MesureMessageCampagne.h"

#include "app/Reglages.h"
#include "mail/CodageMessage.h"
#include "mail/MessageCourriel.h"
#include "mail/ModeleChamps.h"
#include "sending/PreparationCampagne.h"
#include "sending/ui/MessageCampagne.h"

MesureMessage::Mesure MesureMessageCampagne::MesurerPage(const QString& editeur) {
    const QStringList page = PreparationCampagne::TextePage(editeur);
    const QString html = page.join(u'\n');
    Mesure mesure{MessageCampagne::Composer(s_, html), 0};
    const std::unique_ptr<MessageCourriel> message =
        MessageCampagne::Construire(s_, QString(), page, html, mesure.page);
    // The headers weigh a few hundred bytes; left out, a sender the settings hold that could not
    // be sent yet does not stop the page from loading.
    message->De.clear();
    message->EntetesSupplementaires.clear();
    mesure.octets = ComposerMessage(*message).size();
    mesure.fauteChamps = VerifierChamps(page, LieuChamps::Page, s_.reglages.ValDesinscription);
    return mesure;
}
