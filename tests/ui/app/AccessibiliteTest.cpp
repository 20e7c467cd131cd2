// What a screen reader reads of the window, through the interface it uses.
#include "app/ui/TForm1.h"
#include "tests/support/FenetreDeTest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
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

// Every field, list, spin box, tree and button of every page has a name a screen reader says.
TEST(Accessibilite, ChaqueControleDeChaquePageASonNom) {
    FenetreDeTest t;
    TForm1& f = t.Ouvrir(true);
    QStringList sansNom;
    int controles = 0;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (!Controle(w))
            continue;
        ++controles;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (!i || i->text(QAccessible::Name).trimmed().isEmpty())
            sansNom << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QString(w->metaObject()->className()));
    }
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

} // namespace
