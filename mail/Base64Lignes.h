#pragma once
// Base64 in lines of 76 characters, each ended by CR LF (RFC 2045): the body of every part of a
// message that carries a file's bytes as they are.
#include <QByteArray>

QByteArray CoderBase64Lignes(const QByteArray& octets);
