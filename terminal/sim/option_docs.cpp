/*
 * Builds terminal-sim's documentation from its tables: the --help text, the man page's synopsis,
 * options, script verbs and program list in roff, and a bash completion script. --help and the man
 * page both go through Paragraphs, which splits an option's help at newlines. It fills in
 * {devices}, {calls}, {header}, {actions}, {checks} and {state-files} from the device table, the
 * failable calls and the script verbs. For --help, plain text is wrapped to 79 columns by Wrap and
 * rows become aligned term columns. For the man page, text is escaped by Roff and rows become .TP
 * entries.
 */
#include "sim/option_docs.h"

#include <algorithm>

#include "sim_config.h"
#include "text/join.h"
#include "wm/script_verbs.h"

namespace terminal {

namespace {

constexpr size_t kWidth = 79;         // --help's lines
constexpr size_t kTextColumn = 23;    // where an option's text starts
constexpr size_t kBlockColumn = 25;   // where a block's rows start

// One row of a block: a term and what it is.
struct Row {
    std::string term, text;
};

// A paragraph of an option's help: wrapped text, or a block of rows.
struct Paragraph {
    std::string text;
    std::vector<Row> rows;
};

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    // Searching resumes after the inserted text, so a replacement containing the mark is not
    // expanded again: replacing "{k}" by "{k}{k}" in "{k}" gives "{k}{k}".
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

std::string DeviceList(const DeviceTable& devices) {
    std::vector<std::string> list;
    for (const auto& d : devices) list.push_back(d.name + " (" + d.role + ")");
    return ce::text::Join(list, ", ", ", or ");
}

// The options a script's header may give.
std::string HeaderOptions(const OptionTable& table) {
    std::vector<std::string> names;
    for (const OptionSpec& o : table.options)
        if (o.shapes != Shaping::None) names.emplace_back(o.name);
    return ce::text::Join(names, ", ");
}

// The verbs of one kind: the header's, the actions or the checks.
enum class Verbs { Header, Actions, Checks };

std::vector<Row> VerbRows(Verbs which) {
    std::vector<Row> rows;
    for (const ce::ScriptVerb& v : ce::ScriptVerbs()) {
        // Header and Expect verbs get their own kinds; every other kind counts as an action.
        Verbs kind = v.kind == ce::UserAction::Kind::Header   ? Verbs::Header
                     : v.kind == ce::UserAction::Kind::Expect ? Verbs::Checks
                                                              : Verbs::Actions;
        // Verbs not marked scripted appear in no list.
        if (!v.scripted || kind != which) continue;
        std::string help = Replaced(std::string(v.help), "{keys}", ce::KeyNames());
        // The {options} list always comes from RunnerOptionTable, not from the table a caller of
        // the documentation functions passes.
        rows.push_back({std::string(v.usage), Replaced(help, "{options}", HeaderOptions(RunnerOptionTable()))});
    }
    return rows;
}

// An option's help with the other tables' parts filled in.
std::vector<Paragraph> Paragraphs(std::string_view help, const DeviceTable& devices) {
    std::vector<Paragraph> out;
    size_t start = 0;
    // The <= makes a help that ends in a newline, or an empty help, give a final empty piece:
    // "a\n" gives "a" and "".
    while (start <= help.size()) {
        size_t end = help.find('\n', start);
        if (end == std::string_view::npos) end = help.size();
        std::string piece(help.substr(start, end - start));
        start = end + 1;
        // A placeholder becomes a block of rows only as a whole line; inside other text these
        // three are left as written.
        if (piece == "{header}" || piece == "{actions}" || piece == "{checks}") {
            out.push_back({"", VerbRows(piece == "{header}" ? Verbs::Header : piece == "{checks}" ? Verbs::Checks : Verbs::Actions)});
        } else if (piece == "{state-files}") {
            Paragraph files;
            // One row per device: the state file it uses and what that file keeps.
            for (const auto& d : devices) files.rows.push_back({d.file, d.keeps});
            out.push_back(files);
        } else {
            piece = Replaced(piece, "{devices}", DeviceList(devices));
            piece = Replaced(piece, "{calls}", ce::text::Join(SimConfig::FailableCalls(), ", ", " or "));
            out.push_back({piece, {}});
        }
    }
    return out;
}

// `text` in lines of at most `width` columns, the first starting at column
// `firstColumn` (what is before it already written), the others after `indent`.
std::string Wrap(const std::string& text, size_t width, size_t firstColumn, const std::string& indent) {
    // Words are split at single spaces. A line breaks before a word that would pass width,
    // counting from the column the line starts at. With width 79 and firstColumn 23, the first
    // line holds at most 56 characters. A word longer than that goes on a line by itself and
    // overflows.
    std::string out, line;
    size_t column = firstColumn, start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && column + line.size() + 1 + word.size() > width) {
            out += line + "\n" + indent;
            line.clear();
            column = indent.size();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The result always ends in a newline; an empty text gives just "\n".
    return out + line + "\n";
}

std::string Label(const OptionSpec& o) {
    std::string label(o.name);
    if (!o.shortName.empty()) label += ", " + std::string(o.shortName);
    if (!o.value.empty()) label += " " + std::string(o.value);
    return label;
}

std::string HelpOf(const OptionSpec& o, const DeviceTable& devices) {
    const std::string indent(kTextColumn, ' ');
    std::string label = "  " + Label(o);
    // A label shorter than 23 columns is padded so the text starts beside it, as "  --x V" plus 16
    // spaces; a longer one puts the text on the next line, indented.
    std::string out = label.size() < kTextColumn ? label + std::string(kTextColumn - label.size(), ' ')
                                                     : label + "\n" + indent;
    bool first = true;
    for (const Paragraph& p : Paragraphs(o.help, devices)) {
        // Text paragraphs after the first start on a fresh line at the text column; the previous
        // Wrap already ended its line.
        if (!first && p.rows.empty()) out += indent;
        if (p.rows.empty()) {
            out += Wrap(p.text, kWidth, kTextColumn, indent);
        } else {
            size_t termWidth = 0;
            // Terms are padded to the longest term plus two, and each row's text wraps under its
            // own start: with terms "a" and "bcd", termWidth is 5 and text begins at column 30.
            for (const Row& r : p.rows) termWidth = std::max(termWidth, r.term.size() + 2);
            for (const Row& r : p.rows) {
                std::string term = r.term;
                term.resize(termWidth, ' ');
                // Only a block that opens the help continues right after the label's padding;
                // every other row begins at column 25.
                out += (first ? "" : std::string(kBlockColumn, ' ')) + term;
                out += Wrap(r.text, kWidth, kBlockColumn + termWidth, std::string(kBlockColumn + termWidth, ' '));
                first = false;
            }
        }
        first = false;
    }
    return out;
}

// The command line of a mode, its options' names given as `option` makes them.
template <typename Write>
std::string Synopsis(const OptionTable& table, const ModeSpec& mode, Write option, const std::string& more,
                     const std::string& program, const std::string& optionalProgram, const std::string& paths) {
    std::vector<std::string> parts;
    // A selector not starting with '-' is a subcommand word written first; one starting with '-'
    // is an option, written after the optional ones.
    bool word = !mode.selector.empty() && mode.selector[0] != '-';
    if (word) parts.emplace_back(mode.selector);
    auto allowed = table.Allowed(mode.mode);
    // A mode of many options says so; one of a few names them.
    if (allowed.size() > 4) {
        parts.push_back(more);
    } else {
        for (const OptionSpec* o : allowed) parts.push_back("[" + option(*o) + "]");
    }
    if (!word && !mode.selector.empty())
        if (const OptionSpec* selector = table.Find(mode.selector)) parts.push_back(option(*selector));
    if (mode.program == ProgramArg::Required) parts.push_back(program);
    if (mode.program == ProgramArg::Optional) parts.push_back(optionalProgram);
    if (mode.program == ProgramArg::Paths) parts.push_back(paths);
    return ce::text::Join(parts, " ");
}

// roff: a backslash and every hyphen escaped, so that options copy as typed.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A backslash becomes \e so it prints as itself, a hyphen becomes \- so it stays an ASCII
        // minus when copied, and a double quote becomes \(dq.
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else if (c == '"') out += "\\(dq";
        else out += c;
    }
    // A line starting with '.' or '\'' would be read as a roff request; the zero-width \& in front
    // keeps it as text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

std::string RoffOption(const OptionSpec& o) {
    // The name is in bold and the value placeholder in italic, each switched back to roman with
    // \fR.
    std::string text = "\\fB" + Roff(std::string(o.name)) + "\\fR";
    if (!o.value.empty()) text += " \\fI" + Roff(std::string(o.value)) + "\\fR";
    return text;
}

std::string RoffRows(const std::vector<Row>& rows) {
    std::string out = ".RS\n";
    // Each row is a tagged paragraph with a bold term, all inside .RS/.RE so the block sits
    // indented beyond the option's own text.
    for (const Row& r : rows) out += ".TP\n.B " + Roff(r.term) + "\n" + Roff(r.text) + "\n";
    return out + ".RE\n";
}

std::string CompletionWords(const std::vector<std::string>& words) { return ce::text::Join(words, " "); }

}  // namespace

std::string RunnerHelp(const DeviceTable& devices, const std::vector<ProgramSpec>& programs, const OptionTable& table) {
    std::vector<std::string> programList;
    for (const auto& p : programs) programList.push_back(p.name + " (" + p.about + ")");
    std::string help = "terminal-sim: run a program on the simulated handheld terminal.\n\n";
    bool first = true;
    for (const ModeSpec& mode : table.modes) {
        // The plain writer for Synopsis: the name and, if the option takes one, its value, with no
        // escapes.
        auto plain = [](const OptionSpec& o) { return std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value)); };
        // The first mode's line opens with "usage: "; later lines use seven spaces so terminal-sim
        // lines up under it.
        help += (first ? "usage: terminal-sim " : "       terminal-sim ") +
                Synopsis(table, mode, plain, "[options]", "PROGRAM", "[PROGRAM]", "PATH...") + "\n";
        first = false;
    }
    // Wrapped at 77 columns from column 0 with no indent; with no programs found the sentence
    // reads "a program".
    help += "\n" + Wrap("PROGRAM is " + (programList.empty() ? std::string("a program") : ce::text::Join(programList, ", ", " or ")) +
                            ", found beside terminal-sim, or the path of a program built for the simulated terminal. "
                            "The program runs as on the terminal: its dialog, its driver requests and, when it ends, "
                            "the power-down request to the terminal's HAL.",
                        77, 0, "");
    help += R"(
The screen
  In a text terminal (at least 80 x 28), without --script, the terminal is
  drawn with its screen and a panel of its hardware. Without PROGRAM it opens
  on the home screen, which starts either program and comes back when it
  ends; with PROGRAM that program starts at once and the shell comes back
  when it ends. Keys: Tab and Shift-Tab move the focus, Space or Enter press
  the focused button, Enter elsewhere is OK, Esc is Cancel, the arrows move
  among buttons; the mouse clicks buttons, the edit box and the caption's
  [OK] and [x]. F1 (or ? outside the edit box) shows the keys of the screen
  in front; Ctrl-L redraws. While the program waits, a busy bar shows how
  long, and input is dropped. At exit the terminal suspends: a key wakes it.
  Ctrl-C stops the program. The time is real: "GPRS Power On" takes 9.5 s.
)";
    // Each section gets a blank line and its title, then every option of that section in table
    // order, then its closing text wrapped with a two-space indent.
    for (const SectionText& section : HelpSections()) {
        help += "\n";
        if (!section.title.empty()) help += std::string(section.title) + "\n";
        for (const OptionSpec& o : table.options)
            if (o.section == section.section) help += HelpOf(o, devices);
        if (!section.after.empty()) help += "  " + Wrap(std::string(section.after), kWidth, 2, "  ");
    }
    help += R"(
Bad input (an unknown option or driver, bad hex, an ID over 64 bytes, an
unsupported code page, an unreadable file, a program that cannot start, a
malformed script line, a script over 16 MiB or a line over 1 MiB, a damaged
state file) is reported in one line on standard error with status 2, quoting
at most 200 characters of it with control characters escaped, and the state
is left untouched. A reader of the account or transcript that goes away ends
only that output, with one line; the run goes on to its power-down.
A check that fails ends the run with status 1. Otherwise the status is the
program's exit code. A signal that ends or stops the screen gives the
terminal back first.

Example:
  terminal-sim --refuse FIO1: --script - Velkin <<'EOF'
  set-text 1000 "NEW-ID-42"
  click 1001
  dismiss
  ok
  EOF
)";
    return help;
}

std::string ManSynopsis(const OptionTable& table) {
    std::string out;
    bool first = true;
    for (const ModeSpec& mode : table.modes) {
        // .br between modes puts each synopsis on its own line with no blank line between.
        if (!first) out += ".br\n";
        first = false;
        out += ".B terminal-sim\n" +
               Synopsis(table, mode, RoffOption, "[\\fIoptions\\fR]", "\\fIPROGRAM\\fR", "[\\fIPROGRAM\\fR]",
                        "\\fIPATH\\fR...") + "\n";
    }
    return out;
}

std::string ManOptions(const DeviceTable& devices, const OptionTable& table) {
    std::string out;
    for (const SectionText& section : HelpSections()) {
        if (!section.title.empty()) out += ".SS " + Roff(std::string(section.title)) + "\n";
        for (const OptionSpec& o : table.options) {
            if (o.section != section.section) continue;
            std::string tag = RoffOption(o);
            // Here the short name follows the value, as "--x V, -x", while --help's Label puts it
            // before the value.
            if (!o.shortName.empty()) tag += ", \\fB" + Roff(std::string(o.shortName)) + "\\fR";
            out += ".TP\n" + tag + "\n";
            bool first = true;
            for (const Paragraph& p : Paragraphs(o.help, devices)) {
                if (!p.rows.empty()) {
                    out += RoffRows(p.rows);
                } else {
                    // Later text paragraphs open with .IP so they stay indented under the same
                    // tag; the first follows the .TP tag directly.
                    if (!first) out += ".IP\n";
                    out += Roff(p.text) + "\n";
                }
                first = false;
            }
        }
        // .PP returns to the left margin for the section's closing text.
        if (!section.after.empty()) out += ".PP\n" + Roff(std::string(section.after)) + "\n";
    }
    return out;
}

std::string ManScriptVerbs() {
    std::string out;
    // Header verbs first, then actions, then checks, as one list with no sub-headings.
    for (Verbs which : {Verbs::Header, Verbs::Actions, Verbs::Checks}) {
        for (const Row& r : VerbRows(which)) out += ".TP\n.B " + Roff(r.term) + "\n" + Roff(r.text) + "\n";
    }
    return out;
}

std::string ManPrograms(const std::vector<ProgramSpec>& programs) {
    std::vector<std::string> list;
    for (const auto& p : programs) list.push_back("\\fB" + Roff(p.name) + "\\fR (" + Roff(p.about) + ")");
    return ce::text::Join(list, ", ", " or ");
}

std::string BashCompletion(const DeviceTable& devices, const std::vector<ProgramSpec>& programs, const OptionTable& table) {
    std::vector<std::string> deviceNames, programNames, all;
    for (const auto& d : devices) deviceNames.push_back(d.name);
    for (const auto& p : programs) programNames.push_back(p.name);
    // One list per Completion value, indexed by its integer value; an option's completes selects
    // its slot directly.
    std::vector<std::string> byKind[5];
    for (const OptionSpec& o : table.options) {
        all.emplace_back(o.name);
        // Only options that take a value complete something after themselves; every option goes
        // into the list completed for a word starting with '-'.
        if (!o.value.empty()) byKind[static_cast<int>(o.completes)].emplace_back(o.name);
    }
    auto cases = [&](Completion kind, const std::string& reply) {
        const auto& names = byKind[static_cast<int>(kind)];
        // A kind with no options adds no case arm; names --a and --b give "--a|--b) reply; return
        // ;;".
        return names.empty() ? std::string() : "        " + ce::text::Join(names, "|") + ") " + reply + "; return ;;\n";
    };
    // In the script, a previous word that is a value-taking option picks that option's completion
    // and returns. Otherwise a word starting with '-' completes from all option names. Any other
    // word completes as a program: a file path when it contains a slash, else one of the program
    // names.
    return "# bash completion for terminal-sim, written from its table of options by\n"
           "# terminal-sim-docs: its options, the devices the driver options take, and\n"
           "# the programs (a path when the word has a slash).\n"
           "_terminal_sim() {\n"
           "    local cur prev\n"
           "    cur=${COMP_WORDS[COMP_CWORD]}\n"
           "    prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local programs=\"" + CompletionWords(programNames) + "\"\n"
           "    local devices=\"" + CompletionWords(deviceNames) + "\"\n"
           "    case $prev in\n" +
           cases(Completion::File, "COMPREPLY=($(compgen -f -- \"$cur\"))") +
           cases(Completion::Folder, "COMPREPLY=($(compgen -d -- \"$cur\"))") +
           cases(Completion::Device, "COMPREPLY=($(compgen -W \"$devices\" -- \"$cur\"))") +
           cases(Completion::Program, "_terminal_sim_program") +
           cases(Completion::None, "COMPREPLY=()") +
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"" + CompletionWords(all) + "\" -- \"$cur\"))\n"
           "    else\n"
           "        _terminal_sim_program\n"
           "    fi\n"
           "}\n"
           "_terminal_sim_program() {\n"
           "    if [[ $cur == */* ]]; then\n"
           "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "    else\n"
           "        COMPREPLY=($(compgen -W \"$programs\" -- \"$cur\"))\n"
           "    fi\n"
           "}\n"
           "complete -F _terminal_sim terminal-sim\n";
}

}  // namespace terminal
