// The layout event: each program's dialog and box as it appears, in pixels, written
// in the transcript. The rectangles are those Wine gives the same templates
// (its window and client area on the screen, after the program centred it
// or not, and each control in client pixels, GetClassName's class).
#include <regex>

#include "e2e/e2e_fixture.h"

namespace test {
namespace {

struct Laid {
    std::string name;
    std::string program;
    std::string codePage;
    std::string line;
};
void PrintTo(const Laid& l, std::ostream* os) { *os << l.name; }

class DialogLayoutEvent : public SimTest, public ::testing::WithParamInterface<Laid> {};

TEST_P(DialogLayoutEvent, GivesTheWindowTheClientAreaAndEachControl) {
    const Laid& l = GetParam();
    SimRun run = Sim({"--code-page", l.codePage}, "cancel\n", l.program);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(run.result.out, found, std::regex("\\{\"t\":[0-9]+,\"ev\":\"layout\",[^\n]*")));
    EXPECT_EQ(std::regex_replace(found.str(), std::regex("\"t\":[0-9]+,"), ""), l.line);
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, DialogLayoutEvent,
    ::testing::Values(
        Laid{"Velkin936", "Velkin", "936",
             "{\"ev\":\"layout\",\"what\":\"dialog\",\"id\":102,\"window\":[0,0,201,171],\"client\":[3,22,198,168],"
             "\"controls\":[{\"id\":-1,\"class\":\"Static\",\"rect\":[11,54,68,69]},"
             "{\"id\":1000,\"class\":\"Edit\",\"rect\":[75,50,191,73]},"
             "{\"id\":1001,\"class\":\"Button\",\"rect\":[74,96,149,119]}]}"},
        // Tarnell centres its window on the 240 x 320 screen.
        Laid{"Tarnell936", "Tarnell", "936",
             "{\"ev\":\"layout\",\"what\":\"dialog\",\"id\":102,\"window\":[36,23,204,297],\"client\":[39,45,201,294],"
             "\"controls\":[{\"id\":-1,\"class\":\"Static\",\"rect\":[11,11,140,31]},"
             "{\"id\":1000,\"class\":\"Button\",\"rect\":[20,37,128,65]},{\"id\":1001,\"class\":\"Button\",\"rect\":[21,70,129,99]},"
             "{\"id\":1002,\"class\":\"Button\",\"rect\":[21,106,128,132]},{\"id\":1003,\"class\":\"Button\",\"rect\":[21,140,128,163]},"
             "{\"id\":1004,\"class\":\"Button\",\"rect\":[23,169,128,195]},{\"id\":1005,\"class\":\"Button\",\"rect\":[23,203,130,226]}]}"},
        Laid{"Tarnell1252", "Tarnell", "1252",
             "{\"ev\":\"layout\",\"what\":\"dialog\",\"id\":102,\"window\":[36,32,204,287],\"client\":[39,54,201,284],"
             "\"controls\":[{\"id\":-1,\"class\":\"Static\",\"rect\":[11,11,140,29]},"
             "{\"id\":1000,\"class\":\"Button\",\"rect\":[20,35,128,61]},{\"id\":1001,\"class\":\"Button\",\"rect\":[21,65,129,92]},"
             "{\"id\":1002,\"class\":\"Button\",\"rect\":[21,98,128,122]},{\"id\":1003,\"class\":\"Button\",\"rect\":[21,129,128,150]},"
             "{\"id\":1004,\"class\":\"Button\",\"rect\":[23,156,128,180]},{\"id\":1005,\"class\":\"Button\",\"rect\":[23,188,130,209]}]}"}),
    [](const auto& info) { return info.param.name; });

// Each message box as it appears, in the order the program shows them: the
// text measured and wrapped in the message font, the icon the framework
// adds, the OK button, the whole centred on the screen whoever owns it.
TEST_F(SimTest, EachBoxIsLaidOutAsItAppears) {
    struct Case {
        std::string program;
        std::vector<std::string> options;
        std::string script;
        std::vector<std::string> boxes;  // each box's line, without its time
    } cases[] = {
        {"Velkin", {"--refuse", "FIO1:"}, "set-text 1000 \"X\"\nclick 1001\ndismiss\nok\n",
         {"{\"ev\":\"layout\",\"what\":\"box\",\"window\":[32,105,208,214],\"client\":[35,127,205,211],"
          "\"controls\":[{\"id\":1088,\"class\":\"Static\",\"rect\":[14,8,46,40]},"
          "{\"id\":1,\"class\":\"Button\",\"rect\":[60,48,116,76]},{\"id\":-1,\"class\":\"Static\",\"rect\":[60,17,156,31]}]}"}},
        // The first is wider than the screen, and still centred on it.
        {"Tarnell", {"--absent", "GPR1:", "--code-page", "1252"}, "click 1000\ndismiss\ndismiss\ndismiss\ncancel\n",
         {"{\"ev\":\"layout\",\"what\":\"box\",\"window\":[-9,105,249,214],\"client\":[-6,127,246,211],"
          "\"controls\":[{\"id\":1088,\"class\":\"Static\",\"rect\":[14,8,46,40]},"
          "{\"id\":1,\"class\":\"Button\",\"rect\":[101,48,157,76]},{\"id\":-1,\"class\":\"Static\",\"rect\":[60,17,238,31]}]}",
          "{\"ev\":\"layout\",\"what\":\"box\",\"window\":[34,105,206,214],\"client\":[37,127,203,211],"
          "\"controls\":[{\"id\":1088,\"class\":\"Static\",\"rect\":[14,8,46,40]},"
          "{\"id\":1,\"class\":\"Button\",\"rect\":[58,48,114,76]},{\"id\":-1,\"class\":\"Static\",\"rect\":[60,17,152,31]}]}",
          "{\"ev\":\"layout\",\"what\":\"box\",\"window\":[38,105,202,214],\"client\":[41,127,199,211],"
          "\"controls\":[{\"id\":1088,\"class\":\"Static\",\"rect\":[14,8,46,40]},"
          "{\"id\":1,\"class\":\"Button\",\"rect\":[54,48,110,76]},{\"id\":-1,\"class\":\"Static\",\"rect\":[60,17,144,31]}]}"}},
    };
    for (const Case& c : cases) {
        SimRun run = Sim(c.options, c.script, c.program);
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        std::vector<std::string> boxes;
        std::regex box("\\{\"t\":[0-9]+,\"ev\":\"layout\",\"what\":\"box\"[^\n]*");
        for (auto it = std::sregex_iterator(run.result.out.begin(), run.result.out.end(), box); it != std::sregex_iterator(); ++it)
            boxes.push_back(std::regex_replace(it->str(), std::regex("\"t\":[0-9]+,"), ""));
        ASSERT_EQ(boxes.size(), c.boxes.size()) << c.program;
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i], c.boxes[i]) << c.program << ": box " << i + 1 << " differs";
    }
}

// The parser the tests read transcripts with takes the lists and objects back.
TEST_F(SimTest, TheLayoutReadsBackAsListsAndObjects) {
    SimRun run = Sim({}, "cancel\n");
    auto laid = Only(run.events, {ev::layout});
    ASSERT_EQ(laid.size(), 1u);
    const ce::trace::Value* controls = laid[0].Find("controls");
    ASSERT_TRUE(controls && controls->kind == ce::trace::Value::Kind::List);
    ASSERT_EQ(controls->items.size(), 3u);
    EXPECT_EQ(controls->items[1].Member("id")->number, 1000);
    EXPECT_EQ(controls->items[1].Member("rect")->items[2].number, 191);
}

}  // namespace
}  // namespace test
