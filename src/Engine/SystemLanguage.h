#pragma once

#include <string_view>

namespace Engine {

// The languages a device can be set to, as far as the game tells them apart.
enum class SystemLanguage {
    Unknown,
    English,
    Japanese,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Korean,
    Chinese,
};

// From a two-letter code ("ja", "en", also "ja_JP" or "ja-JP"); Unknown for codes outside the list.
SystemLanguage SystemLanguageFromCode(std::string_view code);
std::string_view SystemLanguageName(SystemLanguage language);

}  // namespace Engine
