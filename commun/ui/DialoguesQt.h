/*
 * Declares the Qt-backed Dialogues, whose boxes all hang from one parent widget set after
 * construction.
 */
#pragma once
#include "commun/ui/Dialogues.h"

class QWidget;

// The real boxes, parented to the main window.
class DialoguesQt : public Dialogues {
public:
    // Until this is called the parent is null and the boxes open without a parent window.
    void DefinirParent(QWidget* parent) { parent_ = parent; }
    void ErreurStandard(const QString& message) override;
    void Message(const QString& texte) override;
    bool Question(const QString& texte) override;
    bool QuestionPrudente(const QString& texte) override;
    QString OuvrirFichier(const QString& repertoire) override;
    std::optional<QString> Saisir(const QString& texte, const QString& proposition) override;

private:
    // `ouiParDefaut` chooses the button Return presses.
    bool Demander(const QString& texte, bool ouiParDefaut);
    QWidget* parent_ = nullptr;
};
