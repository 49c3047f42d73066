#pragma once
// The stand-in host: serves the function table the add-on is given at load from
// an in-memory project, and lets tests and tools observe what the add-on did.
// One host is current at a time; constructing it hands its function table to the
// add-on, destroying it takes the table away again.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/api/APICommandRecords.hpp"
#include "host/api/APIComponent3D.hpp"
#include "host/api/APIFunctionTable.hpp"
#include "host/sim/AddOnInterface.hpp"
#include "host/sim/Model3DBuilder.hpp"
#include "host/sim/PointInput.hpp"
#include "host/sim/FaultInjection.hpp"
#include "host/sim/Project.hpp"
#include "host/sim/ResourceFile.hpp"

namespace host::sim {

// One call to the progress window, as the user would have seen it.
struct ProgressEvent {
    std::string command;  // "IPWD", "SPRP", "SPRV" or "CPWD"
    std::string title;    // of IPWD and SPRP
    Int32 value = 0;      // phases of IPWD, maximum of SPRP, value of SPRV
};

// An address the add-on asked the system to open.
struct OpenedAddress {
    std::string verb;
    std::string address;  // UTF-8
};

struct ReportEntry {
    GS::UniString text;
    bool alert = false;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& Current();

    // The operating system's local application data folder; by default the data
    // folder under the user's home ($XDG_DATA_HOME, else ~/.local/share).
    void SetLocalApplicationDataFolder(const std::string& folder) { localDataFolder = folder; }
    // Makes setting the active library list ("SLIB") fail with this code and leave
    // the list as it is; NoError lets it succeed again.
    void FailSetLibraries(GSErrCode code) { setLibrariesError = code; }
    const std::vector<ProgressEvent>& ProgressWindow() const { return progress; }
    bool ProgressWindowOpen() const { return progressOpen; }

    // The add-on file's location, as GetOwnLocation reports it.
    void SetOwnLocation(const std::string& addOnFilePath);
    // Reads the add-on's resources from a folder laid out as the build installs them.
    void LoadResources(const std::string& resourceFolder);

    const std::vector<ReportEntry>& SessionReport() const { return report; }
    // What the add-on handed to the system's default handlers, oldest first; nothing
    // is started, the addresses are only recorded.
    const std::vector<OpenedAddress>& OpenedAddresses() const { return openedAddresses; }
    void ClearSessionReport() { report.clear(); }

    const API_FunctionTable& FunctionTable() const { return table; }
    // Faults to inject into the operations of the function table and into file writes.
    FaultInjection& Faults() { return faults; }

    // What the add-on registered: menus, handlers, windows, project events.
    AddOnInterface& Interface() { return addOnInterface; }
    const AddOnInterface& Interface() const { return addOnInterface; }

    // The project as it stands; Setup() changes it outside any undoable step, as
    // opening a prepared project would: the element observer is told nothing of it
    // (a host tells an add-on of an opened project by the project event).
    const Project& CurrentProject() const { return project; }
    Project& Setup() {
        ++generation;
        ++listGeneration;
        if (InUndoableStep())
            KeepAllElementsForStep();
        else
            KeepAllElementsInSteps();
        return project;
    }
    // An attribute's record and name, or nullptr for a free, deleted or unknown slot.
    const AttributeSlot* Attribute(API_AttrTypeID type, API_AttributeIndex index) const;

    // The names of the undoable steps, oldest first, and the undo of the last one.
    std::vector<std::string> UndoHistory() const;
    // Tells the add-on's element observer of each element the undo brought back, put
    // back or took away, then sends the project event of an undo when it catches it.
    GSErrCode Undo();
    // Takes again the step the last undo took back, with the same project event;
    // APIERR_UNDOEMPTY (our choice) when there is none. A new step forgets what could
    // be redone.
    GSErrCode Redo();
    bool InUndoableStep() const { return stepDepth > 0; }

    // Attribute definitions handed out and not disposed of yet.
    int OpenDefinitions() const { return openDefinitions; }
    // The master scripts run as their libraries came into the list: each library's
    // folder and file name ("FOLDER/material0.gdl"), in the order they ran.
    const std::vector<std::string>& MasterScriptsRun() const { return masterScriptsRun; }
    // Every attribute, library and undo operation the add-on called, by name, in
    // order, while recording is on (it is off at start: long runs would only grow it).
    void RecordCalls(bool on) { recordCalls = on; }
    const std::vector<std::string>& CallLog() const { return callLog; }
    void ClearCallLog() { callLog.clear(); }

    // A GUID never issued before by this host (deterministic, so runs repeat exactly);
    // a project opened from a file gets its attributes' GUIDs from here.
    API_Guid NewGuid();

    // Elements, set up outside any undoable step as a prepared project would hold them.
    // Adding one gives it, and its curtain-wall frames and panels, new GUIDs; fills the
    // counts of its frames and panels and says in its header whether it has a memo.
    // A window or door whose owner is set stands in that wall: std::invalid_argument
    // when the wall is not in the project, or the opening does not fit in it (it keeps
    // at least minWallAroundOpening of wall at each end, above it, below a raised sill
    // and between it and each other opening of the wall).
    // The add-on's element observer is told of the new element (APINotifyElement_New).
    API_Guid AddElement(StoredElement element);
    static constexpr double minWallAroundOpening = 0.001;
    // Deletes an element, and the windows and doors standing in it, outside any
    // undoable step, as the user does; the element observer is told of each
    // (APINotifyElement_Delete). False when the project holds no such element.
    bool RemoveElement(const API_Guid& guid);
    // The element of a GUID as the host keeps it, or nullptr; valid until the project is
    // replaced as a whole (an undo, a failed step) or another element is added.
    const StoredElement* Element(const API_Guid& guid) const;
    // Makes the bodies of an element or of a curtain-wall part read as deleted.
    void DeleteBodies(const API_Guid& elementOrPart);
    // A library part of the active libraries; returns its index.
    Int32 AddLibPart(const std::u16string& name, std::vector<API_AddParType> params);
    // The 3D model as it follows from the elements now: every element's bodies.
    const Model3D& Model() const;
    // The same model with at least the bodies of the element that owns the GUID (its
    // own or a curtain-wall part's): only what is asked for is built, so a click in a
    // large project builds the clicked element, not the whole project. Bodies already
    // built keep their indices until the project changes as a whole.
    const Model3D& ModelOf(const API_Guid& owner) const;
    // Memo parts and parameter handles handed out and not disposed of yet.
    std::size_t OpenMemoParts() const { return memoBlocks.size(); }

    // The current database (the floor plan at start) and group suspension (off at start).
    void SetCurrentDatabase(API_DatabaseTypeID type, Int32 index = 0);
    const API_DatabaseInfo& CurrentDatabase() const { return database; }
    void SetGroupsSuspended(bool on) { groupsSuspended = on; }
    bool GroupsSuspended() const { return groupsSuspended; }

    // The scripted user's answers to point input, taken in order; each may first run
    // something while the host waits (a palette button press, run re-entrantly).
    void ClickElement(const API_Guid& element, const API_Coord3D& point,
                      std::function<void()> whileWaiting = {});
    // A click on the given polygon (0-based) of the given body (offset from the element's first).
    void ClickPolygon(const API_Guid& element, Int32 bodyOffset, Int32 polygonIndex,
                      std::function<void()> whileWaiting = {});
    void ClickEmptySpace(const API_Coord3D& point, std::function<void()> whileWaiting = {});
    void CancelPointInput(std::function<void()> whileWaiting = {});
    // Plays the user while point input finds no answer queued (see PointInput::SetSupplier).
    void SetPointSupplier(std::function<bool()> supplier) { pointInput.SetSupplier(std::move(supplier)); }
    std::size_t PendingPointAnswers() const { return pointInput.Pending(); }
    bool WaitingForPoint() const { return pointInput.Waiting(); }
    const std::vector<std::string>& PointPrompts() const { return pointInput.Prompts(); }

    // Served operations; the function table forwards to the current host.
    GSErrCode GetOwnLocation(IO::Location* location) const;
    GSErrCode GetResourceModule(GSResModule* module) const;
    GSErrCode GetResourceString(GSResModule module, short listID, short index, GS::UniString* result) const;
    GSErrCode WriteReport(const GS::UniString& text, bool withAlert);
    GSErrCode GetElemList(API_ElemTypeID type, GS::Array<API_Guid>* elements);
    GSErrCode GetConnectedElements(const API_Guid& owner, API_ElemTypeID type,
                                   GS::Array<API_Guid>* connected);

    GSErrCode GetAttributeCount(API_AttrTypeID type, API_AttributeIndex* count);
    GSErrCode GetAttribute(API_Attribute* attribute);
    GSErrCode SearchAttribute(API_Attr_Head* head);
    GSErrCode GetAttributeDefs(API_AttrTypeID type, API_AttributeIndex index, API_AttributeDefExt* defs);
    GSErrCode CreateAttribute(API_Attribute* attribute, API_AttributeDefExt* defs);
    GSErrCode ModifyAttribute(API_Attribute* attribute, API_AttributeDefExt* defs);
    GSErrCode DeleteAttributes(API_AttrTypeID type, const GS::Array<API_AttributeIndex>& indices);
    GSErrCode DisposeAttributeDefs(API_AttributeDefExt* defs);
    GSErrCode CallUndoableCommand(const GS::UniString& stepName, const std::function<GSErrCode()>& command);
    GSErrCode EnvironmentCommand(API_EnvironmentID code, void* par1, void* par2);
    GSErrCode InterfaceCommand(API_InterfaceCommandID code, void* par1, void* par2);
    GSErrCode GetSpecialFolder(API_SpecialFolderID folder, IO::Location* location) const;
    GSErrCode GetElement(API_Element* element);
    GSErrCode GetElementMemo(const API_Guid& guid, API_ElementMemo* memo, std::uint64_t partMask);
    GSErrCode ChangeElement(API_Element* element, const API_Element* changeMask, API_ElementMemo* memo,
                            std::uint64_t partMask);
    GSErrCode DisposeElementMemo(API_ElementMemo* memo);
    GSErrCode GetElement3DInfo(const API_Elem_Head& head, API_ElemInfo3D* info);
    GSErrCode GetComponent3D(API_Component3D* component);
    GSErrCode SearchLibPart(API_LibPart* libPart);
    GSErrCode GetLibPartParams(Int32 libPartIndex, API_AddParType*** params);
    GSErrCode DisposeAddParHandle(API_AddParType*** params);
    GSErrCode DatabaseCommand(API_DatabaseCommandID code, void* par1, void* par2);
    GSErrCode ElementToolCommand(const GS::Array<API_Guid>& elements, API_ToolCmdID code);
    GSErrCode ShellOpen(const GS::UniString& verb, const GS::UniString& address);

private:
    // Loading a library runs its master scripts, which define surface materials.
    void RunMasterScripts(const std::string& folder);
    void DefineMaterial(const struct GdlMaterial& material);
    // The project as it stood before a step. Copying every element for each click of a
    // large project would cost more than the click: only the elements the step wrote
    // are kept, by position, unless the step was handed the whole project (Setup),
    // when before.elements is the list as it stood then.
    struct UndoStep {
        std::string name;
        Project before;  // its elements only when allElements holds
        bool allElements = false;
        std::vector<std::pair<std::size_t, StoredElement>> elementsBefore;
    };
    // Puts the project of the step back and gives the step that brings the project
    // as it stood back again.
    UndoStep PutBack(UndoStep& step);
    // Within a step: keeps the element as it stands before the step first writes it.
    void KeepForStep(const StoredElement& element);
    void KeepAllElementsForStep();
    // Outside a step: the undo and redo steps that keep only the elements they wrote
    // are made to keep every element, so that they still put back the whole list
    // whatever the caller of Setup does to it.
    void KeepAllElementsInSteps();

    // The slot an attribute record names: by index, or by name when the index is 0.
    GSErrCode Find(const API_Attr_Head& head, AttributeSlot** slot, API_AttributeIndex* index);
    API_AttributeIndex FindByName(const std::vector<AttributeSlot>& slots, const GS::UniString& name) const;
    // Keeps the name index of slots current after an attribute was appended to them.
    void NoteAppended(const std::vector<AttributeSlot>& slots);
    void Log(const char* operation) {
        if (recordCalls) callLog.emplace_back(operation);
    }

    API_FunctionTable table{};
    AddOnInterface addOnInterface{*this};
    FaultInjection faults;
    std::string ownLocation;
    StringTable strings;
    bool resourcesLoaded = false;
    std::vector<ReportEntry> report;
    std::vector<OpenedAddress> openedAddresses;

    Project project;
    std::vector<UndoStep> history;
    std::vector<UndoStep> redoable;  // each with the project as the step left it
    // Puts back the project of from's last step and moves the step to to, with the
    // project as it stood: an undo (history to redoable) or a redo.
    GSErrCode TakeStep(std::vector<UndoStep>& from, std::vector<UndoStep>& to);
    int stepDepth = 0;
    UndoStep openStep;                          // the step running now
    // The elements the step running now made, changed or deleted, each with its first
    // event, told to the element observer once the step has been made, never while it runs.
    std::vector<std::pair<API_ElementDBEventID, API_Elem_Head>> changedInStep;
    // Tells the element observer of an element event now, or after the step running now.
    void NotifyElement(API_ElementDBEventID event, const API_Elem_Head& head);
    std::unordered_set<std::size_t> keptForStep;  // the positions of the elements it kept
    int openDefinitions = 0;
    std::vector<std::string> masterScriptsRun;
    std::uint32_t guidsIssued = 0;
    std::vector<std::string> callLog;
    bool recordCalls = false;

    // Elements: the bodies of a changed element are built again when the model is next read.
    StoredElement* FindElement(const API_Guid& guid);
    void CheckPlaceInWall(const API_OpeningType& opening) const;
    GSErrCode IsSuspendGroupOn(void* par1);
    GSErrCode GetPoint(API_GetPointType* request);
    GSErrCode AnswerPoint(const PointAnswer& answer, API_GetPointType* request);
    struct MemoBlock {
        enum class Kind { Params, MorphBody, MorphTable, Frames, Panels } kind;
        std::size_t count;
    };
    template <typename T>
    T* HandOut(T* block, MemoBlock::Kind kind, std::size_t count) {
        memoBlocks[block] = {kind, count};
        return block;
    }
    void Free(const void* block);
    // The 3D model is kept: each element's bodies until that element changes. A change
    // of the project as a whole (the generation) empties it; its elements are then
    // built again one by one as they are asked for (ModelOf), or all at once (Model).
    mutable Model3D model;
    mutable std::uint64_t modelGeneration = ~0ull;
    mutable bool modelComplete = false;
    // The kept model brought up to the project, with no more bodies than it had.
    const Model3D& KeptModel() const;
    // The elements and curtain-wall parts ChangeElement wrote since the model was read.
    mutable std::vector<API_Guid> changedSinceModel;
    Int32 currentBody = 0;
    std::unordered_map<const void*, MemoBlock> memoBlocks;
    API_DatabaseInfo database{APIWind_FloorPlanID, 0, {}};
    bool groupsSuspended = false;
    PointInput pointInput;

    // Names to indices per slot list, as a host keeps them: rebuilt after any change
    // other than an appended attribute (the generation counts those changes).
    struct NameIndex {
        std::unordered_map<std::u16string, API_AttributeIndex> byName;
        std::size_t size = 0;
        std::uint64_t generation = ~0ull;
    };
    mutable std::unordered_map<const std::vector<AttributeSlot>*, NameIndex> nameIndexes;
    // The elements by GUID (positions in the project's list) and the openings standing
    // in each wall, as a host keeps them: rebuilt when the list changed as a whole (the
    // list generation: Setup, or an undo, redo or failed step that puts back a whole
    // list) or an element was added. An undo that puts back only the elements its step
    // wrote leaves every GUID at its position and every opening in its wall: the
    // change mask never writes a header or an owner.
    struct ElementIndex {
        std::unordered_map<API_Guid, std::size_t, GuidHash> byGuid;
        std::unordered_map<API_Guid, std::vector<std::size_t>, GuidHash> openingsOf;
        std::size_t size = 0;
        std::uint64_t generation = ~0ull;
    };
    mutable ElementIndex elementIndex;
    const ElementIndex& Elements() const;
    std::uint64_t generation = 0;
    std::uint64_t listGeneration = 0;

    GSErrCode setLibrariesError = NoError;
    std::string localDataFolder;
    std::vector<ProgressEvent> progress;
    bool progressOpen = false;
};

// The folder named by the environment variable VINRA_ADDON_DIR; else, for a program
// installed by cmake --install into PREFIX/bin, the add-on folder installed beside it
// (PREFIX/VinraTintraPalette); else the add-on folder of this build.
std::string InstalledAddOnFolder();

// The add-on file inside an add-on folder.
std::string AddOnFileIn(const std::string& addOnFolder);

}  // namespace host::sim
