#pragma once
// Base of every failure the program reports: it carries the French text the user reads, and
// its kind, which those who decide what follows a failure switch over.
#include <QString>
#include <exception>

enum class GenreErreur {
    // None of the kinds below: nothing is known of whose fault it is.
    Autre,
    // The connection failed, broke or stayed silent.
    Socket,
    ConnexionFermee,
    // The server refused a step; the error carries its reply.
    ReponseSMTP,
    // The TLS library is missing or failed.
    TLS,
    // The login was refused or the server's certificate changed.
    Session,
    // The address cannot travel as it stands.
    Adresse,
};

class Erreur : public std::exception {
public:
    explicit Erreur(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const { return message_; }
    virtual GenreErreur Genre() const { return GenreErreur::Autre; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
