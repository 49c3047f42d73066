/*
 * Keeps the control's rows and a vector of values in step: Append adds to both, and Clear empties
 * both and drops the separators. Selecting and reading go through Rows(), which converts between
 * row numbers and values around separator rows. OnSelectionChanged and OnRowClicked turn list
 * events into the callbacks.
 */
#pragma once
// A list box of values of T in tabCount tab columns, with separator rows. Its
// list operations mean what those of ListViewControlX mean; a row's texts come
// from EntryFunctions<T>::TabText, one per tab field.

#include <vector>

#include "host/api/DG.hpp"
#include "host/api/DGIcon.hpp"
#include "tessel/ac/dgx/DGXListBoxObserver.hpp"
#include "tessel/ac/dgx/EntityBoundControlX.hpp"
#include "tessel/ac/dgx/EntryFunctions.hpp"
#include "tessel/ac/dgx/ListViewControlX.hpp"
#include "tessel/ac/dgx/SupportsSeparatorsPropertyX.hpp"

namespace tessel::ac::dgx {

template <typename Derived, typename T, typename DGType, short tabCount, int flag>
class ListBoxX : public EntityBoundControlX<Derived, T, DGType>,
                 public SupportsSeparatorsPropertyX<Derived, DGType> {
public:
    void Clear() {
        this->Control().DeleteItem(0);
        this->entities.clear();
        this->ForgetSeparators();
    }

    // Appends a row for value unless every tab text is empty and force is false.
    void Append(const T& value, bool force) {
        // All texts are gathered before the control is touched, so a skipped value leaves no row
        // behind.
        std::vector<std::u16string> texts;
        bool anyText = false;
        for (short tab = 1; tab <= tabCount; ++tab) {
            texts.push_back(EntryFunctions<T>::TabText(value, tab));
            anyText = anyText || !texts.back().empty();
        }
        if (!force && !anyText) return;
        DGType& control = this->Control();
        control.AppendItem();
        for (short tab = 1; tab <= tabCount; ++tab)
            control.SetTabItemText(-1, tab, GS::UniString(texts[static_cast<std::size_t>(tab - 1)]));
        // A forced blank row is disabled but still gets its entity below, because rows are matched
        // to values by position.
        if (!anyText) control.SetItemStatus(-1, false);
        this->entities.push_back(value);
    }

    // With a separator at row 2, selected row 3 gives the second value; row 0 gives an empty T.
    T GetSelected() const { return Rows().At(this->Control().GetSelectedItem()); }
    std::vector<T> GetSelection() const {
        if (this->Control().GetSelectedCount() == 0) return {};
        return {GetSelected()};
    }
    bool Select(const T& value) {
        // With a separator at row 2, the second value is found at row 3; 0 means no equal value.
        const short row = Rows().RowOf(value);
        if (row == 0) return false;
        this->Control().SelectItem(row);
        return true;
    }

    void SetTabFieldProperties(short tab, short begin, short end, DG::Justification justification,
                               DG::Truncation truncation, bool hasSeparator, bool enabled) {
        this->Control().SetTabFieldProperties(tab, begin, end, justification, truncation, hasSeparator,
                                              enabled);
    }
    // The width of one row.
    short GetItemWidth() const { return this->Control().GetItemWidth(); }
    void DisableDraw() { this->Control().DisableDraw(); }
    void EnableDraw() { this->Control().EnableDraw(); }

    void OnSelectionChanged() {
        if (this->onChange) this->onChange(GetSelected());
    }

    // The check-mark toggle, then the click callback.
    void OnRowClicked(short row, short mouseX) {
        DGType& control = this->Control();
        for (short tab = 1; tab <= control.GetTabFieldCount(); ++tab) {
            // Both bounds are exclusive: a field from 10 to 30 is hit by 11 to 29.
            if (!(control.GetTabFieldBeginPosition(tab) < mouseX &&
                  mouseX < control.GetTabFieldEndPosition(tab)))
                continue;
            const short dialog = control.GetPanel()->GetId();
            const Int32 shown = DGListGetTabItemIcon(dialog, control.GetId(), row, tab).GetPredefinedNumber();
            if (shown == DG::DisabledUncheckedIcon || shown == DG::UncheckedIcon)
                DGListSetTabItemIcon(dialog, control.GetId(), row, tab, DG::Icon(DG::CheckedIcon));
            else if (shown == DG::CheckedIcon)
                DGListSetTabItemIcon(dialog, control.GetId(), row, tab, DG::Icon(DG::UncheckedIcon));
            // At most one field is toggled per click, and an icon other than the three above stays
            // as it is.
            break;
        }
        // Runs after the toggle, so the callback sees the new check mark, and also when no field
        // was hit.
        if (this->onClick) this->onClick();
    }

protected:
    ListBoxX(DG::Panel& panel, short item, IconCache* iconProvider)
        : EntityBoundControlX<Derived, T, DGType>(panel, item, iconProvider), listBoxObserver(*this) {
        DGType& control = this->Control();
        control.SetTabFieldCount(tabCount);
        control.SetHeaderItemCount(2);
        // The base constructor has already attached the general item observer; it comes off before
        // this list's own observer goes on.
        this->DetachItemObserver();
        control.Attach(listBoxObserver);
    }
    ~ListBoxX() override {
        // Must happen here, because the observer member is destroyed before the base destructor
        // deletes the control.
        if (this->HasControl()) this->Control().Detach(listBoxObserver);
    }

    // The result refers to this list's own vectors, so it must not outlive the list.
    EntityRows<T> Rows() const { return {this->entities, this->Separators()}; }

private:
    DGXListBoxObserver<ListBoxX> listBoxObserver;
};

}  // namespace tessel::ac::dgx
