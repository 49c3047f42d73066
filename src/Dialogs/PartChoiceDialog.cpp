/*
 * Asks the user which of several parts to paint, in a modal dialog whose popup lists
 * question.parts in order and then one entry for all of them. The answer is a number: an index
 * into question.parts, or the size of that list for all. The constructor fills the popup and wires
 * the buttons; Ask runs the dialog and returns what the button handlers left in the answer field.
 */
#include "src/Dialogs/PartChoiceDialog.hpp"

#include <string>

#include "host/api/ACAPinc.hpp"
#include "tessel/ac/interop/CommandGuard.hpp"
#include "tessel/ac/interop/GSException.hpp"

namespace vinra::dialogs {

namespace {

enum Item : short { paintItem = 1, cancelItem = 2, messageItem = 3, answerItem = 4 };

GSResModule ResourceModule() {
    GSResModule module = 0;
    if (GSErrCode err = ACAPI_GetResourceModule(&module); err != NoError)
        throw tessel::ac::interop::GSException(
            "Missing resource module for dialog " + std::to_string(partChoiceDialogId), err);
    return module;
}

}  // namespace

PartChoiceDialog::PartChoiceDialog(const PartQuestion& question)
    : DialogX(ResourceModule(), partChoiceDialogId, &iconCache),
      question(question),
      paintButton(Panel(), paintItem, &iconCache),
      cancelButton(Panel(), cancelItem, &iconCache),
      message(Panel(), messageItem, &iconCache),
      answerPopup(Panel(), answerItem, &iconCache) {
    // Runs last, since it fills and wires the controls constructed above.
    Init();
}

void PartChoiceDialog::Init() {
    for (std::size_t i = 0; i < question.parts.size(); ++i) answerPopup.Append({i, question.parts[i]}, true);
    answerPopup.Append({question.parts.size(), u"Alle"}, true);
    // A number past the last entry falls back to "Alle": with 3 parts, 0 to 3 are kept and 5
    // becomes 3.
    const std::size_t preselected = question.preselected <= question.parts.size() ? question.preselected
                                                                                  : question.parts.size();
    // PartAnswer compares by its number alone, so the text can stay empty here.
    answerPopup.Select({preselected, {}});
    paintButton.onClick = [this] {
        tessel::ac::interop::RunAtHandlerEdge([this] {
            answer = answerPopup.GetSelected().answer;
            Panel().PostCloseRequest(DG::Accept);
        });
    };
    cancelButton.onClick = [this] {
        tessel::ac::interop::RunAtHandlerEdge([this] {
            answer.reset();
            Panel().PostCloseRequest(DG::Cancel);
        });
    };
}

std::optional<std::size_t> PartChoiceDialog::Ask() {
    answer.reset();
    // Closing the window (its close box) cancels, as "Avbryt" does.
    if (!Panel().Invoke()) return std::nullopt;
    return answer;
}

std::optional<std::size_t> AskWhichPartInDialog(const PartQuestion& question) {
    PartChoiceDialog dialog(question);
    return dialog.Ask();
}

}  // namespace vinra::dialogs
