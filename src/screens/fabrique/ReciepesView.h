#pragma once

#include "engine/ui/RowList.h"
#include "screens/cells/RewardItemVsCount.h"

namespace mt {

struct FabriqueReciepes;

class OneReciepeView : public Component {
public:
    void Declare(Fields& fields) override;
    void Setup(const FabriqueReciepes& reciepe);

private:
    Ref<RewardItemVsCount> _from, _to;
    Ref<Label> _resultName;
};

/// Lists what a kind of workshop makes, and of what.
class ReciepesView : public Component {
public:
    void Declare(Fields& fields) override;
    /// Takes the id of the furniture item.
    void ShowWithFabriques(std::string_view fabriqueId);

private:
    void OnCreate() override;

    Ref<Button> _modalBlocker, _closeButton;
    TemplatePath _reciepeView;
    Ref<Node> _contentParent;
    RowList<OneReciepeView> _rows;
    Ref<Rect> _background;
    /// The window's height without any row.
    float _startSize = 0;
    /// How many rows it grows for; further ones scroll.
    int _expandBackgroundCounter = 4;
};

} // namespace mt
