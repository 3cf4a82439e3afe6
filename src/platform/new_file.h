// A new file that appears whole or not at all and never takes the place of
// one that exists (screendumps).
#pragma once

#include <cstddef>
#include <string>

enum class NewFileResult { Written, NameTaken, Failed };

// Writes the bytes to a hidden temporary file beside the game path, then
// gives it that name only when it is whole and on disk. NameTaken when a
// file (or link, even one pointing nowhere) of that name exists: it is left
// as it is. Failed, with the reason in *why, when the file could not be
// written; nothing of the attempt is left then.
NewFileResult CreateNewGameFile(const char* path, const void* data, std::size_t size,
                                std::string* why);

// Whether a file or link (even one pointing nowhere) of that name exists:
// asked before the contents of a new file are made.
bool GameFileNameTaken(const char* path);

// Tests: called with the temporary file's path once its bytes are written,
// before it is given its name (null: none).
void SetNewFileHook(void (*written)(const std::string& temporary));
