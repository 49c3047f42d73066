#pragma once
// The painter's question about a library part (dialog 32506): the clicked surface
// shows a material that more than one of the part's material parameters holds, so
// the user says which of them to paint ("Ramme", "Dørblad", ...) or "Alle".

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "host/api/DG.hpp"
#include "src/Painting/PaintElements.hpp"
#include "tessel/ac/dgx/ButtonX.hpp"
#include "tessel/ac/dgx/DialogX.hpp"
#include "tessel/ac/dgx/EntryFunctions.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/LeftTextX.hpp"
#include "tessel/ac/dgx/PopUpX.hpp"

namespace vinra::dialogs {

inline constexpr short partChoiceDialogId = 32506;

// An answer of the question: its place among the answers and the words it shows.
struct PartAnswer {
    std::size_t answer = 0;
    std::u16string text;
    bool operator==(const PartAnswer& other) const { return answer == other.answer; }
};

}  // namespace vinra::dialogs

namespace tessel::ac::dgx {

template <>
struct EntryFunctions<vinra::dialogs::PartAnswer> {
    static std::u16string Text(const vinra::dialogs::PartAnswer& answer) { return answer.text; }
    static std::shared_ptr<IIconOwner> Image(const vinra::dialogs::PartAnswer&, const EntryContext&) {
        return nullptr;
    }
};

}  // namespace tessel::ac::dgx

namespace vinra::dialogs {

class PartChoiceDialog final : public tessel::ac::dgx::DialogX<DG::ModalDialog> {
public:
    // Builds the question from the add-on's resources; without its resource module
    // there is nothing to build it from: GSException "Missing resource module ...".
    explicit PartChoiceDialog(const PartQuestion& question);

    // Runs the question: the answer chosen, as AskWhichPart gives it; nothing when the
    // user cancels or closes the window.
    std::optional<std::size_t> Ask();

protected:
    void Init() override;

private:
    tessel::ac::dgx::IconCache iconCache;
    PartQuestion question;
    tessel::ac::dgx::ButtonX paintButton;
    tessel::ac::dgx::ButtonX cancelButton;
    tessel::ac::dgx::LeftTextX message;
    tessel::ac::dgx::PopUpX<PartAnswer> answerPopup;
    std::optional<std::size_t> answer;
};

// Asks the question in dialog 32506: the AskWhichPart of the painter palette.
std::optional<std::size_t> AskWhichPartInDialog(const PartQuestion& question);

}  // namespace vinra::dialogs
