/*
 * Translates language codes to enum values and those to English names, with both lookups scanning
 * one constant table from the front.
 */
#include "Engine/SystemLanguage.h"

#include <cctype>
#include <string>

namespace Engine {

namespace {
struct Entry {
    std::string_view Code;
    SystemLanguage Language;
    std::string_view Name;
};
constexpr Entry Languages[] = {
    {"en", SystemLanguage::English, "English"},       {"ja", SystemLanguage::Japanese, "Japanese"},
    {"fr", SystemLanguage::French, "French"},         {"de", SystemLanguage::German, "German"},
    {"es", SystemLanguage::Spanish, "Spanish"},       {"it", SystemLanguage::Italian, "Italian"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"}, {"ru", SystemLanguage::Russian, "Russian"},
    {"ko", SystemLanguage::Korean, "Korean"},         {"zh", SystemLanguage::Chinese, "Chinese"},
};
}  // namespace

SystemLanguage SystemLanguageFromCode(std::string_view code) {
    std::string head;
    // Only the part before the first separator counts, in lower case: "JA_jp" gives "ja". The
    // whole part must match, so "jav" is Unknown, as is an empty code.
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        head.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const Entry& e : Languages)
        if (e.Code == head) return e.Language;
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const Entry& e : Languages)
        if (e.Language == language) return e.Name;
    return "Unknown";
}

}  // namespace Engine
