#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Template.h"

namespace mt {

/// The rows of a list under one parent, all built from one template. Showing a list of items draws one row for each, in
/// order: rows are built only when there are fewer than items, and the spare ones are hidden for the next time. A
/// reused row keeps whatever its drawing does not set, so the drawing sets all that an item changes.
///
///     _rows.Show(_content, _rowTemplate, recipes, [](RecipeRow& row, const Recipe& recipe) { row.Setup(recipe); });
///
/// `Row` is a component on the template's root. Pass the same parent and template every time.
template <class Row>
class RowList {
public:
    /// Runs once for each row as it is built, before its first drawing: for what a row is given only once, such as
    /// listeners.
    void OnBuild(std::function<void(Row&)> setUp) { _setUp = std::move(setUp); }

    /// Calls `draw(row, item)`, or `draw(row, item, index)`, for each item.
    template <class Items, class Draw>
    void Show(const Ref<Node>& parent, std::string_view path, Items&& items, Draw&& draw) {
        Forget();
        size_t index = 0;
        for (const auto& item : items) {
            Row& row = RowAt(index, parent, path);
            if constexpr (std::is_invocable_v<Draw&, Row&, decltype(item), int>)
                draw(row, item, static_cast<int>(index));
            else
                draw(row, item);
            ++index;
        }
        HideFrom(index);
    }

    /// Shows `count` rows, calling `draw(row, index)` for each.
    template <class Draw>
    void ShowCount(const Ref<Node>& parent, std::string_view path, int count, Draw&& draw) {
        Forget();
        for (int index = 0; index < count; ++index) draw(RowAt(index, parent, path), index);
        HideFrom(static_cast<size_t>(std::max(count, 0)));
    }

    void Clear() {
        Forget();
        HideFrom(0);
    }

    /// The rows shown, first to last.
    std::span<const Ref<Row>> Shown() const { return {_rows.data(), _shown}; }
    int Count() const { return static_cast<int>(_shown); }
    /// Shown and hidden.
    int Built() const { return static_cast<int>(_rows.size()); }

private:
    /// Rows that others have destroyed.
    void Forget() {
        std::erase_if(_rows, [](const Ref<Row>& row) { return !row; });
    }

    Row& RowAt(size_t index, const Ref<Node>& parent, std::string_view path) {
        if (index == _rows.size()) {
            Row& row = Instantiate<Row>(path, parent);
            // Right after the last row, ahead of anything else the parent holds.
            if (index > 0) row.Owner().SetSiblingIndex(_rows.back()->Owner().SiblingIndex() + 1);
            _rows.emplace_back(row);
            if (_setUp) _setUp(row);
        }
        Row& row = *_rows[index];
        row.Owner().SetActive(true);
        return row;
    }

    /// Also puts the shown rows back in order, should a drawing or an effect have moved one.
    void HideFrom(size_t index) {
        _shown = index;
        for (size_t i = 1; i < _shown; ++i) {
            const int before = _rows[i - 1]->Owner().SiblingIndex();
            if (_rows[i]->Owner().SiblingIndex() < before) _rows[i]->Owner().SetSiblingIndex(before);
        }
        for (; index < _rows.size(); ++index) _rows[index]->Owner().SetActive(false);
    }

    std::function<void(Row&)> _setUp;
    std::vector<Ref<Row>> _rows;
    size_t _shown = 0;
};

} // namespace mt
