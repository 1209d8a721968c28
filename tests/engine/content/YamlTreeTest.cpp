/*
 * Feeds short YAML texts to the parser and checks the tree or the error that comes back. Texts
 * meant to parse go through one helper and texts meant to fail through another; each starts with
 * an empty root and error, records a test failure on the wrong outcome, and hands back the result
 * for closer checks. Tables hold the cases that differ only in data. The last test reads from the
 * data folder instead of from strings.
 */
#include "engine/content/YamlTree.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The file kind ends up inside the parser's messages: "test file" here gives "not used in test
// files" in the expected texts below, so changing one means changing the other.
const YamlRules kTestRules{.fileKind = "test file"};

// Returns the root even when parsing failed, because the check only records the failure; a caller
// that follows a pointer into the tree has to check it first.
YamlNode parsed(std::string_view text, const YamlRules& rules = kTestRules) {
    YamlNode root;
    YamlError error;
    EXPECT_TRUE(parseYaml(text, rules, root, error)) << error.line << ": " << error.message;
    return root;
}

YamlError refused(std::string_view text, const YamlRules& rules = kTestRules) {
    YamlNode root;
    YamlError error;
    EXPECT_FALSE(parseYaml(text, rules, root, error)) << text;
    return error;
}

// `plain` is true only for a value written bare: quotes, a block text and an explicit !!str tag
// all clear it. That is how 007 and "007" stay distinct although their text is equal.
struct ScalarCase {
    const char* text;
    YamlNode::Kind kind;
    bool plain;
    const char* value;
};

TEST(YamlTree, ScalarsKeepHowTheyWereWritten) {
    // Null comes only from bare forms: nothing at all, ~ or NULL. The same characters in quotes or
    // behind !!str are ordinary scalars, and a null keeps the text it was written with.
    const ScalarCase cases[] = {
        {"v: 007", YamlNode::Kind::Scalar, true, "007"},
        {"v: \"007\"", YamlNode::Kind::Scalar, false, "007"},
        {"v: 'it''s'", YamlNode::Kind::Scalar, false, "it's"},
        {"v: |\n  two\n  lines\n", YamlNode::Kind::Scalar, false, "two\nlines\n"},
        {"v: !!str 5", YamlNode::Kind::Scalar, false, "5"},
        {"v: yes", YamlNode::Kind::Scalar, true, "yes"},
        {"v:", YamlNode::Kind::Null, true, ""},
        {"v: ~", YamlNode::Kind::Null, true, "~"},
        {"v: NULL", YamlNode::Kind::Null, true, "NULL"},
        {"v: \"null\"", YamlNode::Kind::Scalar, false, "null"},
        {"v: !!str ~", YamlNode::Kind::Scalar, false, "~"},
    };
    for (const ScalarCase& c : cases) {
        const YamlNode root = parsed(c.text);
        const YamlNode* v = root.find("v");
        // Stops the whole test, since the checks below dereference `v`.
        ASSERT_NE(v, nullptr) << c.text;
        EXPECT_EQ(v->kind, c.kind) << c.text;
        EXPECT_EQ(v->plain, c.plain) << c.text;
        EXPECT_EQ(v->text, c.value) << c.text;
    }
}

TEST(YamlTree, EveryNodeKnowsItsLineAndMappingsKeepTheirOrder) {
    const YamlNode root =
        parsed("# heading\nzeta: 1\nalpha:\n  - {x: 1}\n  - name: B\n    at: 6\n");
    ASSERT_TRUE(root.isMap());
    ASSERT_EQ(root.entries.size(), 2u);
    EXPECT_EQ(root.entries[0].key.text, "zeta");
    EXPECT_EQ(root.entries[1].key.text, "alpha");
    // A mapping's line is that of its first key, so the comment above it does not count.
    EXPECT_EQ(root.line, 2);
    const YamlNode& list = *root.find("alpha");
    ASSERT_TRUE(list.isSequence());
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].line, 4);
    EXPECT_EQ(list.items[1].line, 5);
    EXPECT_EQ(list.items[1].find("at")->line, 6);
    EXPECT_EQ(root.find("missing"), nullptr);
}

struct RefusedCase {
    const char* what;
    const char* text;
    YamlError::Kind kind;
    int line;
    const char* message;
};

TEST(YamlTree, RefusesWhatContentFilesDoNotUseAndSaysWhere) {
    const RefusedCase cases[] = {
        // The parser's complaints come in words a writer acts on.
        {"unclosed list", "a: [1,\nb: 2\n", YamlError::Kind::Syntax, 3,
         "a list in [ ] is not closed with ']'"},
        {"bad UTF-8", "a: 1\nb: 2\nc: \xff\n", YamlError::Kind::Syntax, 3,
         "bytes that are not UTF-8 text"},
        {"key indented wrong", "a:\n  b: 1\n c: 2\n", YamlError::Kind::Syntax, 3,
         "this line is not indented like the keys above it"},
        {"tab indent", "a:\n\tb: 1\n", YamlError::Kind::Syntax, 2, "a character that cannot begin"},
        {"colon in a value", "a: b: c\n", YamlError::Kind::Syntax, 1, "a ': ' inside a value"},
        {"unclosed quote", "a: \"text\n", YamlError::Kind::Syntax, 2,
         "the file ends inside a quoted text"},
        {"anchor", "a: 1\nb: &x [1]\n", YamlError::Kind::Anchor, 2,
         "anchors (&name) are not used in test files"},
        {"alias", "a: 1\nb: *x\n", YamlError::Kind::Alias, 2,
         "aliases (*name) are not used in test files"},
        {"two documents", "a: 1\n---\nb: 2\n", YamlError::Kind::SecondDocument, 2,
         "a test file holds one YAML document"},
    };
    for (const RefusedCase& c : cases) {
        const YamlError error = refused(c.text);
        EXPECT_EQ(error.kind, c.kind) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what;
        // Only the beginning is compared, so a message may go on with more detail.
        EXPECT_TRUE(error.message.starts_with(c.message)) << c.what << ": " << error.message;
    }
}

TEST(YamlTree, AnchorsPassWhenTheRulesAllowThemButAliasesNever) {
    const YamlRules rules{.fileKind = "test file", .anchorsAllowed = true};
    const YamlNode root = parsed("a: &x [1]\n", rules);
    EXPECT_TRUE(root.find("a")->isSequence());
    // Allowing anchors does not bring aliases with it: the same anchor that passed above is
    // accepted here, and the refusal is for *x.
    EXPECT_EQ(refused("a: &x [1]\nb: *x\n", rules).kind, YamlError::Kind::Alias);
}

TEST(YamlTree, NestingStopsAtTheRulesDepth) {
    const YamlRules rules{.fileKind = "test file", .maxDepth = 3};
    EXPECT_TRUE(parsed("[[[x]]]", rules).isSequence());
    const YamlError error = refused("a:\n  b:\n    c:\n      - x\n", rules);
    EXPECT_EQ(error.kind, YamlError::Kind::TooDeep);
    EXPECT_EQ(error.line, 4);
}

TEST(YamlTree, ReadsWholeFilesAndNamesOnesThatCannotBeRead) {
    YamlNode root;
    YamlError error;
    ASSERT_TRUE(parseYamlFile(CASEBOOK_TEST_DATA_DIR "/small.yaml", kTestRules, root, error))
        << error.message;
    EXPECT_EQ(root.find("title")->text, "調查");
    EXPECT_EQ(root.find("steps")->items.at(1).text, "2");
    EXPECT_FALSE(parseYamlFile(CASEBOOK_TEST_DATA_DIR "/nowhere.yaml", kTestRules, root, error));
    EXPECT_EQ(error.kind, YamlError::Kind::Unreadable);
    // A folder exists but has no text to read, and it gives the same error kind as a missing file.
    EXPECT_FALSE(parseYamlFile(CASEBOOK_TEST_DATA_DIR, kTestRules, root, error));
    EXPECT_EQ(error.kind, YamlError::Kind::Unreadable);
}

}  // namespace
}  // namespace engine
