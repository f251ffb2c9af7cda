/*
 * Describes a document as an ordered run of pieces and writes that run to a descriptor, taking
 * each piece from wherever it can be had. Both BytesOf functions wrap a walk over the document in
 * a callback; WritePieces drives it, keeps the output offset and picks a writer by the kind of
 * piece. An error from one piece stops the walk and comes back through the callback as the result.
 * OpenIfUnchanged can supply the descriptor that lets the pieces of the original be copied from
 * its file.
 */
#include "core/save_pieces.h"

#include <fcntl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "core/posix_calls.h"
#include "core/posix_file.h"
#include "core/span_reads.h"

namespace corvane {
namespace {

// The most bytes of a fill or of a copy through this process at a time.
constexpr std::int64_t kBuffer = std::int64_t{1} << 20;

// Makes buffer n bytes long (of value); ENOMEM when the memory cannot be had.
int Room(std::vector<std::uint8_t>& buffer, std::int64_t n, std::uint8_t value = 0) {
    try {
        buffer.assign(static_cast<std::size_t>(n), value);
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

// Copies n bytes at from in the file in to offset to of out: within the
// system where it can, else through a buffer (another file system that the
// system copies no bytes to, an older system).
int CopyFromFile(int in, std::int64_t from, int out, std::int64_t to, std::int64_t n,
                 ProgressMeter& meter) {
    bool inSystem = true;
    std::vector<std::uint8_t> buffer;
    while (n > 0) {
        const std::int64_t piece = meter.Piece(n);
        ssize_t done = 0;
        if (inSystem) {
            // The call moves the offsets it is given, so it gets copies; from and to advance
            // below, by the count returned, for both ways of copying.
            off_t inAt = static_cast<off_t>(from);
            off_t outAt = static_cast<off_t>(to);
            done = Posix().CopyFileRange(in, &inAt, out, &outAt, static_cast<std::size_t>(piece));
            if (done < 0) {
                if (errno == EINTR) continue;
                // These errors mean that the system cannot copy between these two files. The
                // buffer takes over at the same offsets, since from, to and n are untouched; any
                // other error, such as a full disk, ends the copy.
                if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
                    return errno;
                inSystem = false;
                continue;
            }
        } else {
            if (buffer.empty()) {
                if (const int err = Room(buffer, kBuffer)) return err;
            }
            // A short read is fine: just the bytes that came are written, and the next pass reads
            // on from there.
            done =
                Posix().PRead(in, buffer.data(), static_cast<std::size_t>(std::min(piece, kBuffer)),
                              static_cast<off_t>(from));
            if (done < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            if (done > 0) {
                if (const int err = WriteAll(out, buffer.data(), done, to)) return err;
            }
        }
        // The file holds fewer bytes than when the pieces were made of it.
        if (done == 0) return EIO;
        from += done;
        to += done;
        n -= done;
        if (!meter.Advance(done)) return ECANCELED;
    }
    return 0;
}

int WriteFill(int fd, std::uint8_t value, std::int64_t at, std::int64_t n, bool fresh,
              ProgressMeter& meter) {
    // Nothing is written here, so the file may stay shorter than the fill; WritePieces extends it
    // when no later piece does.
    if (fresh && value == 0) return meter.Advance(n) ? 0 : ECANCELED;
    std::vector<std::uint8_t> buffer;
    // The buffer is filled once and written repeatedly: a fill of 2.5 MiB goes out as 1, 1 and 0.5
    // MiB.
    if (const int err = Room(buffer, std::min(n, kBuffer), value)) return err;
    while (n > 0) {
        const std::int64_t piece = std::min(n, kBuffer);
        if (const int err = WriteAll(fd, buffer.data(), piece, at, &meter)) return err;
        at += piece;
        n -= piece;
    }
    return 0;
}

// Copies a mapped span out through a buffer, each part under the guard.
int WriteMapped(int fd, const Span& span, std::int64_t at, ProgressMeter& meter) {
    std::vector<std::uint8_t> buffer;
    if (const int err = Room(buffer, std::min(span.length, kBuffer))) return err;
    for (std::int64_t done = 0; done < span.length;) {
        Span part = span;
        part.data += done;
        part.length = std::min(kBuffer, span.length - done);
        // A part that cannot be read fails before any of it is written.
        if (!CopySpan(part, buffer.data())) return EIO;
        if (const int err = WriteAll(fd, buffer.data(), part.length, at + done, &meter)) return err;
        done += part.length;
    }
    return 0;
}

}  // namespace

SaveBytes BytesOf(const ByteSpans& spans) {
    SaveBytes bytes;
    bytes.size = spans.Size();
    bytes.forEach = [&spans](const std::function<int(const SavePiece&)>& visit) {
        int err = 0;
        // The walk understands only go on or stop, so the error itself is kept outside in err.
        spans.ForEachSpan(0, spans.Size(), [&](std::int64_t, const Span& span) {
            err = visit({span});
            return err == 0;
        });
        return err;
    };
    return bytes;
}

SaveBytes BytesOf(const CPieceTree& pieces, const CByteSource* original, int originalFd) {
    SaveBytes bytes;
    bytes.size = pieces.Size();
    bytes.file = originalFd;
    bytes.forEach = [&pieces, original,
                     originalFd](const std::function<int(const SavePiece&)>& visit) {
        int err = 0;
        pieces.ForEachPiece(0, pieces.Size(), [&](const Piece& piece) {
            // A piece belongs to the file when its source is the very object original, not one
            // with equal bytes. Its start in the source is then its file offset.
            const bool inFile = originalFd >= 0 && piece.source == original;
            err = visit({piece.ToSpan(), inFile ? piece.start : -1});
            return err == 0;
        });
        return err;
    };
    return bytes;
}

std::int64_t FileClockNow() {
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

UniqueFd OpenIfUnchanged(const std::string& path, const FileStamp& stamp,
                         std::int64_t readBeganNs) {
    constexpr std::int64_t kCoarsestTimes = std::int64_t{2'000'000'000};
    // With a read begun at 10 s, a change at 8 s passes and one a nanosecond later is refused,
    // before the file is even opened.
    if (stamp.changedNs > readBeganNs - kCoarsestTimes) return UniqueFd();
    int fd = -1;
    // O_NONBLOCK keeps the open from hanging should the path now name a pipe. The descriptor is
    // stored from inside the lambda because the retry hands back an error number.
    if (RetryInterrupted([&] {
            return fd = Posix().Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
        }) != 0)
        return UniqueFd();
    UniqueFd file(fd);
    // The stamp is taken from the open descriptor, not the path, so a rename in between cannot
    // make the check speak of another file.
    if (CompareStamp(stamp, StampOfFile(file.get())) != StampCheck::kUnchanged) return UniqueFd();
    return file;
}

bool HeldInMemory(const SaveBytes& bytes) {
    // EBUSY serves here just as a nonzero value that ends the walk at the first mapped piece.
    return bytes.forEach([](const SavePiece& piece) {
        return piece.span.kind == SpanKind::Mapped ? EBUSY : 0;
    }) == 0;
}

int WritePieces(int fd, const SaveBytes& bytes, const PieceWriting& how) {
    ProgressMeter none;
    ProgressMeter& meter = how.meter ? *how.meter : none;
    std::int64_t at = 0;
    bool endsInHole = false;
    const int err = bytes.forEach([&](const SavePiece& piece) {
        const Span& span = piece.span;
        // Empty pieces leave before endsInHole is set, so one that follows a fill of zeros does
        // not hide the hole.
        if (span.length <= 0) return 0;
        int err = 0;
        // The order matters: a fill is made from its value alone, and the file copy is tried
        // before the memory write so that bytes also held in memory still go through the system.
        if (span.IsFill()) {
            err = WriteFill(fd, span.value, at, span.length, how.fresh, meter);
        } else if (piece.fileOffset >= 0 && bytes.file >= 0 && how.fromFile) {
            err = CopyFromFile(bytes.file, piece.fileOffset, fd, at, span.length, meter);
        } else if (span.kind == SpanKind::Memory) {
            err = WriteAll(fd, span.data, span.length, at, &meter);
        } else {
            err = how.fromFile ? WriteMapped(fd, span, at, meter) : EBUSY;
        }
        at += span.length;
        // Set anew for each piece, so the last one decides. In a fresh file, 10 bytes of memory
        // and 20 zeros leave 10 bytes written and at 30, the size that Ftruncate then gives.
        endsInHole = how.fresh && span.IsFill() && span.value == 0;
        return err;
    });
    if (err || !endsInHole) return err;
    return RetryInterrupted([&] { return Posix().Ftruncate(fd, static_cast<off_t>(at)); });
}

}  // namespace corvane
