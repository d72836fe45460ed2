/*
 * Builds the support mail as text and packs it into a mailto link. Body collects file sizes, the
 * text of "saveexception" and the result of a trial write. The helpers behind it turn file errors
 * into -1, "none", "except" or false, so a damaged save folder still gives a mail. Link does the
 * escaping, so subject and body must be passed to it unescaped.
 */
#include "core/util/errors/SupportMail.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Guid.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Kestrix::Util
{

namespace
{

namespace fs = std::filesystem;

// The percent sign is in the list, so text escaped twice changes again: "%20" would become
// "%2520".
constexpr std::string_view reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

// Gives -1 for a missing file, a folder or a failed query, which keeps 0 for a file that exists
// but is empty.
std::int64_t SizeOf(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return -1;
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

// A file descriptor closed on every path out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int get() const { return fd_; }
    // A second call finds -1 and returns true, so the destructor does nothing after an explicit
    // Close. Callers that need the result of close must call this, since the destructor drops it.
    bool Close()
    {
        if (fd_ < 0)
            return true;
        const bool closed = ::close(fd_) == 0;
        // Cleared even when close failed, because the number may soon belong to another open file.
        fd_ = -1;
        return closed;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        // write may take fewer bytes than offered: if 3 of the 8 bytes of "contents" go out, the
        // next round sends "tents".
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string SupportMail::Subject(const Engine::Guid& incidentId)
{
    return Engine::Format("Tarnwick Error Ref # {0}", incidentId.ToString());
}

std::string SupportMail::Body(const fs::path& saveFolder, std::string_view version)
{
    std::string body = "Please describe what you were doing when you got the error message:";
    body += std::string(8, '\n');
    body += "=== App Debug Info [Do Not Delete] ===\nVersion: ";
    body += version;
    body += "\nData: '" + FileSizes(saveFolder, "settings.json") + "', '" +
            FileSizes(saveFolder, "data.json") + "', '" + FileSizes(saveFolder, "data1.json");
    body +=
        "'\nExp: " + FileSizes(saveFolder, "saveexception") + " " + FileContent(saveFolder, "saveexception");
    body += Engine::Format("\nIO: {0}\n", WriteTest(saveFolder));
    return body;
}

std::string SupportMail::Link(std::string_view address, std::string_view subject, std::string_view body)
{
    return "mailto:" + std::string(address) + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}

std::string SupportMail::Escape(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    // The longest result is three characters for each byte, so the string does not have to grow in
    // the loop.
    out.reserve(text.size() * 3);
    for (const char c : text)
    {
        // char may be signed, and a negative value would index outside the hex table. The byte
        // 0xc3 splits into 12 and 3 and gives "%c3".
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ')
            out += "%20";
        else if (byte < 0x20 || byte > 0x7e || reserved.find(c) != std::string_view::npos)
        {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0f]);
        }
        else
            out.push_back(c);
    }
    return out;
}

std::string SupportMail::FileSizes(const fs::path& folder, std::string_view name)
{
    const std::string file(name);
    return Engine::Format("{0}, {1}", SizeOf(folder / file), SizeOf(folder / (file + ".tmp")));
}

std::string SupportMail::FileContent(const fs::path& folder, std::string_view name)
{
    const fs::path path = folder / std::string(name);
    std::error_code error;
    // A missing file gives "none"; a failed query, such as a folder that may not be searched,
    // gives "except".
    if (!fs::exists(path, error))
        return error ? "except" : "none";
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return "except";
    std::string text;
    std::array<char, 4096> buffer;
    for (;;)
    {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count == 0)
            return text;
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return "except";
        }
        // Only the bytes just read are added, as the rest of the buffer may hold older data.
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

bool SupportMail::WriteTest(const fs::path& folder)
{
    const fs::path path = folder / "test.file";
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0)
        return false;
    // Without fsync the bytes could still wait in memory, and a failing device would go unnoticed.
    const bool written = WriteAll(file.get(), "contents") && ::fsync(file.get()) == 0;
    const bool closed = file.Close();
    std::error_code error;
    // Runs after a failed write too, so that no test file stays in the save folder.
    const bool deleted = fs::remove(path, error) && !error;
    return written && closed && deleted;
}

} // namespace Kestrix::Util
