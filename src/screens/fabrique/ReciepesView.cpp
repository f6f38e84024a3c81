/*
 * Lists the recipes of one kind of workshop in a window that grows with its rows up to a limit.
 * ShowWithFabriques filters the recipes, lets _rows fill a row for each through
 * OneReciepeView::Setup, and then sizes and shows the window. The rows have to be filled before
 * the sizing, which reads their heights.
 */
#include "screens/fabrique/ReciepesView.h"

#include <ranges>

#include "engine/ui/Ui.h"
#include "kit/SimpleUI.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"

namespace mt {

void OneReciepeView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_from));
    fields.Required(MT_FIELD(_to));
    fields.Required(MT_FIELD(_resultName));
}

void OneReciepeView::Setup(const FabriqueReciepes& reciepe) {
    // Only the first requirement is shown, and there must be at least one.
    const auto& [input, count] = reciepe.Requirements.front();
    const GameItem& product = Definitions::Item(reciepe.ProductId);
    _from->Setup(Definitions::Item(input), count);
    _to->Setup(product, reciepe.Count);
    _resultName->SetKey(product.GetNameKey());
}

void ReciepesView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_modalBlocker));
    fields.Required(MT_FIELD(_closeButton));
    fields.Required(MT_FIELD(_reciepeView));
    fields.Required(MT_FIELD(_contentParent));
    fields.Required(MT_FIELD(_background));
    fields.Required(MT_FIELD(_startSize));
    fields.Optional(MT_FIELD(_expandBackgroundCounter));
}

void ReciepesView::OnCreate() {
    for (const Ref<Button>& button : {_modalBlocker, _closeButton})
        button->onClick.Add(this, SimpleUI::Hide<ReciepesView>);
}

void ReciepesView::ShowWithFabriques(std::string_view fabriqueId) {
    _rows.Show(_contentParent, _reciepeView,
               Definitions::GetAll<FabriqueReciepes>() |
                   std::views::filter([&](const FabriqueReciepes& recipe) { return recipe.FactoryID == fabriqueId; }),
               [](OneReciepeView& row, const FabriqueReciepes& recipe) { row.Setup(recipe); });
    // Starts again from the bare height, or the window would grow with each opening. With a start
    // of 200, rows of 100, a spacing of 10 and a limit of 4, 2 rows give 420, and 6 rows give 640.
    _background->size.y = _startSize;
    for (const Ref<OneReciepeView>& row : _rows.Shown() | std::views::take(_expandBackgroundCounter))
        _background->size.y += row->Owner().Require<Rect>().size.y + _contentParent->Require<Layout>().spacing.y;
    SimpleUI::Show<ReciepesView>();
    // Undoes the scrolling left from an earlier list.
    _contentParent->GetInParents<ScrollView>()->ScrollTo(0);
}

} // namespace mt
