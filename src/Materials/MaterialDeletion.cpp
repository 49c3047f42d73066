#include "src/Materials/MaterialDeletion.hpp"

#include "host/api/ACAPinc.hpp"
#include "src/Materials/MaterialUses.hpp"
#include "tessel/TesselException.hpp"
#include "tessel/ac/interop/ErrorCodeName.hpp"

namespace vinra {

void DeleteRemovedMaterials(const std::vector<std::u16string>& removedMaterialNames) {
    GS::Array<API_AttributeIndex> indices;
    for (const std::u16string& text : removedMaterialNames) {
        GS::UniString name(text);
        API_Attr_Head head;
        ZeroRecord(head);
        head.typeID = API_MaterialID;
        head.uniStringNamePtr = &name;
        // A material that is not there is nothing to delete; any other failure would
        // leave a removed material in the project without a word.
        const GSErrCode err = ACAPI_SearchAttribute(&head);
        if (err == APIERR_BADNAME) continue;
        if (err != NoError)
            throw tessel::TesselException(tessel::ac::interop::HostErrorText(
                "An error has occured while attempting to delete materials: ", err));
        // The index at the host's full width: an index above 32 767 or of 65 535 is a
        // material like any other.
        if (head.index != -1) indices.Push(head.index);
    }
    if (indices.IsEmpty()) return;
    // No element may be left holding the index of a material that is gone: the places
    // that hold one hold none from now on, in the same undoable step.
    ReplaceMaterialUses(std::set<API_AttributeIndex>(indices.begin(), indices.end()), 0);
    if (GSErrCode err = ACAPI_DeleteAttributes(API_MaterialID, indices); err != NoError)
        throw tessel::TesselException(tessel::ac::interop::HostErrorText(
            "An error has occured while attempting to delete materials: ", err));
}

}  // namespace vinra
