// The settings file's text (ProfileText): a file reads back byte for byte; a
// key written reads back as written, also from the file written; every line
// but the one written stays byte for byte (a new key's line goes in between,
// a new section at the end); and no other key changes its value.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/profile_text.h"
#include "fuzz_input.h"

namespace {

using corvane::ProfileText;
using corvane::fuzz::Check;
using corvane::fuzz::FuzzInput;
using corvane::fuzz::Shown;

struct Line {
    std::string text, eol;
    bool operator==(const Line&) const = default;
};

// The file's lines as a reader sees them: a byte-order mark apart, lines end
// in LF or CR LF, the last one also in a CR alone or in nothing.
std::pair<bool, std::vector<Line>> Lines(std::string bytes) {
    const bool bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
    if (bom) bytes.erase(0, 3);
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t nl = bytes.find('\n', at);
        Line line;
        line.text = bytes.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        line.eol = nl == std::string::npos ? "" : "\n";
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.eol = "\r" + line.eol;
        }
        lines.push_back(line);
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return {bom, lines};
}

// A line whose end was made whole for a line written after it.
bool SameOrEnded(const Line& before, const Line& after) {
    if (before == after) return true;
    if (before.text != after.text) return false;
    return before.eol.empty() ? after.eol == "\n" || after.eol == "\r\n"
                              : before.eol == "\r" && after.eol == "\r\n";
}

// Whether after is before with one line replaced, one inserted or a section
// of two lines added at the end, and nothing else changed.
bool OnlyTheWrittenLineChanged(const std::string& beforeBytes, const std::string& afterBytes) {
    const auto [bomBefore, before] = Lines(beforeBytes);
    const auto [bomAfter, after] = Lines(afterBytes);
    if (bomBefore != bomAfter) return false;
    if (after.size() == before.size()) {
        int differing = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] == after[i]) continue;
            if (before[i].eol != after[i].eol) return false;
            ++differing;
        }
        return differing <= 1;
    }
    if (after.size() == before.size() + 1) {
        for (std::size_t j = 0; j <= before.size(); ++j) {
            // Inserted at j: lines before j the same (the one just before it
            // perhaps ended), lines from j on shifted by one.
            bool ok = true;
            for (std::size_t i = 0; ok && i < j; ++i)
                ok = i + 1 == j ? SameOrEnded(before[i], after[i]) : before[i] == after[i];
            for (std::size_t i = j; ok && i < before.size(); ++i) ok = before[i] == after[i + 1];
            if (ok) return true;
        }
        return false;
    }
    if (after.size() == before.size() + 2) {
        for (std::size_t i = 0; i < before.size(); ++i) {
            const bool ok =
                i + 1 == before.size() ? SameOrEnded(before[i], after[i]) : before[i] == after[i];
            if (!ok) return false;
        }
        return true;
    }
    return false;
}

struct Entry {
    std::string section, key, value;
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    std::vector<Entry> entries(static_cast<std::size_t>(in.Number(0, 4)));
    for (Entry& e : entries) {
        e.section = in.Text(12);
        e.key = in.Text(12);
        e.value = in.Text(24);
    }
    const std::string file = in.Rest();

    ProfileText text(file);
    Check(text.Bytes() == file, "the file reads back as it was", Shown(file));

    for (const Entry& e : entries) {
        if (!ProfileText::IsStorable(e.section, e.key, e.value)) continue;
        std::vector<std::optional<std::string>> others;
        for (const Entry& o : entries) others.push_back(text.Find(o.section, o.key));
        const std::string before = text.Bytes();

        const bool changed = text.Set(e.section, e.key, e.value);

        const std::string after = text.Bytes();
        const std::string what = Shown(e.section) + "/" + Shown(e.key) + "=" + Shown(e.value) +
                                 " in " + Shown(before) + " gave " + Shown(after);
        Check(text.Find(e.section, e.key) == e.value, "the key reads back", what);
        Check(changed == (before != after), "Set tells whether the text changed", what);
        Check(OnlyTheWrittenLineChanged(before, after), "other lines stay byte for byte", what);
        const ProfileText reread(after);
        Check(reread.Find(e.section, e.key) == e.value, "the written file reads back", what);
        Check(reread.Bytes() == after, "the written file reads back byte for byte", what);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& o = entries[i];
            if (SameName(o.section, e.section) && SameName(o.key, e.key)) continue;
            Check(text.Find(o.section, o.key) == others[i], "another key keeps its value",
                  Shown(o.section) + "/" + Shown(o.key) + " after " + what);
        }
    }
    return 0;
}
