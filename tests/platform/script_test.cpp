// Script lines: what each action parses to, the line and reason of each
// malformed one, and the line an action is written as, which reads back to
// the same action.
#include <gtest/gtest.h>

#include "wm/script.h"

namespace {

using ce::CheckScript;
using ce::ScriptError;
using ce::ScriptReader;
using ce::UserAction;
using K = UserAction::Kind;

// Every action of a well-formed script, read as the scripted front end reads it.
std::vector<UserAction> ReadAll(const std::string& script) {
    // The script is checked whole first, so a malformed one fails here with CheckScript's message;
    // CheckScript yields an empty result when the script is well formed, and the reader is then
    // drained until Next gives nothing.
    EXPECT_FALSE(CheckScript(script)) << CheckScript(script)->message;
    ScriptReader reader(script);
    std::vector<UserAction> actions;
    while (auto a = reader.Next()) actions.push_back(*a);
    return actions;
}

TEST(Script, ParsesEveryActionAndSkipsCommentsAndBlankLines) {
    auto actions = ReadAll(
        "# a comment\n"
        "\n"
        "set-text 1000 \"a#b \\\"q\\\" \\u4e2d\\ud83d\\ude00\"  # typed\n"
        "  click 1001\n"
        "ok\r\n"
        "cancel\n"
        "dismiss\n"
        "wait 1500\n"
        "set-text 1000 \"中文\"");
    ASSERT_EQ(actions.size(), 7u);
    EXPECT_EQ(actions[0].kind, K::SetText);
    EXPECT_EQ(actions[0].id, 1000);
    EXPECT_EQ(actions[0].text, u"a#b \"q\" 中\U0001F600");
    EXPECT_EQ(actions[0].line, 3);
    EXPECT_EQ(actions[1].kind, K::Click);
    EXPECT_EQ(actions[1].id, 1001);
    EXPECT_EQ(actions[2].kind, K::Ok);
    EXPECT_EQ(actions[3].kind, K::Cancel);
    EXPECT_EQ(actions[4].kind, K::Dismiss);
    EXPECT_EQ(actions[5].kind, K::Wait);
    EXPECT_EQ(actions[5].ms, 1500u);
    EXPECT_EQ(actions[6].text, u"中文");
    EXPECT_EQ(actions[6].line, 9);
}

// An empty script is well formed and reads as no actions.
TEST(Script, AnEmptyScriptHasNoActions) {
    EXPECT_TRUE(ReadAll("").empty());
}

// The script, the 1-based line its error must name, and a part its message must contain.
struct BadLine {
    std::string script;
    int line;
    std::string says;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.says; }

class MalformedScript : public ::testing::TestWithParam<BadLine> {};

// Only a substring of the message is matched, so the message may say more than the case names.
TEST_P(MalformedScript, NamesTheLineAndTheFault) {
    auto error = CheckScript(GetParam().script);
    ASSERT_TRUE(error) << "accepted: " << GetParam().script;
    EXPECT_EQ(error->line, GetParam().line);
    EXPECT_NE(error->message.find(GetParam().says), std::string::npos) << error->message;
}

// Control ids must be all digits and in range, so 70000 fails like a missing id; wait needs a
// non-negative count that fits; a header line (program, options, state) after an action fails and
// the message names that first action's line, with comments between not counting.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(BadLine{"ok\npress 1001\n", 2, "unknown action \"press\""},
                      BadLine{"click\n", 1, "needs a control id"},
                      BadLine{"click 10x1\n", 1, "needs a control id"},
                      BadLine{"click 70000\n", 1, "needs a control id"},
                      BadLine{"click 1001 1002\n", 1, "unexpected \"1002\""},
                      BadLine{"ok now\n", 1, "unexpected \"now\""},
                      BadLine{"\n\nset-text 1000 abc\n", 3, "double quotes"},
                      BadLine{"set-text 1000 \"abc\n", 1, "no closing quote"},
                      BadLine{"set-text 1000 \"a\\x\"\n", 1, "unknown escape"},
                      BadLine{"set-text 1000 \"\\u12\"\n", 1, "four hex digits"},
                      BadLine{"set-text 1000 \"a\tb\"\n", 1, "control character"},
                      BadLine{"set-text 1000 \"\xff\"\n", 1, "UTF-8"},
                      BadLine{"wait -5\n", 1, "milliseconds"},
                      BadLine{"wait 99999999999\n", 1, "milliseconds"},
                      BadLine{"program\n", 1, "program needs a word"},
                      BadLine{"program Velkin Tarnell\n", 1, "unexpected \"Tarnell\""},
                      BadLine{"options\n", 1, "options needs at least one option"},
                      BadLine{"options \"--device-id\" \"a\\u0000b\"\n", 1, "no U+0000"},
                      BadLine{"state \"\\udc00\"\n", 1, "lone surrogate"},
                      BadLine{"program Velkin\nok\n# fine\nstate s\n", 4, "state: a header line goes before the script's first action (line 2)"},
                      BadLine{"expect-no-box\noptions --absent FIO1:\n", 2, "before the script's first action (line 1)"}));

// The header says what the script runs: the reader passes it over, and its
// lines read as their words.
TEST(ScriptHeader, IsPassedOverByTheReaderAndReadsAsItsWords) {
    auto actions = ReadAll(
        "# Velkin with a refusing identity driver\n"
        "program ../bin/Velkin\n"
        "options --refuse FIO1:0xF0072120 \"--device-id\" \"A B#C\"  # the ID has a space\n"
        "\n"
        "state \"states/two words\"\n"
        "ok\n");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, K::Ok);
    EXPECT_EQ(actions[0].line, 6);

    // Each header line parsed alone: quotes are removed from a word, a quoted word keeps its space
    // and #, and the trailing comment is dropped.
    struct Case {
        std::string line, verb;
        std::vector<std::string> words;
    } cases[] = {
        {"program ../bin/Velkin", "program", {"../bin/Velkin"}},
        {"options --refuse FIO1:0xF0072120 \"--device-id\" \"A B#C\"  # c", "options",
         {"--refuse", "FIO1:0xF0072120", "--device-id", "A B#C"}},
        {"state \"states/两个 words\"", "state", {"states/两个 words"}},
    };
    for (const Case& c : cases) {
        // ParseScriptLine yields either a ScriptError or an optional action; the second argument
        // is the line number the result carries.
        auto parsed = ce::ParseScriptLine(c.line, 1);
        ASSERT_TRUE(std::holds_alternative<std::optional<UserAction>>(parsed)) << c.line;
        const UserAction& a = *std::get<std::optional<UserAction>>(parsed);
        EXPECT_EQ(a.kind, K::Header) << c.line;
        EXPECT_EQ(a.name, c.verb) << c.line;
        EXPECT_EQ(a.words, c.words) << c.line;
        // Written back, it reads as the same words.
        auto again = ce::ParseScriptLine(a.Describe(UserAction::kWhole), 1);
        ASSERT_TRUE(std::holds_alternative<std::optional<UserAction>>(again)) << a.Describe();
        EXPECT_EQ(std::get<std::optional<UserAction>>(again)->words, c.words) << a.Describe();
    }
}

// The texts an action's line must carry whole: quotes, backslashes, the
// comment mark, controls a terminal would act on, lone surrogates.
struct Carried {
    const char* name;
    std::u16string text;
};
void PrintTo(const Carried& c, std::ostream* os) { *os << c.name; }

// Repeats a piece with a quote, a backslash, C0 controls, ESC, the C1 character U+0085, an
// ideograph, a lone high surrogate, # and a surrogate pair until the text reaches 150000 UTF-16
// units; its written line must still fit kMaxScriptLineBytes.
std::u16string Long() {
    std::u16string text;
    while (text.size() < 150000) text += u"A\"\\\x01\x1b\x85中\xD800#\U0001F600";
    return text;
}

// The actions that carry a text, each as a script's line would make it.
std::vector<UserAction> Carrying(const std::u16string& text) {
    // Four actions that carry a text: set-text on control 1000, expect-text with id -1, expect-box
    // and expect-state with the setting name device-id; each is given the same text.
    std::vector<UserAction> actions(4);
    actions[0].kind = K::SetText, actions[0].id = 1000;
    actions[1].kind = K::Expect, actions[1].check = ce::Check::Text, actions[1].id = -1;
    actions[2].kind = K::Expect, actions[2].check = ce::Check::Box;
    actions[3].kind = K::Expect, actions[3].check = ce::Check::State, actions[3].name = "device-id";
    for (auto& a : actions) a.text = text;
    return actions;
}

class WrittenLine : public ::testing::TestWithParam<Carried> {};

TEST_P(WrittenLine, ReadsBackToTheSameAction) {
    for (const UserAction& a : Carrying(GetParam().text)) {
        std::string line = a.Describe(UserAction::kWhole);
        // A written line must fit the limit and hold no raw byte below 0x20 nor 0x7F, so every
        // control character must be written as an escape; bytes from 0x80 up stay, as UTF-8 needs
        // them.
        ASSERT_LE(line.size(), ce::kMaxScriptLineBytes);
        for (unsigned char c : line) ASSERT_TRUE(c >= 0x20 && c != 0x7F) << "a raw control in " << line.substr(0, 80);
        auto parsed = ce::ParseScriptLine(line, 1);
        auto* error = std::get_if<ScriptError>(&parsed);
        ASSERT_FALSE(error) << error->message << "\n" << line.substr(0, 200);
        // Kind, check, id, name and text are each compared, so an escape that loses or changes any
        // unit of the text fails here.
        const UserAction& back = *std::get<std::optional<UserAction>>(parsed);
        EXPECT_EQ(back.kind, a.kind) << line.substr(0, 80);
        EXPECT_EQ(back.check, a.check) << line.substr(0, 80);
        EXPECT_EQ(back.id, a.id) << line.substr(0, 80);
        EXPECT_EQ(back.name, a.name) << line.substr(0, 80);
        EXPECT_TRUE(back.text == a.text) << line.substr(0, 80);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrittenLine,
    ::testing::Values(Carried{"Plain", u"NEW-ID"}, Carried{"Empty", u""},
                      Carried{"QuotesAndBackslashes", u"say \"hi\" \\ \\\\ \\u0041"},
                      Carried{"TheCommentMark", u"# not a comment"},
                      Carried{"Controls", u"\x1b]0;TITLE\x07\x1b[31m\r\b\n\t\x01"},
                      Carried{"DelAndC1", u"\x7f\x85\x9b"},
                      Carried{"InvisibleFormatCharacters", u"\x202e\xfeff\x2028"},
                      Carried{"LoneSurrogates", u"A\xD800" u"B\xDC00"},
                      Carried{"ASurrogatePair", u"\U0001F600"},
                      Carried{"Chinese", u"设置设备ID失败！"},
                      Carried{"UpToTheLineLimit", Long()}),
    [](const auto& info) { return info.param.name; });

// A settings name that is not a bare word (a space, a leading #, an escape sequence, a quote) must
// come back quoted and escaped; the last check shows the default Describe of a short text equals
// the whole line.
TEST(WrittenLine, ASettingsNameIsABareWordOrItComesInQuotes) {
    for (std::string name : {"gprs-power", "a b", "#x", "\x1b[2J", "\"q"}) {
        UserAction a = Carrying(u"on")[3];
        a.name = name;
        std::string line = a.Describe(UserAction::kWhole);
        for (unsigned char c : line) ASSERT_TRUE(c >= 0x20 && c != 0x7F) << line;
        auto parsed = ce::ParseScriptLine(line, 1);
        ASSERT_TRUE(std::holds_alternative<std::optional<UserAction>>(parsed)) << line;
        EXPECT_EQ(std::get<std::optional<UserAction>>(parsed)->name, name) << line;
    }
    EXPECT_EQ(Carrying(u"on")[3].Describe(), "expect-state device-id \"on\"");
}

// A parsed key line is written back exactly: named keys bare, a character key quoted, with a quote
// escaped inside.
TEST(WrittenLine, AKeyIsItsNameOrItsCharacterInQuotes) {
    for (const char* line : {"key Tab", "key Shift-Tab", "key \"#\"", "key \"\\\"\"", "key \"中\"", "key \"a\""}) {
        auto parsed = ce::ParseScriptLine(line, 1);
        ASSERT_TRUE(std::holds_alternative<std::optional<UserAction>>(parsed)) << line;
        EXPECT_EQ(std::get<std::optional<UserAction>>(parsed)->Describe(), line);
    }
}

// Messages quote at most a few hundred characters of a text: the cut is
// marked after the closing quote, so the shortened line is never an action.
TEST(WrittenLine, AShortenedTextIsMarkedAndIsNoScriptLine) {
    // 300 characters exceed kExcerptCharacters, so the default Describe keeps only that many
    // inside the quotes and puts the ellipsis and count after the closing quote, where the parser
    // rejects them; kWhole still writes all 300.
    UserAction a = Carrying(std::u16string(300, u'x'))[0];
    std::string shown = a.Describe();
    EXPECT_EQ(shown, "set-text 1000 \"" + std::string(ce::kExcerptCharacters, 'x') + "\"… (300 characters in all)");
    auto parsed = ce::ParseScriptLine(shown, 1);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << "a shortened line was read as an action";
    EXPECT_EQ(a.Describe(UserAction::kWhole), "set-text 1000 \"" + std::string(300, 'x') + "\"");
}

}  // namespace
