#include "page/ArbrePage.h"

#include <gumbo.h>

namespace {
thread_local PartageArbre* partage = nullptr;
} // namespace

ArbrePage::ArbrePage(const QString& page)
    : texte_(page), source_(page.toUtf8()),
      sortie_(
          gumbo_parse_with_options(&kGumboDefaultOptions, source_.constData(), source_.size())) {}

ArbrePage::~ArbrePage() {
    gumbo_destroy_output(&kGumboDefaultOptions, sortie_);
}

const GumboNode& ArbrePage::Document() const {
    return *sortie_->document;
}

std::shared_ptr<const ArbrePage> ArbrePage::De(const QString& page) {
    if (partage && partage->arbre_ && partage->arbre_->Texte() == page)
        return partage->arbre_;
    auto arbre = std::make_shared<const ArbrePage>(page);
    if (partage)
        partage->arbre_ = arbre;
    return arbre;
}

PartageArbre::PartageArbre() : exterieur_(partage == nullptr) {
    if (exterieur_)
        partage = this;
}

PartageArbre::~PartageArbre() {
    if (exterieur_)
        partage = nullptr;
}
