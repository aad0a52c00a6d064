// The player's language: GNU gettext over glibc's libintl (the browser build reads the catalogues
// itself: web/language_web.cpp).
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit.h"

namespace {

constexpr const char* kDomain = "pachislot";

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// The locale name the messages' category takes from the environment: LC_ALL, LC_MESSAGES, LANG.
const char* MessagesLocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (IsSet(value)) return value;
    }
    return nullptr;
}

void BindDomain(const std::string& localeDir) {
    bindtextdomain(kDomain, localeDir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    textdomain(kDomain);
}

}  // namespace

namespace kit {

void SetUpLanguage(const std::string& localeDir) {
    if (std::setlocale(LC_MESSAGES, "") == nullptr) {
        // The locale asked for is not installed (ja_JP.UTF-8 on a machine that never generated
        // it): the messages still follow it, under the C library's UTF-8 locale.
        const char* name = MessagesLocaleName();
        if (IsSet(name) && !IsSet(std::getenv("LANGUAGE"))) {
            const std::string language(name, std::strcspn(name, ".@"));
            setenv("LANGUAGE", language.c_str(), 1);
        }
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    BindDomain(localeDir);
}

void SetUpLanguageAs(const std::string& localeDir, const std::string& language) {
    std::string name = language.substr(0, language.find_first_of(".@"));
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    setenv("LANGUAGE", name.c_str(), 1);
    if (std::setlocale(LC_MESSAGES, (name + ".UTF-8").c_str()) == nullptr) std::setlocale(LC_MESSAGES, "C.UTF-8");
    BindDomain(localeDir);
}

// "" stays "" (gettext would give the catalogue's header for it).
const char* Translate(const char* english) { return english[0] == '\0' ? english : dgettext(kDomain, english); }

const char* TranslatePlural(const char* one, const char* many, unsigned long n) {
    return dngettext(kDomain, one, many, n);
}

}  // namespace kit
