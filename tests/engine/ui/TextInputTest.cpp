/*
 * Checks how text fields take focus, accept typed text and end an edit. Text is queued on the
 * world's input and handed out by the next frame, so what happens to it depends on the focus that
 * earlier taps or calls have set. The two fields share one canvas, which shows that focus and text
 * stay with one of them. Finished edits of the first field gather in `ended`; the second field's
 * are not recorded.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace engine::test {
namespace {

class TextInputs : public UiFixture {
  protected:
    TextInputs() {
        ui = canvas("UI");
        input = makeInput("IF_Tickets", {0, 200});
        other = makeInput("IF_Coins", {0, -200});
        // `world` is a member of the base class and outlives `ended`, so the handler has to be
        // unhooked before that vector is destroyed.
        endEdits =
            Subscription(input->endEdit, [this](const std::string& t) { ended.push_back(t); });
    }

    TextInput* makeInput(const std::string& name, Vec2 at) {
        Node* n = box(ui, name, at);
        return n->addComponent<TextInput>();
    }

    void type(const std::string& text) {
        world.input().queueText(text);
        frame();
    }

    Node* ui = nullptr;
    TextInput* input = nullptr;
    TextInput* other = nullptr;
    std::vector<std::string> ended;
    // Goes before `ended`: the fields end their edits once more when the world closes.
    Subscription endEdits;
};

TEST_F(TextInputs, TypedTextReachesOnlyTheFocusedField) {
    // Text typed with no field focused is lost, not kept for later: after the tap the field holds
    // "123", not "12123".
    type("12");
    EXPECT_EQ(input->text(), "");
    tap(input->node());
    EXPECT_TRUE(input->isFocused());
    type("12");
    type("3");
    EXPECT_EQ(input->text(), "123");
    EXPECT_EQ(other->text(), "");

    // Moving the focus ends the first field's edit once, with its whole text, though it was typed
    // in two parts.
    tap(other->node());
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"123"});
    type("9");
    EXPECT_EQ(input->text(), "123");
    EXPECT_EQ(other->text(), "9");
}

TEST_F(TextInputs, TappingElsewhereOrSubmittingEndsTheEdit) {
    tap(input->node());
    type("ab");
    // The fields are 200 wide and centred on x = 0, so a point 400 to the right lies outside both.
    tap(PointerSystem::centreOf(*ui) + Vec2{400, 0});
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});

    tap(input->node());
    // The newline submits. The "c" before it is added to the "ab" kept from the first edit, and
    // the "d" after it is dropped.
    type("c\nd");
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(input->text(), "abc") << "what follows the submit is not taken";
    EXPECT_EQ(ended, (std::vector<std::string>{"ab", "abc"}));
}

TEST_F(TextInputs, TypingFollowsTheContentTypeTheLimitAndBackspace) {
    struct Case {
        TextContentType type;
        int limit;
        std::string typed;
        std::string expected;
    };
    // A limit of 0 means none. Backspace and the limit count characters, not bytes: three
    // characters less two, plus one, gives two, and the limit of 3 keeps three characters of three
    // bytes each. Integers keep a minus only at the front, so "-12a3.5-" becomes "-1235". One
    // literal is split because "\x7fc" would be read as a single hex escape.
    const std::vector<Case> cases = {
        {TextContentType::Standard, 0, "調查員\b\b員", "調員"},
        {TextContentType::Standard, 3, "事件簿ab", "事件簿"},
        {TextContentType::IntegerNumber, 0, "-12a3.5-", "-1235"},
        {TextContentType::IntegerNumber, 0, "7-", "7"},
        {TextContentType::Standard, 0,
         "a\tb\x7f"
         "c",
         "abc"},
        {TextContentType::Standard, 0, "x\xff\xe8y", "xy"},  // damaged bytes are dropped
        {TextContentType::Standard, 0, "\b\bz", "z"},
    };
    for (const Case& c : cases) {
        // The same field serves each case, so its text is emptied first and the new type and limit
        // are set before typing.
        input->setText("");
        input->setContentType(c.type);
        input->setCharacterLimit(c.limit);
        input->focus();
        type(c.typed);
        EXPECT_EQ(input->text(), c.expected) << c.typed;
    }
}

TEST_F(TextInputs, TextComponentAndPlaceholderShowTheText) {
    Node* shown = input->node()->addChild("Text");
    auto* label = shown->addComponent<Text>();
    Node* placeholder = input->node()->addChild("Placeholder");
    FieldReadContext ctx;
    // Node references are looked up by name among the field's children, so both must exist before
    // the fields are read.
    ctx.resolveNode = [&](const Value& v) { return input->node()->find(v.text); };
    const ComponentType& type = TextInput::Type();
    ASSERT_TRUE(type.findField("textComponent")->read(*input, Value::ofString("Text"), ctx));
    ASSERT_TRUE(type.findField("placeholder")->read(*input, Value::ofString("Placeholder"), ctx));
    input->setText("5");
    EXPECT_EQ(label->text(), "5");
    EXPECT_FALSE(placeholder->activeSelf());
    input->setContentType(TextContentType::IntegerNumber);
    // The content type filters text set from code as well: "x" is no integer, the text becomes
    // empty and the placeholder comes back.
    input->setText("x");
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(placeholder->activeSelf());
}

TEST_F(TextInputs, NotInteractableFieldTakesNoFocus) {
    input->setInteractable(false);
    tap(input->node());
    EXPECT_FALSE(input->isFocused());
    input->setInteractable(true);
    tap(input->node());
    input->node()->setActive(false);
    EXPECT_FALSE(input->isFocused()) << "a field switched off loses the focus";
    // The refused tap began no edit; the one entry comes from the focus lost when the node was
    // switched off.
    EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
}  // namespace engine::test
