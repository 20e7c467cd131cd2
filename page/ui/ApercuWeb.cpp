#include "page/ui/ApercuWeb.h"

#include "commun/Erreur.h"
#include "commun/ui/Gestionnaires.h"
#include "commun/ui/ListeEnvoi.h"
#include "lists/ListeAdresses.h"
#include "mail/ModeleChamps.h"
#include "page/CompositionPage.h"
#include "page/TexteApercu.h"
#include "page/ui/ControlesApercu.h"
#include "page/ui/SchemaApercu.h"
#include "page/ui/TexteEditeur.h"
#include "plateforme/Utilisateur.h"
#include "reglages/Reglages.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

ApercuWeb::ApercuWeb(ControlesApercu& c, QPushButton& apercu, const QPlainTextEdit& editeur,
                     const QString& dossierPage, const Reglages& reglages, const ListeEnvoi& liste,
                     Gestionnaires& gestionnaires)
    : c_(c), editeur_(editeur), dossierPage_(dossierPage), reglages_(reglages), liste_(liste) {
    gestionnaires.Relier(&apercu, &QPushButton::clicked, [this] { SpeedButApercuMAilClick(); });
    gestionnaires.Relier(c.SpeedButFermerApercuWeb, &QPushButton::clicked,
                         [this] { SpeedButFermerApercuWebClick(); });
}

QString ApercuWeb::RemplirChamps(QString& texte) const {
    if (!ContientChamps({texte}))
        return {};
    // As the first item of the chosen list would get it.
    const ListeAdresses& liste = liste_.Liste();
    const QString element = liste.EstVide() ? QString() : liste.Texte(0).toString();
    try {
        texte = ModeleChamps(texte.split(u'\n'), LieuChamps::Page, reglages_.ValDesinscription)
                    .Remplir(ValeursElement(element))
                    .join(u'\n');
    } catch (const Erreur& e) {
        return e.Message();
    }
    return element.isEmpty()
               ? QStringLiteral("Champs remplis par leurs textes de secours (liste vide).")
               : QStringLiteral("Champs remplis pour le premier destinataire de la liste : %1.")
                     .arg(element);
}

void ApercuWeb::SpeedButApercuMAilClick() {
    QString texte = TexteEditeur(editeur_);
    const QString champs = RemplirChamps(texte);
    PageComposee page = ComposerPage(texte, dossierPage_, reglages_.ValJoindreImages);
    const QStringList manquantes = page.introuvables + page.localesNonJointes;
    QStringList remarques;
    if (!champs.isEmpty())
        remarques << champs;
    if (manquantes.size() == 1)
        remarques << QStringLiteral("1 image ne s'affichera pas : ") + manquantes.first();
    else if (!manquantes.isEmpty())
        remarques << QStringLiteral("%1 images ne s'afficheront pas : %2")
                         .arg(manquantes.size())
                         .arg(manquantes.join(QStringLiteral(", ")));
    c_.LabImagesApercu->setText(remarques.join(u' '));
    c_.LabImagesApercu->setToolTip(c_.LabImagesApercu->text());
    ChargeHtmlApercu(c_.WebBrowserApercu, page.html, std::move(page.images));
    QFrame* panneau = c_.PanelApercuWeb;
    panneau->setGeometry(panneau->parentWidget()->rect());
    panneau->raise();
    panneau->show();
    QPushButton* fermer = c_.SpeedButFermerApercuWeb;
    c_.WebBrowserApercu->setGeometry(0, 0, panneau->width(),
                                     panneau->height() - fermer->height() - 10);
    fermer->move(fermer->x(), panneau->height() - fermer->height() - 5);
    c_.LabImagesApercu->setGeometry(5, fermer->y(), fermer->x() - 10, fermer->height());
}

void ApercuWeb::ChargeHtmlApercu(QWidget*& vue, const QString& html, QList<ImageJointe> images) {
    if (!vue)
        vue = CreerNavigateur();
    // Start from an empty page: the newsletter follows once it is shown (Publier), and then
    // loads on its own, while the window goes on: its pictures may come from far away.
    enAttente_ = Publication{OctetsApercu(html), std::move(images)};
    static_cast<QWebEngineView*>(vue)->setUrl(QUrl(QStringLiteral("about:blank")));
}

void ApercuWeb::Publier(QWebEngineView& navigateur) {
    if (!enAttente_)
        return;
    Publication p = std::move(*enAttente_);
    enAttente_.reset();
    navigateur.setUrl(schema_->Publier(p.octets, std::move(p.images)));
}

QWidget* ApercuWeb::CreerNavigateur() {
    // As root the engine refuses to start with its sandbox on.
    if (Administrateur() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    SchemaApercu::Enregistrer();
    auto* vue = new QWebEngineView(c_.PanelApercuWeb);
    vue->setObjectName(QStringLiteral("WebBrowserApercu"));
    // A private profile: nothing of the preview is kept on disk. The page owns it so that it
    // goes after the page.
    auto* profil = new QWebEngineProfile;
    schema_ = new SchemaApercu(profil);
    profil->installUrlSchemeHandler(SchemaApercu::Nom(), schema_);
    profil->installUrlSchemeHandler(SchemaApercu::NomImages(), schema_);
    auto* page = new QWebEnginePage(profil, vue);
    profil->setParent(page);
    vue->setPage(page);
    // The empty page is shown, or the engine's page process died on it: the newsletter goes.
    QObject::connect(vue, &QWebEngineView::loadFinished, vue, [this, vue] { Publier(*vue); });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, vue,
                     [this, vue] { Publier(*vue); });
    vue->lower();
    vue->show();
    return vue;
}

void ApercuWeb::SpeedButFermerApercuWebClick() {
    // The view keeps the page until the next preview replaces it.
    c_.PanelApercuWeb->hide();
}
