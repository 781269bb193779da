// A person's actions written as a script's lines: each table row is a
// session on Velkin's dialog (an edit box 1000, a button 1001) and the
// lines it leaves, which the script's parser must read back to the same
// actions.
#include <gtest/gtest.h>

#include "wm/script.h"
#include "wm/session_recorder.h"

namespace {

using ce::ControlFacts;
using ce::DialogKey;
using ce::ScreenFacts;
using ce::UserAction;
using Kind = UserAction::Kind;

// One step of a session: the screen as it is, then what the person does
// (or F2).
struct Step {
    enum class What { Act, Check, End } what = What::Act;
    UserAction action;
    ScreenFacts screen;
};

ScreenFacts Dialog(std::u16string text, int focus) {
    ScreenFacts s;
    s.dialog = "dialog 102 \"Velkin\"";
    s.controls = {{1000, ControlFacts::Kind::Edit, true, true, true, std::move(text)},
                  {1001, ControlFacts::Kind::Button, true, true, true, u"确定"}};
    s.focus = focus;
    return s;
}
ScreenFacts Box(std::u16string text) {
    ScreenFacts s = Dialog(u"X", 1001);
    s.box = std::move(text);
    return s;
}
UserAction Act(Kind kind, int id = 0, std::u16string text = {}) {
    UserAction a;
    a.kind = kind;
    a.id = id;
    a.text = std::move(text);
    return a;
}
UserAction Key(DialogKey key, std::u16string text = {}) {
    UserAction a = Act(Kind::Key, 0, std::move(text));
    a.key = key;
    return a;
}
Step On(ScreenFacts screen, UserAction a) { return Step{Step::What::Act, std::move(a), std::move(screen)}; }
Step F2(ScreenFacts screen) { return Step{Step::What::Check, {}, std::move(screen)}; }

struct Session {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::pair<std::string, std::string>> changed;
    std::string lines;
};

class Recording : public ::testing::TestWithParam<Session> {};

TEST_P(Recording, WritesTheLinesThatReadBackToTheSameSession) {
    const Session& s = GetParam();
    std::string written;
    ce::SessionRecorder recorder([&](const std::string& line) { written += line + "\n"; });
    for (const Step& step : s.steps) {
        if (step.what == Step::What::Check) recorder.Check(step.screen);
        else recorder.Acting(step.action, step.screen);
    }
    recorder.Ended(s.changed);
    EXPECT_EQ(written, s.lines);
    // The parser reads each line back, and writes it again the same.
    ce::ScriptReader reader(written);
    std::string again;
    while (auto action = reader.Next()) again += action->Describe(UserAction::kWhole) + "\n";
    EXPECT_FALSE(reader.error()) << "a line does not read back: " << reader.error()->message;
    EXPECT_EQ(again, written);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, Recording,
    ::testing::Values(
        // Typing, with Backspace and the caret moved, is the box's whole text once the person acts elsewhere.
        Session{"TypingThenAClick",
                {On(Dialog(u"SIM", 1000), Key(DialogKey::End)), On(Dialog(u"SIM", 1000), Act(Kind::Type, 0, u"9")),
                 On(Dialog(u"SIM9", 1000), Key(DialogKey::Backspace)), On(Dialog(u"SIM", 1000), Act(Kind::Type, 0, u"设备\"1\"")),
                 On(Dialog(u"SIM设备\"1\"", 1000), Act(Kind::Click, 1001))},
                {},
                "set-text 1000 \"SIM设备\\\"1\\\"\"\nclick 1001\n"},
        // The keys that move and press are lines of their own; a box closed by a key is dismissed.
        Session{"KeysThatMatter",
                {On(Dialog(u"A", 1000), Key(DialogKey::Tab)), On(Dialog(u"A", 1001), Key(DialogKey::Enter)),
                 On(Box(u"设置设备ID失败！"), Key(DialogKey::Space)), On(Dialog(u"A", 1001), Key(DialogKey::Esc))},
                {},
                "key Tab\nkey Enter\ndismiss\nkey Esc\n"},
        // What the screen does not take leaves no line: a click behind a box,
        // Tab on a box, text typed at a button.
        Session{"NothingForWhatIsNotTaken",
                {On(Box(u"设置设备ID失败！"), Act(Kind::Click, 1001)), On(Box(u"设置设备ID失败！"), Key(DialogKey::Tab)),
                 On(Box(u"设置设备ID失败！"), Act(Kind::Dismiss)), On(Dialog(u"A", 1001), Act(Kind::Type, 0, u"x")),
                 On(Dialog(u"A", 1001), Act(Kind::Ok))},
                {},
                "dismiss\nok\n"},
        // Keys that only move the caret, a click into the box it is in, and
        // typing undone leave the text as it was: no set-text.
        Session{"TypingUndone",
                {On(Dialog(u"AB", 1000), Key(DialogKey::Home)), On(Dialog(u"AB", 1000), Act(Kind::Focus, 1000)),
                 On(Dialog(u"AB", 1000), Act(Kind::Type, 0, u"x")), On(Dialog(u"xAB", 1000), Key(DialogKey::Backspace)),
                 On(Dialog(u"AB", 1000), Act(Kind::Focus, 1001)), On(Dialog(u"AB", 1001), Act(Kind::Cancel))},
                {},
                "focus 1001\ncancel\n"},
        // The screen closed with a window open: it closes as Cancel would, a box as dismissed.
        Session{"InputEnded",
                {On(Dialog(u"", 1000), Act(Kind::Type, 0, u"7")), On(Dialog(u"7", 1000), Act(Kind::Click, 1001)),
                 On(Box(u"设置设备ID失败！"), Act(Kind::EndOfInput)), On(Dialog(u"7", 1001), Act(Kind::EndOfInput))},
                {},
                "set-text 1000 \"7\"\nclick 1001\ndismiss\ncancel\n"},
        // Tab out of the box ends the typing before it.
        Session{"TypingThenTab",
                {On(Dialog(u"", 1000), Act(Kind::Type, 0, u"AB")), On(Dialog(u"AB", 1000), Key(DialogKey::Tab)),
                 On(Dialog(u"AB", 1001), Key(DialogKey::Space))},
                {},
                "set-text 1000 \"AB\"\nkey Tab\nkey Space\n"},
        // F2: the focus and the edit box's text; with a box up, its text.
        Session{"Checks",
                {F2(Dialog(u"SIM00001", 1000)), On(Dialog(u"SIM00001", 1000), Act(Kind::Click, 1001)),
                 F2(Box(u"设置设备ID失败！")), On(Box(u"设置设备ID失败！"), Act(Kind::Dismiss)), F2(Dialog(u"X", 1001)),
                 On(Dialog(u"X", 1001), Act(Kind::Ok))},
                {},
                "expect-focus 1000\nexpect-text 1000 \"SIM00001\"\nclick 1001\nexpect-box \"设置设备ID失败！\"\ndismiss\n"
                "expect-focus 1001\nok\n"},
        // F2 while typing writes the typing first, then checks it.
        Session{"CheckWhileTyping",
                {On(Dialog(u"", 1000), Act(Kind::Type, 0, u"Q")), F2(Dialog(u"Q", 1000)), On(Dialog(u"Q", 1000), Act(Kind::Cancel))},
                {},
                "set-text 1000 \"Q\"\nexpect-focus 1000\nexpect-text 1000 \"Q\"\ncancel\n"},
        // The settings that changed, when the program ends.
        Session{"SettingsThatChanged",
                {On(Dialog(u"A", 1000), Act(Kind::Click, 1001)), On(Dialog(u"A", 1001), Act(Kind::Ok))},
                {{"device-id", "41"}, {"suspend-count", "1"}},
                "click 1001\nok\nexpect-state device-id \"41\"\nexpect-state suspend-count \"1\"\n"}),
    [](const auto& info) { return info.param.name; });

// What a signal would leave to write: the typing so far, as the box holds it
// now, and nothing once it is written or undone.
TEST(Recording, OwesTheTypingNotYetWritten) {
    std::string written;
    ce::SessionRecorder recorder([&](const std::string& line) { written += line + "\n"; });
    EXPECT_EQ(recorder.Pending(Dialog(u"", 1000)), std::nullopt);
    recorder.Acting(Act(Kind::Type, 0, u"设备"), Dialog(u"", 1000));
    EXPECT_EQ(recorder.Pending(Dialog(u"设备", 1000)), "set-text 1000 \"设备\"");
    EXPECT_EQ(recorder.Pending(Dialog(u"", 1000)), std::nullopt) << "undone";
    recorder.Acting(Key(DialogKey::Tab), Dialog(u"设备", 1000));
    EXPECT_EQ(written, "set-text 1000 \"设备\"\nkey Tab\n");
    EXPECT_EQ(recorder.Pending(Dialog(u"设备", 1001)), std::nullopt) << "written already";
}

}  // namespace

namespace {

// Whatever the box holds, its line reads back to the same text.
TEST(Recording, AnyTextReadsBackTheSame) {
    const std::u16string texts[] = {u"a\"b\\c", u"line\nbreak\r", std::u16string(u"nul\0x", 5), u"\x01\x1f\x7f",
                                    u"# not a comment", u"set-text 1000 \"x\"", u"😀 设备", std::u16string(1, u'\xD800'),
                                    std::u16string(3000, u'字')};
    for (const std::u16string& text : texts) {
        std::string written;
        ce::SessionRecorder recorder([&](const std::string& line) { written += line + "\n"; });
        recorder.Acting(Act(Kind::Type, 0, text), Dialog(u"", 1000));
        recorder.Acting(Key(DialogKey::Tab), Dialog(text, 1000));
        ce::ScriptReader reader(written);
        auto action = reader.Next();
        ASSERT_TRUE(action) << written << (reader.error() ? reader.error()->message : "");
        EXPECT_EQ(action->kind, Kind::SetText) << written;
        EXPECT_TRUE(action->text == text) << written;
        auto next = reader.Next();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->kind, Kind::Key);
    }
}

}  // namespace
