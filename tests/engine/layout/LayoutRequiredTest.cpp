/*
 * Checks references that a component type declares as required, first on layouts given as text and
 * then on files through the validation functions. Door is the subject: its type description marks
 * two of its three references, and loading turns each marked one left unset into a problem with a
 * file and line. The expected lists are compared whole, so order and absence of further problems
 * count too.
 */
#include "LayoutFixture.h"
#include "engine/layout/LayoutValidation.h"

namespace engine::testing {
namespace {

// A component that cannot do without its frame and its bell; the mat is optional.
class Door : public Component {
    ENGINE_COMPONENT(Door)

  public:
    Handle<Node> frame;
    Handle<Probe> bell;
    Handle<Node> mat;
};
// The description is built on the first call and shared from then on. The extra argument on frame
// and bell is what makes them required; mat goes without it and may stay unset.
const ComponentType& Door::Type() {
    static const ComponentType type = describe<Door>("Door")
                                          .field("frame", &Door::frame, required)
                                          .field("bell", &Door::bell, required)
                                          .field("mat", &Door::mat);
    return type;
}
ENGINE_REGISTER_COMPONENT(Door);

const std::filesystem::path kRequiredRoot =
    std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "required";

class LayoutRequired : public LayoutTest {};

TEST_F(LayoutRequired, EveryRequiredReferenceSetLoadsAndAnOptionalOneMayStayUnset) {
    // One path serves both kinds of reference: for frame, 'Frame' gives the node itself, and for
    // bell the Probe on that node.
    auto holder = loadText(
        "nodes:\n"
        "  - name: Frame\n"
        "    components: [{type: Probe}]\n"
        "  - name: Door\n"
        "    components: [{type: Door, frame: Frame, bell: Frame}]\n");
    ASSERT_TRUE(holder) << allProblems();
    const Door* door = holder->find("Door")->getComponent<Door>();
    EXPECT_EQ(door->frame.get(), holder->find("Frame"));
    EXPECT_EQ(door->bell.get(), probe(holder.get(), "Frame"));
    EXPECT_FALSE(door->mat);
}

TEST_F(LayoutRequired, AMissingOrNullRequiredReferenceIsAProblemAtItsLine) {
    struct Case {
        const char* layout;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"nodes:\n"
         "  - name: Door\n"
         "    components:\n"
         "      - type: Door\n"
         "        bell: Door\n",
         {"test.yaml:5: node 'Door' has no component of the wanted kind",
          "test.yaml:4: Door.frame is required: give the path of what it refers to"}},
        {"nodes:\n"
         "  - name: Door\n"
         "    components:\n"
         "      - {type: Probe}\n"
         "      - type: Door\n"
         "        frame: ~\n"
         "        bell: Door\n",
         {"test.yaml:6: Door.frame is required: give the path of what it refers to"}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(loadText(c.layout)) << c.layout;
        EXPECT_EQ(problems, c.problems) << c.layout;
    }
}

TEST_F(LayoutRequired, ValidationFindsMissingReferencesAndAcceptsOnesAnOverrideGives) {
    EXPECT_EQ(validateAllLayouts(kRequiredRoot),
              (std::vector<std::string>{
                  "screens/shed.yaml:5: Door.frame is required: give the path of what it "
                  "refers to",
                  "screens/shed.yaml:6: Door.bell is required: give the path of what it "
                  "refers to"}));
    // Taken alone, the part lacks its frame. The run over all layouts above lists nothing for it,
    // because there it is judged with the override applied.
    EXPECT_EQ(validateLayout(kRequiredRoot / "screens" / "parts" / "door.yaml", kRequiredRoot),
              (std::vector<std::string>{"screens/parts/door.yaml:5: Door.frame is required: "
                                        "give the path of what it refers to"}));
}

}  // namespace
}  // namespace engine::testing
