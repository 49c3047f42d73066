#pragma once
// The list operations of popups and list views over their entity list, the three
// wheel callbacks and the callback that appends the rows a list keeps back. Popups
// (flag 1) keep separator rows, which shift the rows of the entities below them.

#include <algorithm>
#include <functional>
#include <vector>

#include "host/api/DG.hpp"
#include "tessel/ac/dgx/EntityBoundControlX.hpp"
#include "tessel/ac/dgx/EntryFunctions.hpp"
#include "tessel/ac/dgx/IIconOwner.hpp"
#include "tessel/ac/dgx/ListRows.hpp"

namespace tessel::ac::dgx {

// The entity list and separators of a list, read and selected by value.
template <typename T>
struct EntityRows {
    const std::vector<T>& entities;
    const std::vector<short>& separators;

    // The entity at row, or an empty value for a row outside the entities.
    T At(short row) const {
        const long entity = EntityOfRow(row, separators);
        if (entity < 1 || entity > static_cast<long>(entities.size())) return T{};
        return entities[static_cast<std::size_t>(entity - 1)];
    }
    // The row of the first entity equal to value (the same object for references), 0 when none.
    short RowOf(const T& value) const {
        auto found = std::find(entities.begin(), entities.end(), value);
        if (found == entities.end()) return 0;
        return RowOfEntity(static_cast<std::size_t>(found - entities.begin()), separators);
    }
};

template <typename Derived, typename T, typename DGType, int popupFlag>
class ListViewControlX : public EntityBoundControlX<Derived, T, DGType> {
public:
    // Wheel gesture over the item: started, one step of (x, y), ended.
    std::function<void()> onWheelEntered;
    std::function<void(short, short)> onWheelTracked;
    std::function<void()> onWheelExited;
    // The host reads the rows next: a list that appends only the rows it shows appends
    // the others here.
    std::function<void()> onRowsNeeded;

    // Deletes every row and forgets the entities (and a popup's separators).
    virtual void Clear() {
        this->Control().DeleteItem(0);
        this->entities.clear();
        if constexpr (popupFlag == 1) static_cast<Derived&>(*this).ForgetSeparators();
    }

    // Appends a row for value unless its text is empty and it has no image and
    // force is false. A row with neither text nor image is disabled.
    virtual void Append(const T& value, bool force) {
        const std::u16string text = EntryFunctions<T>::Text(value);
        const EntryContext context{this->IconProvider(), this->GetWidth(), this->GetHeight()};
        const std::shared_ptr<IIconOwner> image = EntryFunctions<T>::Image(value, context);
        const bool hasImage = image != nullptr;
        if (!force && text.empty() && !hasImage) return;
        DGType& control = this->Control();
        control.AppendItem();
        control.SetItemText(-1, GS::UniString(text));
        if (hasImage) control.SetItemIcon(-1, image->GetIcon());
        if (text.empty() && !hasImage) control.SetItemStatus(-1, false);
        this->entities.push_back(value);
    }

    // Writes the text of the row of the first entity equal to value anew, its image and
    // the other rows left as they are; false when no entity matches.
    virtual bool Retext(const T& value) {
        const short row = Rows().RowOf(value);
        if (row == 0) return false;
        this->Control().SetItemText(row, GS::UniString(EntryFunctions<T>::Text(value)));
        return true;
    }

    // Deletes the row of the first entity equal to value; false when none is.
    virtual bool Remove(const T& value) {
        const short row = Rows().RowOf(value);
        if (row == 0) return false;
        this->Control().DeleteItem(row);
        const long entity = EntityOfRow(row, Rows().separators);
        this->entities.erase(this->entities.begin() + (entity - 1));
        return true;
    }

    // The selected value; an empty value when no entity row is selected.
    virtual T GetSelected() const { return Rows().At(this->Control().GetSelectedItem()); }

    // List views: the selected value, or nothing without a selection. Popups: always
    // one value, which may be empty.
    virtual std::vector<T> GetSelection() const {
        if constexpr (popupFlag == 0)
            if (this->Control().GetSelectedCount() == 0) return {};
        return {GetSelected()};
    }

    // Selects the row of the first entity equal to value (the same object for
    // references); false when no entity matches.
    virtual bool Select(const T& value) {
        const short row = Rows().RowOf(value);
        if (row == 0) return false;
        this->Control().SelectItem(row);
        return true;
    }

    void DisableDraw() { this->Control().DisableDraw(); }
    void EnableDraw() { this->Control().EnableDraw(); }

    void OnSpecificChange() override {
        if (this->onChange) this->onChange(GetSelected());
    }
    void OnWheelTrackEntered() override {
        if (onWheelEntered) onWheelEntered();
    }
    void OnWheelTracked(short x, short y) override {
        if (onWheelTracked) onWheelTracked(x, y);
    }
    void OnWheelTrackExited() override {
        if (onWheelExited) onWheelExited();
    }
    void OnRowsNeeded() override {
        if (onRowsNeeded) onRowsNeeded();
    }

protected:
    using EntityBoundControlX<Derived, T, DGType>::EntityBoundControlX;

    EntityRows<T> Rows() const {
        static const std::vector<short> none;
        if constexpr (popupFlag == 1)
            return {this->entities, static_cast<const Derived&>(*this).Separators()};
        else
            return {this->entities, none};
    }
};

}  // namespace tessel::ac::dgx
