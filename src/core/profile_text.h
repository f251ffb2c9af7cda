#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The text of a settings file: [Section] lines and key=value lines, parsed
// once, looked up and changed in memory, and written back with every line
// it did not change kept byte for byte.
//
// Sections and keys match without regard to (ASCII) case; every value is
// text. Blanks around section names, keys and values are not part of them;
// a value enclosed in double quotes reads without them (Set adds them only
// where the reader would otherwise lose a value's own edge blanks or
// quotes). Lines starting with ';' or '#', and any line that is neither a
// section nor a key, are left alone. A key found more than once in a section
// (or in a section found more than once) reads as its first occurrence, and
// Set replaces that one. Lines end in LF or CR LF (the last one also in a
// CR alone, or in nothing); a leading UTF-8
// byte-order mark is not part of the first line.
class ProfileText {
  public:
    explicit ProfileText(std::string_view bytes = {});

    // The key's value, or nothing when the key is absent.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Gives the key its value: an existing key's line is replaced, a new key
    // goes after the last key of its section, a new section at the end.
    // Returns whether the text changed. The caller makes sure the entry can
    // be stored (IsStorable).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Bytes() const;

    // Whether Set can store the entry so that it reads back as given: no
    // empty or blank-edged names, no line break anywhere, no '=' in a key
    // nor a key that would read as a section or comment, no ']' in a
    // section name.
    static bool IsStorable(std::string_view section, std::string_view key, std::string_view value);

  private:
    enum class Kind { kOther, kSection, kKey };

    // One line: its text and the line break that ended it ("" only for a
    // last line without one), with what the parse found in it.
    struct Line {
        std::string text;
        std::string eol;
        Kind kind = Kind::kOther;
        std::string name;   // section name or key
        std::string value;  // the value as stored (trimmed, still quoted)
    };

    static Line Parse(std::string text, std::string eol);
    std::optional<std::size_t> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;
    // Ends line i with the file's own line break where it has none of its own.
    void EndLine(std::size_t i);

    bool m_bom = false;
    std::vector<Line> m_lines;
    std::string m_eol = "\n";  // the file's own line break, for new lines
};

}  // namespace corvane
