#pragma once
// Places the controls that join files, in the free room on the right of "Envois Mail", and
// fills their struct.
class QWidget;
struct ControlesPiecesJointes;

void DisposerPiecesJointes(QWidget* page, ControlesPiecesJointes& f);
