/*
 * Builds the hand-placed controls of the design: each helper creates one widget through Creer with
 * its name, place and size, then sets its text, colours or state. Etiquette and Police keep labels
 * as wide as their text and record the design's width with Echelle, so that Agrandir later scales
 * them without widening twice. Decrire ties a label to its field for the keyboard and for
 * accessibility.
 */
#include "commun/ui/Fabrique.h"

#include "commun/ui/Echelle.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Fabrique {

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, int x, int y, int l,
                  int h) {
    // A negative width means "as wide as the text": the label starts 10 wide, then takes its
    // text's width.
    auto* e = Creer<QLabel>(parent, nom, x, y, l < 0 ? 10 : l, h);
    e->setText(texte);
    if (l < 0) {
        e->resize(e->sizeHint().width(), h);
        // Zero records that the design gave no width, so Agrandir keeps the text's own width.
        Echelle::MarquerLargeurDuTexte(e, 0);
    }
    return e;
}

QLabel* Bandeau(QWidget* parent, const char* nom, const QString& texte, int x, int y, int l,
                int h) {
    auto* e = Etiquette(parent, nom, texte, x, y, l, h);
    // White text on a black, filled background.
    Couleurs(e, Qt::white, Qt::black);
    return e;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte, int x, int y, int l,
                    int h, bool actif) {
    auto* b = Creer<QPushButton>(parent, nom, x, y, l, h);
    b->setText(texte);
    b->setEnabled(actif);
    // Buttons take focus by Tab only, not when clicked.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLineEdit* Champ(QWidget* parent, const char* nom, int x, int y, int l, int h, bool actif) {
    auto* c = Creer<QLineEdit>(parent, nom, x, y, l, h);
    Couleurs(c, QColor(0, 0, 128));
    c->setEnabled(actif);
    return c;
}

QCheckBox* Case(QWidget* parent, const char* nom, const QString& texte, int x, int y, int l,
                int h) {
    auto* c = Creer<QCheckBox>(parent, nom, x, y, l, h);
    c->setText(texte);
    return c;
}

QComboBox* Liste(QWidget* parent, const char* nom, int x, int y, int l, int h) {
    auto* c = Creer<QComboBox>(parent, nom, x, y, l, h);
    c->setEditable(false);
    return c;
}

QFrame* Panneau(QWidget* parent, const char* nom, int x, int y, int l, int h) {
    auto* p = Creer<QFrame>(parent, nom, x, y, l, h);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    return p;
}

void Couleurs(QWidget* w, QColor texte, QColor fond) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, texte);
    p.setColor(QPalette::Text, texte);
    // With no valid background colour, the widget's background and its filling stay as they were.
    if (fond.isValid()) {
        p.setColor(QPalette::Window, fond);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

void Police(QWidget* w, const QString& famille, int points, bool gras) {
    QFont f(famille, points);
    f.setBold(gras);
    w->setFont(f);
    // A label sized to its text grows with its new face.
    if (auto* l = qobject_cast<QLabel*>(w);
        l && !l->wordWrap() && l->sizeHint().width() > l->width()) {
        // The width before growing is recorded as the design's; a label Etiquette already marked
        // keeps its first mark.
        Echelle::MarquerLargeurDuTexte(l, l->width());
        l->resize(l->sizeHint().width(), l->height());
    }
}

void Decrire(QLabel* etiquette, QWidget* champ) {
    // The label's "&" shortcut then moves focus to the field.
    etiquette->setBuddy(champ);
    // A list or a tree is read by its own name, never by its label's.
    if (qobject_cast<QAbstractItemView*>(champ))
        champ->setAccessibleName(
            etiquette->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
}

void Nommer(QWidget* w, const QString& nom) {
    w->setAccessibleName(nom);
}

} // namespace Fabrique
