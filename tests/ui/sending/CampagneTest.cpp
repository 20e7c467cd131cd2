/*
 * Drives the campaign window through the FenetreCampagne fixture against local servers. The
 * servers are ServeurSMTPReel, which records each message and envelope as JSON; ServeurMuet, which
 * never greets; and free ports with nothing listening. Each test prepares the files and window,
 * with Preparer or with EcrireFichiersCampagne and Ouvrir. It then runs Envoyer, whose optional
 * callbacks act during the sending (`pendant`, possibly gated on a status text with `quand`) or at
 * the confirmation question (`question`). It checks the status line and its colour, the counters,
 * the error list and what the server received. Time-based tests replace the campaign's clock with
 * HorlogeReglable and use a polling timer to advance it as statuses appear.
 */
#include "sending/ui/Campagne.h"
#include "commun/Windows1252.h"
#include "commun/ui/ImageAnimee.h"
#include "mail/ClientSMTP.h"
#include "reglages/FichierParametres.h"
#include "reglages/FichierReglages.h"
#include "tests/support/CertificatsDeTest.h"
#include "tests/support/HorlogeReglable.h"
#include "tests/support/ServeurSMTPReel.h"
#include "tests/support/SocketLocale.h"
#include "tests/ui/sending/FenetreCampagne.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <ctime>
#include <memory>

namespace {

// Expected colours of the status line: green when a campaign ends normally, red after a failure, a
// stop or a cancel.
const QColor kVert(0, 128, 0), kRouge(255, 0, 0);
// Shared status for a refused port, a server that never greets and a close during the question.
const QString kInjoignable =
    QStringLiteral("Impossible De Joindre Le Serveur, Vérifier Vos Paramètres De Connection.");

using Campagne = FenetreCampagne;

// The error tab is hidden rather than removed, so its visibility tells whether any address failed.
bool OngletErreurs(TForm1& f) {
    return f.PageControlPrinc->isTabVisible(f.PageControlPrinc->indexOf(f.TabSheetErreur));
}

// The HTML part the server should receive: the window prepends a doctype and a head with a utf-8
// meta to the page. Line ends are normalised to LF here and on the received text.
QString PageAttendue() {
    return QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\" /> \n</head>\n") +
           QString::fromUtf8(FenetreCampagne::kPage).replace("\r\n", "\n");
}

TEST_F(Campagne, TroisAdressesDontUneRefuseeAvecTlsEtAuthentification) {
    ServeurSMTPReel serveur({.starttls = true, .refuser = {"refuse@exemple.fr"}});
    // With the last argument true, every envelope below must show TLS and authentication.
    Preparer(serveur.Port(), {"a@exemple.fr", "refuse@exemple.fr", "c@exemple.fr"}, true);
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(CouleurStatut(), kVert);
    // "3 / 3" counts the refused address too: it counts items handled, while only 2 messages reach
    // the server.
    EXPECT_EQ(f->LabNbEnvois->text(), "3 / 3");
    EXPECT_EQ(f->ProgressBarEnvoisMail->value(), 3);
    EXPECT_TRUE(f->SpeedButFermerVisuEnvoisMail->isEnabled());
    EXPECT_FALSE(f->SpeedButStopperEnvois->isEnabled());
    EXPECT_EQ(Erreurs(), QStringList{"refuse@exemple.fr"});
    EXPECT_TRUE(OngletErreurs(*f));
    EXPECT_EQ(f->LabTotalErr->text(), "1");

    ASSERT_EQ(serveur.NombreMessages(), 2);
    for (int n = 1; n <= 2; ++n) {
        const QJsonObject m = serveur.Message(n);
        EXPECT_EQ(m["subject"].toString(), "Nouvelles de l'été");
        EXPECT_EQ(m["from"].toString(), "Lettrova <lettre@exemple.fr>");
        EXPECT_TRUE(m["defauts"].toArray().isEmpty());
        const QJsonArray parties = m["parties"].toArray();
        ASSERT_EQ(parties.size(), 2);
        // The page's text, for readers that show the text part.
        EXPECT_EQ(parties[0].toObject()["texte"].toString(),
                  "Été à Noël : 10 € l’unité\n\n.point en début de ligne\n");
        EXPECT_EQ(parties[1].toObject()["type"].toString(), "text/html");
        EXPECT_EQ(parties[1].toObject()["texte"].toString().replace("\r\n", "\n"), PageAttendue());
        EXPECT_TRUE(serveur.Enveloppe(n)["tls"].toBool());
        EXPECT_TRUE(serveur.Enveloppe(n)["authentifie"].toBool());
    }
    // The second stored message is for c, so the refused address in between was neither repeated
    // nor shifted onto the next one.
    EXPECT_EQ(serveur.Enveloppe(2)["rcpt_tos"].toArray().first().toString(), "c@exemple.fr");

    // The error file, byte for byte.
    QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
    // After the click, the label holds the error file's path. That file sits in the campaign
    // folder and its name starts with the subject.
    QFile err(f->LabFichierErrEnvois->text());
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    // Each entry reads "address -> Erreur suivante: reason" followed by CRLF, and the file ends
    // with one extra blank CRLF.
    EXPECT_EQ(err.readAll(), "refuse@exemple.fr -> Erreur suivante: Destinataire inconnu: "
                             "refuse@exemple.fr\r\n\r\n");
    EXPECT_TRUE(f->LabFichierErrEnvois->text().startsWith(rep.Fichier("Nouvelles de l'été")));
}

TEST_F(Campagne, DeuxAdressesDansUnElementFontUnMessage) {
    ServeurSMTPReel serveur({});
    // One list element holding two comma-separated addresses becomes one message with two
    // recipients in the envelope and the To header as written.
    Preparer(serveur.Port(), {"un@exemple.fr, deux@exemple.fr"});
    Envoyer();
    ASSERT_EQ(serveur.NombreMessages(), 1);
    EXPECT_EQ(serveur.Enveloppe(1)["rcpt_tos"].toArray().size(), 2);
    EXPECT_EQ(serveur.Message(1)["to"].toString(), "un@exemple.fr, deux@exemple.fr");
    EXPECT_EQ(f->LabNbEnvois->text(), "1 / 1");
}

TEST_F(Campagne, ListeVideEtPageVideeApresChargement) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {});
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    // With an empty list the counter shows a bare "0", not "0 / 0", and the progress bar's maximum
    // is 0, yet the campaign still ends normally.
    EXPECT_EQ(f->LabNbEnvois->text(), "0");
    EXPECT_EQ(f->ProgressBarEnvoisMail->maximum(), 0);
    EXPECT_EQ(serveur.NombreMessages(), 0);
}

TEST_F(Campagne, EditeurVideApresUnBonChargement) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr"});
    // Clearing the editor after a good load shows that what is sent is the editor's content: only
    // the prepended head remains in the HTML part.
    f->MemoHtmlBrut->clear();
    Envoyer();
    ASSERT_EQ(serveur.NombreMessages(), 1);
    const QString tete = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\" /> \n</head>\n";
    EXPECT_EQ(serveur.Message(1)["parties"].toArray()[1].toObject()["texte"].toString().replace(
                  "\r\n", "\n"),
              tete);
}

TEST_F(Campagne, LeLogoPoseACoteDeLaPageVoyageDansLeMessage) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr"});
    // The page and its logo in a folder of their own, away from the program's.
    QDir(rep.Chemin()).mkpath("lettre");
    // A small image file of 8 header bytes and 3000 filler bytes. Its base64 form is long enough
    // to fill at least one full 76-character line.
    const QByteArray logo = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, 'L');
    rep.Ecrire("lettre/logo.png", logo);
    rep.Ecrire("lettre/page.html",
               "<html><head></head><body><img src=\"logo.png\" alt=\"Logo\"></body></html>");
    // The scripted file dialog returns this page: SpeedButton2 picks it, SpeedButCharger loads it.
    boites.fichiers << rep.Fichier("lettre/page.html");
    QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(f->SpeedButCharger, Qt::LeftButton);
    ASSERT_EQ(f->LabStatusInfos->text(), "Le Fichier HTML Chargé Semble Correct.");
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    ASSERT_EQ(serveur.NombreMessages(), 1);
    const QJsonObject lu = serveur.Message(1);
    EXPECT_EQ(lu["defauts"].toArray(), QJsonArray());
    const QString html = lu["parties"].toArray()[1].toObject()["texte"].toString();
    // The expected Content-ID is the first 24 hex characters (12 bytes) of the image's SHA-256
    // plus "@lettrova.invalid", so the same image bytes always give the same identifier.
    const QString identifiant =
        QString::fromLatin1(
            QCryptographicHash::hash(logo, QCryptographicHash::Sha256).toHex().left(24)) +
        "@lettrova.invalid";
    EXPECT_TRUE(html.contains("<img src=\"cid:" + identifiant + "\" alt=\"Logo\">"))
        << html.toStdString();
    const QByteArray brut = serveur.Brut(1);
    EXPECT_TRUE(brut.contains("Content-ID: <" + identifiant.toLatin1() + ">\r\n"));
    // The image travels base64-encoded in lines of 76 characters ending with CRLF.
    EXPECT_TRUE(brut.contains(logo.toBase64().left(76) + "\r\n"));
}

TEST_F(Campagne, PortRefuseEchoueSansAttendre) {
    // Nothing listens on PortLibre's port, so the connection is refused at once. The check is that
    // the window fails without waiting out its 25 s connection limit.
    Preparer(PortLibre(), {"a@exemple.fr"});
    QElapsedTimer duree;
    duree.start();
    Envoyer();
    EXPECT_LT(duree.elapsed(), 20000) << "well before the 25 s limit";
    EXPECT_EQ(Statut(), kInjoignable);
    EXPECT_EQ(CouleurStatut(), kRouge);
    EXPECT_TRUE(f->SpeedButFermerVisuEnvoisMail->isEnabled());
    EXPECT_FALSE(f->SpeedButStopperEnvois->isEnabled());
    EXPECT_FALSE(OngletErreurs(*f));
    // The counter is never filled, because no connection was made.
    EXPECT_EQ(f->LabNbEnvois->text(), "");
}

// The window gives a silent server 25 s; the test shortens the limit, not the behaviour.
TEST_F(Campagne, ServeurQuiNeSalueJamaisEchoueALaLimite) {
    ServeurMuet muet;
    Preparer(muet.Port(), {"a@exemple.fr"});
    // Limites() gives a reference: changing it before Envoyer shortens the wait for this run only.
    EXPECT_EQ(f->campagne->Limites().connexion, std::chrono::milliseconds(25000));
    f->campagne->Limites().connexion = std::chrono::milliseconds(500);
    Envoyer();
    EXPECT_EQ(Statut(), kInjoignable);
    EXPECT_EQ(CouleurStatut(), kRouge);
    EXPECT_FALSE(f->ImageProcessEnvois->isHidden()) << "the still picture stays";
    EXPECT_TRUE(f->SpeedButFermerVisuEnvoisMail->isEnabled());
}

TEST_F(Campagne, StopperPendantLaConnexion) {
    ServeurMuet muet;
    Preparer(muet.Port(), {"a@exemple.fr"});
    // A Yes is queued for the stop confirmation.
    boites.reponses << true;
    // `quand` delays the click until the status shows the connection text, so the stop falls
    // during the connection attempt.
    Envoyer({.pendant = [&] { QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton); },
             .quand = "Connection au serveur SMTP..."});
    EXPECT_EQ(Statut(), "Connection Annulée Par L'Utilisateur.");
    EXPECT_EQ(CouleurStatut(), kRouge);
    EXPECT_EQ(boites.Textes(DialoguesScriptes::Boite::Question),
              QStringList{"Voulez-vous réellement Stopper les envois en cours, le travail n'est "
                          "pas terminé ?"});
}

TEST_F(Campagne, StopperPendantUnEnvoiArreteApresCetElement) {
    ServeurSMTPReel serveur({.capture = true});
    // PortRelais goes through a recorder of the raw SMTP exchange, which the callback polls for
    // the DATA command.
    Preparer(serveur.PortRelais(), {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"});
    // A large page, so that the stop meets the first transfer under way.
    QString grande = QString::fromUtf8(kPage);
    // 40000 paragraphs of 208 characters each (3 + 200 + 5) add about 8.3 million characters, so
    // the first transfer lasts long enough for the stop to meet it.
    grande.insert(grande.indexOf("</body>"),
                  QString("<p>%1</p>\n").arg(QString(200, 'x')).repeated(40000));
    f->MemoHtmlBrut->setPlainText(grande);
    boites.reponses << true;
    Envoyer({.pendant = [&] {
        // Once the first message's text is on its way, whatever the machine's load.
        EXPECT_TRUE(QTest::qWaitFor([&] { return serveur.Capture().contains("DATA\r\n"); }, 20000));
        QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton);
    }});
    EXPECT_EQ(Statut(), "Envois Stoppé Par L'Utilisateur.");
    // "1 / 3": the item in transfer is counted, and b and c never start.
    EXPECT_EQ(f->LabNbEnvois->text(), "1 / 3");
    EXPECT_TRUE(f->ImageProcessEnvois->isHidden());
    // Exactly one outcome for the item under way, either a delivery or an error entry, never both
    // and never more.
    EXPECT_EQ(serveur.NombreMessages() + f->ListBoxErrAdresse->count(), 1)
        << "the item under way is delivered or recorded, and nothing after it is sent";
}

// "Stopper" once the end-of-data line has left: the server holds its reply, and the program
// waits for it instead of cutting the connection; the message it delivered is not an error.
TEST_F(Campagne, StopperApresLaFinDesDonneesAttendLaReponse) {
    // The server delays its replies, so the stop falls between the end of the data and the
    // server's answer.
    ServeurSMTPReel serveur({.retenue = 3});
    Preparer(serveur.Port(), {"a@exemple.fr", "b@exemple.fr"});
    boites.reponses << true;
    QString statutAussitot;
    Envoyer({.pendant = [&] {
        // The message is kept by the server; its reply is held.
        ASSERT_TRUE(QTest::qWaitFor([&] { return serveur.NombreMessages() == 1; }, 20000));
        // The status is read 200 ms after the click, before the held reply comes back, to show
        // that the stop is reported at once.
        QTimer::singleShot(200, [&] { statutAussitot = Statut(); });
        QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton);
    }});
    EXPECT_EQ(statutAussitot, "Envois Stoppé Par L'Utilisateur.") << "shown at once";
    EXPECT_EQ(Statut(), "Envois Stoppé Par L'Utilisateur.");
    EXPECT_EQ(f->LabNbEnvois->text(), "1 / 2");
    EXPECT_EQ(serveur.NombreMessages(), 1);
    EXPECT_EQ(Erreurs(), QStringList()) << "delivered: not reported as an error";
}

TEST_F(Campagne, StopperReponduNonLaisseContinuer) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr", "b@exemple.fr"});
    // Answering No to the stop question drops the stop, so both messages go.
    boites.reponses << false;
    Envoyer({.pendant = [&] { QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton); }});
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(serveur.NombreMessages(), 2);
}

// What today's editors write: UTF-8 without a byte-order mark.
TEST_F(Campagne, PageUtf8SansMarqueArriveIntacte) {
    ServeurSMTPReel serveur({});
    EcrireFichiersCampagne(rep, serveur.Port(), {"a@exemple.fr"});
    // The page is written as raw UTF-8 with no mark at its start, so the window has to recognise
    // the encoding by itself.
    rep.Ecrire("page.html", QString::fromUtf8("<html><head></head><body><p>Chères adhérentes, "
                                              "10 €</p></body></html>\r\n")
                                .toUtf8());
    Ouvrir(true);
    Envoyer();
    ASSERT_EQ(serveur.NombreMessages(), 1);
    const QJsonArray parties = serveur.Message(1)["parties"].toArray();
    ASSERT_EQ(parties.size(), 2);
    EXPECT_TRUE(parties[1].toObject()["texte"].toString().contains(
        QString::fromUtf8("<p>Chères adhérentes, 10 €</p>")));
}

TEST_F(Campagne, NonAnnuleEtQuitterPendantLaQuestionAussi) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr"});
    // No at the confirmation cancels the campaign and hides the panel. On the second run, Quitter
    // during the question closes the window with the same status, and nothing is sent in either
    // case.
    Envoyer({.question = [&] { Repondre(false); }});
    EXPECT_EQ(Statut(), "Envois Annulé Par L'Utilisateur..");
    EXPECT_EQ(CouleurStatut(), kRouge);
    EXPECT_TRUE(f->PanelVisuEnvoisMail->isHidden());

    Envoyer({.question = [&] { QTest::mouseClick(f->SpeedButQuitter, Qt::LeftButton); }});
    EXPECT_EQ(Statut(), "Envois Annulé Par L'Utilisateur..");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(serveur.NombreMessages(), 0);
}

TEST_F(Campagne, FermetureDuranteLaQuestionEchoueCommeUneConnexionRatee) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr"});
    Envoyer({.question = [&] {
        // The subject changed just before the close must reach the settings file, while the
        // question keeps the window open.
        f->EditSujetMessage->setText("Sujet au moment de fermer");
        f->close();
        EXPECT_TRUE(f->isVisible() && f->PanelConfirmeEnvois->isVisible())
            << "the question still waits, in a window the user sees";
        // Yes after a close request makes the campaign end like a failed connection:
        // FermetureEnCours is set and nothing is sent.
        QTest::mouseClick(f->SpeedButOui, Qt::LeftButton);
    }});
    EXPECT_TRUE(f->FermetureEnCours);
    EXPECT_EQ(Statut(), kInjoignable);
    EXPECT_EQ(serveur.NombreMessages(), 0);
    EXPECT_EQ(FichierParametres(rep.Fichier("Lettrova.ini")).Lire("Parametres", "ValSujet", ""),
              "Sujet au moment de fermer");
}

TEST_F(Campagne, DeuxCampagnesLaPremiereSansServeur) {
    ServeurSMTPReel serveur({});
    Preparer(PortLibre(), {"a@exemple.fr"});
    Envoyer();
    EXPECT_EQ(Statut(), kInjoignable);
    // Closing the panel after the failure clears the status, leaving the window ready for a second
    // campaign.
    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    EXPECT_TRUE(f->PanelVisuEnvoisMail->isHidden());
    EXPECT_EQ(Statut(), "");

    // The campaign reads ReglagesActifs, so setting the port there is enough for the second
    // attempt to reach the server.
    f->ReglagesActifs.ValSMTPPort = PortSMTP::Depuis(QString::number(serveur.Port()));
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(serveur.NombreMessages(), 1);
}

TEST_F(Campagne, LeSujetEstLuAuDepartEtLesReglagesEnregistresServent) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr", "b@exemple.fr"});
    // An unsaved port typed into the field does not reach the campaign: the saved settings are
    // used. The subject is read once at the start, so the change during sending does not reach the
    // second message.
    f->EditSMTPPort->setText("1");
    Envoyer({.pendant = [&] { f->EditSujetMessage->setText("Autre sujet"); }});
    ASSERT_EQ(serveur.NombreMessages(), 2);
    EXPECT_EQ(serveur.Message(2)["subject"].toString(), "Nouvelles de l'été");
}

TEST_F(Campagne, PortNonNumeriqueAtteintQuandMemeLaFin) {
    Preparer(25, {"a@exemple.fr"});
    // The 25 passed to Preparer is overwritten by a non-numeric port. The conversion error is
    // shown in a box, and the window still reaches its end state with "Fermer" enabled and
    // "Stopper" disabled.
    f->ReglagesActifs.ValSMTPPort = PortSMTP::Depuis("vingt-cinq");
    Envoyer();
    EXPECT_EQ(boites.Textes(DialoguesScriptes::Boite::Erreur),
              QStringList{"'vingt-cinq' n'est pas une valeur entière correcte"});
    EXPECT_TRUE(f->SpeedButFermerVisuEnvoisMail->isEnabled());
    EXPECT_FALSE(f->SpeedButStopperEnvois->isEnabled());
}

// The TLS option on the implicit-TLS port: TLS from the first byte, from the first campaign of
// the run on, and the port the user saved is kept.
TEST_F(Campagne, TLSImpliciteDesLaPremiereCampagne) {
    ServeurSMTPReel serveur({.implicite = true});
    Preparer(serveur.Port(), {"a@exemple.fr"}, true);
    // The server's own port is declared the implicit-TLS port, so the TLS option speaks TLS from
    // the first byte there. IdSMTP1->Port stays the saved port after each campaign.
    f->IdSMTP1->PortTLSImplicite = serveur.Port();
    for (int campagne = 1; campagne <= 2; ++campagne) {
        Envoyer();
        EXPECT_EQ(Statut(), "Envois Terminé.");
        EXPECT_EQ(f->IdSMTP1->Port, serveur.Port());
        ASSERT_EQ(serveur.NombreMessages(), campagne);
        EXPECT_TRUE(serveur.Enveloppe(campagne)["tls"].toBool());
        EXPECT_TRUE(serveur.Enveloppe(campagne)["authentifie"].toBool());
        // The panel is closed between the two campaigns so the second Envoyer starts from the same
        // state.
        QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    }
}

// A refused login is one attempt for the whole list: the campaign stops, in red, with the
// server's words, and no address is recorded as failed.
TEST_F(Campagne, IdentifiantsRefusesArretentLaCampagne) {
    // The server expects the password "autre", so the prepared credentials are refused.
    ServeurSMTPReel serveur({.motDePasse = QStringLiteral("autre")});
    Preparer(serveur.Port(),
             {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr", "e@exemple.fr"});
    Envoyer();
    EXPECT_EQ(Statut(), "Le serveur a refusé le nom d'utilisateur ou le mot de passe : "
                        "Authentication credentials invalid");
    EXPECT_EQ(CouleurStatut(), kRouge);
    // One login attempt for five addresses: the refusal ends the campaign instead of being retried
    // per address.
    EXPECT_EQ(serveur.JournalAuth(), QStringList{"LOGIN refus"});
    EXPECT_EQ(serveur.NombreMessages(), 0);
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_FALSE(OngletErreurs(*f));
    EXPECT_TRUE(f->SpeedButFermerVisuEnvoisMail->isEnabled());
    EXPECT_FALSE(f->SpeedButStopperEnvois->isEnabled());
}

// A settings file without any pin sends to a self-signed server and pins its certificate; a
// changed certificate then stops the campaign before any credential leaves, naming both
// fingerprints; "Oublier l'empreinte" on "Paramètres" lets the next campaign pin the new one.
TEST_F(Campagne, CertificatEpingleChangepuisOublie) {
    // Fingerprints of two distinct self-signed test certificates.
    const QString auto1 = CertificatsDeTest::Empreinte("auto1");
    const QString auto2 = CertificatsDeTest::Empreinte("auto2");
    auto premier = std::make_unique<ServeurSMTPReel>(CertificatsDeTest::Serveur("auto1"));
    const quint16 port = premier->Port();
    const QString ini = rep.Fichier("Lettrova.ini");
    // With no pin stored yet, the first campaign accepts auto1 and stores its fingerprint under
    // host and port.
    Preparer(port, {"a@exemple.fr", "b@exemple.fr"}, true);
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(premier->NombreMessages(), 2);
    EXPECT_EQ(FichierReglages(ini).Empreinte("127.0.0.1", port), auto1);
    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    // Destroying the first server frees the port for the second, which must reuse it so the stored
    // pin applies.
    premier.reset();

    ServeurSMTPReel::Options options = CertificatsDeTest::Serveur("auto2");
    options.port = port;
    ServeurSMTPReel second(options);
    Envoyer();
    EXPECT_TRUE(Statut().startsWith(
        QStringLiteral("Le certificat du serveur 127.0.0.1 (port %1) a changé").arg(port)));
    EXPECT_TRUE(Statut().contains(auto1) && Statut().contains(auto2)) << Statut().toStdString();
    EXPECT_EQ(CouleurStatut(), kRouge);
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(second.NombreMessages(), 0);
    // An empty authentication log shows the certificate check happens before any credential is
    // sent.
    EXPECT_TRUE(second.JournalAuth().isEmpty());
    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);

    // As the user's click on the tab does.
    f->PageControlPrinc->setCurrentWidget(f->TabSheetParamètres);
    // The label breaks the fingerprint over two lines. With the line break removed, the text
    // equals the fingerprint minus its character at index 47, which is where the break stands.
    EXPECT_EQ(f->LabEmpreinteTLS->text().remove('\n'), auto1.left(47) + auto1.mid(48));
    ASSERT_TRUE(f->SpeedButOublierEmpreinte->isEnabled());
    QTest::mouseClick(f->SpeedButOublierEmpreinte, Qt::LeftButton);
    EXPECT_EQ(f->LabEmpreinteTLS->text(), "Aucun certificat épinglé pour ce serveur.");
    EXPECT_FALSE(f->SpeedButOublierEmpreinte->isEnabled());
    EXPECT_EQ(FichierReglages(ini).Empreinte("127.0.0.1", port), "");

    // Back to the main page before sending again.
    f->SelectionnerPage(f->TabSheetPrincipale);
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(second.NombreMessages(), 2);
    // After "Oublier l'empreinte", the next campaign pins the new certificate.
    EXPECT_EQ(FichierReglages(ini).Empreinte("127.0.0.1", port), auto2);
}

} // namespace

namespace {

// Processor time used so far by the calling thread, in seconds. Time spent asleep is not counted,
// unlike wall-clock time.
double CpuFilCourant() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// While the server keeps the campaign waiting, the window's thread sleeps in its event loop.
TEST_F(Campagne, LAttenteDuServeurNeConsommeRien) {
    ServeurMuet muet;
    Preparer(muet.Port(), {"a@exemple.fr"});
    boites.reponses << true;
    double debut = 0, fin = 0;
    QTimer mesure;
    mesure.setSingleShot(true);
    // When the timer fires, the processor time is read first and then "Stopper" is clicked,
    // answered by the queued Yes.
    QObject::connect(&mesure, &QTimer::timeout, [&] {
        fin = CpuFilCourant();
        QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton);
    });
    Envoyer({.pendant =
                 [&] {
                     debut = CpuFilCourant();
                     mesure.start(1500);
                 },
             .quand = "Connection au serveur SMTP..."});
    EXPECT_EQ(Statut(), "Connection Annulée Par L'Utilisateur.");
    // Under 0.15 s of processor time over 1.5 s of waiting, that is under 10 % busy, so the
    // window's thread is not polling.
    EXPECT_LT(fin - debut, 0.15) << "seconds of processor time in 1.5 s of waiting";
}

// The pace saved on "Paramètres" reaches the campaign: one message per connection.
TEST_F(Campagne, UnMessageParConnexionSelonLesParametres) {
    ServeurSMTPReel serveur({});
    Preparer(serveur.Port(), {"a@exemple.fr", "b@exemple.fr"});
    // With one message per connection, the two envelopes carry different connection numbers.
    f->ReglagesActifs.ValMessagesParConnexion = 1;
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    ASSERT_EQ(serveur.NombreMessages(), 2);
    EXPECT_NE(serveur.Enveloppe(1)["connexion"].toInt(), serveur.Enveloppe(2)["connexion"].toInt());
}

// The connections saved on "Paramètres" reach the campaign: three at once, each address
// delivered once, the progress and the status as with one.
TEST_F(Campagne, TroisConnexionsSelonLesParametres) {
    // Each reply held a little: every connection has opened before the list runs out.
    ServeurSMTPReel serveur({.retenue = 0.3});
    QStringList adresses;
    for (int i = 0; i < 9; ++i)
        adresses << QString("n%1@exemple.fr").arg(i);
    Preparer(serveur.Port(), adresses);
    f->ReglagesActifs.ValConnexionsSimultanees = 3;
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(f->LabNbEnvois->text(), "9 / 9");
    ASSERT_EQ(serveur.NombreMessages(), 9);
    QSet<QString> livres;
    QSet<int> connexions;
    for (int n = 1; n <= 9; ++n) {
        livres << serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString();
        connexions << serveur.Enveloppe(n)["connexion"].toInt();
    }
    // 9 distinct recipients means each address was delivered once, and 3 distinct connection
    // numbers shows all three connections carried mail.
    EXPECT_EQ(livres.size(), 9);
    EXPECT_EQ(connexions.size(), 3);
}

// The addresses of the whole world through the window: each reaches its mailbox in the form its
// server reads, or stands in the error tab, in the user's own writing, with the reason.
TEST_F(Campagne, AdressesDuMondeEntierSelonLeServeur) {
    // Domains with accents or Cyrillic letters, local parts with accents, and an already converted
    // domain. The first and last entries end up at the same ASCII address, which is why it appears
    // twice in the expected list.
    const QStringList liste = {"jean@café.fr",   "marie@exemple.côte.fr", "élodie@exemple.fr",
                               "zoé@exemple.fr", "ivan@пример.рф",        "jean@xn--caf-dma.fr"};
    // Run once without and once with the SMTPUTF8 announcement: domains are converted in both
    // cases, while the accented local parts go through only when the server announces SMTPUTF8.
    for (const bool annonce : {false, true}) {
        SCOPED_TRACE(annonce ? "SMTPUTF8" : "sans SMTPUTF8");
        ServeurSMTPReel serveur({.smtputf8 = annonce});
        Preparer(serveur.Port(), liste);
        Envoyer();
        EXPECT_EQ(f->LabNbEnvois->text(), "6 / 6");
        QStringList recus;
        for (int n = 1; n <= serveur.NombreMessages(); ++n)
            recus << serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString();
        QStringList attendus = {"jean@xn--caf-dma.fr", "marie@exemple.xn--cte-kna.fr",
                                "ivan@xn--e1afmkfd.xn--p1ai", "jean@xn--caf-dma.fr"};
        if (annonce)
            attendus << "élodie@exemple.fr"
                     << "zoé@exemple.fr";
        // Sorted so the comparison does not depend on the order of arrival.
        recus.sort();
        attendus.sort();
        EXPECT_EQ(recus, attendus);
        if (annonce) {
            EXPECT_EQ(Statut(), "Envois Terminé.");
            EXPECT_TRUE(Erreurs().isEmpty());
            continue;
        }
        EXPECT_EQ(Erreurs(), (QStringList{"élodie@exemple.fr", "zoé@exemple.fr"}));
        QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
        QFile err(f->LabFichierErrEnvois->text());
        ASSERT_TRUE(err.open(QIODevice::ReadOnly));
        const QByteArray raison = "Le serveur n'accepte pas les adresses accentu\xE9"
                                  "es (SMTPUTF8) : ";
        // The error file shows the addresses as the user wrote them, not in their converted form,
        // each with the same reason.
        EXPECT_EQ(err.readAll(), "\xE9lodie@exemple.fr -> Erreur suivante: " + raison +
                                     "\xE9lodie@exemple.fr\r\n" +
                                     "zo\xE9@exemple.fr -> Erreur suivante: " + raison +
                                     "zo\xE9@exemple.fr\r\n");
        // The window is destroyed, so the next pass prepares a fresh one.
        f.reset();
    }
}

} // namespace

namespace {

// A daily quota reached: the status line and the overlay tell when the sending resumes, the
// overlay counts down, and the campaign goes on by itself at that time; no address in error.
TEST_F(Campagne, QuotaAtteintPauseCompteARebourEtReprendSeul) {
    // With a quota of 2, the third message is refused and the campaign pauses.
    ServeurSMTPReel serveur({.quota = 2});
    Preparer(serveur.Port(), {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"});
    HorlogeReglable horloge;
    // The campaign's clock is replaced so the test can jump hours ahead.
    f->campagne->DefinirHorloge(horloge);
    QString statutPause, reprise, avant, apres;
    QTimer guet;
    // Polled every 5 ms; acts only once, on the first "Quota atteint" status, since statutPause is
    // non-empty afterwards.
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!statutPause.isEmpty() || !Statut().startsWith("Quota atteint"))
            return;
        guet.stop();
        statutPause = Statut();
        // The expected resume day is the clock's date plus 24 h, formatted as day/month.
        reprise =
            QDateTime::fromMSecsSinceEpoch(horloge.Date() + 24 * 3600 * 1000).toString("dd/MM");
        avant = f->Envoi->text();
        // An hour later, the countdown says an hour less.
        horloge.Avancer(std::chrono::hours(1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->Envoi->text() != avant; }, 5000));
        apres = f->Envoi->text();
        // The quota is reset before the remaining 23 hours pass, so when the clock reaches 24 h
        // after the refusal the third message is accepted.
        serveur.RemettreQuota();
        horloge.Avancer(std::chrono::hours(23));
    });
    guet.start(5);
    Envoyer();
    EXPECT_TRUE(QRegularExpression(R"(^Quota atteint : reprise le \d\d/\d\d à \d\d:\d\d\.$)")
                    .match(statutPause)
                    .hasMatch())
        << statutPause.toStdString();
    EXPECT_TRUE(statutPause.contains(" le " + reprise + " à ")) << "a day after the refusal";
    // The overlay text is the status line followed by the countdown, whose remaining hours start
    // with a 2 both before and after the hour passes.
    EXPECT_TRUE(avant.startsWith(statutPause + " Reprise dans 2")) << avant.toStdString();
    EXPECT_TRUE(apres.startsWith(statutPause + " Reprise dans 2")) << apres.toStdString();
    // The two characters at the same place near the end hold the hours left, and they must change
    // after the hour advanced.
    EXPECT_NE(avant.right(9).left(2), apres.right(9).left(2)) << "the hours count down";
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_FALSE(f->Envoi->text().startsWith("Quota")) << "the pause's caption is gone";
    EXPECT_EQ(Erreurs(), QStringList());
    EXPECT_EQ(serveur.NombreMessages(), 3);
}

} // namespace

namespace {

// The server goes away after the second of six messages (its process gone, connections
// refused) and comes back 25 minutes later on the campaign's clock. "Envoyer" and "Oui" return
// at once; the status line says since when the server is away and when it is tried next, with
// "Reprendre maintenant" at hand; the six are delivered once each and none is in error.
TEST_F(Campagne, ServeurAbsentVingtCinqMinutesPuisRevenu) {
    // A fixed port so the server can be rebuilt on the same one when it comes back.
    const quint16 port = PortLibre();
    auto serveur = std::make_unique<ServeurSMTPReel>(ServeurSMTPReel::Options{.port = port});
    QStringList adresses;
    for (const char* a : {"a", "b", "c", "d", "e", "f"})
        adresses << QString("%1@exemple.fr").arg(a);
    EcrireFichiersCampagne(rep, port, adresses);
    // One message a minute on the campaign's clock: the server goes away between two.
    rep.Ecrire("Lettrova.ini", rep.Lire("Lettrova.ini") + "MessagesParMinute=1\r\n");
    Ouvrir(true);
    HorlogeReglable horloge;
    f->campagne->DefinirHorloge(horloge);
    QStringList livres;
    const auto prendreLivres = [&] {
        for (int n = 1; n <= serveur->NombreMessages(); ++n)
            livres << serveur->Enveloppe(n)["rcpt_tos"].toArray().first().toString();
    };
    QStringList pauses;
    QString compte;
    bool boutonVu = false;
    // The schedule of new tries: 1, 2, 4, 8, 16 minutes.
    std::chrono::minutes absent{0}, attente{1};
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        // One minute for each message told, so that exactly one more may go: the count never
        // skips "2 / 6", however slow the build.
        if (f->LabNbEnvois->text() != compte) {
            compte = f->LabNbEnvois->text();
            // The two deliveries are collected before the server is destroyed, since its records
            // go with it.
            if (compte == "2 / 6") {
                prendreLivres();
                serveur.reset();
            }
            // Advance the clock by one minute per counted message, which lets exactly one more
            // message go.
            if (compte.contains(" / "))
                horloge.Avancer(std::chrono::minutes(1));
        }
        // Each distinct pause status is handled once: the retry timer is advanced by the current
        // wait, which then doubles.
        if (Statut().startsWith("Serveur injoignable") && !pauses.contains(Statut())) {
            pauses << Statut();
            boutonVu = f->SpeedButReprendreMaintenant->isVisible();
            absent += attente;
            // Back before the clock reaches the next try.
            if (absent >= std::chrono::minutes(25) && !serveur)
                serveur = std::make_unique<ServeurSMTPReel>(ServeurSMTPReel::Options{.port = port});
            horloge.Avancer(attente);
            attente *= 2;
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->SpeedButEnvoyer->isEnabled(); }, 5000));
    QTest::mouseClick(f->SpeedButEnvoyer, Qt::LeftButton);
    // The click returns while the question is shown, so the test goes on without a blocking
    // dialog.
    EXPECT_TRUE(f->PanelConfirmeEnvois->isVisible()) << "the question waits, the click returned";
    QTest::mouseClick(f->SpeedButOui, Qt::LeftButton);
    EXPECT_TRUE(f->campagne->EnCours()) << "the campaign runs on its own";
    guet.start(5);
    // Up to 120 s of real time for the whole absence and recovery.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->campagne->EnCours(); }, 120000));
    guet.stop();
    ASSERT_EQ(pauses.size(), 5) << pauses.join(" | ").toStdString();
    EXPECT_TRUE(
        QRegularExpression(R"(^Serveur injoignable depuis \d\d:\d\d : nouvel essai à \d\d:\d\d\.$)")
            .match(pauses.first())
            .hasMatch())
        << pauses.first().toStdString();
    EXPECT_TRUE(boutonVu) << "\"Reprendre maintenant\" during the pause";
    EXPECT_FALSE(f->SpeedButReprendreMaintenant->isVisible());
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(f->LabNbEnvois->text(), "6 / 6");
    EXPECT_EQ(Erreurs(), QStringList());
    EXPECT_FALSE(OngletErreurs(*f));
    prendreLivres();
    // Deliveries from the first server and the rebuilt one together give a to f, each once, in
    // order.
    EXPECT_EQ(livres, adresses) << "each delivered once, in the list's order";
}

// Through the window, a subject and a page that greet each member: each message greets its own
// recipient by the first name the list gives, in the subject, the page and its text; a member
// without a name gets the fallback.
TEST_F(Campagne, ChaqueMembreSalueParSonPrenom) {
    ServeurSMTPReel serveur({.pipelining = true});
    // The first member has a display name and the second a bare address. The subject carries a
    // first-name placeholder with a fallback after the bar.
    EcrireFichiersCampagne(rep, serveur.Port(),
                           {"Hélène Martin <helene@exemple.fr>", "paul@exemple.fr"}, false,
                           "Bonjour {{prenom|à vous}}");
    rep.Ecrire("page.html", "<html><head></head><body><p>Ch\xC3\xA8re {{prenom|amie}}, "
                            "voici l'agenda.</p></body></html>");
    Ouvrir(true);
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    ASSERT_EQ(serveur.NombreMessages(), 2);
    // Keyed by recipient, so the checks do not depend on the order of arrival.
    QMap<QString, QJsonObject> lus;
    for (int n = 1; n <= 2; ++n)
        lus[serveur.Enveloppe(n)["rcpt_tos"].toArray().first().toString()] = serveur.Message(n);
    const struct {
        const char* adresse;
        const char* sujet;
        const char* salut;
    } attendus[] = {{"helene@exemple.fr", "Bonjour Hélène", "Chère Hélène, voici l'agenda."},
                    {"paul@exemple.fr", "Bonjour à vous", "Chère amie, voici l'agenda."}};
    for (const auto& a : attendus) {
        SCOPED_TRACE(a.adresse);
        const QJsonObject lu = lus[a.adresse];
        EXPECT_EQ(lu["subject"].toString(), QString::fromUtf8(a.sujet));
        const QJsonArray parties = lu["parties"].toArray();
        ASSERT_EQ(parties.size(), 2);
        EXPECT_TRUE(parties[0].toObject()["texte"].toString().contains(QString::fromUtf8(a.salut)))
            << parties[0].toObject()["texte"].toString().toStdString();
        EXPECT_TRUE(parties[1].toObject()["texte"].toString().contains(
            "<p>" + QString::fromUtf8(a.salut) + "</p>"));
    }
}

} // namespace
