#include "src/Materials/MaterialDeletion.hpp"

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialUses.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace vinra {

void DeleteRemovedMaterials(const std::vector<std::u16string>& removedMaterialNames,
                            const std::map<std::u16string, std::u16string>& replacements) {
    constexpr const char* failure = "An error has occured while attempting to delete materials: ";
    GS::Array<API_AttributeIndex> indices;
    // A material that is not there is nothing to delete; any other failure would
    // leave a removed material in the project without a word.
    for (const std::u16string& name : removedMaterialNames)
        if (const API_AttributeIndex index = MaterialIndex(name, failure); index != 0) indices.Push(index);
    if (indices.IsEmpty()) return;
    // The places that held a material replaced on its way out hold its replacement;
    // then no element may be left holding the index of a material that is gone: the
    // places that hold one hold none from now on. All in the same undoable step.
    for (const auto& [removed, by] : replacements)
        if (const API_AttributeIndex from = MaterialIndex(removed, failure); from != 0)
            ReplaceMaterialUses({from}, MaterialIndex(by, failure));
    ReplaceMaterialUses(std::set<API_AttributeIndex>(indices.begin(), indices.end()), 0);
    if (GSErrCode err = ACAPI_DeleteAttributes(API_MaterialID, indices); err != NoError)
        throw tessel::TesselException(tessel::ac::interop::HostErrorText(failure, err));
}

}  // namespace vinra
