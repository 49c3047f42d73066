#pragma once
// The colour manager's question about a material that elements use (dialog 32504):
// before "Slett" takes such a material off the palette list, how many elements and
// surfaces use it and whether to replace it by another entry of the list, delete it
// anyway or keep it; and, for "Erstatt", which entry replaces it everywhere.

#include <memory>
#include <string>
#include <vector>

#include "host/api/DG.hpp"
#include "src/Dialogs/ColorManagerEntries.hpp"
#include "src/Materials/MaterialUses.hpp"
#include "tessel/ac/dgx/ButtonX.hpp"
#include "tessel/ac/dgx/DialogX.hpp"
#include "tessel/ac/dgx/IconCache.hpp"
#include "tessel/ac/dgx/LeftTextX.hpp"
#include "tessel/ac/dgx/PopUpX.hpp"

namespace vinra::dialogs {

inline constexpr short replaceMaterialDialogId = 32504;

class ReplaceMaterialDialog final : public tessel::ac::dgx::DialogX<DG::ModalDialog> {
public:
    enum class Answer { Replace, DeleteAnyway, Keep };
    // What the question is about: a material in use that "Slett" takes off (the
    // three answers), or the material "Erstatt" replaces (replace or keep).
    enum class Purpose { Delete, Replace };

    // The candidates are the palette entries that may take the material's place, in
    // list order; without any, only "Slett likevel" and "Behold" (or "Avbryt") answer.
    // The preselected one (a candidate: the material's offered replacement) is chosen
    // at first, else the first candidate.
    ReplaceMaterialDialog(Purpose purpose, std::shared_ptr<ProductVariation> material, const MaterialUse& use,
                          const std::vector<std::shared_ptr<ProductVariation>>& candidates,
                          std::shared_ptr<ProductVariation> preselected = nullptr);

    // Runs the question; closing it answers Keep.
    Answer Ask();
    // The entry chosen to replace the material, when the answer is Replace.
    std::shared_ptr<ProductVariation> Replacement() const { return replacement; }

protected:
    void Init() override;

private:
    void Answered(Answer given);

    tessel::ac::dgx::IconCache iconCache;
    Purpose purpose;
    std::shared_ptr<ProductVariation> material;
    MaterialUse use;
    std::vector<std::shared_ptr<ProductVariation>> candidates;
    std::shared_ptr<ProductVariation> preselected;
    tessel::ac::dgx::ButtonX replaceButton;
    tessel::ac::dgx::ButtonX keepButton;
    tessel::ac::dgx::LeftTextX message;
    tessel::ac::dgx::PopUpX<std::shared_ptr<ProductVariation>> candidatePopup;
    tessel::ac::dgx::ButtonX deleteButton;
    Answer answer = Answer::Keep;
    std::shared_ptr<ProductVariation> replacement;
};

}  // namespace vinra::dialogs
