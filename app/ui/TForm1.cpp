/*
 * Builds and wires the main window in a set order. It first creates the tab pages and bottom bar,
 * then fills each page through the Disposer functions, and then creates the behaviour objects,
 * which take pointers to those controls and to shared services (status line, handler runner,
 * dialogs, settings). After that come the tab order, the timers and the FormCreate start-up steps.
 * A start-up notice is held until the first window activation. closeEvent puts a close off while a
 * campaign, a test send, a reading of the returns or a handler is still running, and their
 * ApresFin callbacks call close again.
 */
#include "app/ui/TForm1.h"

#include "app/Version.h"
#include "app/ui/TexteAide.h"
#include "app/ui/apropos/DispositionAPropos.h"
#include "app/ui/apropos/PageAPropos.h"
#include "app/ui/historique/DispositionHistorique.h"
#include "app/ui/historique/PageHistorique.h"
#include "app/ui/parametres/BlocIMAP.h"
#include "app/ui/parametres/DecouverteParametres.h"
#include "app/ui/parametres/DispositionConnexion.h"
#include "app/ui/parametres/DispositionParametres.h"
#include "app/ui/parametres/EssaiParametres.h"
#include "app/ui/parametres/PageParametres.h"
#include "commun/ui/ApparencePolices.h"
#include "commun/ui/Echelle.h"
#include "commun/ui/Fabrique.h"
#include "commun/ui/FiltreEvenements.h"
#include "commun/ui/Forme.h"
#include "commun/ui/ImageMarque.h"
#include "commun/ui/ListeImages.h"
#include "commun/ui/OrdreLecture.h"
#include "commun/ui/Pictogrammes.h"
#include "commun/ui/Recouvrement.h"
#include "lists/ui/DispositionAdresses.h"
#include "lists/ui/DispositionImport.h"
#include "lists/ui/EditionDesinscrits.h"
#include "lists/ui/EditionListe.h"
#include "lists/ui/ImportAdresses.h"
#include "lists/ui/ListeChargee.h"
#include "lists/ui/PageListes.h"
#include "lists/ui/RechercheAdresse.h"
#include "mail/ClientSMTP.h"
#include "page/ui/ApercuWeb.h"
#include "page/ui/ChargementPage.h"
#include "page/ui/DispositionOutils.h"
#include "page/ui/OutilsHtml.h"
#include "returns/ui/PageRetours.h"
#include "sending/ui/Campagne.h"
#include "sending/ui/DispositionEnvois.h"
#include "sending/ui/DispositionPiecesJointes.h"
#include "sending/ui/EnvoiTest.h"
#include "sending/ui/IndicateurEnvoi.h"
#include "sending/ui/MesureMessageCampagne.h"
#include "sending/ui/PiecesJointesEnvoi.h"
#include "sending/ui/ServicesEnvoi.h"
#include "sending/ui/erreurs/DispositionErreurs.h"
#include "sending/ui/erreurs/PageErreurs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace Fabrique;

namespace {
// Client area of the window: the design's 700 x 490 outer size without the system's frame,
// and one line more for the status line, whose longer texts take two lines whole.
constexpr int kLargeurClient = 696;
// The status label runs from 440 to 440 + 36 = 476, just inside this height.
constexpr int kHauteurClient = 478;
} // namespace

// gestionnaires_ is built from *this and the dialogs; members are initialised in their header
// order, where dialogues_ and repertoire_ come first.
TForm1::TForm1(Dialogues& dialogues, QString repertoire, QWidget* parent)
    : QMainWindow(parent), dialogues_(dialogues), repertoire_(std::move(repertoire)),
      gestionnaires_(*this, dialogues) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lettrova"));
    ChargerPolices();
    // Set on the window, the font reaches the controls made below unless they set their own, as
    // Label10 and LabStatusInfos do.
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    ImageList1 = Pictogrammes::CreerImageList1(this);
    ImageList24x24 = Pictogrammes::CreerImageList24x24(this);
    ImageListTreeview = Pictogrammes::CreerImageListTreeview(this);
    // Icon 11 is also the first tab's icon and the About page's logo.
    setWindowIcon(ImageList1->Icone(11));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* centre = new QWidget(this);
    setCentralWidget(centre);
    // Geometry is given in design units (x, y, width, height); Echelle::Agrandir scales it later.
    PageControlPrinc = Creer<QTabWidget>(centre, "PageControlPrinc", 0, -1, 696, 437);
    PageControlPrinc->setIconSize(QSize(16, 16));
    // The order of this table is the order of the tabs; icone indexes ImageList1.
    const struct {
        QWidget** page;
        const char* nom;
        const char* titre;
        int icone;
    } pages[] = {{&TabSheetPrincipale, "TabSheetPrincipale", "Envois Mail", 11},
                 {&TabSheetAdresseMail, "TabSheetAdresseMail", "Gestion d'adresses", 12},
                 {&TabSheet3, "TabSheet3", "Outils", 9},
                 {&TabSheetParamètres, "TabSheetParamètres", "Paramètres", 8},
                 {&TabSheet2, "TabSheet2", "Historique", 4},
                 {&TabSheet1, "TabSheet1", "A Propos", 7},
                 {&TabSheetErreur, "TabSheetErreur", "Erreurs Envois", 2},
                 {&TabSheetRetours, "TabSheetRetours", "Retours", 3}};
    // The pages are made without a parent; addTab gives them the tab widget as parent.
    for (const auto& p : pages) {
        *p.page = new QWidget;
        (*p.page)->setObjectName(QString::fromUtf8(p.nom));
        PageControlPrinc->addTab(*p.page, ImageList1->Icone(p.icone), QString::fromUtf8(p.titre));
    }

    Label10 = Bandeau(centre, "Label10", QStringLiteral("Infos:"), 0, 438, 41, 22);
    Police(Label10, QStringLiteral("Tahoma"), 11);
    LabStatusInfos = Etiquette(centre, "LabStatusInfos", QString(), 47, 440, 452, 36);
    Police(LabStatusInfos, QStringLiteral("Tahoma"), 10);
    // With a height of 36 and word wrap, a long status text takes two lines.
    LabStatusInfos->setWordWrap(true);
    LabStatusInfos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SpeedButQuitter =
        Bouton(centre, "SpeedButQuitter", QStringLiteral("&Quitter Lettrova"), 502, 436, 120, 22);
    LabelVersion2 = Etiquette(centre, "LabelVersion2", QStringLiteral("v."), 623, 442, 69, 13);
    LabelVersion2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The Disposer functions fill the window's Controles fields, here through *this. They must run
    // before the behaviours below, which dereference those pointers, such as TreeViewListingListe
    // at the creation of ListeChargee.
    DisposerEnvois(TabSheetPrincipale, *this, *this);
    DisposerAdresses(TabSheetAdresseMail, *this, *this);
    DisposerOutils(TabSheet3, *this);
    DisposerParametres(TabSheetParamètres, *this);
    // The settings page receives two layouts, the parameters and the connection.
    DisposerConnexion(TabSheetParamètres, *this);
    DisposerHistorique(TabSheet2, *this);
    DisposerAPropos(TabSheet1, *this, *this);
    DisposerErreurs(TabSheetErreur, *this, *this);
    // Before the behaviours, some of which keep a page's places (full screen and back).
    Echelle::Agrandir(centre);

    // The preview overlay spans the whole client area and stays hidden until a preview is asked
    // for.
    PanelApercuWeb = Panneau(centre, "PanelApercuWeb", 0, 0, kLargeurClient, kHauteurClient);
    SpeedButFermerApercuWeb =
        Bouton(PanelApercuWeb, "SpeedButFermerApercuWeb", QStringLiteral("Fermer"), 417, 0, 96, 22);
    LabImagesApercu = Etiquette(PanelApercuWeb, "LabImagesApercu", QString(), 5, 0, 407, 22);
    Couleurs(LabImagesApercu, QColor(255, 89, 0));
    Recouvrement::Installer(PanelApercuWeb, nullptr, SpeedButFermerApercuWeb);
    PanelApercuWeb->hide();

    // Its interval is the 10 s delay after which the status line returns to its resting text.
    TimerResetStatusInfos = new QTimer(this);
    TimerResetStatusInfos->setObjectName(QStringLiteral("TimerResetStatusInfos"));
    TimerResetStatusInfos->setInterval(10000);
    // The notice returns 10 s after the last status change, not within a coarse timer's slack.
    TimerResetStatusInfos->setTimerType(Qt::PreciseTimer);
    // Runs once a second; it reaches the sending code through ServicesEnvoi.
    TimerAcitveEnvoyer = new QTimer(this);
    TimerAcitveEnvoyer->setObjectName(QStringLiteral("TimerAcitveEnvoyer"));
    TimerAcitveEnvoyer->setInterval(1000);

    // Needs both the label and the timer, so it comes after them; the pages receive it as a
    // LigneStatut reference.
    statut_ = std::make_unique<StatutFenetre>(*LabStatusInfos, *TimerResetStatusInfos);
    onglets_ = std::make_unique<Onglets>(*PageControlPrinc);
    LigneStatut& statut = *statut_;
    Relier(SpeedButQuitter, &QPushButton::clicked, [this] { SpeedButQuitterClick(); });
    Relier(PageControlPrinc, &QTabWidget::currentChanged, [this] { PageControlPrincChange(); });
    Relier(TimerResetStatusInfos, &QTimer::timeout, [this] { TimerResetStatusInfosTimer(); });

    // Made before the campaign, which keeps a reference to it.
    IdSMTP1 = std::make_unique<ClientSMTP>();
    pageParametres = std::make_unique<PageParametres>(
        *this, ChampsDemarrage{EditFichierACharger, EditSujetMessage}, gestionnaires_, statut,
        ReglagesActifs, CheminParametres(), *PageControlPrinc, *TabSheetParamètres);
    // One bundle serves both the settings discovery and the settings trial.
    const ServicesConnexion connexion{*this, *this, gestionnaires_, statut, dialogues_};
    decouverteParametres = std::make_unique<DecouverteParametres>(connexion, ReglagesActifs);
    essaiParametres = std::make_unique<EssaiParametres>(connexion, CheminParametres());
    pageHistorique = std::make_unique<PageHistorique>(*this, *ImageList1, gestionnaires_);
    pageAPropos = std::make_unique<PageAPropos>(*this, gestionnaires_, repertoire_);
    ControlesListes& listes = *this;
    // Icons 0 and 1 of the tree-view list mark folders and addresses, in the loaded list and in
    // the import alike.
    const QIcon dossier = ImageListTreeview->Icone(0);
    const QIcon adresse = ImageListTreeview->Icone(1);
    listeChargee = std::make_unique<ListeChargee>(*TreeViewListingListe, dossier, adresse);
    pageListes = std::make_unique<PageListes>(
        listes, SelecteurEnvoi{ComboBoxListe1, LabTotalAdresse2}, *listeChargee, gestionnaires_,
        statut, dialogues_, ReglagesActifs, repertoire_);
    // Takes the list page, so pageListes must already exist.
    editionListe =
        std::make_unique<EditionListe>(listes, *listeChargee, *pageListes, gestionnaires_, statut,
                                       ReglagesActifs, CheminParametres(), repertoire_);
    rechercheAdresse = std::make_unique<RechercheAdresse>(listes, *listeChargee, gestionnaires_,
                                                          statut, FermetureEnCours);
    importAdresses =
        std::make_unique<ImportAdresses>(listes, *listeChargee, gestionnaires_, statut, dialogues_,
                                         dossier, adresse, repertoire_, FermetureEnCours);
    outilsHtml =
        std::make_unique<OutilsHtml>(*this, *this, *PageControlPrinc, *TabSheet3, gestionnaires_);
    apercuWeb = std::make_unique<ApercuWeb>(*this, *SpeedButApercuMAil, *MemoHtmlBrut, DossierPage,
                                            ReglagesActifs, *listeChargee, gestionnaires_);
    // Built before the campaign, which reports to it; it receives the pages it may switch between.
    pageErreurs =
        std::make_unique<PageErreurs>(*this, *EditSujetMessage, gestionnaires_, statut, dialogues_,
                                      *listeChargee, *rechercheAdresse, *pageListes, *onglets_,
                                      PagesErreurs{.erreurs = TabSheetErreur,
                                                   .adresses = TabSheetAdresseMail,
                                                   .envois = TabSheetPrincipale},
                                      repertoire_);
    // The services every page-level behaviour shares; ServicesEnvoi below adds the sending ones.
    const ServicesPage services{.gestionnaires = gestionnaires_,
                                .statut = statut,
                                .dialogues = dialogues_,
                                .reglages = ReglagesActifs,
                                .cheminParametres = CheminParametres(),
                                .repertoire = repertoire_,
                                .fermeture = FermetureEnCours};
    // These attachment controls live in this local struct, not in the window's fields; only
    // PiecesJointesEnvoi keeps them.
    ControlesPiecesJointes pieces;
    DisposerPiecesJointes(TabSheetPrincipale, pieces);
    piecesJointes = std::make_unique<PiecesJointesEnvoi>(pieces, services, DossierPage);
    // Takes the attachment list, so it must come after piecesJointes.
    const ServicesEnvoi envoi{services, *TimerAcitveEnvoyer, *MemoHtmlBrut, DossierPage,
                              piecesJointes->Liste()};
    mesureMessage = std::make_unique<MesureMessageCampagne>(envoi);
    chargementPage = std::make_unique<ChargementPage>(
        ControlesChargement{.EditFichierACharger = EditFichierACharger,
                            .SpeedButton2 = SpeedButton2,
                            .SpeedButCharger = SpeedButCharger,
                            .LMDLImageStatusChargement = LMDLImageStatusChargement,
                            .SpeedButEnvoyer = SpeedButEnvoyer,
                            .ShapeEnvoiValide = ShapeEnvoiValide},
        *MemoHtmlBrut, *ComboBoxRemarquesPage, gestionnaires_, statut, dialogues_, repertoire_,
        CheminParametres(), DossierPage, *mesureMessage);
    indicateurEnvoi =
        std::make_unique<IndicateurEnvoi>(*this, *pageParametres, *chargementPage, envoi);
    campagne = std::make_unique<Campagne>(*this, *pageErreurs, *listeChargee, *IdSMTP1, envoi);
    envoiTest = std::make_unique<EnvoiTest>(*this, *campagne, envoi);
    // A close asked while they ran waited for their end.
    campagne->ApresFin = [this] {
        if (FermetureEnCours)
            close();
    };
    // The test send, and the returns reading below, get a copy of the same callback, so a put-off
    // close resumes whichever of them ends last.
    envoiTest->ApresFin = campagne->ApresFin;
    editionDesinscrits =
        std::make_unique<EditionDesinscrits>(*TabSheetAdresseMail, listes, *listeChargee,
                                             gestionnaires_, statut, dialogues_, repertoire_);
    blocIMAP = std::make_unique<BlocIMAP>(*TabSheetParamètres, *PageControlPrinc, gestionnaires_,
                                          ReglagesActifs, CheminParametres(), *pageParametres,
                                          *SpeedButEnrServeur, *SpeedButAnnulerServeur);
    // The sender's address names the domain whose DNS may name the mailbox's server too.
    Relier(EditMailEXP, &QLineEdit::editingFinished,
           [this] { blocIMAP->ChercherServeur(EditMailEXP->text()); });
    // After a reading of the returns, the lists are reloaded through the list page.
    pageRetours = std::make_unique<PageRetours>(
        *TabSheetRetours, PageRetours::Services{services, [this] { pageListes->Charger(true); }});
    pageRetours->ApresFin = campagne->ApresFin;

    // The controls the behaviours have added.
    Echelle::Agrandir(centre);
    // Tab follows the reading order: the tabs, the page shown, then the bottom bar.
    QWidget* avant = PageControlPrinc->tabBar();
    // Each call chains a page's controls after the previous widget and returns the last one, so
    // the chain runs across all pages in tab order.
    for (int i = 0; i < PageControlPrinc->count(); ++i)
        avant = OrdonnerTabulation(PageControlPrinc->widget(i), avant);
    QWidget::setTabOrder(avant, SpeedButQuitter);
    // The overlay's own chain starts after the quit button; its end is not needed.
    OrdonnerTabulation(PanelApercuWeb, SpeedButQuitter);

    // The timers start before FormCreate, so the status line's reset is counting when the start-up
    // steps write to it.
    TimerResetStatusInfos->start();
    TimerAcitveEnvoyer->start();
    // Runs once every behaviour exists, since its steps call them.
    FormCreate();
    blocIMAP->Afficher();
    blocIMAP->LireMotDePasse();
}

// Defined here, where the forward-declared types held by unique_ptr are complete, as their
// destructors require.
TForm1::~TForm1() = default;

// QDir::filePath joins the name to the program's directory; an absolute name comes back as it was
// given.
QString TForm1::CheminProgramme(const QString& nom) const {
    return QDir(repertoire_).filePath(nom);
}

// Each lambda goes through Executer, so an exception skips only the rest of its own step.
void TForm1::FormCreate() {
    // Each step that can fail fails alone, with its own box: the others still run, so that the
    // window opens whole.
    const std::function<void()> etapes[] = {
        [this] {
            // The window's size is fixed at the client size scaled to pixels.
            setFixedSize(Echelle::Px(kLargeurClient), Echelle::Px(kHauteurClient));
            // The import overlay always covers its whole page.
            PanelImporterMAil->setGeometry(TabSheetAdresseMail->rect());
            // The filter returns false, so the page still gets its resize event.
            FiltreEvenements::Installer(TabSheetAdresseMail, QEvent::Resize, [this](QEvent*) {
                PanelImporterMAil->setGeometry(TabSheetAdresseMail->rect());
                return false;
            });
            ShapePanelOutils->setGeometry(PanelOutils->rect());
            // The errors tab starts hidden.
            onglets_->Montrer(TabSheetErreur, false);
        },
        [this] { pageParametres->LireDemarrage(); },
        [this] {
            SpeedButAnnulerServeur->setEnabled(false);
            SpeedButEnrServeur->setEnabled(false);
        },
        [this] { pageHistorique->Construire(); },
        [this] {
            // The version is read once and shown in two labels, with a trailing space after the
            // About page's one.
            const QString version = LireVersionFichier();
            LabelVersion->setText(QStringLiteral("Version: ") + version + u' ');
            LabelVersion2->setText(QStringLiteral("v.") + version);
        },
        [this] { pageListes->ChargeListe(); },
        [this] { ChoisirPageDemarrage(); },
        [this] { EcrireTexteAide(RichEditAideServeur); },
        [this] {
            // The last page is reloaded only when the setting asks for it and a file name is
            // filled in.
            if (ReglagesActifs.ValChrgtHtmlAuto && !EditFichierACharger->text().isEmpty())
                chargementPage->SpeedButChargerClick();
        },
    };
    for (const auto& etape : etapes)
        Executer(etape);
}

// Before the first activation the text is only stored; event shows it then.
void TForm1::AnnoncerAuDemarrage(const QString& texte, bool echec) {
    annonce_ = texte;
    annonceEchec_ = echec;
    if (dejaActive_)
        MontrerAnnonce();
}

// Cleared after showing, so each notice appears once: a failure in red that stays until the next
// status change, otherwise black.
void TForm1::MontrerAnnonce() {
    if (annonce_.isEmpty())
        return;
    if (annonceEchec_)
        AfficheStatutFixe(annonce_, Couleur::Rouge);
    else
        AfficheStatut(annonce_, Couleur::Noir);
    annonce_.clear();
}

// Example: server, port, user, password and sender all filled opens the sending tab, and any of
// them empty opens the settings. A version that differs from the one last started opens the
// history instead of either.
void TForm1::ChoisirPageDemarrage() {
    // A password the keyring is still asked for counts as there.
    const bool motDePasse =
        !EditSMTPPassword->text().isEmpty() || pageParametres->AttendTrousseau();
    const bool complets = !EditSMTPServeur->text().isEmpty() && !EditSMTPPort->text().isEmpty() &&
                          !EditSMTPUser->text().isEmpty() && motDePasse &&
                          !EditMailEXP->text().isEmpty();
    QWidget* page = complets ? TabSheetPrincipale : TabSheetParamètres;
    if (LireVersionFichier() != ReglagesActifs.ValVersionDemarragePrecedant)
        page = TabSheet2;
    SelectionnerPage(page);
}

void TForm1::SelectionnerPage(QWidget* page) {
    onglets_->Selectionner(page);
}

// Runs only when the favourite list's name ends in ".list" in any case ("Clients.List" passes,
// "Clients.txt" returns) and lists are loaded. It tries the indices of the first combo one by one
// until its text equals the favourite. On a match the second combo takes the same index, image 4
// is shown and the second combo's change handler runs. With no match, image 3 stays and both
// combos are cleared.
void TForm1::FormActivate() {
    if (!ReglagesActifs.valListeFav.right(5).toLower().endsWith(QStringLiteral(".list")))
        return;
    if (ComboBoxListe1->count() == 0)
        return;
    for (int i = -1; i < ComboBoxListe1->count(); ++i) {
        ComboBoxListe1->setCurrentIndex(i);
        if (ComboBoxListe1->currentText() == ReglagesActifs.valListeFav) {
            ComboBoxListe2->setCurrentIndex(i);
            LMDLImageListe2->DefinirIndex(4);
            pageListes->ComboBoxListe2Change();
            return;
        }
        LMDLImageListe2->DefinirIndex(3);
    }
    ComboBoxListe1->setCurrentIndex(-1);
    ComboBoxListe2->setCurrentIndex(-1);
}

// Only the first activation; dejaActive_ is set first so that later activations skip this block.
bool TForm1::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !dejaActive_) {
        dejaActive_ = true;
        Executer([this] { FormActivate(); });
        // After the favourite's count, which would cover it.
        MontrerAnnonce();
    }
    return QMainWindow::event(e);
}

// FormCloseQuery sets FermetureEnCours, which the campaign's ApresFin reads before closing again.
void TForm1::closeEvent(QCloseEvent* e) {
    // A close put off until the running handler returns comes back here: the subject is
    // written once.
    if (!FermetureEnCours)
        Executer([this] { FormCloseQuery(); });
    // Closing is never refused, but while a handler waits (a walk over the list), a campaign,
    // a test send or a reading of the returns runs, or the campaign's question waits, the
    // window stays shown and answering: no new message starts, and the window closes once they
    // have ended (the question, once answered). A hidden window would leave a process nobody can
    // reach, holding the single-instance lock.
    const bool campagneEnCours = campagne->Fermer();
    // Each Fermer is its own statement, so all three are told of the close even when the first
    // reports a run in progress.
    const bool testEnCours = envoiTest->Fermer();
    const bool releveEnCours = pageRetours->Fermer();
    if (campagneEnCours || testEnCours || releveEnCours) {
        e->ignore();
        return;
    }
    // The close is queued to run after the current handler returns, and it then comes back through
    // this method.
    if (gestionnaires_.EnCours()) {
        gestionnaires_.Apres([this] { close(); });
        e->ignore();
        return;
    }
    e->accept();
}

// The subject line is written to the settings file before the window goes.
void TForm1::FormCloseQuery() {
    FermetureEnCours = true;
    Fichier().EcrireSujet(EditSujetMessage->text());
}

void TForm1::SpeedButQuitterClick() {
    // A pending confirmation is answered no, so that its wait ends and the window can close.
    campagne->Repondre(false);
    close();
}

// Any tab change away from the tools page runs the tools page's full-screen button handler.
void TForm1::PageControlPrincChange() {
    if (PageControlPrinc->currentWidget() != TabSheet3)
        outilsHtml->SpeedButtonPleinEcranClick();
}
