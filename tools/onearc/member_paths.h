// Member names and the files they come from or go to.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>

// A member name as shown to a person: bytes outside printable ASCII as \xNN.
std::string PrintableName(const std::string& name);
// The relative path a member is extracted to ('\' and '/' both separate
// directories), or empty when the name could leave the target directory
// (absolute, "..", ".", empty parts, control characters).
std::filesystem::path MemberRelativePath(const std::string& name);
// The name a file gets inside a directory added whole: its relative path
// with '\' separators, as the game writes paths.
std::string MemberNameFor(const std::filesystem::path& relative);

// Member names as the game tells them apart: letters A to Z in any case are
// the same, so the game's lookups would never reach a second such name.
// Hashed, so that checking thousands of names stays quick.
class NameSet {
public:
    // False (and nothing added) if the set holds the name already.
    bool Insert(const std::string& name);
    bool Contains(const std::string& name) const;
    bool Empty() const { return folded_.empty(); }

private:
    std::unordered_set<std::string> folded_;  // names with A to Z as a to z
};
