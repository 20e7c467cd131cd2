#pragma once
// Contacts of a CSV file with a header row, as address books and spreadsheets export them
// (Google Contacts, Outlook, Thunderbird, a sheet with "Prénom", "Nom", "Courriel"…): the name
// and e-mail columns are known by their titles, in French or in English. Fields are read by
// libcsv: quotes, doubled quotes, separators and line ends inside quotes; the separator is
// the one of ",", ";" and TAB that the header row holds most often.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>

struct csv_parser;

class LecteurCsv {
public:
    // The reader for a file whose first line is `entete`; null when no title of that line
    // names an e-mail column.
    static std::unique_ptr<LecteurCsv> Pour(QStringView entete);
    ~LecteurCsv();

    // Every line of the file in turn, the header row first; each item found goes to `trouve`.
    void Ligne(QStringView ligne, const std::function<void(QString)>& trouve);
    void Terminer(const std::function<void(QString)>& trouve);

    // What a column's title says of it.
    enum class Colonne { Autre, Courriel, NomComplet, Prenom, SecondPrenom, NomFamille };
    static Colonne Genre(const QString& titre);

private:
    explicit LecteurCsv(char separateur);
    void Donner(const std::function<void(QString)>& trouve);
    static void Champ(void* octets, size_t taille, void* lecteur);
    static void FinLigne(int, void* lecteur);

    std::unique_ptr<csv_parser> analyseur_;
    QList<Colonne> colonnes_;
    bool entete_ = true;
    QStringList champs_;
    QList<QStringList> enregistrements_;
};
