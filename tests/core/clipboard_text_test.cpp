#include "core/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hex_format.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClipboardText, HexPairsWithBlanksLineBreaksAndPrefixesAreBytes) {
    struct Case {
        const char* text;
        Bytes bytes;
    };
    const Case cases[] = {
        {"41 42 0A", {0x41, 0x42, 0x0A}},
        {"4142", {0x41, 0x42}},
        {"de AD\tbE\r\nef\n", {0xDE, 0xAD, 0xBE, 0xEF}},
        {"0x41 0X42 43", {0x41, 0x42, 0x43}},
        {"0x410x42", {0x41, 0x42}},
        {"  00  ", {0x00}},
        {"0x00", {0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexPairsToBytes(c.text), c.bytes) << c.text;
        EXPECT_EQ(ClipboardTextToBytes(c.text), c.bytes) << c.text;
    }
    // The editor's own copies read back as their bytes.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(HexPairsToBytes(HexPairsText(all)), all);
}

TEST(ClipboardText, AnythingElseIsTheBytesOfItsLatin1Characters) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"414", "414"},      // an odd digit
        {"4 1", "4 1"},      // a pair split by a blank
        {"0x", "0x"},        // a prefix without its pair
        {"0x 41", "0x 41"},  // ... or apart from it
        {"41,42", "41,42"},  // commas are not allowed between pairs
        {"Hello, world", "Hello, world"},
        {"   ", "   "},              // no pair at all
        {"caf\xC3\xA9", "caf\xE9"},  // é is U+00E9
        {"\xC3\xBF\x01", "\xFF\x01"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(HexPairsToBytes(c.text)) << c.text;
        EXPECT_EQ(ClipboardTextToBytes(c.text), Bytes(c.bytes.begin(), c.bytes.end())) << c.text;
    }
}

TEST(ClipboardText, CharactersBeyondLatin1AreRefused) {
    for (const char* text : {"\xE2\x82\xAC", "41 \xE2\x82\xAC", "a\xF0\x9F\x98\x80", "\xFF"}) {
        EXPECT_FALSE(ClipboardTextToBytes(text)) << text;
    }
    // An empty text stands for no bytes at all.
    EXPECT_EQ(ClipboardTextToBytes(""), Bytes{});
}

}  // namespace
}  // namespace corvane
