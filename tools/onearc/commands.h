// The three things onearc does. Each returns the process's exit status and
// tells what went wrong on the error stream.
#pragma once

#include <string>
#include <vector>

// Packs the files (or NAME=FILE pairs, or whole directories) into a new archive.
int CreateArchive(const std::string& archive, const std::vector<std::string>& inputs);
// Prints offset, size and name of every member.
int ListArchive(const std::string& archive);
// Writes the named members (all when none are named) below directory.
int ExtractArchive(const std::string& archive, const std::vector<std::string>& names,
                   const std::string& directory);
