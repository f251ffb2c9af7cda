// The writing of a save's pieces (WritePieces) over any sequence of pieces:
// bytes in memory, stretches of an original file (copied within the system,
// or from memory when the file is not to be read), stretches of that file
// mapped, and fills; into a new file (where zeros may stay holes) or over
// an old one longer than the result. The file written must hold exactly the
// pieces' bytes in order, and a new one be exactly as long as they are.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/save_pieces.h"
#include "fuzz_input.h"

namespace {

using namespace corvane;
using fuzz::Check;
using fuzz::FuzzInput;

constexpr std::int64_t kOriginal = 256 * 1024;

// A file in memory, holding bytes.
int MemoryFile(const std::string& bytes) {
    const int fd = ::memfd_create("save_pieces_fuzz", MFD_CLOEXEC);
    Check(fd >= 0, "memfd_create");
    Check(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
          "pwrite");
    return fd;
}

std::string Contents(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    Check(::pread(fd, bytes.data(), bytes.size(), 0) == size, "pread");
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    std::string original(static_cast<std::size_t>(kOriginal), '\0');
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<char>(i * 131 + i / 509);
    const int file = MemoryFile(original);
    const auto* mapped = static_cast<const std::uint8_t*>(
        ::mmap(nullptr, original.size(), PROT_READ, MAP_PRIVATE, file, 0));
    Check(mapped != MAP_FAILED, "mmap");
    // Bytes held in memory that differ from the file's, for pieces that are
    // stretches of it: which of the two was written shows.
    std::string held = original;
    for (char& c : held) c = static_cast<char>(~c);

    PieceWriting how;
    how.fresh = in.Flag();
    how.fromFile = in.Flag();
    const bool fileOpen = in.Flag();
    std::vector<std::string> texts;
    texts.reserve(64);
    std::vector<SavePiece> pieces;
    std::string expected;
    bool writable = true;  // no piece that only the file holds, unread
    bool anyMapped = false;
    while (!in.empty() && pieces.size() < 64 && expected.size() < (8u << 20)) {
        const std::uint8_t kind = in.Byte() % 4;
        if (kind == 0) {
            texts.push_back(in.Text(300));
            const std::string& t = texts.back();
            pieces.push_back({{SpanKind::Memory, reinterpret_cast<const std::uint8_t*>(t.data()),
                               static_cast<std::int64_t>(t.size())}});
            expected += t;
        } else if (kind == 1 || kind == 2) {
            const std::int64_t at = in.Number(0, kOriginal);
            const std::int64_t n = in.Number(0, kOriginal - at);
            const bool inMemory = kind == 1;
            const Span span = inMemory
                                  ? Span{SpanKind::Memory,
                                         reinterpret_cast<const std::uint8_t*>(held.data()) + at, n}
                                  : Span{SpanKind::Mapped, mapped + at, n};
            pieces.push_back({span, at});
            anyMapped = anyMapped || !inMemory;
            const bool copied = fileOpen && how.fromFile;
            if (!copied && !inMemory && !how.fromFile && n > 0) writable = false;
            expected +=
                copied || !inMemory
                    ? original.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(n))
                    : held.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
        } else {
            const std::uint8_t value = in.Flag() ? 0 : in.Byte();
            // Longer than the buffer a fill goes through, at times.
            const std::int64_t n = in.Number(0, 5 << 19);
            pieces.push_back({{SpanKind::Fill, nullptr, n, value}});
            expected.append(static_cast<std::size_t>(n), static_cast<char>(value));
        }
    }
    SaveBytes bytes;
    for (const SavePiece& piece : pieces) bytes.size += piece.span.length;
    bytes.forEach = [&](const std::function<int(const SavePiece&)>& visit) {
        for (const SavePiece& piece : pieces) {
            if (const int err = visit(piece)) return err;
        }
        return 0;
    };
    bytes.file = fileOpen ? file : -1;

    // An old file longer than what is written over it, or a new one.
    const std::string old = how.fresh ? std::string() : std::string(expected.size() + 100, 'o');
    const int out = MemoryFile(old);
    const int err = WritePieces(out, bytes, how);
    Check(HeldInMemory(bytes) == !anyMapped, "held in memory unless a span is mapped");
    if (!writable) {
        Check(err == EBUSY, "a piece only the file holds, unread, stops the writing");
    } else {
        Check(err == 0, "written", std::to_string(err));
        const std::string written = Contents(out);
        if (how.fresh) {
            Check(written == expected, "a new file holds the pieces and nothing else");
        } else {
            Check(
                written.size() == old.size() && written.compare(0, expected.size(), expected) == 0,
                "an old file holds the pieces, then what it held");
        }
    }
    ::close(out);
    ::munmap(const_cast<std::uint8_t*>(mapped), original.size());
    ::close(file);
    return 0;
}
