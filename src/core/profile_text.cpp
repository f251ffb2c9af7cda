/*
 * Splits the bytes of a settings file into lines, each holding its exact text, its own line break
 * and what the parse found in it. Find and Set work on that list, locating an entry by a scan from
 * the top, and Bytes joins the lines again. Name and value are only parsed copies: output comes
 * from text and eol alone, so a line is changed by parsing a new text into its place, which keeps
 * the two in step.
 */
#include "core/profile_text.h"

#include <utility>

namespace corvane {
namespace {

// Only space and tab count. A CR inside a line is therefore kept as part of a name or value.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// A stored value: one pair of enclosing double quotes is not part of it.
std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both ends. Two quotes with nothing
    // between them read as an empty value.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// The text that reads back as value: quoted only when its own blanks or
// quotes would otherwise be taken away by the reader.
std::string StoredValue(std::string_view value) {
    // A value with a blank at either end needs the quotes because Parse trims. One already
    // enclosed in quotes gets a second pair, of which Unquote takes off just one.
    const bool edged = !value.empty() && (kBlanks.find(value.front()) != std::string_view::npos ||
                                          kBlanks.find(value.back()) != std::string_view::npos);
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (edged || quoted) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

ProfileText::ProfileText(std::string_view bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        m_bom = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto nl = bytes.find('\n', pos);
        // With no LF left, the length is npos and substr takes the rest.
        std::string_view text = bytes.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
        std::string eol = nl == std::string_view::npos ? "" : "\n";
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            eol = "\r" + eol;
        }
        m_lines.push_back(Parse(std::string(text), std::move(eol)));
        // Text that ends in LF leaves through the loop condition instead, so no empty extra line
        // is made after it.
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    // The first line ended by LF decides the break for new lines. A last line that ends in a bare
    // CR is passed over, and without any LF the default stays.
    for (const Line& l : m_lines) {
        if (!l.eol.empty() && l.eol.back() == '\n') {
            m_eol = l.eol;
            break;
        }
    }
}

ProfileText::Line ProfileText::Parse(std::string text, std::string eol) {
    Line line;
    line.text = std::move(text);
    line.eol = std::move(eol);
    const std::string_view t = Trim(line.text);
    if (t.empty() || t.front() == ';' || t.front() == '#') return line;
    if (t.front() == '[') {
        // Text after the first ']' is ignored for the name but stays in the line. A line with '['
        // and no ']' is not tried as a key, even if it holds '='.
        const auto close = t.find(']');
        if (close == std::string_view::npos) return line;
        line.kind = Kind::kSection;
        line.name = Trim(t.substr(1, close - 1));
        return line;
    }
    // The first '=' splits the line, so a=b=c gives key a and value b=c.
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return line;
    const std::string_view key = Trim(t.substr(0, eq));
    if (key.empty()) return line;
    line.kind = Kind::kKey;
    line.name = key;
    line.value = Trim(t.substr(eq + 1));
    return line;
}

std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
    const auto at = FindKey(section, key);
    if (!at) return std::nullopt;
    return std::string(Unquote(m_lines[*at].value));
}

bool ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string text = std::string(key) + "=" + StoredValue(value);
    if (const auto at = FindKey(section, key)) {
        // Compared as read, without quotes, so a value that differs only in its enclosing quotes
        // leaves the line untouched.
        if (Unquote(m_lines[*at].value) == value) return false;
        // The line keeps its own break but takes the caller's spelling of the key and loses the
        // blanks around '=': "Name = old" becomes "name=new" when the caller passes name.
        m_lines[*at] = Parse(std::move(text), m_lines[*at].eol);
        return true;
    }
    if (const auto header = FindSection(section)) {
        // Starting at the header puts the first key of an empty section directly below it.
        // Comments and blank lines that follow the last key stay below the new one.
        std::size_t after = *header;
        for (std::size_t i = *header + 1; i < m_lines.size(); ++i) {
            if (m_lines[i].kind == Kind::kSection) break;
            if (m_lines[i].kind == Kind::kKey) after = i;
        }
        // Must come before the insertion: if this line is the last and has no break, the new key
        // would run on in the same line.
        EndLine(after);
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                       Parse(std::move(text), m_eol));
        return true;
    }
    if (!m_lines.empty()) EndLine(m_lines.size() - 1);
    m_lines.push_back(Parse("[" + std::string(section) + "]", m_eol));
    m_lines.push_back(Parse(std::move(text), m_eol));
    return true;
}

std::string ProfileText::Bytes() const {
    std::string out = m_bom ? std::string(kByteOrderMark) : std::string();
    for (const Line& l : m_lines) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

bool ProfileText::IsStorable(std::string_view section, std::string_view key,
                             std::string_view value) {
    if (section.empty() || Trim(section) != section) return false;
    // Parse ends the section name at the first ']', so one inside the name would cut it short.
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
    if (key.empty() || Trim(key) != key) return false;
    if (HasLineBreak(key) || key.find('=') != std::string_view::npos) return false;
    if (key.front() == '[' || key.front() == ';' || key.front() == '#') return false;
    return !HasLineBreak(value);
}

std::optional<std::size_t> ProfileText::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::kSection && EqualsNoCase(m_lines[i].name, section)) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::FindKey(std::string_view section,
                                                std::string_view key) const {
    // False until a header matches, so keys above the first header are never found. Each further
    // header decides anew, which lets a repeated section contribute its keys.
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (l.kind == Kind::kSection) {
            inSection = EqualsNoCase(l.name, section);
        } else if (inSection && l.kind == Kind::kKey && EqualsNoCase(l.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

void ProfileText::EndLine(std::size_t i) {
    // A last line cut off after its CR lost its LF; giving it back keeps the
    // line's text as it reads (a CR of its own before that CR stays its own).
    if (m_lines[i].eol == "\r") m_lines[i].eol = "\r\n";
    if (m_lines[i].eol.empty()) m_lines[i].eol = m_eol;
}

}  // namespace corvane
