#pragma once
// The window is drawn for fonts at 96 dpi. When the desktop draws its fonts larger without
// scaling the window (a large-font setting), every place and size of the design grows by the
// same factor, so that each text keeps the room the design gave it.
#include <QRect>

class QWidget;

namespace Echelle {

// The fonts' dots per inch over 96, never under 1: 1 at 96 dpi and under the toolkit's own
// scaling, which already enlarges the whole window.
qreal Facteur();
// A length or a place of the design, in the window's pixels.
int Px(int design);
QRect Px(const QRect& design);
// Enlarges by Facteur() every control placed by hand under `racine` (those a layout or their
// compound parent places are left to them), once: a second call enlarges only the new ones.
void Agrandir(QWidget* racine);
// A label widened to its text from the design's `largeur` (0: the design gave none): it grows
// to the larger of the design's width and its text's, not twice.
void MarquerLargeurDuTexte(QWidget* etiquette, int largeur);

} // namespace Echelle
