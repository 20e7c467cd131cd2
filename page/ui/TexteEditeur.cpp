/*
 * Replaces the editor's text after removing search highlights, so the new text is not scanned for
 * them.
 */
#include "page/ui/TexteEditeur.h"

#include "page/ui/SurlignageRecherche.h"

#include <QPlainTextEdit>

void ReecrireEditeur(QPlainTextEdit& memo, const QString& texte) {
    SurlignageRecherche::De(memo).Effacer();
    memo.setPlainText(texte);
}
