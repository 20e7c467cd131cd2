/*
 * Keeps one search highlighter per editor document, found again as the document's child, and
 * attaches it to the document only while a word is searched.
 */
#include "page/ui/SurlignageRecherche.h"

#include "page/RechercheOccurrences.h"

#include <QPlainTextEdit>

SurlignageRecherche& SurlignageRecherche::De(QPlainTextEdit& memo) {
    QTextDocument* document = memo.document();
    // The highlighter is the document's child, so findChild returns the one made earlier; this
    // function makes at most one per document.
    if (auto* existant = document->findChild<SurlignageRecherche*>())
        return *existant;
    return *new SurlignageRecherche(document);
}

// Owned by the document, but following it only from the first search.
SurlignageRecherche::SurlignageRecherche(QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(document)), document_(document) {
    jaune_.setBackground(QColor(255, 255, 0));
}

void SurlignageRecherche::Surligner(const QString& mot) {
    // With no word before or now the highlighter is already detached, so an empty search on a new
    // page costs no pass over it.
    if (mot.isEmpty() && mot_.isEmpty())
        return;
    mot_ = mot;
    if (mot_.isEmpty()) {
        // Leaving the text takes its highlights away.
        setDocument(nullptr);
        return;
    }
    if (document() != document_)
        setDocument(document_);
    // Every block is drawn again with the new word, which replaces the old word's highlights.
    rehighlight();
}

void SurlignageRecherche::Effacer() {
    Surligner(QString());
}

void SurlignageRecherche::highlightBlock(const QString& texte) {
    // Each occurrence in the block gets the yellow background; mot_ is never empty here, since an
    // empty word detaches the highlighter.
    for (const qsizetype p : PositionsOccurrences(texte, mot_))
        setFormat(int(p), int(mot_.size()), jaune_);
}
