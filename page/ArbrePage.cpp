/*
 * Parses a page with Gumbo into an arena that the ArbrePage owns. De hands out a shared tree,
 * reusing the one held by the outermost PartageArbre on this thread when the text is the same, and
 * otherwise storing the new tree in that holder.
 */
#include "page/ArbrePage.h"

#include <QStringEncoder>
#include <gumbo.h>

namespace {
// The outermost PartageArbre alive on this thread, or null.
thread_local PartageArbre* partage = nullptr;

// The page's UTF-8 in the arena: its pages are few and large, like the tree's.
QByteArray EnUtf8(AreneArbre& arene, const QString& page) {
    QStringEncoder encodeur(QStringConverter::Utf8);
    auto* debut = static_cast<char*>(
        AreneArbre::Allouer(&arene, std::size_t(encodeur.requiredSpace(page.size()))));
    const char* fin = encodeur.appendToBuffer(debut, page);
    return QByteArray::fromRawData(debut, fin - debut);
}

GumboOutput* Analyser(AreneArbre& arene, const QByteArray& source) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = AreneArbre::Allouer;
    options.deallocator = AreneArbre::Liberer;
    options.userdata = &arene;
    // Nothing reads the parse errors; a broken page of megabytes would pile them up.
    options.max_errors = 0;
    return gumbo_parse_with_options(&options, source.constData(), source.size());
}
} // namespace

// Member order matters here: arene_ is built before the source and tree allocate from it, and
// source_ is filled before the parse reads it.
ArbrePage::ArbrePage(const QString& page)
    : texte_(page), source_(EnUtf8(arene_, page)), sortie_(Analyser(arene_, source_)) {}

const GumboNode& ArbrePage::Document() const {
    return *sortie_->document;
}

std::shared_ptr<const ArbrePage> ArbrePage::De(const QString& page) {
    // The whole text is compared. A different page replaces the tree held, so only the last one is
    // shared.
    if (partage && partage->arbre_ && partage->arbre_->Texte() == page)
        return partage->arbre_;
    auto arbre = std::make_shared<const ArbrePage>(page);
    if (partage)
        partage->arbre_ = arbre;
    return arbre;
}

// Only the outermost holder registers itself and clears the pointer when it ends; nested ones
// change neither.
PartageArbre::PartageArbre() : exterieur_(partage == nullptr) {
    if (exterieur_)
        partage = this;
}

PartageArbre::~PartageArbre() {
    if (exterieur_)
        partage = nullptr;
}
