/*
 * Lays out the send confirmation panel, with or without a note line above its buttons.
 */
#include "sending/ui/DispositionQuestion.h"

#include "commun/ui/Echelle.h"
#include "sending/ui/ControlesEnvois.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

void DisposerQuestion(ControlesEnvois& f, const QString& note) {
    using Echelle::Px;
    // A note adds 20 pixels: the panel then starts at 281 instead of 301 and is 99 high, so its
    // bottom edge stays at 380 either way.
    const int ligne = note.isEmpty() ? 0 : 20;
    f.PanelConfirmeEnvois->setGeometry(Px(QRect(200, 301 - ligne, 320, 79 + ligne)));
    f.LabDesinscrits->setText(note);
    f.LabDesinscrits->setVisible(!note.isEmpty());
    f.SpeedButOui->move(Px(60), Px(48 + ligne));
    f.SpeedButNon->move(Px(170), Px(48 + ligne));
}
