/*
 * Shows the widgets of the interface kit together in one window, takes pictures of it and checks
 * that no label is clipped. The window is a template in JSON; the test provides it, starts the
 * game through a Driver, fills the goods list with slots and opens the drop-down. The clipping
 * check then runs at two further screen sizes.
 */
#include "engine/Engine.h"
#include "engine/base/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"
#include "support/Driver.h"

namespace mt::test {
namespace {

// The test reaches into this by name: Goods is named for the slots to be added, and DropDown goes
// by the name of its template. Renaming either breaks the test. The labels mix Latin and Cyrillic,
// so both scripts are checked for clipping.
constexpr std::string_view Showcase = R"({"components": {"Canvas": {}}, "children": [
  {"from": "UI/Kit/Window", "set": {"Dim": {"color": ["black", 0.35]}, "Panel/Sign/Title": {"literal": "Shipwright · Верфь"},
    "Panel": {"size": [1700, 920], "at": [0, -20], "children": [
      {"from": "UI/Kit/Tabs", "anchor": "top-left", "at": [80, -96], "size": [760, 80], "children": [
        {"from": "UI/Kit/Tab", "components": {"Toggle": {"on": true}}, "set": {"Label": {"literal": "Tools"}}},
        {"from": "UI/Kit/Tab", "set": {"Label": {"literal": "Оружие"}}},
        {"from": "UI/Kit/Tab", "set": {"Label": {"literal": "Строительство"}}}]},
      {"name": "Goods", "from": "UI/Kit/ScrollList", "anchor": "top-left", "at": [70, -174], "size": [780, 360],
       "set": {"View/Content": {"components": {"Layout": {"kind": "Grid", "cell": 136, "align": "top"}}}}},
      {"from": "UI/Kit/Paper", "anchor": "bottom-left", "at": [70, 70], "size": [780, 290], "children": [
        {"from": "UI/Kit/Label", "anchor": "stretch", "margin": 40, "align": "top-left", "ink": "sepia", "fontSize": 32,
         "literal": "The tide brings <b>driftwood</b> twice a day. Now <s>40</s> <color=#B03A24>25 coins</color>.\nПрилив дважды в день выносит на берег плавник и ракушки: собирай, пока не стемнело!"}]},
      {"name": "Controls", "anchor": "top-right", "at": [-80, -96], "size": [700, 760],
       "components": {"Layout": {"kind": "Column", "spacing": 12, "stretches": true}}, "children": [
        {"from": "UI/Kit/Heading", "literal": "Settings · Настройки", "size": 56},
        {"from": "UI/Kit/Toggle", "components": {"Toggle": {"on": true}}, "set": {"Label": {"literal": "Sound · Звук"}}},
        {"from": "UI/Kit/Slider", "components": {"Slider": {"value": 0.6}}},
        {"from": "UI/Kit/Bar", "set": {"Fill": {"components": {"Image": {"fillAmount": 0.7}}}}},
        {"from": "UI/Kit/TextInput", "set": {"Placeholder": {"literal": "Your name · Ваше имя"}}},
        {"from": "UI/Kit/DropDown", "components": {"DropDown": {"options": ["English", "Español", "Português", "Русский"]}}},
        {"size": 96, "components": {"Layout": {"kind": "Row", "spacing": 12, "shares": true}}, "children": [
          {"from": "UI/Kit/Button", "set": {"Label": {"literal": "Craft"}}},
          {"from": "UI/Kit/AmberButton", "set": {"Label": {"literal": "Купить"}}},
          {"from": "UI/Kit/RedButton", "set": {"Label": {"literal": "Выбросить"}}}]},
        {"size": 110, "components": {"Layout": {"kind": "Row", "spacing": 12, "align": "center"}}, "children": [
          {"from": "UI/Kit/WoodButton", "size": [220, 96], "set": {"Label": {"literal": "Cancel"}}},
          {"from": "UI/Kit/Button", "size": [220, 96], "components": {"Button": {"interactable": false}}, "set": {"Label": {"literal": "Закрыто"}}},
          {"from": "UI/Kit/RoundButton", "children": [{"from": "UI/Kit/KeyCap", "set": {"Label": {"literal": "E"}}}]},
          {"size": 100, "sprite": "Atlasses/Kit/ring", "color": "amber", "components": {"Image": {"fill": "Radial", "fillAmount": 0.7}}}]}]}]}}}]})";

TEST(Kit, ShowsEveryWidgetUnclipped) {
    // Both templates must be in place before the Driver's function instantiates them.
    Resources::Provide("Showcase", std::string(Showcase));
    Resources::Provide("Camera", R"({"components": {"Camera": {}}})");
    Driver game([] {
        RegisterEngineComponents();
        Instantiate("Camera", Pose{{205, 14, 95}, Euler(0, 120, 0)});
        Instantiate("Showcase");
    });
    std::vector<std::string> icons = Resources::List("Atlasses/GameItems", ".svg");
    // Leaves the slot frames out, so that none is drawn as an item inside a slot.
    std::erase_if(icons, [](const std::string& path) { return path.find("slot-frame") != std::string::npos; });
    // Has to stop the test here, because the remainder by the list's size below would divide by
    // zero.
    ASSERT_FALSE(icons.empty());
    // Fifteen slots show three states: the first eight hold an item, the third of them is also
    // selected, and the other seven are empty.
    for (int i = 0; i < 15; ++i) {
        Node& slot = Instantiate("UI/Kit/Slot", FindControl("Goods/View/Content"));
        slot.Find("Selection")->SetActive(i == 2);
        // The counts run 1, 8, 15 and so on up to 50, giving labels of one and two digits.
        slot.Find("Count")->Require<Label>().SetText(i < 8 ? std::to_string(i * 7 + 1) : "");
        slot.Find("Icon")->Require<Image>().drawn = i < 8;
        // Steps through the list by 17 to pick icons from all over it, and the remainder keeps the
        // index in range. With 100 icons, slot 6 would take 102 % 100 = 2.
        slot.Find("Icon")->Require<Image>().sprite = Sprite::Load(icons[i * 17 % icons.size()]);
    }
    // The slots were added after the Driver was set up, so frames must pass before the picture
    // shows them.
    game.Frames(2);
    Shot("kit");
    // The list is not tapped shut again in this test, so the checks below come after it has been
    // opened.
    game.Tap("DropDown");
    Shot("kit-list");
    // One size is narrow, 4:3, and the other very wide, 21:9, so the layout is tried on both sides
    // of the usual shape.
    for (const IVec2& size : {IVec2(1024, 768), IVec2(2520, 1080)}) {
        Screen::SetSize(size);
        // A frame must run after the change of size, or the check would look at the old layout.
        game.Frames(1);
        EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
    }
}

} // namespace

} // namespace mt::test
