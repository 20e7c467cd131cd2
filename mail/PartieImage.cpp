/*
 * Holds an inline picture part whose bytes are encoded once, as base64 lines, when it is built.
 */
#include "mail/PartieImage.h"

#include "mail/Base64Lignes.h"

PartieImage::PartieImage(QString typeContenu, QString identifiant, QString nom,
                         const QByteArray& octets)
    : typeContenu_(std::move(typeContenu)), identifiant_(std::move(identifiant)),
      nom_(std::move(nom)), code_(CoderBase64Lignes(octets)) {}
