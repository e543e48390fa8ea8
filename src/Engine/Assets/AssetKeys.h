#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Asset keys ("Assets/_Game/Inventory/Prefabs/Apple.prefab") and the files they name under the content folder.
// Keys are often built from content text (an item type, an alignment name); whatever that text holds, a key
// never reaches outside the content folder: anything that could is refused with an AssetKeyError.
class AssetKeys {
public:
    static constexpr std::string_view Prefix = "Assets/";

    // A key: "Assets/" and then names separated by single "/"; no "." or ".." step, no backslash, no control
    // character, nothing after a last "/".
    static void Validate(std::string_view key);
    static bool IsValid(std::string_view key);
    // A name that goes into a key: not empty, no "/", "\\", "..", control character (NUL included).
    static void ValidateName(std::string_view name);
    // The pattern with {0} replaced by the name ("Assets/_Game/Inventory/Prefabs/{0}.prefab", "Apple"), the name
    // and the key that results both checked.
    static std::string Format(std::string_view pattern, std::string_view name);
    static std::string Format(std::string_view pattern, long long number);
    // A resource path ("Localization/LocalizationText"): names separated by "/", checked like a key's.
    static void ValidateResourcePath(std::string_view path);

    // The file or folder a valid key names under the content folder (Application::AssetsDirectory()). A key that a
    // link inside the folder would take outside it is refused like an invalid one.
    static std::filesystem::path FileOf(std::string_view key);
    // Forgets where the content folder's folders were found to really be (kept until the engine resets).
    static void ForgetResolvedFolders();
    // The key of a file under the content folder; empty when the file is not inside it.
    static std::string KeyOf(const std::filesystem::path& file);
};

}  // namespace Engine
