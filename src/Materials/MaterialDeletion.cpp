#include "src/Materials/MaterialDeletion.hpp"

#include <set>

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialUses.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace vinra {

const std::u16string& LastReplacement(const std::u16string& by,
                                      const std::map<std::u16string, std::u16string>& replacements) {
    const std::u16string* last = &by;
    std::set<std::u16string> seen{by};
    for (auto next = replacements.find(*last); next != replacements.end(); next = replacements.find(*last)) {
        if (!seen.insert(next->second).second) break;
        last = &next->second;
    }
    return *last;
}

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
    // A replacement taken off in the same run with a replacement of its own hands its
    // places on: they go to the last of the chain, whatever order the names sort in.
    for (const auto& [removed, by] : replacements)
        if (const API_AttributeIndex from = MaterialIndex(removed, failure); from != 0)
            ReplaceMaterialUses({from}, MaterialIndex(LastReplacement(by, replacements), failure));
    ReplaceMaterialUses(std::set<API_AttributeIndex>(indices.begin(), indices.end()), 0);
    if (GSErrCode err = ACAPI_DeleteAttributes(API_MaterialID, indices); err != NoError)
        throw tessel::TesselException(tessel::ac::interop::HostErrorText(failure, err));
}

}  // namespace vinra
