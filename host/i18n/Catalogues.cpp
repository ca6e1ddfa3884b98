// SPDX-License-Identifier: MIT
#include "Catalogues.h"

// Looks texts up in the chosen language first and in English second. The constructor loads the
// files once and keeps a flag for each; Translate only reads them. Text also writes to the cache
// texts_, so calls to it from several threads need a lock around them.
Catalogues::Catalogues(const std::string& folder, const std::string& language) : language_(language)
{
    const QString base = QString::fromStdString(folder) + QStringLiteral("/dimen_");
    haveEnglish_ = english_.load(base + QStringLiteral("en.qm"));
    // With "en" chosen, the fallback alone serves, and the file isn't loaded twice.
    if (language != "en") haveChosen_ = chosen_.load(base + QString::fromStdString(language) + QStringLiteral(".qm"));
}

QString Catalogues::Translate(const char* context, const QString& source) const
{
    const QByteArray utf8 = source.toUtf8();
    for (const auto& [loaded, translator] : {std::pair{haveChosen_, &chosen_}, std::pair{haveEnglish_, &english_}}) {
        if (!loaded) continue;
        const QString text = translator->translate(context, utf8.constData());
        if (!text.isEmpty()) return text;
    }
    return {};
}

const char16_t* Catalogues::Text(const char16_t* key)
{
    const std::u16string k(key);
    auto found = texts_.find(k);
    if (found == texts_.end()) {
        const QString text = Translate("dimen", QString::fromUtf16(key));
        // A missing key is cached as its own text, so it is searched for only once.
        found = texts_.emplace(k, text.isNull() ? k : text.toStdU16String()).first;
    }
    return found->second.c_str();
}
