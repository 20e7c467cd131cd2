#pragma once
// A page read once by the HTML5 parser: its tree and the UTF-8 bytes the tree points into.
//
// "Charger" checks a page, scans its pictures and makes its text alternative: while a
// PartageArbre lives on the thread, all of them read the one tree of the same text instead of
// parsing it again (the parse is most of the time of a large page).
#include "page/AreneArbre.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct GumboInternalNode;
struct GumboInternalOutput;

class ArbrePage {
public:
    explicit ArbrePage(const QString& page);
    ArbrePage(const ArbrePage&) = delete;
    ArbrePage& operator=(const ArbrePage&) = delete;

    const QString& Texte() const { return texte_; }
    // Lives as long as the tree.
    const QByteArray& Source() const { return source_; }
    const GumboInternalNode& Document() const;

    // The tree of `page`: the one the PartageArbre open on this thread holds when it is of the
    // same text, else a new parse, which that PartageArbre then holds.
    static std::shared_ptr<const ArbrePage> De(const QString& page);

private:
    // Holds the source and the tree, which go with it.
    AreneArbre arene_;
    QString texte_;
    QByteArray source_;
    GumboInternalOutput* sortie_;
};

// Shares the tree of the last page parsed on this thread while it lives; nested ones share
// the outer one's.
class PartageArbre {
public:
    PartageArbre();
    ~PartageArbre();
    PartageArbre(const PartageArbre&) = delete;
    PartageArbre& operator=(const PartageArbre&) = delete;

private:
    friend class ArbrePage;
    std::shared_ptr<const ArbrePage> arbre_;
    bool exterieur_;
};
