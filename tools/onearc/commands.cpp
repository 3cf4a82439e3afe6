/*
 * Carries out the create, list and extract commands. Creating gathers all members in memory,
 * turning away repeated names, before the archive is built and written. Listing and extracting
 * both start from LoadDirectory, which reads the whole archive; members refer to its bytes by
 * offset and size, so that buffer has to stay alive while they are extracted. Creation gives up at
 * the first error, whereas extraction goes on past a failed member and lets the exit status tell
 * of it.
 */
#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "engine/files/one_format.h"
#include "member_paths.h"
#include "output_files.h"

namespace fs = std::filesystem;

namespace {

// The result is always false, so a caller can report and give up in one statement.
bool Fail(const std::string& message) {
    std::fprintf(stderr, "onearc: %s\n", message.c_str());
    return false;
}

bool ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // A missing path ends here too: given an error code, is_regular_file answers false instead of
    // throwing.
    if (!fs::is_regular_file(path, error)) return Fail(path.string() + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(path.string() + ": cannot be read");
    return true;
}

// Replaces the file at path (a link there is replaced, not followed).
bool WriteWholeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string problem;
    // An archive given as a bare file name has an empty parent path, which Open takes as the
    // current directory.
    OutputDirectory directory = OutputDirectory::Open(path.parent_path(), problem);
    if (!directory.IsOpen()) return Fail(problem);
    if (!directory.Replace(path.filename().string(), bytes.data(), bytes.size(), problem))
        return Fail(problem);
    return true;
}

bool AddMember(OneInput& members, NameSet& names, const std::string& name, const fs::path& file) {
    if (!IsValidOneName(name))
        return Fail("'" + PrintableName(name) +
                    "': a member name has 1 to 1023 bytes and no byte 0x00 or 0xFF");
    // The name is claimed before the file is read, so a repeated name costs no reading. If reading
    // then fails, the whole creation ends, and the claimed name does not matter.
    if (!names.Insert(name)) return Fail("'" + PrintableName(name) + "' is given twice");
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) return false;
    members.emplace_back(name, std::move(bytes));
    return true;
}

// Every regular file below directory, in name order, named by its relative path.
bool AddDirectory(OneInput& members, NameSet& names, const fs::path& directory) {
    std::error_code error;
    std::vector<fs::path> files;
    // The loop stops on an error as well as at the end; the check after it tells the two apart.
    for (fs::recursive_directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path());
    if (error) return Fail(directory.string() + ": " + error.message());
    // The file system lists entries in no fixed order; sorting gives the same tree the same member
    // order each time.
    std::sort(files.begin(), files.end());
    // With directory "art", the file "art/ui/logo.pix" becomes the member "ui\logo.pix".
    for (const fs::path& file : files)
        if (!AddMember(members, names, MemberNameFor(file.lexically_relative(directory)), file))
            return false;
    return true;
}

// NAME=FILE, unless the whole argument names something that exists: a file
// called a=b.pix is taken as that file.
bool AddInput(OneInput& members, NameSet& names, const std::string& input) {
    std::error_code error;
    std::size_t equals = input.find('=');
    // symlink_status looks at the link itself, so even a link that leads nowhere counts as an
    // existing file name.
    if (fs::exists(fs::symlink_status(input, error))) equals = std::string::npos;
    std::string name = equals == std::string::npos ? std::string() : input.substr(0, equals);
    fs::path file = equals == std::string::npos ? input : input.substr(equals + 1);
    // A directory is taken whole only when no name was given; NAME=DIRECTORY goes on to AddMember
    // and fails there as not a regular file. An argument such as "=x.pix" has an empty name and is
    // treated like plain "x.pix".
    if (name.empty() && fs::is_directory(file, error)) return AddDirectory(members, names, file);
    if (name.empty()) name = file.filename().string();
    return AddMember(members, names, name, file);
}

// Damage to single entries brings a warning but still counts as success, so the intact members
// remain usable.
bool LoadDirectory(const std::string& archive, std::vector<std::uint8_t>& bytes,
                   std::vector<OneMember>& members) {
    if (!ReadWholeFile(archive, bytes)) return false;
    if (!ReadOneDirectory(bytes.data(), bytes.size(), members))
        return Fail(archive + ": not a ONE archive");
    // A damaged header can hold a negative count, which is treated as 0.
    std::int32_t count = std::max(OneEntryCount(bytes.data()), 0);
    // The number of entries that the file has room for, at most the promised count. The
    // subtraction is unsigned and needs a file of at least OneHeaderSize bytes. If 10 are
    // promised, 7 fit and 6 were accepted, the messages report 1 damaged entry and an end after 7
    // of 10.
    std::size_t present =
        std::min(std::size_t(count), (bytes.size() - OneHeaderSize) / OneEntrySize);
    if (present > members.size())
        std::fprintf(stderr, "onearc: %s: %zu damaged directory entries passed over\n",
                     archive.c_str(), present - members.size());
    if (present < std::size_t(count))
        std::fprintf(stderr, "onearc: %s: the directory ends after %zu of its %d entries\n",
                     archive.c_str(), present, count);
    return true;
}

// Where each member went, by relative path: members the game tells apart
// (a\b and a/b) may still name the same file.
using Destinations = std::unordered_map<std::string, std::string>;

bool ExtractMember(const std::vector<std::uint8_t>& bytes, const OneMember& member,
                   const OutputDirectory& target, Destinations& destinations) {
    std::string shown = "'" + PrintableName(member.name) + "'";
    fs::path relative = MemberRelativePath(member.name);
    if (relative.empty()) return Fail(shown + ": name would leave the target directory, skipped");
    // The destination is recorded before anything is written, so a later member with the same path
    // is refused rather than overwriting the earlier one, even if that one fails to be written.
    auto [earlier, added] = destinations.emplace(relative.string(), member.name);
    if (!added)
        return Fail(shown + ": same file as '" + PrintableName(earlier->second) + "', skipped");
    std::string problem;
    OutputDirectory directory = target.Descend(relative.parent_path(), problem);
    if (!directory.IsOpen()) return Fail(problem);
    std::string file = relative.filename().string();
    // Replace would put the new file in the link's place, so this check is what leaves an existing
    // link alone.
    if (directory.IsLink(file))
        return Fail((directory.Path() / file).string() + ": is a link, not followed");
    // Copies straight out of the archive buffer, so offset and size must lie within it.
    if (!directory.Replace(file, bytes.data() + member.offset, member.size, problem))
        return Fail(problem);
    std::printf("%s\n", (target.Path() / relative).string().c_str());
    return true;
}

}  // namespace

int CreateArchive(const std::string& archive, const std::vector<std::string>& inputs) {
    OneInput members;
    NameSet names;
    for (const std::string& input : inputs)
        if (!AddInput(members, names, input)) return 1;
    std::vector<std::uint8_t> bytes;
    // BuildOneArchive reports failure by exception; it is turned into a message and exit status
    // here, before any output file is touched.
    try {
        bytes = BuildOneArchive(members);
    } catch (const std::exception& problem) {
        Fail(problem.what());
        return 1;
    }
    return WriteWholeFile(archive, bytes) ? 0 : 1;
}

int ListArchive(const std::string& archive) {
    std::vector<std::uint8_t> bytes;
    std::vector<OneMember> members;
    if (!LoadDirectory(archive, bytes, members)) return 1;
    std::printf("%10s %10s  %s\n", "offset", "size", "name");
    for (const OneMember& member : members)
        std::printf("%10u %10u  %s\n", unsigned(member.offset), unsigned(member.size),
                    PrintableName(member.name).c_str());
    return 0;
}

int ExtractArchive(const std::string& archive, const std::vector<std::string>& names,
                   const std::string& directory) {
    std::vector<std::uint8_t> bytes;
    std::vector<OneMember> members;
    if (!LoadDirectory(archive, bytes, members)) return 1;
    std::string problem;
    // The target directory itself must exist already; only directories below it are made on the
    // way.
    OutputDirectory target = OutputDirectory::Open(directory, problem);
    if (!target.IsOpen()) {
        Fail(problem);
        return 1;
    }

    NameSet wanted, done;
    for (const std::string& name : names) wanted.Insert(name);
    Destinations destinations;
    bool ok = true;
    for (const OneMember& member : members) {
        // An empty set means that no names were given, and then all members are extracted.
        if (!wanted.Empty() && !wanted.Contains(member.name)) continue;
        // The game reads the first of several members of one name; so do we.
        if (!done.Insert(member.name)) continue;
        // ExtractMember stands on the left of && so that it still runs after an earlier member has
        // failed.
        ok = ExtractMember(bytes, member, target, destinations) && ok;
    }
    // A name enters done as soon as its member is found, even if extracting it failed, so this
    // loop complains only about names that matched nothing.
    for (const std::string& name : names)
        if (!done.Contains(name)) ok = Fail("'" + PrintableName(name) + "': no such member");
    return ok ? 0 : 1;
}
