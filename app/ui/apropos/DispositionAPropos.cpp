/*
 * Lays out the About page's controls at fixed design coordinates. The version label, the text
 * memo, the link label and the data-folder label are stored in the ControlesAPropos fields, for
 * the page's behaviour to fill later. The logo and the title are kept only as children of the
 * page.
 */
#include "app/ui/apropos/DispositionAPropos.h"

#include "app/ui/apropos/ControlesAPropos.h"
#include "commun/ui/Fabrique.h"
#include "commun/ui/ImagesFenetre.h"
#include "commun/ui/ListeImages.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace Fabrique;

void DisposerAPropos(QWidget* p, const ImagesFenetre& images, ControlesAPropos& f) {
    auto* logo = Creer<QLabel>(p, "ImageLogo", 16, 12, 48, 48);
    // Image 11 is the window's icon, scaled to 48 pixels with its proportions kept.
    logo->setPixmap(
        images.ImageList1->Image(11).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Police(Etiquette(p, "LabelTitre", QStringLiteral("Lettrova"), 76, 14, 300, 24),
           QStringLiteral("Tahoma"), 14, true);
    f.LabelVersion = Etiquette(p, "LabelVersion", QStringLiteral("Version: "), 76, 42, 300, 16);
    f.MemoAPropos = Creer<QPlainTextEdit>(p, "MemoAPropos", 16, 72, 656, 280);
    f.MemoAPropos->setReadOnly(true);
    Nommer(f.MemoAPropos, QStringLiteral("A Propos de Lettrova"));
    // Disabled as well as read-only, it takes neither focus nor edits.
    f.MemoAPropos->setEnabled(false);
    f.MemoAPropos->setLineWrapMode(QPlainTextEdit::NoWrap);
    f.LabelLienInternet = Etiquette(p, "LabelLienInternet", QString(), 16, 366, 656, 16);
    f.LabelLienInternet->setCursor(Qt::PointingHandCursor);
    Couleurs(f.LabelLienInternet, QColor(0, 0, 255));
    // The underline is added to a copy of the label's own font, so its family and size stay.
    QFont souligne = f.LabelLienInternet->font();
    souligne.setUnderline(true);
    f.LabelLienInternet->setFont(souligne);
    // Reached by Tab and opened by Return or Space, its frame showing where the focus is.
    f.LabelLienInternet->setFocusPolicy(Qt::StrongFocus);
    f.LabelLienInternet->setStyleSheet(
        QStringLiteral("QLabel:focus { border: 1px dotted rgb(0, 0, 255); }"));
    f.LabelDossierDonnees = Etiquette(p, "LabelDossierDonnees", QString(), 16, 386, 656, 16);
    // The data folder's path can be selected with the mouse and copied, but it is not reached by
    // the keyboard.
    f.LabelDossierDonnees->setTextInteractionFlags(Qt::TextSelectableByMouse);
}
