// The window used with the keyboard alone: what a control hidden under a panel does, how a
// question answers Return and Escape, what the arrows choose, which keys change the page and
// where Tab goes.
#include "commun/ui/DialoguesQt.h"
#include "commun/ui/ImageMarque.h"
#include "lists/ui/EditionListe.h"
#include "sending/ui/Campagne.h"
#include "sending/ui/EnvoiTest.h"
#include "tests/ui/sending/FenetreCampagne.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace {

// Test fixture that drives the campaign window by keys alone. Every helper sends its key to
// whatever QApplication reports as focused, so a case must place the focus before calling one.
class Clavier : public FenetreCampagne {
public:
    TForm1& F() { return *f; }
    const DialoguesScriptes& Boites() const { return boites; }
    // A key on the control that has the focus, as the keyboard sends it.
    void Touche(Qt::Key touche, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        // On failure, ASSERT_NE returns only from this helper and the case goes on. The fatal
        // failure is caught after the case by HasFatalFailure in ChaqueCas, which then stops the
        // loop.
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, touche, mod);
    }
    // The controls Tab walks through, from the focus, `n` times.
    QList<QWidget*> Tabuler(int n) {
        QList<QWidget*> vus;
        for (int i = 0; i < n; ++i) {
            Touche(Qt::Key_Tab);
            // The focus is read after each press, so the list always holds n entries. It may
            // repeat controls once Tab wraps around the window.
            vus << QApplication::focusWidget();
        }
        return vus;
    }
    QWidget* Suivant(QWidget* depuis) {
        // The focus is set on `depuis` first, so the single Tab reports the control that follows
        // it in the tab order, whatever had the focus before.
        depuis->setFocus(Qt::TabFocusReason);
        Touche(Qt::Key_Tab);
        return QApplication::focusWidget();
    }
    // Index of the page shown in PageControlPrinc; 0 is the first page.
    int Page() const { return f->PageControlPrinc->currentIndex(); }
};

// One scenario. `nom` labels its failures through SCOPED_TRACE, and `jouer` plays it on the
// fixture and its window.
struct Cas {
    const char* nom;
    void (*jouer)(Clavier&, TForm1&);
};

// The cases are played in this order by ChaqueCas, each on a window prepared anew with the two
// addresses a@ and b@.
const Cas kCas[] = {
    {"la question prend le focus, Escape répond Non, les boutons cachés restent hors d'atteinte",
     [](Clavier& c, TForm1& f) {
         // Sending is only possible once SpeedButEnvoyer is enabled. qWaitFor polls for up to 5000
         // ms, and ASSERT ends the case if the button never becomes enabled.
         ASSERT_TRUE(QTest::qWaitFor([&] { return f.SpeedButEnvoyer->isEnabled(); }, 5000));
         f.SpeedButEnvoyer->setFocus(Qt::TabFocusReason);
         // Space clicks the focused push button, which brings up the confirmation panel.
         c.Touche(Qt::Key_Space);
         ASSERT_TRUE(f.PanelConfirmeEnvois->isVisible());
         // The question takes the focus on its "Oui" button as soon as it appears.
         EXPECT_EQ(QApplication::focusWidget(), f.SpeedButOui);
         // "Envoyer un test" is under the question; "Envoyer", beside it, asks nothing more.
         for (QWidget* w : c.Tabuler(12))
             EXPECT_NE(w, f.SpeedButEnvoyerTest);
         // A key sent to the hidden button does nothing.
         QTest::keyClick(f.SpeedButEnvoyerTest, Qt::Key_Space);
         // No test send is running, which shows the Space sent to the hidden button reached no
         // handler.
         EXPECT_FALSE(f.envoiTest->EnCours());
         // The focus is put back on "Oui", so Escape is tested from the button the question starts
         // on. Escape must still answer "Non".
         f.SpeedButOui->setFocus(Qt::TabFocusReason);
         c.Touche(Qt::Key_Escape);
         EXPECT_FALSE(f.PanelConfirmeEnvois->isVisible());
         EXPECT_EQ(f.LabStatusInfos->text(), "Envois Annulé Par L'Utilisateur..");
         EXPECT_FALSE(f.campagne->EnCours());
         // Once the question is closed, the focus returns to the button that opened it.
         EXPECT_EQ(QApplication::focusWidget(), f.SpeedButEnvoyer);
     }},
    {"Return sur Non répond Non",
     [](Clavier& c, TForm1& f) {
         ASSERT_TRUE(QTest::qWaitFor([&] { return f.SpeedButEnvoyer->isEnabled(); }, 5000));
         f.SpeedButEnvoyer->setFocus(Qt::TabFocusReason);
         c.Touche(Qt::Key_Return);
         EXPECT_FALSE(f.PanelConfirmeEnvois->isVisible()) << "Return is no click on a button";
         // Space opens the question with the focus on "Oui", as the first case showed, so one Tab
         // reaches "Non".
         c.Touche(Qt::Key_Space);
         c.Touche(Qt::Key_Tab);
         EXPECT_EQ(QApplication::focusWidget(), f.SpeedButNon);
         // Return on the focused "Non" answers "Non": the panel closes and the status line reports
         // the cancellation.
         c.Touche(Qt::Key_Return);
         EXPECT_FALSE(f.PanelConfirmeEnvois->isVisible());
         EXPECT_EQ(f.LabStatusInfos->text(), "Envois Annulé Par L'Utilisateur..");
     }},
    {"les flèches choisissent l'adresse à renommer",
     [](Clavier& c, TForm1& f) {
         f.SelectionnerPage(f.TabSheetAdresseMail);
         f.TreeViewListingListe->setFocus(Qt::TabFocusReason);
         // Space chooses the address the tree stands on, the arrows the others.
         c.Touche(Qt::Key_Space);
         EXPECT_EQ(f.EditAdresseListeSelected->text(), "a@exemple.fr");
         c.Touche(Qt::Key_Down);
         EXPECT_EQ(f.EditAdresseListeSelected->text(), "b@exemple.fr");
         c.Touche(Qt::Key_Up);
         EXPECT_EQ(f.EditAdresseListeSelected->text(), "a@exemple.fr");
         // A chosen address is what enables renaming and deleting it.
         EXPECT_TRUE(f.SpeedButRenommerAdresse->isEnabled());
         EXPECT_TRUE(f.SpeedButSupprimerAdresse->isEnabled());
     }},
    {"Ctrl+Tab et Ctrl+PageDown changent de page de partout, sans la page des erreurs cachée",
     [](Clavier& c, TForm1& f) {
         f.SelectionnerPage(f.TabSheetPrincipale);
         f.SpeedButQuitter->setFocus(Qt::TabFocusReason);
         // Ctrl+Tab from the bottom bar's Quitter button must still turn the page, from 0 to 1.
         // Ctrl+Shift arrives as Key_Backtab, which turns back to 0.
         c.Touche(Qt::Key_Tab, Qt::ControlModifier);
         EXPECT_EQ(c.Page(), 1);
         c.Touche(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
         EXPECT_EQ(c.Page(), 0);
         // A combo box could also use PageDown. Its index is kept to check that Ctrl+PageDown
         // turned the page and left the chosen list as it was.
         const int liste = f.ComboBoxListe1->currentIndex();
         f.ComboBoxListe1->setFocus(Qt::TabFocusReason);
         c.Touche(Qt::Key_PageDown, Qt::ControlModifier);
         EXPECT_EQ(c.Page(), 1);
         EXPECT_EQ(f.ComboBoxListe1->currentIndex(), liste);
         c.Touche(Qt::Key_PageUp, Qt::ControlModifier);
         EXPECT_EQ(c.Page(), 0);
         // The focus is on the page shown, and no page reached is the hidden one.
         for (int i = 0; i < 12; ++i) {
             c.Touche(Qt::Key_Tab, Qt::ControlModifier);
             EXPECT_NE(f.PageControlPrinc->currentWidget(), f.TabSheetErreur);
             EXPECT_TRUE(
                 f.PageControlPrinc->currentWidget()->isAncestorOf(QApplication::focusWidget()) ||
                 QApplication::focusWidget() == f.PageControlPrinc->tabBar());
         }
     }},
    {"Tab quitte l'éditeur HTML sans y écrire",
     [](Clavier& c, TForm1& f) {
         f.SelectionnerPage(f.TabSheet3);
         const QString avant = f.MemoHtmlBrut->toPlainText();
         // A plain text editor could take Tab as a character. Moving on with the text unchanged
         // shows Tab only moved the focus.
         EXPECT_NE(c.Suivant(f.MemoHtmlBrut), f.MemoHtmlBrut);
         EXPECT_EQ(f.MemoHtmlBrut->toPlainText(), avant);
     }},
    {"Tab suit l'ordre de lecture",
     [](Clavier& c, TForm1& f) {
         f.SelectionnerPage(f.TabSheetParamètres);
         // The chain follows the reading order: server, its find button, port, connection test,
         // user.
         EXPECT_EQ(c.Suivant(f.EditSMTPServeur), f.SpeedButTrouverServeur);
         EXPECT_EQ(c.Suivant(f.SpeedButTrouverServeur), f.EditSMTPPort);
         EXPECT_EQ(c.Suivant(f.EditSMTPPort), f.SpeedButTesterConnexion);
         EXPECT_EQ(c.Suivant(f.SpeedButTesterConnexion), f.EditSMTPUser);
         f.SelectionnerPage(f.TabSheetPrincipale);
         // The page loaded, "Charger" waits for another file.
         ASSERT_TRUE(QTest::qWaitFor([&] { return f.SpeedButEnvoyer->isEnabled(); }, 5000));
         // ComboBoxListe1 leads straight to the subject field.
         EXPECT_EQ(c.Suivant(f.ComboBoxListe1), f.EditSujetMessage);
         EXPECT_EQ(c.Suivant(f.EditFichierACharger), f.SpeedButton2);
         EXPECT_EQ(c.Suivant(f.SpeedButton2), f.SpeedButApercuMAil);
         EXPECT_EQ(c.Suivant(f.SpeedButApercuMAil), f.SpeedButEnvoyer);
     }},
    {"le lien de A Propos s'atteint au clavier",
     [](Clavier& c, TForm1& f) {
         f.SelectionnerPage(f.TabSheet2);
         // The focus is put on the tab bar so Ctrl+Tab has a focused control to start from; it
         // turns TabSheet2 to TabSheet1.
         f.PageControlPrinc->tabBar()->setFocus(Qt::TabFocusReason);
         c.Touche(Qt::Key_Tab, Qt::ControlModifier);
         EXPECT_EQ(f.PageControlPrinc->currentWidget(), f.TabSheet1);
         bool atteint = false;
         // Six Tabs must pass the link label at least once; where it falls among them is not
         // checked.
         for (QWidget* w : c.Tabuler(6))
             atteint = atteint || w == f.LabelLienInternet;
         EXPECT_TRUE(atteint);
     }},
    {"l'étoile de la liste favorite suit la liste et se règle par Espace",
     [](Clavier& c, TForm1& f) {
         f.SelectionnerPage(f.TabSheetAdresseMail);
         // The favourite star sits in the tab order between the list combo and the address tree.
         EXPECT_EQ(c.Suivant(f.ComboBoxListe2), f.LMDLImageListe2);
         EXPECT_EQ(c.Suivant(f.LMDLImageListe2), f.TreeViewListingListe);
         const int avant = f.LMDLImageListe2->Index();
         f.LMDLImageListe2->setFocus(Qt::TabFocusReason);
         c.Touche(Qt::Key_Space);
         // Space flips Index between 3 and 4. Example: from 4 it becomes 3; from 3, or any other
         // value, it becomes 4.
         EXPECT_EQ(f.LMDLImageListe2->Index(), avant == 4 ? 3 : 4);
         // Changing the favourite is an unsaved change, so "Enregistrer" becomes enabled.
         EXPECT_TRUE(f.SpeedButSaveGestionAdresse->isEnabled());
     }},
    {"pas de corbeille sans liste choisie",
     [](Clavier& c, TForm1& f) {
         f.SelectionnerPage(f.TabSheetAdresseMail);
         // Index -1 leaves no list chosen in the combo box.
         f.ComboBoxListe2->setCurrentIndex(-1);
         QTest::mouseClick(f.SpeedButSupprimerListe, Qt::LeftButton);
         // No confirmation question is asked; the status line alone tells the user to choose a
         // list first.
         EXPECT_TRUE(c.Boites().Textes(DialoguesScriptes::Boite::Question).isEmpty());
         EXPECT_EQ(f.LabStatusInfos->text(),
                   "Choisissez d'abord la liste à supprimer dans « Charger Une Liste: ».");
     }},
};

TEST_F(Clavier, ChaqueCas) {
    for (const Cas& cas : kCas) {
        SCOPED_TRACE(cas.nom);
        // Each case starts from a window prepared with the same two addresses, so no case depends
        // on what the one before it left.
        Preparer(0, {"a@exemple.fr", "b@exemple.fr"});
        cas.jouer(*this, *f);
        // After a fatal failure the window's state is unknown, so the remaining cases are skipped.
        // After non-fatal EXPECT failures the loop goes on.
        if (HasFatalFailure())
            return;
        f.reset();
    }
}

} // namespace

// A question whose "Oui" deletes or stops answers "Non" to Return and to Escape; the others
// answer "Oui" to Return.
TEST(ClavierDialogues, LaReponseSansDangerParDefaut) {
    // Each row of `cas` gives whether the careful question is asked, the key pressed, and the
    // answer expected.
    DialoguesQt d;
    const struct {
        bool prudente;
        Qt::Key touche;
        bool oui;
    } cas[] = {{false, Qt::Key_Return, true},
               {false, Qt::Key_Escape, false},
               {true, Qt::Key_Return, false},
               {true, Qt::Key_Escape, false}};
    for (const auto& k : cas) {
        // The row is named in failures by its careful flag and key code.
        SCOPED_TRACE(testing::Message() << k.prudente << " " << k.touche);
        // The question blocks in its own modal loop until it is answered. The zero-delay timer
        // therefore presses the key once that loop runs, while `k` is still the current row.
        QTimer::singleShot(0, [&] {
            // The question must be the active modal QMessageBox; otherwise ASSERT ends only the
            // timer's lambda.
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(boite, nullptr);
            QTest::keyClick(boite, k.touche);
        });
        const QString texte = QStringLiteral("Envoyer La Liste \"x.list\" Dans La Corbeille ?");
        // Trace: a careful question with Return expects false, while a plain question with Return
        // expects true.
        EXPECT_EQ(k.prudente ? d.QuestionPrudente(texte) : d.Question(texte), k.oui);
    }
}

namespace {

// The letter of a text's mnemonic, lower case; none for a text without one.
QChar Mnemonique(const QString& texte) {
    // The loop stops one short of the end, so a trailing lone '&' marks no letter.
    for (int i = 0; i + 1 < texte.size(); ++i) {
        if (texte[i] != u'&')
            continue;
        // "&&" is a literal ampersand: it is skipped, and the scan resumes after the pair.
        // Example: "A&&B &Oui" gives 'o'.
        if (texte[i + 1] != u'&')
            return texte[i + 1].toLower();
        ++i;
    }
    // A null QChar means the text has no mnemonic.
    return {};
}

// Alt and a letter reach one control of the page shown: no two mnemonics alike on a page
// (its panels and the bottom bar included), a label's mnemonic goes to its field, and the
// main buttons and fields have one.
TEST(ClavierMnemoniques, UneLettreParControleSurChaquePage) {
    FenetreDeTest t;
    TForm1& f = t.Ouvrir(true);
    int avecLettre = 0;
    for (int i = 0; i < f.PageControlPrinc->count(); ++i) {
        QWidget* page = f.PageControlPrinc->widget(i);
        SCOPED_TRACE(page->objectName().toStdString());
        // Letters are collected per page, so the same letter may serve on two different pages.
        QMap<QChar, QString> lettres;
        QList<QWidget*> controles = page->findChildren<QWidget*>();
        // The Quitter button shows under every page, so its letter is checked against each page's
        // own letters.
        controles << f.SpeedButQuitter;
        for (QWidget* w : controles) {
            QString texte;
            // Every QAbstractButton counts, check boxes included. A QLabel counts only when its
            // text holds an '&', and then it must have a buddy to send the focus to.
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                texte = b->text();
            else if (auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(u'&')) {
                EXPECT_NE(l->buddy(), nullptr) << l->text().toStdString();
                texte = l->text();
            }
            const QChar lettre = Mnemonique(texte);
            if (lettre.isNull())
                continue;
            // The count covers all pages, so Quitter's letter counts once per page; the total must
            // exceed 60.
            ++avecLettre;
            EXPECT_FALSE(lettres.contains(lettre))
                << QString(lettre).toStdString() << ": " << lettres.value(lettre).toStdString()
                << " / " << texte.toStdString();
            lettres.insert(lettre, texte);
        }
    }
    EXPECT_GT(avecLettre, 60);
    // The static_casts give the list one element type. Each of these four buttons must carry a
    // mnemonic.
    for (QWidget* w :
         {static_cast<QWidget*>(f.SpeedButEnvoyer), static_cast<QWidget*>(f.SpeedButCharger),
          static_cast<QWidget*>(f.SpeedButEnrServeur),
          static_cast<QWidget*>(f.SpeedButSaveGestionAdresse)})
        EXPECT_FALSE(Mnemonique(static_cast<QAbstractButton*>(w)->text()).isNull())
            << w->objectName().toStdString();
    // Alt+S goes to the subject, whose label holds the S.
    f.SelectionnerPage(f.TabSheetPrincipale);
    // Alt+S is sent to the window itself, as the keyboard would send it, not to a chosen control.
    QTest::keyClick(&f, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.EditSujetMessage);
}

} // namespace
