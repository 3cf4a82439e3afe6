// Member names and the files they come from or go to.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A member name as shown to a person: bytes outside printable ASCII as \xNN.
std::string PrintableName(const std::string& name);
// The relative path a member is extracted to ('\' and '/' both separate
// directories), or empty when the name could leave the target directory
// (absolute, "..", ".", empty parts, control characters).
std::filesystem::path MemberRelativePath(const std::string& name);
// The name a file gets inside a directory added whole: its relative path
// with '\' separators, as the game writes paths.
std::string MemberNameFor(const std::filesystem::path& relative);
// True if name appears (letters A to Z in any case) among names: the game's
// lookups would never reach the second one.
bool HasNameIgnoringCase(const std::vector<std::string>& names, const std::string& name);
