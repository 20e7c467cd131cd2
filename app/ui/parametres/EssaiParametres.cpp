/*
 * Tests an SMTP connection with the values currently typed, not the saved ones, without sending a
 * message. One button both starts and stops the test: while essai_ exists, a click cancels the
 * test instead. When the test ends, any fingerprint it asks to pin is written into the settings
 * file for the tested host and port. The result then goes to the status line and, unless the test
 * was cancelled, to a message box.
 */
#include "app/ui/parametres/EssaiParametres.h"

#include "app/ui/parametres/ControlesConnexion.h"
#include "app/ui/parametres/ControlesParametres.h"
#include "commun/ui/Dialogues.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/LigneStatut.h"
#include "mail/ClientSMTP.h"
#include "mail/EssaiConnexion.h"
#include "reglages/ConfigurationClient.h"
#include "reglages/FichierReglages.h"
#include "reglages/Reglages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The button's idle text is restored after each test and matches the text the layout gives it.
const QString texteBouton = QStringLiteral("Teste&r la connexion");
}

EssaiParametres::EssaiParametres(const ServicesConnexion& s, QString cheminParametres)
    : s_(s), c_(s.c), cheminParametres_(std::move(cheminParametres)) {
    s.gestionnaires.Relier(s.connexion.SpeedButTesterConnexion, &QPushButton::clicked,
                           [this] { SpeedButTesterConnexionClick(); });
}

EssaiParametres::~EssaiParametres() = default;

void EssaiParametres::SpeedButTesterConnexionClick() {
    // A second click while a test runs cancels that test instead of starting another.
    if (essai_) {
        essai_->Annuler();
        return;
    }
    // Only the connection fields are filled; every other setting keeps its default value.
    Reglages saisis;
    saisis.ValSMTPServeur = c_.EditSMTPServeur->text().trimmed();
    saisis.ValSMTPPort = PortSMTP::Depuis(c_.EditSMTPPort->text());
    saisis.ValSMTPUser = c_.EditSMTPUser->text();
    saisis.ValSMTPPassword = c_.EditSMTPPassword->text();
    saisis.ValConnectTlS = c_.CheckBoxTLS->isChecked();
    // A port whose Numero is 0 counts as not entered.
    if (saisis.ValSMTPServeur.isEmpty() || !saisis.ValSMTPPort.Numero) {
        s_.statut.AfficheStatut(QStringLiteral("Saisissez d'abord « Serveur: » et « Port: »."),
                                Couleur::Rouge);
        return;
    }
    auto client = std::make_unique<ClientSMTP>();
    ConfigurerClientSMTP(*client, saisis, FichierReglages(cheminParametres_));
    // The host and port are kept from the configured client, so a fingerprint is pinned under what
    // was actually tested, even if the fields change meanwhile.
    hote_ = client->Hote;
    port_ = client->Port;
    essai_ = std::make_unique<EssaiConnexion>(std::move(client));
    QObject::connect(
        essai_.get(), &EssaiConnexion::Termine, essai_.get(),
        [this](const ResultatEssai& r) { s_.gestionnaires.Executer([&] { Termine(r); }); });
    s_.connexion.SpeedButTesterConnexion->setText(QStringLiteral("A&rrêter le test"));
    s_.statut.AfficheStatutFixe(
        QStringLiteral("Test de la connexion à %1, port %2…").arg(hote_).arg(port_), Couleur::Noir);
    essai_->Demarrer();
}

void EssaiParametres::Termine(const ResultatEssai& r) {
    // Released later: its signal is under way.
    essai_.release()->deleteLater();
    s_.connexion.SpeedButTesterConnexion->setText(texteBouton);
    QString texte = r.Texte;
    if (!r.EmpreinteAEpingler.isEmpty()) {
        FichierReglages(cheminParametres_).EcrireEmpreinte(hote_, port_, r.EmpreinteAEpingler);
        texte += QStringLiteral("\nCertificat épinglé : %1").arg(r.EmpreinteAEpingler);
    }
    // The status line shows only the first line; for example, a result followed by a
    // pinned-certificate line shows only the result there.
    s_.statut.AfficheStatut(texte.section(u'\n', 0, 0),
                            r.Reussi() ? Couleur::Vert : Couleur::Rouge);
    // A cancelled test shows no message box, only the status line.
    if (r.Etape != ResultatEssai::Echec::Annule)
        s_.dialogues.Message(texte);
}
