// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QTranslator>

#include <map>
#include <string>

// The compiled catalogues of one language plus the English one behind it.
// Texts by key live in context "dimen"; dialog texts in the context named by
// the dialog key; menu texts in "menu".
class Catalogues {
public:
    // Loads "<folder>/dimen_<language>.qm" and "<folder>/dimen_en.qm"; a missing
    // file simply contributes nothing.
    Catalogues(const std::string& folder, const std::string& language);

    // The translation of `source`: the language's, else English, else a null QString.
    QString Translate(const char* context, const QString& source) const;

    // The text of `key` in context "dimen", or the key itself when no catalogue
    // has it. The pointer stays valid for the life of the object.
    const char16_t* Text(const char16_t* key);

    const std::string& Language() const { return language_; }

private:
    std::string language_;
    QTranslator chosen_, english_;
    bool haveChosen_ = false, haveEnglish_ = false;
    std::map<std::u16string, std::u16string> texts_;  // node-based: pointers to the texts stay put
};
