// Shared by the fuzz targets: a private working directory, the headless
// platform, and the input written as a loose file or an archive member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Once per process: makes a fresh directory below $TMPDIR (best a tmpfs),
// makes it the current directory and points HOME and XDG_CONFIG_HOME into
// it, then starts the headless platform (with its display when asked).
// Called at the start of every input: the first call sets up the program.
void StartFuzzing(bool withDisplay);
const std::string& FuzzDirectory();

// Writes bytes to a file below the current directory.
void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size);
// Writes an archive holding the bytes as member `name`, followed by a member
// of other bytes (`after`): a reader that runs past its member reads those.
void WriteArchive(const std::string& archive, const std::string& name, const std::uint8_t* data,
                  std::size_t size, const std::vector<std::uint8_t>& after);
// Whether loose files and members are compared: QUILLORY_FUZZ_NO_MEMBER_CHECK
// turns it off, to fuzz on past a known fault while it is being mended.
bool CompareWithMember();
// Fails the run (libFuzzer reports it with the input) when the condition is false.
void Require(bool condition, const char* what);
