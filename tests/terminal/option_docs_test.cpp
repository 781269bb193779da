// --help, the man page and the bash completion are written from one table of
// options: each lists every option of the table, and nothing else.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "sim/option_docs.h"
#include "support/run.h"

namespace {

using Names = std::set<std::string>;

Names TableNames() {
    Names names;
    for (const auto& o : terminal::RunnerOptionTable().options) {
        names.emplace(o.name);
        if (!o.shortName.empty()) names.emplace(o.shortName);
    }
    return names;
}

// Every match of the pattern's first group.
Names Matches(const std::string& text, const std::string& pattern) {
    Names names;
    std::regex re(pattern, std::regex::multiline);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

std::string Unroff(std::string text) {
    for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
    return text;
}

TEST(OptionDocs, HelpManPageAndCompletionListTheTablesOptions) {
    std::string help = terminal::RunnerHelp(terminal::TerminalDevices(), terminal::TerminalPrograms());
    // "  --script FILE", "  --help, -h": an option's own line.
    Names inHelp = Matches(help, "^  (--?[a-zA-Z-]+)");
    for (const auto& s : Matches(help, "^  --[a-z-]+, (-[a-zA-Z])")) inHelp.insert(s);
    EXPECT_EQ(inHelp, TableNames()) << help;

    // The man page's OPTIONS: each after a .TP, in bold.
    std::string man = Unroff(test::ReadFile(MAN_PAGE));
    std::string options = man.substr(man.find(".SH OPTIONS"), man.find(".SH SCRIPTS") - man.find(".SH OPTIONS"));
    Names inMan = Matches(options, "^\\.TP\n\\\\fB(--?[a-zA-Z-]+)");
    for (const auto& s : Matches(options, "^\\.TP\n.*, \\\\fB(-[a-zA-Z])\\\\fR$")) inMan.insert(s);
    EXPECT_EQ(inMan, TableNames()) << options;

    // The completion offers the long names when the word starts with '-'.
    std::string completion = test::ReadFile(COMPLETION);
    std::smatch offered;
    ASSERT_TRUE(std::regex_search(completion, offered, std::regex("\\$cur == -\\* \\]\\]; then\n *COMPREPLY=\\(\\$\\(compgen -W \"([^\"]*)\"")))
        << completion;
    Names inCompletion = Matches(offered[1].str(), "(--?[a-zA-Z-]+)");
    Names longNames;
    for (const auto& o : terminal::RunnerOptionTable().options) longNames.emplace(o.name);
    EXPECT_EQ(inCompletion, longNames) << completion;
}

// The completion completes each option's value as its row says.
TEST(OptionDocs, TheCompletionCompletesValuesByTheirKind) {
    struct Case {
        std::string words, offers;
    };
    for (const Case& c : {Case{"--absent F", "FIO1:"}, Case{"--controls Ta", "Tarnell"}, Case{"--refuse H", "HAL"},
                          Case{"Vel", "Velkin"}, Case{"--fail-st", "--fail-startup"}, Case{"--code-page 9", ""}}) {
        test::RunResult r = test::RunCommand(
            {"bash", "-c", "source \"$1\"; read -ra COMP_WORDS <<<\"terminal-sim $2\"; COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                           "_terminal_sim; echo \"${COMPREPLY[*]}\"",
             "_", COMPLETION, c.words});
        EXPECT_EQ(r.out, c.offers + "\n") << c.words << r.err;
    }
}

}  // namespace
