// Writing files only where onearc was asked to: below the directory the
// user named no symbolic link is followed, and every file is written into a
// new temporary file that no existing path can stand in for, then renamed
// into place, so that a failure never leaves half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// An open directory, closed when dropped.
class OutputDirectory {
public:
    OutputDirectory() = default;
    OutputDirectory(OutputDirectory&& other) noexcept;
    OutputDirectory& operator=(OutputDirectory&& other) noexcept;
    OutputDirectory(const OutputDirectory&) = delete;
    OutputDirectory& operator=(const OutputDirectory&) = delete;
    ~OutputDirectory();

    // The directory as the user named it; a link there is the user's own choice.
    static OutputDirectory Open(const std::filesystem::path& path, std::string& problem);
    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }

    // The directory at relative below this one, made where missing. Refuses
    // to pass through a link or anything that is not a directory.
    OutputDirectory Descend(const std::filesystem::path& relative, std::string& problem) const;
    // True if name here is a symbolic link (which is never written through).
    bool IsLink(const std::string& name) const;
    // Puts a file of these bytes at name, replacing what name held (a link
    // itself, never its target).
    bool Replace(const std::string& name, const std::uint8_t* data, std::size_t size,
                 std::string& problem) const;

private:
    OutputDirectory(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int CreateTemporary(std::string& name, std::string& problem) const;

    int fd_ = -1;
    std::filesystem::path path_;  // for messages
};
