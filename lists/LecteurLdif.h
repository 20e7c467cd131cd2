#pragma once
// Contacts of an LDIF address-book export (Thunderbird, an LDAP directory): records separated
// by blank lines, each giving a name by "givenName" and "sn", else "cn", and its addresses by
// "mail" and "mozillaSecondEmail". Lines are unfolded and values decoded (base64 "attr:: …")
// by OpenLDAP's ldif functions; a value by URL ("attr:< …") is never fetched.
#include <QString>
#include <QStringView>
#include <functional>

// True when the text's first line that is neither blank nor a comment is "dn:" or "version:".
bool EstLdif(QStringView texte);

class LecteurLdif {
public:
    void Ligne(QStringView ligne, const std::function<void(QString)>& trouve);
    void Terminer(const std::function<void(QString)>& trouve);

private:
    QByteArray enregistrement_;
};
