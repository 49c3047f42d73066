#pragma once
// The paint schedule's modal window "Vinra Tintra Malingsskjema": the schedule's rows
// with each product's total after them, the materials that are not the maker's, the
// waste allowance, and the exports of the schedule and of the palette list through
// the host's save dialog ("Lagre som ...").

#include <functional>
#include <string>
#include <vector>

#include "host/api/DG.hpp"
#include "src/Controllers/PaintScheduleController.hpp"
#include "src/Dialogs/ListRow.hpp"
#include "tessel/ac/dgx/ButtonX.hpp"
#include "tessel/ac/dgx/DialogX.hpp"
#include "tessel/ac/dgx/EntryFunctions.hpp"
#include "tessel/ac/dgx/IIconOwner.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/LeftTextX.hpp"
#include "tessel/ac/dgx/PopUpX.hpp"
#include "tessel/ac/dgx/SingleSelListBoxX.hpp"
#include "tessel/ac/dgx/TextEditX.hpp"

namespace tessel::ac::dgx {

// A palette file format by its text from the add-on's resources.
template <>
struct EntryFunctions<vinra::PaletteFormat> {
    static std::u16string Text(const vinra::PaletteFormat& format);
    static std::shared_ptr<IIconOwner> Image(const vinra::PaletteFormat&, const EntryContext&) { return nullptr; }
};

}  // namespace tessel::ac::dgx

namespace vinra::dialogs {

class PaintScheduleDialog final : public tessel::ac::dgx::DialogX<DG::ModalDialog> {
public:
    static constexpr short resourceId = 32540;

    enum Item : short {
        closeItem = 1,
        scheduleListItem = 2,
        countedNoteItem = 3,
        othersLabelItem = 4,
        othersListItem = 5,
        wasteLabelItem = 6,
        wasteItem = 7,
        exportScheduleItem = 8,
        formatLabelItem = 9,
        formatItem = 10,
        exportPaletteItem = 11,
        statusItem = 12,
    };

    explicit PaintScheduleDialog(PaintScheduleController& controller);

    void Init() override;
    // Runs the window until it is closed.
    void Run() { Panel().Invoke(); }

private:
    // Runs a handler the dialog manager calls; a failure is reported as a guarded
    // command reports it and goes no further.
    void AtHostEdge(const std::function<void()>& handler);
    void Refill();
    void OnWasteChanged(const std::u16string& text);
    // Asks the host's save dialog for a file, starting from name, then makes the file's
    // content and writes it; a cancel makes and writes nothing, a failure is told in an
    // alert, in the window's words.
    void SaveAs(const std::u16string& name, const std::function<std::string()>& content);

    tessel::ac::dgx::IconCache iconCache;
    PaintScheduleController* controller;
    tessel::ac::dgx::ButtonX closeButton;
    tessel::ac::dgx::SingleSelListBoxX<ListRow, 10> scheduleList;
    tessel::ac::dgx::SingleSelListBoxX<ListRow, 3> othersList;
    tessel::ac::dgx::TextEditX wasteField;
    tessel::ac::dgx::ButtonX exportScheduleButton;
    tessel::ac::dgx::PopUpX<PaletteFormat> formatPopUp;
    tessel::ac::dgx::ButtonX exportPaletteButton;
    tessel::ac::dgx::LeftTextX statusText;
};

}  // namespace vinra::dialogs
