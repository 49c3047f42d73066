/*
 * Starts and ends the one running host and fills the function table through which an add-on calls
 * it. The table's lambdas hold no host pointer: they go through Current(), so a call reaches
 * whichever host is running at that moment. The constructor completes the table and the project's
 * default fills before it publishes the host and then the table; the destructor withdraws the two
 * in reverse order. Resource and location requests answer with an error until LoadResources and
 * SetOwnLocation have supplied the data. Two free functions at the end locate the add-on's files
 * and need no running host.
 */
#include "host/sim/Host.hpp"

#include <boost/dll/runtime_symbol_info.hpp>
#include <boost/filesystem.hpp>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "host/api/ACAPinc.hpp"
#include "host/sim/DialogManager.hpp"

namespace host::sim {

namespace {

// Not an owner: whoever created the Host keeps its lifetime. It is set near the end of the
// constructor, so a constructor that throws earlier leaves it null and another host can still be
// started.
Host* current = nullptr;

// GetResourceModule hands out this one id, and GetResourceString refuses a module with another.
constexpr GSResModule addOnResourceModule = 1;

// The parameter types are deduced from the table entry it is assigned to, so one template fits
// operations of different signatures.
template <typename... Args>
GSErrCode NotSupported(Args...) {
    return APIERR_NOTSUPPORTED;
}

}  // namespace

Host::Host() {
    if (current != nullptr) throw std::logic_error("a stand-in host is already running");
    table.GetAttributeCount = [](API_AttrTypeID type, API_AttributeIndex* count) {
        return Current().GetAttributeCount(type, count);
    };
    table.GetAttribute = [](API_Attribute* attribute) { return Current().GetAttribute(attribute); };
    table.SearchAttribute = [](API_Attr_Head* head) { return Current().SearchAttribute(head); };
    table.GetAttributeDefs = [](API_AttrTypeID type, API_AttributeIndex index, API_AttributeDefExt* defs) {
        return Current().GetAttributeDefs(type, index, defs);
    };
    table.CreateAttribute = [](API_Attribute* attribute, API_AttributeDefExt* defs) {
        return Current().CreateAttribute(attribute, defs);
    };
    table.ModifyAttribute = [](API_Attribute* attribute, API_AttributeDefExt* defs) {
        return Current().ModifyAttribute(attribute, defs);
    };
    table.DeleteAttributes = [](API_AttrTypeID type, const GS::Array<API_AttributeIndex>& indices) {
        return Current().DeleteAttributes(type, indices);
    };
    table.DisposeAttributeDefs = [](API_AttributeDefExt* defs) {
        return Current().DisposeAttributeDefs(defs);
    };
    table.GetElement = [](API_Element* element) { return Current().GetElement(element); };
    table.GetElementDefaults = NotSupported;
    table.GetElementMemo = [](const API_Guid& guid, API_ElementMemo* memo, std::uint64_t partMask) {
        return Current().GetElementMemo(guid, memo, partMask);
    };
    table.CreateElement = NotSupported;
    table.ChangeElement = [](API_Element* element, const API_Element* changeMask, API_ElementMemo* memo,
                             std::uint64_t partMask) {
        return Current().ChangeElement(element, changeMask, memo, partMask);
    };
    table.DisposeElementMemo = [](API_ElementMemo* memo) { return Current().DisposeElementMemo(memo); };
    table.GetElement3DInfo = [](const API_Elem_Head& head, API_ElemInfo3D* info) {
        return Current().GetElement3DInfo(head, info);
    };
    table.GetComponent3D = [](API_Component3D* component) { return Current().GetComponent3D(component); };
    table.SearchLibPart = [](API_LibPart* libPart) { return Current().SearchLibPart(libPart); };
    table.GetLibPartParams = [](Int32 libPartIndex, API_AddParType*** params) {
        return Current().GetLibPartParams(libPartIndex, params);
    };
    table.DisposeAddParHandle = [](API_AddParType*** params) {
        return Current().DisposeAddParHandle(params);
    };
    table.CallUndoableCommand = [](const GS::UniString& stepName, const std::function<GSErrCode()>& command) {
        return Current().CallUndoableCommand(stepName, command);
    };
    table.DatabaseCommand = [](API_DatabaseCommandID code, void* par1, void* par2) {
        return Current().DatabaseCommand(code, par1, par2);
    };
    table.EnvironmentCommand = [](API_EnvironmentID code, void* par1, void* par2) {
        return Current().EnvironmentCommand(code, par1, par2);
    };
    table.ElementToolCommand = [](const GS::Array<API_Guid>& elements, API_ToolCmdID code) {
        return Current().ElementToolCommand(elements, code);
    };
    table.InterfaceCommand = [](API_InterfaceCommandID code, void* par1, void* par2) {
        return Current().InterfaceCommand(code, par1, par2);
    };
    table.GetSpecialFolder = [](API_SpecialFolderID folder, IO::Location* location) {
        return Current().GetSpecialFolder(folder, location);
    };
    // Serve gets the same table, so an entry it sets must not be assigned again below unless the
    // later assignment is meant to win.
    addOnInterface.Serve(table);
    table.ShellOpen = [](const GS::UniString& verb, const GS::UniString& address) {
        return Current().ShellOpen(verb, address);
    };

    table.GetOwnLocation = [](IO::Location* location) { return Current().GetOwnLocation(location); };
    table.GetResourceModule = [](GSResModule* module) { return Current().GetResourceModule(module); };
    table.GetResourceString = [](GSResModule module, short listID, short index, GS::UniString* result) {
        return Current().GetResourceString(module, listID, index, result);
    };
    table.WriteReport = [](const GS::UniString& text, bool withAlert) {
        return Current().WriteReport(text, withAlert);
    };
    table.GetElemList = [](API_ElemTypeID type, GS::Array<API_Guid>* elements) {
        return Current().GetElemList(type, elements);
    };
    table.GetConnectedElements = [](const API_Guid& owner, API_ElemTypeID type, GS::Array<API_Guid>* connected) {
        return Current().GetConnectedElements(owner, type, connected);
    };

    // The fills are set up directly in the project, outside an undoable step, so they leave no
    // entry in the undo history.
    for (const DefaultFill& fill : DefaultFills()) {
        AttributeSlot slot;
        ZeroRecord(slot.record);
        slot.record.header.typeID = API_FilltypeID;
        // Lookups go by position in the list, counted from 1, and not by this field; the fills
        // must therefore come in index order starting at 1 for the two to agree.
        slot.record.header.index = fill.index;
        slot.record.header.guid = NewGuid();
        slot.record.filltype.subType = fill.subType;
        if (fill.subType == APIFill_Vector) {
            std::memcpy(slot.record.filltype.bitPat, "\x88\x44\x22\x11\x88\x44\x22\x11", 8);
            // The spacing follows the index, so vector fills differ from one another: index 3 gets
            // 0.3 in both directions.
            slot.record.filltype.hXSpac = slot.record.filltype.hYSpac = 0.1 * fill.index;
            slot.definitions = {0.0, 1.0, 0.5};
        }
        slot.name = GS::UniString(fill.name);
        project.fills.push_back(slot);
    }

    // A variable that is set but empty counts as unset. With neither variable usable the folder
    // stays empty until SetLocalApplicationDataFolder is called.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
        localDataFolder = data;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        localDataFolder = std::string(home) + "/.local/share";

    faults.Wrap(table);  // last: every operation set above gets the wrapper
    current = this;
    ACAPI_SetFunctionTable(&table);
}

Host::~Host() {
    while (!memoBlocks.empty()) Free(memoBlocks.begin()->first);
    // The table goes first: its entries call Current(), which throws once current is null.
    ACAPI_SetFunctionTable(nullptr);
    current = nullptr;
}

// Throws instead of returning null, so the table's lambdas can use the result unchecked.
Host& Host::Current() {
    if (current == nullptr) throw std::logic_error("no stand-in host is running");
    return *current;
}

void Host::SetOwnLocation(const std::string& addOnFilePath) { ownLocation = addOnFilePath; }

void Host::LoadResources(const std::string& resourceFolder) {
    strings = ReadStringResources(resourceFolder + "/strings.txt");
    // An add-on may come without dialogs.
    const std::string dialogs = resourceFolder + "/dialogs.txt";
    // The temporary stream tests whether dialogs.txt can be opened; if not, an empty path is
    // passed on and loading continues.
    DialogManager::Instance().LoadResources(std::ifstream(dialogs) ? dialogs : std::string());
    // Set after both reads, so a first load that throws leaves the resource calls refusing.
    resourcesLoaded = true;
}

GSErrCode Host::GetOwnLocation(IO::Location* location) const {
    if (location == nullptr) return APIERR_BADPARS;
    // No location has been set yet; the caller's location is left untouched.
    if (ownLocation.empty()) return APIERR_GENERAL;
    *location = IO::Location(GS::UniString(ownLocation, CC_UTF8));
    return NoError;
}

GSErrCode Host::GetResourceModule(GSResModule* module) const {
    if (module == nullptr) return APIERR_BADPARS;
    if (!resourcesLoaded) return APIERR_GENERAL;
    *module = addOnResourceModule;
    return NoError;
}

GSErrCode Host::GetResourceString(GSResModule module, short listID, short index,
                                  GS::UniString* result) const {
    if (result == nullptr) return APIERR_BADPARS;
    // Before any resources are loaded even the right module id is refused, so a caller can tell a
    // bad module (APIERR_BADID) from a missing string (APIERR_BADINDEX).
    if (module != addOnResourceModule || !resourcesLoaded) return APIERR_BADID;
    // The key is the pair of list and index, so the same index may occur in several lists.
    auto found = strings.find({listID, index});
    if (found == strings.end()) return APIERR_BADINDEX;
    *result = GS::UniString(found->second);
    return NoError;
}

GSErrCode Host::WriteReport(const GS::UniString& text, bool withAlert) {
    report.push_back({text, withAlert});
    return NoError;
}

// Tries three sources in order and returns the first that applies. The folder from the environment
// is taken as given, without checking that it holds the add-on.
std::string InstalledAddOnFolder() {
    // The quoted name is the environment variable; the bare VINRA_ADDON_DIR in the last return is
    // a build macro of the same name.
    if (const char* folder = std::getenv("VINRA_ADDON_DIR"); folder != nullptr && *folder != '\0')
        return folder;
    // A program installed with cmake --install (PREFIX/bin) takes the add-on folder
    // installed beside its folder, so that the installation works without the build.
    boost::dll::fs::error_code error;
    const boost::filesystem::path program = boost::dll::program_location(error);
    if (!error) {
        // Two steps up from the program file: PREFIX/bin/tool gives PREFIX/bin, then PREFIX, to
        // which the install folder is added.
        const boost::filesystem::path installed = program.parent_path().parent_path() / VINRA_INSTALL_ADDON_DIR;
        // The add-on file itself must exist, so a program that merely sits in some bin folder
        // falls through to the build's folder. Passing error keeps a failed lookup from throwing.
        if (boost::filesystem::is_regular_file(AddOnFileIn(installed.string()), error)) return installed.string();
    }
    return VINRA_ADDON_DIR;
}

std::string AddOnFileIn(const std::string& addOnFolder) { return addOnFolder + "/VinraTintraPalette.apx"; }

}  // namespace host::sim
