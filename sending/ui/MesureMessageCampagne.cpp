#include "sending/ui/MesureMessageCampagne.h"

#include "mail/CodageMessage.h"
#include "mail/MessageCourriel.h"
#include "mail/ModeleChamps.h"
#include "reglages/Reglages.h"
#include "sending/PreparationCampagne.h"
#include "sending/ui/MessageCampagne.h"

#include <future>

MesureMessage::Mesure MesureMessageCampagne::MesurerPage(const QString& editeur) {
    const QString html = PreparationCampagne::HtmlPage(editeur);
    // The page is parsed and read on another thread while this one cuts it into the lines of its
    // part: for a page of megabytes each takes a good part of the wait.
    std::future<MessageCampagne::PageLue> lecture =
        std::async(std::launch::async, [this, html] { return MessageCampagne::Lire(s_, html); });
    const QStringList page = PreparationCampagne::TextePage(editeur);
    const QString fauteChamps =
        VerifierChamps(page, LieuChamps::Page, s_.reglages.ValDesinscription);
    // Its HTML part is encoded meanwhile (the message's part of the same lines takes the code).
    const PartieTexte partieHtml(QString(), page);
    partieHtml.CorpsCode();
    const MessageCampagne::PageLue lue = lecture.get();
    Mesure mesure{lue.composee, 0, fauteChamps};
    const std::unique_ptr<MessageCourriel> message =
        MessageCampagne::Construire(s_, QString(), page, html, lue);
    for (PartieTexte& partie : message->Parties)
        partie.ReprendreCode(partieHtml);
    // The headers weigh a few hundred bytes; left out, a sender the settings hold that could not
    // be sent yet does not stop the page from loading.
    message->De.clear();
    message->EntetesSupplementaires.clear();
    mesure.octets = TailleMessage(*message);
    return mesure;
}
