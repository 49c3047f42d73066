/*
 * Asks whether a material is to be replaced by one of the candidates, deleted anyway or kept. Init
 * words the message and buttons for the purpose, fills the popup and connects each button to
 * Answered, which stores the answer and requests the close. Ask resets both results, runs the
 * window and returns the stored answer, so Replacement is meaningful only after Ask has returned
 * Replace.
 */
#include "src/Dialogs/ReplaceMaterialDialog.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "tessel/ac/interop/CommandGuard.hpp"

namespace vinra::dialogs {

namespace {

enum Item : short { replaceItem = 1, keepItem = 2, messageItem = 3, candidateItem = 4, deleteItem = 5 };

}  // namespace

ReplaceMaterialDialog::ReplaceMaterialDialog(Purpose purpose, std::shared_ptr<ProductVariation> material,
                                             const MaterialUse& use,
                                             const std::vector<std::shared_ptr<ProductVariation>>& candidates,
                                             std::shared_ptr<ProductVariation> preselected)
    : DialogX(replaceMaterialDialogId, &iconCache),
      purpose(purpose),
      material(std::move(material)),
      use(use),
      candidates(candidates),
      preselected(std::move(preselected)),
      replaceButton(Panel(), replaceItem, &iconCache),
      keepButton(Panel(), keepItem, &iconCache),
      message(Panel(), messageItem, &iconCache),
      candidatePopup(Panel(), candidateItem, &iconCache),
      deleteButton(Panel(), deleteItem, &iconCache) {
    Init();
}

void ReplaceMaterialDialog::Init() {
    // The material and the candidates by their names alone, each on one line.
    const EntriesWithoutUses withoutUses;
    using Entry = tessel::ac::dgx::EntryFunctions<std::shared_ptr<ProductVariation>>;
    const std::u16string name = u"«" + Entry::Text(material) + u"» " +
                                (use.surfaces == 0 ? std::u16string(u"er ikke i bruk") : u"brukes på " + PlacesText(use)) +
                                u".";
    if (purpose == Purpose::Delete) {
        message.SetText(name + (candidates.empty() ? u" Slette det likevel?" : u" Erstatte det med:"));
        replaceButton.SetText(u"Erstatt og slett");
    } else {
        message.SetText(name + u" Erstatt det overalt med:");
        keepButton.SetText(u"Avbryt");
        // Leaves only replace and keep as answers for this purpose.
        deleteButton.Disable();
    }
    for (const auto& candidate : candidates) candidatePopup.Append(candidate, true);
    // With nothing to choose, Replace cannot be answered, and front() below is never called on an
    // empty list.
    if (candidates.empty()) {
        candidatePopup.Disable();
        replaceButton.Disable();
    } else {
        // The search compares pointers: a null entry or an equal material held in another object
        // is normally not found, and the first candidate is selected instead.
        const bool offered = std::find(candidates.begin(), candidates.end(), preselected) != candidates.end();
        candidatePopup.Select(offered ? preselected : candidates.front());
    }
    replaceButton.onClick = [this] {
        tessel::ac::interop::RunAtHandlerEdge([this] {
            // The choice is stored before Answered asks the window to close.
            replacement = candidatePopup.GetSelected();
            Answered(Answer::Replace);
        });
    };
    deleteButton.onClick = [this] { tessel::ac::interop::RunAtHandlerEdge([this] { Answered(Answer::DeleteAnyway); }); };
    keepButton.onClick = [this] { tessel::ac::interop::RunAtHandlerEdge([this] { Answered(Answer::Keep); }); };
}

void ReplaceMaterialDialog::Answered(Answer given) {
    answer = given;
    // Accept or Cancel only ends the window; Ask ignores the result of Invoke and goes by the
    // answer field.
    Panel().PostCloseRequest(given == Answer::Keep ? DG::Cancel : DG::Accept);
}

ReplaceMaterialDialog::Answer ReplaceMaterialDialog::Ask() {
    // Set before the window runs, so that closing it without a button leaves Keep and no
    // replacement from an earlier run.
    answer = Answer::Keep;
    replacement.reset();
    Panel().Invoke();
    return answer;
}

}  // namespace vinra::dialogs
