/*
 * Checks Document::Parse by comparison and by fixed expectations. The first test feeds each text
 * to Json::Check::Disagreement, which parses it with both Document and nlohmann::json and returns
 * an empty string when verdict and values match. The other two tests compare exact error messages
 * and the flat token list.
 */
#include "platform/json/Document.h"
#include "platform/json/DocumentCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The reader accepts and reads exactly what the JSON library does, edge by edge.
TEST(Document, ReadsAsTheJsonLibraryDoes)
{
    const char* const texts[] = {
        // Accepted.
        "{}", "[]", " \t\n\r{ } ", "\xEF\xBB\xBF{}", "null", "true", "false", "\"\"", "\"\\u0000\"",
        "\"\\uD83D\\uDE00 \\u00e9 \\/\\\\\\\"\\b\\f\\n\\r\\t\"", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB1\"",
        "-0", "0", "-0.0", "0.5e-3", "1E+2", "1e-400", "1e308", "9223372036854775807", "-9223372036854775808",
        "-9223372036854775809", "9223372036854775808", "18446744073709551615", "18446744073709551616",
        "123456789012345678901234567890", "[1,[2,[3,{}]],{\"a\":{\"b\":[]}}]", "{\"a\":1,\"a\":2,\"b\":3}",
        "{\"k\\u0041\":\"v\\n\"}",
        // Refused.
        "", " ", "{", "}", "[1,]", "[,1]", "{\"a\":1,}", "{a:1}", "{\"a\" 1}", "{\"a\":1 \"b\":2}", "[1 2]",
        "[]]", "{}x", "{} {}", "'a'", "[1,2", "\"abc", "01", "-01", "1.", ".5", "+1", "-", "1e", "1e+",
        "1e400", "-1e400", "tru", "nul", "falsey", "NaN",
        "Infinity", "\"\x01\"", "\"\xff\"", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\xE2\x82\"", "\"\\uDC00\"", "\"\\uD800\"", "\"\\uD800\\u0041\"", "\"\\x\"", "\"\\u12\"",
        "\"\\u12G4\"", "// c\n{}", "\xEF\xBB{}", "[\"\\", "{\"a\":", "[1e", "\"\t\"",
    };
    for (const std::string text : texts)
        EXPECT_EQ(Json::Check::Disagreement(text), "") << text;
    // A one and 400 zeros exceeds the largest double, about 1.8e308, without using an exponent.
    EXPECT_EQ(Json::Check::Disagreement("1" + std::string(400, '0')), "");
    // The explicit length of 14 keeps the null bytes and the text behind them; a plain C string
    // would end after 7 characters.
    EXPECT_EQ(Json::Check::Disagreement(std::string("{\"a\":1}\0\0\0junk", 14)), "");
    EXPECT_EQ(Json::Check::Disagreement(std::string("[1,\0]", 5)), "");
    // The digits alone stand for 1e-401, far below the smallest double, yet with the exponent the
    // value is 0.1.
    EXPECT_EQ(Json::Check::Disagreement("0." + std::string(400, '0') + "1e400"), "");
}

TEST(Document, SaysWhereTheTextIsWrong)
{
    Json::Document document;
    std::string error;
    EXPECT_FALSE(document.Parse("{\n  \"a\": [1,\n  2,]\n}", error));
    EXPECT_EQ(error, "parse error at line 3, column 5: unexpected character; expected a value");
    EXPECT_FALSE(document.Parse("{\"a\":", error));
    EXPECT_EQ(error, "parse error at line 1, column 6: unexpected end of input; expected a value");
}

TEST(Document, StringsWithEscapesAreDecodedAndTheRestKeptAsWritten)
{
    Json::Document document;
    std::string error;
    ASSERT_TRUE(document.Parse(R"({"plain":"a b","esc":"x\"y\u00e9z","n":-1.50e+3})", error)) << error;
    const auto& tokens = document.Tokens();
    // One object, three keys and three values make seven tokens.
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(document.Text(tokens[2]), "a b");
    EXPECT_EQ(document.Text(tokens[3]), "esc");
    EXPECT_EQ(document.Text(tokens[4]), "x\"y\xC3\xA9z");
    EXPECT_EQ(tokens[6].kind, Json::Document::Kind::Float);
    EXPECT_EQ(document.Text(tokens[6]), "-1.50e+3");
    // A container's end is the index after its last token.
    EXPECT_EQ(tokens[0].end, 7u);
}

} // namespace
