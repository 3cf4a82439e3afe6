/*
 * Converts between member names, which are byte strings, and file system paths, and compares names
 * without regard to ASCII case. A name that does not fit below a target directory comes back as an
 * empty path, which callers must check for.
 */
#include "member_paths.h"

#include <cstdio>

namespace {

// Folded by hand, so the locale has no influence and bytes above 0x7F stay unchanged.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string FoldCase(std::string name) {
    for (char& c : name) c = LowerAscii(c);
    return name;
}

}  // namespace

std::string PrintableName(const std::string& name) {
    std::string shown;
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7F) {
            shown.push_back(char(c));
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return shown;
}

std::filesystem::path MemberRelativePath(const std::string& name) {
    std::filesystem::path relative;
    std::string part;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        // A separator is imagined after the last byte, to close the final part. It also makes an
        // empty name or a trailing slash, as in "a/", end in an empty part and be refused.
        char c = i < name.size() ? name[i] : '/';
        if (c != '/' && c != '\\') {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
            part.push_back(c);
            continue;
        }
        if (part.empty() || part == "." || part == "..") return {};
        relative /= part;
        part.clear();
    }
    return relative;
}

std::string MemberNameFor(const std::filesystem::path& relative) {
    std::string name;
    for (const auto& part : relative) {
        if (!name.empty()) name.push_back('\\');
        name += part.string();
    }
    return name;
}

bool NameSet::Insert(const std::string& name) { return folded_.insert(FoldCase(name)).second; }

bool NameSet::Contains(const std::string& name) const { return folded_.count(FoldCase(name)) != 0; }
