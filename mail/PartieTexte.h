#pragma once
// One text part of a message ("text/plain", "text/html") and its body as it travels.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class PartieTexte {
public:
    PartieTexte(QString typeContenu, QStringList corps)
        : TypeContenu(std::move(typeContenu)), Corps(std::move(corps)) {}

    QString TypeContenu;
    QStringList Corps;
    QString CodageTransfert;
    QString Disposition;
    QString JeuCaracteres;

    // The body in UTF-8, quoted-printable, every line ended by CR LF. It is encoded once and
    // kept while `Corps` stays the same list; a new list encodes only the lines it does not
    // share with the last one.
    const QByteArray& CorpsCode() const;
    // Takes the code `autre` made of this very list of lines (encoded on another thread, say), so
    // that this part does not encode them again; else changes nothing.
    void ReprendreCode(const PartieTexte& autre);

private:
    mutable QStringList source_;
    mutable QByteArray code_;
    // Where the code of each line of `source_` ends in `code_`.
    mutable std::vector<qsizetype> fins_;
    mutable bool calcule_ = false;
};
