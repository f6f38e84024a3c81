#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "engine/ui/RowList.h"
#include "rules/design/Localizable.h"

namespace mt {

class RewardItemVsCount;

/// Shows what the player has been given.
class RewardWindow : public Component {
public:
    void Declare(Fields& fields) override;
    /// The texts are given localized. The callback runs before the window closes.
    void ShowReward(std::string_view title, std::string_view rewardDescription, SpritePtr headImage,
                    const ItemCounts& rewardItems, std::function<void()> okCallback = {});

private:
    Ref<Image> _headImage;
    Ref<Label> _titleText, _descriptionText;
    Ref<Node> _itemsParent;
    TemplatePath _sampleElement;
    RowList<RewardItemVsCount> _items;
    Ref<Button> _okButton;
};

} // namespace mt
