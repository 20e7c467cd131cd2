// What a screen reader reads of the window, through the interface it uses.
#include "app/ui/TForm1.h"
#include "commun/ui/DialoguesQt.h"
#include "tests/support/FenetreDeTest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A control a user fills, chooses from or presses; the parts of a spin box, a combo box or a
// list (its header) are read through it.
bool Controle(const QWidget* w) {
    if (qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
        qobject_cast<const QComboBox*>(w->parentWidget()) ||
        qobject_cast<const QAbstractItemView*>(w->parentWidget()))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

// The controls under `racine` that a screen reader would read without a name, or with a name
// of punctuation alone ("..."); `controles` counts those walked.
QStringList SansNom(const QWidget& racine, int& controles) {
    QStringList sansNom;
    for (QWidget* w : racine.findChildren<QWidget*>()) {
        if (!Controle(w))
            continue;
        ++controles;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (!i || !i->text(QAccessible::Name).contains(QRegularExpression(QStringLiteral("\\w"))))
            sansNom << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QString(w->metaObject()->className()));
    }
    return sansNom;
}

// Every field, list, spin box, tree and button of every page has a name a screen reader says.
TEST(Accessibilite, ChaqueControleDeChaquePageASonNom) {
    FenetreDeTest t;
    TForm1& f = t.Ouvrir(true);
    int controles = 0;
    const QStringList sansNom = SansNom(f, controles);
    EXPECT_GT(controles, 60);
    EXPECT_EQ(sansNom, QStringList()) << sansNom.join('\n').toStdString();
    // A field is read by the label beside it; a list by its own name.
    const std::pair<const char*, const char*> lus[] = {
        {"EditSMTPServeur", "Serveur:"},
        {"EditIMAPPort", "Port:"},
        {"SpinEditMessagesJour", "Par jour:"},
        {"EditSujetMessage", "Sujet De Votre Message:"},
        {"ListBoxErrAdresse", "Adresses en erreur"},
    };
    for (const auto& [objet, nom] : lus) {
        auto* w = f.findChild<QWidget*>(QString::fromUtf8(objet));
        ASSERT_NE(w, nullptr) << objet;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name),
                  QString::fromUtf8(nom))
            << objet;
    }
}

// The status line and the campaign's count are read as the text they show, and the status
// line says too what its colour means.
TEST(Accessibilite, LigneDEtatEtCompteLusCommeTexte) {
    FenetreDeTest t;
    TForm1& f = t.Ouvrir(true);
    const struct {
        Couleur couleur;
        const char* sens;
    } cas[] = {{Couleur::Rouge, "Erreur"},
               {Couleur::Vert, "Réussite"},
               {Couleur::Orange, "Travail en cours"},
               {Couleur::Noir, "Information"}};
    for (const auto& c : cas) {
        f.AfficheStatut(QStringLiteral("Liste Non Créée"), c.couleur);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(f.LabStatusInfos);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::StaticText);
        EXPECT_EQ(i->text(QAccessible::Name), "Liste Non Créée");
        EXPECT_EQ(i->text(QAccessible::Description), QString::fromUtf8(c.sens));
        EXPECT_EQ(f.LabStatusInfos->toolTip(), QString::fromUtf8(c.sens) + " : Liste Non Créée");
    }
    f.LabNbEnvois->setText(QStringLiteral("5 / 5"));
    QAccessibleInterface* compte = QAccessible::queryAccessibleInterface(f.LabNbEnvois);
    EXPECT_EQ(compte->text(QAccessible::Name), "5 / 5");
    EXPECT_EQ(compte->text(QAccessible::Description), "Nombres de mail envoyé");
}

// Every control of every box the program shows has a name too.
TEST(Accessibilite, ChaqueControleDeChaqueBoiteASonNom) {
    FenetreDeTest t;
    TForm1& f = t.Ouvrir(true);
    DialoguesQt d;
    d.DefinirParent(&f);
    const struct {
        const char* boite;
        std::function<void()> ouvrir;
    } boites[] = {
        {"erreur", [&] { d.ErreurStandard(QStringLiteral("Impossible d'écrire")); }},
        {"message", [&] { d.Message(QStringLiteral("Liste enregistrée")); }},
        {"question", [&] { d.Question(QStringLiteral("Envoyez Le Mail ?")); }},
        {"question prudente", [&] { d.QuestionPrudente(QStringLiteral("Stopper ?")); }},
        {"saisie", [&] { d.Saisir(QStringLiteral("Nom de la liste :"), QStringLiteral("a")); }},
        {"fichier", [&] { d.OuvrirFichier(t.rep.Chemin()); }},
    };
    for (const auto& b : boites) {
        SCOPED_TRACE(b.boite);
        QStringList sansNom;
        int controles = 0;
        bool vue = false;
        QTimer lecteur;
        QObject::connect(&lecteur, &QTimer::timeout, [&] {
            auto* boite = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible())
                return;
            lecteur.stop();
            vue = true;
            sansNom = SansNom(*boite, controles);
            boite->done(QDialog::Rejected);
        });
        lecteur.start(10);
        b.ouvrir();
        EXPECT_TRUE(vue);
        EXPECT_GT(controles, 0);
        EXPECT_EQ(sansNom, QStringList()) << sansNom.join('\n').toStdString();
    }
}

} // namespace
