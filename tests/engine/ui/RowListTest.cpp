/*
 * Checks that a RowList keeps the rows it has built, hides the spare ones and holds its rows in
 * order among the parent's children. Line counts how often it is built and drawn, and Seen() reads
 * the node tree instead of the list, so what the parent really shows can be compared with what the
 * list reports.
 */
#include "engine/base/Resources.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Ui.h"
#include "support/Driver.h"

namespace mt::test {
namespace {

/// Counts what happens to it, to tell a reused row from a new one.
class Line : public Component {
public:
    void Draw(const std::string& item, int index) {
        text = item;
        at = index;
        ++draws;
    }

    std::string text;
    int at = -1;
    int draws = 0;

private:
    void OnCreate() override { ++built; }

public:
    // Shared by all rows and so by all tests; the fixture's setup puts it back to 0.
    static inline int built = 0;
};

class RowListTest : public testing::Test {
protected:
    void Show(const std::vector<std::string>& items) {
        rows.Show(content, "Line", items, [](Line& row, const std::string& item, int index) { row.Draw(item, index); });
    }

    /// The texts of the active rows, in the order of the parent's children.
    std::vector<std::string> Seen() const {
        std::vector<std::string> texts;
        for (const Ref<Node>& child : content->Children())
            if (const auto line = child->Get<Line>(); line && child->IsActiveSelf()) texts.push_back(line->text);
        return texts;
    }

    // Declared before content, since the component and both resources must be there when "List" is
    // instantiated.
    Driver game{[] {
        RegisterComponents<Line>();
        Resources::Provide("List", "{}");
        Resources::Provide("Line", R"({"components": {"Line": {}}})");
        Line::built = 0;
    }};
    Ref<Node> content = Instantiate("List");
    RowList<Line> rows;
};

TEST_F(RowListTest, GrowsShrinksAndRegrowsOnTheRowsItBuilt) {
    Show({"a", "b", "c"});
    EXPECT_EQ(Seen(), (std::vector<std::string>{"a", "b", "c"}));
    // A copy, because the range of shown rows changes with the next Show.
    const std::vector<Ref<Line>> first(rows.Shown().begin(), rows.Shown().end());

    Show({"d"});
    EXPECT_EQ(Seen(), std::vector<std::string>{"d"});
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(content->ChildCount(), 3) << "the spare rows are hidden, not destroyed";

    Show({"e", "f", "g", "h"});
    EXPECT_EQ(Seen(), (std::vector<std::string>{"e", "f", "g", "h"}));
    // Showing 3, 1 and then 4 items builds only one row beyond the first three.
    EXPECT_EQ(Line::built, 4);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(rows.Shown()[i], first[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows.Shown()[i]->at, i);
    // Row 0 was drawn with "a", "d" and "e".
    EXPECT_EQ(rows.Shown()[0]->draws, 3) << "each showing draws each shown row once";

    rows.Clear();
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(rows.Built(), 4);
}

TEST_F(RowListTest, KeepsItsRowsInOrderAheadOfTheParentsOtherChildrenAndForgetsDestroyedOnes) {
    Show({"a", "b"});
    rows.Shown()[0]->Owner().SetAsLastSibling();
    Show({"a", "b"});
    EXPECT_EQ(Seen(), (std::vector<std::string>{"a", "b"})) << "a row that was moved goes back in its place";

    // Row "b" is now hidden but still a child, and the footer comes after it. Shown again, it must
    // stand before the footer, which the list did not build.
    Show({"a"});
    Node& footer = Instantiate("Line", content);
    footer.Require<Line>().text = "footer";
    Show({"a", "b"});
    EXPECT_EQ(Seen(), (std::vector<std::string>{"a", "b", "footer"}));

    // One row is left, so two are built anew, and these too must go ahead of the footer.
    rows.Shown()[1]->Owner().Destroy();
    game.Frames(1);
    Show({"x", "y", "z"});
    EXPECT_EQ(Seen(), (std::vector<std::string>{"x", "y", "z", "footer"}));
}

} // namespace
} // namespace mt::test
