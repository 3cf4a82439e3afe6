#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/files/one_format.h"
#include "member_paths.h"

namespace fs = std::filesystem;

namespace {

bool Fail(const std::string& message)
{
    std::fprintf(stderr, "onearc: %s\n", message.c_str());
    return false;
}

bool ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return Fail(path.string() + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(path.string() + ": cannot be read");
    return true;
}

// Writes beside the destination first, so that a failure never leaves half a file.
bool WriteWholeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::size_t from,
                    std::size_t count)
{
    fs::path temporary = path;
    temporary += ".onearc-part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data() + from), std::streamsize(count));
        if (!out.flush()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return Fail(path.string() + ": cannot be written");
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return Fail(path.string() + ": cannot be written");
    }
    return true;
}

bool AddMember(OneInput& members, std::vector<std::string>& names, const std::string& name,
               const fs::path& file)
{
    if (!IsValidOneName(name)) return Fail("'" + PrintableName(name) + "': a member name has 1 to 1023 bytes and no byte 0x00 or 0xFF");
    if (HasNameIgnoringCase(names, name)) return Fail("'" + PrintableName(name) + "' is given twice");
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) return false;
    names.push_back(name);
    members.emplace_back(name, std::move(bytes));
    return true;
}

// Every regular file below directory, in name order, named by its relative path.
bool AddDirectory(OneInput& members, std::vector<std::string>& names, const fs::path& directory)
{
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path());
    if (error) return Fail(directory.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        if (!AddMember(members, names, MemberNameFor(file.lexically_relative(directory)), file)) return false;
    return true;
}

bool AddInput(OneInput& members, std::vector<std::string>& names, const std::string& input)
{
    std::size_t equals = input.find('=');
    std::string name = equals == std::string::npos ? std::string() : input.substr(0, equals);
    fs::path file = equals == std::string::npos ? input : input.substr(equals + 1);
    std::error_code error;
    if (name.empty() && fs::is_directory(file, error)) return AddDirectory(members, names, file);
    if (name.empty()) name = file.filename().string();
    return AddMember(members, names, name, file);
}

bool LoadDirectory(const std::string& archive, std::vector<std::uint8_t>& bytes, std::vector<OneMember>& members)
{
    if (!ReadWholeFile(archive, bytes)) return false;
    if (!ReadOneDirectory(bytes.data(), bytes.size(), members)) return Fail(archive + ": not a ONE archive");
    std::int32_t count = OneEntryCount(bytes.data());
    if (count > 0 && std::size_t(count) > members.size())
        std::fprintf(stderr, "onearc: %s: %zu damaged directory entries passed over\n", archive.c_str(),
                     std::size_t(count) - members.size());
    return true;
}

// Creates the member's directories below the target, refusing to follow a
// link anywhere on the way: a link could lead outside the target.
bool PrepareOutputPath(const fs::path& directory, const fs::path& relative)
{
    fs::path at = directory;
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        at /= *part;
        std::error_code error;
        fs::file_status status = fs::symlink_status(at, error);
        if (fs::is_symlink(status)) return Fail(at.string() + ": is a link, not followed");
        if (std::next(part) == relative.end()) break;
        if (!fs::exists(status) && !fs::create_directory(at, error) && error)
            return Fail(at.string() + ": " + error.message());
        if (!fs::is_directory(at, error)) return Fail(at.string() + ": not a directory");
    }
    return true;
}

bool ExtractMember(const std::vector<std::uint8_t>& bytes, const OneMember& member, const fs::path& directory)
{
    fs::path relative = MemberRelativePath(member.name);
    if (relative.empty())
        return Fail("'" + PrintableName(member.name) + "': name would leave the target directory, skipped");
    if (!PrepareOutputPath(directory, relative)) return false;
    if (!WriteWholeFile(directory / relative, bytes, member.offset, member.size)) return false;
    std::printf("%s\n", (directory / relative).string().c_str());
    return true;
}

}  // namespace

int CreateArchive(const std::string& archive, const std::vector<std::string>& inputs)
{
    OneInput members;
    std::vector<std::string> names;
    for (const std::string& input : inputs)
        if (!AddInput(members, names, input)) return 1;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = BuildOneArchive(members);
    } catch (const std::exception& problem) {
        Fail(problem.what());
        return 1;
    }
    return WriteWholeFile(archive, bytes, 0, bytes.size()) ? 0 : 1;
}

int ListArchive(const std::string& archive)
{
    std::vector<std::uint8_t> bytes;
    std::vector<OneMember> members;
    if (!LoadDirectory(archive, bytes, members)) return 1;
    std::printf("%10s %10s  %s\n", "offset", "size", "name");
    for (const OneMember& member : members)
        std::printf("%10u %10u  %s\n", unsigned(member.offset), unsigned(member.size),
                    PrintableName(member.name).c_str());
    return 0;
}

int ExtractArchive(const std::string& archive, const std::vector<std::string>& names, const std::string& directory)
{
    std::vector<std::uint8_t> bytes;
    std::vector<OneMember> members;
    if (!LoadDirectory(archive, bytes, members)) return 1;
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        Fail(directory + ": not a directory");
        return 1;
    }

    bool ok = true;
    std::vector<std::string> done;
    for (const OneMember& member : members) {
        // The game reads the first of several members of one name; so do we.
        if (HasNameIgnoringCase(done, member.name)) continue;
        if (!names.empty() && !HasNameIgnoringCase(names, member.name)) continue;
        done.push_back(member.name);
        ok = ExtractMember(bytes, member, directory) && ok;
    }
    for (const std::string& name : names)
        if (!HasNameIgnoringCase(done, name)) ok = Fail("'" + PrintableName(name) + "': no such member");
    return ok ? 0 : 1;
}
