#pragma once
// The controls of "Envois Mail" that join files to the campaign's message.
class QLabel;
class QListWidget;
class QPushButton;

struct ControlesPiecesJointes {
    QLabel* LabPiecesJointes = nullptr;
    QListWidget* ListBoxPiecesJointes = nullptr;
    QPushButton* SpeedButJoindre = nullptr;
    QPushButton* SpeedButRetirer = nullptr;
    // "2 fichiers, 1,4 Mo".
    QLabel* LabTotalPiecesJointes = nullptr;
};
