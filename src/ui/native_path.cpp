#include "ui/native_path.h"

#include "core/utf8.h"

namespace corvane {
namespace {

constexpr char16_t kKeptByteBase = 0xDC00;

// The byte that position i of path keeps, or -1 when it holds text.
int KeptByte(const QString& path, qsizetype i) {
    const char16_t c = path[i].unicode();
    // U+DCE9 gives back the byte 0xE9, while U+DC41 lies below the range and counts as text.
    if (c < kKeptByteBase + 0x80 || c > kKeptByteBase + 0xFF) return -1;
    // The second half of a real pair is text.
    if (i > 0 && QChar::isHighSurrogate(path[i - 1].unicode())) return -1;
    return c - kKeptByteBase;
}

// text with each byte kept as a code point shown as "\\xFF", and with
// controls, its control characters too.
QString Escaped(const QString& text, bool controls) {
    const auto hex = [](int value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
    };
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int kept = KeptByte(text, i);
        const char16_t c = text[i].unicode();
        if (kept >= 0) {
            shown += QStringLiteral("\\x") + hex(kept, 2);
        } else if (controls && (c < 0x20 || c == 0x7F)) {
            // A control character is one byte of its own in the name.
            shown += QStringLiteral("\\x") + hex(c, 2);
        } else if (controls && c >= 0x80 && c < 0xA0) {
            // A control character of two bytes, shown by its code.
            shown += QStringLiteral("\\u") + hex(c, 4);
        } else {
            shown += text[i];
        }
    }
    return shown;
}

}  // namespace

QString PathFromNative(std::string_view bytes) {
    QString path;
    std::size_t run = 0;  // start of the UTF-8 text not yet taken over
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t n = Utf8CharLength(bytes, i)) {
            i += n;
            continue;
        }
        // For the bytes "a", 0xFF, "b" this adds "a", the next line adds U+DCFF, run becomes 2 and
        // the tail after the loop adds "b".
        path += QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(i - run));
        path += QChar(static_cast<char16_t>(kKeptByteBase + static_cast<unsigned char>(bytes[i])));
        run = ++i;
    }
    path += QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(bytes.size() - run));
    return path;
}

std::string NativeFromPath(const QString& path) {
    std::string bytes;
    qsizetype run = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const int kept = KeptByte(path, i);
        if (kept < 0) continue;
        // UTF-8 cannot encode a lone surrogate, so the text is converted in runs that stop short
        // of each one.
        bytes += path.mid(run, i - run).toUtf8().toStdString();
        bytes += static_cast<char>(kept);
        run = i + 1;
    }
    bytes += path.mid(run).toUtf8().toStdString();
    return bytes;
}

QString PathForDisplay(const QString& path) { return Escaped(path, true); }

// A message keeps its own line breaks.
QString NativeForDisplay(std::string_view text) { return Escaped(PathFromNative(text), false); }

}  // namespace corvane
