#include "Engine/Assets/AssetKeys.h"

#include <string>
#include <system_error>
#include <unordered_map>

#include <fmt/format.h>

#include "Engine/Application.h"
#include "Engine/Assets/AssetKeyError.h"
#include "Engine/Text/CompositeFormat.h"

namespace Engine {
namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            out += fmt::format("\\x{:02X}", u);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The first reason `segments` ("a/b/c") are not a safe relative path, or empty.
std::string ProblemOfSegments(std::string_view segments) {
    if (segments.empty()) return "it names nothing";
    for (char c : segments) {
        auto u = static_cast<unsigned char>(c);
        if (c == '\\') return "it holds a backslash";
        if (u < 0x20 || u == 0x7F) return "it holds a control character";
    }
    if (segments.front() == '/') return "it is an absolute path";
    size_t start = 0;
    while (true) {
        size_t slash = segments.find('/', start);
        std::string_view part = segments.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty()) return slash == std::string_view::npos ? "it ends in \"/\"" : "it holds an empty step \"//\"";
        if (part == "..") return "it has a \"..\" step";
        if (part == ".") return "it has a \".\" step";
        if (slash == std::string_view::npos) return {};
        start = slash + 1;
    }
}

// Whether `path` is `folder` or lies below it; both already resolved.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

void AssetKeys::Validate(std::string_view key) {
    if (!key.starts_with(Prefix)) {
        if (!key.empty() && (key.front() == '/' || key.front() == '\\' || (key.size() > 1 && key[1] == ':')))
            throw AssetKeyError(std::string(key),
                                "The asset key " + Quoted(key) + " is refused: it is an absolute path");
        throw AssetKeyError(std::string(key), "The asset key " + Quoted(key) + " is refused: keys start with \"" +
                                                  std::string(Prefix) + "\"");
    }
    std::string problem = ProblemOfSegments(key.substr(Prefix.size()));
    if (!problem.empty())
        throw AssetKeyError(std::string(key), "The asset key " + Quoted(key) + " is refused: " + problem);
}

bool AssetKeys::IsValid(std::string_view key) {
    try {
        Validate(key);
        return true;
    } catch (const AssetKeyError&) {
        return false;
    }
}

void AssetKeys::ValidateName(std::string_view name) {
    std::string problem;
    if (name.empty()) {
        problem = "it is empty";
    } else if (name.find('/') != std::string_view::npos) {
        problem = "it holds a \"/\"";
    } else if (name.find('\\') != std::string_view::npos) {
        problem = "it holds a backslash";
    } else if (name.find("..") != std::string_view::npos) {
        problem = "it holds \"..\"";
    } else {
        for (char c : name) {
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F) problem = "it holds a control character";
        }
    }
    if (!problem.empty())
        throw AssetKeyError(std::string(name), "The name " + Quoted(name) + " cannot go into an asset key: " + problem);
}

std::string AssetKeys::Format(std::string_view pattern, std::string_view name) {
    ValidateName(name);
    std::string key;
    try {
        key = CompositeFormat::Format(pattern, name);
    } catch (const FormatError& e) {
        throw AssetKeyError(std::string(pattern),
                            "The key pattern " + Quoted(pattern) + " is not a format with {0}: " + e.what());
    }
    Validate(key);
    return key;
}

std::string AssetKeys::Format(std::string_view pattern, long long number) {
    return Format(pattern, std::to_string(number));
}

void AssetKeys::ValidateResourcePath(std::string_view path) {
    std::string problem = ProblemOfSegments(path);
    if (!problem.empty())
        throw AssetKeyError(std::string(path), "The resource path " + Quoted(path) + " is refused: " + problem);
}

namespace {

// Where folders really are, worked out once each: a level change asks for a hundred files in a handful of folders,
// and resolving every step of every path again was most of what naming a file cost. Only folders that exist are
// kept; the files themselves are looked at each time. Emptied with the asset loader's reset.
class RealFolders {
public:
    // `folder` resolved (links followed), or empty when that fails.
    std::filesystem::path Of(const std::filesystem::path& folder) {
        const std::string& text = folder.native();
        if (auto it = _byPath.find(text); it != _byPath.end()) return it->second;
        std::error_code ec;
        std::filesystem::path real = std::filesystem::weakly_canonical(folder, ec);
        if (ec) return {};
        if (std::filesystem::is_directory(folder, ec)) _byPath.emplace(text, real);
        return real;
    }
    void Clear() { _byPath.clear(); }

private:
    std::unordered_map<std::string, std::filesystem::path> _byPath;
};

RealFolders& Folders() {
    static RealFolders folders;
    return folders;
}

}  // namespace

std::filesystem::path AssetKeys::FileOf(std::string_view key) {
    Validate(key);
    const std::filesystem::path root = Application::AssetsDirectory();
    std::filesystem::path file = root / std::filesystem::path(std::string(key.substr(Prefix.size())));
    // The key itself cannot step out, but a link inside the content folder could: where the file really is must
    // still be inside the folder (itself resolved, so a content folder that is a link works). A file that is not a
    // link is where its folder really is; one that is a link is followed all the way.
    const std::filesystem::path realRoot = Folders().Of(root);
    if (realRoot.empty()) return file;
    std::error_code ec;
    std::filesystem::path realFile;
    std::error_code missing;  // a file not there yet is where its folder is
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, missing))) {
        realFile = std::filesystem::weakly_canonical(file, ec);
    } else {
        const std::filesystem::path realFolder = Folders().Of(file.parent_path());
        if (realFolder.empty()) ec = std::make_error_code(std::errc::no_such_file_or_directory);
        realFile = realFolder / file.filename();
    }
    if (ec || !IsInside(realFile, realRoot))
        throw AssetKeyError(std::string(key),
                            "The asset key " + Quoted(key) + " is refused: a link takes it out of the content folder");
    return file;
}

void AssetKeys::ForgetResolvedFolders() { Folders().Clear(); }

std::string AssetKeys::KeyOf(const std::filesystem::path& file) {
    auto root = Application::AssetsDirectory().lexically_normal();
    auto relative = file.lexically_normal().lexically_relative(root);
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return {};
    std::string key = std::string(Prefix) + relative.generic_string();
    return IsValid(key) ? key : std::string();
}

}  // namespace Engine
