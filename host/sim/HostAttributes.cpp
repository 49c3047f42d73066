// The stand-in host's attributes and undoable steps.

#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "host/sim/Host.hpp"

namespace host::sim {

namespace {

// Compares raw bytes, not values: 0.0 and -0.0 count as different. The test for empty vectors
// keeps memcmp from being given the null pointer that data() may return.
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Whether two copies of an element hold the same: an undo or redo tells the element
// observer of an element only when it put it back otherwise.
bool SameElement(const StoredElement& a, const StoredElement& b) {
    // A field added to StoredElement must be added here too, or an undo that changes nothing else
    // would go unreported when whole lists are compared.
    return std::memcmp(&a.record, &b.record, sizeof a.record) == 0 && a.baseMaterial == b.baseMaterial &&
           SameBytes(a.params, b.params) && a.morphBody == b.morphBody &&
           SameParts(a.morphMaterials, b.morphMaterials) && SameParts(a.frames, b.frames) &&
           SameParts(a.boundaryFrames, b.boundaryFrames) && SameParts(a.panels, b.panels) &&
           SameParts(a.subPanels, b.subPanels) && SameBytes(a.deletedBodies, b.deletedBodies) &&
           a.elementID == b.elementID;
}

}  // namespace

// The counter belongs to the host and not to the project, so an undo does not turn it back and a
// GUID from an undone step is not issued again.
API_Guid Host::NewGuid() {
    // Deterministic, so that runs and their reports repeat exactly.
    const std::uint32_t n = ++guidsIssued;
    API_Guid guid;
    ZeroRecord(guid);
    // This field tells GUIDs apart, as it takes the whole counter; the others keep just its low
    // bits. The first GUID has 0x5EED0001 here and 0x4001 below, and number 0x1001 has 0x4001
    // below again but 0x5EED1001 here.
    guid.time_low = 0x5EED0000u + n;
    guid.time_mid = 0x7E57;
    guid.time_hi_and_version = static_cast<std::uint16_t>(0x4000 | (n & 0x0FFF));
    guid.clock_seq_hi_and_reserved = 0x80;
    guid.clock_seq_low = static_cast<std::uint8_t>(n);
    for (int i = 0; i < 6; ++i) guid.node[i] = static_cast<std::uint8_t>(0xA0 + i);
    return guid;
}

// Indices start at 1, so index 1 reads position 0. The pointer leads into the slot list and must
// not be kept across a created attribute, which may move the list.
const AttributeSlot* Host::Attribute(API_AttrTypeID type, API_AttributeIndex index) const {
    const std::vector<AttributeSlot>* slots = project.Slots(type);
    if (slots == nullptr || index < 1 || static_cast<std::size_t>(index) > slots->size()) return nullptr;
    const AttributeSlot& slot = (*slots)[index - 1];
    return slot.deleted ? nullptr : &slot;
}

// Returns the 1-based index of the live attribute with this name, or 0 for none. The map is cached
// per slot list, keyed by the list's address; since an undo replaces the contents at that same
// address, the generation is what reveals the map as stale.
API_AttributeIndex Host::FindByName(const std::vector<AttributeSlot>& slots,
                                    const GS::UniString& name) const {
    NameIndex& index = nameIndexes[&slots];
    if (index.generation != generation || index.size != slots.size()) {
        index.byName.clear();
        // Deleted slots are left out, which frees their names for new attributes. emplace keeps
        // the first entry, so of two equal names the lower index wins.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].deleted)
                index.byName.emplace(slots[i].name.ToU16(), static_cast<API_AttributeIndex>(i + 1));
        index.size = slots.size();
        index.generation = generation;
    }
    auto found = index.byName.find(name.ToU16());
    return found == index.byName.end() ? 0 : found->second;
}

void Host::NoteAppended(const std::vector<AttributeSlot>& slots) {
    NameIndex& index = nameIndexes[&slots];
    // Adding one name is right only if the map was current just before the append, that is,
    // exactly one slot behind. With 7 names noted and 8 slots it is extended; with 9 slots it is
    // left alone.
    if (index.generation != generation || index.size + 1 != slots.size()) return;  // rebuilt when next asked
    index.byName.emplace(slots.back().name.ToU16(), static_cast<API_AttributeIndex>(slots.size()));
    index.size = slots.size();
}

// On success the slot pointer leads into the project's own list, so writing through it changes the
// project. On an error neither output is written.
GSErrCode Host::Find(const API_Attr_Head& head, AttributeSlot** slot, API_AttributeIndex* index) {
    std::vector<AttributeSlot>* slots = project.Slots(head.typeID);
    if (slots == nullptr) return APIERR_BADID;
    API_AttributeIndex found = head.index;
    // A nonzero index decides alone; a name given along with it is not looked at here, which lets
    // ModifyAttribute take it as a new name.
    if (found == 0) {
        if (head.uniStringNamePtr == nullptr || head.uniStringNamePtr->IsEmpty()) return APIERR_BADNAME;
        found = FindByName(*slots, *head.uniStringNamePtr);
        if (found == 0) return APIERR_BADNAME;
    }
    // Matters for an index from the caller: one found by name is already in range and not deleted.
    if (found < 0 || static_cast<std::size_t>(found) > slots->size()) return APIERR_BADINDEX;
    if ((*slots)[found - 1].deleted) return APIERR_DELETED;
    *slot = &(*slots)[found - 1];
    *index = found;
    return NoError;
}

GSErrCode Host::GetAttributeCount(API_AttrTypeID type, API_AttributeIndex* count) {
    Log("GetAttributeCount");
    // Deleted slots are counted too, so this is the highest index and not the number of live
    // attributes. With slot 2 of 3 deleted the count is still 3, and reading index 2 gives
    // APIERR_DELETED.
    const std::vector<AttributeSlot>* slots = project.Slots(type);
    if (count == nullptr) return APIERR_BADPARS;
    if (slots == nullptr) return APIERR_BADID;
    *count = static_cast<API_AttributeIndex>(slots->size());
    return NoError;
}

GSErrCode Host::GetAttribute(API_Attribute* attribute) {
    Log("GetAttribute");
    if (attribute == nullptr) return APIERR_BADPARS;
    AttributeSlot* slot = nullptr;
    API_AttributeIndex index = 0;
    if (GSErrCode err = Find(attribute->header, &slot, &index); err != NoError) return err;
    // Copying the record overwrites the whole header, including the caller's pointer to its
    // string, so the pointer is saved here and restored afterwards.
    GS::UniString* namePtr = attribute->header.uniStringNamePtr;
    *attribute = slot->record;
    attribute->header.uniStringNamePtr = namePtr;
    attribute->header.index = index;
    if (namePtr != nullptr) *namePtr = slot->name;
    return NoError;
}

GSErrCode Host::SearchAttribute(API_Attr_Head* head) {
    Log("SearchAttribute");
    if (head == nullptr) return APIERR_BADPARS;
    const std::vector<AttributeSlot>* slots = project.Slots(head->typeID);
    if (slots == nullptr) return APIERR_BADID;
    if (head->uniStringNamePtr == nullptr) return APIERR_BADNAME;
    API_AttributeIndex found = FindByName(*slots, *head->uniStringNamePtr);
    if (found == 0) return APIERR_BADNAME;
    head->index = found;
    head->guid = (*slots)[found - 1].record.header.guid;
    return NoError;
}

// Hands out a heap copy of the definitions, so the caller can edit it without touching the
// project. It counts as open until DisposeAttributeDefs takes it back.
GSErrCode Host::GetAttributeDefs(API_AttrTypeID type, API_AttributeIndex index, API_AttributeDefExt* defs) {
    Log("GetAttributeDefs");
    if (defs == nullptr) return APIERR_BADPARS;
    API_Attr_Head head;
    ZeroRecord(head);
    head.typeID = type;
    head.index = index;
    AttributeSlot* slot = nullptr;
    API_AttributeIndex found = 0;
    // Find would take index 0 as a request by name and answer APIERR_BADNAME; here it is simply a
    // bad index.
    if (index == 0) return APIERR_BADINDEX;
    if (GSErrCode err = Find(head, &slot, &found); err != NoError) return err;
    defs->fill_lineItems = new std::vector<double>(slot->definitions);
    ++openDefinitions;
    return NoError;
}

GSErrCode Host::DisposeAttributeDefs(API_AttributeDefExt* defs) {
    Log("DisposeAttributeDefs");
    if (defs == nullptr) return APIERR_BADPARS;
    if (defs->fill_lineItems != nullptr) {
        delete defs->fill_lineItems;
        // Clearing the pointer makes a second call on the same record harmless: nothing is deleted
        // twice and the count does not drop again.
        defs->fill_lineItems = nullptr;
        --openDefinitions;
    }
    return NoError;
}

GSErrCode Host::CreateAttribute(API_Attribute* attribute, API_AttributeDefExt* defs) {
    Log("CreateAttribute");
    if (attribute == nullptr) return APIERR_BADPARS;
    // Outside a step no earlier state has been kept, so the change could not be undone.
    if (!InUndoableStep()) return APIERR_REFUSEDCMD;
    std::vector<AttributeSlot>* slots = project.Slots(attribute->header.typeID);
    if (slots == nullptr) return APIERR_BADID;
    const GS::UniString* name = attribute->header.uniStringNamePtr;
    if (name == nullptr || name->IsEmpty()) return APIERR_BADNAME;
    if (API_AttributeIndex existing = FindByName(*slots, *name); existing != 0) {
        attribute->header.index = existing;  // as the host does: the caller may modify that one
        return APIERR_ATTREXIST;
    }
    AttributeSlot slot;
    slot.record = *attribute;
    // The string belongs to the caller and may be gone after the call; the slot keeps its own copy
    // of the name.
    slot.record.header.uniStringNamePtr = nullptr;
    // New attributes go at the end and never reuse a deleted slot: with 5 slots, slot 3 deleted,
    // the new index is 6. Old indices thus never come to mean another attribute.
    slot.record.header.index = static_cast<API_AttributeIndex>(slots->size() + 1);
    slot.record.header.guid = NewGuid();
    slot.name = *name;
    if (defs != nullptr && defs->fill_lineItems != nullptr) slot.definitions = *defs->fill_lineItems;
    slots->push_back(slot);
    // Must follow the append. The generation is not raised, so creating many attributes in a row
    // does not rebuild the name map each time.
    NoteAppended(*slots);
    attribute->header.index = slot.record.header.index;
    attribute->header.guid = slot.record.header.guid;
    return NoError;
}

GSErrCode Host::ModifyAttribute(API_Attribute* attribute, API_AttributeDefExt* defs) {
    Log("ModifyAttribute");
    if (attribute == nullptr) return APIERR_BADPARS;
    if (!InUndoableStep()) return APIERR_REFUSEDCMD;
    AttributeSlot* slot = nullptr;
    API_AttributeIndex index = 0;
    if (GSErrCode err = Find(attribute->header, &slot, &index); err != NoError) return err;
    const GS::UniString* name = attribute->header.uniStringNamePtr;
    // A missing, empty or unchanged name keeps the present one. Renaming needs the index in the
    // header, since a lookup by name finds the slot that already has that name.
    if (name != nullptr && !name->IsEmpty() && *name != slot->name) {
        // Checked before the first write, so a refused rename leaves the attribute as it was.
        if (FindByName(*project.Slots(attribute->header.typeID), *name) != 0) return APIERR_ATTREXIST;
        slot->name = *name;
        // The cached name map still has the old name and must be rebuilt.
        ++generation;
    }
    // The whole record is replaced by the caller's, so index and GUID are put back from the slot;
    // otherwise stale header values would change the attribute's identity.
    const API_Guid guid = slot->record.header.guid;
    slot->record = *attribute;
    slot->record.header.uniStringNamePtr = nullptr;
    slot->record.header.index = index;
    slot->record.header.guid = guid;
    // Without definitions from the caller the old ones stay.
    if (defs != nullptr && defs->fill_lineItems != nullptr) slot->definitions = *defs->fill_lineItems;
    attribute->header.index = index;
    attribute->header.guid = guid;
    return NoError;
}

GSErrCode Host::DeleteAttributes(API_AttrTypeID type, const GS::Array<API_AttributeIndex>& indices) {
    // Logged with its indices, as in "DeleteAttributes 4 7", and before the checks, so refused
    // calls show up as well.
    std::string call = "DeleteAttributes";
    for (API_AttributeIndex index : indices) call += " " + std::to_string(index);
    if (recordCalls) callLog.push_back(call);
    if (!InUndoableStep()) return APIERR_REFUSEDCMD;
    std::vector<AttributeSlot>* slots = project.Slots(type);
    if (slots == nullptr) return APIERR_BADID;
    // All or nothing: every index is checked before any slot is freed.
    for (API_AttributeIndex index : indices) {
        if (index < 1 || static_cast<std::size_t>(index) > slots->size()) return APIERR_BADINDEX;
        if ((*slots)[index - 1].deleted) return APIERR_DELETED;
    }
    // Slots are marked, not erased, so the indices after them still hold. An index listed twice
    // passes the check above and is just marked again.
    for (API_AttributeIndex index : indices) {
        AttributeSlot& slot = (*slots)[index - 1];
        slot.deleted = true;
        slot.definitions.clear();
    }
    ++generation;
    return NoError;
}

// Runs the command and keeps what is needed to take it back. A nested call adds no history entry
// and puts nothing back when it fails: its result goes to the outer command, whose own result
// decides for the whole step.
GSErrCode Host::CallUndoableCommand(const GS::UniString& stepName,
                                    const std::function<GSErrCode()>& command) {
    Log("CallUndoableCommand");
    if (!command) return APIERR_BADPARS;
    // A step inside a step is part of the outer one.
    if (InUndoableStep()) return command();

    // The project but its elements; the elements are kept as the step writes them.
    openStep = UndoStep{stepName.ToCStr(CC_UTF8), Project(), false, {}};
    keptForStep.clear();
    changedInStep.clear();
    // The list is moved aside while the rest of the project is copied and moved back after, so the
    // copy costs nothing per element.
    std::vector<StoredElement> elements = std::move(project.elements);
    project.elements.clear();
    openStep.before = project;
    project.elements = std::move(elements);
    // Raised once the earlier state is complete; from here on the operations that demand a step
    // are accepted.
    ++stepDepth;
    GSErrCode result = NoError;
    try {
        result = command();
    } catch (...) {
        --stepDepth;
        // The reverse step that PutBack returns is dropped, as a failed step cannot be redone.
        // History and redo list are untouched.
        PutBack(openStep);
        ++generation;
        changedInStep.clear();
        throw;
    }
    --stepDepth;
    if (result != NoError) {
        // Nothing changed: the observer hears of nothing.
        PutBack(openStep);
        ++generation;
        changedInStep.clear();
        return result;
    }
    // Recorded before the observer is told, so a step or undo that the observer starts finds this
    // one in the history.
    history.push_back(std::move(openStep));
    redoable.clear();
    // The step is made: the element observer hears of what it changed. The observer may
    // run a step of its own, which notes its own changes.
    const std::vector<std::pair<API_ElementDBEventID, API_Elem_Head>> changed = std::move(changedInStep);
    changedInStep.clear();
    for (const auto& [event, head] : changed) addOnInterface.SendElementEvent(event, head);
    return NoError;
}

// Must be called before the element is written, and with a reference into the project's own list:
// the position is worked out from its address, which a copy would make meaningless.
void Host::KeepForStep(const StoredElement& element) {
    if (!InUndoableStep() || openStep.allElements) return;
    const auto position = static_cast<std::size_t>(&element - project.elements.data());
    // insert succeeds the first time only. An element at position 2 written three times in a step
    // is kept once, as it stood before the first write.
    if (keptForStep.insert(position).second) openStep.elementsBefore.emplace_back(position, element);
}

void Host::KeepAllElementsForStep() {
    // A second copy would already contain changes made since the first and spoil the earlier
    // state.
    if (openStep.allElements) return;
    // The elements written before are kept already; they are put back over this list.
    openStep.before.elements = project.elements;
    openStep.allElements = true;
}

// Walks from the newest step to the oldest. If step 1 changed a to a' and step 2 changed b to b',
// the project holds a' b'; step 2 then gets a' b as its earlier list, and step 1, starting from
// that, gets a b.
void Host::KeepAllElementsInSteps() {
    for (std::vector<UndoStep>* steps : {&history, &redoable}) {
        // Each step leads from the list as the step after it (or the project) has it.
        const std::vector<StoredElement>* after = &project.elements;
        for (auto step = steps->rbegin(); step != steps->rend(); ++step) {
            // A step that already has a whole list keeps it; in both cases the single elements
            // kept are then laid over it.
            if (!step->allElements) step->before.elements = *after;
            step->allElements = true;
            for (auto& [position, element] : step->elementsBefore)
                step->before.elements[position] = std::move(element);
            step->elementsBefore.clear();
            after = &step->before.elements;
        }
    }
}

// Swaps the step's state with the project's and returns the step for the opposite direction. The
// given step is emptied by this and must not be put back again.
Host::UndoStep Host::PutBack(UndoStep& step) {
    // A step with single elements leaves every position as it was, so the element index stays
    // valid and is not rebuilt.
    if (step.allElements) ++listGeneration;
    UndoStep back{step.name, Project(), step.allElements, {}};
    // The elements are taken out first so that the moves below carry just the rest of the project;
    // the list then goes to the reverse step or back into the project.
    std::vector<StoredElement> elements = std::move(project.elements);
    project.elements.clear();
    back.before = std::move(project);
    project = std::move(step.before);
    if (step.allElements)
        back.before.elements = std::move(elements);
    else
        project.elements = std::move(elements);
    // For a step that wrote position 4, the reverse step receives (4, present element) and the
    // project gets the earlier one. With whole lists the reverse step already has all elements, so
    // they are simply overwritten.
    for (auto& [position, element] : step.elementsBefore) {
        if (!step.allElements)
            back.elementsBefore.emplace_back(position, std::move(project.elements[position]));
        project.elements[position] = std::move(element);
    }
    step.elementsBefore.clear();
    return back;
}

std::vector<std::string> Host::UndoHistory() const {
    std::vector<std::string> names;
    for (const UndoStep& step : history) names.push_back(step.name);
    return names;
}

GSErrCode Host::Undo() { return TakeStep(history, redoable); }

GSErrCode Host::Redo() { return TakeStep(redoable, history); }

// Serves undo and redo alike: the step leaves one list, and its reverse from PutBack joins the
// other. The direction, told by the address of from, affects just the event codes.
GSErrCode Host::TakeStep(std::vector<UndoStep>& from, std::vector<UndoStep>& to) {
    if (from.empty()) return APIERR_UNDOEMPTY;
    UndoStep step = std::move(from.back());
    from.pop_back();
    const bool undo = &from == &history;
    to.push_back(PutBack(step));
    ++generation;
    // What the step put back, element by element, for the element observer: the
    // elements it kept (each put back as it was), or the lists before and after.
    const UndoStep& back = to.back();
    std::vector<std::pair<API_ElementDBEventID, API_Elem_Head>> events;
    const API_ElementDBEventID created = undo ? APINotifyElement_Undo_Created : APINotifyElement_Redo_Created;
    const API_ElementDBEventID modified =
        undo ? APINotifyElement_Undo_Modified : APINotifyElement_Redo_Modified;
    const API_ElementDBEventID deleted = undo ? APINotifyElement_Undo_Deleted : APINotifyElement_Redo_Deleted;
    if (!back.allElements) {
        for (const auto& [position, element] : back.elementsBefore)
            events.emplace_back(modified, project.elements[position].record.header);
    } else {
        // Holds the list as it stood before this call, by GUID. Each match is erased below, so
        // what remains at the end are the elements the step took away.
        std::unordered_map<API_Guid, const StoredElement*, GuidHash> before;
        before.reserve(back.before.elements.size());
        for (const StoredElement& element : back.before.elements)
            before.emplace(element.record.header.guid, &element);
        for (const StoredElement& element : project.elements) {
            const auto found = before.find(element.record.header.guid);
            if (found == before.end())
                events.emplace_back(created, element.record.header);
            else if (!SameElement(*found->second, element))
                events.emplace_back(modified, element.record.header);
            if (found != before.end()) before.erase(found);
        }
        // Goes through the list and not the hash map, whose order is unspecified, so the deletions
        // are reported in list order.
        for (const StoredElement& element : back.before.elements)
            if (before.count(element.record.header.guid) != 0)
                events.emplace_back(deleted, element.record.header);
    }
    // Sent after all events are gathered with copied headers: an observer that starts a step or
    // undo could move the lists that back and the elements refer to.
    for (const auto& [event, head] : events) addOnInterface.SendElementEvent(event, head);
    // As the host tells the add-ons that catch it that the project changed under them.
    addOnInterface.SendProjectEvent(APINotify_UndoRedo);
    return NoError;
}

}  // namespace host::sim
