#include <gtest/gtest.h>

#include <string>

#include "platform/scene_loader.h"
#include "platform/scene_read.h"

namespace {

using mg::loader::JsonDocument;
using mg::loader::JsonValue;
using json = nlohmann::json;

struct TextCase {
  const char* name;
  std::string text;
};

// Wraps inner in that many nested lists: Deep(2, "1") gives [[1]], and an empty inner leaves the
// innermost list empty. The count must not be negative, since the cast would turn it into a huge
// size.
std::string Deep(int levels, const std::string& inner) {
  return std::string(static_cast<size_t>(levels), '[') + inner +
         std::string(static_cast<size_t>(levels), ']');
}

// The library's document as text: numbers keep their kind (1 and 1.0 differ) and -0.0 its sign.
std::string Library(const std::string& text) { return json::parse(text).dump(); }

class QuickAcceptsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(QuickAcceptsTest, ReadsTheSameValuesAsTheLibrary) {
  // The quick reader is called directly because Parse also succeeds on texts it declines, so Parse
  // alone would hide a refusal.
  auto doc = JsonDocument::ParseQuick(GetParam().text);
  ASSERT_NE(doc, nullptr) << "refused";
  EXPECT_EQ(doc->ToLibrary().dump(), Library(GetParam().text));
  auto full = JsonDocument::Parse(GetParam().text, "f.json");
  EXPECT_EQ(full->ToLibrary().dump(), Library(GetParam().text));
}

// The byte 0xc3 must sort after "~" (0x7e), which a signed comparison would reverse.
// 18446744073709551615 is the largest unsigned 64-bit value, so the next number has to become
// floating point. 1e-400 underflows to zero and keeps its sign instead of being refused. One
// hundred levels still pass here, while 101 are declined further down.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuickAcceptsTest,
    ::testing::Values(
        TextCase{"KeysOutOfOrder", R"({"z": 1, "a": {"y": [], "b": {}}, "m": null, "B": true})"},
        TextCase{"KeysByUnsignedBytes", "{\"\xc3\xa9\": 1, \"z\": 2, \"\": 3, \"~\": 4}"},
        TextCase{"Whitespace", " \t\r\n[ 1 ,\n\t2 ] \r\n"},
        TextCase{"Escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u4e2D", "\ud83d\ude00", "x\u0000y"])"},
        TextCase{"RawUtf8", "[\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\xef\xbf\xbd\"]"},
        TextCase{"WholeNumbersAtTheirLimits",
                 "[0, -0, 18446744073709551615, 18446744073709551616, -9223372036854775808, "
                 "-9223372036854775809, 9223372036854775808]"},
        TextCase{"Fractions", "[0.1, -1.5e3, 1E+2, 2e-2, 123456789012345678901234567890.5]"},
        TextCase{"TinyNumbers", "[1e-400, -1e-400, 5e-324, 2.2250738585072014e-308, 0e999]"},
        TextCase{"Literals", "[true, false, null]"},
        TextCase{"TopScalar", "\"just text\""},
        TextCase{"HundredLevels", Deep(100, "1")}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts with a fault: the quick reader gives up, and the message is the library parser's own.
class QuickRefusesTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(QuickRefusesTest, LeavesTheFaultToTheLibrary) {
  EXPECT_EQ(JsonDocument::ParseQuick(GetParam().text), nullptr);
  std::string expected, got;
  try {
    // Both calls get the same file name, so a message that quotes it can still match.
    mg::loader::ParseJsonText(GetParam().text, "f.json");
    expected = "no error";
  } catch (const mg::LoadError& e) {
    expected = e.what();
  }
  try {
    JsonDocument::Parse(GetParam().text, "f.json");
    got = "no error";
  } catch (const mg::LoadError& e) {
    got = e.what();
  }
  // Without this check the comparison below would also pass when neither parser threw, since both
  // texts would then read "no error".
  EXPECT_NE(expected, "no error");
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuickRefusesTest,
    ::testing::Values(
        TextCase{"Empty", ""}, TextCase{"OnlySpace", "  \n"}, TextCase{"TrailingComma", "[1, 2,]"},
        TextCase{"TrailingMemberComma", R"({"a": 1,})"}, TextCase{"MissingColon", R"({"a" 1})"},
        TextCase{"UnquotedKey", "{a: 1}"}, TextCase{"LeadingZero", "[01]"},
        TextCase{"BareDot", "[1.]"}, TextCase{"NoIntegerPart", "[.5]"}, TextCase{"PlusSign", "[+1]"},
        TextCase{"LoneMinus", "[-]"}, TextCase{"BareExponent", "[1e]"},
        TextCase{"BadEscape", R"(["\x"])"}, TextCase{"ShortUnicodeEscape", R"(["\u12"])"},
        TextCase{"LoneLowSurrogate", R"(["\udc00"])"},
        TextCase{"HighSurrogateAlone", R"(["\ud800x"])"},
        TextCase{"HighSurrogateThenNonLow", R"(["\ud800\u0041"])"},
        TextCase{"ControlByteInText", "[\"a\tb\"]"}, TextCase{"OverlongUtf8", "[\"\xc0\x80\"]"},
        TextCase{"EncodedSurrogate", "[\"\xed\xa0\x80\"]"},
        TextCase{"CutUtf8", "[\"\xe4\xb8\"]"}, TextCase{"BeyondUnicode", "[\"\xf4\x90\x80\x80\"]"},
        TextCase{"NumberOverflow", "[1e400]"}, TextCase{"HugeWholeNumber", "[" + std::string(400, '9') + "]"},
        TextCase{"DuplicateKey", R"({"a": {"k": 1, "j": 2, "k": 3}})"},
        TextCase{"TextAfterTheValue", "{} x"}, TextCase{"TwoValues", "[] []"},
        TextCase{"Unclosed", R"({"a": [1)"}, TextCase{"MisspeltLiteral", "[nul]"},
        TextCase{"NulByte", std::string("[1\0]", 4)}, TextCase{"TooDeep", Deep(101, "1")},
        TextCase{"NulAfterTheValue", std::string("{}\0", 3)},
        TextCase{"NulThenMoreAfterTheValue", std::string("[1] \n\0 [2]", 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// What the quick reader does not take on but the library accepts still reads, with its values.
TEST(JsonDocument, TextsOnlyTheLibraryAcceptsStillRead) {
  // A leading UTF-8 byte order mark, which the library skips, and 101 lists around nothing.
  for (const std::string& text : {std::string("\xef\xbb\xbf{\"a\": [1]}"), Deep(101, "")}) {
    EXPECT_EQ(JsonDocument::ParseQuick(text), nullptr);
    EXPECT_EQ(JsonDocument::Parse(text, "f.json")->ToLibrary().dump(), Library(text));
  }
}

TEST(JsonDocument, FindsMembersOfSmallAndLargeObjects) {
  for (int n : {3, 8, 9, 40}) {
    std::string text = "{";
    // Keys are written in descending order, so for n = 3 the text is {"k2": 2, "k1": 1, "k0": 0}
    // and a lookup by position would return wrong values. With 40 members, byte order also differs
    // from number order: k10 comes before k2.
    for (int i = n - 1; i >= 0; --i)
      text += (i == n - 1 ? "\"k" : ", \"k") + std::to_string(i) + "\": " + std::to_string(i);
    auto doc = JsonDocument::ParseQuick(text + "}");
    ASSERT_NE(doc, nullptr);
    const JsonValue& root = doc->Root();
    EXPECT_EQ(root.Size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const JsonValue* v = root.Find("k" + std::to_string(i));
      ASSERT_NE(v, nullptr) << n << " members, k" << i;
      EXPECT_EQ(v->Unsigned(), static_cast<uint64_t>(i));
    }
    // Near misses must give null rather than a neighbour: a prefix shared by the keys, the number
    // just past the last one, and the empty key.
    EXPECT_EQ(root.Find("k"), nullptr);
    EXPECT_EQ(root.Find("k" + std::to_string(n)), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
  }
  auto list = JsonDocument::ParseQuick("[1]");
  EXPECT_EQ(list->Root().Find("0"), nullptr) << "a list has no members";
}

}  // namespace
