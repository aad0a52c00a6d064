// Language.h: the language of a program's messages.
//
// Rules callers rely on:
//  - SetUpLanguage is called first thing in main, before any text is written: it chooses the
//    language from the environment as GNU programs do (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and
//    takes the translations from share/locale/ beside the program's own folder (bin/../share/
//    locale installed, build/share/locale in the build tree).
//  - Only the messages follow the language; numbers are read and written the C way.
#pragma once

#include <string>

namespace cli {

void SetUpLanguage();

// The folder of the translations for the program at `programPath`.
std::string LocaleDirOf(const std::string& programPath);

}  // namespace cli
