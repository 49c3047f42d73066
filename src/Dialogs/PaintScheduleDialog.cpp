/*
 * Runs the window that lists a paint schedule and saves it, or the palette, to a file. The
 * controller supplies the schedule and the files' content; the dialog keeps only a pointer to it,
 * so the controller must outlive the window. Init fills the controls and binds the handlers, which
 * run through AtHostEdge. An accepted waste change goes to the controller and then refills both
 * lists, while both exports share SaveAs.
 */
#include "src/Dialogs/PaintScheduleDialog.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "src/Schedule/ScheduleText.hpp"
#include "tessel/Files.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/AddOnLocation.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"

namespace tessel::ac::dgx {

// The format's enum value picks the text: a value of 1 gives 5 + 1, text 6. Renumbering the
// formats or moving these texts in the resource breaks the pairing.
std::u16string EntryFunctions<vinra::PaletteFormat>::Text(const vinra::PaletteFormat& format) {
    // Texts 6 to 8 of the window's list, in the formats' order.
    return tessel::ac::interop::ResourceString(32544, static_cast<short>(5 + static_cast<int>(format))).ToU16();
}

}  // namespace tessel::ac::dgx

namespace vinra::dialogs {

namespace {

// The window's texts of the add-on's resources.
constexpr short windowTextList = 32544;
// The values are positions in the resource list; 6 to 8 are left out because the formats' texts
// stand there.
enum WindowText : short {
    saveAsTitle = 1,
    notSavedText = 2,
    okText = 3,
    savedText = 4,
    badWasteText = 5,
    diskFullText = 9,
    notAllowedText = 10,
    noFolderText = 11,
    notAFileText = 12,
    nameTooLongText = 13,
    otherReasonText = 14
};

std::u16string WindowString(short index) {
    return tessel::ac::interop::ResourceString(windowTextList, index).ToU16();
}

// Only the first occurrence is replaced, and a text without the placeholder comes back unchanged.
std::u16string Replaced(std::u16string text, std::u16string_view placeholder, const std::u16string& value) {
    if (const std::size_t at = text.find(placeholder); at != std::u16string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

// Why a file was not written, in the window's language; an error the window has no
// words for keeps the system's.
std::u16string WriteFailureReason(const tessel::FileWriteError& failure) {
    switch (failure.Error()) {
        // Error number 0 names no system error, so strerror would have no reason to give; it
        // shares the text below.
        case 0:
        case EISDIR: return WindowString(notAFileText);
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return WindowString(diskFullText);
        case EACCES:
        case EPERM:
        case EROFS: return WindowString(notAllowedText);
        case ENOENT:
        case ENOTDIR: return WindowString(noFolderText);
        case ENAMETOOLONG: return WindowString(nameTooLongText);
        default:
            return Replaced(WindowString(otherReasonText), u"{reason}",
                            GS::UniString(std::strerror(failure.Error()), CC_UTF8).ToU16());
    }
}

// The column widths of the schedule's list, from the left, and of the other materials'.
constexpr std::array<short, 10> scheduleColumns{150, 40, 110, 90, 70, 95, 70, 70, 60, 225};
constexpr std::array<short, 3> otherColumns{380, 120, 100};

}  // namespace

PaintScheduleDialog::PaintScheduleDialog(PaintScheduleController& controller)
    : DialogX(resourceId, &iconCache),
      controller(&controller),
      closeButton(Panel(), closeItem, &iconCache),
      scheduleList(Panel(), scheduleListItem, &iconCache),
      othersList(Panel(), othersListItem, &iconCache),
      wasteField(Panel(), wasteItem, &iconCache),
      exportScheduleButton(Panel(), exportScheduleItem, &iconCache),
      formatPopUp(Panel(), formatItem, &iconCache),
      exportPaletteButton(Panel(), exportPaletteItem, &iconCache),
      statusText(Panel(), statusItem, &iconCache) {
    Init();
}

void PaintScheduleDialog::Init() {
    SetColumns(scheduleList, scheduleColumns);
    SetColumns(othersList, otherColumns);
    for (PaletteFormat format : {PaletteFormat::Csv, PaletteFormat::Gpl, PaletteFormat::Ase})
        formatPopUp.Append(format, true);
    formatPopUp.Select(PaletteFormat::Csv);
    // Set before onChange is bound below, so filling in the starting value cannot run
    // OnWasteChanged.
    wasteField.SetText(PercentText(controller->Schedule().waste));
    statusText.SetText(u"");
    Refill();

    closeButton.onClick = [this] { AtHostEdge([this] { Panel().PostCloseRequest(DG::Accept); }); };
    wasteField.onChange = [this](const std::u16string& text) { AtHostEdge([this, text] { OnWasteChanged(text); }); };
    exportScheduleButton.onClick = [this] {
        AtHostEdge([this] {
            SaveAs(PaintScheduleController::ScheduleFileName(), [this] { return controller->ScheduleFile(); });
        });
    };
    exportPaletteButton.onClick = [this] {
        AtHostEdge([this] {
            // Read once per click and captured, so the suggested file name and the content made
            // later are of the same format.
            const PaletteFormat format = formatPopUp.GetSelected();
            SaveAs(PaintScheduleController::PaletteFileName(format),
                   [this, format] { return controller->PaletteFile(format); });
        });
    };
}

void PaintScheduleDialog::AtHostEdge(const std::function<void()>& handler) {
    tessel::ac::interop::RunAtHandlerEdge(handler);
}

void PaintScheduleDialog::Refill() {
    const PaintSchedule& schedule = controller->Schedule();
    scheduleList.Clear();
    AppendHeads(scheduleList, ScheduleHeads());
    // Index of the next total to show. It advances when a product's run of rows ends, so the rows
    // must be grouped by product and the totals must follow the same order: rows A, A, B with
    // totals a, b are listed as A, A, a, B, b. The end-of-rows test comes first and keeps rows[i +
    // 1] in range.
    std::size_t total = 0;
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
        scheduleList.Append({RowCells(schedule.rows[i])}, true);
        const bool last = i + 1 == schedule.rows.size() ||
                          schedule.rows[i + 1].variation->product != schedule.rows[i].variation->product;
        if (last && total < schedule.totals.size()) scheduleList.Append({TotalCells(schedule.totals[total++])}, true);
    }
    othersList.Clear();
    AppendHeads(othersList, OtherHeads());
    for (const OtherMaterialRow& row : schedule.others) othersList.Append({OtherCells(row)}, true);
}

void PaintScheduleDialog::OnWasteChanged(const std::u16string& text) {
    // A refused text leaves the lists as they were and only sets the status line. Neither path
    // rewrites the waste field, so the person's typing stays as entered.
    if (!controller->SetWaste(text)) {
        statusText.SetText(WindowString(badWasteText));
        return;
    }
    statusText.SetText(u"");
    Refill();
}

void PaintScheduleDialog::SaveAs(const std::u16string& name, const std::function<std::string()>& content) {
    IO::Location location;
    if (!DGSaveFileDialog(GS::UniString(WindowString(saveAsTitle)), GS::UniString(name), &location)) return;
    GS::UniString path;
    if (location.ToPath(&path) != NoError) return;
    // The file is made only once the person has chosen where it goes.
    const std::string bytes = content();
    std::u16string reason;
    // Only the write is caught here. An exception from content() above passes on to AtHostEdge,
    // before any file is written.
    try {
        tessel::WriteFileSafely(path.ToCStr(CC_UTF8), bytes);
    } catch (const tessel::FileWriteError& e) {
        reason = WriteFailureReason(e);
    } catch (const tessel::TesselException& e) {
        reason = GS::UniString(e.what(), CC_UTF8).ToU16();
    }
    if (!reason.empty()) {
        // Clears the message of an earlier save, which would otherwise still stand after this
        // failure.
        statusText.SetText(u"");
        DGAlert(DG::ErrorAlert, GS::UniString(WindowString(saveAsTitle)), GS::UniString(WindowString(notSavedText)),
                GS::UniString(reason + u": " + path.ToU16()), GS::UniString(WindowString(okText)));
        return;
    }
    statusText.SetText(Replaced(WindowString(savedText), u"{path}", path.ToU16()));
}

}  // namespace vinra::dialogs
