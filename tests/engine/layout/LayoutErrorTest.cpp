/*
 * Feeds the layout loader short YAML texts that each hold one mistake, and checks that the load
 * fails with a problem giving file, line and cause. The texts form a table; every row becomes a
 * test of its own, named through caseName. Two plain tests cover what a row cannot: several
 * problems from a single load, and screen names that are missing or refused. The fixture loads
 * each text under the name "test.yaml", which is why the expected messages start with it.
 */
#include <cctype>

#include "LayoutFixture.h"

namespace engine::testing {
namespace {

// A row holds plain pointers to string literals, which last for the whole run, so copying rows
// into the test parameters is harmless. A new kind of mistake needs just a new row.
struct BadLayout {
    // Printed when the row fails and turned into the test's name. GoogleTest wants unique names,
    // so two rows must still differ after caseName has replaced spaces and punctuation: "bad key"
    // and "bad-key" would both become "bad_key".
    const char* what;
    const char* text;
    // Compared as a prefix, so a row may stop where the rest would tie it to details. The "unknown
    // field" row ends after the first two field names and still holds when Probe gains fields at
    // the end of its list; the "bad YAML" rows leave the parser's own wording open.
    const char* expected;  // the problem must start "test.yaml:<line>: " and hold the rest
};

// Each layout has exactly one mistake.
const BadLayout kBadLayouts[] = {
    {"yaml syntax", "nodes:\n  - name: A\n    rect: {anchorMin: [0, 0}\n", "test.yaml:3: bad YAML"},
    {"tab indentation", "nodes:\n\t- name: A\n", "test.yaml:2: bad YAML"},
    {"two documents", "nodes: []\n---\nnodes: []\n", "test.yaml:2: a layout file holds one"},
    {"alias", "nodes:\n  - &a {name: A}\n  - *a\n", "test.yaml:3: aliases"},
    {"duplicate key", "nodes:\n  - name: A\n    name: B\n",
     "test.yaml:3: the key 'name' appears twice"},
    {"not a mapping", "- name: A\n", "test.yaml:1: expected a mapping with 'nodes:'"},
    {"unknown top key", "nodes: []\nscreens: []\n", "test.yaml:2: unknown key 'screens'"},
    {"node not a mapping", "nodes:\n  - Canvas\n", "test.yaml:2: expected a node"},
    {"missing name", "nodes:\n  - active: true\n", "test.yaml:2: a node needs a name"},
    {"slash in name", "nodes:\n  - name: A/B\n", "test.yaml:2: the node name 'A/B' holds '/'"},
    {"unknown node key", "nodes:\n  - name: A\n    visible: true\n",
     "test.yaml:3: unknown key 'visible' in node 'A'"},
    {"active not bool", "nodes:\n  - name: A\n    active: yes\n",
     "test.yaml:3: expected true or false, found a text"},
    {"persistent below the top",
     "nodes:\n  - name: A\n    children:\n      - name: B\n        persistent: true\n",
     "test.yaml:5: only a top node of the screen can be persistent"},
    {"children not a list", "nodes:\n  - name: A\n    children:\n      name: B\n",
     "test.yaml:3: expected a list of nodes, found a mapping"},
    {"unknown rect key", "nodes:\n  - name: A\n    rect: {position: [0, 0]}\n",
     "test.yaml:3: unknown rect value 'position'"},
    {"size and sizeDelta", "nodes:\n  - name: A\n    rect: {size: [1, 1], sizeDelta: [1, 1]}\n",
     "test.yaml:3: give either size or sizeDelta"},
    {"rect wrong type", "nodes:\n  - name: A\n    rect:\n      pivot: [0.5]\n",
     "test.yaml:4: expected [x, y]"},
    {"unknown component", "nodes:\n  - name: A\n    components:\n      - type: Prob\n",
     "test.yaml:4: unknown component 'Prob'"},
    {"component without type", "nodes:\n  - name: A\n    components:\n      - count: 1\n",
     "test.yaml:4: a component needs a type"},
    {"unknown field",
     "nodes:\n  - name: A\n    components:\n      - type: Probe\n        colour: \"#fff\"\n",
     "test.yaml:5: Probe has no field 'colour' (its fields: count, speed"},
    {"enabled not bool",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, enabled: 0}\n",
     "test.yaml:4: expected true or false, found an integer"},
    {"int field given text",
     "nodes:\n  - name: A\n    components:\n      - type: Probe\n        count: three\n",
     "test.yaml:5: expected an integer, found a text"},
    {"float field given list",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, speed: [1]}\n",
     "test.yaml:4: expected a number, found a list"},
    {"number too large for a float",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, offset: [1, 1e300]}\n",
     "test.yaml:4: the number is too large"},
    {"bool field given int",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, flag: 1}\n",
     "test.yaml:4: expected true or false"},
    {"text field given map",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, label: {a: 1}}\n",
     "test.yaml:4: expected a text, found a mapping"},
    {"vec3 given two",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, turn: [1, 2]}\n",
     "test.yaml:4: expected [x, y, z]"},
    {"bad colour",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, tint: \"#ff00zz\"}\n",
     "test.yaml:4: bad hex digit"},
    {"enum given text",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, mood: Gloomy}\n",
     "test.yaml:4: expected an integer"},
    {"list element wrong",
     "nodes:\n  - name: A\n    components:\n      - type: Probe\n        numbers:\n          - 1\n "
     "         - two\n",
     "test.yaml:7: expected an integer, found a text"},
    {"unknown path",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, target: A/Nope}\n",
     "test.yaml:4: path 'A/Nope': no node 'Nope' under 'A'"},
    {"unknown top in path",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, target: Canvas}\n",
     "test.yaml:4: path 'Canvas': no node 'Canvas' at the top"},
    {"path given number",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, target: 5}\n",
     "test.yaml:4: expected a node path, found an integer"},
    {"empty path step",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, target: \"A//B\"}\n",
     "test.yaml:4: path 'A//B' has an empty step"},
    {"path above the top",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, target: ../..}\n",
     "test.yaml:4: path '../..' goes above the top"},
    {"path ending at the screen's top",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, target: ..}\n",
     "test.yaml:4: path '..' names the top of the screen"},
    {"ambiguous path",
     "nodes:\n  - name: A\n    children:\n      - name: Item\n      - name: Item\n    "
     "components:\n      - {type: Probe, target: A/Item}\n",
     "test.yaml:7: path 'A/Item': 2 nodes named 'Item' under 'A', so the path is ambiguous"},
    {"component reference to a node without it",
     "nodes:\n  - name: A\n    components:\n      - {type: Probe, partner: B}\n  - name: B\n",
     "test.yaml:4: node 'B' has no component of the wanted kind"},
    {"unknown operation",
     "nodes:\n  - name: A\n    components:\n      - type: Probe\n      - type: Clicker\n        "
     "onClick: [{target: ., component: Probe, op: Jump}]\n",
     "test.yaml:6: Probe has no operation 'Jump'"},
    {"operation argument",
     "nodes:\n  - name: A\n    components:\n      - type: Probe\n      - type: Clicker\n        "
     "onClick:\n          - {target: ., component: Probe, op: Add, arg: lots}\n",
     "test.yaml:7: operation 'Add' takes an integer"},
    {"action on a missing component",
     "nodes:\n  - name: A\n    components:\n      - type: Clicker\n        onClick: [{target: ., "
     "component: Probe, op: Press}]\n",
     "test.yaml:5: node '.' has no Probe"},
    {"include path escapes", "nodes:\n  - include: ../secrets\n",
     "test.yaml:2: cannot include '../secrets': the path steps out"},
    {"include absolute", "nodes:\n  - include: /etc/passwd\n",
     "test.yaml:2: cannot include '/etc/passwd': the path is absolute"},
    {"missing include", "nodes:\n  - include: parts/nowhere\n",
     "test.yaml:2: cannot include 'parts/nowhere': screens/parts/nowhere.yaml: no such layout "
     "file"},
    {"unknown include key", "nodes:\n  - include: parts/popup\n    overide: {}\n",
     "test.yaml:3: unknown key 'overide' in an include"},
    {"rename a part of two tops", "nodes:\n  - include: parts/pair\n    name: X\n",
     "test.yaml:3: 'name' renames the part's top node, but 'parts/pair' has 2"},
    {"override path unknown",
     "nodes:\n  - name: Before\n  - include: parts/popup\n    overrides:\n      \"Popup/Titel\": "
     "{active: false}\n",
     "test.yaml:5: override path 'Popup/Titel': no node 'Titel'"},
    {"override relative path",
     "nodes:\n  - name: Before\n  - include: parts/popup\n    overrides:\n      \"../Before\": "
     "{active: false}\n",
     "test.yaml:5: override path '../Before' must name nodes"},
    {"override unknown key",
     "nodes:\n  - name: Before\n  - include: parts/popup\n    overrides:\n      Popup: {hidden: "
     "true}\n",
     "test.yaml:5: unknown key 'hidden' in an override"},
    {"override missing component",
     "nodes:\n  - name: Before\n  - include: parts/popup\n    overrides:\n      Popup: "
     "{components: {Marker: {}}}\n",
     "test.yaml:5: node 'Popup' has no Marker component"},
    {"override unknown field",
     "nodes:\n  - name: Before\n  - include: parts/popup\n    overrides:\n      Popup:\n        "
     "components:\n          Probe: {size: 3}\n",
     "test.yaml:7: Probe has no field 'size'"},
};

// LayoutTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LayoutErrors : public LayoutTest, public ::testing::WithParamInterface<BadLayout> {};

// A row passes when at least one problem starts with the expected text, so further problems that
// follow from the same mistake do not fail it.
TEST_P(LayoutErrors, FailWithFileLineAndMessage) {
    const BadLayout& bad = GetParam();
    EXPECT_FALSE(loadText(bad.text));
    // Stops here when nothing was reported, since the search below would have nothing to compare.
    ASSERT_FALSE(problems.empty()) << bad.what;
    bool found = false;
    for (const std::string& p : problems)
        found = found || p.starts_with(bad.expected);
    // Prints the whole problem list on failure, so a changed line number or wording can be read
    // off without a debugger.
    EXPECT_TRUE(found) << bad.what << "\nexpected: " << bad.expected << "\ngot:\n" << allProblems();
    // SetUp empties the journal, so a line in it would mean that the failed load ran a Probe hook,
    // even if it had built part of the tree by then.
    EXPECT_TRUE(Probe::journal().empty());
}

// GoogleTest allows ASCII letters, digits and underscores in a parameter name, so every other
// character becomes an underscore: "path ending at the screen's top" gives
// "path_ending_at_the_screen_s_top".
std::string caseName(const ::testing::TestParamInfo<BadLayout>& info) {
    std::string name;
    // The cast to unsigned char matters because isalnum is undefined for negative values, which a
    // plain char can hold.
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Makes one test per row, with names such as
// EveryKind/LayoutErrors.FailWithFileLineAndMessage/alias, so a single row can be run with a
// filter.
INSTANTIATE_TEST_SUITE_P(EveryKind, LayoutErrors, ::testing::ValuesIn(kBadLayouts), caseName);

// A suite without a parameter, so its tests run once and not once per row.
class LayoutProblems : public LayoutTest {};

TEST_F(LayoutProblems, OneLoadReportsEveryProblem) {
    EXPECT_FALSE(loadText(R"(nodes:
  - name: A
    visible: true
    components:
      - type: Prob
      - type: Probe
        count: 1.5
        target: Nowhere
)"));
    // Compares the full list, so the number of problems, their order and their complete wording
    // all count here, unlike the prefix check above. The count of 1.5 is refused, not rounded to
    // fit the integer field.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "test.yaml:3: unknown key 'visible' in node 'A' (a node has name, active, "
                  "persistent, rect, components, children)",
                  "test.yaml:5: unknown component 'Prob'",
                  "test.yaml:7: expected an integer, found a number",
                  "test.yaml:8: path 'Nowhere': no node 'Nowhere' at the top of this file"}));
}

TEST_F(LayoutProblems, AMissingScreenAndARefusedNameAreProblems) {
    EXPECT_FALSE(load("nowhere"));
    // The line is 0 because there is no file to point into; the path shows where the loader
    // looked.
    EXPECT_EQ(problems, (std::vector<std::string>{"screens/nowhere.yaml:0: no such layout file"}));
    EXPECT_FALSE(load("../../etc/passwd"));
    // load() empties the list first, so the one problem belongs to this call. The assertion also
    // guards the index below.
    ASSERT_EQ(problems.size(), 1u);
    // The message speaks of the screen name and gives no file or line, unlike the missing screen
    // above.
    EXPECT_TRUE(problems[0].starts_with("screen name '../../etc/passwd' refused")) << problems[0];
}

}  // namespace
}  // namespace engine::testing
